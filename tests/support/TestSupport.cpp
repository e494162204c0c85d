/*
 * Gives tests a controlled process and the fixtures to use in it: private XDG folders, generated
 * pictures and projects, FIFOs, file size limits, helper processes and simulated input. The
 * environment has to be prepared before the application object is built, because Qt chooses its
 * platform plugin then. The picture, FIFO and project writers return the path or an empty string,
 * and savePictureProject relies on that to notice a picture that failed. TestHome and
 * FileSizeLimit restore the earlier state in their destructors, while dropToUnprivilegedUser and
 * limitFileSizeForGood last until the process ends and so suit a child from startChild.
 */
#include "TestSupport.h"

#include "Config.h"
#include "OndrixInit.h"
#include "SessionSettings.h"
#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/ImageRenderingType.h"
#include "data/PitchTestData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/ScreenshotData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"
#include "data/SizeData.h"
#include "data/VideoResolution.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
// Parallel to kFolders: variable i points at folder i. dataHome() and configHome() repeat the
// names "data" and "config", so a rename has to reach them too.
const char* const kVariables[4] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
const char* const kFolders[4] = {"data", "config", "cache", "runtime"};
} // namespace

TestHome::TestHome()
{
    for (int i = 0; i < 4; ++i) {
        m_saved[i] = qgetenv(kVariables[i]);
        const QString folder = m_dir.path() + "/" + kFolders[i];
        QDir().mkpath(folder);
        // mkpath leaves the mode to the umask, but Qt expects a runtime directory that only its
        // owner can access.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(kVariables[i], QFile::encodeName(folder));
    }
}

TestHome::~TestHome()
{
    for (int i = 0; i < 4; ++i) {
        // qgetenv returns an empty array both for an unset variable and for an empty one, so
        // either ends up unset here.
        if (m_saved[i].isEmpty())
            qunsetenv(kVariables[i]);
        else
            qputenv(kVariables[i], m_saved[i]);
    }
}

QString TestHome::dataHome() const
{
    return m_dir.path() + "/data";
}

QString TestHome::configHome() const
{
    return m_dir.path() + "/config";
}

FifoUnblocker::FifoUnblocker(const QString& fifo, int milliseconds) : m_path(QFile::encodeName(fifo))
{
    m_thread = std::thread([this, milliseconds] {
        // Waits in 10 ms steps rather than one long sleep, so the destructor is not held up for
        // the whole delay.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!m_stop.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        struct stat info
        {
        };
        // On a regular file the open below would succeed without a reader and wrongly set
        // m_unblocked.
        if (::stat(m_path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
            return; // nothing to let go
        // Until the owner stops it: a reader may still come.
        while (!m_stop.load()) {
            // Succeeds only while a reader holds the FIFO open; the reader then sees the end of the data.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK an open without a reader fails at once. A blocking open would wait
            // for one and could keep the destructor's join from returning.
            if (fd >= 0) {
                m_unblocked.store(true);
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}

FifoUnblocker::~FifoUnblocker()
{
    // The flag must be set before the join, since the thread's second loop has no other end. The
    // join then waits for at most about one sleep step.
    m_stop.store(true);
    m_thread.join();
}

namespace TestSupport {
void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void initializeLibrary()
{
    OndrixInit::initialize();
}

// The seed shifts each channel modulo 256. With width 120 and seed 1, red is 37 at x = 0 and (255
// + 37) % 256 = 36 at x = 119, while blue is 91 throughout. qMax keeps a picture one pixel wide or
// high from dividing by zero.
QString writeGradientPicture(const QString& path, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 255 / qMax(1, width - 1) + seed * 37) % 256,
                                (y * 255 / qMax(1, height - 1) + seed * 59) % 256, (seed * 91) % 256));
    return image.save(path) ? path : QString();
}

QString writeUniformPicture(const QString& path, int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path) ? path : QString();
}

bool writeStereoPair(const QString& left, const QString& right, int width, int height)
{
    // A fixed hash of the scene's coordinates: texture everywhere, no random values.
    auto texture = [](int x, int y, int seed) {
        // Unsigned arithmetic wraps on overflow by definition, so the same coordinates give the
        // same colour on every run.
        quint32 h = quint32(x) * 73856093u ^ quint32(y) * 19349663u ^ quint32(seed) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return qRgb(int(h & 0xff), int((h >> 8) & 0xff), int((h >> 16) & 0xff));
    };
    auto view = [&](int step) {
        QImage image(width, height, QImage::Format_RGB32);
        const int side = std::max(4, std::min(width, height) / 3);
        const int squareX = width / 2 - side / 2;
        const int squareY = height / 2 - side / 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The scene's coordinates of what this view shows at x.
                const int near = x + 6 * step;
                // At 120 x 80 the side is 26 and squareX is 47, so the square covers x = 47 to 72
                // in view 0. In view 1, near is x + 6, which puts it at x = 41 to 66.
                const bool inSquare = near >= squareX && near < squareX + side && y >= squareY && y < squareY + side;
                // Halving the coordinates makes texture cells of 2 x 2 pixels. Both shifts are
                // even, so cells move whole: the wall by one, the square by three. The differing
                // last argument keeps the two textures apart.
                image.setPixel(x, y, inSquare ? texture(near / 2, y / 2, 1) : texture((x + 2 * step) / 2, y / 2, 0));
            }
        }
        return image;
    };
    return view(0).save(left) && view(1).save(right);
}

QString writeChunkBombPng(const QString& path, int width, int height, const QByteArray& type, quint32 claimedLength)
{
    auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray header = "IHDR" + bigEndian(quint32(width)) + bigEndian(quint32(height));
    // The explicit length is needed because the literal contains zero bytes, where a plain C
    // string would end.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray data("\x89PNG\r\n\x1a\n", 8);
    // The length 13 counts the two 4-byte sizes and the 5 bytes after them, not the type. The CRC
    // covers type and content, which is why header starts with "IHDR".
    data += bigEndian(13) + header +
            bigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(header.constData()), uInt(header.size()))));
    // Only 500 bytes follow the claimed length, with no CRC or further chunk, so a reader that
    // trusts the length runs into the end of the file. The type must be four bytes long to keep
    // the chunk layout.
    data += bigEndian(claimedLength) + type + QByteArray(500, 'A');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

