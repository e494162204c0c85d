/*
 * Checks that projects survive being saved as XML and loaded again, and that damaged, oversized or
 * misplaced files are handled without losing data. Projects are built by fullProject() or
 * setEveryText(), written and read through DataSerializer, and compared as maps made by fields();
 * other tests load fixtures or documents put together by projectWith(). Loading answers with a
 * null pointer on failure, saving with false. Saves that need an unprivileged user or a lasting
 * size limit run in a child process, which enters at childMain() and answers by its exit code.
 */
#include "HostileDocuments.h"
#include "TestSupport.h"

#include "data/BoundedXmlReader.h"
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
#include <QTextCodec>

#include <unistd.h>

namespace {
// The macro must expand to a string literal, since it is joined with the folder name at compile
// time.
QString const kProjects = QStringLiteral(ONDRIX_TEST_DATA "/projects");

// Every field the project file carries, by element path.
QMap<QString, QString> fields(ProjectData const& project)
{
    auto flag = [](bool value) { return value ? QString("true") : QString("false"); };
    QMap<QString, QString> f;
    // ISODate has no milliseconds, so a time compares equal to its stored form even if it had
    // some.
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
    // Enumerations are compared by name, which also makes a failed comparison readable.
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
    // One line per picture in list order, so a changed order shows up as a difference. The arg()
    // overload for several texts fills all markers in one pass; a path that itself contains a
    // marker such as %1 is not filled in again.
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
    // The resolution goes in with its name and its size, so a right name with wrong dimensions is
    // noticed.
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
    // The name is the last part of the path, as it is after loading, so a built picture and its
    // loaded form compare equal.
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
    // The 456 milliseconds are there to be lost: the round trip expects the time back without
    // them.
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
    // Blanks, an ampersand and angle brackets in the path test the escaping, and this is the one
    // disabled picture.
    image.files()->append(picture(folder + "/pictures/a & b <c>.tif", false));
    // Lies outside the project's folder, so it is expected to stay absolute in the file.
    image.files()->append(picture("/srv/elsewhere/right.png", true));
    SimulationData& simulation = *project->simulation();
    simulation.setAngleOfView("32");
    simulation.setInterlacingDistance("24");
    // Inside the folder, so this path is stored relative, like the first two pictures.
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
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "--child save <file> [--drop] [--limit <bytes>] [--pictures <count>]": saves a small project over file and exits 0
// on success. "--drop" first makes it an unprivileged user, as root may write anywhere; "--limit" bounds the size of
// any file it writes, as a full disk would; "--pictures" adds that many pictures to the project.
int childMain(int argc, char** argv)
{
    // The options begin at index 4, after the program, the child switch, the word save and the
    // file. Exit codes: 3 for wrong arguments, 5 if the limit cannot be set, 2 for a failed save,
    // 0 for success; a user that cannot be changed has a code of its own.
    if (argc < 4 || qstrcmp(argv[2], "save") != 0)
        return 3;
    bool drop = false;
    qint64 limit = 0;
    int pictures = 0;
    for (int i = 4; i < argc; ++i) {
        // An option that takes a value moves the index past it. If the value is missing, the test
        // on the next index fails and the call ends as a wrong argument.
        if (qstrcmp(argv[i], "--drop") == 0)
            drop = true;
        else if (qstrcmp(argv[i], "--limit") == 0 && i + 1 < argc)
            limit = QByteArray(argv[++i]).toLongLong();
        else if (qstrcmp(argv[i], "--pictures") == 0 && i + 1 < argc)
            pictures = QByteArray(argv[++i]).toInt();
        else
            return 3;
    }
    // Changing the user comes before the file is touched, so the whole save runs without root's
    // rights. The separate exit code lets the parent tell an unsuitable environment from a failed
    // save.
    if (drop && !TestSupport::dropToUnprivilegedUser())
        return TestSupport::CANNOT_DROP_PRIVILEGES;
    // The optical pitch of 61.5 is the mark by which the parent recognises that the file holds
    // this project.
    ProjectData project;
    project.print()->setOpticalPitch("61.5");
    for (int i = 0; i < pictures; ++i)
        project.print()->image()->files()->append(picture(QString("/srv/many/%1.png").arg(i), true));
    // A limit of 0 means that none was asked for. It is set just before the save, after the
    // project has been built.
    if (limit > 0 && !TestSupport::limitFileSizeForGood(limit))
        return 5;
    QFile file(QString::fromLocal8Bit(argv[3]));
    return DataSerializer::saveProject(project, file) ? 0 : 2;
}

// A folder that takes no new file, holding path with these bytes; the file stays writable for the user who saves.
// Root writes anywhere, so then the file and folder belong to the unprivileged user the child becomes.
bool makeLockedFolder(QTemporaryDir const& base, QString const& path, QByteArray const& bytes)
{
    // QTemporaryDir makes its folder for the owner alone. Others need to read and enter it, or the
    // unprivileged child could not even reach the locked folder inside.
    if (!QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther))
        return false;
    QString const folder = QFileInfo(path).path();
    if (!QDir().mkdir(folder))
        return false;
    {
        // The block closes the file, and so flushes it, before its owner and permissions change.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return false;
    }
    // Only root can give files away, and only then is it needed. An ordinary user already owns
    // both and is bound by the missing write permission on the folder.
    if (::getuid() == 0 && (::chown(QFile::encodeName(path).constData(), TestSupport::UNPRIVILEGED_USER,
                                    TestSupport::UNPRIVILEGED_USER) != 0 ||
                            ::chown(QFile::encodeName(folder).constData(), TestSupport::UNPRIVILEGED_USER,
                                    TestSupport::UNPRIVILEGED_USER) != 0))
        return false;
    // The permissions come last, and the folder after the file: once the folder is locked, an
    // unprivileged owner can create nothing more in it.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther) &&
           QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

QStringList storedFiles(QString const& path)
{
    QStringList result;
    // Reads the raw text instead of parsing it, so that tests see the paths as stored, relative
    // and escaped. This counts on the writer putting each picture on a line of its own.
    for (QString const& line : QString::fromUtf8(readAll(path)).split('\n')) {
        // The blank after the name keeps the enclosing files element out, and also skips a picture
        // that has no attribute.
        if (line.trimmed().startsWith("<file ")) {
            result << line.trimmed();
        }
    }
    return result;
}

// Every text field of the project set to value; the pictures and the input image are named value inside folder.
void setEveryText(ProjectData& project, QString const& value, QString const& folder)
{
    PitchTestData& test = *project.pitchTest();
    test.setType(value);
    test.setStartPitch(value);
    test.setEndPitch(value);
    test.setHorizontalResolution(value);
    test.setVerticalResolution(value);
    test.setWidth(value);
    test.setHeight(value);
    project.stereoBase()->setAngleOfView(value);
    project.stereoBase()->setTargetDistance(value);
    project.depthOfField()->setOpticalPitch(value);
    project.depthOfField()->setHorizontalResolution(value);
    project.depthOfField()->setAngleOfView(value);
    PrintData& print = *project.print();
    print.setOpticalPitch(value);
    print.setHorizontalResolution(value);
    print.setVerticalResolution(value);
    print.setWidth(value);
    print.setHeight(value);
    print.setMarginWidth(value);
    print.setMarginHeight(value);
    ImageData& image = *print.image();
    image.setTransitionCurveWeight(value);
    image.setSideImagesToBlend(value);
    auto file = std::make_shared<FileData>();
    // Inside the project's folder the stored path shrinks to the value itself, so a blank value
    // gives an element with nothing but blanks in it.
    file->setFilePath(folder + "/" + value);
    file->setFileName(value);
    image.files()->append(file);
    SimulationData& simulation = *project.simulation();
    simulation.setAngleOfView(value);
    simulation.setInterlacingDistance(value);
    simulation.setInputImageFileName(folder + "/" + value);
    simulation.setRotation(value);
    simulation.setPosition(PositionData(value, value, value));
    simulation.setZoom(value);
    simulation.setBorderSize(value);
    simulation.setBorderColor(value);
    simulation.setBackgroundColor(value);
    simulation.screenshot()->setSize(SizeData(value, value));
    simulation.simulationVideo()->setFrames(value);
}

using HostileDocuments::attributes;
using HostileDocuments::nested;
using HostileDocuments::repeated;

// A project whose print width is 7, with extra inside the print element and the document type before the root.
QByteArray projectWith(QByteArray const& extra, QByteArray const& doctype = QByteArray(),
                       QByteArray const& rootAttributes = QByteArray())
{
    // The root attributes must bring their own leading blank. The width of 7 lets a test see that
    // the content was really read and that the result is not just a default project.
    return doctype + "<project" + rootAttributes + "><print><width>7</width>" + extra + "</print></project>\n";
}

// A document type declaring the internal entity e of 4,000 characters.
QByteArray const kEntityType = "<!DOCTYPE project [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>";

// With a byte-order mark, or without one, which the parser recognises by the zero bytes.
QByteArray utf16(QByteArray const& document, bool byteOrderMark = true)
{
    // IgnoreHeader keeps the codec from writing a byte-order mark of its own; the mark is added
    // below only if asked for.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // The document is taken as UTF-8, so the three bytes EA 88 A2 become the single character
    // U+A222.
    QString const text = QString::fromUtf8(document);
    QByteArray const encoded = QTextCodec::codecForName("UTF-16LE")->fromUnicode(text.constData(), text.size(), &state);
    // FF FE is the byte-order mark of little-endian UTF-16, matching the codec above.
    return byteOrderMark ? "\xFF\xFE" + encoded : encoded;
}
} // namespace

// The tests work in temporary folders of their own or only load fixtures, so none depends on what
// another has left behind.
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
    void failedSaveInALockedFolderKeepsTheSavedProject_data();
    void failedSaveInALockedFolderKeepsTheSavedProject();
    void hostileDocumentsAreRefused_data();
    void hostileDocumentsAreRefused();
    void documentsWithinTheBoundsLoad_data();
    void documentsWithinTheBoundsLoad();
    void whitespaceValuesRoundTrip_data();
    void whitespaceValuesRoundTrip();
};

