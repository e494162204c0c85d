/*
 * Drives small input widgets through their setters, simulated clicks and one modal dialog, then
 * checks their return values, signal counts and pixels grabbed from them. A slot whose name ends
 * in _data fills a table, and Qt Test runs the slot of the same name once per row. Validators are
 * checked as plain objects, and the painting tests compare colours at coordinates worked out from
 * the widget's size. The widgets are built afresh inside each test, so the default locale is the
 * one piece of state that could carry over, and it is put back after each run.
 */
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "gui/ActiveToolButton.h"
#include "gui/ColorBox.h"
#include "gui/ColorTagLineEdit.h"
#include "gui/DoubleValidator.h"
#include "gui/IntValidator.h"
#include "gui/LockWidget.h"
#include "gui/PageInfoWidget.h"
#include "gui/SidebarScrollArea.h"
#include "styles/DarkStyle.h"
#include "styles/ThemeUtils.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>

#include <memory>

namespace {
// Renders the widget anew on each call, without needing it to be shown. The coordinates are image
// pixels, which match widget coordinates at a device pixel ratio of 1.
QColor pixel(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

// The palette of the light look (Fusion's own) or of the dark one.
QPalette lookPalette(bool dark)
{
    // The style is needed just long enough to hand out its palette. QPalette is a value, so it
    // outlives the style deleted at the end of this function.
    std::unique_ptr<QStyle> const fusion(QStyleFactory::create("Fusion"));
    QPalette palette = fusion->standardPalette();
    // polish() edits the palette in place, so a colour that DarkStyle leaves alone keeps its
    // Fusion value.
    if (dark)
        DarkStyle().polish(palette);
    return palette;
}
} // namespace

// Qt Test finds the tests through the meta-object, so they have to be private slots. Because
// Q_OBJECT stands in a .cpp file, the generated .moc has to be included after the class, at the
// end.
class FieldWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed, so
    // the German locale of one test cannot change how later ones parse numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void doubleValidator_data();
    void doubleValidator();
    void doubleValidatorFollowsCommaLocale();
    void intValidator_data();
    void intValidator();

    void colorBoxSetColorEmitsEveryTime();
    void colorBoxDialog_data();
    void colorBoxDialog();
    void colorBoxPaintsRingOrSquare_data();
    void colorBoxPaintsRingOrSquare();
    void colorBoxFrameStandsOutInBothLooks_data();
    void colorBoxFrameStandsOutInBothLooks();

    void colorTagLineEditStartsWithoutStrip();
    void lockWidgetSignals();
    void pageInfoWidgetDiagram();
    void pageInfoWidgetWithoutPrintDrawsGridOnly();
    void activeToolButtonFollowsAction();
    void sidebarScrollAreaKeepsPanelWidth();
};

// The rows fit a range of 0 to 999 with three decimals. The state travels as an int, so the enum
// needs no registration as a metatype.
void FieldWidgetsTest::doubleValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty text is acceptable") << "" << int(QValidator::Acceptable);
    QTest::newRow("plain number") << "12.5" << int(QValidator::Acceptable);
    QTest::newRow("three decimals") << "1.234" << int(QValidator::Acceptable);
    // Invalid means that no further typing could repair the text, so a line edit refuses the
    // keystroke; Intermediate lets the user go on, as with a lone point that may become ".5".
    QTest::newRow("fourth decimal rejected") << "1.2345" << int(QValidator::Invalid);
    QTest::newRow("exponent rejected") << "1e3" << int(QValidator::Invalid);
    QTest::newRow("negative rejected") << "-1" << int(QValidator::Invalid);
    QTest::newRow("letters rejected") << "abc" << int(QValidator::Invalid);
    QTest::newRow("lone point is intermediate") << "." << int(QValidator::Intermediate);
}

// Checks each input twice: against the row's expected state and, unless it is empty, against Qt's
// own validator set to the same limits.
void FieldWidgetsTest::doubleValidator()
{
    QFETCH(QString, input);
    QFETCH(int, expected);

    DoubleValidator validator(0, 999, 3, nullptr);
    QDoubleValidator reference(0, 999, 3);
    // The default is scientific notation, which allows an exponent, so without this line the
    // reference would not turn down "1e3" as the row demands.
    reference.setNotation(QDoubleValidator::StandardNotation);
    int pos = input.size();
    QCOMPARE(int(validator.validate(input, pos)), expected);
    // Empty text is where the two differ on purpose: Qt's validator calls it Intermediate, while
    // the table wants Acceptable.
    if (!input.isEmpty()) {
        // validate() takes text and cursor by non-const reference, so the reference validator
        // works on copies of its own.
        QString copy = input;
        int refPos = copy.size();
        QCOMPARE(int(validator.validate(input, pos)), int(reference.validate(copy, refPos)));
    }
}

