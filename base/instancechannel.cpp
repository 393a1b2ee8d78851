#include "base/instancechannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
const QByteArray kShowAnswer = QByteArrayLiteral("shown\n");
} // namespace

QString Instance_ChannelName(const QString &dataDir)
{
    // A hash keeps the name short whatever the folder's path (socket paths are limited
    // to about a hundred bytes) and the same for "dir" and "dir/".
    const QString folder = QDir::cleanPath(QDir(dataDir).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("wendrel-") + QString::fromLatin1(hash);
}

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Only the user's own processes may ask.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() != kShowRequest) {
                    socket->disconnectFromServer();
                    return;
                }
                if (showRequested)
                    showRequested();
                socket->write(kShowAnswer);
                socket->flush();
            });
        }
    });
}

bool InstanceChannel::listen(const QString &dataDir)
{
    const QString name = Instance_ChannelName(dataDir);
    // The lock is held, so no live instance listens: a socket file left by a killed run
    // is stale and goes.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

bool Instance_AskToShow(const QString &dataDir, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(Instance_ChannelName(dataDir));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == kShowAnswer;
}