void ProjectFileTest::roundTripKeepsEveryField()
{
    QTemporaryDir dir;
    auto project = fullProject(dir.path());
    QFile out(dir.filePath("job.ondrix"));
    QVERIFY(DataSerializer::saveProject(*project, out));

    // A second QFile on the same path, so that loading starts from the disk and not from the state
    // of the object used for saving.
    QFile in(dir.filePath("job.ondrix"));
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QCOMPARE(loaded->fileName(), dir.filePath("job.ondrix"));
    // Loading fills the project through many changes, but the result must count as saved.
    QVERIFY(loaded->saved());

    QMap<QString, QString> expected = fields(*project);
    QMap<QString, QString> const actual = fields(*loaded);
    // Milliseconds are not stored.
    QCOMPARE(loaded->creationDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Compared key by key, so that a failure concerns one field only. A missing key would read as
    // an empty text, which is why the key lists are compared as well.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QCOMPARE(actual.value(it.key()), it.value());
    }
    QCOMPARE(actual.keys(), expected.keys());

    // The two pictures inside the folder are stored relative, the other one as it is.
    QCOMPARE(storedFiles(out.fileName()), (QStringList{"<file enabled=\"true\">pictures/left.jpg</file>",
                                                       "<file enabled=\"false\">pictures/a &amp; b &lt;c>.tif</file>",
                                                       "<file enabled=\"true\">/srv/elsewhere/right.png</file>"}));
    // The input image follows the same path rule as the pictures.
    QVERIFY(readAll(out.fileName()).contains("<inputImageFileName>prints/interlaced.png</inputImageFileName>"));
}

