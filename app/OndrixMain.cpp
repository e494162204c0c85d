/*
 * Starts the program, runs its event loop and returns the exit status. The order matters
 * throughout: library set-up comes before the application object, whose names decide the home
 * directory, which in turn holds the settings file and the log. A second instance hands its
 * project path to the first and ends before it touches the log. The first instance builds the
 * window, connects it to the guard and to the desktop's file requests, and enters the event loop.
 */
#include "OndrixMain.h"

#include "Config.h"
#include "Logger.h"
#include "OndrixApplication.h"
#include "OndrixInit.h"
#include "OndrixWindow.h"
#include "ProjectRecovery.h"
#include "RunGuard.h"
#include "SessionSettings.h"
#include "SettingsKeys.h"
#include "TemporaryDir.h"
#include "styles/ThemeUtils.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QVariant>

#include <tiffio.h>

#include <utility>

void CustomTiffHandler(char const*, char const*, va_list) {}

int OndrixMain::execute(int argc, char** argv)
{
    TIFFSetWarningHandler(CustomTiffHandler);

    // Only an application bundle keeps its plug-ins beside the libraries.
    QStringList libraryPaths = QCoreApplication::libraryPaths();
    if (argc > 0 && QString::fromLocal8Bit(argv[0]).contains(QStringLiteral("MacOs")))
        libraryPaths = QStringList{QString()};
    QCoreApplication::setLibraryPaths(libraryPaths);

    OndrixInit::initialize();

    // Nothing here draws with OpenGL: keep Qt's GL integration, and the system driver it would load, out of the
    // process unless the user chose one.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    // The organisation name and the translators exist from here on; homeDirSetup and the
    // translated option texts below rely on them.
    OndrixApplication application(argc, argv);

    if (!homeDirSetup())
        return 1;
    // Needs the settings path that homeDirSetup has just stored in Config. It runs before the
    // parser, so a start with --help also fills in the defaults.
    defaultPropertiesSetup();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ondrix command line"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QCoreApplication::translate("project", "Project file to open."), QString());
    const QCommandLineOption projectOption(QStringLiteral("project"),
                                           QCoreApplication::translate("main", "Load then given project file"),
                                           QStringLiteral("project"));
    const QCommandLineOption displayLogOption(QStringLiteral("display-log"),
                                              QCoreApplication::translate("main", "Display log on console"));
    const QCommandLineOption localeOption(QStringLiteral("locale"),
                                          QCoreApplication::translate("main", "Set default locale"),
                                          QStringLiteral("locale-value"));
    parser.addOption(projectOption);
    parser.addOption(displayLogOption);
    parser.addOption(localeOption);
    // On --help, --version or an unknown option, process() prints its text and ends the program,
    // so no code below runs.
    parser.process(application);

    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setVersion(4, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);

    QString projectFile;
    const QStringList positional = parser.positionalArguments();
    // Only the first name counts: with a.ondrix b.ondrix the second is ignored.
    if (!positional.isEmpty()) {
        projectFile = positional.first();
        qInfo().nospace().noquote() << "Loading project file: " << projectFile;
    }

    // The guard decides before the log starts: a second instance must leave the running
    // instance's log file alone, so its few lines stay on the console.
    RunGuard guard(QStringLiteral("ondrix-guard"));
    // The path is sent as UTF-8, matching the decoding in the message handler below. The status is
    // 1 with or without a project.
    if (guard.isSecondary()) {
        // The running instance has its own working folder.
        if (!projectFile.isEmpty())
            guard.sendMessage(QFileInfo(projectFile).absoluteFilePath().toUtf8());
        return 1;
    }

    if (!parser.isSet(displayLogOption))
        LogManager::init(Config::getHomeDirectory() + "/log.txt");
    qInfo() << "Log initialized";

    const QString localeName = parser.value(localeOption);
    // A name Qt cannot interpret gives the C locale. Rejecting group separators makes number
    // parsing refuse 1,234 in an English locale, where it would otherwise read 1234. As the
    // default, the locale reaches each QLocale() made later.
    QLocale locale = localeName.isEmpty() ? QLocale::system() : QLocale(localeName);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
    qInfo().nospace().noquote() << "System locale: " << QLocale::system().name();
    qInfo().nospace().noquote() << "Default locale: " << QLocale().name();

    // GraphicsMagick was initialised with the meta types above.
    SessionSettings settings(Config::getSettingsFile());
    // Only the exact names choose a look; anything else keeps the platform's.
    const QString theme = settings.value(SettingsKeys::THEME).toString();
    // defaultPropertiesSetup stored Light where no theme was set, so the platform's look stays
    // only when the settings hold some other text.
    if (theme == QLatin1String("Light"))
        ThemeUtils::setTheme(application, Theme::LIGHT);
    else if (theme == QLatin1String("Dark"))
        ThemeUtils::setTheme(application, Theme::DARK);

    const ErrorReport report = TemporaryDir::init(settings);
    if (!report.errors.isEmpty()) {
        QMessageBox::critical(QApplication::activeWindow(), report.title, report.errors.first(), QMessageBox::Ok);
        return 1;
    }
    qInfo().nospace().noquote() << "Root tmp directory: " << settings.value(SettingsKeys::SYSTEM_TMP_DIR).toString();

    // The constructor installs a default project, and setModel discards the recovery copy for a
    // project that counts as saved. With the path still unset at that point, a copy left by the
    // last run survives until it is offered.
    OndrixWindow window(projectFile);
    // Only the first instance gets here: the copy of unsaved edits is its own.
    window.setRecoveryFile(ProjectRecovery::defaultFile());
    // showEvent queues the recovery offer and the first load, which run once exec() turns the
    // event loop.
    window.showMaximized();

    QObject::connect(
        &guard, &RunGuard::messageReceived, &window,
        [&window](const QByteArray& message) {
            qDebug() << "Loading project file" << message;
            // The text ends at the first zero byte, or at the message's size when there is none,
            // so padding does not reach the path.
            window.loadFile(QString::fromUtf8(message.constData(), int(qstrnlen(message.constData(), message.size()))));
        },
        Qt::DirectConnection);
    QObject::connect(
        &application, &OndrixApplication::fileReady, &window,
        [&window](const QString& file) {
            qDebug() << "Loading project file" << file;
            window.loadFile(file);
        },
        Qt::DirectConnection);

    // On return the locals go in reverse order, so the window is destroyed before the application
    // object it depends on.
    return application.exec();
}

