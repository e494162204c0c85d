#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QSharedMemory;

// Decides at start-up whether this process is the user's first instance (primary) or a later one
// (secondary). The primary holds a shared-memory marker and a local server; a secondary hands its
// message to it. Both are per user: another user's instance neither blocks nor receives anything.
class RunGuard : public QObject
{
    Q_OBJECT

public:
    explicit RunGuard(const QString& key);
    ~RunGuard() override;

    bool isPrimary() const { return m_server != nullptr; }
    bool isSecondary() const { return m_server == nullptr; }

    // Sends the bytes to the primary over one connection; the end of the connection ends the message.
    void sendMessage(const QByteArray& message);

    // The local server's name: a socket in the user's private folder under the system's temporary folder (the
    // same for every start of the user, whatever its runtime folder), the bare per-user key when there is none.
    QString serverName() const { return m_serverName; }

    // Largest message a connection may carry; longer ones are dropped.
    static constexpr int kMaxMessageSize = 1 << 20;

signals:
    // One message per connection, with all its bytes, once the sender has closed it.
    void messageReceived(const QByteArray& message);

private slots:
    void onNewConnection();

private:
    void readMessage(QLocalSocket* socket);
    void finishMessage(QLocalSocket* socket);
    bool serverAnswers() const;
    void startServer();

    QString m_key;
    QString m_userKey;
    QString m_sharedMemKey;
    QString m_serverName;
    std::unique_ptr<QSharedMemory> m_sharedMem;
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_pending;
};
