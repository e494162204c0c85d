#include "TestSupport.h"

#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PitchTestData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
QString const kProjects = QStringLiteral(ONDRIX_TEST_DATA "/projects");

// Every field the project file carries, by element path.
QMap<QString, QString> fields(ProjectData const& project)
{
    auto flag = [](bool value) { return value ? QString("true") : QString("false"); };
    QMap<QString, QString> f;
    f["created"] = project.creationDateTime().toString(Qt::ISODate);
    PitchTestData const& test = *project.pitchTest();
    f["pitch-test/type"] = test.type();
    f["pitch-test/startPitch"] = test.startPitch();
    f["pitch-test/endPitch"] = test.endPitch();
    f["pitch-test/horizontalResolution"] = test.horizontalResolution();
    f["pitch-test/verticalResolution"] = test.verticalResolution();
    f["pitch-test/width"] = test.width();
    f["pitch-test/height"] = test.height();
    f["stereoBase/angleOfView"] = project.stereoBase()->angleOfView();
    f["stereoBase/targetDistance"] = project.stereoBase()->targetDistance();
    f["depthOfField/opticalPitch"] = project.depthOfField()->opticalPitch();
    f["depthOfField/horizontalResolution"] = project.depthOfField()->horizontalResolution();
    f["depthOfField/angleOfView"] = project.depthOfField()->angleOfView();
    PrintData const& print = *project.print();
    f["print/opticalPitch"] = print.opticalPitch();
    f["print/horizontalResolution"] = print.horizontalResolution();
    f["print/verticalResolution"] = print.verticalResolution();
    f["print/width"] = print.width();
    f["print/height"] = print.height();
    f["print/layoutOption"] = print.layoutOption().name();
    f["print/marginsPosition"] = print.marginsPosition().name();
    f["print/marginWidth"] = print.marginWidth();
    f["print/marginHeight"] = print.marginHeight();
    ImageData const& image = *print.image();
    f["image/bokehEnabled"] = flag(image.bokeh());
    f["image/transitionCurveWeight"] = image.transitionCurveWeight();
    f["image/transitionCurveType"] = image.transitionCurveType().name();
    f["image/sideImagesToBlend"] = image.sideImagesToBlend();
    QStringList files;
    for (auto const& file : *image.files()) {
        files << QString("%1|%2|%3").arg(file->filePath(), file->fileName(), flag(file->isEnabled()));
    }
    f["image/files"] = files.join('\n');
    SimulationData const& simulation = *project.simulation();
    f["simulation/angleOfView"] = simulation.angleOfView();
    f["simulation/interlacingDistance"] = simulation.interlacingDistance();
    f["simulation/inputImageFileName"] = simulation.inputImageFileName();
    f["simulation/rotationAngle"] = simulation.rotation();
    f["simulation/cameraPosition"] =
        QString("%1,%2,%3").arg(simulation.position().x(), simulation.position().y(), simulation.position().z());
    f["simulation/zoomFactor"] = simulation.zoom();
    f["simulation/borderSize"] = simulation.borderSize();
    f["simulation/borderColor"] = simulation.borderColor();
    f["simulation/backgroundColor"] = simulation.backgroundColor();
    f["simulation/registrationVisibility"] = flag(simulation.isRegistrationVisible());
    f["simulation/refractiveIndex"] = simulation.refractiveIndex();
    ScreenshotData const& screenshot = *simulation.screenshot();
    f["screenshot/size"] = QString("%1x%2").arg(screenshot.size().width(), screenshot.size().height());
    f["screenshot/renderingType"] = screenshot.renderingType().name();
    SimulationVideoData const& video = *simulation.simulationVideo();
    f["video/format"] = video.format().name();
    f["video/resolution"] = QString("%1 %2x%3")
                                .arg(video.resolution().name())
                                .arg(video.resolution().getWidth())
                                .arg(video.resolution().getHeight());
    f["video/backAndForth"] = flag(video.isBackAndForthEnabled());
    f["video/renderingType"] = video.renderingType().name();
    f["video/noFlipping"] = flag(video.isNoFlippingEnabled());
    f["video/frames"] = video.frames();
    f["video/autoFrames"] = flag(video.isAutoFramesEnabled());
    return f;
}