void ProjectFileTest::newProjectFileLayout()
{
    QTemporaryDir dir;
    auto project = DataSerializer::createDefaultProject();
    // A new project has nothing to save yet and no file name, but already carries its creation
    // time.
    QVERIFY(project->saved());
    QVERIFY(project->fileName().isEmpty());
    QVERIFY(project->creationDateTime().isValid());
    QFile out(dir.filePath("new.ondrix"));
    QVERIFY(DataSerializer::saveProject(*project, out));

    QByteArray const bytes = readAll(out.fileName());
    QStringList const lines = QString::fromUtf8(bytes).split('\n');
    // The root element is on the first line: the file has no XML declaration. value() gives an
    // empty text for a missing line, so a short file fails the comparison and does not end the
    // program.
    QCOMPARE(lines.value(0),
             QString("<project created=\"%1\">").arg(project->creationDateTime().toString(Qt::ISODate)));
    QCOMPARE(lines.value(1), QString(" <pitch-test>"));
    QCOMPARE(lines.value(2), QString("  <type>COLOR</type>"));
    QCOMPARE(lines.value(3), QString("  <startPitch></startPitch>"));
    QVERIFY(bytes.endsWith("</project>\n"));
    // The exact bytes matter here: no declaration, no carriage returns and no byte-order mark.
    QVERIFY(!bytes.contains("<?xml"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // Top-level records in their order, each one space in.
    QStringList topLevel;
    for (QString const& line : lines) {
        // One blank before the bracket marks a direct child of the root, as each level is indented
        // by one more. Closing tags are left out.
        if (line.startsWith(" <") && !line.startsWith(" </") && !line.startsWith("  ")) {
            topLevel << line;
        }
    }
    QCOMPARE(topLevel, (QStringList{" <pitch-test>", " <stereoBase>", " <depthOfField>", " <print>", " <simulation>"}));
    // Both ways of writing an empty element are accepted for the list.
    QVERIFY(bytes.contains("\n   <files></files>\n") || bytes.contains("\n   <files/>\n"));
    QVERIFY(bytes.contains("\n  <inputImageFileName></inputImageFileName>\n"));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    // An empty path must stay empty; joined with the project's folder it would come back as the
    // folder itself.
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
    // A second, independent parser judges the file, so an error shared by the writer and the
    // loader of the program cannot hide.
    xmllint.start("xmllint", {"--noout", out.fileName()});
    // This also fails if the program could not be started, hence the hint about the package.
    QVERIFY2(xmllint.waitForFinished(10000), "xmllint (package libxml2-utils) is needed");
    QCOMPARE(xmllint.exitStatus(), QProcess::NormalExit);
    // Compared before the exit code, because the first failing check ends the test and the
    // parser's own message says more than a number.
    QCOMPARE(QString::fromUtf8(xmllint.readAllStandardError()), QString());
    QCOMPARE(xmllint.exitCode(), 0);
}

void ProjectFileTest::pathRule_data()
{
    QTest::addColumn<QString>("picture"); // relative to the temporary root; "/..." stays absolute
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("readBack"); // relative to the temporary root

    // The project is saved in the folder job, so a picture below it is stored without that folder.
    QTest::newRow("subfolder") << "job/pictures/a.png"
                               << "pictures/a.png"
                               << "job/pictures/a.png";
    QTest::newRow("beside the project") << "job/a.png"
                                        << "a.png"
                                        << "job/a.png";
    QTest::newRow("elsewhere") << "/srv/pictures/a.png"
                               << "/srv/pictures/a.png"
                               << "/srv/pictures/a.png";
    // The comparison of folders respects letter case: Job is not job, so the path stays absolute.
    // The @ stands for the temporary root, which is known only when the test runs.
    QTest::newRow("folder in other letter case") << "Job/a.png"
                                                 << "@/Job/a.png"
                                                 << "Job/a.png";
    // The path begins with the same letters as the project's folder, and is stored relative with a
    // step up. Loading joins it to the folder without tidying it, so the step stays visible in the
    // result.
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
    // Only the project's folder is made. The pictures are not created, so saving and loading must
    // work from the path texts.
    QVERIFY(QDir(root).mkpath("job"));
    auto absolute = [&](QString const& path) { return path.startsWith('/') ? path : root + "/" + path; };

    ProjectData project;
    // The qualified name is needed because the fetched variable picture hides the function of that
    // name.
    project.print()->image()->files()->append(::picture(absolute(picture), true));
    project.simulation()->setInputImageFileName(absolute(picture));
    QFile out(root + "/job/job.ondrix");
    QVERIFY(DataSerializer::saveProject(project, out));

    // For a text such as @/Job/a.png, mid(1) drops the mark and leaves /Job/a.png to follow the
    // root.
    QString const expectedText = stored.startsWith('@') ? root + stored.mid(1) : stored;
    QCOMPARE(storedFiles(out.fileName()), QStringList{QString("<file enabled=\"true\">%1</file>").arg(expectedText)});
    QVERIFY(readAll(out.fileName())
                .contains(QString("<inputImageFileName>%1</inputImageFileName>").arg(expectedText).toUtf8()));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QCOMPARE(loaded->print()->image()->files()->item(0)->filePath(), absolute(readBack));
    // A stored picture holds only its path and the enabled flag, so the name has to come from the
    // last part of the path.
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
    // Only the project file is copied and the old one stays, so a path resolved against the old
    // place would show up as a wrong folder.
    QVERIFY(QFile::copy(out.fileName(), dir.path() + "/new/job.ondrix"));

    QFile in(dir.path() + "/new/job.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    // Relative paths are resolved against the folder of the file being loaded, not the one it was
    // saved in.
    QCOMPARE(loaded->print()->image()->files()->item(0)->filePath(), dir.path() + "/new/pictures/a.png");
}

// A FIFO named as the project is no project file: nothing waits on it.
void ProjectFileTest::fifoIsNoProject()
{
    QTemporaryDir dir;
    const QString fifo = TestSupport::makeFifo(dir.filePath("pipe.ondrix"));
    QVERIFY(!fifo.isEmpty());
    // Opening a FIFO for reading normally blocks until someone opens it for writing. The guard
    // must exist before the load, so that a waiting load is released and the test fails instead of
    // hanging.
    FifoUnblocker guard(fifo, 3000);
    QFile in(fifo);
    QVERIFY(!DataSerializer::loadProject(in));
    // The null result alone is not enough: a load that had waited and was then released could
    // return null too.
    QVERIFY2(!guard.unblocked(), "the load waited on the FIFO");
}

void ProjectFileTest::fullFixture()
{
    // The expected picture paths are absolute, so they do not depend on where the test data lies.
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
    // The key lists must match exactly, so a field added to fields() needs an entry in the table
    // above as well.
    QCOMPARE(f.keys(), expected.keys());
    QVERIFY(loaded->saved());
}

void ProjectFileTest::minimalFixtureKeepsDefaults()
{
    QFile in(kProjects + "/minimal.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    // Without a stored creation time the project has none; loading does not fill in the current
    // one.
    QVERIFY(loaded->creationDateTime().isNull());
    // Default-constructed, as createDefaultProject() would set a creation time that the loaded
    // project lacks.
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
    // Undoes the joining by line ends in fields(), giving one text of path, name and flag per
    // picture.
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
    // Resolved against the folder of the project file, like the relative pictures above.
    QCOMPARE(loaded->simulation()->inputImageFileName(), folder + "/prints/print.png");
}

void ProjectFileTest::partialFixture()
{
    // Odd or missing values do not make the load fail: texts are taken over unchecked, and an
    // unknown layout option ends as FIT.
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
    // Values that were replaced while loading do not mark the project as changed.
    QVERIFY(loaded->saved());
}

void ProjectFileTest::unreadableFilesLoadAsNull_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << kProjects + "/no-such-project.ondrix";
    QTest::newRow("empty file") << kProjects + "/empty.ondrix";
    QTest::newRow("not well-formed") << kProjects + "/broken.ondrix";
    QTest::newRow("another root element") << kProjects + "/other-root.ondrix";
    // The path exists but is a folder, so the failure comes from opening or reading it and not
    // from a missing name.
    QTest::newRow("a folder") << kProjects + "/job";
    QTest::newRow("runaway entity expansion") << kProjects + "/entity-expansion.ondrix";
    // Binary data of another format must be refused just like broken XML.
    QTest::newRow("a picture") << QString(ONDRIX_TEST_DATA "/images/red-cmyk.jpg");
}

void ProjectFileTest::unreadableFilesLoadAsNull()
{
    QFETCH(QString, path);
    QFile in(path);
    auto loaded = DataSerializer::loadProject(in);
    // Whatever the cause, the caller gets the same answer, a null pointer.
    QVERIFY(!loaded);
}

void ProjectFileTest::externalEntitiesAreNotFetched()
{
    QFile in(kProjects + "/external-entity.ondrix");
    auto loaded = DataSerializer::loadProject(in);
    // Well-formed, so it loads; the entity's file is never read into the project.
    QVERIFY(loaded);
    // The pitch test's type is where the text of the entity would turn up.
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
    // The flag is set back before each edit, so that one working connection cannot cover for a
    // missing one; the index in the message tells which edit was not heard. The edits use values
    // other than those of the fixture, since setting an equal value may send nothing: picture 1,
    // for example, is loaded disabled and enabled here.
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
    // The bytes of the good save are the reference for the failed one below.
    QByteArray const saved = readAll(path);

    // A picture takes at least 43 characters in the file, so 200 of them need more than 8,600
    // bytes, well past the limit of 4,096.
    for (int i = 0; i < 200; ++i) {
        project->print()->image()->files()->append(picture(QString("/srv/many/%1.png").arg(i), true));
    }
    bool result = false;
    {
        // The limit holds for the block only. The result is kept outside it and checked after the
        // block, when files can be read and written normally again.
        TestSupport::FileSizeLimit const limit(4096);
        QVERIFY(limit.isSet());
        result = DataSerializer::saveProject(*project, out);
    }

    QVERIFY(!result);
    QCOMPARE(readAll(path), saved);
    // No half-written helper file may be left beside the project.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"job.ondrix"});

    // A missing folder makes the save fail; it must not be created on the way.
    QFile nowhere(dir.filePath("missing-folder/job.ondrix"));
    QVERIFY(!DataSerializer::saveProject(*project, nowhere));
    QVERIFY(!QFile::exists(nowhere.fileName()));
}

// The atomic save needs a new file beside the project; in a folder the user may not write it writes the file itself.
void ProjectFileTest::writableFileInALockedFolderIsSaved()
{
    const bool root = ::getuid() == 0;
    QTemporaryDir base;
    // Lets the unprivileged child pass through the temporary folder, which is otherwise open to
    // its owner alone.
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
    const QString folder = base.filePath("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/job.ondrix";
    {
        // The block closes the file before its owner and permissions are changed.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<project created=\"\">\n</project>\n");
    }
    // The child will be this user, and the file has to be writable for it.
    if (root)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), TestSupport::UNPRIVILEGED_USER,
                         TestSupport::UNPRIVILEGED_USER),
                 0);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // Without write permission on the folder no new file can be made in it, though the existing
    // one can still be written.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    // Root writes anywhere: the save runs in a child that has become an unprivileged user.
    QStringList arguments{"save", path};
    if (root)
        arguments << "--drop";
    auto child = TestSupport::startChild(arguments);
    QVERIFY(child->waitForFinished(30000));
    // Gives the folder its write permission back so that the temporary folder can be cleaned up.
    // It stands before the checks on the exit state, as a failing check leaves the test at once.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    // Checked before the comparison with 0, so that an unsuitable environment is reported as such
    // and not as a failed save.
    QVERIFY2(child->exitCode() != TestSupport::CANNOT_DROP_PRIVILEGES, "cannot become an unprivileged user");
    QCOMPARE(child->exitCode(), 0);
    // This is the optical pitch childMain() sets; the file written above does not contain it.
    QVERIFY(readAll(path).contains("61.5"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"job.ondrix"});
}

void ProjectFileTest::saveReplacesALongerFile()
{
    QTemporaryDir dir;
    QString const path = dir.filePath("job.ondrix");
    QFile out(path);
    // The full project makes the longer file, which the nearly empty one then has to replace
    // completely.
    QVERIFY(DataSerializer::saveProject(*fullProject(dir.path()), out));
    ProjectData empty;
    QVERIFY(DataSerializer::saveProject(empty, out));
    QByteArray const bytes = readAll(path);
    // A default-constructed project has no creation time, so the attribute is there but empty.
    QVERIFY(bytes.startsWith("<project created=\"\">\n"));
    QVERIFY(bytes.endsWith("</project>\n"));
    // If the end of the longer file were left behind, the closing tag could still be right; the
    // single root element shows that nothing else remains.
    QCOMPARE(bytes.count("<project"), 1);
}

void ProjectFileTest::uncarriableCharactersDoNotSpoilTheFile()
{
    QTemporaryDir dir;
    ProjectData project;
    // The text is split in two because a hexadecimal escape takes in all the digits that follow:
    // written in one piece, the 0 would become part of the character code.
    project.print()->setWidth(QString("1\x01"
                                      "0\tx\r\ny"));
    // XML 1.0 cannot carry U+0007, nor the U+0001 above, not even as a character reference. A file
    // holding them could not be read again.
    project.print()->image()->files()->append(picture(dir.path() + "/bell\x07.png", true));
    QFile out(dir.filePath("job.ondrix"));
    QVERIFY(DataSerializer::saveProject(project, out));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    // The control character is dropped, while tab, carriage return and line feed stay. A parser
    // turns a plain CR LF into LF alone, so the carriage return has to be stored in a form that
    // survives parsing.
    QCOMPARE(loaded->print()->width(), QString("10\tx\r\ny"));
    QCOMPARE(loaded->print()->image()->files()->item(0)->filePath(), dir.path() + "/bell.png");
}

// Where no new file can be made beside the project, a save that runs out of room keeps the saved project whole.
void ProjectFileTest::failedSaveInALockedFolderKeepsTheSavedProject_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("fits");

    // Covers a new document shorter than the file it overwrites, where an old tail could remain,
    // then one that is longer, then one that does not fit.
    QTest::newRow("shorter project") << 0 << true;
    QTest::newRow("longer project") << 300 << true;
    QTest::newRow("longer than the disk takes") << 300 << false;
}

