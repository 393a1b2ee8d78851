// Preparing a run: collecting the entries, the three orders, the repeat and unknown lists.

#include "../common/testsupport.h"

#include "shell/programrecords.h"
#include "base/records.h"
#include "study/studyprep.h"
#include "lessonfiles/unitfile.h"
#include "study/studyrandom.h"

#include <QSet>
#include <QTest>

namespace {

MainVoc mainVoc(const QString &foreign, const QStringList &subs = {}, const QString &native = QString())
{
    MainVoc m;
    m.Foreign = foreign;
    m.Native = native.isEmpty() && !foreign.isEmpty() ? foreign + QLatin1String("-de") : native;
    for (const QString &s : subs)
        m.SubItems.push_back(SubItem { s, s.isEmpty() ? QString() : s + QLatin1String("-de"), QString(), QString() });
    return m;
}

// A with A1 and A2, then B; with the empty slots a unit always carries.
std::vector<MainVoc> unitAB()
{
    std::vector<MainVoc> unit { mainVoc(QStringLiteral("A"), { QStringLiteral("A1"), QString(), QStringLiteral("A2") }),
                                mainVoc(QStringLiteral("B"), { QString(), QString() }), mainVoc(QString()) };
    return unit;
}

QString orderText(const std::vector<StudyVoc> &list)
{
    QStringList names;
    for (const StudyVoc &v : list)
        names.append(v.Foreign);
    return names.join(QLatin1Char(' '));
}

// The group order done literally: draw a record, walk back to its main entry, take the
// group out of the list by shifting the later records down.
std::vector<StudyVoc> groupOrderByShifting(std::vector<PreFinalVoc> pool, QRandomGenerator &rng)
{
    std::vector<StudyVoc> out;
    while (!pool.empty()) {
        int b = Study_RandomIndex(rng, int(pool.size()));
        while (b > 0 && !pool[size_t(b)].IsMainVoc)
            --b;
        const auto take = [&out](const PreFinalVoc &v) { out.push_back({ v.Foreign, v.Native, v.Pronun, v.Remark }); };
        take(pool[size_t(b)]);
        while (size_t(b + 1) < pool.size() && !pool[size_t(b + 1)].IsMainVoc) {
            take(pool[size_t(b + 1)]);
            ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(pool, b + 1);
        }
        ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(pool, b);
    }
    return out;
}

} // namespace

class TestStudyPrep : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Program_ResetRecords();
        Study_SeedRandom(12345);
    }

    void collect();
    void fixedOrder();
    void randomOrderReachesEveryPermutation();
    void groupOrderKeepsGroups();
    void groupOrderWithSecondaryEntriesWithoutMain();
    void groupOrderMatchesShifting();
    void removeRecords();
    void repeatAndUnknownLists();
    void repeatStepping();
    void runReset();
    void oneSidedEntriesLeftOut_data();
    void oneSidedEntriesLeftOut();
};

void TestStudyPrep::collect()
{
    // The first main entry is empty, its secondary entry is not; a pronunciation alone
    // does not make an entry.
    MainVoc empty = mainVoc(QString(), { QStringLiteral("X") });
    empty.Pronun = QStringLiteral("only pronunciation");
    MainVoc nativeOnly;
    nativeOnly.Native = QStringLiteral("nur deutsch");
    const std::vector<PreFinalVoc> list = Study_CollectVocs({ empty, mainVoc(QStringLiteral("A")), nativeOnly });
    QCOMPARE(list.size(), size_t(3));
    QCOMPARE(list[0].Foreign, QStringLiteral("X"));
    QVERIFY(!list[0].IsMainVoc);
    QCOMPARE(list[1].Foreign, QStringLiteral("A"));
    QVERIFY(list[1].IsMainVoc);
    QCOMPARE(list[2].Native, QStringLiteral("nur deutsch"));

    // Nothing to ask: one blank record.
    const std::vector<PreFinalVoc> none = Study_CollectVocs({ mainVoc(QString()), mainVoc(QString()) });
    QCOMPARE(none.size(), size_t(1));
    QVERIFY(none[0].Foreign.isEmpty() && none[0].Native.isEmpty() && !none[0].IsMainVoc);
}

