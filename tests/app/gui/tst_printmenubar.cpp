/*
 * Checks the print settings panel against the print and image records of a ProjectData: edits in a
 * control must reach the records, and changes in the records must reach the controls. init()
 * builds a new project and a bound panel for each test row. Tests usually prepare the records
 * directly, edit through a control, then compare stored text, shown text and signals. SignalLog
 * sums up the signals since its construction, so it is created after the preparation and just
 * before the edit. The margin tests centre on the lock under Fit with inside margins, where one
 * margin determines the other.
 */
#include "TestSupport.h"

#include "data/ImageData.h"
#include "data/LayoutOption.h"
#include "data/MarginsPosition.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "gui/PrintMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <map>
#include <memory>

namespace {
// SIGNAL() strings are matched at run time, so a misspelled name still compiles and then simply
// counts nothing. A signal that is not listed here stays invisible to the exact comparisons with
// fired().
const char* const PRINT_SIGNALS[] = {
    SIGNAL(saveRequest()),
    SIGNAL(opticalPitchChanged()),
    SIGNAL(widthChanged()),
    SIGNAL(heightChanged()),
    SIGNAL(horizontalResolutionChanged()),
    SIGNAL(verticalResolutionChanged()),
    SIGNAL(marginWidthChanged()),
    SIGNAL(marginHeightChanged()),
    SIGNAL(layoutOptionChanged()),
    SIGNAL(marginsPositionChanged()),
    SIGNAL(dataChanged()),
    SIGNAL(layoutChanged()),
};
// saveRequest() stands in both lists, because either record can emit it; the prefix given by
// SignalLog keeps the two counts apart.
const char* const IMAGE_SIGNALS[] = {
    SIGNAL(saveRequest()),
    SIGNAL(bokehChanged()),
    SIGNAL(transitionCurveWeightChanged()),
    SIGNAL(transitionCurveTypeChanged()),
    SIGNAL(sideImagesToBlendChanged()),
};

// Counts every change signal of the print and image records, by name ("print.widthChanged").
class SignalLog
{
public:
    // Counting starts here. Anything the test changes before constructing the log is left out, and
    // anything changed later is counted until the log goes out of scope.
    SignalLog(PrintData* print, ImageData* image)
    {
        for (const char* signal : PRINT_SIGNALS)
            add("print.", print, signal);
        for (const char* signal : IMAGE_SIGNALS)
            add("image.", image, signal);
    }

    // "name=count" pairs of every signal that fired, in name order.
    QString fired() const
    {
        // Signals that stayed silent are left out, so an empty string means that nothing fired.
        // Comparing the whole string therefore also catches a signal too many, not just a missing
        // one.
        QStringList parts;
        for (auto const& [name, spy] : spies) {
            if (spy->count() > 0)
                parts << QString("%1=%2").arg(name).arg(spy->count());
        }
        return parts.join(' ');
    }

private:
    void add(const char* prefix, QObject* sender, const char* signal)
    {
        // SIGNAL() prefixes the signature with a code digit and ends it with "()".
        QString name = QString::fromLatin1(signal + 1);
        name.chop(2);
        // Example: "2widthChanged()" loses its first character and its last two and is filed as
        // "print.widthChanged". The spy gets the full string, since it needs the digit. The spies
        // are held by pointer because a QSignalSpy, being a QObject, cannot be copied.
        spies[prefix + name] = std::make_unique<QSignalSpy>(sender, signal);
    }

    // The map sorts by name, which fixes the order in expected strings: "image." entries before
    // "print." ones, alphabetical within each.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
};
} // namespace

// Each test works on the project and panel made by init(). Tests that need another panel build it
// locally and must call findChild() on that one, as field() and control() look only inside the
// member panel.
class PrintMenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { systemLocale = QLocale(); }
    void init();
    void cleanup();

    void buildsAroundItsCommands();
    void transitionSliderStoresWeight_data();
    void transitionSliderStoresWeight();
    void transitionWeightShownOnSlider_data();
    void transitionWeightShownOnSlider();
    void commaLocaleConvertsDecimalPoint();
    void editsEmitTheirSignalsOnce_data();
    void editsEmitTheirSignalsOnce();
    void oversizedMarginRefused_data();
    void oversizedMarginRefused();
    void lockedProportionsChain();
    void lockedMargin_data();
    void lockedMargin();
    void layoutAndPositionChoices();
    void rebindingDropsOldProject();
    void controlsWaitForAProject();

