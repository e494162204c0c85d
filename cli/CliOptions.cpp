#include "CliOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("CliOptions", text);
}

struct CommandName
{
    const char* name;
    CliOptions::Command command;
};
const CommandName COMMANDS[] = {
    {"interlace", CliOptions::Command::INTERLACE},   {"pitch-test", CliOptions::Command::PITCH_TEST},
    {"screenshot", CliOptions::Command::SCREENSHOT}, {"video", CliOptions::Command::VIDEO},
    {"check", CliOptions::Command::CHECK},
};
} // namespace

CliOptions CliOptions::parse(QStringList const& arguments)
{
    CliOptions options;
    QCommandLineParser parser;
    const QCommandLineOption output(QStringList{"o", "output"}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption progress(QStringLiteral("progress"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption quiet(QStringList{"q", "quiet"});
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    parser.addOptions({output, progress, quiet, log, settings, help, version});

    // The parser wants the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("ondrix-cli")} + arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (options.help || options.version)
        return options;

    options.output = parser.value(output);
    options.quiet = parser.isSet(quiet);
    options.logFile = parser.value(log);
    options.settingsFile = parser.value(settings);
    if (parser.isSet(progress)) {
        const QString mode = parser.value(progress);
        if (mode == QLatin1String("json"))
            options.progress = Progress::JSON;
        else if (mode == QLatin1String("text"))
            options.progress = Progress::TEXT;
        else {
            options.error = tr("Unknown progress mode '%1': use json or text.").arg(mode);
            return options;
        }
    }
    if (parser.isSet(log) && options.logFile.isEmpty()) {
        options.error = tr("--log needs a file name.");
        return options;
    }
    if (parser.isSet(settings) && options.settingsFile.isEmpty()) {
        options.error = tr("--settings needs a file name.");
        return options;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        options.error = tr("No command given; see ondrix-cli --help.");
        return options;
    }
    for (const CommandName& entry : COMMANDS) {
        if (positional.first() == QLatin1String(entry.name))
            options.command = entry.command;
    }
    if (options.command == Command::NONE) {
        options.error = tr("Unknown command '%1'; see ondrix-cli --help.").arg(positional.first());
        return options;
    }
    if (positional.size() < 2) {
        options.error = tr("No project file given.");
        return options;
    }
    if (positional.size() > 2) {
        options.error = tr("Unexpected argument '%1'.").arg(positional.at(2));
        return options;
    }
    options.project = positional.at(1);

    const bool outputNeeded = options.command == Command::PITCH_TEST || options.command == Command::SCREENSHOT ||
                              options.command == Command::VIDEO;
    if (outputNeeded && options.output.isEmpty())
        options.error = tr("This command needs an output file: -o FILE.");
    else if (options.command == Command::CHECK && parser.isSet(output))
        options.error = tr("check writes no file: -o is not used.");
    else if (parser.isSet(output) && options.output.isEmpty())
        options.error = tr("-o needs a file name.");
    return options;
}

QString CliOptions::helpText()
{
    return tr("Usage: ondrix-cli COMMAND PROJECT.ondrix [options]\n"
              "Runs one of Ondrix's jobs on a project file, with the program's checks and settings, without a "
              "window.\n"
              "\n"
              "Commands:\n"
              "  interlace  PROJECT [-o FILE.png]    the print (PROJECT.png beside the project without -o)\n"
              "  pitch-test PROJECT -o FILE.png      the project's pitch-test print\n"
              "  screenshot PROJECT -o FILE.(png|jpg|tif)\n"
              "                                      the simulation's screenshot\n"
              "  video      PROJECT -o FILE.webm | DIR/NAME_[###].(png|jpg|tif)\n"
              "                                      the simulation's video; the extension chooses WebM or a\n"
              "                                      numbered picture sequence\n"
              "  check      PROJECT                  the Interlace command's checks: prints their messages\n"
              "\n"
              "Options:\n"
              "  -o, --output FILE    the file to write\n"
              "  --progress=MODE      json: one JSON object a line on stderr ({\"phase\", \"percent\", "
              "\"message\"});\n"
              "                       text: one line redrawn in place (the default on a terminal)\n"
              "  -q, --quiet          print nothing but errors\n"
              "  --log FILE           write the log to FILE (otherwise its warnings go to stderr)\n"
              "  --settings FILE      read these settings instead of the program's own\n"
              "  -h, --help           show this text\n"
              "  -v, --version        show the version\n"
              "\n"
              "Exit status: 0 done; 1 the job failed (nothing written); 2 the project, the command or its\n"
              "checks were refused (nothing written); 130 cancelled by SIGINT or SIGTERM (nothing written).\n");
}
