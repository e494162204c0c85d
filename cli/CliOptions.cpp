/*
 * Turns the arguments into a CliOptions object that either describes one job or carries a message
 * in error. Checking stops at the first fault, so other fields may be unset or half filled and
 * error has to be read before them. Syntax comes first, then help and version, the options shared
 * by the commands, the command name, and last what that command demands. The views command
 * branches off into a helper that fills a ViewsJob, while the other commands take one project
 * file.
 */
#include "CliOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
// CliOptions is no QObject and has no tr() of its own. The context "CliOptions" is the one a
// translation must list these texts under; without an installed translation the English text comes
// back.
QString tr(const char* text)
{
    return QCoreApplication::translate("CliOptions", text);
}

struct CommandName
{
    const char* name;
    CliOptions::Command command;
};
// The spelling must match exactly, case included. NONE has no row, which lets parse() tell an
// unknown command from a known one. A new command needs a row here and its lines in helpText().
const CommandName COMMANDS[] = {
    {"interlace", CliOptions::Command::INTERLACE},   {"pitch-test", CliOptions::Command::PITCH_TEST},
    {"screenshot", CliOptions::Command::SCREENSHOT}, {"video", CliOptions::Command::VIDEO},
    {"check", CliOptions::Command::CHECK},           {"views", CliOptions::Command::VIEWS},
};

// A number as the command line writes it, with "." as decimal point whatever the locale.
bool readNumber(QString const& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

// The views job of the arguments; the message of what is wrong with them, empty when nothing. The values' ranges
// are the job's own check, as in the window.
QString parseViews(QCommandLineParser const& parser, CliOptions& options)
{
    ViewsJob& job = options.views;
    // One option of a kind is enough to choose it: --left alone is taken as a pair and told
    // further down that both pictures are needed. --parallax alone chooses neither kind.
    const bool pair = parser.isSet(QStringLiteral("left")) || parser.isSet(QStringLiteral("right"));
    const bool depth = parser.isSet(QStringLiteral("picture")) || parser.isSet(QStringLiteral("depth"));
    if (pair && depth)
        return tr("views takes --left and --right or --picture and --depth, not both.");
    if (!pair && !depth)
        return tr("views needs --left and --right, or --picture, --depth and --parallax.");
    // Options the chosen source would not read are refused instead of ignored: --left a.png
    // --right b.png --still 0.5 stops with the message about --still.
    const QStringList pairOnly{QStringLiteral("beyond"), QStringLiteral("scale-right"), QStringLiteral("no-align")};
    const QStringList depthOnly{QStringLiteral("parallax"), QStringLiteral("still")};
    for (const QString& name : pair ? depthOnly : pairOnly) {
        if (parser.isSet(name))
            return pair ? tr("--%1 is for views from a depth map, not from a pair.").arg(name)
                        : tr("--%1 is for views from a pair, not from a depth map.").arg(name);
    }

    // Reads one optional number. An option not given leaves the job's own default in place, and
    // once error holds a message further calls do nothing, so the first bad number is the one
    // reported.
    auto number = [&parser](QString const& name, double& value, QString& error) {
        if (!parser.isSet(name) || !error.isEmpty())
            return;
        // The two-argument arg() fills both places in one pass, so a %1 typed inside the value is
        // printed as it stands.
        if (!readNumber(parser.value(name), value))
            error = tr("--%1 needs a number, not '%2'.").arg(name, parser.value(name));
    };
    QString error;
    if (pair) {
        job.source = ViewsJob::Source::STEREO_PAIR;
        job.left = parser.value(QStringLiteral("left"));
        job.right = parser.value(QStringLiteral("right"));
        // An option given with an empty value, as in --left=, counts as missing here; isSet()
        // alone would accept it.
        if (job.left.isEmpty() || job.right.isEmpty())
            return tr("views from a pair needs both --left and --right.");
        number(QStringLiteral("beyond"), job.beyond, error);
        job.scaleRight = parser.isSet(QStringLiteral("scale-right"));
        job.alignPair = !parser.isSet(QStringLiteral("no-align"));
    } else {
        job.source = ViewsJob::Source::DEPTH_MAP;
        job.picture = parser.value(QStringLiteral("picture"));
        job.depth = parser.value(QStringLiteral("depth"));
        if (job.picture.isEmpty() || job.depth.isEmpty())
            return tr("views from a depth map needs both --picture and --depth.");
        if (!parser.isSet(QStringLiteral("parallax")))
            return tr("views from a depth map needs --parallax PX.");
        number(QStringLiteral("parallax"), job.parallax, error);
        number(QStringLiteral("still"), job.still, error);
    }
    if (!error.isEmpty())
        return error;
    // toInt() takes no fraction or exponent: 12 passes, 12.5 and 1e1 are refused. Without --count
    // the job's own default stays.
    if (parser.isSet(QStringLiteral("count"))) {
        bool ok = false;
        job.count = parser.value(QStringLiteral("count")).trimmed().toInt(&ok);
        if (!ok)
            return tr("--count needs a whole number, not '%1'.").arg(parser.value(QStringLiteral("count")));
    }
    // Lower case lets --format JPG pass as jpg, while the message quotes what was typed. Without
    // --format the field is left empty, but an empty --format= is refused, because the test goes
    // by isSet().
    options.viewsFormat = parser.value(QStringLiteral("format")).toLower();
    if (parser.isSet(QStringLiteral("format")) && options.viewsFormat != QLatin1String("png") &&
        options.viewsFormat != QLatin1String("jpg") && options.viewsFormat != QLatin1String("jpeg"))
        return tr("Unknown format '%1': use png or jpg.").arg(parser.value(QStringLiteral("format")));
    return QString();
}
} // namespace