private:
    // Gives null when no line edit has that object name, so the name must match the form exactly.
    QLineEdit* field(const char* name) const { return panel->findChild<QLineEdit*>(name); }
    template <typename T> T* control(const char* name) const { return panel->findChild<T*>(name); }
    void setPage(QString const& width, QString const& height);

    QLocale systemLocale;
    // Declared before the panel, so that the default destruction order would also remove the panel
    // first.
    std::shared_ptr<ProjectData> project;
    std::unique_ptr<PrintMenuBar> panel;
    // Not owned here: the panel becomes the parent of both actions and deletes them. After
    // cleanup() the pointers are stale until the next init() sets them again.
    QAction* loadImages = nullptr;
    QAction* interlace = nullptr;
};

// Runs before each test function and data row, so no row sees values left by another. The panel is
// bound at once; the test for an unbound panel therefore makes its own.
void PrintMenuBarTest::init()
{
    project = std::make_shared<ProjectData>();
    loadImages = new QAction("Load images...");
    interlace = new QAction("Interlace...");
    panel = std::make_unique<PrintMenuBar>(loadImages, interlace, nullptr);
    panel->setModel(project);
}

// Drops the panel before the project, then restores the locale. It also runs after a failed check,
// so the next row starts from the same state.
void PrintMenuBarTest::cleanup()
{
    panel.reset();
    project.reset();
    QLocale::setDefault(systemLocale);
}

// Sets the page size in the record itself instead of typing it, so it can serve as preparation
// before a SignalLog starts. An empty string stands for a size that is not set.
void PrintMenuBarTest::setPage(QString const& width, QString const& height)
{
    project->print()->setWidth(width);
    project->print()->setHeight(height);
}

void PrintMenuBarTest::buildsAroundItsCommands()
{
    // The panel has taken the actions as children. Other tests rely on this when they pass in new
    // actions and never delete them.
    QCOMPARE(loadImages->parent(), panel.get());
    QCOMPARE(interlace->parent(), panel.get());
    QCOMPARE(control<QPushButton>("interlaceButton")->text(), QString("Interlace..."));
    // This button has a caption of its own, while the interlace button above shows the text of its
    // action. Both must still trigger their action, once per click.
    QCOMPARE(control<QPushButton>("loadImagesButton")->text(), QString("Image sequence..."));

    QSignalSpy loadTriggered(loadImages, &QAction::triggered);
    QSignalSpy interlaceTriggered(interlace, &QAction::triggered);
    control<QPushButton>("loadImagesButton")->click();
    control<QPushButton>("interlaceButton")->click();
    QCOMPARE(loadTriggered.count(), 1);
    QCOMPARE(interlaceTriggered.count(), 1);

    // No icon theme is set here: the form's picture is replaced by the theme's, which is empty.
    QVERIFY(control<QLabel>("loadedImagesIcon")->pixmap(Qt::ReturnByValue).isNull());

    auto* combo = control<QComboBox>("marginsPositionComboBox");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QString("Inside"));
    // The item data carries the numeric value of the position, which later tests use to find an
    // entry without relying on its index.
    QCOMPARE(combo->itemData(1).toInt(), MarginsPosition::OUTSIDE.value());
    QCOMPARE(field("opticalPitchField")->placeholderText(), QString("1 - 1000"));
    QCOMPARE(field("horizontalResolutionField")->placeholderText(), QString("10 - 10353"));
    // The lower limits differ: a page side starts at 0.5, whereas a margin may be 0.
    QCOMPARE(field("widthField")->placeholderText(), QString("0.5 - 100"));
    QCOMPARE(field("marginHeightField")->placeholderText(), QString("0 - 100"));
    QCOMPARE(field("heightField")->maxLength(), 10);

    // A new project: Fit checked and enabled for inside margins, weight "1" at the slow end.
    QVERIFY(control<QRadioButton>("fitRadioButton")->isChecked());
    QVERIFY(control<QLabel>("contentLabel")->isEnabled());
    // The slider runs against the weight: weight 1 is position 0 and weight 0 is position 10.
    QCOMPARE(control<QSlider>("transitionSlider")->value(), 0);
    QCOMPARE(control<QLabel>("transitionValueLabel")->text(), QString("0"));
}

