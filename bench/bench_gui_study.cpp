// A test over one large unit, from "S&tart" on the test page to the first question on the
// screen of the study window: the unit of 30,000 entries (10,000 main entries with two
// secondary entries each) read from disk, the run's settings taken, the window opened,
// the asking order made and the first question shown and painted. Prints the median of
// several starts for each order, and the unit reader and the preparation alone.
//
//   cmake --build build --target bench_gui_study && build/bench/bench_gui_study

#include "benchsupport.h"
#include "base/textfile.h"
#include "lessonfiles/unitfile.h"
#include "study/frmstudymain.h"
#include "study/guistudypages.h"
#include "study/studyprep.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class BenchPageHost : public PageHost {
public:
    void Page_OpenAssistant() override { }
    QWidget *Page_Assistant() const override { return nullptr; }
    void Page_EndOfUse() override { }
    void Page_ShowKeyHelpBar(bool) override { }
    QWidget *Page_KeyHelpBar() const override { return nullptr; }
};

QString writeBigUnit(const QString &userDir)
{
    std::vector<MainVoc> vocs(10000);
    for (size_t i = 0; i < vocs.size(); ++i) {
        MainVoc &m = vocs[i];
        m.Foreign = QStringLiteral("to go %1, to walk (on foot)").arg(i);
        m.Native = QStringLiteral("gehen %1, laufen").arg(i);
        m.Pronun = QStringLiteral("gou");
        m.Remark = QStringLiteral("unregelmäßig # Grundform");
        for (int k = 0; k < 2; ++k)
            m.SubItems.push_back(SubItem { QStringLiteral("he goes %1.%2").arg(i).arg(k),
                                           QStringLiteral("er geht %1.%2").arg(i).arg(k), QString(), QString() });
    }
    const UnitProps props { QStringLiteral("Groß"), QString(), QStringLiteral("01.02.2024"),
                            QStringLiteral("00.00.0000") };
    const QString path = userDir + QStringLiteral("/Gross.wdu");
    TextFile_WriteAll(path, Unit_Serialize(vocs, props, QStringLiteral("1.00")));
    return path;
}

// One press of "S&tart": the time until the first question has been painted (wall clock
// and CPU time of the process). The run is then closed.
Timing startToFirstQuestion(TestPage &page)
{
    QElapsedTimer t;
    double ms = -1;
    double cpu = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *w = qobject_cast<frmStudyMain *>(QApplication::activeModalWidget());
        if (!w || w->state() != frmStudyMain::RunState::Asking || w->LBLCard[0]->text().isEmpty())
            return;
        w->repaint();
        ms = double(t.nsecsElapsed()) / 1e6;
        cpu = cpuMsNow() - cpu;
        poll.stop();
        w->close();
    });
    poll.start();
    cpu = cpuMsNow();
    t.start();
    page.runCommand(6);
    return { ms, cpu };
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) // offscreen unless a display is asked for
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    const QString unit = writeBigUnit(AppInfo.usersDir + QStringLiteral("/Anna"));
    const int runs = 7;

    printMachine();
    const Spread load = spreadMs(runs, [&] {
        AppState.loadPurpose = 3;
        Files_LoadUnit(unit);
        AppState.loadPurpose = 0;
    });
    std::printf("unit reader, 30,000 entries: median %.1f ms, fastest %.1f ms\n", load.median, load.min);
    AppState.study.OrderMode = 0;
    const Spread prep = spreadMs(runs, [] { Study_RunReset(); });
    std::printf("run preparation (random order): median %.1f ms, fastest %.1f ms\n", prep.median, prep.min);

    BenchPageHost host;
    QWidget main;
    main.resize(800, 600);
    AppState.mode = 3;
    auto *page = new TestPage(&host, &main);
    main.show();
    page->enter();
    TestUnits = { TestUnit { unit, false } };
    page->Settings_ShowSelectedUnit();
    if (!page->commands().at(6)->isEnabled()) {
        std::printf("S&tart is not enabled\n");
        return 1;
    }
    const struct {
        const char *name;
        int option; // OPTOption index of the order
        bool follow;
    } orders[] = {
        { "random order (the page's standard)", 7, false },
        { "random order, secondary entries after their main entry", 7, true },
        { "unit order", 6, true },
    };
    for (const auto &o : orders) {
        page->OPTOption[size_t(o.option)]->setChecked(true);
        page->chkCheck[0]->setChecked(o.follow);
        const Timing first = startToFirstQuestion(*page); // warm-up
        if (&o == &orders[0])
            std::printf("first S&tart of the process: %.1f ms (CPU %.1f ms)\n", first.wall, first.cpu);
        std::vector<double> times;
        std::vector<double> cpus;
        for (int i = 0; i < runs; ++i) {
            const Timing t = startToFirstQuestion(*page);
            times.push_back(t.wall);
            cpus.push_back(t.cpu);
        }
        const Spread wall = spreadOf(times);
        const Spread cpu = spreadOf(cpus);
        std::printf("S&tart to the first question, %s: median %.1f ms (fastest %.1f, slowest %.1f), CPU median "
                    "%.1f ms (least %.1f)\n",
                    o.name, wall.median, wall.min, wall.max, cpu.median, cpu.min);
    }
    std::printf("resident memory: %.0f MB\n", residentMb());
    return 0;
}
