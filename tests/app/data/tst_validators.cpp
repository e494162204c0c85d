/*
 * Feeds records with known values to the interlacing, simulation, pitch test and screenshot
 * validators and compares the messages they report. The setup structs start from values that pass,
 * so a row changes just the fields it is about, and makeProject turns a print setup into a project
 * tree for the two validators that work on one. A validator is built on a record, run with
 * validate(), and then read through getErrors() and isValid(). Whole lists are compared, so
 * wording, order and number of messages are fixed. Further functions cover locale, translation,
 * and what happens to a report from an earlier run.
 */
#include "TestSupport.h"

#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/InterlacingValidator.h"
#include "data/PitchTestData.h"
#include "data/PitchTestDataValidator.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/ScreenshotDataValidator.h"
#include "data/SimulationData.h"
#include "data/SimulationDataValidator.h"

#include <QTemporaryDir>
#include <QTranslator>

// The print values of a project as the interlacing check sees them.
struct PrintSetup
{
    // The defaults pass: a width of 10 at a resolution of 720 gives 7200 pixels, far below the
    // limit of 144000. Field order matters, because the empty setups below fill the struct by
    // position and a field inserted in the middle would shift their values.
    QString pitch = "60";
    QString horizontal = "720";
    QString vertical = "720";
    QString width = "10";
    QString height = "8";
    QString marginWidth;
    QString marginHeight;
    // When true, the margins are added to the image size; otherwise they are taken out of it.
    bool outside = false;
    QString sideImages = "0";
    int pictures = 3;
    // How many of the pictures, counted from the first, are switched off.
    int disabled = 0;
    bool bokeh = false;
};
// Needed to pass the struct through the QVariant-based columns of the test table.
Q_DECLARE_METATYPE(PrintSetup)

struct PitchSetup
{
    // Both sides come to 10 × 720 = 7200 pixels, so a row can push one side over the limit while
    // the other stays well within it. This struct is filled by position too.
    QString start = "40";
    QString end = "60";
    QString horizontal = "720";
    QString vertical = "720";
    QString width = "10";
    QString height = "10";
};
Q_DECLARE_METATYPE(PitchSetup)

namespace {
// The values are handed over as unparsed text, so a row can also pass input that is no number.
std::shared_ptr<ProjectData> makeProject(PrintSetup const& setup)
{
    auto project = std::make_shared<ProjectData>();
    PrintData& print = *project->print();
    print.setOpticalPitch(setup.pitch);
    print.setHorizontalResolution(setup.horizontal);
    print.setVerticalResolution(setup.vertical);
    print.setWidth(setup.width);
    print.setHeight(setup.height);
    print.setMarginWidth(setup.marginWidth);
    print.setMarginHeight(setup.marginHeight);
    print.setMarginsPosition(setup.outside ? MarginsPosition::OUTSIDE : MarginsPosition::INSIDE);
    print.image()->setSideImagesToBlend(setup.sideImages);
    print.image()->setBokeh(setup.bokeh);
    for (int i = 0; i < setup.pictures; ++i) {
        auto file = std::make_shared<FileData>();
        // The paths are made up; the interlacing rows that pass show that a listed picture need
        // not exist on disk.
        file->setFilePath(QString("/pictures/%1.png").arg(i));
        // With two of three pictures disabled, numbers 0 and 1 are off and number 2 stays on.
        file->setEnabled(i >= setup.disabled);
        print.image()->files()->append(file);
    }
    return project;
}

// Marks every text it translates, and remembers the contexts asked for.
class MarkingTranslator : public QTranslator
{
public:
    // The # prefix tells a text that went through the translator from one that did not.
    QString translate(char const* context, char const* sourceText, char const* = nullptr, int = -1) const override
    {
        contexts << QString(context);
        return QString("#") + QString::fromUtf8(sourceText);
    }
    // A QTranslator without loaded data counts as empty, and installTranslator returns false for
    // an empty one, which would fail the QVERIFY where this class is installed.
    bool isEmpty() const override { return false; }

