#pragma once
// Shared by the benchmark programs: timing and a logged-in user in a temporary folder.

#include "shell/programrecords.h"
#include "base/appinfo.h"
#include "base/records.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>
#include <vector>

// Wall-clock and CPU time of a piece of work, in milliseconds. On a machine shared with
// other work the CPU time shows what the wall-clock time loses to waiting.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

inline double cpuMsNow()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

inline Timing timed(const std::function<void()> &work)
{
    const double cpu = cpuMsNow();
    QElapsedTimer t;
    t.start();
    work();
    return { double(t.nsecsElapsed()) / 1e6, cpuMsNow() - cpu };
}

// The medians of wall-clock and CPU time of `runs` runs of `work`.
inline Timing medianTiming(int runs, const std::function<void()> &work)
{
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        const Timing t = timed(work);
        walls.push_back(t.wall);
        cpus.push_back(t.cpu);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return { walls[walls.size() / 2], cpus[cpus.size() / 2] };
}

// Median and minimum wall-clock time (ms) of several runs.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return { ms[ms.size() / 2], ms.front(), ms.back() };
}

inline Spread spreadMs(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(timed(work).wall);
    return spreadOf(ms);
}

// The process's resident memory now and at its peak (VmRSS and VmHWM), in MB.
inline double residentMb(const char *field = "VmRSS:")
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// One line on the machine the figures come from: processor, cores, load and system.
inline void printMachine()
{
    QByteArray cpu = "unknown processor";
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("model name")) {
                cpu = line.mid(line.indexOf(':') + 1).trimmed();
                break;
            }
        }
    }
    QByteArray load;
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly))
        load = loadavg.readAll().trimmed();
    std::printf("machine: %s, %d cores, load %s, %s\n", cpu.constData(), QThread::idealThreadCount(), load.constData(),
                qPrintable(QSysInfo::prettyProductName()));
}

// The median wall-clock time of `runs` runs of `work`, in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    return medianTiming(runs, work).wall;
}

// Fresh records with the user "Anna" logged in and her folders made below `root`.
inline void benchLogIn(const QString &root)
{
    Program_ResetRecords();
    AppInfo_Init();
    AppInfo.usersDir = root + QStringLiteral("/Users");
    Users.assign(2, UserRecord());
    Users[1].name = QStringLiteral("Anna");
    AppState.userIndex = 1;
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/options"));
}