// The weight is (10 - position) / 10, so position 3 gives 0.7 and position 9 gives 0.1. The ends
// are stored as "1" and "0", without decimals.
void PrintMenuBarTest::transitionSliderStoresWeight_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("weight");

    QTest::newRow("slow end") << 0 << "1";
    QTest::newRow("position 3") << 3 << "0.7";
    QTest::newRow("middle") << 5 << "0.5";
    QTest::newRow("position 9") << 9 << "0.1";
    QTest::newRow("fast end") << 10 << "0";
}

void PrintMenuBarTest::transitionSliderStoresWeight()
{
    QFETCH(int, position);
    QFETCH(QString, weight);

    auto* slider = control<QSlider>("transitionSlider");
    // A slider emits nothing when set to the value it already has, and a new project stands at 0,
    // which is also a tested position. Moving it to 4 first, or to 6 for a row testing 4, makes
    // the next setValue() a real change.
    slider->setValue(position == 4 ? 6 : 4);
    PrintData* print = project->print().get();
    SignalLog log(print, print->image().get());
    slider->setValue(position);
    QCOMPARE(project->print()->image()->transitionCurveWeight(), weight);
    // One change in the image record gives one save request there and one in the print record, so
    // the print record passes on the request of its image.
    QCOMPARE(log.fired(), QString("image.saveRequest=1 image.transitionCurveWeightChanged=1 print.saveRequest=1"));
    QCOMPARE(control<QLabel>("transitionValueLabel")->text(), QString::number(position));
}

// "before" places the slider, "stored" is then written to the record and "after" is what the
// record holds at the end. The text is rewritten only when the slider has to move: its new
// position is then stored as a weight.
void PrintMenuBarTest::transitionWeightShownOnSlider_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("after");

    // 0.25 is 2.5 tenths, which goes up to 3 tenths, and 10 - 3 gives position 7. The slider moves
    // there from 5, so the record ends with "0.3".
    QTest::newRow("0.25 rounds to 7 and is rewritten") << "0.5"
                                                       << "0.25" << 7 << "7"
                                                       << "0.3";
    QTest::newRow("0.73 moves the slider to 3") << "0.5"
                                                << "0.73" << 3 << "3"
                                                << "0.7";
    // The same weight as above, but 0.7 has already put the slider at 3. It does not move, nothing
    // is written back and the finer value survives.
    QTest::newRow("0.73 kept when the slider already stands at 3") << "0.7"
                                                                   << "0.73" << 3 << "3"
                                                                   << "0.73";
    // A weight above 1 is shown as 1, which is position 0. Coming from position 5 the slider moves
    // and "1" replaces the text; in the next row it already stands at 0 and "2" stays.
    QTest::newRow("2 counts as 1") << "0.5"
                                   << "2" << 0 << "0"
                                   << "1";
    QTest::newRow("2 with the slider already at 0") << "1"
                                                    << "2" << 0 << "0"
                                                    << "2";
    QTest::newRow("nan counts as 1") << "0.5"
                                     << "nan" << 0 << "0"
                                     << "1";
    QTest::newRow("inf counts as 1") << "0.5"
                                     << "inf" << 0 << "0"
                                     << "1";
    QTest::newRow("1e9 counts as 1") << "0.5"
                                     << "1e9" << 0 << "0"
                                     << "1";
    // Shown at 5, where the slider already stands, so the minus sign stays in the record.
    QTest::newRow("-0.5 behaves as 0.5") << "0.5"
                                         << "-0.5" << 5 << "5"
                                         << "-0.5";
    // Text that is no number ends at position 10, the opposite end from nan and inf, and is
    // rewritten to "0".
    QTest::newRow("no number counts as 0") << "0.5"
                                           << "abc" << 10 << "10"
                                           << "0";
}