bool OndrixMain::homeDirSetup()
{
    // The location depends on the organisation and application names set on the application object.
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = QDir(location).absolutePath();
    // The raw location is tested for empty because absolutePath() turns an empty path into the
    // current folder. mkpath also creates missing parents.
    if (location.isEmpty() || (!QDir(path).exists() && !QDir().mkpath(path))) {
        QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::translate("OndrixMain", "Critical Error"),
                              QCoreApplication::translate("OndrixMain", "Cannot create application user directory!"),
                              QMessageBox::Ok);
        return false;
    }
    Config::setHomeDirectory(path);
    Config::setSettingsFile(path + "/settings.ini");
    return true;
}

bool OndrixMain::defaultPropertiesSetup()
{
    SessionSettings settings(Config::getSettingsFile());
    const std::pair<const char*, QVariant> defaults[] = {
        {SettingsKeys::ONLINE_SAMPLES_SETTING.key, SettingsKeys::ONLINE_SAMPLES_SETTING.fallback},
        {SettingsKeys::OFFLINE_SAMPLES_SETTING.key, SettingsKeys::OFFLINE_SAMPLES_SETTING.fallback},
        {SettingsKeys::DEPTH_TOOL_MAX_PARALLAX_SETTING.key, SettingsKeys::DEPTH_TOOL_MAX_PARALLAX_SETTING.fallback},
        {SettingsKeys::THEME, QStringLiteral("Light")},
        {SettingsKeys::INTERLACER_TO_KEEP_HEIGHT, false},
        {SettingsKeys::DENOISER_ENABLED, true},
        {SettingsKeys::AUTO_LOAD_INTERLACED_IMAGE, true},
        {SettingsKeys::FRAMES_PER_DEGREE_SETTING.key, SettingsKeys::FRAMES_PER_DEGREE_SETTING.fallback},
        {SettingsKeys::AUTOSAVE_INTERVAL_SETTING.key, SettingsKeys::AUTOSAVE_INTERVAL_SETTING.fallback},
    };
    for (const auto& [key, value] : defaults) {
        // A key that was never stored reads as a null variant. A stored false is not null, so a
        // denoiser switched off stays off.
        if (settings.value(key).isNull())
            settings.setValue(key, value);
    }
    return true;
}
