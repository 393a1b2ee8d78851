// Reading and writing a unit of nearly the most entries a unit holds (21,844 main entries
// with 10,922 secondary entries) as a CSV table and as a KVTML file, and reading the largest
// table the import takes (a file just under the size limit, made of rows without texts
// that are skipped). Prints the median of several runs.

#include "benchsupport.h"
#include "exchange/csvfile.h"
#include "exchange/kvtmlfile.h"
#include "lessonfiles/unitfile.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

std::vector<MainVoc> fullUnit()
{
    std::vector<MainVoc> vocs(21844);
    for (size_t i = 0; i < vocs.size(); ++i) {
        MainVoc &m = vocs[i];
        m.Foreign = QStringLiteral("to overcome, \"really\" %1").arg(i);
        m.Native = QStringLiteral("überwinden; bewältigen");
        m.Pronun = i % 3 == 0 ? QStringLiteral("[ˌəʊvəˈkʌm]") : QString();
        m.Remark = i % 4 == 0 ? QStringLiteral("Übung %1: häufig gebraucht").arg(i) : QString();
        m.SubItems.resize(2);
        if (i % 2 == 0)
            m.SubItems[0] = SubItem { QStringLiteral("she overcame her fear"),
                                      QStringLiteral("sie überwand ihre Angst"), QString(), QString() };
    }
    return vocs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::vector<MainVoc> vocs = fullUnit();
    UnitProps props;
    props.Description = QStringLiteral("Englisch: Verben");
    std::printf("entries: %d\n", Unit_CountEntries(vocs));

    QByteArray csv;
    std::printf("CSV write:    %8.1f ms\n", medianMs(5, [&] { csv = Csv_WriteUnit(vocs); }));
    std::printf("CSV read:     %8.1f ms (%lld bytes)\n", medianMs(5, [&] { Csv_ReadUnit(csv); }),
                qlonglong(csv.size()));
    QByteArray kvtml;
    std::printf("KVTML write:  %8.1f ms\n",
                medianMs(5, [&] { kvtml = Kvtml_WriteUnit(vocs, props, QDate(2024, 1, 1)); }));
    std::printf("KVTML read:   %8.1f ms (%lld bytes)\n", medianMs(5, [&] { Kvtml_ReadUnit(kvtml); }),
                qlonglong(kvtml.size()));
    ExchangeRead r;
    std::printf("to editor:    %8.1f ms\n", medianMs(5, [&] {
                    r = Csv_ReadUnit(csv);
                    Exchange_ToUnitVocs(r.unit);
                }));
    const QByteArray skipped = QByteArray("a;b\n") + QByteArray(";\n").repeated(int(kExchangeMaxFileBytes / 2 - 4));
    std::printf("largest table of empty rows: %8.1f ms (%lld bytes)\n", medianMs(3, [&] { Csv_ReadUnit(skipped); }),
                qlonglong(skipped.size()));
    return 0;
}