std::shared_ptr<FileData> picture(QString const& path, bool enabled)
{
    auto file = std::make_shared<FileData>();
    file->setFilePath(path);
    file->setFileName(QFileInfo(path).fileName());
    file->setEnabled(enabled);
    return file;
}

// A project with every field away from its default; pictures inside and outside the folder.
std::unique_ptr<ProjectData> fullProject(QString const& folder)
{
    auto project = DataSerializer::createDefaultProject();
    project->setCreationDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 456)));
    PitchTestData& test = *project->pitchTest();
    test.setType("BLACK_AND_WHITE");
    test.setStartPitch("58");
    test.setEndPitch("62");
    test.setHorizontalResolution("2400");
    test.setVerticalResolution("2400");
    test.setWidth("4");
    test.setHeight("2");
    project->stereoBase()->setAngleOfView("45");
    project->stereoBase()->setTargetDistance("120");
    project->depthOfField()->setOpticalPitch("75");
    project->depthOfField()->setHorizontalResolution("1440");
    project->depthOfField()->setAngleOfView("40");
    PrintData& print = *project->print();
    print.setOpticalPitch("60.5");
    print.setHorizontalResolution("720");
    print.setVerticalResolution("600");
    print.setWidth("10");
    print.setHeight("not a number"); // texts survive as they stand
    print.setLayoutOption(LayoutOption::CROP);
    print.setMarginsPosition(MarginsPosition::OUTSIDE);
    print.setMarginWidth("0.25");
    print.setMarginHeight("0.5");
    ImageData& image = *print.image();
    image.setBokeh(true);
    image.setTransitionCurveWeight("0.75");
    image.setTransitionCurveType(TransitionType::PIECEWISE);
    image.setSideImagesToBlend("3");
    image.files()->append(picture(folder + "/pictures/left.jpg", true));
    image.files()->append(picture(folder + "/pictures/a & b <c>.tif", false));
    image.files()->append(picture("/srv/elsewhere/right.png", true));
    SimulationData& simulation = *project->simulation();
    simulation.setAngleOfView("32");
    simulation.setInterlacingDistance("24");
    simulation.setInputImageFileName(folder + "/prints/interlaced.png");
    simulation.setRotation("12.5");
    simulation.setPosition(PositionData("1.25", "-2.0", "3.5"));
    simulation.setZoom("1.5");
    simulation.setBorderSize("0.25");
    simulation.setBorderColor("#A0B0C0");
    simulation.setBackgroundColor("#102030");
    simulation.setRegistrationVisible(false);
    simulation.screenshot()->setSize(SizeData("1920", "1080"));
    simulation.screenshot()->setRenderingType(ImageRenderingType::COLOR_ANAGLYPH);
    SimulationVideoData& video = *simulation.simulationVideo();
    video.setFormat(VideoFormat::TIFF_SEQUENCE);
    video.setResolution(VideoResolution::RES_360P);
    video.setBackAndForthEnabled(false);
    video.setRenderingType(ImageRenderingType::GRAYSCALE_ANAGLYPH);
    video.setNoFlippingEnabled(true);
    video.setFrames("48");
    video.setAutoFramesEnabled(false);
    return project;
}

QByteArray readAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr uid_t kUnprivileged = 65534;

// "--child save <file>": saves a small project over file and exits 0 on success; with "--drop" first it becomes
// an unprivileged user, as root may write anywhere.
int childMain(int argc, char** argv)
{
    if (argc < 4 || qstrcmp(argv[2], "save") != 0)
        return 3;
    if (argc > 4 && qstrcmp(argv[4], "--drop") == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0)
            return 4;
    }
    ProjectData project;
    project.print()->setOpticalPitch("61.5");
    QFile file(QString::fromLocal8Bit(argv[3]));
    return DataSerializer::saveProject(project, file) ? 0 : 2;
}

