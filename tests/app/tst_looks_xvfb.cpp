#include "TestSupport.h"
#include "XSession.h"

#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
using namespace XSession;

// The window's picture, and where its top-left corner lies on the screen (for the pointer).
QImage grabWindow(unsigned long id, QPoint* origin)
{
    const QString info = runTool("xwininfo", {"-id", QString::number(id)});
    const auto x = QRegularExpression("Absolute upper-left X:\\s+(-?\\d+)").match(info);
    const auto y = QRegularExpression("Absolute upper-left Y:\\s+(-?\\d+)").match(info);
    *origin = QPoint(x.captured(1).toInt(), y.captured(1).toInt());
    const QString file = QDir::temp().filePath(QString("looks-%1.png").arg(QCoreApplication::applicationPid()));
    QFile::remove(file);
    runTool("import", {"-window", QString::number(id), file});
    QImage image(file);
    QFile::remove(file);
    return image.convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb pixel, QRgb color, int tolerance = 24)
{
    return qAbs(qRed(pixel) - qRed(color)) < tolerance && qAbs(qGreen(pixel) - qGreen(color)) < tolerance &&
           qAbs(qBlue(pixel) - qBlue(color)) < tolerance;
}

// Bounding box of the pixels of color in the lowest fifth of the picture (the picture strip).
QRect stripCell(const QImage& image, QRgb color)
{
    QRect box;
    for (int y = image.height() * 4 / 5; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), color))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Bounding box of the pixels of color above the picture strip (the preview of the current picture),
// from row top down.
QRect previewOf(const QImage& image, QRgb color, int top = 0)
{
    QRect box;
    for (int y = top; y < image.height() * 4 / 5; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), color))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int countOf(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xffffff) == (color & 0xffffff) ? 1 : 0;
    }
    return count;
}

bool differsIn(const QImage& a, const QImage& b, const QRect& area)
{
    return a.copy(area) != b.copy(area);
}

// Polls a slow check (each takes a screen grab) until it holds or the time is up; QTRY_* would count
// only its own pauses, not the time the checks take.
template <typename Check> bool waitFor(Check check, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!check()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(100);
    }
    return true;
}

const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
const QList<QRgb> kColors = {qRgb(220, 20, 60), qRgb(20, 200, 40), qRgb(30, 60, 230)};
} // namespace