void ProjectFileTest::failedSaveInALockedFolderKeepsTheSavedProject()
{
    QFETCH(int, pictures);
    QFETCH(bool, fits);

    QTemporaryDir base;
    QString const path = base.filePath("locked/job.ondrix");
    QByteArray saved;
    {
        // The saved project is made in another folder by a normal save, and only its bytes are
        // carried over.
        QTemporaryDir scratch;
        QFile out(scratch.filePath("job.ondrix"));
        QVERIFY(DataSerializer::saveProject(*fullProject(scratch.path()), out));
        saved = readAll(out.fileName());
    }
    QVERIFY(makeLockedFolder(base, path, saved));

    QStringList arguments{"save", path, "--pictures", QString::number(pictures)};
    // Leaves room for the old file and 512 bytes more. The 300 pictures alone need at least 300 *
    // 43 = 12,900 bytes, so the new document cannot be written in full.
    if (!fits)
        arguments << "--limit" << QString::number(saved.size() + 512);
    if (::getuid() == 0)
        arguments << "--drop";
    auto child = TestSupport::startChild(arguments);
    QVERIFY(child->waitForFinished(30000));
    // Unlocked before the checks, for the same reason as in writableFileInALockedFolderIsSaved().
    QVERIFY(QFile::setPermissions(QFileInfo(path).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QVERIFY2(child->exitCode() != TestSupport::CANNOT_DROP_PRIVILEGES, "cannot become an unprivileged user");
    // 2 is the code childMain() gives when the save itself reports failure, as opposed to wrong
    // arguments or a limit that could not be set.
    QCOMPARE(child->exitCode(), fits ? 0 : 2);

    QByteArray const bytes = readAll(path);
    if (fits) {
        QVERIFY(bytes.contains("<opticalPitch>61.5</opticalPitch>"));
        QCOMPARE(storedFiles(path).size(), pictures);
        // Loading proves that the file is one complete document, without remains of the old one
        // behind it.
        QFile in(path);
        auto loaded = DataSerializer::loadProject(in);
        QVERIFY(loaded);
        QCOMPARE(loaded->print()->image()->files()->size(), pictures);
    } else {
        // After a failed save the file must be the old one byte for byte, although the save had to
        // write to that very file.
        QCOMPARE(bytes, saved);
    }
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"job.ondrix"});
}

