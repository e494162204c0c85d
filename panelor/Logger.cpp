#include "Logger.h"

#include <cstdio>
#include <cstdlib>

Logger LogManager::logger;

Logger::Logger() = default;

Logger::~Logger()
{
    close();
}

void Logger::close()
{
    if (this == &LogManager::logger) {
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        if (previous != &LogManager::logMessageHandler)
            qInstallMessageHandler(previous);
    }
    // Waits for a writer that is still inside writeLog to finish its line.
    QMutexLocker locker(&m_mutex);
    m_stream.reset();
    m_file.reset();
}

void Logger::setLogFile(const QString& path)
{
    {
        QMutexLocker locker(&m_mutex);
        // The stream goes first: it must never point at a file object that is gone.
        m_stream.reset();
        m_file = std::make_unique<QFile>(path);
        if (m_file->exists())
            m_file->remove();
        if (m_file->open(QIODevice::WriteOnly | QIODevice::Text)) {
            m_stream = std::make_unique<QTextStream>(m_file.get());
            return;
        }
        m_file.reset();
    }
    // Outside the lock: this message may come back through our own handler.
    qFatal("Could not create log file.");
}

QString Logger::formatLine(QtMsgType type, const QMessageLogContext& context, const QString& message, const QTime& time)
{
    QString format;
    switch (type) {
    case QtDebugMsg:
        format = QStringLiteral("%1 Debug: %2 (%3:%4, %5)");
        break;
    case QtInfoMsg:
        format = QStringLiteral("%1 Info: %2 (%3:%4, %5)");
        break;
    case QtWarningMsg:
        format = QStringLiteral("%1 Warning: %2 (%3:%4, %5)");
        break;
    case QtCriticalMsg:
        format = QStringLiteral("%1 Critical: %2 (%3:%4, %5)");
        break;
    case QtFatalMsg:
        format = QStringLiteral("%1 Fatal: %2 (%3:%4, %5)");
        break;
    default:
        return QString();
    }
    // All five at once: place markers inside the message itself stay as they came.
    return format.arg(time.toString(Qt::TextDate), message, QString::fromUtf8(context.file),
                      QString::number(context.line), QString::fromUtf8(context.function));
}

void Logger::writeLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker locker(&m_mutex);
    const QString line = formatLine(type, context, message, QTime::currentTime());
    if (m_stream) {
        *m_stream << line << '\n';
        m_stream->flush();
    } else {
        // No file (yet or any more): keep the message on the console rather than lose it.
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (type == QtFatalMsg)
        std::abort();
}

void LogManager::logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    logger.writeLog(type, context, message);
}

void LogManager::init(const QString& path)
{
    logger.setLogFile(path);
    qInstallMessageHandler(&LogManager::logMessageHandler);
    // The stream's text codec lives in Qt globals made after this logger, and so destroyed before it:
    // close the log at exit before they go, not only when the logger itself dies.
    static bool closeAtExit = std::atexit([] { logger.close(); }) == 0;
    Q_UNUSED(closeAtExit)
}
