// Loading and saving a progress log of 5,000 units with ten results each (all unit
// files present, so that loading keeps every entry). Prints the median of several runs.

#include "benchsupport.h"
#include "lessonfiles/tendencies.h"
#include "base/records.h"
#include "base/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());

    TendencyLog log;
    // The folder uses u % 20 and u % 7, and since 20 and 7 share no factor, the 5,000 units spread
    // over 140 folders. An empty file is created for each unit, so loading keeps every entry.
    for (int u = 0; u < 5000; ++u) {
        const QString folder = QStringLiteral("Anna/Fächer %1/Kapitel %2").arg(u % 20).arg(u % 7);
        const QString unit = folder + QStringLiteral("/Lektion Übung %1.wdu").arg(u);
        QDir().mkpath(AppInfo.usersDir + QLatin1Char('/') + folder);
        QFile f(AppInfo.usersDir + QLatin1Char('/') + unit);
        f.open(QIODevice::WriteOnly);
        TendencyEntry e;
        e.Unit = unit;
        for (int r = 0; r < 10; ++r)
            e.Results.push_back({ (u * 7 + r * 13) % 101,
                                  QStringLiteral("%1.%2.24 18:%3")
                                      .arg(1 + r % 28, 2, 10, QLatin1Char('0'))
                                      .arg(1 + u % 12, 2, 10, QLatin1Char('0'))
                                      .arg(r * 5, 2, 10, QLatin1Char('0')) });
        log.push_back(std::move(e));
    }
    AppState.tendencies = log;

    const int runs = 9;
    // Saving runs first, so the size and the timed loads read the file just written.
    const double save = medianMs(runs, [] { Tends_Save(); });
    const qint64 size = QFileInfo(Tends_FilePath()).size();
    const double load = medianMs(runs, [] { Tends_Load(); });
    QString text;
    // The text is read once. The parse is then timed with a check that accepts every unit, so it
    // does no file lookups.
    TextFile_Read(Tends_FilePath(), &text, kTendsMaxFileBytes);
    TendencyLog parsed;
    const double parse = medianMs(runs, [&] {
        TendLog_Parse(
            text, QStringLiteral("1.00"), [](const QString &) { return true; }, &parsed);
    });
    const double serialize = medianMs(runs, [&] { (void)TendLog_Serialize(log, QStringLiteral("1.00")); });

    std::printf("progress log of %zu units x 10 results, %lld bytes (median of %d runs)\n", AppState.tendencies.size(),
                size, runs);
    std::printf("  Tends_Save (to disk)             %7.2f ms\n", save);
    std::printf("  Tends_Load (with file checks)    %7.2f ms\n", load);
    std::printf("  TendLog_Parse (no file checks)   %7.2f ms\n", parse);
    std::printf("  TendLog_Serialize                %7.2f ms\n", serialize);
    return 0;
}