void ProjectFileTest::hostileDocumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");

    // The bounds come from the reader itself, so the rows stay just past them if the constants
    // change.
    int const depth = BoundedXmlReader::kMaxDepth;
    int const attributeCount = BoundedXmlReader::kMaxAttributes;
    int const references = BoundedXmlReader::kMaxEntityReferences;
    QByteArray defaults;
    QByteArray entityDefaults;
    // Numbered names keep the declarations apart; of several declarations for the same attribute a
    // parser heeds only the first.
    for (int i = 0; i < attributeCount; ++i) {
        defaults += " d" + QByteArray::number(i) + " CDATA \"1\"";
        entityDefaults += " d" + QByteArray::number(i) + " CDATA \"&e;\"";
    }
    // Each element gets 64 attributes of 4,000 characters from the document type.
    int const elements = int(BoundedXmlReader::kMaxExpandedText / (attributeCount * 4000)) + 1;

    // "project" and "print" are two levels.
    QTest::newRow("nested one level too deep") << projectWith(nested(depth - 1));
    // The attributes sit on the root element, the first one the reader meets.
    QTest::newRow("one attribute too many") << projectWith(QByteArray(), QByteArray(), attributes(attributeCount + 1));
    // The root tag itself has no attributes. The loop's declarations and the extra d make one too
    // many, which shows only if defaults from the document type are counted.
    QTest::newRow("one attribute too many from the document type")
        << projectWith(QByteArray(), "<!DOCTYPE project [<!ATTLIST project" + defaults + " d CDATA \"1\">]>");
    // The references stand for 4,000 characters each, so a short document could grow very large.
    QTest::newRow("one entity reference too many")
        << projectWith("<x>" + repeated("&e;", references + 1) + "</x>", kEntityType);
    QTest::newRow("one entity reference too many in an attribute")
        << projectWith(QByteArray(), kEntityType, " created=\"" + repeated("&e;", references + 1) + "\"");
    // Cutting two characters removes the closing bracket pair of the document type, so that the
    // attribute list can be added before it is closed again. Each y element is written without
    // attributes but brings attributeCount * 4000 characters of default text. The element count is
    // the rounded-down quotient plus one, which is enough to pass the bound.
    QTest::newRow("entity text from the document type past the bound") << projectWith(
        repeated("<y/>", elements), kEntityType.left(kEntityType.size() - 2) + "<!ATTLIST y" + entityDefaults + ">]>");
    // The parameter entity is empty, so its references add no text at all; the number of marks
    // alone must lead to refusal.
    QTest::newRow("too many declarations in the document type")
        << projectWith(QByteArray(), "<!DOCTYPE project [<!ENTITY % p \"\">" +
                                         repeated("%p;", BoundedXmlReader::kMaxDeclarationMarks) + "]>");
    // Each markup character takes two bytes here, so the counting has to follow the encoding.
    QTest::newRow("UTF-16, one attribute too many")
        << utf16(projectWith(QByteArray(), QByteArray(), attributes(attributeCount + 1)));
    // U+A222 is written 22 A2: read byte by byte, it would end the attribute's value early.
    QTest::newRow("UTF-16 without a byte-order mark, nested one level too deep")
        << utf16(projectWith("<z a=\"\xEA\x88\xA2\">" + nested(depth - 2) + "</z>"), false);
    // The same depth as in the first row, this time with the encoding named by an XML declaration.
    QTest::newRow("declared Latin-1, nested one level too deep")
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + projectWith(nested(depth - 1));
}

