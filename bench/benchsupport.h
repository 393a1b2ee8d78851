#pragma once
// Shared by the benchmark programs: timing and a logged-in user in a temporary folder.

#include "shell/programrecords.h"
#include "base/appinfo.h"
#include "base/records.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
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
