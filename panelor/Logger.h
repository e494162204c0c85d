#pragma once

#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <QTime>
#include <QtGlobal>

#include <memory>

// Writes Qt's messages of every thread as whole lines into one file, flushed line by line.
class Logger
{
public:
    Logger();
    // Uninstalls the message handler first when this is the process's logger, so that messages of
    // threads still running at exit fall back to Qt's console output instead of a dead object.
    ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Starts a fresh file at path; a file that cannot be created ends the process (fatal message).
    void setLogFile(const QString& path);
    // One line per message; a fatal message is written and flushed, then the process aborts.
    void writeLog(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // Stops writing: uninstalls the handler (when this is the process's logger) and closes the file;
    // later messages of this logger go to the console.
    void close();

    // The line for one message at the given time of day, without the line end.
    static QString formatLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                              const QTime& time);

private:
    QMutex m_mutex;
    std::unique_ptr<QTextStream> m_stream;
    std::unique_ptr<QFile> m_file;
};

class LogManager
{
public:
    static Logger logger;

    static void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Starts the log file, then sends every message of the process to it (the previous handler is not kept).
    static void init(const QString& path);
};