// Refused as a broken file is: null, before a tree the size of the attack is built.
void ProjectFileTest::hostileDocumentsAreRefused()
{
    QFETCH(QByteArray, document);
    QTemporaryDir dir;
    QFile out(dir.filePath("hostile.ondrix"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Checked because a document cut short would be refused as malformed, and the test would pass
    // for the wrong reason.
    QCOMPARE(out.write(document), qint64(document.size()));
    // Closing flushes the bytes before the second QFile reads them.
    out.close();

    QFile in(out.fileName());
    QVERIFY(!DataSerializer::loadProject(in));
}

void ProjectFileTest::documentsWithinTheBoundsLoad_data()
{
    QTest::addColumn<QByteArray>("document");

    int const depth = BoundedXmlReader::kMaxDepth;
    int const attributeCount = BoundedXmlReader::kMaxAttributes;
    int const references = BoundedXmlReader::kMaxEntityReferences;

    // The project and print elements make two levels, and depth - 2 more reach exactly the allowed
    // depth.
    QTest::newRow("nested as deep as allowed") << projectWith(nested(depth - 2));
    // The root and the x element both carry the full number, so the bound applies to each element
    // and not to the document as a whole.
    QTest::newRow("as many attributes as allowed")
        << projectWith("<x" + attributes(attributeCount) + "/>", QByteArray(), attributes(attributeCount));
    // Half of the references are in the text and the rest in an attribute, together exactly the
    // bound. The subtraction keeps the sum right for an odd number: 5 would be split into 2 and 3.
    QTest::newRow("as many entity references as allowed")
        << projectWith("<x>" + repeated("&e;", references / 2) + "</x>", kEntityType,
                       " created=\"" + repeated("&e;", references - references / 2) + "\"");
    // Seven references per repetition, seven times the bound in all: predefined entities and
    // character references must not count towards it.
    QTest::newRow("predefined entities and character references")
        << projectWith("<x>" + repeated("&amp;&lt;&gt;&quot;&apos;&#60;&#x3e;", references) + "</x>");
    // The four marks held back leave room for the rest of the document type.
    QTest::newRow("as many declarations as allowed")
        << projectWith(QByteArray(), "<!DOCTYPE project [<!ENTITY % p \"\">" +
                                         repeated("%p;", BoundedXmlReader::kMaxDeclarationMarks - 4) + "]>");
    // Inside quoted values, comments, CDATA sections and processing instructions, brackets, quotes
    // and equals signs are plain characters and must neither count as markup nor upset the reader.
    QTest::newRow("markup characters inside values and comments")
        << projectWith("<!-- <x a=\"1\" b=\"2\"> --><y q=\"a=b='c'>\"/><![CDATA[<z=>]]><?pi <w=?>", QByteArray(),
                       " created=\"&lt;=&gt;\"");
    QTest::newRow("UTF-16, nested as deep as allowed") << utf16(projectWith(nested(depth - 2)));
    QTest::newRow("UTF-16 without a byte-order mark") << utf16(projectWith(nested(depth - 2)), false);
    // The byte E9 is a complete character in Latin-1 but would be malformed as UTF-8 in this
    // place, so the document loads only if its declared encoding is followed.
    QTest::newRow("declared Latin-1") << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                                             projectWith("<x" + attributes(attributeCount) + ">\xE9</x>");
}

void ProjectFileTest::documentsWithinTheBoundsLoad()
{
    QFETCH(QByteArray, document);
    QTemporaryDir dir;
    QFile out(dir.filePath("large.ondrix"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    // A partly written document would fail to load and look like a bound that is too strict.
    QCOMPARE(out.write(document), qint64(document.size()));
    out.close();

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    // A project object alone would not prove much; the width shows that the content reached it.
    QCOMPARE(loaded->print()->width(), QString("7"));
}

void ProjectFileTest::whitespaceValuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // A parser may drop text that consists of blanks alone, so such values are the ones most
    // easily lost.
    QTest::newRow("a space") << " ";
    QTest::newRow("a tab") << "\t";
    QTest::newRow("mixed blanks") << " \t  ";
    // Holds a carriage return, which must not be merged with the line feed after it.
    QTest::newRow("line ends") << "\n \r\n";
    // Shows that values are not trimmed around their text either.
    QTest::newRow("padded text") << "  60 ";
}

void ProjectFileTest::whitespaceValuesRoundTrip()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    auto project = DataSerializer::createDefaultProject();
    // Puts the value into the text fields all at once, the picture's path and the input image
    // included, so one row covers them together.
    setEveryText(*project, value, dir.path());
    QFile out(dir.filePath("job.ondrix"));
    QVERIFY(DataSerializer::saveProject(*project, out));

    QFile in(out.fileName());
    auto loaded = DataSerializer::loadProject(in);
    QVERIFY(loaded);
    QMap<QString, QString> const expected = fields(*project);
    QMap<QString, QString> const actual = fields(*loaded);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(actual.value(it.key()), it.value());
    // The name is not stored itself, so this shows that taking it from the path keeps blanks and
    // line ends.
    QCOMPARE(loaded->print()->image()->files()->item(0)->fileName(), value);
}

// The second argument is the entry for child processes, so the one program serves as both the test
// and the child it starts. The moc output is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
ONDRIX_TEST_MAIN_WITH_CHILD(ProjectFileTest, childMain)
#include "tst_projectfile.moc"