class LooksXvfbTest : public QObject
{
    Q_OBJECT

private slots:
    void windowInEachLook_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QRgb>("window");
        QTest::addColumn<QRgb>("lens");
        QTest::addColumn<bool>("applied");
        // Fusion's own window grey for the light look, the dark palette's for the dark one.
        // The cyan lens of the anaglyph button: the look's cyan at 85 % over the tool bar.
        QTest::newRow("light") << "Light" << qRgb(239, 239, 239) << qRgb(48, 161, 179) << true;
        QTest::newRow("dark") << "Dark" << qRgb(53, 53, 53) << qRgb(62, 185, 202) << true;
        // Only the exact names choose a look: the platform's has none of our icons.
        QTest::newRow("lower-case light") << "light" << qRgb(239, 239, 239) << qRgb(48, 161, 179) << false;
    }

    void windowInEachLook()
    {
        QFETCH(QString, look);
        QFETCH(QRgb, window);
        QFETCH(QRgb, lens);
        QFETCH(bool, applied);
        const QString launcher = QDir(QCoreApplication::applicationDirPath()).filePath("ondrix");
        QVERIFY2(QFile::exists(launcher), qPrintable(launcher));
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display (Xvfb)");

        // A fresh home per look, holding only the chosen look.
        QTemporaryDir home;
        const QString appHome = home.filePath("data/Corvanta/Ondrix");
        QVERIFY(QDir().mkpath(appHome));
        {
            QFile settings(appHome + "/settings.ini");
            QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Text));
            settings.write("[General]\ntheme=" + look.toUtf8() + "\n");
        }
        auto project = DataSerializer::createDefaultProject();
        // A print the preview's page checks accept, so the picture itself is shown.
        project->print()->setWidth("6");
        project->print()->setHeight("4");
        project->print()->setHorizontalResolution("300");
        project->print()->setVerticalResolution("300");
        project->print()->setOpticalPitch("60");
        project->print()->setMarginWidth("0");
        project->print()->setMarginHeight("0");
        const QString projectPath =
            TestSupport::savePictureProject(*project, QDir(home.path()), kColors, "three.ondrix");
        QVERIFY(!projectPath.isEmpty());

        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        // Under AddressSanitizer: libxkbcommon's length-bounded strndup trips strict string checks, and the
        // GL driver that Qt's xcb plug-in loads (and unloads) leaks; the program draws nothing with GL.
        if (env.contains("ASAN_OPTIONS")) {
            env.insert("ASAN_OPTIONS",
                       env.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));
            env.insert("QT_XCB_GL_INTEGRATION", "none");
        }
        program.setProcessEnvironment(env);
        program.start(launcher, {projectPath});
        QVERIFY(program.waitForStarted());

        unsigned long id = 0;
        // A sanitized build on a busy machine can take long to show its first window.
        QTRY_VERIFY_WITH_TIMEOUT((id = findWindow("Ondrix 2.0.4")) != 0, 40000);

        // Wait for the thumbnails; the look's window colour fills the panels.
        QImage root;
        QPoint origin;
        auto stripShowsAll = [&]() {
            root = grabWindow(id, &origin);
            for (QRgb color : kColors) {
                if (stripCell(root, color).width() < 10)
                    return false;
            }
            return true;
        };
        const QString output = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../test-output");
        QDir().mkpath(output);
        const QString shotName = output + "/look_" + QString(QTest::currentDataTag()).replace(' ', '_');
        const QString failureShot = shotName + "_failure.png";
        QFile::remove(failureShot);
        auto keep = [&](bool ok) {
            if (!ok)
                root.save(failureShot);
            return ok;
        };
        QVERIFY2(keep(waitFor(stripShowsAll, 20000)),
                 qPrintable("the strip never showed the pictures: " + failureShot));
        if (!applied) {
            QVERIFY2(keep(previewOf(root, lens).isEmpty()), "a theme icon is drawn although no look was applied");
            QVERIFY(sendDeleteWindow(id));
            QVERIFY(program.waitForFinished(20000));
            QCOMPARE(program.exitCode(), 0);
            return;
        }
        const int windowPixels = countOf(root, window);
        QVERIFY2(windowPixels > root.width() * root.height() / 5,
                 qPrintable(QString("%1 pixels of the window colour").arg(windowPixels)));

        // Hovering a picture shows its buttons over the cell.
        const QRect cell = stripCell(root, kColors.first());
        QVERIFY(movePointer(origin.x() + cell.center().x(), origin.y() + cell.center().y()));
        const QImage before = root;
        QVERIFY2(keep(waitFor(
                     [&] { return differsIn(before, root = grabWindow(id, &origin), cell.adjusted(-20, -20, 20, 20)); },
                     10000)),
                 "hovering showed no buttons");
        const QString imageShot = shotName + "_image.png";
        QFile::remove(imageShot);
        runTool("import", {"-window", QString::number(id), imageShot});
        QVERIFY(!QImage(imageShot).isNull());

        const QRect preview = previewOf(root, kColors.first());
        QVERIFY2(keep(preview.width() > 100 && preview.height() > 60), "the current picture is not previewed");

        // The anaglyph view, through the tool button with the glasses (found by their cyan lens).
        // Below the previewed picture: the window's tool bars hold cyan icons too.
        const QRect glasses = previewOf(root, lens, preview.bottom() + 1);
        QVERIFY2(keep(glasses.width() > 3 && glasses.width() < 20), "no anaglyph button in the preview's tool bar");
        QVERIFY(click(origin.x() + glasses.center().x(), origin.y() + glasses.center().y()));
        const QRect tabPage = QRect(preview.topLeft(), QPoint(preview.right(), glasses.bottom() + 4));
        const QImage singleView = root;
        QVERIFY2(keep(waitFor([&] { return differsIn(singleView, root = grabWindow(id, &origin), tabPage); }, 10000)),
                 "the anaglyph view did not open");
        const QString anaglyphShot = shotName + "_anaglyph.png";
        QFile::remove(anaglyphShot);
        runTool("import", {"-window", QString::number(id), anaglyphShot});
        QVERIFY(!QImage(anaglyphShot).isNull());

        // The Simulation tab: focus the preview with a click, then the tab widget's own Ctrl+Tab.
        // The X server delivers the click before the keys, so the preview has the focus when they arrive.
        QVERIFY(click(origin.x() + preview.center().x(), origin.y() + preview.center().y()));
        QVERIFY(pressCtrlTab());
        const QImage imageTab = root;
        QVERIFY2(keep(waitFor([&] { return differsIn(imageTab, root = grabWindow(id, &origin), tabPage); }, 10000)),
                 "the Simulation tab did not open");
        const QString simulationShot = shotName + "_simulation.png";
        QFile::remove(simulationShot);
        runTool("import", {"-window", QString::number(id), simulationShot});
        QVERIFY(!QImage(simulationShot).isNull());

        QVERIFY(sendDeleteWindow(id));
        QVERIFY(program.waitForFinished(20000));
        const QString console = QString::fromUtf8(program.readAll());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(console.right(6000)));

        QFile log(appHome + "/log.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logText = QString::fromUtf8(log.readAll());
        QVERIFY(logText.contains("Log initialized"));
        for (const QString& text : {console, logText}) {
            QVERIFY2(!text.contains("null pixmap", Qt::CaseInsensitive), qPrintable(text));
            QVERIFY2(!text.contains("Cannot open file", Qt::CaseInsensitive), qPrintable(text));
        }
    }
};

ONDRIX_TEST_MAIN(LooksXvfbTest)
#include "tst_looks_xvfb.moc"