void TestStudyPrep::fixedOrder()
{
    QRandomGenerator rng(1);
    for (bool follow : { false, true })
        QCOMPARE(orderText(Study_OrderVocs(Study_CollectVocs(unitAB()), 1, follow, rng)), QStringLiteral("A A1 A2 B"));
}

void TestStudyPrep::randomOrderReachesEveryPermutation()
{
    const std::vector<PreFinalVoc> pool = Study_CollectVocs(unitAB());
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<StudyVoc> order = Study_OrderVocs(pool, 0, false, Study_Random());
        QCOMPARE(order.size(), size_t(4));
        seen.insert(orderText(order));
    }
    QCOMPARE(seen.size(), 24);
}

void TestStudyPrep::groupOrderKeepsGroups()
{
    const std::vector<PreFinalVoc> pool = Study_CollectVocs(unitAB());
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(orderText(Study_OrderVocs(pool, 0, true, Study_Random())));
    QCOMPARE(seen, (QSet<QString> { QStringLiteral("A A1 A2 B"), QStringLiteral("B A A1 A2") }));
}

void TestStudyPrep::groupOrderWithSecondaryEntriesWithoutMain()
{
    // X stands first without a main entry: a group of its own. Y's main entry is empty:
    // it follows the main entry before it (A).
    const std::vector<MainVoc> unit { mainVoc(QString(), { QStringLiteral("X") }),
                                      mainVoc(QStringLiteral("A"), { QStringLiteral("A1") }),
                                      mainVoc(QString(), { QStringLiteral("Y") }), mainVoc(QStringLiteral("B")) };
    const std::vector<PreFinalVoc> pool = Study_CollectVocs(unit);
    QSet<QString> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(orderText(Study_OrderVocs(pool, 0, true, Study_Random())));
    QCOMPARE(seen,
             (QSet<QString> { "X A A1 Y B", "X B A A1 Y", "A A1 Y X B", "A A1 Y B X", "B X A A1 Y", "B A A1 Y X" }));
}

void TestStudyPrep::groupOrderMatchesShifting()
{
    // Same draws, same order as taking the groups out of the list one by one.
    QRandomGenerator shape(99);
    for (int round = 0; round < 50; ++round) {
        std::vector<PreFinalVoc> pool;
        const int n = 1 + int(shape.bounded(60));
        for (int i = 0; i < n; ++i) {
            const QString name = QString::number(i);
            pool.push_back(PreFinalVoc { name, name, QString(), QString(), shape.bounded(3) == 0 });
        }
        QRandomGenerator a { quint32(round) };
        QRandomGenerator b { quint32(round) };
        QCOMPARE(orderText(Study_OrderVocs(pool, 0, true, a)), orderText(groupOrderByShifting(pool, b)));
    }
}

void TestStudyPrep::removeRecords()
{
    const auto names = [](const std::vector<PreFinalVoc> &list) {
        QStringList out;
        for (const PreFinalVoc &v : list)
            out.append(v.Foreign + (v.IsMainVoc ? QStringLiteral("M") : QStringLiteral("S")));
        return out.join(QLatin1Char(' '));
    };
    const std::vector<PreFinalVoc> start {
        { "a", "", "", "", true }, { "b", "", "", "", false }, { "c", "", "", "", true }, { "d", "", "", "", false }
    };
    std::vector<PreFinalVoc> list = start;
    ArrayVocsPreFinal_TransferAndDeleteItem(list, 1); // the last record's texts move into place 1
    QCOMPARE(names(list), QStringLiteral("aM dS cM"));
    ArrayVocsPreFinal_TransferAndDeleteItem(list, 2);
    QCOMPARE(names(list), QStringLiteral("aM dS"));

    list = start;
    ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(list, 1); // later records move down, all fields
    QCOMPARE(names(list), QStringLiteral("aM cM dS"));
    ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(list, 7); // outside: nothing happens
    QCOMPARE(list.size(), size_t(3));

    // The step procedures work on the run's working list.
    ArrayVocsPreFinal = start;
    ArrayVocsPreFinal_TransferAndDeleteItemByAllRows(0);
    ArrayVocsPreFinal_TransferAndDeleteItem(0);
    QCOMPARE(names(ArrayVocsPreFinal), QStringLiteral("dS cM"));
}

