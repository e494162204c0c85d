/*
 * Turns progress reports, errors and Qt's own log messages into lines on one stream. Public calls
 * that print take the mutex first, then write and flush whole lines, so threads can share a
 * console. A text progress line stays open without a line end, and m_lineOpen remembers this so
 * that the next error, warning or finish() closes it first. Qt messages arrive through a
 * process-wide pointer, so a console must be released with captureMessages(nullptr) before it is
 * destroyed.
 */
#include "CliConsole.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

namespace {
std::atomic<CliConsole*> s_console{nullptr};

void handleMessage(QtMsgType type, QMessageLogContext const&, QString const& message)
{
    CliConsole* console = s_console.load();
    if (!console)
        return;
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        return;
    case QtWarningMsg:
        console->warning(message);
        return;
    case QtCriticalMsg:
    // Qt aborts the process once the handler returns from a fatal message, so the text has to be
    // written and flushed here.
    case QtFatalMsg:
        console->error(message);
        return;
    }
}
} // namespace

// Quiet forces Mode::NONE, so no progress line is ever opened and errors need no line end before
// them.
CliConsole::CliConsole(std::FILE* stream, Mode mode, bool quiet)
    : m_stream(stream), m_mode(quiet ? Mode::NONE : mode), m_quiet(quiet)
{
    m_sinceStart.start();
    m_sinceStage.start();
}

void CliConsole::progress(QString const& phase, int percent, QString const& message)
{
    QMutexLocker lock(&m_mutex);
    if (m_mode == Mode::NONE)
        return;
    // A repeated report does not refresh the elapsed time either; the clock on screen moves only
    // when something changes.
    if (phase == m_phase && percent == m_percent && message == m_message)
        return;
    // A percent that goes down starts a new scale (the next stage of the job): the estimate starts over there.
    if (m_percent < 0 || percent < m_percent) {
        m_sinceStage.restart();
        m_stageStartPercent = percent;
    }
    m_phase = phase;
    m_percent = percent;
    m_message = message;

    if (m_mode == Mode::JSON) {
        const QByteArray line = jsonLine(phase, percent, message) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), m_stream);
        std::fflush(m_stream);
        return;
    }
    const int done = percent - m_stageStartPercent;
    // Scales the stage's time by the percent still to go: a stage that began at 20 and reaches 50
    // after 30 s gives 30000 * 50 / 30 = 50000 ms, "00:50". Without progress in the stage the
    // division would be by zero, hence the dashes.
    const QString remaining = done > 0 && percent < 100
                                  ? formatDuration(m_sinceStage.elapsed() * (100 - percent) / done)
                                  : QStringLiteral("--:--");
    QString text = QStringLiteral("%1 %2%").arg(phase).arg(percent);
    if (!message.isEmpty())
        text += QStringLiteral(" (%1)").arg(message);
    text += QStringLiteral("  %1 elapsed, %2 left").arg(formatDuration(m_sinceStart.elapsed()), remaining);
    // The carriage return goes back to the line's start and the escape sequence erases what a
    // longer previous text left behind.
    const QByteArray line = "\r" + text.toLocal8Bit() + "\033[K";
    std::fwrite(line.constData(), 1, size_t(line.size()), m_stream);
    std::fflush(m_stream);
    m_lineOpen = true;
}

void CliConsole::setSubject(QString const& subject)
{
    QMutexLocker lock(&m_mutex);
    m_subject = subject;
}

void CliConsole::error(QString const& text)
{
    QMutexLocker lock(&m_mutex);
    writeLine(QString(), text);
}

void CliConsole::warning(QString const& text)
{
    QMutexLocker lock(&m_mutex);
    if (m_quiet)
        return;
    writeLine(QStringLiteral("warning: "), text);
}

void CliConsole::finish()
{
    QMutexLocker lock(&m_mutex);
    endProgressLine();
}

void CliConsole::captureMessages(CliConsole* console)
{
    // Stored before the handler is installed, so its first message already finds the console.
    s_console.store(console);
    qInstallMessageHandler(console ? handleMessage : nullptr);
}

QString CliConsole::formatDuration(qint64 milliseconds)
{
    // Part seconds are cut off: 3725900 ms gives 3725 s, "1:02:05".
    const qint64 seconds = milliseconds / 1000;
    const QChar zero(QLatin1Char('0'));
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, zero)
            .arg(seconds % 60, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, zero).arg(seconds % 60, 2, 10, zero);
}

QByteArray CliConsole::jsonLine(QString const& phase, int percent, QString const& message)
{
    const QJsonObject object{
        {QStringLiteral("phase"), phase}, {QStringLiteral("percent"), percent}, {QStringLiteral("message"), message}};
    // Compact output escapes line breaks inside strings, so a report stays on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The caller must hold m_mutex, which is not recursive; locking again here would deadlock.
void CliConsole::writeLine(QString const& kind, QString const& text)
{
    endProgressLine();
    QString prefix = QStringLiteral("ondrix-cli: ");
    if (!m_subject.isEmpty())
        prefix += m_subject + QStringLiteral(": ");
    const QByteArray line = (prefix + kind + text).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), m_stream);
    std::fflush(m_stream);
}

void CliConsole::endProgressLine()
{
    if (!m_lineOpen)
        return;
    std::fputc('\n', m_stream);
    std::fflush(m_stream);
    m_lineOpen = false;
}
