#include "TestSupport.h"

#include "Config.h"
#include "OndrixInit.h"
#include "SessionSettings.h"
#include "data/DataSerializer.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>

#include <cstdlib>

namespace {
const char* const kVariables[4] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
const char* const kFolders[4] = {"data", "config", "cache", "runtime"};
} // namespace

TestHome::TestHome()
{
    for (int i = 0; i < 4; ++i) {
        m_saved[i] = qgetenv(kVariables[i]);
        const QString folder = m_dir.path() + "/" + kFolders[i];
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(kVariables[i], QFile::encodeName(folder));
    }
}

TestHome::~TestHome()
{
    for (int i = 0; i < 4; ++i) {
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

QString savePictureProject(ProjectData& project, const QDir& dir, const QList<QRgb>& colors, const QString& name)
{
    for (int i = 0; i < colors.size(); ++i) {
        const QString fileName = QString("p%1.png").arg(i);
        auto file = std::make_shared<FileData>();
        file->setFilePath(writeUniformPicture(dir.filePath(fileName), 120, 80, colors.at(i)));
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
    process->setArguments(QStringList{"--child"} + arguments);
    process->start();
    return process;
}

QWidget* visibleTopLevel(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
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
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return result;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            result.insert(line.left(equals), line.mid(equals + 1).trimmed());
    }
    return result;
}
} // namespace TestSupport
