#pragma once
// Kills a file rewrite part-way: the rewrite runs in a forked child process, which is
// killed (SIGKILL, no clean-up) after a delay. The caller then checks that the file holds
// either its old or its new content, never a missing or half-written file.

#include <QByteArray>
#include <QList>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Delays in microseconds, from "at once" to "probably finished".
inline QList<int> crashDelays()
{
    return { 0, 100, 300, 600, 1000, 2000, 3000, 5000, 8000, 12000, 20000, 40000 };
}

inline bool killDuring(const std::function<void()> &rewrite, int delayMicros)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        rewrite();
        _exit(0);
    }
    usleep(useconds_t(delayMicros));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}
