// Reading and writing a large unit: 20,000 main entries and 10,000 secondary entries
// with German texts. Prints the median of several runs for writing (Unit_Serialize,
// Files_SaveUnit and the part of it that waits for the disk), reading (Unit_ReadFile,
// Files_LoadUnitToArray; for comparison, plainly reading the file's bytes and splitting
// its lines), the first read of a new process (median over fresh processes) and the
// peak of heap memory a read takes on top of the unit it leaves.
//
//   bench_unitfile                     all of it
//   bench_unitfile --first-read FILE   one read of FILE in this (fresh) process: prints
//                                      wall and CPU milliseconds, peak extra bytes, bytes
//                                      of the unit
//   bench_unitfile --profile FILE [N]  N reads of FILE (300 unless given), to run under a
//                                      profiler or to count instructions (callgrind)
//   bench_unitfile --make FILE         writes the unit measured here into FILE

#include "benchsupport.h"
#include "lessonfiles/unitfile.h"
#include "base/heap.h"
#include "base/records.h"
#include "base/textfile.h"
#include "allocmeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

std::vector<MainVoc> bigUnit()
{
    static const char *const foreign[]
        = { "to overcome", "the neighbourhood", "reluctant", "to be fond of", "a grievance" };
    static const char *const native[] = { "überwinden", "die Nachbarschaft; das Viertel", "widerwillig, zögernd",
                                          "gern haben, mögen", "die Beschwerde, der Missstand" };
    std::vector<MainVoc> vocs(20000);
    for (int i = 0; i < 20000; ++i) {
        MainVoc &m = vocs[size_t(i)];
        m.Foreign = QString::fromUtf8(foreign[i % 5]) + QStringLiteral(" %1").arg(i);
        m.Native = QString::fromUtf8(native[i % 5]);
        m.Pronun = i % 3 == 0 ? QStringLiteral("[ˌəʊvəˈkʌm]") : QString();
        m.Remark = i % 4 == 0 ? QStringLiteral("Übung %1: häufig gebraucht, «wichtig»").arg(i) : QString();
        m.SubItems.resize(2);
        if (i % 2 == 0) {
            m.SubItems[0]
                = SubItem { QStringLiteral("she overcame her fear"), QStringLiteral("sie überwand ihre Angst"),
                            QString(), QStringLiteral("Vergangenheit") };
        }
    }
    return vocs;
}

struct ReadCost {
    Timing time;
    long long peakExtra = 0; // heap bytes above the level before the read, at its peak
    long long unit = 0; // heap bytes the result still holds
};

// The heap is prepared as the reader does before its first read, but outside the
// memory count: its one block of 24 MB is taken and freed untouched. Its time is added.
ReadCost measuredRead(const QString &path)
{
    ReadCost c;
    const Timing prepare = timed(Heap_PrepareForLargeData);
    allocmeter::start();
    const long long before = allocmeter::current;
    {
        UnitReadResult r;
        c.time = timed([&] { r = Unit_ReadFile(path, QStringLiteral("1.00")); });
        c.time.wall += prepare.wall;
        c.time.cpu += prepare.cpu;
        c.unit = allocmeter::current - before;
        if (r.status != UnitReadStatus::Ok)
            std::fprintf(stderr, "read failed\n");
    }
    c.peakExtra = allocmeter::peak - before;
    allocmeter::stop();
    return c;
}