void FieldWidgetsTest::doubleValidatorFollowsCommaLocale()
{
    // A Qt validator picks up the default locale when it is constructed, so the switch has to come
    // before the next line. In German the comma is the decimal separator, which makes "1,5" a
    // number with one decimal.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DoubleValidator validator(0, 999, 5, nullptr);
    QString comma = "1,5";
    int pos = 3;
    QCOMPARE(validator.validate(comma, pos), QValidator::Acceptable);
}

void FieldWidgetsTest::intValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty text is acceptable") << "" << int(QValidator::Acceptable);
    // 4000 is the upper limit given to the validator, so this row also shows that the limit itself
    // is allowed.
    QTest::newRow("inside the range") << "4000" << int(QValidator::Acceptable);
    QTest::newRow("decimal rejected") << "12.5" << int(QValidator::Invalid);
    QTest::newRow("letters rejected") << "x" << int(QValidator::Invalid);
}

// As in the test for decimals, the cursor is put at the end of the text, where it would stand
// after typing.
void FieldWidgetsTest::intValidator()
{
    QFETCH(QString, input);
    QFETCH(int, expected);

    IntValidator validator(1, 4000, nullptr);
    int pos = input.size();
    QCOMPARE(int(validator.validate(input, pos)), expected);
}

// Setting the colour the box already has still emits, so a listener must not take the signal as
// proof of a change. A new box holds an invalid colour until one is set.
void FieldWidgetsTest::colorBoxSetColorEmitsEveryTime()
{
    ColorBox box;
    QVERIFY(!box.getColor().isValid());
    QSignalSpy spy(&box, &ColorBox::colorSelected);

    box.setColor(Qt::red);
    box.setColor(Qt::red);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<QColor>(), qRgb(255, 0, 0));
    QCOMPARE(box.getColor(), qRgb(255, 0, 0));
}

// The box starts out blue, so the cancel row expects blue again and no signal, while the accept
// row expects the green picked in the dialog.
void FieldWidgetsTest::colorBoxDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("emissions");

    QTest::newRow("cancel keeps the colour and emits nothing") << false << QColor(Qt::blue) << 0;
    QTest::newRow("a chosen colour is stored and emitted once") << true << QColor(Qt::green) << 1;
}

