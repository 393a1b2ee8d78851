// The schedule of due entries: reading a schedule of 100,000 entries, preparing the test
// over the entries due today in 300 units holding 30,000 scheduled entries, and the
// lesson manager's "Fällig" column for a folder of 2,000 units. Prints medians.

#include "base/records.h"
#include "base/textfile.h"
#include "base/today.h"
#include "benchsupport.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/unitlist.h"
#include "study/studydue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds a card from its index with every value derived arithmetically, so runs repeat exactly.
// Stability falls in 0.5 to 40.4 and difficulty in 1.0 to 9.9. Because 7 and 40 share no factor,
// every 40 consecutive indices give each due offset from -10 to +29 once, and 11 of them (-10 to
// 0) are today or earlier. For i = 1: stability 4.2, difficulty 2.3, lastDay today-2, dueDay
// today-3, reviews 2, lapses 1.
SchedCard cardFor(int i, qint64 today)
{
    SchedCard c;
    c.stability = 0.5 + (i * 37) % 400 / 10.0;
    c.difficulty = 1 + (i * 13) % 90 / 10.0;
    c.lastDay = today - 1 - i % 20;
    c.dueDay = today - 10 + (i * 7) % 40; // about a quarter due today or before
    c.reviews = 1 + i % 9;
    c.lapses = i % 3;
    return c;
}