    // Mutable because translate() is const in the base class and still has to record its calls.
    mutable QSet<QString> contexts;
};
} // namespace

class ValidatorsTest : public QObject
{
    Q_OBJECT

private slots:
    void interlacing_data();
    void interlacing();
    void interlacingBoundFollowsLocale();
    void simulation_data();
    void simulation();
    void pitchTest_data();
    void pitchTest();
    void pitchTestPixelMessagesStayUntranslated();
    void screenshot_data();
    void screenshot();
    void emptyRecordKeepsThePreviousReport();
};

void ValidatorsTest::interlacing_data()
{
    QTest::addColumn<PrintSetup>("setup");
    QTest::addColumn<QStringList>("expected");

    // A fresh setup per row keeps the change of one row out of the next.
    auto row = [](char const* name, std::function<void(PrintSetup&)> change, QStringList const& expected) {
        PrintSetup setup;
        change(setup);
        QTest::newRow(name) << setup << expected;
    };
    QString const pixelWidth = "Total image width including margins cannot exceed 144000 pixels.";
    QString const pixelHeight = "Total image height including margins cannot exceed 144000 pixels.";

    row("valid print", [](PrintSetup&) {}, {});
    // Empty margins draw no message, as they are optional, and the pictures are still checked
    // after the number checks have failed.
    row("empty project", [](PrintSetup& s) { s = PrintSetup{"", "", "", "", "", "", "", false, "0", 0, 0, false}; },
        {"Optical pitch is mandatory.", "Horizontal resolution is mandatory.", "Vertical resolution is mandatory.",
         "Width is mandatory.", "Height is mandatory.", "No images loaded."});
    // The upper bound itself belongs to the range.
    row("pitch at the upper bound", [](PrintSetup& s) { s.pitch = "1000"; }, {});
    row("pitch above the range", [](PrintSetup& s) { s.pitch = "1000.5"; },
        {"Optical pitch must be between 1 and 1000."});
    row("pitch not a number", [](PrintSetup& s) { s.pitch = "abc"; }, {"Optical pitch is not a number."});
    row("pitch with a comma", [](PrintSetup& s) { s.pitch = "10,5"; }, {"Optical pitch is not a number."});
    row("pitch nan", [](PrintSetup& s) { s.pitch = "nan"; }, {"Optical pitch is not a number."});
    row("resolution inf", [](PrintSetup& s) { s.horizontal = "inf"; }, {"Horizontal resolution is not a number."});
    row("resolution -inf", [](PrintSetup& s) { s.vertical = "-inf"; }, {"Vertical resolution is not a number."});
    row("resolution below the range", [](PrintSetup& s) { s.horizontal = "5"; },
        {"Horizontal resolution must be between 10 and 10353."});
    row("width at the lower bound", [](PrintSetup& s) { s.width = "0.5"; }, {});
    row("width below the range", [](PrintSetup& s) { s.width = "0.4"; }, {"Width must be between 0.5 and 100."});
    row("height not a number, without is", [](PrintSetup& s) { s.height = "x"; }, {"Height not a number."});
    row("height nan", [](PrintSetup& s) { s.height = "NaN"; }, {"Height not a number."});
    // 30 × 7200 = 216000 would exceed the limit, but without a readable margin the total width is
    // unknown, so the margin message stands alone.
    row("margin width not a number suppresses the pixel check",
        [](PrintSetup& s) {
            s.width = "30";
            s.horizontal = "7200";
            s.marginWidth = "abc";
        },
        {"Margin left/right is not a number."});
    row("margin height inf", [](PrintSetup& s) { s.marginHeight = "inf"; }, {"Margin top/bottom is not a number."});
    row("negative margin width", [](PrintSetup& s) { s.marginWidth = "-1"; },
        {"Margin left/right must not be negative."});
    row("negative outside margin height",
        [](PrintSetup& s) {
            s.outside = true;
            s.marginHeight = "-0.5";
        },
        {"Margin top/bottom must not be negative."});
    // An outside margin counts on both sides: (10 + 2 × 1e9) × 720 is about 1.44e12. That is
    // beyond a 32-bit int, so the limit has to be tested before any narrowing to one.
    row("huge outside margin hits the pixel limit",
        [](PrintSetup& s) {
            s.outside = true;
            s.marginWidth = "1e9";
        },
        {pixelWidth});
    // An inside margin is taken out of the page, and 10 − 2 × 1e9 is negative. The page itself
    // stays at 7200 pixels, hence no pixel message.
    row("huge inside margin leaves no room", [](PrintSetup& s) { s.marginWidth = "1e9"; },
        {"Margin left/right leaves no room for the image."});
    // 10 − 2 × 5 and 8 − 2 × 4 are both 0, and nothing left over already counts as no room.
    row("inside margins of half the page leave no room",
        [](PrintSetup& s) {
            s.marginWidth = "5";
            s.marginHeight = "4";
        },
        {"Margin left/right leaves no room for the image.", "Margin top/bottom leaves no room for the image."});
    row("side images below the range", [](PrintSetup& s) { s.sideImages = "-1"; },
        {"Side images to blend must be between 0 and 100"});
    row("side images above the range", [](PrintSetup& s) { s.sideImages = "101"; },
        {"Side images to blend must be between 0 and 100"});
    // Here and in the next row an unreadable count falls back to 0, which lies inside the range.
    // The other number fields report such text instead.
    row("side images empty counts as 0", [](PrintSetup& s) { s.sideImages = ""; }, {});
    row("side images not an integer counts as 0", [](PrintSetup& s) { s.sideImages = "2.5"; }, {});
    row("no pictures", [](PrintSetup& s) { s.pictures = 0; }, {"No images loaded."});
    // Pictures that are loaded but switched off get a message of their own, apart from the one for
    // an empty list.
    row("all pictures disabled", [](PrintSetup& s) { s.disabled = 3; }, {"No images enabled."});
    // A failed number check does not stop the picture check; both messages appear, numbers first.
    row("all disabled with a print error",
        [](PrintSetup& s) {
            s.disabled = 3;
            s.pitch = "";
        },
        {"Optical pitch is mandatory.", "No images enabled."});
    row("one picture enabled", [](PrintSetup& s) { s.disabled = 2; }, {});
    // 20 × 7200 is exactly 144000, and the limit itself is allowed.
    row("144000 pixels wide passes",
        [](PrintSetup& s) {
            s.width = "20";
            s.horizontal = "7200";
        },
        {});
    // 20.0001 × 7200 = 144000.72, so even a fraction of a pixel too much must not be cut off
    // before the comparison.
    row("144001 pixels wide fails",
        [](PrintSetup& s) {
            s.width = "20.0001";
            s.horizontal = "7200";
        },
        {pixelWidth});
    // (18 + 2 × 1.0001) × 7200 = 144001.44. Without the margins it would be 129600 and pass.
    row("outside margins count toward the pixels",
        [](PrintSetup& s) {
            s.width = "18";
            s.horizontal = "7200";
            s.outside = true;
            s.marginWidth = "1.0001";
        },
        {pixelWidth});
    // A width message does not end the check; the height is still tested and reported after it.
    row("both sides too many pixels",
        [](PrintSetup& s) {
            s.width = "20.0001";
            s.horizontal = "7200";
            s.height = "20.0001";
            s.vertical = "7200";
        },
        {pixelWidth, pixelHeight});
    // 720 / 60 gives 12 pixels per lens, and twice that is the minimum of 24 pictures, one more
    // than the setup has.
    row("bokeh short of pictures",
        [](PrintSetup& s) {
            s.bokeh = true;
            s.pictures = 23;
        },
        {"Bokeh effect requires minimum 24 images for the choosen pitch and resolution."});
    // Only 14 of the 24 pictures are enabled, yet the row passes: the minimum is compared with the
    // loaded pictures, not the enabled ones.
    row("bokeh with enough pictures, disabled ones counted",
        [](PrintSetup& s) {
            s.bokeh = true;
            s.pictures = 24;
            s.disabled = 10;
        },
        {});
    // 720 / 70 is about 10.29, rounded up to 11 and doubled to 22. Rounding down would give 20 and
    // let the 21 pictures pass.
    row("bokeh rounds the pixels per lens up",
        [](PrintSetup& s) {
            s.bokeh = true;
            s.pitch = "70";
            s.pictures = 21;
        },
        {"Bokeh effect requires minimum 22 images for the choosen pitch and resolution."});
    // The three default pictures are too few for the effect, but the pixel message comes alone:
    // the picture minimum is worked out only when the size has passed.
    row("bokeh not checked after a pixel message",
        [](PrintSetup& s) {
            s.bokeh = true;
            s.width = "20.0001";
            s.horizontal = "7200";
        },
        {pixelWidth});
}

