#pragma once
// The other half of the single-instance lock (Startup_TakeLock): the instance that holds
// the lock listens on a local socket named after its data folder, and a second start asks
// it through that socket to bring its window to the front, then ends without a word.

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// The socket's name for a data folder: one per user and folder, the same in every process.
QString Instance_ChannelName(const QString &dataDir);

class InstanceChannel : public QObject {
public:
    explicit InstanceChannel(QObject *parent = nullptr);

    // Listens for later starts. False when the socket cannot be made: later starts then
    // only hear that the program runs.
    bool listen(const QString &dataDir);
    // Called for every later start that asks; set by the program to raise its window.
    std::function<void()> showRequested;

private:
    QLocalServer *m_server;
};

// Asks the running instance of `dataDir` to show its window. True when it confirmed
// within `timeoutMs`; false when none listens or it did not answer (a hung program).
bool Instance_AskToShow(const QString &dataDir, int timeoutMs = 3000);