QStringList storedFiles(QString const& path)
{
    QStringList result;
    for (QString const& line : QString::fromUtf8(readAll(path)).split('\n')) {
        if (line.trimmed().startsWith("<file ")) {
            result << line.trimmed();
        }
    }
    return result;
}
} // namespace

class ProjectFileTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField();
    void newProjectFileLayout();
    void savedFileIsWellFormedForXmllint();
    void pathRule_data();
    void pathRule();
    void movedProjectFindsItsPictures();
    void fullFixture();
    void fifoIsNoProject();
    void minimalFixtureKeepsDefaults();
    void pathsFixture();
    void partialFixture();
    void unreadableFilesLoadAsNull_data();
    void unreadableFilesLoadAsNull();
    void externalEntitiesAreNotFetched();
    void loadedProjectReportsEditsOnly();
    void failedSaveKeepsTheSavedProject();
    void saveReplacesALongerFile();
    void writableFileInALockedFolderIsSaved();
    void uncarriableCharactersDoNotSpoilTheFile();
};

void ProjectFileTest::roundTripKeepsEveryField()
{
    QTemporaryDir dir;
    auto project = fullProject(dir.path());
    QFile out(dir.filePath("job.ondrix"));
    QVERIFY(DataSerializer::saveProject(*project, out));

    QFile in(dir.filePath("job.ondrix"));
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QCOMPARE(loaded->fileName(), dir.filePath("job.ondrix"));
    QVERIFY(loaded->saved());

    QMap<QString, QString> expected = fields(*project);
    QMap<QString, QString> const actual = fields(*loaded);
    // Milliseconds are not stored.
    QCOMPARE(loaded->creationDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QCOMPARE(actual.value(it.key()), it.value());
    }
    QCOMPARE(actual.keys(), expected.keys());

    // The two pictures inside the folder are stored relative, the other one as it is.
    QCOMPARE(storedFiles(out.fileName()), (QStringList{"<file enabled=\"true\">pictures/left.jpg</file>",
                                                       "<file enabled=\"false\">pictures/a &amp; b &lt;c>.tif</file>",
                                                       "<file enabled=\"true\">/srv/elsewhere/right.png</file>"}));
    QVERIFY(readAll(out.fileName()).contains("<inputImageFileName>prints/interlaced.png</inputImageFileName>"));
}

