#pragma once

#include "views/ViewsJob.h"

#include <QString>
#include <QStringList>

// What one run of ondrix-cli was asked to do, read from its arguments.
class CliOptions
{
public:
    enum class Command
    {
        NONE,
        INTERLACE,
        PITCH_TEST,
        SCREENSHOT,
        VIDEO,
        CHECK,
        VIEWS
    };
    enum class Progress
    {
        AUTOMATIC,
        TEXT,
        JSON
    };

    // Reads the arguments after the program name; error() says what was wrong, empty when nothing.
    static CliOptions parse(QStringList const& arguments);
    static QString helpText();

    // Screenshot and video render pictures; the other jobs need no GUI classes at all.
    bool needsGui() const { return command == Command::SCREENSHOT || command == Command::VIDEO; }

    Command command = Command::NONE;
    QString project;
    // views: the job as the arguments give it; its outputs and format are settled from output and viewsFormat.
    ViewsJob views;
    QString viewsFormat;
    QString output;
    Progress progress = Progress::AUTOMATIC;
    bool quiet = false;
    QString logFile;
    QString settingsFile;
    bool help = false;
    bool version = false;
    QString error;
};
