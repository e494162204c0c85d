/*
 * Checks how the view model of the video form turns a project's simulation settings into a frame
 * count, a start angle and an angle step, and when it signals or refuses. Each test builds a small
 * project in memory, hands it to a fresh model, changes something and reads the result back. The
 * results also depend on the frames per degree kept in the settings file, which lies in a
 * temporary folder and is written again before every test. With the default 40 degree view the
 * full sweep runs from -20 to +20 degrees, which is where counts such as 81 come from.
 */
#include "TestSupport.h"

#include "Config.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "actions/SimulationVideoViewModel.h"
#include "actions/VideoUtils.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

namespace {
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

// The file entries are left empty: they stand only for the number of pictures, and no test here
// reads a path. The defaults, 40 degrees at 20 inches, are the ones behind the expected sweeps.
std::shared_ptr<ProjectData> project(QString const& angleOfView = "40", QString const& distance = "20",
                                     int pictures = 10)
{
    auto project = std::make_shared<ProjectData>();
    project->simulation()->setAngleOfView(angleOfView);
    project->simulation()->setInterlacingDistance(distance);
    for (int i = 0; i < pictures; ++i)
        project->print()->image()->files()->append(std::make_shared<FileData>());
    return project;
}

// The tolerance is absolute, which suits angles below one radian. A NaN compares false and so
// fails the check.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}
} // namespace

class VideoViewModelTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A null value removes the key, which is how a test asks for the default. Anything else is
    // stored as it is, so text and out-of-range numbers reach the reader unchanged. Call it before
    // building the model whose count is to follow it.
    void setFramesPerDegree(QVariant const& value)
    {
        SessionSettings settings(Config::getSettingsFile());
        if (value.isNull())
            settings.remove(SettingsKeys::FRAMES_PER_DEGREE);
        else
            settings.setValue(SettingsKeys::FRAMES_PER_DEGREE, value);
    }