void TestStudyPrep::repeatAndUnknownLists()
{
    const StudyVoc same { QStringLiteral("go"), QStringLiteral("gehen"), QString(), QString() };
    const StudyVoc other { QStringLiteral("go"), QStringLiteral("gehen"), QString(), QStringLiteral("irregular") };
    ArrayVocsFinal = { same, other, same };
    AppState.study.UnitPath = QStringLiteral("Benutzer1/Englisch/Verben.wdu");

    // Wrong three times: three times to repeat, once unknown.
    for (int i = 0; i < 3; ++i)
        Study_VocAddToRepeat(1);
    QCOMPARE(StudyRun.RepeatList, (std::vector<int> { 1, 1, 1 }));
    QCOMPARE(UnknownList, std::vector<StudyVoc> { other });
    QVERIFY(Check_VocIsInUnknownList(1));
    QVERIFY(!Check_VocIsInUnknownList(0));

    // Two entries with the same four texts count as one unknown entry.
    Study_VocAddToRepeat(0);
    Study_VocAddToRepeat(2);
    QCOMPARE(UnknownList, (std::vector<StudyVoc> { other, same }));
    QCOMPARE(StudyRun.RepeatList, (std::vector<int> { 1, 1, 1, 0, 2 }));

    // A file of unknown entries is repeated but collects no unknown entries.
    Program_ResetRecords();
    ArrayVocsFinal = { same };
    AppState.study.UnitPath = QStringLiteral("Benutzer1/Englisch/Verben.wd1");
    Study_VocAddToRepeat(0);
    QCOMPARE(StudyRun.RepeatList, std::vector<int> { 0 });
    QVERIFY(UnknownList.empty());

    Study_VocAddToRepeat(4); // outside the run: ignored
    QCOMPARE(StudyRun.RepeatList.size(), size_t(1));
}

void TestStudyPrep::repeatStepping()
{
    StudyRun.RepeatList = { 2, 0 };
    QVERIFY(Study_RepeatHasMore(StudyRun));
    QCOMPARE(Study_RepeatNext(), 2);
    QVERIFY(StudyRun.IsRepeating);
    QCOMPARE(StudyRun.RepeatPos, 0);
    QVERIFY(Study_RepeatHasMore(StudyRun));
    QCOMPARE(Study_RepeatNext(), 0);
    QVERIFY(!Study_RepeatHasMore(StudyRun));
    // Answered wrongly again during the phase: it comes once more.
    StudyRun.RepeatList.push_back(0);
    QVERIFY(Study_RepeatHasMore(StudyRun));
    QCOMPARE(Study_RepeatNext(), 0);
    QCOMPARE(Study_RepeatNext(), -1);
}