void ValidatorsTest::interlacing()
{
    QFETCH(PrintSetup, setup);
    QFETCH(QStringList, expected);

    InterlacingValidator validator(makeProject(setup), nullptr);
    validator.validate();
    QCOMPARE(validator.getErrors().errors, expected);
    // Ties the two results together: a validator is valid exactly when its message list is empty.
    QCOMPARE(validator.isValid(), expected.isEmpty());
    QVERIFY(validator.getErrors().title.isEmpty());
}

void ValidatorsTest::interlacingBoundFollowsLocale()
{
    PrintSetup setup;
    // Written with a dot although the locale will be German. The value is still read as a number
    // and fails the range, so parsing does not follow the default locale; only the bound in the
    // message does.
    setup.width = "0.4";
    setup.height = "200";
    // The default locale is process-wide, so it is put back before the comparison. QCOMPARE
    // returns from the function on a mismatch, which would leave German formatting to the
    // functions that run afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InterlacingValidator validator(makeProject(setup), nullptr);
    validator.validate();
    QLocale::setDefault(QLocale::c());
    // The comma is still there after the switch back to the C locale, because the messages are
    // formatted during validate().
    QCOMPARE(validator.getErrors().errors,
             (QStringList{"Width must be between 0,5 and 100.", "Height must be between 0,5 and 100."}));
}