private slots:
    // The settings go to a temporary folder, so the tests do not change the settings of the person
    // running them.
    void initTestCase() { Config::setSettingsFile(m_dir.filePath("settings.ini")); }
    // Runs before every test and every data row, so a value stored by framesPerDegreeSetting does
    // not leak into the counts of later tests.
    void init() { setFramesPerDegree(2); }

    void defaultRecordSelectsTheSingleSweep()
    {
        SimulationVideoViewModel model(project());
        // 40 degrees at 2 frames each are 80 steps, and both ends are shown, hence 81 frames.
        QCOMPARE(model.autoFrames(), 81);
        const VideoParams params = model.videoParams();
        QCOMPARE(params.frames(), 81);
        QVERIFY(near(params.startAngle(), -20.0 * RADIANS_PER_DEGREE));
        QVERIFY(near(params.angleIncrement(), 0.5 * RADIANS_PER_DEGREE));
    }

    // Read through the shared bounded reader: nothing the settings file holds gives an infinite step.
    void framesPerDegreeSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("frames");
        // Each count is 40 times the value in force plus one: 3 gives 121, the lower limit 1 gives
        // 41 and the upper limit 4 gives 161.
        QTest::newRow("3 per degree") << QVariant(3) << 121;
        QTest::newRow("missing gives 2") << QVariant() << 81;
        QTest::newRow("0 is clamped to 1, not an infinite step") << QVariant(0) << 41;
        QTest::newRow("not a number gives 2") << QVariant("abc") << 81;
        QTest::newRow("256 is clamped to 4, not cut to 0") << QVariant(256) << 161;
        // Cut to eight bits, 258 would be 2 and give 81 frames, which looks just like the default.
        // Expecting 161 tells the clamp from the cut.
        QTest::newRow("258 is clamped to 4") << QVariant(258) << 161;
        QTest::newRow("-1 is clamped to 1") << QVariant(-1) << 41;
    }

    void framesPerDegreeSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, frames);
        setFramesPerDegree(stored);
        SimulationVideoViewModel model(project());
        QCOMPARE(model.autoFrames(), frames);
        // A 0 taken as it is would make the step 1/0.
        QVERIFY(std::isfinite(model.videoParams().angleIncrement()));
        QVERIFY(std::isfinite(model.videoParams().startAngle()));
    }

    void renderingTypeSelectsTheSweep()
    {
        auto data = project();
        SimulationVideoViewModel model(data);
        // Both slots write to one list, so the test sees the order of the signals and not just
        // their number.
        QStringList order;
        connect(&model, &SimulationVideoViewModel::renderingTypeChanged, this, [&order] { order << "type"; });
        connect(&model, &SimulationVideoViewModel::autoFramesChanged, this, [&order] { order << "frames"; });

        model.setRenderingType(ImageRenderingType::COLOR_ANAGLYPH);
        QCOMPARE(order, QStringList({"type", "frames"}));
        // The two eyes stand apart, so an anaglyph sweep gives up part of the view. 66 frames at
        // half a degree cover 32.5 degrees, from -16.5 to +16, where the single sweep covers 40.
        QCOMPARE(model.autoFrames(), 66);
        QVERIFY(near(model.videoParams().startAngle(), -16.5 * RADIANS_PER_DEGREE));

        order.clear();
        model.setRenderingType(ImageRenderingType::GRAYSCALE_ANAGLYPH);
        // Both anaglyph types share one sweep: the count stays 66, so no autoFramesChanged follows
        // the change of type.
        QCOMPARE(order, QStringList({"type"}));
        QCOMPARE(data->simulation()->simulationVideo()->renderingType(), ImageRenderingType::GRAYSCALE_ANAGLYPH);

        order.clear();
        model.setRenderingType(ImageRenderingType::GRAYSCALE_ANAGLYPH);
        QCOMPARE(order, QStringList());
    }

    void noFlippingWithTheSameFlagDoesNothing()
    {
        auto data = project();
        SimulationVideoViewModel model(data);
        // The record is watched as well as the model, since a needless save request would come
        // from there.
        QSignalSpy saves(data->simulation()->simulationVideo().get(), &SimulationVideoData::saveRequest);
        QSignalSpy flags(&model, &SimulationVideoViewModel::noFlippingEnabledChanged);
        model.setNoFlippingEnabled(false);
        QCOMPARE(saves.count(), 0);
        QCOMPARE(flags.count(), 0);
        model.setNoFlippingEnabled(true);
        QCOMPARE(flags.count(), 1);
        // Without flipping the sweep must be shorter than the full one; the exact count is not
        // fixed here.
        QVERIFY(model.autoFrames() < 81);
    }

    void recordSignalsAreForwarded()
    {
        auto data = project();
        SimulationVideoViewModel model(data);
        QSignalSpy format(&model, &SimulationVideoViewModel::formatChanged);
        QSignalSpy resolution(&model, &SimulationVideoViewModel::resolutionChanged);
        QSignalSpy frames(&model, &SimulationVideoViewModel::framesChanged);
        QSignalSpy autoEnabled(&model, &SimulationVideoViewModel::autoFramesEnabledChanged);
        QSignalSpy backAndForth(&model, &SimulationVideoViewModel::backAndForthEnabledChanged);
        // Each setter changes a different field of the record, and each change is expected to come
        // back as a signal of the model, five in all.
        model.setFormat(VideoFormat::PNG_SEQUENCE);
        model.setResolution(VideoResolution::RES_360P);
        model.setFrames("12");
        model.setAutoFramesEnabled(false);
        model.setBackAndForthEnabled(false);
        QCOMPARE(format.count() + resolution.count() + frames.count() + autoEnabled.count() + backAndForth.count(), 5);
        QCOMPARE(data->simulation()->simulationVideo()->frames(), QString("12"));
    }

    void typedFrames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("incrementDegrees");
        // The step is the 40 degree sweep divided by the frames less one: 40 / 1 = 40 for two
        // frames, 40 / 4 = 10 for five. One frame has no gap to divide by, and text that is no
        // number counts as 0 frames; both get the whole 40, so the step stays finite.
        QTest::newRow("2 frames from -20 to +20") << "2" << 2 << 40.0;
        QTest::newRow("1 frame at -20") << "1" << 1 << 40.0;
        QTest::newRow("5 frames") << "5" << 5 << 10.0;
        QTest::newRow("not a number") << "abc" << 0 << 40.0;
    }

    void typedFrames()
    {
        QFETCH(QString, typed);
        QFETCH(int, frames);
        QFETCH(double, incrementDegrees);
        SimulationVideoViewModel model(project());
        // Typed frames count only once the automatic count is off.
        model.setAutoFramesEnabled(false);
        model.setFrames(typed);
        const VideoParams params = model.videoParams();
        QCOMPARE(params.frames(), frames);
        QVERIFY(near(params.startAngle(), -20.0 * RADIANS_PER_DEGREE));
        QVERIFY(near(params.angleIncrement(), incrementDegrees * RADIANS_PER_DEGREE));
    }

    void validator_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        const QStringList range = {"Frames must be between 1 and 100."};
        const QStringList notInteger = {"Frames not an integer."};
        QTest::newRow("automatic, whatever is typed") << true << "abc" << QStringList();
        // An empty field gives just one message: it is not reported as a non-integer too.
        QTest::newRow("empty") << false << "" << QStringList({"Frames is mandatory."});
        QTest::newRow("0") << false << "0" << range;
        QTest::newRow("-3") << false << "-3" << range;
        QTest::newRow("101") << false << "101" << range;
        QTest::newRow("1") << false << "1" << QStringList();
        QTest::newRow("100") << false << "100" << QStringList();
        // A fraction is refused as not an integer, although 1.5 lies within the range.
        QTest::newRow("1.5") << false << "1.5" << notInteger;
        QTest::newRow("abc") << false << "abc" << notInteger;
    }

    void validator()
    {
        QFETCH(bool, automatic);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        SimulationVideoViewModel model(project());
        model.setAutoFramesEnabled(automatic);
        model.setFrames(typed);
        QCOMPARE(model.validate(), messages);
    }

    // 10 degrees at 5 inches: the eyes angle (28 degrees) is wider than the view, the anaglyph sweep has fewer
    // than one frame. The form must refuse it rather than hand the worker a count it cannot reach.
    void emptyAutomaticSweepIsRefused()
    {
        SimulationVideoViewModel model(project("10", "5"));
        model.setRenderingType(ImageRenderingType::COLOR_ANAGLYPH);
        // Only the limit is checked, since 10 - 28 is negative and the exact count does not
        // matter.
        QVERIFY(model.autoFrames() < 1);
        const QStringList messages = model.validate();
        QCOMPARE(messages.size(), 1);
        // Just the beginning is compared, so the rest of the message may change without breaking
        // the test.
        QVERIFY2(messages.first().startsWith("Frames must be at least 1"), qPrintable(messages.first()));

        // Typed frames do not depend on the sweep's count.
        model.setAutoFramesEnabled(false);
        model.setFrames("10");
        QCOMPARE(model.validate(), QStringList());
        QCOMPARE(model.videoParams().frames(), 10);
    }
};

ONDRIX_TEST_MAIN(VideoViewModelTest)
#include "tst_videoviewmodel.moc"