// The results are checked straight after the click, so the dialog must have been opened and
// answered by the time mouseClick() returns. That is why the handler is installed first.
void FieldWidgetsTest::colorBoxDialog()
{
    QFETCH(bool, accept);
    QFETCH(QColor, expected);
    QFETCH(int, emissions);

    ColorBox box;
    box.resize(18, 18);
    box.setColor(Qt::blue);
    // Created after the blue was set, because setColor() emits too and would spoil the expected
    // counts of 0 and 1.
    QSignalSpy spy(&box, &ColorBox::colorSelected);

    QString title;
    ModalAnswerer answerer;
    answerer.handle([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        // Copied out because the dialog may be gone when the title is compared after the click.
        title = dialog->windowTitle();
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
        QVERIFY(!dialog->testOption(QColorDialog::ShowAlphaChannel));
        if (accept) {
            // Accepting a QColorDialog selects its current colour, so the colour has to be set
            // before accept().
            dialog->setCurrentColor(Qt::green);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    QTest::mouseClick(&box, Qt::LeftButton);

    QVERIFY(answerer.finished());
    QCOMPARE(title, QString("Colors"));
    QCOMPARE(box.getColor(), expected);
    QCOMPARE(spy.count(), emissions);
}

void FieldWidgetsTest::colorBoxPaintsRingOrSquare_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("centreFilled");

    QTest::newRow("frame 4 paints a ring") << 4 << false;
    QTest::newRow("frame 0 paints a filled square") << 0 << true;
}

void FieldWidgetsTest::colorBoxPaintsRingOrSquare()
{
    QFETCH(int, frame);
    QFETCH(bool, centreFilled);

    ColorBox box;
    box.resize(18, 18);
    box.setColor(QColor(255, 0, 255));
    box.setFrameSize(frame);
    QCOMPARE(box.getFrameSize(), frame);

    // In a box 18 wide with a frame of 4, (2, 2) lies within the coloured band, while (8, 8) is
    // more than 4 pixels from each side and has the colour only when the square is filled. The
    // corner (0, 0) belongs to the outline and must differ in both cases.
    QCOMPARE(pixel(box, 2, 2).rgb(), QColor(255, 0, 255).rgb());
    QVERIFY(pixel(box, 0, 0).rgb() != QColor(255, 0, 255).rgb());
    QCOMPARE(pixel(box, 8, 8).rgb() == QColor(255, 0, 255).rgb(), centreFilled);
}

// A swatch of the panel's own colour keeps a frame that stands out from the panel (3:1, as for any control's edge).
void FieldWidgetsTest::colorBoxFrameStandsOutInBothLooks_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("frame");
    QTest::newRow("black square on the dark look") << true << QColor(Qt::black) << 0;
    QTest::newRow("black ring on the dark look") << true << QColor(Qt::black) << 4;
    QTest::newRow("dark grey square on the dark look") << true << QColor(53, 53, 53) << 0;
    QTest::newRow("white square on the light look") << false << QColor(Qt::white) << 0;
    QTest::newRow("white ring on the light look") << false << QColor(Qt::white) << 4;
}

// The box covers pixels 11 to 28 both ways, since 11 + 18 - 1 = 28. The probes take the outermost
// pixel at the middle of each side, where x or y is 20.
void FieldWidgetsTest::colorBoxFrameStandsOutInBothLooks()
{
    QFETCH(bool, dark);
    QFETCH(QColor, color);
    QFETCH(int, frame);
    QWidget panel;
    panel.setPalette(lookPalette(dark));
    // Makes the panel paint its Window colour, which the check at (5, 5) confirms before the
    // contrasts are measured against it.
    panel.setAutoFillBackground(true);
    panel.resize(40, 40);
    // The panel is the parent and deletes the box when it goes out of scope.
    auto* box = new ColorBox(&panel);
    box->setGeometry(11, 11, 18, 18);
    box->setFrameSize(frame);
    box->setColor(color);
    QImage const shot = panel.grab().toImage();
    QColor const window = panel.palette().color(QPalette::Window);
    QCOMPARE(shot.pixelColor(5, 5), window);
    QCOMPARE(shot.pixelColor(11 + 2, 11 + 2), color);
    // The outline on every side, against the panel beside it and the swatch's colour inside it.
    for (QPoint const& edge : {QPoint(11, 20), QPoint(28, 20), QPoint(20, 11), QPoint(20, 28)}) {
        QColor const outline = shot.pixelColor(edge);
        double const againstPanel = ThemeUtils::contrastRatio(outline, window);
        double const againstSwatch = ThemeUtils::contrastRatio(outline, color);
        QVERIFY2(againstPanel >= 3.0 && againstSwatch >= 3.0,
                 qPrintable(QString("%1,%2: %3 against the panel, %4 against the swatch")
                                .arg(edge.x())
                                .arg(edge.y())
                                .arg(againstPanel)
                                .arg(againstSwatch)));
    }
}

// Without a colour of its own the edit reports the palette's Base, the background of its text
// field.
void FieldWidgetsTest::colorTagLineEditStartsWithoutStrip()
{
    ColorTagLineEdit edit;
    QCOMPARE(edit.getColor(), edit.palette().color(QPalette::Base));
    edit.setColor(Qt::red);
    QCOMPARE(edit.getColor(), qRgb(255, 0, 0));
}

// setLocked() changes the state silently, whereas a click with either button flips it and emits.
// The spy's count is cumulative: 0 after the setter, then 1 and 2 after the clicks.
void FieldWidgetsTest::lockWidgetSignals()
{
    LockWidget lock;
    QVERIFY(lock.isLocked());
    QCOMPARE(lock.minimumSize(), QSize(24, 24));
    QSignalSpy spy(&lock, &LockWidget::stateChanged);

    lock.setLocked(false);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!lock.isLocked());

    QTest::mouseClick(&lock, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QVERIFY(lock.isLocked());
    QTest::mouseClick(&lock, Qt::RightButton);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!lock.isLocked());
}