void PrintMenuBarTest::transitionWeightShownOnSlider()
{
    QFETCH(QString, before);
    QFETCH(QString, stored);
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QString, after);

    ImageData* image = project->print()->image().get();
    // The first write brings the slider to a known position. Whether the second one moves it
    // decides if the stored text is rewritten.
    image->setTransitionCurveWeight(before);
    image->setTransitionCurveWeight(stored);
    QCOMPARE(control<QSlider>("transitionSlider")->value(), position);
    QCOMPARE(control<QLabel>("transitionValueLabel")->text(), label);
    QCOMPARE(image->transitionCurveWeight(), after);

    // A fresh binding shows the same.
    PrintMenuBar other(new QAction(nullptr), new QAction(nullptr), nullptr);
    // Stores the raw text again, since the first panel may have rewritten it. That panel now
    // stands at the right position and leaves the text alone, so the new binding starts from
    // "0.25", say, and not from "0.3".
    image->setTransitionCurveWeight(stored);
    other.setModel(project);
    QCOMPARE(other.findChild<QSlider*>("transitionSlider")->value(), position);
}

// Records keep a decimal point whatever the locale; only the fields and their placeholders use the
// comma.
void PrintMenuBarTest::commaLocaleConvertsDecimalPoint()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    project->print()->setWidth("2.25");
    project->print()->setOpticalPitch("60.5");
    // A second panel is needed, because the one from init() was built before the locale changed.
    PrintMenuBar commaPanel(new QAction(nullptr), new QAction(nullptr), nullptr);
    commaPanel.setModel(project);
    auto* width = commaPanel.findChild<QLineEdit*>("widthField");
    auto* pitch = commaPanel.findChild<QLineEdit*>("opticalPitchField");

    QCOMPARE(width->text(), QString("2,25"));
    QCOMPARE(pitch->text(), QString("60,5"));
    QCOMPARE(width->placeholderText(), QString("0,5 - 100"));
    QCOMPARE(commaPanel.findChild<QLineEdit*>("marginWidthField")->placeholderText(), QString("0 - 100"));

    TestSupport::typeInto(pitch, "1,5");
    QCOMPARE(project->print()->opticalPitch(), QString("1.5"));
    TestSupport::typeInto(width, "7,125");
    QCOMPARE(project->print()->width(), QString("7.125"));
    // A recomputed margin arrives in the field with the comma as well.
    project->print()->setHeight("9");
    // With a page of 7.125 x 9, a margin of 1 gives 9 / 7.125, about 1.263, for top/bottom. The
    // expected text is taken from the record, so this checks the separator and not the arithmetic.
    TestSupport::typeInto(commaPanel.findChild<QLineEdit*>("marginWidthField"), "1");
    QCOMPARE(commaPanel.findChild<QLineEdit*>("marginHeightField")->text(),
             QString(project->print()->marginHeight()).replace('.', ','));
}

// Each "fired" text lists all the signals of one edit in name order. Pitch, resolution and page
// size edits report dataChanged, while margin edits report layoutChanged.
void PrintMenuBarTest::editsEmitTheirSignalsOnce_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fired");

    QTest::newRow("optical pitch") << "opticalPitchField"
                                   << ""
                                   << "60"
                                   << "print.dataChanged=1 print.opticalPitchChanged=1 print.saveRequest=1";
    QTest::newRow("clearing the optical pitch")
        << "opticalPitchField"
        << "60"
        << ""
        << "print.dataChanged=1 print.opticalPitchChanged=1 print.saveRequest=1";
    // Typing the value already stored must fire nothing at all, not even a save request.
    QTest::newRow("unchanged optical pitch") << "opticalPitchField"
                                             << "60"
                                             << "60"
                                             << "";
    QTest::newRow("horizontal resolution")
        << "horizontalResolutionField"
        << ""
        << "720"
        << "print.dataChanged=1 print.horizontalResolutionChanged=1 print.saveRequest=1";
    QTest::newRow("vertical resolution") << "verticalResolutionField"
                                         << ""
                                         << "720"
                                         << "print.dataChanged=1 print.saveRequest=1 print.verticalResolutionChanged=1";
    // The page is 10 high and left/right is 1, so typing 8 sets top/bottom to 1 x 10 / 8 = 1.25.
    // Two values are stored, which makes two save requests, yet dataChanged comes once and
    // layoutChanged not at all.
    QTest::newRow("width recomputes the locked margin")
        << "widthField"
        << ""
        << "8"
        << "print.dataChanged=1 print.marginHeightChanged=1 print.saveRequest=2 print.widthChanged=1";
    // Without a width there is no proportion to compute from, so the margins stay and a single
    // save request is left.
    QTest::newRow("clearing the width recomputes nothing")
        << "widthField"
        << "6"
        << ""
        << "print.dataChanged=1 print.saveRequest=1 print.widthChanged=1";
    // The height goes from the prepared 10 to 12, which turns the top/bottom margin into 1 x 12 /
    // 8 = 1.5.
    QTest::newRow("height recomputes the locked margin")
        << "heightField"
        << ""
        << "12"
        << "print.dataChanged=1 print.heightChanged=1 print.marginHeightChanged=1 print.saveRequest=2";
    // On 8 x 10, left/right 0.5 gives top/bottom 0.625. Both margins are saved, but layoutChanged
    // fires once for the pair, so listeners see a single layout change.
    QTest::newRow("margin left/right locks the other")
        << "marginWidthField"
        << ""
        << "0.5"
        << "print.layoutChanged=1 print.marginHeightChanged=1 print.marginWidthChanged=1 print.saveRequest=2";
    QTest::newRow("margin top/bottom locks the other")
        << "marginHeightField"
        << ""
        << "2.5"
        << "print.layoutChanged=1 print.marginHeightChanged=1 print.marginWidthChanged=1 print.saveRequest=2";
    // An empty margin gives nothing to compute the other one from, so only the cleared one is
    // stored.
    QTest::newRow("clearing a margin keeps the other")
        << "marginWidthField"
        << "1"
        << ""
        << "print.layoutChanged=1 print.marginWidthChanged=1 print.saveRequest=1";
    QTest::newRow("unchanged margin") << "marginWidthField"
                                      << "1"
                                      << "1"
                                      << "";
}

