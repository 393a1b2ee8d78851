// Reading and writing a large unit: 20,000 main entries and 10,000 secondary entries
// with German texts. Prints the median of several runs for writing (Files_SaveUnit),
// reading (Unit_ReadFile, Files_LoadUnitToArray) and, for comparison, plainly reading the
// file's bytes and splitting its lines.

#include "benchsupport.h"
#include "lessonfiles/unitfile.h"
#include "base/records.h"
#include "base/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/gross.wdu");

    const std::vector<MainVoc> vocs = bigUnit();
    UnitVocs = vocs;
    AppState.editor.props = UnitProps { QStringLiteral("Großer Wortschatz"), QStringLiteral("Hinweis\r\nzweite Zeile"),
                                        QStringLiteral("01.02.2024"), QStringLiteral("00.00.0000") };
    const int runs = 9;
    const double serialize = medianMs(runs, [&] { (void)Unit_Serialize(vocs, AppState.editor.props, "1.00"); });
    const double write = medianMs(runs, [&] { Files_SaveUnit(path, false, 1); });
    const qint64 size = QFileInfo(path).size();

    const double bytesAndLines = medianMs(runs, [&] {
        QStringList lines;
        TextFile_ReadLines(path, &lines);
    });
    const double read = medianMs(runs, [&] { (void)Unit_ReadFile(path, QStringLiteral("1.00")); });
    AppState.loadPurpose = 2;
    const double load = medianMs(runs, [&] { Files_LoadUnitToArray(path); });

    std::printf("unit of %d record lines, %lld bytes (median of %d runs)\n", Editor_CountVocs(), size, runs);
    std::printf("  Unit_Serialize              %7.2f ms\n", serialize);
    std::printf("  Files_SaveUnit (to disk)    %7.2f ms\n", write);
    std::printf("  read bytes + split lines    %7.2f ms\n", bytesAndLines);
    std::printf("  Unit_ReadFile               %7.2f ms  (%.1fx the plain read)\n", read, read / bytesAndLines);
    std::printf("  Files_LoadUnitToArray       %7.2f ms\n", load);
    return 0;
}
