#pragma once
// Helpers of the lesson-file tests: unit files put into the users folder, quoted file
// lines, and killing a file rewrite part-way.

#include "base/records.h"
#include "base/textfile.h"
#include "tests/common/testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Writes a file at a path relative to the users folder, making its folders.
inline QString putUserFile(const QString &rel, const QByteArray &bytes)
{
    const QString path = AppInfo.usersDir + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
    return path;
}

// The lines as a unit file holds them: each quoted and ended by CR LF.
inline QByteArray quotedLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += Text_QuotedLine(l);
    return out;
}

// A rewrite killed part-way: it runs in a forked child process, which is killed
// (SIGKILL, no clean-up) after a delay. The caller then checks that the file holds
// either its old or its new content, never a missing or half-written file.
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