void ValidatorsTest::simulation_data()
{
    QTest::addColumn<PrintSetup>("print");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("input"); // picture, folder, missing, text, or empty
    QTest::addColumn<QStringList>("expected");

    PrintSetup const valid;
    PrintSetup const empty{"", "", "", "", "", "", "", false, "0", 0, 0, false};
    PrintSetup lowResolution;
    lowResolution.horizontal = "5";
    PrintSetup lowestResolution;
    lowestResolution.horizontal = "10";
    PrintSetup badHeight;
    badHeight.height = "abc";

    QTest::newRow("valid") << valid << "20"
                           << "30"
                           << "picture" << QStringList();
    // The simulation's own numbers are reported ahead of the print values. The print's picture
    // list is empty here too, but this validator has no message for it.
    QTest::newRow("picture chosen, nothing else") << empty << ""
                                                  << ""
                                                  << "picture"
                                                  << QStringList{"Interlacing distance is mandatory.",
                                                                 "Angle of view is mandatory.",
                                                                 "Optical pitch is mandatory.",
                                                                 "Horizontal resolution is mandatory.",
                                                                 "Vertical resolution is mandatory.",
                                                                 "Width is mandatory.",
                                                                 "Height is mandatory."};
    // One value sits at its upper end and the other at its lower end; both ends belong to the
    // range.
    QTest::newRow("ranges at their ends") << valid << "200"
                                          << "10"
                                          << "picture" << QStringList();
    QTest::newRow("out of range") << valid << "4.9"
                                  << "70.1"
                                  << "picture"
                                  << QStringList{"Interlacing distance must be between 5 and 200.",
                                                 "Angle of view must be between 10 and 70."};
    QTest::newRow("non-finite numbers") << valid << "inf"
                                        << "nan"
                                        << "picture"
                                        << QStringList{"Interlacing distance is not a number.",
                                                       "Angle of view is not a number."};
    QTest::newRow("resolution 5") << lowResolution << "20"
                                  << "30"
                                  << "picture" << QStringList{"Horizontal resolution must be between 10 and 10353."};
    QTest::newRow("resolution 10") << lowestResolution << "20"
                                   << "30"
                                   << "picture" << QStringList();
    // The interlacing validator words the same bad height without "is", so the two texts cannot be
    // swapped for one another in the expected lists.
    QTest::newRow("height not a number, with is") << badHeight << "20"
                                                  << "30"
                                                  << "picture" << QStringList{"Height is not a number."};
    QTest::newRow("no picture") << valid << "20"
                                << "30"
                                << "" << QStringList{"No interlaced image loaded."};
    // A path that leads nowhere is told apart from one that exists but holds no readable picture.
    QTest::newRow("missing picture") << valid << "20"
                                     << "30"
                                     << "missing" << QStringList{"Interlaced image not found."};
    QTest::newRow("folder") << valid << "20"
                            << "30"
                            << "folder" << QStringList{"Invalid interlaced image."};
    // The content decides, not the file name extension.
    QTest::newRow("text named .png") << valid << "20"
                                     << "30"
                                     << "text" << QStringList{"Invalid interlaced image."};
    // Opening a FIFO for reading normally waits for a writer, so the validator has to turn it down
    // before such an open.
    QTest::newRow("fifo named .png") << valid << "20"
                                     << "30"
                                     << "fifo" << QStringList{"Invalid interlaced image."};
}