void TestStudyPrep::runReset()
{
    UnitVocs = unitAB();
    AppState.study.OrderMode = 1;
    StudyRun.RightCount = 4;
    StudyRun.CurrentIndex = 3;
    StudyRun.RepeatList = { 1 };
    StudyRun.IsRepeating = true;
    StudyRun.RepeatPos = 0;
    StudyRun.TimeIsUp = true;
    UnknownList = { StudyVoc() };

    QStringList status;
    Study_RunReset([&status](const QString &text) { status.append(text); });
    QCOMPARE(status, (QStringList { "Lese Vokabeldaten ein...", "Sortiere Vokabeldaten...", "" }));
    QCOMPARE(orderText(ArrayVocsFinal), QStringLiteral("A A1 A2 B"));
    QCOMPARE(StudyRun.VocCount, 4);
    QCOMPARE(StudyRun.RightCount, 0);
    QCOMPARE(StudyRun.CurrentIndex, -1);
    QCOMPARE(StudyRun.RepeatPos, -1);
    QVERIFY(StudyRun.RepeatList.empty() && !StudyRun.IsRepeating && !StudyRun.TimeIsUp);
    QVERIFY(UnknownList.empty());
    QVERIFY(ArrayVocsPreFinal.empty());

    // An empty unit gives one blank entry to ask (which ends the run).
    UnitVocs = { mainVoc(QString()), mainVoc(QString()) };
    AppState.study.OrderMode = 0;
    Study_RunReset();
    QCOMPARE(StudyRun.VocCount, 1);
    QCOMPARE(ArrayVocsFinal, std::vector<StudyVoc> { StudyVoc() });
}

// Entries with nothing to ask or nothing to answer in the run's direction are left out
// when the run is prepared; the others are all asked, and only a unit with nothing left
// gives the blank entry that ends the run with the "no entries" message.
void TestStudyPrep::oneSidedEntriesLeftOut_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("count");
    // Unit: A (both), "nur-de" (Native only), "only-en" (Foreign only), C with the
    // secondary entries " , " (blanks and a comma on both sides) and C1 (both).
    QTest::newRow("native asked") << 0 << QStringLiteral("A C C1") << 3;
    QTest::newRow("foreign asked") << 1 << QStringLiteral("A C C1") << 3;
}

void TestStudyPrep::oneSidedEntriesLeftOut()
{
    QFETCH(int, direction);
    QFETCH(QString, asked);
    QFETCH(int, count);
    MainVoc c = mainVoc(QStringLiteral("C"), { QStringLiteral("C1") });
    c.SubItems.insert(c.SubItems.begin(), SubItem { QStringLiteral(" , "), QStringLiteral(","), QString(), QString() });
    UnitVocs = { mainVoc(QStringLiteral("A")), mainVoc(QString(), {}, QStringLiteral("nur-de")),
                 mainVoc(QStringLiteral("only-en"), {}, QStringLiteral(" ")), c };
    UnitVocs[2].Native.clear();
    AppState.study.Direction = direction;
    AppState.study.OrderMode = 1;
    Study_RunReset();
    QCOMPARE(orderText(ArrayVocsFinal), asked);
    QCOMPARE(StudyRun.VocCount, count);

    // A secondary entry keeps its place behind its main entry even when that is left out.
    UnitVocs = { mainVoc(QStringLiteral("D"), { QStringLiteral("D1") }) };
    (direction == 0 ? UnitVocs[0].Native : UnitVocs[0].Foreign).clear();
    Study_RunReset();
    QCOMPARE(StudyRun.VocCount, 1);
    QCOMPARE(ArrayVocsFinal[0].Foreign, QStringLiteral("D1"));

    // Nothing left: the blank entry.
    UnitVocs = { mainVoc(QString(), {}, QStringLiteral("nur-de")), mainVoc(QStringLiteral("only-en"), {}, QString()) };
    UnitVocs[1].Native.clear();
    UnitVocs[0].SubItems.push_back(SubItem { QStringLiteral("x"), QString(), QString(), QString() });
    UnitVocs[1].SubItems.push_back(SubItem { QString(), QStringLiteral("y"), QString(), QString() });
    Study_RunReset();
    QCOMPARE(ArrayVocsFinal, std::vector<StudyVoc> { StudyVoc() });
}

QTEST_GUILESS_MAIN(TestStudyPrep)
#include "tst_studyprep.moc"