void PrintMenuBarTest::editsEmitTheirSignalsOnce()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, fired);

    // Inside margins, Fit, 8 x 10 inches unless the row edits the size.
    PrintData* print = project->print().get();
    // Only the row that types a first width starts without one; otherwise the typed 8 would equal
    // the prepared 8 and fire nothing. The height row needs no such case, because 12 differs from
    // 10.
    setPage(fieldName == "widthField" && before.isEmpty() ? "" : "8", "10");
    // Page size rows need a left/right margin in place, or the lock would have nothing to
    // recompute.
    if (fieldName == "widthField" || fieldName == "heightField")
        print->setMarginWidth("1");
    // Maps each field to its setter, so that "before" can be written to the record directly. The
    // field shows it through the binding, and the later typing is the only edit made through the
    // panel.
    const QMap<QString, void (PrintData::*)(QString const&)> setters{
        {"opticalPitchField", &PrintData::setOpticalPitch},
        {"horizontalResolutionField", &PrintData::setHorizontalResolution},
        {"verticalResolutionField", &PrintData::setVerticalResolution},
        {"widthField", &PrintData::setWidth},
        {"heightField", &PrintData::setHeight},
        {"marginWidthField", &PrintData::setMarginWidth},
        {"marginHeightField", &PrintData::setMarginHeight},
    };
    if (!before.isEmpty())
        (print->*setters.value(fieldName))(before);

    // Starts only now, so that the page, the margin and the "before" value are not counted.
    SignalLog log(print, print->image().get());
    TestSupport::typeInto(field(qPrintable(fieldName)), typed);
    QCOMPARE(log.fired(), fired);
}

// A margin may take at most half of its page side: on 8 x 10 that is 4 left/right and 5
// top/bottom, with the limit itself allowed. If that side is empty there is no limit, and 50
// passes.
void PrintMenuBarTest::oversizedMarginRefused_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("half the width is accepted") << "marginWidthField"
                                                << "8"
                                                << "10"
                                                << "4" << true;
    QTest::newRow("more than half the width is refused") << "marginWidthField"
                                                         << "8"
                                                         << "10"
                                                         << "4.1" << false;
    QTest::newRow("any margin without a width") << "marginWidthField"
                                                << ""
                                                << "10"
                                                << "50" << true;
    QTest::newRow("half the height is accepted") << "marginHeightField"
                                                 << "8"
                                                 << "10"
                                                 << "5" << true;
    QTest::newRow("more than half the height is refused") << "marginHeightField"
                                                          << "8"
                                                          << "10"
                                                          << "5.5" << false;
    QTest::newRow("any margin without a height") << "marginHeightField"
                                                 << "8"
                                                 << ""
                                                 << "50" << true;
}