// Writes a unit's text in memory: a version line, the i0 header carrying the entry count, empty i1
// and i2 lines, then one record per entry numbered from 1. The record's texts "Wort e der Lektion
// u" and "word e" are the same strings section 2 passes to Sched_Key.
QByteArray unitWith(int entries, int unit)
{
    QByteArray out = Text_QuotedLine(QStringLiteral("v1.00"))
        + Text_QuotedLine(QStringLiteral("i0;01.02.2024;%1;00.00.0000").arg(entries))
        + Text_QuotedLine(QStringLiteral("i1;")) + Text_QuotedLine(QStringLiteral("i2;"));
    for (int e = 0; e < entries; ++e)
        out += Text_QuotedLine(
            QStringLiteral("%1<;>M<;>Wort %2 der Lektion %3<;>word %2<;><;>").arg(e + 1).arg(e).arg(unit));
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    printMachine();
    const qint64 today = Today_Day();
    const int runs = 9;

    // 1. A schedule of 100,000 entries in 1,000 units.
    ScheduleStore big;
    // The folder index is i % 10 and the lesson index is i % 1000. Since 10 divides 1000, lesson u
    // always lands in folder u % 10, giving 1,000 unit keys of 100 cards each.
    for (int i = 0; i < 100000; ++i) {
        const QString unit = QStringLiteral("Anna/Fächer %1/Lektion %2.wdu").arg(i % 10).arg(i % 1000);
        big[unit].cards.insert(Sched_Key(QStringLiteral("Wort %1").arg(i), QStringLiteral("word")), cardFor(i, today));
    }
    // Creates an empty file at each unit key's path, so the timed load's unit checks run against
    // units that exist.
    for (int u = 0; u < 1000; ++u) {
        const QString path = AppInfo.usersDir + QStringLiteral("/Anna/Fächer %1/Lektion %2.wdu").arg(u % 10).arg(u);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
    }
    // The big store is saved once, and its bytes are read once, so the parse below is timed on
    // memory alone.
    Sched_Store() = big;
    Sched_Save();
    QFile file(Sched_FilePath());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    ScheduleStore parsed;
    const Timing parse = medianTiming(runs, [&] { SchedStore_Parse(bytes, &parsed); });
    // As at login: nothing in memory before (the old store is emptied outside the time).
    std::vector<double> loadWall;
    std::vector<double> loadCpu;
    for (int i = 0; i < runs; ++i) {
        Sched_Reset();
        const Timing t = timed([] { Sched_Load(); });
        loadWall.push_back(t.wall);
        loadCpu.push_back(t.cpu);
    }
    // The wall and CPU medians are taken separately, so they may come from different runs.
    const Timing load { spreadOf(loadWall).median, spreadOf(loadCpu).median };
    // Saves whatever the last Sched_Load left in memory.
    const Timing save = medianTiming(runs, [] { Sched_Save(); });
    std::printf("schedule of %lld entries in %lld units, %lld bytes (median of %d runs, wall / cpu)\n",
                qlonglong(100000), qlonglong(big.size()), qlonglong(bytes.size()), runs);
    std::printf("  SchedStore_Parse (bytes in memory)  %7.2f / %7.2f ms\n", parse.wall, parse.cpu);
    std::printf("  Sched_Load (read, unit checks)      %7.2f / %7.2f ms\n", load.wall, load.cpu);
    std::printf("  Sched_Save (write and replace)      %7.2f / %7.2f ms\n", save.wall, save.cpu);

    // 2. A due test over 300 units of 100 entries each, every entry scheduled.
    Sched_Reset();
    std::vector<TestUnit> chosen;
    for (int u = 0; u < 300; ++u) {
        const QString rel = QStringLiteral("Anna/Kurs/Lektion %1.wdu").arg(u);
        const QString path = AppInfo.usersDir + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).path());
        TextFile_WriteAll(path, unitWith(100, u));
        // Card indices u*100+e run from 0 to 29,999 without repeats, so the same 11-in-40 due
        // pattern spreads over the whole set.
        for (int e = 0; e < 100; ++e)
            Sched_Store()[rel].cards.insert(
                Sched_Key(QStringLiteral("Wort %1 der Lektion %2").arg(e).arg(u), QStringLiteral("word %1").arg(e)),
                cardFor(u * 100 + e, today));
        chosen.push_back(TestUnit { path, false });
    }
    DuePlan plan;
    // The plan is overwritten on each run, so the counts printed come from the last run.
    const Timing prepare = medianTiming(runs, [&] { plan = StudyDue_PlanFor(chosen); });
    std::printf("due test over %zu units, 30,000 scheduled entries: %d due (%d again, %d new)\n", chosen.size(),
                plan.count(), plan.reviews, plan.fresh);
    std::printf("  StudyDue_PlanFor (reads the units)  %7.2f / %7.2f ms\n", prepare.wall, prepare.cpu);

    // 3. The lesson manager's column: a folder of 2,000 units, each with 15 scheduled
    // entries, listed without and with the column.
    const QString folder = QStringLiteral("Anna/Viele");
    // Section 2's store is not reset here, so the store ends with 300 + 2,000 = 2,300 units. The
    // keys here are the plain numbers 0 to 14, not Sched_Key values of the three entries each file
    // holds.
    for (int u = 0; u < 2000; ++u) {
        const QString rel = folder + QStringLiteral("/Lektion %1.wdu").arg(u);
        const QString path = AppInfo.usersDir + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).path());
        TextFile_WriteAll(path, unitWith(3, u));
        for (int e = 0; e < 15; ++e)
            Sched_Store()[rel].cards.insert(quint64(e), cardFor(u * 15 + e, today));
    }
    const QString folderPath = AppInfo.usersDir + QLatin1Char('/') + folder;
    const Timing plain = medianTiming(runs, [&] { UnitList_Read(folderPath); });
    long total = 0;
    // The counter is built inside the timed lambda, so its construction is part of the added cost.
    // The row callback then adds each unit's count to total.
    const Timing withColumn = medianTiming(runs, [&] {
        const UnitDueCounter due(folder);
        UnitList_Read(folderPath, {}, {}, [&](const UnitRow &row) { total += due.count(row.name); });
    });
    std::printf("lesson manager, folder of 2,000 units (schedule of %lld units)\n", qlonglong(Sched_Store().size()));
    std::printf("  listing without the column          %7.2f / %7.2f ms\n", plain.wall, plain.cpu);
    std::printf("  listing with the column             %7.2f / %7.2f ms (adds %.2f ms)\n", withColumn.wall,
                withColumn.cpu, withColumn.wall - plain.wall);
    // The exit code depends on total, so the counting work has a use the compiler must keep.
    return total >= 0 ? 0 : 1;
}
