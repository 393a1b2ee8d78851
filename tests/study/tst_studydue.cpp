// Tests over due entries: what a due test asks (entries due again, most overdue first,
// within the day's limit; new entries within the day's allowance, in unit order), that
// only a test's first answer to an entry moves its schedule, and the forecast chart.

#include "base/today.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"
#include "study/studydue.h"
#include "tests/common/testsupport.h"

#include <QtTest>

namespace {

const qint64 kToday = QDate(2026, 5, 4).toJulianDay();

SchedCard dueOn(qint64 day, qint64 last = kToday - 10, int reviews = 2)
{
    SchedCard c;
    c.stability = 4;
    c.difficulty = 5;
    c.lastDay = last;
    c.dueDay = day;
    c.reviews = reviews;
    return c;
}

PreFinalVoc voc(const QString &foreign)
{
    PreFinalVoc v;
    v.Foreign = foreign;
    v.Native = QStringLiteral("n");
    return v;
}

quint64 k(const char *foreign)
{
    return Sched_Key(QString::fromUtf8(foreign), QStringLiteral("n"));
}

} // namespace

class TestStudyDue : public QObject {
    Q_OBJECT
private slots:
    void todayLine_data();
    void todayLine();
    void plan_data();
    void plan();
    void filterKeepsPlannedEntriesOnce();
    void onlyTheFirstAnswerCounts();
    void forecastChart();
};

void TestStudyDue::todayLine_data()
{
    QTest::addColumn<int>("vocs");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("line");
    QTest::addRow("several") << 4 << 2 << "Heute fällig: 4 Vokabeln in 2 Lektionen";
    QTest::addRow("one of each") << 1 << 1 << "Heute fällig: 1 Vokabel in 1 Lektion";
    QTest::addRow("none") << 0 << 0 << "Heute fällig: 0 Vokabeln in 0 Lektionen";
}

void TestStudyDue::todayLine()
{
    QFETCH(int, vocs);
    QFETCH(int, units);
    QFETCH(QString, line);
    QCOMPARE(StudyDue_TodayLine(vocs, units), line);
}

void TestStudyDue::plan_data()
{
    QTest::addColumn<int>("newPerDay");
    QTest::addColumn<int>("reviewsPerDay");
    QTest::addColumn<int>("freshToday"); // entries first answered today already
    QTest::addColumn<QStringList>("expected"); // unit:entry asked, in unit order
    // Unit A: a (due 5 days ago), b (due today), c (due tomorrow), d and e new.
    // Unit B: f (due 9 days ago), g new.
    QTest::addRow("defaults") << 20 << 200 << 0 << QStringList { "A:a", "A:b", "A:d", "A:e", "B:f", "B:g" };
    QTest::addRow("new in unit order") << 2 << 200 << 0 << QStringList { "A:a", "A:b", "A:d", "A:e", "B:f" };
    QTest::addRow("most overdue first") << 0 << 2 << 0 << QStringList { "A:a", "B:f" };
    QTest::addRow("allowance used today") << 3 << 200 << 2 << QStringList { "A:a", "A:b", "A:d", "B:f" };
    QTest::addRow("nothing") << 0 << 0 << 0 << QStringList {};
}

void TestStudyDue::plan()
{
    QFETCH(int, newPerDay);
    QFETCH(int, reviewsPerDay);
    QFETCH(int, freshToday);
    QFETCH(QStringList, expected);
    ScheduleStore store;
    store[QStringLiteral("U/A.wdu")].cards.insert(k("a"), dueOn(kToday - 5));
    store[QStringLiteral("U/A.wdu")].cards.insert(k("b"), dueOn(kToday));
    store[QStringLiteral("U/A.wdu")].cards.insert(k("c"), dueOn(kToday + 1));
    store[QStringLiteral("U/B.wdu")].cards.insert(k("f"), dueOn(kToday - 9));
    store[QStringLiteral("U/B.wdu")].cards.insert(k("stale"), dueOn(kToday - 20)); // no longer in the unit
    for (int i = 0; i < freshToday; ++i) // in a unit not in this test
        store[QStringLiteral("U/C.wdu")].cards.insert(quint64(i), dueOn(kToday + 2, kToday, 1));
    const QHash<QString, QStringList> units { { QStringLiteral("U/A.wdu"), { "a", "b", "c", "d", "e", "a" } },
                                              { QStringLiteral("U/B.wdu"), { "f", "g" } } };
    const auto keysOf = [&](const QString &unit) {
        std::vector<quint64> keys;
        for (const QString &f : units.value(unit))
            keys.push_back(Sched_Key(f, QStringLiteral("n")));
        return keys;
    };
    SchedSettings settings;
    settings.newPerDay = newPerDay;
    settings.reviewsPerDay = reviewsPerDay;
    // B's file of missed entries counts for B; A chosen twice is asked once.
    const DuePlan plan
        = StudyDue_Plan(store, { QStringLiteral("U/A.wdu"), QStringLiteral("U/B.wd1"), QStringLiteral("U/A.wdu") },
                        keysOf, kToday, settings);
    QStringList got;
    for (const QString &unit : plan.units) {
        for (const QString &f : units.value(unit)) {
            if (plan.keys.value(unit).contains(Sched_Key(f, QStringLiteral("n")))
                && !got.contains(unit.mid(2, 1) + QLatin1Char(':') + f))
                got << unit.mid(2, 1) + QLatin1Char(':') + f;
        }
    }
    QCOMPARE(got, expected);
    QCOMPARE(plan.count(), int(expected.size()));
}

