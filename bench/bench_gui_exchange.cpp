// Importing into the editor through the import window, offscreen: the file chosen in the
// window's list (its properties shown), "&Importieren" pressed, the editor's grids filled
// and painted. Two files: a KVTML file of 30,000 entries (20,000 main entries, 10,000
// secondary entries) and a CSV table of one entry whose foreign text is 10 MB long.
// Prints median and minimum of several imports, the resident memory after the last one
// and the peak of the process, and the machine it ran on.
//
//   cmake --build build --target bench_gui_exchange
//   QT_QPA_PLATFORM=offscreen build/bench/bench_gui_exchange [kvtml|long] [runs]

#include "base/heap.h"
#include "benchsupport.h"
#include "editor/guieditorpage.h"
#include "exchange/frmfileexchange.h"
#include "exchange/kvtmlfile.h"
#include "lessonfiles/unitfile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace {

// The editor page on a plain window in place of the main window.
struct BenchHost : PageHost {
    QWidget bar;
    void Page_OpenAssistant() override { }
    QWidget *Page_Assistant() const override { return nullptr; }
    void Page_EndOfUse() override { }
    void Page_ShowKeyHelpBar(bool) override { }
    QWidget *Page_KeyHelpBar() const override { return const_cast<QWidget *>(&bar); }
};

QByteArray bigKvtml()
{
    std::vector<MainVoc> vocs(20000);
    for (size_t i = 0; i < vocs.size(); ++i) {
        MainVoc &m = vocs[i];
        m.Foreign = QStringLiteral("to overcome %1").arg(i);
        m.Native = QStringLiteral("überwinden, bewältigen");
        m.Pronun = i % 3 == 0 ? QStringLiteral("[ouvakam]") : QString();
        m.Remark = i % 4 == 0 ? QStringLiteral("Übung %1").arg(i) : QString();
        m.SubItems.resize(2);
        if (i % 2 == 0)
            m.SubItems[0] = SubItem { QStringLiteral("she overcame it"), QStringLiteral("sie überwand es"), {}, {} };
    }
    UnitProps props;
    props.Description = QStringLiteral("Großer Wortschatz");
    props.Intro = QStringLiteral("Hinweis");
    return Kvtml_WriteUnit(vocs, props, QDate(2024, 1, 1));
}

QByteArray longFieldCsv()
{
    QByteArray text;
    text.reserve(10 * 1024 * 1024);
    while (text.size() < 10 * 1024 * 1024)
        text += "ein sehr langer Text ";
    return text + ";kurz\n";
}

void choose(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        std::fprintf(stderr, "%s is not listed\n", qPrintable(text));
        std::exit(1);
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// One import: from the click on the file in the list to the editor painted (wall clock
// and CPU time of the process).
Timing importOnce(const QString &folder, const QString &name, int formatIndex, QWidget &window, EditorPage *editor)
{
    frmFileExchange w(0, nullptr, editor);
    w.Form_Load();
    w.show();
    w.Dir_Change(folder);
    w.cmbFormat->setCurrentIndex(formatIndex);
    emit w.cmbFormat->activated(formatIndex);
    QCoreApplication::processEvents();
    const double cpu = cpuMsNow();
    QElapsedTimer t;
    t.start();
    choose(w.lstFileList, name);
    w.cmdButton[1]->click();
    window.repaint();
    QCoreApplication::processEvents();
    const Timing taken { double(t.nsecsElapsed()) / 1e6, cpuMsNow() - cpu };
    if (UnitVocs.size() < 2 || UnitVocs[0].Foreign.isEmpty()) {
        std::fprintf(stderr, "import failed\n");
        std::exit(1);
    }
    return taken;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) // offscreen unless a display is asked for
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char *which = argc > 1 ? argv[1] : "all";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    benchLogIn(dir.path());
    Users[1].fonts.fill(StandardFont);
    const QString folder = dir.path() + QStringLiteral("/aussen");
    QDir().mkpath(folder);
    printMachine();

    BenchHost host;
    QWidget window;
    window.resize(792, 592);
    auto *editor = new EditorPage(&host, &window);
    editor->show();
    window.show();
    QCoreApplication::processEvents();

    struct Case {
        const char *key;
        const char *what;
        QString name;
        int format;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    if (std::strcmp(which, "long") != 0)
        cases.push_back({ "kvtml", "KVTML file of 30,000 entries", QStringLiteral("gross"), 2, bigKvtml() });
    if (std::strcmp(which, "kvtml") != 0)
        cases.push_back({ "long", "CSV table, one 10 MB text", QStringLiteral("lang"), 1, longFieldCsv() });
    // The files' bytes are written and let go: the memory figures are the window's.
    std::vector<double> sizesMb;
    for (Case &c : cases) {
        QFile f(folder + QLatin1Char('/') + c.name
                + (c.format == 2 ? QStringLiteral(".kvtml") : QStringLiteral(".csv")));
        f.open(QIODevice::WriteOnly);
        f.write(c.bytes);
        sizesMb.push_back(double(c.bytes.size()) / (1024.0 * 1024.0));
        c.bytes = QByteArray();
    }
    Heap_ReturnFreed();
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case &c = cases[k];
        std::vector<double> ms;
        std::vector<double> cpus;
        for (int i = 0; i < runs; ++i) {
            const Timing t = importOnce(folder, c.name, c.format, window, editor);
            ms.push_back(t.wall);
            cpus.push_back(t.cpu);
        }
        const Spread s = spreadOf(ms);
        const Spread cpu = spreadOf(cpus);
        std::printf("import of a %s (%.1f MB) into the editor: median %.0f ms, fastest %.0f ms, slowest %.0f ms, "
                    "CPU median %.0f ms (%d runs); resident afterwards %.0f MB, peak of the process %.0f MB\n",
                    c.what, sizesMb[k], s.median, s.min, s.max, cpu.median, runs, residentMb(), residentMb("VmHWM:"));
    }
    return 0;
}
