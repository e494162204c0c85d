#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QString>

#include <cstdio>

// Everything ondrix-cli says goes to stderr through here: the job's progress (one line redrawn in place, or one
// JSON object a line), errors, and the log's warnings when no log file was asked for. One lock keeps a warning
// from a job thread from cutting a progress line in two.
class CliConsole
{
public:
    enum class Mode
    {
        NONE,
        TEXT,
        JSON
    };

    CliConsole(std::FILE* stream, Mode mode, bool quiet);

    // What the run works on (the project file): named after "ondrix-cli: " on every later error and warning line,
    // so that the lines of runs side by side (xargs -P) can be told apart.
    void setSubject(QString const& subject);

    // One progress report; a report equal to the previous one prints nothing.
    void progress(QString const& phase, int percent, QString const& message);
    // An error line ("ondrix-cli: " and the text); printed also with -q.
    void error(QString const& text);
    // A warning line of the log; not printed with -q.
    void warning(QString const& text);
    // Ends a line that is being redrawn, so the shell's prompt starts on a line of its own.
    void finish();

    // Sends Qt's messages of every thread here: warnings and worse as lines, the rest dropped (they are for a
    // log file). Only one console takes the messages at a time; null gives them back to Qt.
    static void captureMessages(CliConsole* console);

    // "mm:ss", or "h:mm:ss" from an hour on.
    static QString formatDuration(qint64 milliseconds);
    // The JSON line of one report, without the line end.
    static QByteArray jsonLine(QString const& phase, int percent, QString const& message);

private:
    void writeLine(QString const& kind, QString const& text);
    void endProgressLine();

    std::FILE* m_stream;
    Mode m_mode;
    bool m_quiet;
    QMutex m_mutex;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceStage;
    int m_stageStartPercent = 0;
    QString m_phase;
    int m_percent = -1;
    QString m_message;
    bool m_lineOpen = false;
    QString m_subject;
};
