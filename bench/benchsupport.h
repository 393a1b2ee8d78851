#pragma once
// Shared by the benchmark programs: timing and a logged-in user in a temporary folder.

#include "shell/programrecords.h"
#include "base/appinfo.h"
#include "base/records.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The median time of `runs` runs of `work`, in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