void ValidatorsTest::simulation()
{
    QFETCH(PrintSetup, print);
    QFETCH(QString, distance);
    QFETCH(QString, angle);
    QFETCH(QString, input);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    // Rows name their input by keyword because the real paths exist only once the temporary
    // directory has been created here. The directory removes itself and its contents when the
    // function ends.
    QMap<QString, QString> inputs{{"", ""}, {"missing", dir.filePath("gone.png")}, {"folder", dir.path()}};
    inputs["picture"] = TestSupport::writeUniformPicture(dir.filePath("print.png"), 4, 4, qRgb(10, 20, 30));
    QFile text(dir.filePath("notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    // Closing flushes the buffer, so the text is on disk when the validator looks at the file.
    text.close();
    inputs["text"] = text.fileName();
    inputs["fifo"] = TestSupport::makeFifo(dir.filePath("pipe.png"));
    // A check that waited on the FIFO is let go after a while, and fails.
    FifoUnblocker guard(inputs["fifo"], 3000);

    auto project = makeProject(print);
    project->simulation()->setInterlacingDistance(distance);
    project->simulation()->setAngleOfView(angle);
    // value() gives an empty string for a keyword that is not in the map, so a misspelt one would
    // behave like the row without a picture.
    project->simulation()->setInputImageFileName(inputs.value(input));

    SimulationDataValidator validator(project, nullptr);
    validator.validate();
    QCOMPARE(validator.getErrors().errors, expected);
    // The messages alone would not show this: a check that hung and was then released could still
    // report the expected text.
    QVERIFY2(!guard.unblocked(), "the check waited on the FIFO");
}

void ValidatorsTest::pitchTest_data()
{
    QTest::addColumn<PitchSetup>("setup");
    QTest::addColumn<QStringList>("expected");

    auto row = [](char const* name, std::function<void(PitchSetup&)> change, QStringList const& expected) {
        PitchSetup setup;
        change(setup);
        QTest::newRow(name) << setup << expected;
    };
    row("valid", [](PitchSetup&) {}, {});
    // The two pitches are checked one by one, with no rule about their order, so a test may run
    // from high to low.
    row("start above end is allowed",
        [](PitchSetup& s) {
            s.start = "80";
            s.end = "20";
        },
        {});
    row("all empty", [](PitchSetup& s) { s = PitchSetup{"", "", "", "", "", ""}; },
        {"Start pitch is mandatory.", "End pitch is mandatory.", "Horizontal resolution is mandatory.",
         "Vertical resolution is mandatory.", "Width is mandatory.", "Height is mandatory."});
    // "7,2" fails for its comma and "1e" for an exponent without digits; "nan" and "inf" convert
    // but are not finite.
    row("not numbers", [](PitchSetup& s) { s = PitchSetup{"a", "nan", "inf", "7,2", "x", "1e"}; },
        {"Start pitch is not a number.", "End pitch is not a number.", "Horizontal resolution is not a number.",
         "Vertical resolution is not a number.", "Width is not a number.", "Height is not a number."});
    row("resolution 5", [](PitchSetup& s) { s.horizontal = "5"; },
        {"Horizontal resolution must be between 10 and 10353."});
    // The lower limit for the width is 1 here, while the print width may go down to 0.5.
    row("width 0.5 is below 1", [](PitchSetup& s) { s.width = "0.5"; }, {"Width must be between 1 and 100."});
    row("14400 ppi fails the range, no pixel message",
        [](PitchSetup& s) {
            s.horizontal = "14400";
            s.vertical = "14400";
        },
        {"Horizontal resolution must be between 10 and 10353.", "Vertical resolution must be between 10 and 10353."});
    // 10000 × 15 = 150000, with both values inside their own ranges, so the product alone is at
    // fault.
    row("150000 pixels wide",
        [](PitchSetup& s) {
            s.horizontal = "10000";
            s.width = "15";
        },
        {"Image width cannot exceed 144000 pixels."});
    // 9600 × 15 is exactly 144000, which is still allowed.
    row("144000 pixels high passes",
        [](PitchSetup& s) {
            s.vertical = "9600";
            s.height = "15";
        },
        {});
    // 10000 × 15 = 150000 and 10000 × 14.5 = 145000; the width message does not hide the one for
    // the height.
    row("both sides too many pixels",
        [](PitchSetup& s) {
            s.horizontal = "10000";
            s.width = "15";
            s.vertical = "10000";
            s.height = "14.5";
        },
        {"Image width cannot exceed 144000 pixels.", "Image height cannot exceed 144000 pixels."});
}

void ValidatorsTest::pitchTest()
{
    QFETCH(PitchSetup, setup);
    QFETCH(QStringList, expected);

    auto test = std::make_shared<PitchTestData>();
    test->setStartPitch(setup.start);
    test->setEndPitch(setup.end);
    test->setHorizontalResolution(setup.horizontal);
    test->setVerticalResolution(setup.vertical);
    test->setWidth(setup.width);
    test->setHeight(setup.height);
    PitchTestDataValidator validator(test, nullptr);
    validator.validate();
    QCOMPARE(validator.getErrors().errors, expected);
}

// Runs one validator twice under the marking translator: a mandatory-field message comes back with
// the # prefix, the pixel message without it.
void ValidatorsTest::pitchTestPixelMessagesStayUntranslated()
{
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));

    auto test = std::make_shared<PitchTestData>();
    test->setStartPitch("");
    PitchTestDataValidator validator(test, nullptr);
    validator.validate();
    // Copied now, because the second validate() replaces the report.
    QStringList const translated = validator.getErrors().errors;

    test->setStartPitch("40");
    test->setEndPitch("60");
    test->setHorizontalResolution("10000");
    test->setVerticalResolution("720");
    test->setWidth("15");
    test->setHeight("10");
    validator.validate();
    QStringList const pixels = validator.getErrors().errors;
    QCoreApplication::removeTranslator(&translator);

    // value(0) gives an empty string for an empty list, so a run without messages fails the
    // comparison instead of reading out of range.
    QCOMPARE(translated.value(0), QString("#Start pitch is mandatory."));
    QCOMPARE(pixels, QStringList{"Image width cannot exceed 144000 pixels."});
    // Translations are found by context and source text. The messages are looked up under QObject,
    // so moving them to the context of the class would need matching translation entries.
    QCOMPARE(translator.contexts.contains("QObject"), true);
    QCOMPARE(translator.contexts.contains("PitchTestDataValidator"), false);
}