CliOptions CliOptions::parse(QStringList const& arguments)
{
    CliOptions options;
    QCommandLineParser parser;
    // The descriptions stay empty, as helpText() carries the wording. A value name such as FILE
    // makes an option take a value; the options without one are plain flags.
    const QCommandLineOption output(QStringList{"o", "output"}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption progress(QStringLiteral("progress"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption quiet(QStringList{"q", "quiet"});
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    parser.addOptions({output, progress, quiet, log, settings, help, version});
    const QCommandLineOption left(QStringLiteral("left"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption right(QStringLiteral("right"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption picture(QStringLiteral("picture"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption depth(QStringLiteral("depth"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption parallax(QStringLiteral("parallax"), QString(), QStringLiteral("PX"));
    const QCommandLineOption still(QStringLiteral("still"), QString(), QStringLiteral("V"));
    const QCommandLineOption count(QStringLiteral("count"), QString(), QStringLiteral("N"));
    const QCommandLineOption beyond(QStringLiteral("beyond"), QString(), QStringLiteral("F"));
    const QCommandLineOption scaleRight(QStringLiteral("scale-right"));
    const QCommandLineOption noAlign(QStringLiteral("no-align"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    // The list serves twice: to register the options here and, further down, to refuse them for
    // the other commands. A views option left out of it would be unknown to the parser.
    const QList<QCommandLineOption> viewsOptions{left,  right,  picture,    depth,   parallax, still,
                                                 count, beyond, scaleRight, noAlign, format};
    parser.addOptions(viewsOptions);

    // The parser wants the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("ondrix-cli")} + arguments)) {
        // parse() returns false where process() would end the program, so the caller decides what
        // happens next. An unknown option lands here even when --help is given too.
        options.error = parser.errorText();
        return options;
    }
    // Answered before anything else is demanded, so that --help or --version works without a
    // command, project or output file.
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
    // --log= gets through the parser with an empty value. Caught here, it cannot pass for a run
    // without --log, which also leaves logFile empty.
    if (parser.isSet(log) && options.logFile.isEmpty()) {
        options.error = tr("--log needs a file name.");
        return options;
    }
    if (parser.isSet(settings) && options.settingsFile.isEmpty()) {
        options.error = tr("--settings needs a file name.");
        return options;
    }

    // Options may stand before or between these: -o out.png interlace a.ondrix gives interlace and
    // a.ondrix.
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
    // views takes no project, so it ends here, before the checks that expect one. A missing -o is
    // reported ahead of any fault in the views options, because parseViews() runs last.
    if (options.command == Command::VIEWS) {
        if (positional.size() > 1)
            options.error = tr("Unexpected argument '%1'.").arg(positional.at(1));
        else if (options.output.isEmpty())
            options.error = tr("This command needs an output file: -o FILE.");
        else
            options.error = parseViews(parser, options);
        return options;
    }
    // From here on the command works on a project. A views option is refused rather than silently
    // dropped: interlace a.ondrix --count 8 fails on --count.
    for (const QCommandLineOption& option : viewsOptions) {
        if (parser.isSet(option)) {
            options.error = tr("--%1 is an option of views only.").arg(option.names().first());
            return options;
        }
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

    // These three must have an output file, check must have none, and interlace may go without. An
    // empty -o for interlace is still refused, as it would otherwise look like no -o at all.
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

// The ranges and defaults stated here are plain text that nothing in parse() enforces; they have
// to be kept in step with ViewsJob by hand.
QString CliOptions::helpText()
{
    return tr("Usage: ondrix-cli COMMAND PROJECT.ondrix [options]\n"
              "       ondrix-cli views (--left L --right R | --picture P --depth D --parallax PX) -o FILE [options]\n"
              "Runs one of Ondrix's jobs on a project file (views: on pictures), with the program's checks and "
              "settings, without a window.\n"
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
              "  views      --left L --right R -o DIR/NAME_[###].(png|jpg)\n"
              "                                      a sequence of views from a stereo pair: the left picture\n"
              "                                      is the first view, the right one the last\n"
              "  views      --picture P --depth D --parallax PX -o DIR/NAME_[###].(png|jpg)\n"
              "                                      a sequence of views from a picture and its depth map\n"
              "                                      (white is near), the picture in the middle\n"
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
              "Options of views:\n"
              "  --count N            the number of views, 2 to 64 (default 12)\n"
              "  --beyond F           a pair's views go F of its baseline beyond each end, 0 to 0.5 (default 0)\n"
              "  --scale-right        scale a right picture of another size to the left one's\n"
              "  --no-align           refuse a pair that is not aligned instead of aligning it\n"
              "  --parallax PX        the largest parallax, in pixels of the picture, between the first and the\n"
              "                       last view, for white\n"
              "  --still V            the grey level that stays still, 0 to 1 (default 0)\n"
              "  --format png|jpg     PNG or JPEG at quality 95 (default: the suffix of -o, else PNG)\n"
              "\n"
              "Exit status: 0 done; 1 the job failed (nothing written); 2 the project, the command or its\n"
              "checks were refused (nothing written); 130 cancelled by SIGINT or SIGTERM (nothing written).\n");
}