void ProjectFileTest::newProjectFileLayout()
{
    QTemporaryDir dir;
    auto project = DataSerializer::createDefaultProject();
    QVERIFY(project->saved());
    QVERIFY(project->fileName().isEmpty());
    QVERIFY(project->creationDateTime().isValid());
    QFile out(dir.filePath("new.ondrix"));
    QVERIFY(DataSerializer::saveProject(*project, out));

    QByteArray const bytes = readAll(out.fileName());
    QStringList const lines = QString::fromUtf8(bytes).split('\n');
    QCOMPARE(lines.value(0),
             QString("<project created=\"%1\">").arg(project->creationDateTime().toString(Qt::ISODate)));
    QCOMPARE(lines.value(1), QString(" <pitch-test>"));
    QCOMPARE(lines.value(2), QString("  <type>COLOR</type>"));
    QCOMPARE(lines.value(3), QString("  <startPitch></startPitch>"));
    QVERIFY(bytes.endsWith("</project>\n"));
    QVERIFY(!bytes.contains("<?xml"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // Top-level records in their order, each one space in.
    QStringList topLevel;
    for (QString const& line : lines) {
        if (line.startsWith(" <") && !line.startsWith(" </") && !line.startsWith("  ")) {
            topLevel << line;
        }
    }
    QCOMPARE(topLevel, (QStringList{" <pitch-test>", " <stereoBase>", " <depthOfField>", " <print>", " <simulation>"}));
    QVERIFY(bytes.contains("\n   <files></files>\n") || bytes.contains("\n   <files/>\n"));
    QVERIFY(bytes.contains("\n  <inputImageFileName></inputImageFileName>\n"));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QVERIFY(loaded->simulation()->inputImageFileName().isEmpty());
    QCOMPARE(fields(*loaded), fields(*project));
}

void ProjectFileTest::savedFileIsWellFormedForXmllint()
{
    QTemporaryDir dir;
    auto project = fullProject(dir.path());
    QFile out(dir.filePath("job.ondrix"));
    QVERIFY(DataSerializer::saveProject(*project, out));

    QProcess xmllint;
    xmllint.start("xmllint", {"--noout", out.fileName()});
    QVERIFY2(xmllint.waitForFinished(10000), "xmllint (package libxml2-utils) is needed");
    QCOMPARE(xmllint.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(xmllint.readAllStandardError()), QString());
    QCOMPARE(xmllint.exitCode(), 0);
}

void ProjectFileTest::pathRule_data()
{
    QTest::addColumn<QString>("picture"); // relative to the temporary root; "/..." stays absolute
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack"); // relative to the temporary root

    QTest::newRow("subfolder") << "job/pictures/a.png"
                               << "pictures/a.png"
                               << "job/pictures/a.png";
    QTest::newRow("beside the project") << "job/a.png"
                                        << "a.png"
                                        << "job/a.png";
    QTest::newRow("elsewhere") << "/srv/pictures/a.png"
                               << "/srv/pictures/a.png"
                               << "/srv/pictures/a.png";
    QTest::newRow("folder in other letter case") << "Job/a.png"
                                                 << "@/Job/a.png"
                                                 << "Job/a.png";
    QTest::newRow("sibling folder sharing the prefix") << "job2/a.png"
                                                       << "../job2/a.png"
                                                       << "job/../job2/a.png";
}

void ProjectFileTest::pathRule()
{
    QFETCH(QString, picture);
    QFETCH(QString, stored);
    QFETCH(QString, readBack);

    QTemporaryDir dir;
    QString const root = dir.path();
    QVERIFY(QDir(root).mkpath("job"));
    auto absolute = [&](QString const& path) { return path.startsWith('/') ? path : root + "/" + path; };

    ProjectData project;
    project.print()->image()->files()->append(::picture(absolute(picture), true));
    project.simulation()->setInputImageFileName(absolute(picture));
    QFile out(root + "/job/job.ondrix");
    QVERIFY(DataSerializer::saveProject(project, out));

    QString const expectedText = stored.startsWith('@') ? root + stored.mid(1) : stored;
    QCOMPARE(storedFiles(out.fileName()), QStringList{QString("<file enabled=\"true\">%1</file>").arg(expectedText)});
    QVERIFY(readAll(out.fileName())
                .contains(QString("<inputImageFileName>%1</inputImageFileName>").arg(expectedText).toUtf8()));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QCOMPARE(loaded->print()->image()->files()->item(0)->filePath(), absolute(readBack));
    QCOMPARE(loaded->print()->image()->files()->item(0)->fileName(), QString("a.png"));
    QCOMPARE(loaded->simulation()->inputImageFileName(), absolute(readBack));
}

void ProjectFileTest::movedProjectFindsItsPictures()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("old"));
    QVERIFY(QDir(dir.path()).mkpath("new"));
    ProjectData project;
    project.print()->image()->files()->append(picture(dir.path() + "/old/pictures/a.png", true));
    QFile out(dir.path() + "/old/job.ondrix");
    QVERIFY(DataSerializer::saveProject(project, out));
    QVERIFY(QFile::copy(out.fileName(), dir.path() + "/new/job.ondrix"));

    QFile in(dir.path() + "/new/job.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QCOMPARE(loaded->print()->image()->files()->item(0)->filePath(), dir.path() + "/new/pictures/a.png");
}

// A FIFO named as the project is no project file: nothing waits on it.
void ProjectFileTest::fifoIsNoProject()
{
    QTemporaryDir dir;
    const QString fifo = TestSupport::makeFifo(dir.filePath("pipe.ondrix"));
    QVERIFY(!fifo.isEmpty());
    FifoUnblocker guard(fifo, 3000);
    QFile in(fifo);
    QVERIFY(!DataSerializer::loadProject(in));
    QVERIFY2(!guard.unblocked(), "the load waited on the FIFO");
}

void ProjectFileTest::fullFixture()
{
    QFile in(kProjects + "/full.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QMap<QString, QString> const f = fields(*loaded);
    QMap<QString, QString> const expected{
        {"created", "2024-03-05T14:07:09"},
        {"pitch-test/type", "BLACK_AND_WHITE"},
        {"pitch-test/startPitch", "58"},
        {"pitch-test/endPitch", "62"},
        {"pitch-test/horizontalResolution", "2400"},
        {"pitch-test/verticalResolution", "2400"},
        {"pitch-test/width", "4"},
        {"pitch-test/height", "2"},
        {"stereoBase/angleOfView", "45"},
        {"stereoBase/targetDistance", "120"},
        {"depthOfField/opticalPitch", "75"},
        {"depthOfField/horizontalResolution", "1440"},
        {"depthOfField/angleOfView", "40"},
        {"print/opticalPitch", "60.5"},
        {"print/horizontalResolution", "720"},
        {"print/verticalResolution", "600"},
        {"print/width", "10"},
        {"print/height", "8"},
        {"print/layoutOption", "CROP"},
        {"print/marginsPosition", "OUTSIDE"},
        {"print/marginWidth", "0.25"},
        {"print/marginHeight", "0.5"},
        {"image/bokehEnabled", "true"},
        {"image/transitionCurveWeight", "0.75"},
        {"image/transitionCurveType", "PIECEWISE"},
        {"image/sideImagesToBlend", "3"},
        {"image/files", "/srv/pictures/left.jpg|left.jpg|true\n/srv/pictures/middle.tif|middle.tif|false\n"
                        "/srv/pictures/right.png|right.png|true"},
        {"simulation/angleOfView", "32"},
        {"simulation/interlacingDistance", "24"},
        {"simulation/inputImageFileName", "/srv/prints/interlaced.png"},
        {"simulation/rotationAngle", "12.5"},
        {"simulation/cameraPosition", "1.25,-2.0,3.5"},
        {"simulation/zoomFactor", "1.5"},
        {"simulation/borderSize", "0.25"},
        {"simulation/borderColor", "#A0B0C0"},
        {"simulation/backgroundColor", "#102030"},
        {"simulation/registrationVisibility", "false"},
        {"simulation/refractiveIndex", "1.57"},
        {"screenshot/size", "1920x1080"},
        {"screenshot/renderingType", "COLOR_ANAGLYPH"},
        {"video/format", "TIFF"},
        {"video/resolution", "360p 640x360"},
        {"video/backAndForth", "false"},
        {"video/renderingType", "GRAYSCALE_ANAGLYPH"},
        {"video/noFlipping", "true"},
        {"video/frames", "48"},
        {"video/autoFrames", "false"},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QCOMPARE(f.value(it.key()), it.value());
    }
    QCOMPARE(f.keys(), expected.keys());
    QVERIFY(loaded->saved());
}

void ProjectFileTest::minimalFixtureKeepsDefaults()
{
    QFile in(kProjects + "/minimal.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QVERIFY(loaded->creationDateTime().isNull());
    ProjectData defaults;
    QMap<QString, QString> expected = fields(defaults);
    QCOMPARE(fields(*loaded), expected);
    QCOMPARE(loaded->fileName(), kProjects + "/minimal.ondrix");
}

void ProjectFileTest::pathsFixture()
{
    QString const folder = kProjects + "/job";
    QFile in(folder + "/paths.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QStringList files = fields(*loaded).value("image/files").split('\n');
    QCOMPARE(files, (QStringList{
                        folder + "/pictures/a.png|a.png|true",
                        folder + "/pictures/sub/b.png|b.png|true",   // no attribute: enabled
                        "/srv/elsewhere/c.png|c.png|false",          // absolute: unchanged
                        folder + "/../job2/d.png|d.png|false",       // "True" is not "true"
                        folder + "/e & f.png|e & f.png|false",       // any other word disables
                        folder + "/any-name.png|any-name.png|false", // any element name is a picture
                        "||true",                                    // an empty text is no path
                    }));
    QCOMPARE(loaded->simulation()->inputImageFileName(), folder + "/prints/print.png");
}

void ProjectFileTest::partialFixture()
{
    QFile in(kProjects + "/partial.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QVERIFY(!loaded->creationDateTime().isValid());
    PrintData const& print = *loaded->print();
    QVERIFY(print.layoutOption() == LayoutOption::FIT);           // "crop" matches no key
    QVERIFY(print.marginsPosition() == MarginsPosition::OUTSIDE); // the first of two elements
    QCOMPARE(print.width(), QString("abc"));                      // texts load as they stand
    QCOMPARE(print.height(), QString("nan"));
    QVERIFY(!print.image()->bokeh()); // only "true" is true
    QVERIFY(print.image()->transitionCurveType() == TransitionType::SMOOTH);
    SimulationData const& simulation = *loaded->simulation();
    QVERIFY(simulation.position() == PositionData("4.0", "", "")); // absent coordinates are empty
    QVERIFY(!simulation.isRegistrationVisible());                  // empty text is false
    QVERIFY(simulation.screenshot()->size() == SizeData("800", ""));
    QVERIFY(simulation.simulationVideo()->resolution() == VideoResolution::RES_720P);
    QVERIFY(simulation.simulationVideo()->format() == VideoFormat::WEBM);
    QCOMPARE(loaded->pitchTest()->type(), QString("COLOR"));
    QVERIFY(loaded->saved());
}

void ProjectFileTest::unreadableFilesLoadAsNull_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << kProjects + "/no-such-project.ondrix";
    QTest::newRow("empty file") << kProjects + "/empty.ondrix";
    QTest::newRow("not well-formed") << kProjects + "/broken.ondrix";
    QTest::newRow("another root element") << kProjects + "/other-root.ondrix";
    QTest::newRow("a folder") << kProjects + "/job";
    QTest::newRow("runaway entity expansion") << kProjects + "/entity-expansion.ondrix";
    QTest::newRow("a picture") << QString(ONDRIX_TEST_DATA "/images/red-cmyk.jpg");
}

void ProjectFileTest::unreadableFilesLoadAsNull()
{
    QFETCH(QString, path);
    QFile in(path);
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(!loaded);
}

void ProjectFileTest::externalEntitiesAreNotFetched()
{
    QFile in(kProjects + "/external-entity.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    // Well-formed, so it loads; the entity's file is never read into the project.
    QVERIFY(loaded);
    QVERIFY(!loaded->pitchTest()->type().contains("LEAKED"));
}

void ProjectFileTest::loadedProjectReportsEditsOnly()
{
    QFile in(kProjects + "/full.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QVERIFY(loaded->saved());

    // Every loaded child is hung into the chain: an edit anywhere marks the project unsaved.
    QList<std::function<void()>> const edits{
        [&] { loaded->print()->image()->files()->item(1)->setEnabled(true); },
        [&] { loaded->print()->image()->setSideImagesToBlend("4"); },
        [&] { loaded->print()->setWidth("11"); },
        [&] { loaded->simulation()->simulationVideo()->setFrames("12"); },
        [&] { loaded->simulation()->screenshot()->setSize(SizeData("1", "2")); },
        [&] { loaded->simulation()->setZoom("2.0"); },
        [&] { loaded->pitchTest()->setWidth("5"); },
        [&] { loaded->stereoBase()->setAngleOfView("50"); },
        [&] { loaded->depthOfField()->setAngleOfView("41"); },
    };
    for (int i = 0; i < edits.size(); ++i) {
        loaded->setSaved(true);
        edits[i]();
        QVERIFY2(!loaded->saved(), qPrintable(QString("edit %1").arg(i)));
    }
}

// The process may write only a few bytes per file: the save fails midway through the document.
void ProjectFileTest::failedSaveKeepsTheSavedProject()
{
    QTemporaryDir dir;
    QString const path = dir.filePath("job.ondrix");
    auto project = fullProject(dir.path());
    QFile out(path);
    QVERIFY(DataSerializer::saveProject(*project, out));
    QByteArray const saved = readAll(path);

    for (int i = 0; i < 200; ++i) {
        project->print()->image()->files()->append(picture(QString("/srv/many/%1.png").arg(i), true));
    }
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto* previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool const result = DataSerializer::saveProject(*project, out);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    QVERIFY(!result);
    QCOMPARE(readAll(path), saved);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"job.ondrix"});

    QFile nowhere(dir.filePath("missing-folder/job.ondrix"));
    QVERIFY(!DataSerializer::saveProject(*project, nowhere));
    QVERIFY(!QFile::exists(nowhere.fileName()));
}

// The atomic save needs a new file beside the project; in a folder the user may not write it writes the file itself.
void ProjectFileTest::writableFileInALockedFolderIsSaved()
{
    const bool root = ::getuid() == 0;
    QTemporaryDir base;
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
    const QString folder = base.filePath("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/job.ondrix";
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<project created=\"\">\n</project>\n");
    }
    if (root)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), kUnprivileged, kUnprivileged), 0);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    // Root writes anywhere: the save runs in a child that has become an unprivileged user.
    QStringList arguments{"save", path};
    if (root)
        arguments << "--drop";
    auto child = TestSupport::startChild(arguments);
    QVERIFY(child->waitForFinished(30000));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QVERIFY2(child->exitCode() != 4, "cannot become an unprivileged user");
    QCOMPARE(child->exitCode(), 0);
    QVERIFY(readAll(path).contains("61.5"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"job.ondrix"});
}

