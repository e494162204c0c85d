#include "CliMain.h"

#include "CliConsole.h"
#include "CliOptions.h"
#include "CliSignals.h"

#include "Config.h"
#include "Logger.h"
#include "OndrixInit.h"
#include "OndrixMain.h"
#include "SessionSettings.h"
#include "Status.h"
#include "StatusController.h"
#include "TemporaryDir.h"
#include "actions/ActionUtils.h"
#include "actions/CreateInterlacedImageAction.h"
#include "actions/PitchTestAction.h"
#include "actions/ScreenshotAction.h"
#include "actions/ScreenshotWorker.h"
#include "actions/SimulationVideoAction.h"
#include "actions/SimulationVideoWorker.h"
#include "data/DataSerializer.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "data/SimulationVideoData.h"
#include "data/VideoFormat.h"
#include "interlacer/InterlacerWorker.h"
#include "interlacer/PitchTestWorker.h"
#include "views/ViewsJob.h"
#include "views/ViewsWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QThread>
#include <QTranslator>

#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("CliMain", text);
}

void printTo(std::FILE* stream, QString const& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The file names the screenshot worker knows how to write, and the video format of each file name.
bool isPictureSuffix(QString const& suffix)
{
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("tif");
}

std::optional<VideoFormat> videoFormatOf(QString const& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const VideoFormat& format :
         {VideoFormat::WEBM, VideoFormat::PNG_SEQUENCE, VideoFormat::JPEG_SEQUENCE, VideoFormat::TIFF_SEQUENCE}) {
        if (format.fileExtension() == QLatin1Char('.') + suffix)
            return format;
    }
    return std::nullopt;
}

// One run: the console, the project and the job, with the signals that cancel it.
class CliRun
{
public:
    CliRun(CliOptions const& options, CliConsole& console) : m_options(options), m_console(console)
    {
        QObject::connect(&m_signals, &CliSignals::received, &m_signals, [this] { cancel(); });
    }

    int run();

private:
    bool prepareSettings();
    std::shared_ptr<ProjectData> loadProject();
    // Prints the check's messages; true when there are none.
    bool passes(QStringList const& errors);

    int interlace(std::shared_ptr<ProjectData> const& project);
    int pitchTest(std::shared_ptr<ProjectData> const& project);
    int screenshot(std::shared_ptr<ProjectData> const& project);
    int video(std::shared_ptr<ProjectData> const& project);
    int views();

    // Runs the worker on its job thread until it has finished and says how the job ended. secondary, when given,
    // is a second controller whose reports only add to the progress message and which a cancel interrupts too.
    template <class Worker>
    int runJob(std::unique_ptr<Worker> worker, std::shared_ptr<StatusController> const& controller,
               std::shared_ptr<StatusController> const& secondary, QString const& fallbackFailure);

    // As the Cancel button: the job stops at its next check and leaves the file as it was.
    void cancel();

    CliOptions const& m_options;
    CliConsole& m_console;
    // From the start of the run, so that a signal during the checks also ends it with its status.
    CliSignals m_signals;
    bool m_cancelled = false;
    std::shared_ptr<StatusController> m_job;
    std::shared_ptr<StatusController> m_jobSecondary;
};

void CliRun::cancel()
{
    m_cancelled = true;
    if (m_job)
        m_job->interrupt();
    if (m_jobSecondary)
        m_jobSecondary->interrupt();
}