void PrintMenuBarTest::oversizedMarginRefused()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    // Crop keeps the other margin out of it; the half-page rule holds for every layout.
    PrintData* print = project->print().get();
    print->setLayoutOption(LayoutOption::CROP);
    setPage(width, height);
    // Both margins start at 1, a value no row types, so an accepted edit and a refused one cannot
    // be confused.
    print->setMarginWidth("1");
    print->setMarginHeight("1");

    SignalLog log(print, print->image().get());
    QLineEdit* edit = field(qPrintable(fieldName));
    TestSupport::typeInto(edit, typed);
    const QString stored = fieldName == "marginWidthField" ? print->marginWidth() : print->marginHeight();
    if (accepted) {
        QCOMPARE(stored, typed);
        // Looks for this one entry instead of the whole string, as the acceptance rows are about
        // the limit and not about the exact set of signals.
        QVERIFY(log.fired().contains("print.layoutChanged=1"));
    } else {
        // A refusal has three parts: the record keeps the old margin, the field goes back to
        // showing it, and no signal fires, so nothing asks for a save.
        QCOMPARE(stored, QString("1"));
        QCOMPARE(edit->text(), QString("1"));
        QCOMPARE(log.fired(), QString());
    }
}

// Follows the lock through three edits in a row, each starting from the margins the one before it
// left behind.
void PrintMenuBarTest::lockedProportionsChain()
{
    PrintData* print = project->print().get();
    TestSupport::typeInto(field("widthField"), "8");
    TestSupport::typeInto(field("heightField"), "10");

    TestSupport::typeInto(field("marginWidthField"), "1");
    // Left/right 1 leaves a content width of 6. At the page's 8:10 the content is 7.5 high, so (10
    // - 7.5) / 2 = 1.25 remains above and below.
    QCOMPARE(print->marginHeight(), QString("1.25"));
    QCOMPARE(field("marginHeightField")->text(), QString("1.25"));

    TestSupport::typeInto(field("marginHeightField"), "2.5");
    // The lock works the other way as well: 2.5 leaves a content height of 5, hence a width of 4,
    // and (8 - 4) / 2 = 2.
    QCOMPARE(print->marginWidth(), QString("2"));
    QCOMPARE(field("marginWidthField")->text(), QString("2"));

    // The height recomputes the top/bottom margin from left/right 2: content 4 x 6.
    TestSupport::typeInto(field("heightField"), "12");
    // Left/right leads after a size change, even though top/bottom was typed last. Had 2.5 been
    // kept instead, left/right would have become 2.5 x 8 / 12, about 1.67.
    QCOMPARE(print->marginHeight(), QString("3"));
    QCOMPARE(print->marginWidth(), QString("2"));
}

// The last two columns are the margins expected after typing. Both start at 0.3, so "0.3" in a row
// means that this margin was left alone.
void PrintMenuBarTest::lockedMargin_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("marginWidth");
    QTest::addColumn<QString>("marginHeight");

    // The largest margin the half-page rule allows: the content width drops to 0 and the other
    // margin reaches its own half, 4 x 10 / 8 = 5.
    QTest::newRow("half-width margin leaves no content") << "8"
                                                         << "10" << true << true << "marginWidthField"
                                                         << "4"
                                                         << "4"
                                                         << "5";
    // 9 / 7 is 1.285714..., stored with six significant digits as "1.28571".
    QTest::newRow("six significant digits") << "7"
                                            << "9" << true << true << "marginWidthField"
                                            << "1"
                                            << "1"
                                            << "1.28571";
    // With margin 0 the content is the whole page. Scaling 0.6 by 28.8 / 0.6 in floating point
    // need not give exactly 28.8, and the tiny rest must not end up in the record as a margin.
    QTest::newRow("zero margin left/right stores a clean 0, not residue")
        << "0.6"
        << "28.8" << true << true << "marginWidthField"
        << "0"
        << "0"
        << "0";
    QTest::newRow("zero margin top/bottom stores a clean 0, not residue")
        << "0.5"
        << "1.9" << true << true << "marginHeightField"
        << "0"
        << "0"
        << "0";
    // The lock needs both Fit and inside margins. This row takes away the first condition, the
    // next row the second.
    QTest::newRow("crop leaves the other margin") << "8"
                                                  << "10" << false << true << "marginWidthField"
                                                  << "1"
                                                  << "1"
                                                  << "0.3";
    QTest::newRow("outside margins leave the other margin") << "8"
                                                            << "10" << true << false << "marginHeightField"
                                                            << "2"
                                                            << "0.3"
                                                            << "2";
}

