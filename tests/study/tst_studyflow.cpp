// The study window's decisions: where Enter leads after a verdict, the gauges, the
// verdict lines, the unit name, the fonts, the pronunciation and the hint line.

#include "../common/testsupport.h"

#include "study/studyflow.h"

#include <QTest>

// Registers StudyNext with Qt's meta-type system, so afterVerdict_data can use it as a column type
// and afterVerdict can fetch it with QFETCH.
Q_DECLARE_METATYPE(StudyNext)

class TestStudyFlow : public QObject {
    Q_OBJECT
private slots:
    void afterVerdict_data();
    void afterVerdict();
    void timeGauge_data();
    void timeGauge();
    void stats();
    void texts();
    void fonts();
};

// Every row is checked with 2 as the second argument of Study_AfterVerdict, so index 1 is mid-run
// and index 2 ends the first pass. At that end, a non-empty RepeatList leads to Repeat only while
// repeatUnknown is set; otherwise Review follows. In the repeat phase, RepeatPos 0 with one listed
// entry is the last one, giving Review. A second listed entry gives Repeat, whether it is another
// entry or the same one answered wrongly again.
void TestStudyFlow::afterVerdict_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<std::vector<int>>("repeat");
    QTest::addColumn<bool>("repeating");
    QTest::addColumn<int>("repeatPos");
    QTest::addColumn<bool>("repeatUnknown");
    QTest::addColumn<StudyNext>("next");
    QTest::addRow("middle of the run") << 1 << std::vector<int> { 0 } << false << -1 << true << StudyNext::NextVoc;
    QTest::addRow("last, all right") << 2 << std::vector<int> {} << false << -1 << true << StudyNext::Review;
    QTest::addRow("last, some wrong") << 2 << std::vector<int> { 1 } << false << -1 << true << StudyNext::Repeat;
    QTest::addRow("last, repeat off") << 2 << std::vector<int> { 1 } << false << -1 << false << StudyNext::Review;
    QTest::addRow("repeat, more to come") << 1 << std::vector<int> { 1, 2 } << true << 0 << true << StudyNext::Repeat;
    QTest::addRow("repeat, wrong again") << 1 << std::vector<int> { 1, 1 } << true << 0 << true << StudyNext::Repeat;
    QTest::addRow("repeat, done") << 1 << std::vector<int> { 1 } << true << 0 << true << StudyNext::Review;
}

void TestStudyFlow::afterVerdict()
{
    QFETCH(int, current);
    QFETCH(std::vector<int>, repeat);
    QFETCH(bool, repeating);
    QFETCH(int, repeatPos);
    QFETCH(bool, repeatUnknown);
    QFETCH(StudyNext, next);
    StudyRunRecord run;
    run.CurrentIndex = current;
    run.RepeatList = repeat;
    run.IsRepeating = repeating;
    run.RepeatPos = repeatPos;
    QCOMPARE(Study_AfterVerdict(run, 2, repeatUnknown), next);
}

// The value is the elapsed share of the limit in percent, rounded half to even. With 20 of 20 left
// it is 0, with 1 of 2 left it is 50, and with 2 of 3 left it is 33.3, so 33. With 7 of 8 left it
// is 12.5, so 12, while 5 of 8 left gives 37.5, so 38.
void TestStudyFlow::timeGauge_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("value");
    QTest::addRow("start") << 20 << 20 << 0;
    QTest::addRow("half") << 2 << 1 << 50;
    QTest::addRow("third") << 3 << 2 << 33;
    QTest::addRow("tie to even") << 8 << 7 << 12; // 12.5
    QTest::addRow("tie to even up") << 8 << 5 << 38; // 37.5
}

void TestStudyFlow::timeGauge()
{
    QFETCH(int, limit);
    QFETCH(int, left);
    QFETCH(int, value);
    QCOMPARE(Study_TimeGaugeValue(limit, left), value);
}

// A fresh record shows 0 of 8. With CurrentIndex 2 the caption counts the current entry, 3 of 8,
// and the bar is 3/8 = 37.5, rounded to 38. Success is RightCount over VocCount, 1/8 = 12.5,
// rounded to 12.
void TestStudyFlow::stats()
{
    StudyRunRecord run;
    run.VocCount = 8;
    StudyStats s = Study_Stats(run);
    QCOMPARE(s.progressCaption, QStringLiteral("Fortschritt (0 von 8)"));
    QCOMPARE(s.progress, 0);
    QCOMPARE(s.successCaption, QStringLiteral("Erfolg (0 Richtige)"));
    run.CurrentIndex = 2;
    run.RightCount = 1;
    s = Study_Stats(run);
    QCOMPARE(s.progressCaption, QStringLiteral("Fortschritt (3 von 8)"));
    QCOMPARE(s.progress, 38); // 37.5
    QCOMPARE(s.success, 12); // 12.5
}

// A .wd1 unit name loses its suffix and gains the "[ungekonnte]" mark; a .wdu name only loses the
// suffix. In the two pronunciation cases, the text gets square brackets when both font names are
// equal and stays bare when the first differs.
void TestStudyFlow::texts()
{
    QCOMPARE(Study_VerdictLine(StudyVerdict::Missing, true), QStringLiteral("Die Zeit ist abgelaufen!"));
    QCOMPARE(Study_VerdictLine(StudyVerdict::Wrong, true), QStringLiteral("Die Antwort ist falsch!"));
    QCOMPARE(Study_WindowUnitName(QStringLiteral("Benutzer1/Englisch/Verben.wd1")),
             QStringLiteral("Benutzer1/Englisch/Verben [ungekonnte]"));
    QCOMPARE(Study_WindowUnitName(QStringLiteral("Benutzer1/Verben.wdu")), QStringLiteral("Benutzer1/Verben"));
    QCOMPARE(Study_PronunText(QStringLiteral("breiv"), QStringLiteral("Arial"), QStringLiteral("Arial")),
             QStringLiteral("[breiv]"));
    QCOMPARE(Study_PronunText(QStringLiteral("breiv"), QStringLiteral("IPA"), QStringLiteral("Arial")),
             QStringLiteral("breiv"));
}

void TestStudyFlow::fonts()
{
    const FontSetting standard { QStringLiteral("Arial"), 0, 0, 10 };
    std::array<FontSetting, 4> fonts;
    fonts.fill(standard);
    QVERIFY(!Settings_Font_UserHasChanged(fonts, standard));
    // With all four fonts still at the standard, the hint goes into a captioned line inside
    // quotes.
    QCOMPARE(Study_HintLine(QStringLiteral("tap***"), 0, fonts, standard).text, QStringLiteral("Hinweis: \"tap***\""));
    // Changing one value in any one of the four fonts, here only the remark size, already counts
    // as a user change.
    fonts[Remark].size = 8;
    QVERIFY(Settings_Font_UserHasChanged(fonts, standard));
    // A hint in the answer's own font goes without quotes: foreign for direction 0.
    fonts[Foreign].name = QStringLiteral("Gentium");
    const StudyHint foreign = Study_HintLine(QStringLiteral("tap***"), 0, fonts, standard);
    QCOMPARE(foreign.text, QStringLiteral("tap***"));
    // Direction 0 answers in the foreign font, so the hint uses font type 1; direction 1 gets type
    // 0.
    QCOMPARE(foreign.fontType, 1);
    QCOMPARE(Study_HintLine(QStringLiteral("Hau*"), 1, fonts, standard).fontType, 0);
}

QTEST_GUILESS_MAIN(TestStudyFlow)
#include "tst_studyflow.moc"