int CliRun::run()
{
    if (!prepareSettings())
        return CliMain::EXIT_REFUSED;
    const ErrorReport report = TemporaryDir::initDetached(SessionSettings(Config::getSettingsFile()));
    if (!report.errors.isEmpty()) {
        m_console.error(QString(report.errors.first()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return CliMain::EXIT_FAILED;
    }
    // A copy of the settings in the run's own directory, completed with the first-start values as the program
    // does at every start: the run sees what the program would, and never writes the program's file.
    const QString runSettings = TemporaryDir::getPath(QStringLiteral("settings.ini"));
    if (QFileInfo::exists(Config::getSettingsFile()) && !QFile::copy(Config::getSettingsFile(), runSettings)) {
        m_console.error(tr("Cannot copy the settings file %1.").arg(Config::getSettingsFile()));
        return CliMain::EXIT_FAILED;
    }
    Config::setSettingsFile(runSettings);
    OndrixMain::defaultPropertiesSetup();

    // Views are made from pictures: no project is read.
    if (m_options.command == CliOptions::Command::VIEWS)
        return views();
    const std::shared_ptr<ProjectData> project = loadProject();
    if (!project)
        return CliMain::EXIT_REFUSED;
    m_console.setSubject(m_options.project);

    switch (m_options.command) {
    case CliOptions::Command::CHECK:
        return passes(CreateInterlacedImageAction::check(project)) ? CliMain::EXIT_DONE : CliMain::EXIT_REFUSED;
    case CliOptions::Command::INTERLACE:
        return interlace(project);
    case CliOptions::Command::PITCH_TEST:
        return pitchTest(project);
    case CliOptions::Command::SCREENSHOT:
        return screenshot(project);
    case CliOptions::Command::VIDEO:
        return video(project);
    case CliOptions::Command::VIEWS:
    case CliOptions::Command::NONE:
        break;
    }
    return CliMain::EXIT_REFUSED;
}

bool CliRun::prepareSettings()
{
    // The program's home directory, as the program finds it; it is not created here.
    const QString home = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath();
    Config::setHomeDirectory(home);
    if (m_options.settingsFile.isEmpty()) {
        Config::setSettingsFile(home + QStringLiteral("/settings.ini"));
        return true;
    }
    const QFileInfo settings(m_options.settingsFile);
    if (!settings.isFile() || !settings.isReadable()) {
        m_console.error(tr("Cannot read the settings file %1.").arg(m_options.settingsFile));
        return false;
    }
    Config::setSettingsFile(settings.absoluteFilePath());
    return true;
}

std::shared_ptr<ProjectData> CliRun::loadProject()
{
    QFile file(m_options.project);
    if (!QFileInfo(file).isFile()) {
        m_console.error(tr("Cannot read the project file %1.").arg(m_options.project));
        return nullptr;
    }
    std::shared_ptr<ProjectData> project(DataSerializer::loadProject(file));
    if (!project)
        m_console.error(tr("Error loading project %1.").arg(m_options.project));
    return project;
}

bool CliRun::passes(QStringList const& errors)
{
    for (const QString& error : errors)
        m_console.error(error);
    return errors.isEmpty();
}

int CliRun::interlace(std::shared_ptr<ProjectData> const& project)
{
    QString output = m_options.output;
    if (output.isEmpty()) {
        const QFileInfo projectFile(m_options.project);
        output =
            projectFile.absolutePath() + QLatin1Char('/') + projectFile.completeBaseName() + QStringLiteral(".png");
    }
    if (!passes(CreateInterlacedImageAction::check(project)))
        return CliMain::EXIT_REFUSED;
    auto worker = CreateInterlacedImageAction::createWorker(*project, QFileInfo(output).absoluteFilePath());
    return runJob(std::move(worker), std::make_shared<StatusController>(), nullptr, tr("Interlacing failed."));
}

int CliRun::pitchTest(std::shared_ptr<ProjectData> const& project)
{
    if (!passes(PitchTestAction::check(project->pitchTest())))
        return CliMain::EXIT_REFUSED;
    const QString output = QFileInfo(m_options.output).absoluteFilePath();
    auto worker = PitchTestAction::createWorker(*project->pitchTest(), output);
    return runJob(std::move(worker), std::make_shared<StatusController>(), nullptr,
                  tr("The pitch test could not be written to %1.").arg(output));
}

int CliRun::screenshot(std::shared_ptr<ProjectData> const& project)
{
    if (!isPictureSuffix(QFileInfo(m_options.output).suffix().toLower())) {
        m_console.error(tr("A screenshot is written as .png, .jpg or .tif, not %1.").arg(m_options.output));
        return CliMain::EXIT_REFUSED;
    }
    if (!passes(ScreenshotAction::check(project)))
        return CliMain::EXIT_REFUSED;
    auto worker = ScreenshotAction::createWorker(*project, QFileInfo(m_options.output).absoluteFilePath());
    return runJob(std::move(worker), std::make_shared<StatusController>(), nullptr,
                  tr("The screenshot could not be made."));
}

int CliRun::video(std::shared_ptr<ProjectData> const& project)
{
    const std::optional<VideoFormat> format = videoFormatOf(m_options.output);
    if (!format) {
        m_console.error(tr("A video is written as .webm or as a numbered .png, .jpg or .tif sequence, not %1.")
                            .arg(m_options.output));
        return CliMain::EXIT_REFUSED;
    }
    // The output's extension chooses the format; the project file itself is not changed.
    project->simulation()->simulationVideo()->setFormat(*format);
    if (!passes(SimulationVideoAction::check(project)))
        return CliMain::EXIT_REFUSED;
    const QString path = SimulationVideoAction::cleanVideoPath(m_options.output, *format);
    auto worker = SimulationVideoAction::createWorker(*project, path, SimulationVideoAction::videoParams(project));
    return runJob(std::move(worker), std::make_shared<StatusController>(), std::make_shared<StatusController>(),
                  tr("The video could not be made."));
}

int CliRun::views()
{
    ViewsJob job = m_options.views;
    m_console.setSubject(job.source == ViewsJob::Source::STEREO_PAIR ? job.left : job.picture);
    // --format, else the suffix of -o; a pattern without a picture suffix gets the format's.
    QString output = QFileInfo(m_options.output).absoluteFilePath();
    const QString suffix = QFileInfo(output).suffix().toLower();
    const bool pictureSuffix =
        suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    QString format = m_options.viewsFormat;
    if (format.isEmpty())
        format = pictureSuffix ? suffix : QStringLiteral("png");
    job.format = format == QLatin1String("png") ? ViewsJob::Format::PNG : ViewsJob::Format::JPEG;
    if (!pictureSuffix && !suffix.isEmpty() && !suffix.contains(QLatin1Char(']'))) {
        m_console.error(tr("Views are written as .png or .jpg, not %1.").arg(m_options.output));
        return CliMain::EXIT_REFUSED;
    }
    if (pictureSuffix && (suffix == QLatin1String("png")) != (job.format == ViewsJob::Format::PNG)) {
        m_console.error(tr("%1 does not end in the suffix of --format %2.").arg(m_options.output, format));
        return CliMain::EXIT_REFUSED;
    }
    if (!pictureSuffix)
        output += job.format == ViewsJob::Format::PNG ? QStringLiteral(".png") : QStringLiteral(".jpg");
    job.outputs = ViewsJob::numberedPaths(output, std::max(job.count, 0));

    const ViewsJob::Check check = job.check();
    if (check.problem == ViewsJob::Problem::SIZES_DIFFER) {
        m_console.error(check.message);
        m_console.error(tr("Give --scale-right to scale the right picture to the left one's size."));
        return CliMain::EXIT_REFUSED;
    }
    if (check.problem != ViewsJob::Problem::NONE) {
        m_console.error(check.message);
        return CliMain::EXIT_REFUSED;
    }
    return runJob(std::make_unique<ViewsWorker>(job), std::make_shared<StatusController>(), nullptr,
                  tr("The views could not be made."));
}

void setControllers(ViewsWorker& worker, std::shared_ptr<StatusController> const& controller,
                    std::shared_ptr<StatusController> const&)
{
    worker.setStatusController(controller);
}
void setControllers(InterlacerWorker& worker, std::shared_ptr<StatusController> const& controller,
                    std::shared_ptr<StatusController> const&)
{
    worker.setStatusController(controller);
}
void setControllers(PitchTestWorker& worker, std::shared_ptr<StatusController> const& controller,
                    std::shared_ptr<StatusController> const&)
{
    worker.setStatusController(controller);
}
void setControllers(ScreenshotWorker& worker, std::shared_ptr<StatusController> const& controller,
                    std::shared_ptr<StatusController> const&)
{
    worker.setStatusController(controller);
}
void setControllers(SimulationVideoWorker& worker, std::shared_ptr<StatusController> const& primary,
                    std::shared_ptr<StatusController> const& secondary)
{
    worker.setPrimaryStatusController(primary);
    worker.setSecondaryStatusController(secondary);
}

template <class Worker>
int CliRun::runJob(std::unique_ptr<Worker> worker, std::shared_ptr<StatusController> const& controller,
                   std::shared_ptr<StatusController> const& secondary, QString const& fallbackFailure)
{
    setControllers(*worker, controller, secondary);

    // Reports arrive queued on this thread, in the order the job made them.
    std::optional<QString> failure;
    bool completed = false;
    QString phase;
    int percent = 0;
    QString detail;
    QObject context;
    QObject::connect(controller.get(), &StatusController::status, &context, [&](Status status) {
        switch (status.getState()) {
        case Status::FAILED:
            // The first failure is the cause; later reports of the same job follow from it.
            if (!failure)
                failure = status.getMessage().isEmpty() ? fallbackFailure : status.getMessage();
            return;
        case Status::COMPLETED:
            completed = true;
            percent = 100;
            break;
        default:
            percent = status.getValue();
            break;
        }
        phase = status.getMessage();
        if (!secondary)
            detail = status.getDescription();
        m_console.progress(phase, percent, detail);
    });
    if (secondary) {
        QObject::connect(secondary.get(), &StatusController::status, &context, [&](Status status) {
            detail = status.getMessage();
            m_console.progress(phase, percent, detail);
        });
    }

    // A signal that came while the project was read and checked is taken now; no job is started then.
    QCoreApplication::processEvents();
    if (m_cancelled) {
        m_console.error(tr("Cancelled."));
        return CliMain::EXIT_CANCELLED;
    }
    m_job = controller;
    m_jobSecondary = secondary;

    QThread* thread = ActionUtils::moveToJobThread(worker.release());
    QObject::connect(thread, &QThread::finished, &context, [] { QCoreApplication::quit(); });
    thread->start(QThread::InheritPriority);
    QCoreApplication::exec();
    // The thread's own deletion was posted to this loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_console.finish();
    m_job.reset();
    m_jobSecondary.reset();

    if (m_cancelled && !completed) {
        m_console.error(tr("Cancelled."));
        return CliMain::EXIT_CANCELLED;
    }
    if (failure) {
        m_console.error(*failure);
        return CliMain::EXIT_FAILED;
    }
    if (!completed) {
        m_console.error(fallbackFailure);
        return CliMain::EXIT_FAILED;
    }
    return CliMain::EXIT_DONE;
}
} // namespace

int CliMain::execute(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CliOptions options = CliOptions::parse(arguments);
    if (options.help) {
        printTo(stdout, CliOptions::helpText());
        return EXIT_DONE;
    }
    if (options.version) {
        printTo(stdout, QStringLiteral("ondrix-cli %1\n").arg(Config::getVersion().getFullVersion()));
        return EXIT_DONE;
    }
    if (!options.error.isEmpty()) {
        printTo(stderr, QStringLiteral("ondrix-cli: %1\n").arg(options.error));
        return EXIT_REFUSED;
    }

    CliConsole::Mode mode = CliConsole::Mode::NONE;
    if (options.progress == CliOptions::Progress::JSON)
        mode = CliConsole::Mode::JSON;
    else if (options.progress == CliOptions::Progress::TEXT || ::isatty(STDERR_FILENO))
        mode = CliConsole::Mode::TEXT;
    CliConsole console(stderr, mode, options.quiet);

    // From the start, so that what Qt says while it sets up also goes through the console or into the log.
    if (!options.logFile.isEmpty()) {
        // The logger ends the process on a file it cannot create: refuse it here with a reason instead.
        QFile probe(options.logFile);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            console.error(tr("Cannot write the log file %1.").arg(options.logFile));
            return EXIT_REFUSED;
        }
        probe.close();
        LogManager::init(options.logFile);
    } else {
        CliConsole::captureMessages(&console);
    }

    TIFFSetWarningHandler(CustomTiffHandler);
    OndrixInit::initialize();

    // Rendering needs the GUI classes (pictures, painting, fonts) but never a display.
    std::unique_ptr<QCoreApplication> application;
    if (options.needsGui()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Pictures record the resolution of the screen they were made on; without a screen, the common 96 dpi
        // (the offscreen plug-in's own 100 would be the only difference from the window's files).
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The same names as the program's: they place its home directory and settings file.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QCoreApplication::setApplicationName(QStringLiteral("Ondrix"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("corvanta.com"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.4"));
    QTranslator translator;
    translator.load(QStringLiteral("ondrix_") + QLocale::system().name(), QString());
    QCoreApplication::installTranslator(&translator);
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);

    const int status = CliRun(options, console).run();
    if (options.logFile.isEmpty())
        CliConsole::captureMessages(nullptr);
    else
        LogManager::logger.close();
    return status;
}
