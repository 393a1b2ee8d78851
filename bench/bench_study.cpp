// Speed of the study engine: judging a typed answer against an entry with 20 forms, and
// preparing a unit of 30,000 entries in each of the three orders.
//
//   cmake --build build --target bench_study && build/bench/bench_study

#include "shell/programrecords.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "study/studyforms.h"
#include "study/studyprep.h"
#include "study/studyrandom.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

namespace {

// Gives the average per repeat in milliseconds: for example, 4,000,000 ns over 2,000 repeats
// prints 0.002 ms.
void report(const char *what, qint64 nanoseconds, int repeats)
{
    std::printf("%-58s %10.3f ms\n", what, double(nanoseconds) / repeats / 1e6);
}

void benchCheck()
{
    QStringList fields;
    QStringList typed;
    for (int i = 0; i < 20; ++i) {
        fields.append(QStringLiteral("to meaning%1 (with, brackets)").arg(i));
        // The answer lists the same 20 meanings in reverse order.
        typed.prepend(QStringLiteral("meaning%1").arg(i)); // reverse order, "to" and brackets left out
    }
    const QString field = fields.join(QStringLiteral(", "));
    const QString answer = typed.join(QStringLiteral(", "));
    // Appending one piece gives 21 pieces, and the last of them matches no form.
    const QString wrongAnswer = answer + QStringLiteral(", falsch");

    const int repeats = 2000;
    // Every result is added into sink, and sink is tested at the end, so the timed calls are not
    // dropped as unused.
    int sink = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeats; ++i)
        sink += int(Study_BuildAnswerForms(field, true, true).size());
    report("answer forms of a 20-form field", t.nsecsElapsed(), repeats);

    // The forms are built once, outside the timing, so the two check loops time only the checking.
    const std::vector<AnswerForm> forms = Study_BuildAnswerForms(field, true, true);
    t.restart();
    for (int i = 0; i < repeats; ++i)
        sink += int(Study_CheckAnswer(forms, answer, 0).verdict);
    report("check of 20 pieces against 20 forms (all right)", t.nsecsElapsed(), repeats);
    t.restart();
    for (int i = 0; i < repeats; ++i)
        sink += int(Study_CheckAnswer(forms, wrongAnswer, 80).verdict);
    report("check of 21 pieces against 20 forms (one wrong)", t.nsecsElapsed(), repeats);
    t.restart();
    for (int i = 0; i < repeats; ++i)
        sink += Study_HintText(field).size();
    report("hint of a 20-form field", t.nsecsElapsed(), repeats);
    if (sink == 42)
        std::printf(" ");
}

std::vector<MainVoc> bigUnit()
{
    // 10,000 main entries with two secondary entries each: 30,000 entries.
    std::vector<MainVoc> unit(10000);
    for (size_t i = 0; i < unit.size(); ++i) {
        MainVoc &m = unit[i];
        m.Foreign = QStringLiteral("foreign %1").arg(i);
        m.Native = QStringLiteral("Mutter %1").arg(i);
        m.Remark = QStringLiteral("note # remark");
        for (int k = 0; k < 2; ++k)
            m.SubItems.push_back(SubItem { m.Foreign + QLatin1Char('.') + QString::number(k),
                                           m.Native + QLatin1Char('.') + QString::number(k), QString(), QString() });
    }
    return unit;
}

void benchPrepare()
{
    UnitVocs = bigUnit();
    const struct {
        const char *name;
        int order;
        bool follow;
    } orders[] = {
        { "preparation of 30,000 entries, unit order", 1, false },
        { "preparation of 30,000 entries, random one by one", 0, false },
        { "preparation of 30,000 entries, random by groups", 0, true },
    };
    const int repeats = 5;
    // This warm-up run is not timed.
    Study_RunReset(); // warm-up: the first run pays for the allocations
    for (const auto &o : orders) {
        AppState.study.OrderMode = o.order;
        AppState.study.SubItemsFollowMain = o.follow;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < repeats; ++i)
            Study_RunReset();
        report(o.name, t.nsecsElapsed(), repeats);
    }

    // For comparison: the group order done by shifting the list after every group.
    std::vector<PreFinalVoc> pool = Study_CollectVocs(UnitVocs);
    QElapsedTimer t;
    t.start();
    QRandomGenerator &rng = Study_Random();
    while (!pool.empty()) {
        int b = Study_RandomIndex(rng, int(pool.size()));
        while (b > 0 && !pool[size_t(b)].IsMainVoc)
            --b;
        while (size_t(b + 1) < pool.size() && !pool[size_t(b + 1)].IsMainVoc) {
            ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(pool, b + 1);
        }
        ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(pool, b);
    }
    report("(group order by shifting the list, for comparison)", t.nsecsElapsed(), 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program's records are reset once, before either bench uses AppState or UnitVocs.
    Program_ResetRecords();
    benchCheck();
    benchPrepare();
    return 0;
}
