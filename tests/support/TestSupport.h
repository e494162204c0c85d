#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <sys/types.h>

class ProjectData;
class QDir;
class QLineEdit;
class QWidget;

// Guards a test against a FIFO read that would block for ever: after the given time it opens the FIFO for writing
// and closes it again, which ends a read that waits there. unblocked() tells whether a reader was waiting.
class FifoUnblocker
{
public:
    FifoUnblocker(const QString& fifo, int milliseconds);
    ~FifoUnblocker();

    bool unblocked() const { return m_unblocked.load(); }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_unblocked{false};
    std::thread m_thread;
};

// Keeps every test away from the real user's settings and data.
class TestHome
{
public:
    // Points XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR at a fresh folder.
    TestHome();
    ~TestHome();

    QString path() const { return m_dir.path(); }
    QString dataHome() const;
    QString configHome() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[4];
};

namespace TestSupport {
// Prepares the process for a test: offscreen platform unless one is set, a fresh home,
// and the application library's initialiser.
void prepareEnvironment();
void initializeLibrary();

// Writes a small generated RGB picture (a gradient) through Qt; returns its path.
QString writeGradientPicture(const QString& path, int width, int height, int seed = 0);
// Writes a picture of one colour.
QString writeUniformPicture(const QString& path, int width, int height, QRgb color);
// A textured scene seen from two points a step apart: a far background and a near square in front of it,
// which move left by 2 and 6 pixels from the left picture to the right one. True when both were written.
bool writeStereoPair(const QString& left, const QString& right, int width, int height);

// Writes a PNG of width x height whose header is followed by an ancillary chunk of the given type that claims
// claimedLength bytes while the file holds a few hundred; returns its path.
QString writeChunkBombPng(const QString& path, int width, int height, const QByteArray& type = "tEXt",
                          quint32 claimedLength = 0x7fffffffu);
// Makes a FIFO (named pipe) at path; returns path, empty on failure.
QString makeFifo(const QString& path);
// The process's peak resident memory so far, in kibibytes.
qint64 peakResidentKiB();

// Adds one uniform 120 x 80 picture per colour ("p0.png", "p1.png"...) in dir to project's sequence and saves
// the project there as name; returns its path, empty when something could not be written.
QString savePictureProject(ProjectData& project, const QDir& dir, const QList<QRgb>& colors, const QString& name);

// Small, fast records for the screenshot, video and pitch-test jobs: a 48 x 36 single screenshot, two 360p
// frames, a 2 x 1 in pitch test at 100 PPI, the simulation over interlacedImage.
void setSmallExportRecords(ProjectData& project, const QString& interlacedImage);

// Starts this test binary again as "<binary> --child <arguments...>" (see ONDRIX_TEST_MAIN_WITH_CHILD);
// the caller owns the process and waits for it.
std::unique_ptr<QProcess> startChild(const QStringList& arguments);

// Root writes anywhere: a helper process that must meet permissions first becomes this unprivileged user.
constexpr uid_t UNPRIVILEGED_USER = 65534;
// The exit code of a helper process that could not become UNPRIVILEGED_USER.
constexpr int CANNOT_DROP_PRIVILEGES = 4;
// Makes this process UNPRIVILEGED_USER, without supplementary groups, for good; false when it may not.
bool dropToUnprivilegedUser();
// From now on no file this process writes grows beyond bytes, as on a full disk: the write fails instead of
// SIGXFSZ ending the process. False when the limit cannot be set.
bool limitFileSizeForGood(qint64 bytes);

// The same for as long as it lives, in this process: the soft limit only, and the earlier limit and SIGXFSZ
// handling come back after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds (and the earlier one comes back).
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_saved = false;
    bool m_set = false;
};

// The first visible top-level widget with this window title (a waiting or job dialog), nullptr when none is shown.
QWidget* visibleTopLevel(const QString& title);

// Answers the screenshot form with a size of side x side pixels and presses Generate (for ModalAnswerer::handle).
std::function<void(QWidget*)> screenshotFormAnswer(const QString& side);

// Writes one value to the settings file the application reads (Config::getSettingsFile()).
void writeSetting(const QString& key, const QVariant& value);

// Replaces the field's text as a user would (focus, select all, delete, type) and presses Return.
void typeInto(QLineEdit* field, const QString& text);

// ffprobe's key=value view of the first video stream and the container ("codec_name", "width", "height",
// "r_frame_rate", "nb_read_frames", "format_name"), decoding every frame to count them; empty when ffprobe is
// missing or fails.
QMap<QString, QString> probeVideo(const QString& file);
} // namespace TestSupport

// main() for a QtTest class: fresh home before the application object exists, then the library's initialiser.
#define ONDRIX_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        TestSupport::prepareEnvironment();                                                                             \
        TestHome home;                                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestSupport::initializeLibrary();                                                                              \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// As ONDRIX_TEST_MAIN, for a test that starts its own binary again as a helper process:
// run as "<binary> --child <arguments...>", main returns ChildMain(argc, argv) before any
// application object or test home exists (the child inherits the parent's environment).
// Start it with TestSupport::startChild.
#define ONDRIX_TEST_MAIN_WITH_CHILD(TestClass, ChildMain)                                                              \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (argc >= 2 && qstrcmp(argv[1], "--child") == 0)                                                             \
            return ChildMain(argc, argv);                                                                              \
        TestSupport::prepareEnvironment();                                                                             \
        TestHome home;                                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestSupport::initializeLibrary();                                                                              \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