void TestStudyDue::filterKeepsPlannedEntriesOnce()
{
    DuePlan plan;
    plan.units << QStringLiteral("U/A.wdu");
    plan.keys.insert(QStringLiteral("U/A.wdu"), { k("a"), k("c") });
    const std::vector<PreFinalVoc> kept
        = StudyDue_Filter(plan, QStringLiteral("U/A.wdu"), { voc("a"), voc("b"), voc("c"), voc("a") });
    QCOMPARE(kept.size(), size_t(2));
    QCOMPARE(kept[0].Foreign, QStringLiteral("a"));
    QCOMPARE(kept[1].Foreign, QStringLiteral("c"));
    // Nothing planned: the blank record that stands for "nothing to ask".
    const std::vector<PreFinalVoc> none = StudyDue_Filter(plan, QStringLiteral("U/B.wdu"), { voc("a") });
    QCOMPARE(none.size(), size_t(1));
    QVERIFY(none[0].Foreign.isEmpty() && none[0].Native.isEmpty());
}

void TestStudyDue::onlyTheFirstAnswerCounts()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    qputenv("WENDREL_TODAY", "2026-05-04");
    const QString unit = QStringLiteral("Anna/E.wd1"); // a test of the missed entries
    StudyVoc a { QStringLiteral("a"), QStringLiteral("n"), {}, {} };
    // Not a due test: all entries are asked, and the answers still count.
    StudyDue_PrepareUnit(unit, { voc("a") });
    StudyDue_RecordAnswer(unit, a, false, false, false); // wrong: Again
    StudyDue_RecordAnswer(unit, a, true, false, false); // its repeat: no change
    const SchedCard c = Sched_Store().value(QStringLiteral("Anna/E.wdu")).cards.value(k("a"));
    QCOMPARE(c.reviews, 1);
    QCOMPARE(c.stability, 0.212);
    QCOMPARE(c.dueDay, kToday + 1);
    QVERIFY(!Sched_Store().contains(unit));
    // The next run of the unit starts afresh: a second test the same day moves it again.
    StudyDue_PrepareUnit(unit, { voc("a") });
    StudyDue_RecordAnswer(unit, a, true, true, false);
    QCOMPARE(Sched_Store().value(QStringLiteral("Anna/E.wdu")).cards.value(k("a")).reviews, 2);
    // Saved at the end of the test.
    QVERIFY(!QFileInfo::exists(Sched_FilePath()));
    StudyDue_End();
    QVERIFY(readBytes(Sched_FilePath()).contains("Anna/E.wdu\t"));
    qunsetenv("WENDREL_TODAY");
    WENDREL_VERIFY_CLEAN(env);
}

void TestStudyDue::forecastChart()
{
    const std::vector<int> forecast { 4, 0, 2 };
    const std::vector<ChartStep> steps = StudyDue_ForecastChart(forecast, 3000, 1500);
    int outline = 0;
    int filled = 0;
    QStringList labels;
    for (const ChartStep &s : steps) {
        if (s.kind == ChartStep::Text)
            labels << s.text;
        else if (s.rgb == kChartRed)
            ++outline;
        else if (s.rgb == kChartTeal)
            ++filled;
    }
    QCOMPARE(outline, 3); // today: three sides of a bar
    QVERIFY(filled > 0); // the day with none draws no bar, the third day's is filled
    QCOMPARE(labels, QStringList({ "4", "heute", "0", "+1", "2", "+2" }));
    QCOMPARE(StudyDue_ForecastText(forecast), QStringLiteral("heute 4, morgen 0, in 2 Tagen 2"));
}

QTEST_GUILESS_MAIN(TestStudyDue)
#include "tst_studydue.moc"
