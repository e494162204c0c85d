#include "RunGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString userId()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// A folder of the user's own for the server's socket, named from the same inputs as the marker (the system's
// temporary folder, where the marker's key file lies, and the user), so that every start of the same user finds it
// whatever runtime folder its environment names. Made with mode 0700; one that exists is used only when it is a
// real folder of this user that nobody else may enter. Empty when there is no such folder.
QString privateFolder()
{
#ifdef Q_OS_UNIX
    const QString folder = QDir::tempPath() + "/runguard-" + userId();
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QString();
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        qWarning().noquote() << "Not using" << folder << "for the IPC server: not a private folder of this user";
        return QString();
    }
    return folder;
#else
    return QString();
#endif
}
} // namespace

RunGuard::RunGuard(const QString& key) : m_key(key), m_userKey(key + "-" + userId())
{
    m_sharedMemKey = QString::fromLatin1(
        QCryptographicHash::hash(m_userKey.toUtf8() + QByteArray("_sharedMemKey"), QCryptographicHash::Sha1).toHex());
    const QString folder = privateFolder();
    // Inside the private folder nobody else can place or read a socket of that name.
    m_serverName = folder.isEmpty() ? m_userKey : QDir(folder).filePath(m_userKey);

    {
        // Releases a block left by a crashed primary; changes nothing while a primary runs.
        QSharedMemory stale(m_sharedMemKey);
        stale.attach();
    }

    m_sharedMem = std::make_unique<QSharedMemory>(m_sharedMemKey);
    qDebug() << "Creating shared memory block...";
    bool secondary = false;
    if (m_sharedMem->create(8)) {
        qDebug() << "Shared memory created: this is the primary application.";
    } else if (m_sharedMem->error() == QSharedMemory::AlreadyExists) {
        secondary = true;
        qDebug() << "Shared memory already exists: this is a secondary application.";
        qDebug() << "Secondary application attaching to shared memory block...";
        if (m_sharedMem->attach())
            qDebug() << "Secondary application successfully attached to shared memory block.";
        else
            qCritical() << "Secondary application cannot attach to shared memory block.";
    } else {
        // Any other failure says nothing about another instance: run on as the first one.
        qCritical() << "Cannot create shared memory block:" << m_sharedMem->errorString()
                    << "- running without the single-instance marker.";
    }

    m_sharedMem->lock();
    if (!secondary)
        startServer();
    m_sharedMem->unlock();
}

RunGuard::~RunGuard()
{
    m_sharedMem->lock();
    // Connections still open go with the server, without half a message being delivered.
    for (QLocalSocket* socket : m_pending.keys())
        disconnect(socket, nullptr, this, nullptr);
    m_pending.clear();
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_sharedMem->unlock();
}

bool RunGuard::serverAnswers() const
{
    QLocalSocket probe;
    probe.connectToServer(m_serverName, QIODevice::WriteOnly);
    const bool answers = probe.waitForConnected(200);
    probe.abort();
    return answers;
}

void RunGuard::startServer()
{
    qDebug() << "Starting IPC server...";
    // Only a leftover of a dead process is removed, never the socket of an instance that still answers.
    if (!serverAnswers())
        QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(m_serverName))
        qDebug() << "IPC server started.";
    else
        qCritical() << "Cannot start IPC server." << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, &RunGuard::onNewConnection);
}

void RunGuard::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finishMessage(socket); });
        readMessage(socket);
        if (socket->state() == QLocalSocket::UnconnectedState)
            finishMessage(socket);
    }
}

void RunGuard::readMessage(QLocalSocket* socket)
{
    auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return;
    pending->append(socket->readAll());
    if (pending->size() > kMaxMessageSize) {
        qWarning() << "IPC message longer than" << kMaxMessageSize << "bytes dropped.";
        m_pending.erase(pending);
        socket->abort();
        socket->deleteLater();
    }
}

void RunGuard::finishMessage(QLocalSocket* socket)
{
    readMessage(socket);
    const auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return;
    const QByteArray message = *pending;
    m_pending.erase(pending);
    socket->deleteLater();
    if (!message.isEmpty())
        emit messageReceived(message);
}

void RunGuard::sendMessage(const QByteArray& message)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(30000)) {
        qCritical() << "Secondary application cannot connect to IPC server.";
        qCritical() << "Socker error: " << socket.error();
        return;
    }
    socket.write(message);
    if (socket.waitForBytesWritten(30000) || socket.bytesToWrite() == 0)
        qDebug() << "Secondary application sent message to IPC server.";
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(30000);
}