// The time the disk takes to make a file of these bytes durable (written without it).
double syncMs(int runs, const QString &path, const QByteArray &bytes)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.flush();
        QElapsedTimer t;
        t.start();
        fdatasync(f.handle());
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double mb(long long bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

void printTiming(const char *what, const Timing &t, const char *note = "")
{
    std::printf("  %-28s %7.2f ms  (CPU %6.2f ms)%s\n", what, t.wall, t.cpu, note);
}

void printMemory(const char *what, const ReadCost &c, qint64 fileSize)
{
    std::printf("  %-28s peak %.1f MB above the start, of which the unit %.1f MB: the unit + %.2fx the file\n", what,
                mb(c.peakExtra), mb(c.unit), double(c.peakExtra - c.unit) / double(fileSize));
}

int main(int argc, char *argv[])
{
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--profile") == 0) {
        const int reads = argc == 4 ? std::atoi(argv[3]) : 300;
        for (int i = 0; i < reads; ++i)
            (void)Unit_ReadFile(QString::fromLocal8Bit(argv[2]), QStringLiteral("1.00"));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        const UnitProps props { QStringLiteral("Großer Wortschatz"), QStringLiteral("Hinweis\r\nzweite Zeile"),
                                QStringLiteral("01.02.2024"), QStringLiteral("00.00.0000") };
        QFile f(QString::fromLocal8Bit(argv[2]));
        return f.open(QIODevice::WriteOnly) && f.write(Unit_Serialize(bigUnit(), props, "1.00")) > 0 ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--first-read") == 0) {
        const ReadCost c = measuredRead(QString::fromLocal8Bit(argv[2]));
        std::printf("%.3f %.3f %lld %lld\n", c.time.wall, c.time.cpu, c.peakExtra, c.unit);
        return 0;
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/gross.wdu");

    const std::vector<MainVoc> vocs = bigUnit();
    UnitVocs = vocs;
    AppState.editor.props = UnitProps { QStringLiteral("Großer Wortschatz"), QStringLiteral("Hinweis\r\nzweite Zeile"),
                                        QStringLiteral("01.02.2024"), QStringLiteral("00.00.0000") };
    const int runs = 15;
    QByteArray bytes;
    const Timing serialize = medianTiming(runs, [&] { bytes = Unit_Serialize(vocs, AppState.editor.props, "1.00"); });
    const Timing write = medianTiming(runs, [&] { Files_SaveUnit(path, false, 1); });
    const double sync = syncMs(runs, dir.path() + QStringLiteral("/synced"), bytes);
    const qint64 size = QFileInfo(path).size();

    const Timing bytesAndLines = medianTiming(runs, [&] {
        QStringList lines;
        TextFile_ReadLines(path, &lines, kUnitMaxFileBytes);
    });
    const Timing read = medianTiming(runs, [&] { (void)Unit_ReadFile(path, QStringLiteral("1.00")); });
    // Warm reads and the floor alternate, many times over: on a loaded machine a read is
    // often interrupted, and the CPU time shows what it costs itself.
    // Each read is timed up to the unit in hand and, apart, the release of the unit.
    std::vector<double> readWall, readCpu, floorWall, floorCpu, handWall, releaseWall;
    for (int i = 0; i < 101; ++i) {
        UnitReadResult unit;
        const Timing hand = timed([&] { unit = Unit_ReadFile(path, QStringLiteral("1.00")); });
        const Timing release = timed([&] { unit = UnitReadResult(); });
        const Timing r { hand.wall + release.wall, hand.cpu + release.cpu };
        handWall.push_back(hand.wall);
        releaseWall.push_back(release.wall);
        const Timing f = timed([&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            (void)Text_FromCp1252(file.readAll());
        });
        readWall.push_back(r.wall);
        readCpu.push_back(r.cpu);
        floorWall.push_back(f.wall);
        floorCpu.push_back(f.cpu);
    }
    const Spread readSpread = spreadOf(readWall);
    const Spread floorSpread = spreadOf(floorWall);
    const Spread readCpuSpread = spreadOf(readCpu);
    const Spread floorCpuSpread = spreadOf(floorCpu);
    AppState.loadPurpose = 2;
    const Timing load = medianTiming(runs, [&] { Files_LoadUnitToArray(path); });
    const ReadCost warm = measuredRead(path);

    // The first read of new processes: each process reads once, then ends.
    std::vector<double> walls;
    std::vector<double> cpus;
    ReadCost first;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--first-read"), path });
        p.waitForFinished(-1);
        const QList<QByteArray> f = p.readAllStandardOutput().simplified().split(' ');
        if (f.size() != 4) {
            std::fprintf(stderr, "first-read process failed\n");
            return 1;
        }
        walls.push_back(f[0].toDouble());
        cpus.push_back(f[1].toDouble());
        first.peakExtra = f[2].toLongLong();
        first.unit = f[3].toLongLong();
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    first.time = { walls[walls.size() / 2], cpus[cpus.size() / 2] };

    printMachine();
    std::printf("unit of %d record lines, %lld bytes (%.2f MB), median of %d runs\n", Editor_CountVocs(), size,
                mb(size), runs);
    printTiming("Unit_Serialize", serialize);
    char note[96];
    std::snprintf(note, sizeof note, ", of which %.2f ms waiting for the disk", sync);
    printTiming("Files_SaveUnit (to disk)", write, note);
    printTiming("read bytes + split lines", bytesAndLines);
    printTiming("Unit_ReadFile", read);
    std::printf("  %-28s median %.2f ms, fastest %.2f ms (the floor, bytes read and decoded: median %.2f ms, "
                "fastest %.2f ms)\n",
                "Unit_ReadFile, warm", readSpread.median, readSpread.min, floorSpread.median, floorSpread.min);
    std::printf("  %-28s CPU median %.2f ms, fastest %.2f ms (the floor: CPU median %.2f ms, fastest %.2f ms); "
                "101 runs\n",
                "", readCpuSpread.median, readCpuSpread.min, floorCpuSpread.median, floorCpuSpread.min);
    const Spread handSpread = spreadOf(handWall);
    const Spread releaseSpread = spreadOf(releaseWall);
    std::printf("  %-28s to the unit in hand: median %.2f ms, fastest %.2f ms; its release: median %.2f ms, "
                "fastest %.2f ms\n",
                "", handSpread.median, handSpread.min, releaseSpread.median, releaseSpread.min);
    printTiming("Files_LoadUnitToArray", load);
    std::snprintf(note, sizeof note, ", %.2f to %.2f ms over %d processes", walls.front(), walls.back(), runs);
    printTiming("first read of a new process", first.time, note);
    printMemory("memory of a read", warm, size);
    printMemory("memory of a first read", first, size);
    std::printf("resident memory: %.0f MB\n", residentMb());
    return 0;
}
