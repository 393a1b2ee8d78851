// The lesson manager's reading of the disk: listing a folder of 2,000 units (the header
// values of every one) and reading a tree of 500 folders. Prints the median and minimum of
// several runs of the core readers and, with `--window`, of the window doing the same (the
// tree built and the root listed when it opens, then a folder clicked, until its list is
// filled and until its first rows are in the list), the resident memory and the machine.

#include "base/textfile.h"
#include "benchsupport.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/foldertree.h"
#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/unitlist.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

// 2,000 units of 40 entries each in Anna/Viele; 500 folders, five levels deep, below
// Anna/Baum.
void prepare(const QString &user)
{
    std::vector<MainVoc> vocs(40);
    for (size_t i = 0; i < vocs.size(); ++i) {
        vocs[i].Foreign = QStringLiteral("word %1").arg(i);
        vocs[i].Native = QStringLiteral("Wort %1").arg(i);
    }
    const UnitProps props { QStringLiteral("Beschreibung"), QStringLiteral("Hinweis"), QStringLiteral("01.02.2024"),
                            QStringLiteral("00.00.0000") };
    const QByteArray unit = Unit_Serialize(vocs, props, QStringLiteral("1.00"));
    QDir().mkpath(user + QStringLiteral("/Viele"));
    for (int i = 0; i < 2000; ++i)
        TextFile_WriteAll(user + QStringLiteral("/Viele/Lektion %1.wdu").arg(i, 4, 10, QLatin1Char('0')), unit);
    int made = 0;
    std::function<void(const QString &, int)> grow = [&](const QString &dir, int depth) {
        for (int i = 0; i < 5 && made < 500; ++i) {
            const QString sub = dir + QStringLiteral("/Ordner %1").arg(i);
            QDir().mkpath(sub);
            ++made;
            if (depth < 4)
                grow(sub, depth + 1);
        }
    };
    grow(user + QStringLiteral("/Baum"), 0);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool window = argc > 1 && QByteArray(argv[1]) == "--window";
    if (window)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    const QString user = AppInfo.usersDir + QStringLiteral("/Anna");
    prepare(user);
    const int runs = 9;
    printMachine();

    size_t rows = 0;
    const Spread list = spreadMs(runs, [&] {
        rows = UnitList_Read(user + QStringLiteral("/Viele"), [] { QCoreApplication::processEvents(); }).rows.size();
    });
    size_t nodes = 0;
    const Spread tree
        = spreadMs(runs, [&] { nodes = FolderTree_Read(AppInfo.usersDir, QStringLiteral("Anna")).nodes.size(); });
    std::printf("listing %zu units (header values, pending events once per file): median %.1f ms, min %.1f ms\n", rows,
                list.median, list.min);
    std::printf("tree of %zu folders: median %.1f ms, min %.1f ms\n", nodes - 1, tree.median, tree.min);

    if (window) {
        AppState.loadPurpose = 3;
        frmFileHandler w;
        const Spread open = spreadMs(runs, [&] { w.FileStructure_Load(); });
        QTreeWidgetItem *many
            = w.tvTreeView->findItems(QStringLiteral("Viele"), Qt::MatchExactly | Qt::MatchRecursive).first();
        // The first rows shown: the first rows put into the list after the click.
        QElapsedTimer sinceClick;
        std::vector<double> firstRows;
        QObject::connect(w.lvFileList->model(), &QAbstractItemModel::rowsInserted, [&] {
            if (sinceClick.isValid()) {
                firstRows.push_back(double(sinceClick.nsecsElapsed()) / 1e6);
                sinceClick.invalidate();
            }
        });
        const Spread click = spreadMs(runs, [&] {
            w.tvTreeView->setCurrentItem(w.tvTreeView->topLevelItem(0));
            sinceClick.start();
            w.tvTreeView->setCurrentItem(many); // a click on the folder
            sinceClick.invalidate();
        });
        std::printf("window: tree built and root listed: median %.1f ms, min %.1f ms\n", open.median, open.min);
        std::printf("window: folder of %d units clicked (root listed before it): median %.1f ms, min %.1f ms\n",
                    w.lvFileList->topLevelItemCount(), click.median, click.min);
        if (!firstRows.empty()) {
            const Spread first = spreadOf(firstRows);
            std::printf("window: first rows of that folder in the list: median %.1f ms, min %.1f ms\n", first.median,
                        first.min);
        }
    }
    std::printf("resident memory: %.0f MB (peak %.0f MB)\n", residentMb(), residentMb("VmHWM:"));
    return 0;
}
