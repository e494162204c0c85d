/*
 * Drives the pitch test form through its child widgets and checks that edits reach the
 * PitchTestData record and that record values reach the form. Apart from the test that runs
 * without a record, each one makes its own record, binds it with setModel() and finds the controls
 * by object name. The Generate tests put the form in a shown dialog, since their outcome is a
 * dialog that closes or stays open. Spies are created before or after setModel(), depending on
 * whether signals from the binding itself should count. The saved locale is the only state the
 * tests share.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "data/PitchTestData.h"
#include "gui/PitchTestWidget.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

namespace {
// One row of input texts in field order. It is an aggregate, so Values{} leaves six empty strings,
// which is how the "new record" row describes a record nobody has filled in.
struct Values
{
    QString startPitch, endPitch, horizontalResolution, verticalResolution, width, height;
};

// Writes straight to the record, past the form's line edits, so texts such as "x" get in exactly
// as the data row gives them.
void fill(PitchTestData& record, Values const& v)
{
    record.setStartPitch(v.startPitch);
    record.setEndPitch(v.endPitch);
    record.setHorizontalResolution(v.horizontalResolution);
    record.setVerticalResolution(v.verticalResolution);
    record.setWidth(v.width);
    record.setHeight(v.height);
}

// The form inside a dialog, as the pitch-test command shows it.
struct FormInDialog
{
    // Uses show() and not exec(), so the constructor returns and the test can go on to click, then
    // read the dialog's result and visibility.
    FormInDialog()
    {
        form = new PitchTestWidget(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(form);
        dialog.show();
    }

    // The dialog is a value member and exists before the constructor body runs, so the form can
    // take it as parent. As parent it also deletes the form, which is why the pointer below is
    // never deleted here.
    QDialog dialog;
    PitchTestWidget* form;
};
} // namespace

// Lets a Values travel through a QTest data column and QFETCH. The macro specializes a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Values)

class PitchTestWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { systemLocale = QLocale(); }
    // Runs after each test function and data row, even when a check failed and returned early, so
    // a locale set by one test cannot leak into the next.
    void cleanup() { QLocale::setDefault(systemLocale); }

    void newRecordShowsColorAndEmptyFields();
    void generate_data();
    void generate();
    void generateWithoutRecordDoesNothing();
    void fieldEditsReachRecordOnce_data();
    void fieldEditsReachRecordOnce();
    void commaLocaleConvertsDecimalPoint();
    void typeSelection_data();
    void typeSelection();
    void choosingBlackAndWhiteIsStored();
    void rebindingDropsOldRecord();

private:
    QLocale systemLocale;
};

void PitchTestWidgetTest::newRecordShowsColorAndEmptyFields()
{
    auto record = std::make_shared<PitchTestData>();
    PitchTestWidget form(nullptr);
    form.setModel(record);

    QCOMPARE(form.windowTitle(), QString("Form"));
    auto* type = form.findChild<QComboBox*>("typeComboBox");
    QCOMPARE(type->count(), 2);
    QCOMPARE(type->currentText(), QString("Color"));
    QCOMPARE(type->itemData(1).toString(), QString("BLACK_AND_WHITE"));
    QCOMPARE(form.findChild<QPushButton*>("generatePitchButton")->text(), QString("Generate"));

    const QList<QPair<const char*, QString>> placeholders{
        {"startPitchField", "1 - 1000"},
        {"endPitchField", "1 - 1000"},
        {"horizontalResolutionField", "10 - 10353"},
        {"verticalResolutionField", "10 - 10353"},
        {"widthField", "1 - 100"},
        {"heightField", "1 - 100"},
    };
    // The object name doubles as the failure text of QVERIFY2, which returns before a missing
    // field would be dereferenced.
    for (auto const& [name, placeholder] : placeholders) {
        auto* field = form.findChild<QLineEdit*>(name);
        QVERIFY2(field, name);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->placeholderText(), placeholder);
        QCOMPARE(field->maxLength(), 10);
    }
    // Read after binding, so a type written by setModel() would show up here too.
    QCOMPARE(record->type(), QString("COLOR"));
}

void PitchTestWidgetTest::generate_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("message");

    // Each message ends with a line break, the last one included, so the expected text must end
    // with one as well.
    QTest::newRow("new record: six mandatory messages")
        << Values{}
        << "Start pitch is mandatory.\nEnd pitch is mandatory.\nHorizontal resolution is mandatory.\n"
           "Vertical resolution is mandatory.\nWidth is mandatory.\nHeight is mandatory.\n";
    QTest::newRow("valid record accepts the dialog") << Values{"40", "60", "720", "720", "4", "6"} << QString();
    QTest::newRow("start above end is allowed") << Values{"62", "60", "720", "720", "4", "6"} << QString();
    // 10000 per inch times 15 inches is 150000 pixels, above 144000. Both numbers lie within their
    // own ranges, so only the product is reported; the height, 720 x 6 = 4320, adds nothing.
    QTest::newRow("150000 pixels wide: only the width limit")
        << Values{"40", "60", "10000", "720", "15", "6"} << "Image width cannot exceed 144000 pixels.\n";
    // 0.5 is below 1, 5 is below 10 and "x" is no number. The valid fields between them add no
    // line, and the order of the messages follows the form, not the kind of error.
    QTest::newRow("range and number messages in field order")
        << Values{"0.5", "60", "5", "720", "x", "6"}
        << "Start pitch must be between 1 and 1000.\nHorizontal resolution must be between 10 and 10353.\n"
           "Width is not a number.\n";
}

void PitchTestWidgetTest::generate()
{
    QFETCH(Values, values);
    QFETCH(QString, message);

    auto record = std::make_shared<PitchTestData>();
    fill(*record, values);
    FormInDialog shown;
    shown.form->setModel(record);

    QStringList texts;
    // Declared after the dialog and the text list, which its handler captures by reference, so it
    // is destroyed before them.
    ModalAnswerer answerer;
    if (!message.isEmpty()) {
        // The handler must be registered before the click, because the box appears while the click
        // is being processed. A failed check inside returns from the lambda only, before the text
        // is recorded, and the comparison of texts further down then fails the test.
        answerer.handle([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->parentWidget(), &shown.dialog);
            QCOMPARE(box->windowTitle(), QString("Error"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
    }
    shown.form->findChild<QPushButton*>("generatePitchButton")->click();

    // Checked before the outcome, so that a modal window nobody expected is named in the failure
    // text.
    QVERIFY2(answerer.finished(), qPrintable(answerer.unexpected().join(" | ")));
    if (message.isEmpty()) {
        QCOMPARE(shown.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!shown.dialog.isVisible());
    } else {
        QCOMPARE(texts, QStringList{message});
        QVERIFY(shown.dialog.isVisible());
        // Rejected is 0, which is also the result of a dialog that has not finished. Only together
        // with the visibility check does it show that the error left the dialog open.
        QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
    }
    // What was in the record stays there.
    QCOMPARE(record->width(), values.width);
}

// The form never gets a setModel() call, so Generate has no record to validate. The click must
// neither open a box nor close the dialog.
void PitchTestWidgetTest::generateWithoutRecordDoesNothing()
{
    FormInDialog shown;
    ModalAnswerer answerer;
    shown.form->findChild<QPushButton*>("generatePitchButton")->click();
    // Runs the event loop for a moment, so that a window opened with a delay would still be
    // noticed by the checks below.
    QTest::qWait(50);
    QVERIFY(answerer.finished());
    QVERIFY(shown.dialog.isVisible());
}

// The signal column holds the whole SIGNAL() string, including the code digit in front that the
// text-based QSignalSpy constructor needs.
void PitchTestWidgetTest::fieldEditsReachRecordOnce_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("typed");

    QTest::newRow("start pitch") << "startPitchField" << QByteArray(SIGNAL(startPitchChanged())) << "60";
    QTest::newRow("end pitch") << "endPitchField" << QByteArray(SIGNAL(endPitchChanged())) << "62.5";
    QTest::newRow("horizontal resolution")
        << "horizontalResolutionField" << QByteArray(SIGNAL(horizontalResolutionChanged())) << "720";
    QTest::newRow("vertical resolution") << "verticalResolutionField" << QByteArray(SIGNAL(verticalResolutionChanged()))
                                         << "600.5";
    QTest::newRow("width") << "widthField" << QByteArray(SIGNAL(widthChanged())) << "4";
    QTest::newRow("height") << "heightField" << QByteArray(SIGNAL(heightChanged())) << "6.25";
}

void PitchTestWidgetTest::fieldEditsReachRecordOnce()
{
    QFETCH(QString, fieldName);
    QFETCH(QByteArray, signal);
    QFETCH(QString, typed);

    auto record = std::make_shared<PitchTestData>();
    PitchTestWidget form(nullptr);
    form.setModel(record);
    // Both spies start after setModel(), so signals caused by the binding do not count towards the
    // single change expected from typing.
    QSignalSpy changed(record.get(), signal.constData());
    QSignalSpy saved(record.get(), SIGNAL(saveRequest()));
    auto* field = form.findChild<QLineEdit*>(fieldName);

    TestSupport::typeInto(field, typed);
    // Exactly one of each: a count of two would mean that the stored value came back to the field
    // and was stored again.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(saved.count(), 1);
    // Reads all six getters after the typing, then picks the one for this row by field name, which
    // shows that the text landed in the matching property.
    const QMap<QString, QString> stored{
        {"startPitchField", record->startPitch()},
        {"endPitchField", record->endPitch()},
        {"horizontalResolutionField", record->horizontalResolution()},
        {"verticalResolutionField", record->verticalResolution()},
        {"widthField", record->width()},
        {"heightField", record->height()},
    };
    QCOMPARE(stored.value(fieldName), typed);

    // Leaving the field unchanged stores nothing; clearing it stores the empty text.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    // Emptying the field is a real edit, so both counts go from 1 to 2.
    TestSupport::typeInto(field, QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(saved.count(), 2);
}

void PitchTestWidgetTest::commaLocaleConvertsDecimalPoint()
{
    // Set before the form is built, so that construction and binding both happen under the comma
    // locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto record = std::make_shared<PitchTestData>();
    record->setStartPitch("12.5");
    PitchTestWidget form(nullptr);
    form.setModel(record);

    QCOMPARE(form.findChild<QLineEdit*>("startPitchField")->text(), QString("12,5"));
    TestSupport::typeInto(form.findChild<QLineEdit*>("widthField"), "12,5");
    QCOMPARE(record->width(), QString("12.5"));
    // Changes the record after binding, which covers the live update; the start pitch above covers
    // the value present when the form is bound.
    record->setHeight("6.75");
    QCOMPARE(form.findChild<QLineEdit*>("heightField")->text(), QString("6,75"));
}

// "after" is the type in the record once the form is bound. A known key and an empty type are left
// alone with no save request, while an unknown key is replaced by COLOR and costs two requests.
void PitchTestWidgetTest::typeSelection_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("saveRequests");

    QTest::newRow("black and white") << "BLACK_AND_WHITE"
                                     << "Black and White"
                                     << "BLACK_AND_WHITE" << 0;
    QTest::newRow("empty type shows Color and stays empty") << ""
                                                            << "Color"
                                                            << "" << 0;
    QTest::newRow("unknown type ends as COLOR") << "bogus"
                                                << "Color"
                                                << "COLOR" << 2;
    QTest::newRow("key matched case-sensitively") << "black_and_white"
                                                  << "Color"
                                                  << "COLOR" << 2;
}

void PitchTestWidgetTest::typeSelection()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, after);
    QFETCH(int, saveRequests);

    auto record = std::make_shared<PitchTestData>();
    record->setType(stored);
    PitchTestWidget form(nullptr);
    // Created before setModel(), unlike in the edit tests, because the save requests made by the
    // binding are what is counted here.
    QSignalSpy saved(record.get(), SIGNAL(saveRequest()));
    form.setModel(record);

    QCOMPARE(form.findChild<QComboBox*>("typeComboBox")->currentText(), shown);
    QCOMPARE(record->type(), after);
    QCOMPARE(saved.count(), saveRequests);
}

void PitchTestWidgetTest::choosingBlackAndWhiteIsStored()
{
    auto record = std::make_shared<PitchTestData>();
    {
        // The inner scope destroys the first form, so the second one can know the choice only from
        // the record.
        PitchTestWidget form(nullptr);
        form.setModel(record);
        QSignalSpy typeChanged(record.get(), SIGNAL(typeChanged()));
        form.findChild<QComboBox*>("typeComboBox")->setCurrentIndex(1);
        QCOMPARE(record->type(), QString("BLACK_AND_WHITE"));
        QCOMPARE(typeChanged.count(), 1);
    }
    // The next opening shows the choice.
    PitchTestWidget again(nullptr);
    again.setModel(record);
    QCOMPARE(again.findChild<QComboBox*>("typeComboBox")->currentText(), QString("Black and White"));
}

void PitchTestWidgetTest::rebindingDropsOldRecord()
{
    auto first = std::make_shared<PitchTestData>();
    auto second = std::make_shared<PitchTestData>();
    second->setStartPitch("50");
    PitchTestWidget form(nullptr);
    form.setModel(first);
    // The second call must undo the connections of the first. Both records stay alive in this
    // test, so a connection left over would show in the checks below.
    form.setModel(second);
    auto* start = form.findChild<QLineEdit*>("startPitchField");
    QCOMPARE(start->text(), QString("50"));

    first->setStartPitch("30");
    QCOMPARE(start->text(), QString("50"));
    TestSupport::typeInto(start, "55");
    QCOMPARE(second->startPitch(), QString("55"));
    QCOMPARE(first->startPitch(), QString("30"));
}

// The test class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// here for its slots to be found.
ONDRIX_TEST_MAIN(PitchTestWidgetTest)
#include "tst_pitchtestwidget.moc"
