#include "TestSupport.h"
#include "XSession.h"

#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
using namespace XSession;

bool near(QRgb pixel, QRgb color)
{
    return qAbs(qRed(pixel) - qRed(color)) < 24 && qAbs(qGreen(pixel) - qGreen(color)) < 24 &&
           qAbs(qBlue(pixel) - qBlue(color)) < 24;
}

// Pixels of color in the lowest fifth of the picture, where the picture strip lies.
int countInStrip(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = image.height() * 4 / 5; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), color) ? 1 : 0;
    }
    return count;
}

// The test itself needs no display connection (it drives the program through X tools), so it
// stays offscreen; only the launched program uses the X display.
const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");

const QList<QRgb> kColors = {qRgb(220, 20, 60), qRgb(20, 200, 40), qRgb(30, 60, 230)};
} // namespace

class StartupXvfbTest : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsTheProjectAndClosesCleanly()
    {
        const QString launcher = QDir(QCoreApplication::applicationDirPath()).filePath("ondrix");
        QVERIFY2(QFile::exists(launcher), qPrintable(launcher));
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display (Xvfb)");

        QTemporaryDir dir;
        auto project = DataSerializer::createDefaultProject();
        const QString projectPath =
            TestSupport::savePictureProject(*project, QDir(dir.path()), kColors, "three.ondrix");
        QVERIFY(!projectPath.isEmpty());

        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        // The program keeps the GL integration out by itself (checked below): with it, some systems' OpenGL
        // drivers leave allocations behind in libraries unloaded before the leak check.
        env.remove("QT_XCB_GL_INTEGRATION");
        // Under AddressSanitizer, strict string checks trip over libxkbcommon's length-bounded
        // strndup of X atom names (not NUL-terminated, and valid); everything else stays checked.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS",
                       env.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));
        program.setProcessEnvironment(env);
        program.start(launcher, {projectPath});
        QVERIFY(program.waitForStarted());

        unsigned long window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = findWindow("Ondrix 2.0.4")) != 0, 20000);
        QVERIFY(runTool("xprop", {"-id", QString::number(window), "WM_NAME"}).contains("\"Ondrix 2.0.4\""));

        // The pictures reach the strip once their thumbnails are made in the background.
        const QString shot =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../test-output/startup_window.png");
        QDir().mkpath(QFileInfo(shot).path());
        QImage image;
        auto stripShowsAll = [&]() {
            QFile::remove(shot);
            runTool("import", {"-window", QString::number(window), shot});
            image = QImage(shot);
            if (image.isNull())
                return false;
            for (QRgb color : kColors) {
                if (countInStrip(image, color) < 30)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stripShowsAll(), 20000);
        QVERIFY2(findWindow("Error") == 0, "the project did not load");

        QFile maps(QString("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Qt Gui links the GL dispatch libraries; the integration plug-in and a vendor driver (libGLX_mesa,
        // libGLX_nvidia...) come only with the GL integration.
        QVERIFY2(!mapped.contains("xcbglintegrations") && !mapped.contains("libGLX_"),
                 "Qt's GL integration was loaded");

        const QString home = qEnvironmentVariable("XDG_DATA_HOME") + "/Corvanta/Ondrix";
        QFile log(home + "/log.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Root tmp directory"));

        QVERIFY(sendDeleteWindow(window));
        QVERIFY(program.waitForFinished(20000));
        const QString output = QString::fromUtf8(program.readAll());
        QVERIFY2(output.contains("Loading project file: " + projectPath), qPrintable(output));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

ONDRIX_TEST_MAIN(StartupXvfbTest)
#include "tst_startup_xvfb.moc"