void ValidatorsTest::screenshot_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("valid") << "1920"
                           << "1080" << QStringList();
    QTest::newRow("bounds pass") << "1"
                                 << "4000" << QStringList();
    QTest::newRow("empty") << ""
                           << "" << QStringList{"Width is mandatory.", "Height is mandatory."};
    // The size is counted in whole pixels, so 12.5 is refused as a number although it would do as
    // a width in the other validators.
    QTest::newRow("fractions are not numbers")
        << "12.5"
        << "nan" << QStringList{"Width is not a number.", "Height is not a number."};
    // 0 and 4001 lie just outside the range whose ends, 1 and 4000, pass above.
    QTest::newRow("out of range") << "0"
                                  << "4001"
                                  << QStringList{"Width must be between 1 and 4000 pixels.",
                                                 "Height must be between 1 and 4000 pixels."};
}

void ValidatorsTest::screenshot()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QStringList, expected);

    auto screenshot = std::make_shared<ScreenshotData>();
    screenshot->setSize(SizeData(width, height));
    ScreenshotDataValidator validator(screenshot, nullptr);
    validator.validate();
    QCOMPARE(validator.getErrors().errors, expected);
}

namespace {
// A validator without a record whose report already holds a message, as after an earlier run.
template <class V> struct ReportedBefore : V
{
    ReportedBefore() : V(nullptr, nullptr)
    {
        // m_report belongs to a base that depends on the template parameter, so it is found only
        // through this->.
        this->m_report.title = "Earlier";
        this->m_report.errors = QStringList{"earlier message"};
    }
};
} // namespace