void PrintMenuBarTest::lockedMargin()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(bool, fit);
    QFETCH(bool, inside);
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, marginWidth);
    QFETCH(QString, marginHeight);

    PrintData* print = project->print().get();
    print->setLayoutOption(fit ? LayoutOption::FIT : LayoutOption::CROP);
    print->setMarginsPosition(inside ? MarginsPosition::INSIDE : MarginsPosition::OUTSIDE);
    setPage(width, height);
    // Any value no row types would do for telling a recomputed margin from an untouched one. It
    // also makes typing 0 a real change.
    print->setMarginWidth("0.3");
    print->setMarginHeight("0.3");

    TestSupport::typeInto(field(qPrintable(fieldName)), typed);
    QCOMPARE(print->marginWidth(), marginWidth);
    QCOMPARE(print->marginHeight(), marginHeight);
}

void PrintMenuBarTest::layoutAndPositionChoices()
{
    PrintData* print = project->print().get();
    setPage("8", "10");
    // Starts under Crop so that 1 and 0.5 can stand side by side; under the lock, left/right 1
    // would call for 1.25.
    print->setLayoutOption(LayoutOption::CROP);
    print->setMarginWidth("1");
    print->setMarginHeight("0.5");
    auto* fitButton = control<QRadioButton>("fitRadioButton");
    auto* cropButton = control<QRadioButton>("cropRadioButton");
    QVERIFY(cropButton->isChecked());

    {
        // Choosing Fit again brings the margins into proportion; both buttons toggle.
        SignalLog log(print, print->image().get());
        fitButton->click();
        QVERIFY(print->layoutOption() == LayoutOption::FIT);
        // When both margins are set, left/right leads: 1 x 10 / 8 = 1.25 replaces the 0.5. The two
        // save requests belong to the option and the margin.
        QCOMPARE(print->marginHeight(), QString("1.25"));
        QCOMPARE(log.fired(), QString("print.layoutChanged=2 print.layoutOptionChanged=1 print.marginHeightChanged=1 "
                                      "print.saveRequest=2"));
    }
    {
        SignalLog log(print, print->image().get());
        fitButton->click(); // already checked: nothing
        QCOMPARE(log.fired(), QString());
    }

    auto* combo = control<QComboBox>("marginsPositionComboBox");
    {
        SignalLog log(print, print->image().get());
        combo->setCurrentIndex(combo->findData(MarginsPosition::OUTSIDE.value()));
        QVERIFY(print->marginsPosition() == MarginsPosition::OUTSIDE);
        // Fit and Crop make a difference only for inside margins, so they are disabled here, but
        // the choice is kept for the way back.
        QVERIFY(!fitButton->isEnabled());
        QVERIFY(!control<QLabel>("contentLabel")->isEnabled());
        QVERIFY(fitButton->isChecked()); // the stored option is still shown
        QCOMPARE(log.fired(), QString("print.layoutChanged=1 print.marginsPositionChanged=1 print.saveRequest=1"));
    }

    // Back inside with only the top/bottom margin set: left/right follows it.
    print->setMarginWidth("");
    print->setMarginHeight("2.5");
    {
        SignalLog log(print, print->image().get());
        combo->setCurrentIndex(combo->findData(MarginsPosition::INSIDE.value()));
        // The empty left/right margin cannot lead, so it is computed from the other one: 2.5 x 8 /
        // 10 = 2. Position and margin each ask for a save, while layoutChanged stays at one.
        QCOMPARE(print->marginWidth(), QString("2"));
        QVERIFY(cropButton->isEnabled());
        QCOMPARE(log.fired(), QString("print.layoutChanged=1 print.marginWidthChanged=1 print.marginsPositionChanged=1 "
                                      "print.saveRequest=2"));
    }

    // Neither margin set: nothing to recompute, still one layoutChanged.
    combo->setCurrentIndex(combo->findData(MarginsPosition::OUTSIDE.value()));
    // Cleared while the position is outside, so that choosing Inside below is a real change that
    // meets two empty margins.
    print->setMarginWidth("");
    print->setMarginHeight("");
    {
        SignalLog log(print, print->image().get());
        combo->setCurrentIndex(combo->findData(MarginsPosition::INSIDE.value()));
        QCOMPARE(log.fired(), QString("print.layoutChanged=1 print.marginsPositionChanged=1 print.saveRequest=1"));
    }

    // Bokeh and side images go straight into the image record, without a layout or data signal.
    {
        SignalLog log(print, print->image().get());
        control<QCheckBox>("bokehCheckBox")->click();
        // One step up from the initial value must store "1", which also shows that a new project
        // starts at 0.
        control<QSpinBox>("sideImagesToBlendField")->stepUp();
        QVERIFY(print->image()->bokeh());
        QCOMPARE(print->image()->sideImagesToBlend(), QString("1"));
        // The two edits make two save requests in the image record, and the print record repeats
        // both.
        QCOMPARE(log.fired(), QString("image.bokehChanged=1 image.saveRequest=2 image.sideImagesToBlendChanged=1 "
                                      "print.saveRequest=2"));
    }
}

