// Opening a unit of 20,000 main and 10,000 secondary entries in the editor: from the
// lesson manager's OK (the file read into UnitVocs) to the filled grids, then moving
// between rows and typing in it, then writing it back (grids into UnitVocs and the file).
// Prints medians in milliseconds and the resident memory of the process afterwards.
// Runs offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_gui_editor

#include "benchsupport.h"
#include "editor/guieditorpage.h"
#include "editor/guivocgrid.h"
#include "lessonfiles/unitfile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {
// The editor page on a plain window in place of the main window, which only the program
// itself includes.
struct BenchHost : PageHost {
    QWidget bar;
    void Page_OpenAssistant() override { }
    QWidget *Page_Assistant() const override { return nullptr; }
    void Page_EndOfUse() override { }
    void Page_ShowKeyHelpBar(bool) override { }
    QWidget *Page_KeyHelpBar() const override { return const_cast<QWidget *>(&bar); }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    Users[1].fonts.fill(StandardFont);
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/gross.wdu");

    std::vector<MainVoc> vocs(20000);
    for (int i = 0; i < 20000; ++i) {
        MainVoc &m = vocs[size_t(i)];
        m.Foreign = QStringLiteral("to overcome %1").arg(i);
        m.Native = QStringLiteral("überwinden, bewältigen");
        m.Remark = i % 4 == 0 ? QStringLiteral("Übung %1").arg(i) : QString();
        m.SubItems.resize(2);
        if (i % 2 == 0)
            m.SubItems[0] = SubItem { QStringLiteral("she overcame it"), QStringLiteral("sie überwand es"), {}, {} };
    }
    UnitVocs = vocs;
    AppState.editor.props.Created = QStringLiteral("01.02.2024");
    AppState.editor.props.LastTest = QStringLiteral("00.00.0000");
    Files_SaveUnit(path, false, 1);

    BenchHost host;
    QWidget window;
    window.resize(792, 592);
    auto *editor = new EditorPage(&host, &window);
    editor->show();
    window.show();
    AppState.loadPurpose = 2;
    const double open = medianMs(7, [&] {
        Editor_New();
        Files_LoadUnitToArray(path);
        Editor_ArrayLoadToGUI();
        AppState.editor.changed = false;
        QCoreApplication::processEvents(); // painted
    });
    AppState.loadPurpose = 0;

    VocGrid *grid = editor->FGList[0];
    grid->setCurrentCell({ 15000, 1 });
    const double move = medianMs(51, [&] {
        QTest::keyClick(grid, Qt::Key_Down);
        QCoreApplication::processEvents();
    });
    const double type = medianMs(51, [&] {
        QTest::keyClick(grid, Qt::Key_A);
        QCoreApplication::processEvents();
    });
    const double save = medianMs(7, [&] {
        Editor_GridsToUnitVocs();
        Files_SaveUnit(path, false, 1);
    });

    long rssKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rssKb = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    std::printf("open 30,000 entries in the editor: %.1f ms\n", open);
    std::printf("move one row: %.2f ms, type one letter: %.2f ms\n", move, type);
    std::printf("save (grids into UnitVocs and file): %.1f ms\n", save);
    std::printf("resident memory: %.1f MB\n", double(rssKb) / 1024.0);
    return 0;
}