// A validator without a record leaves its report as it was.
void ValidatorsTest::emptyRecordKeepsThePreviousReport()
{
    ReportedBefore<InterlacingValidator> interlacing;
    ReportedBefore<SimulationDataValidator> simulation;
    ReportedBefore<PitchTestDataValidator> pitchTest;
    ReportedBefore<ScreenshotDataValidator> screenshot;
    // The list type is spelled out because the four addresses have different pointer types, from
    // which no common element type could be deduced.
    for (Validator* validator : std::initializer_list<Validator*>{&interlacing, &simulation, &pitchTest, &screenshot}) {
        // Without a record the old message stays and keeps isValid() false, so the result then
        // speaks of the earlier run and not of this one.
        validator->validate();
        QVERIFY(!validator->isValid());
        QCOMPARE(validator->getErrors().errors, QStringList{"earlier message"});
        QCOMPARE(validator->getErrors().title, QString("Earlier"));
    }

    // A second run on a record replaces the first run's messages.
    auto record = std::make_shared<ScreenshotData>();
    ScreenshotDataValidator rerun(record, nullptr);
    rerun.validate();
    // A size that was never set gives one mandatory message for the width and one for the height.
    QCOMPARE(rerun.getErrors().errors.size(), 2);
    // The record is edited in place and the validator reads it afresh on the next run. Were
    // messages only added, the two from the first run would still be there and isValid() would
    // stay false.
    record->setSize(SizeData("10", "10"));
    rerun.validate();
    QVERIFY(rerun.isValid());
}

ONDRIX_TEST_MAIN(ValidatorsTest)
#include "tst_validators.moc"