void PrintMenuBarTest::rebindingDropsOldProject()
{
    auto second = std::make_shared<ProjectData>();
    second->print()->setOpticalPitch("75");
    second->print()->setMarginsPosition(MarginsPosition::OUTSIDE);
    // Binds the panel a second time. The new project differs in pitch and position, so the checks
    // below show that fields, combo box and the enabled state of the layout buttons are all
    // refreshed from it.
    panel->setModel(second);
    QCOMPARE(field("opticalPitchField")->text(), QString("75"));
    QCOMPARE(control<QComboBox>("marginsPositionComboBox")->currentIndex(), 1);
    QVERIFY(!control<QRadioButton>("cropRadioButton")->isEnabled());

    // The old project no longer reaches the panel, and edits go to the new one.
    project->print()->setOpticalPitch("40");
    // The old project is still held by the test, so a connection left over from init() would put
    // "40" into the field here.
    QCOMPARE(field("opticalPitchField")->text(), QString("75"));
    TestSupport::typeInto(field("opticalPitchField"), "80");
    QCOMPARE(second->print()->opticalPitch(), QString("80"));
    QCOMPARE(project->print()->opticalPitch(), QString("40"));
}

// Before the window hands over a project every control may still be used: none may reach a missing record.
void PrintMenuBarTest::controlsWaitForAProject()
{
    // A panel that never got setModel(). The steps below use each kind of control once or more,
    // and reaching the end without a crash is the main result.
    PrintMenuBar bare(new QAction("Load images..."), new QAction("Interlace..."), nullptr);
    auto* bokeh = bare.findChild<QCheckBox*>("bokehCheckBox");
    bokeh->click();
    // The box still toggles without a record, which leaves it in a state the project may not
    // share.
    QVERIFY(bokeh->isChecked());
    bare.findChild<QSlider*>("transitionSlider")->setValue(4);
    bare.findChild<QSpinBox*>("sideImagesToBlendField")->setValue(2);
    bare.findChild<QRadioButton*>("cropRadioButton")->click();
    bare.findChild<QComboBox*>("marginsPositionComboBox")->setCurrentIndex(1);
    TestSupport::typeInto(bare.findChild<QLineEdit*>("opticalPitchField"), "80");
    TestSupport::typeInto(bare.findChild<QLineEdit*>("widthField"), "7");

    // The same panel then works on the project it is given.
    bare.setModel(project);
    const bool before = project->print()->image()->bokeh();
    // Binding overwrites what was clicked before: the control takes the record's value, and the
    // earlier click is not carried over into the project.
    QCOMPARE(bokeh->isChecked(), before);
    bokeh->click();
    // The same click that had no target before now changes the record, so the controls are
    // connected to the project from setModel() on.
    QCOMPARE(project->print()->image()->bokeh(), !before);
}

// As the Q_OBJECT test class is defined in this .cpp file, its moc output must be included along
// with the main function.
ONDRIX_TEST_MAIN(PrintMenuBarTest)
#include "tst_printmenubar.moc"