void ProjectFileTest::saveReplacesALongerFile()
{
    QTemporaryDir dir;
    QString const path = dir.filePath("job.ondrix");
    QFile out(path);
    QVERIFY(DataSerializer::saveProject(*fullProject(dir.path()), out));
    ProjectData empty;
    QVERIFY(DataSerializer::saveProject(empty, out));
    QByteArray const bytes = readAll(path);
    QVERIFY(bytes.startsWith("<project created=\"\">\n"));
    QVERIFY(bytes.endsWith("</project>\n"));
    QCOMPARE(bytes.count("<project"), 1);
}

void ProjectFileTest::uncarriableCharactersDoNotSpoilTheFile()
{
    QTemporaryDir dir;
    ProjectData project;
    project.print()->setWidth(QString("1\x01"
                                      "0\tx\r\ny"));
    project.print()->image()->files()->append(picture(dir.path() + "/bell\x07.png", true));
    QFile out(dir.filePath("job.ondrix"));
    QVERIFY(DataSerializer::saveProject(project, out));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QCOMPARE(loaded->print()->width(), QString("10\tx\r\ny"));
    QCOMPARE(loaded->print()->image()->files()->item(0)->filePath(), dir.path() + "/bell.png");
}

ONDRIX_TEST_MAIN_WITH_CHILD(ProjectFileTest, childMain)
#include "tst_projectfile.moc"