// The page takes 90 percent of the 200 x 300 widget, and 180 : 270 equals 4 : 6. The side margin
// is a share of the full 4.9, so 1.225 / 4.9 * 180 = 45 pixels and the content starts at 10 + 45 =
// 55. Above it, 1 / 6 * 270 = 45 gives 15 + 45 = 60.
void FieldWidgetsTest::pageInfoWidgetDiagram()
{
    PageInfoWidget page;
    page.resize(200, 300);
    page.setPrintWidth(4.9); // drawn with the ratio 4 : 6
    page.setPrintHeight(6);
    page.setMarginWidth(1.225); // a quarter of the print width: content half as wide
    page.setMarginHeight(1);
    // The getter returns the width as it was set; the cut to 4 affects the drawing alone.
    QCOMPARE(page.getPrintWidth(), 4.9);
    QCOMPARE(page.getMarginHeight(), 1.0);

    // Page 180 x 270 at (10, 15); content 90 x 180 at (55, 60).
    const QImage image = page.grab().toImage();
    // The page spans x 10 to 189 and y 15 to 284. The first two probes lie just inside opposite
    // corners, the next two one pixel beyond the left and top edges.
    QCOMPARE(image.pixel(12, 17), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(188, 283), qRgb(255, 255, 255));
    QVERIFY(image.pixel(9, 150) != qRgb(255, 255, 255));
    QVERIFY(image.pixel(100, 14) != qRgb(255, 255, 255));
    QCOMPARE(image.pixel(70, 150), qRgb(232, 232, 232));
    QCOMPARE(image.pixel(50, 150), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(55, 100), QColor(Qt::gray).rgb());  // content outline
    QCOMPARE(image.pixel(100, 40), qRgb(255, 0, 0));         // centre mark in the top margin band
    QCOMPARE(image.pixel(145, 100), QColor(Qt::gray).rgb()); // content's right edge outline
}

// One zero side is enough to suppress the page, even though the height is 6. Red is searched for
// as well, because the centre marks belong to the page.
void FieldWidgetsTest::pageInfoWidgetWithoutPrintDrawsGridOnly()
{
    PageInfoWidget page;
    page.resize(200, 300);
    page.setPrintWidth(0);
    page.setPrintHeight(6);
    // No page is drawn: not one white or content-grey pixel.
    const QImage image = page.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            QVERIFY2(rgb != qRgb(255, 255, 255) && rgb != qRgb(232, 232, 232) && rgb != qRgb(255, 0, 0),
                     qPrintable(QString("page pixel at %1, %2").arg(x).arg(y)));
        }
    }
}

// The action is declared before the button, so it is destroyed after it.
void FieldWidgetsTest::activeToolButtonFollowsAction()
{
    QAction action("First");
    ActiveToolButton button;
    button.setAction(&action);
    QVERIFY(button.text().isEmpty()); // nothing copied until the action changes

    action.setText("Second");
    action.setToolTip("Tip");
    action.setEnabled(false);
    QCOMPARE(button.text(), QString("Second"));
    QCOMPARE(button.toolTip(), QString("Tip"));
    QVERIFY(!button.isEnabled());

    // QAbstractButton::click() does nothing on a disabled button, so the action has to be enabled
    // again first.
    action.setEnabled(true);
    QSignalSpy triggered(&action, &QAction::triggered);
    button.click();
    QCOMPARE(triggered.count(), 1);
}

void FieldWidgetsTest::sidebarScrollAreaKeepsPanelWidth()
{
    SidebarScrollArea area;
    area.resize(100, 200); // no content yet: nothing happens
    QCOMPARE(area.minimumWidth(), 0);

    // Needs no delete: setWidget() hands the panel over to the scroll area.
    auto* panel = new QWidget;
    panel->setMinimumWidth(300);
    area.setWidget(panel);
    area.setWidgetResizable(true);
    area.show();
    area.resize(120, 200);
    // Polled, since the new minimum may arrive with a later event. The area was asked to be 120
    // wide, so a minimum of 300 must also push its actual width up.
    QTRY_COMPARE(area.minimumWidth(), 300);
    QVERIFY(area.width() >= 300);
}

ONDRIX_TEST_MAIN(FieldWidgetsTest)
#include "tst_fieldwidgets.moc"
