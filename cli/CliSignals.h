#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal on the thread that made the object: the handler only writes a byte
// to a pipe, which the event loop reads. The signals keep this handling until the object is destroyed.
class CliSignals : public QObject
{
    Q_OBJECT

public:
    explicit CliSignals(QObject* parent = nullptr);
    ~CliSignals() override;

    bool isValid() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