QString makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

qint64 peakResidentKiB()
{
    struct rusage usage
    {
    };
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in kibibytes. It is a high-water mark that never falls, so memory freed
    // earlier can hide a later, smaller peak.
    return usage.ru_maxrss;
}

// Changes the project in memory only. Call it before savePictureProject if the saved project
// should carry these records.
void setSmallExportRecords(ProjectData& project, const QString& interlacedImage)
{
    const auto simulation = project.simulation();
    simulation->setInterlacingDistance("20");
    simulation->setAngleOfView("30");
    simulation->setInputImageFileName(interlacedImage);
    simulation->screenshot()->setSize(SizeData("48", "36"));
    simulation->screenshot()->setRenderingType(ImageRenderingType::SINGLE_IMAGE);
    const auto video = simulation->simulationVideo();
    video->setResolution(VideoResolution::RES_360P);
    video->setAutoFramesEnabled(false);
    video->setFrames("2");
    video->setBackAndForthEnabled(false);
    video->setRenderingType(ImageRenderingType::SINGLE_IMAGE);
    const auto pitchTest = project.pitchTest();
    pitchTest->setStartPitch("40");
    pitchTest->setEndPitch("42");
    pitchTest->setHorizontalResolution("100");
    pitchTest->setVerticalResolution("100");
    pitchTest->setWidth("2");
    pitchTest->setHeight("1");
}

QString savePictureProject(ProjectData& project, const QDir& dir, const QList<QRgb>& colors, const QString& name)
{
    for (int i = 0; i < colors.size(); ++i) {
        const QString fileName = QString("p%1.png").arg(i);
        auto file = std::make_shared<FileData>();
        file->setFilePath(writeUniformPicture(dir.filePath(fileName), 120, 80, colors.at(i)));
        // An empty path means the picture could not be written. Pictures from earlier rounds stay
        // on disk and in the project.
        if (file->filePath().isEmpty())
            return QString();
        file->setFileName(fileName);
        project.print()->image()->files()->append(file);
    }
    const QString path = dir.filePath(name);
    QFile file(path);
    return DataSerializer::saveProject(project, file) ? path : QString();
}

std::unique_ptr<QProcess> startChild(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationFilePath());
    // "--child" has to come first, because the main macro looks for it in argv[1] only.
    process->setArguments(QStringList{"--child"} + arguments);
    // Returns without waiting, so a failed start shows only when the caller waits. Destroying the
    // QProcess while the child runs kills it.
    process->start();
    return process;
}

bool dropToUnprivilegedUser()
{
    // The user ID goes last: once it is changed, the process may no longer change its groups. A
    // failure part way leaves the earlier steps in force.
    return setgroups(0, nullptr) == 0 && setgid(UNPRIVILEGED_USER) == 0 && setuid(UNPRIVILEGED_USER) == 0;
}

bool limitFileSizeForGood(qint64 bytes)
{
    signal(SIGXFSZ, SIG_IGN);
    // Lowering the hard limit as well means an unprivileged process cannot raise it again.
    const rlimit small{rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    m_saved = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
    if (!m_saved)
        return;
    m_previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = m_previous;
    // The hard limit stays, so the destructor can raise the soft one again without privileges. A
    // value above the hard limit makes setrlimit fail, and isSet() is then false.
    small.rlim_cur = rlim_t(bytes);
    m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_saved)
        return;
    // The limit goes back before the handler, so SIGXFSZ is still ignored while the small limit
    // holds. Nested objects must end in reverse order of creation.
    setrlimit(RLIMIT_FSIZE, &m_previous);
    signal(SIGXFSZ, m_previousHandler);
}

QWidget* visibleTopLevel(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

std::function<void(QWidget*)> screenshotFormAnswer(const QString& side)
{
    // Captures side by value, since the answer runs later, when the form is open. The form must
    // contain these three object names, as the found pointers are used directly.
    return [side](QWidget* modal) {
        for (const char* name : {"widthField", "heightField"}) {
            auto* field = modal->findChild<QLineEdit*>(name);
            field->setText(side);
            // setText does not emit editingFinished, so it is emitted by hand for whatever the
            // form connects to it.
            emit field->editingFinished();
        }
        modal->findChild<QPushButton*>("generateButton")->click();
    };
}

void writeSetting(const QString& key, const QVariant& value)
{
    SessionSettings settings(Config::getSettingsFile());
    settings.setValue(key, value);
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Key events pass through the field's validator and emit textEdited, which setText would not.
    // An empty text sends no keys and leaves the field cleared.
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QMap<QString, QString> probeVideo(const QString& file)
{
    QMap<QString, QString> result;
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty())
        return result;
    QProcess process;
    process.start(ffprobe, {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=format_name", "-of",
                            "default=noprint_wrappers=1", file});
    // Also false when ffprobe does not start or needs more than 60 seconds.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return result;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // Splits at the first '=', so "width=640" gives "width" and "640", and a value may itself
        // contain '='. Lines without a key are dropped.
        const int equals = line.indexOf('=');
        if (equals > 0)
            result.insert(line.left(equals), line.mid(equals + 1).trimmed());
    }
    return result;
}
} // namespace TestSupport
