// Grading, unit names, the progress-log entry and the trend chart's drawing steps.

#include "../common/testsupport.h"

#include "study/results.h"
#include "study/studymath.h"

#include <QTest>

// Registers std::vector<int> with the meta-type system so that averageLine_data can use it as a
// QTest column type.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Builds an expected chart line. The defaults, width 2 and teal, match the score segments, which
// chartSpacing also picks out by their teal colour.
ChartStep lineStep(int x1, int y1, int x2, int y2, int width = 2, quint32 rgb = kChartTeal)
{
    return ChartStep::line(x1, y1, x2, y2, width, rgb);
}

// Turns scores, newest first, into results dated "01.07.02 18:55", "02.07.02 18:55", and so on.
// The newest score gets day 01 and each older one a later day, so chartOfTwoResults expects the
// older result's label to be "02.07.".
std::vector<TendencyResult> results(const std::vector<int> &scoresNewestFirst)
{
    std::vector<TendencyResult> out;
    int day = 1;
    for (int s : scoresNewestFirst)
        out.push_back(TendencyResult { s, QStringLiteral("%1.07.02 18:55").arg(day++, 2, 10, QLatin1Char('0')) });
    return out;
}

// The average line is recognised only as a Line step in kChartRed, because score segments are
// teal.
bool hasAverageLine(const std::vector<ChartStep> &steps)
{
    for (const ChartStep &s : steps) {
        if (s.kind == ChartStep::Line && s.rgb == kChartRed)
            return true;
    }
    return false;
}

} // namespace

// Each slot that has a _data partner runs once per row added there, and QFETCH reads that row's
// columns by name.
class TestResults : public QObject {
    Q_OBJECT

private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void percentage_data();
    void percentage();
    void grades_data();
    void grades();
    void addToLog();
    void chartOfTwoResults();
    void chartSpacing_data();
    void chartSpacing();
    void averageLine_data();
    void averageLine();
};

// Exact halves go to the even neighbour in either sign (2.5 to 2, 3.5 to 4, -2.5 to -2), and other
// fractions go to the nearest integer. A negative divisor acts like a negative numerator (7 / -2
// gives -4), and a zero divisor yields 0 instead of failing.
void TestResults::roundHalfEven_data()
{
    QTest::addColumn<qint64>("num");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<int>("rounded");
    QTest::addRow("2.5") << qint64(5) << qint64(2) << 2;
    QTest::addRow("3.5") << qint64(7) << qint64(2) << 4;
    QTest::addRow("2.4") << qint64(12) << qint64(5) << 2;
    QTest::addRow("2.6") << qint64(13) << qint64(5) << 3;
    QTest::addRow("-2.5") << qint64(-5) << qint64(2) << -2;
    QTest::addRow("-3.5") << qint64(-7) << qint64(2) << -4;
    QTest::addRow("-2.6") << qint64(-13) << qint64(5) << -3;
    QTest::addRow("negative divisor") << qint64(7) << qint64(-2) << -4;
    QTest::addRow("division by zero") << qint64(7) << qint64(0) << 0;
}

void TestResults::roundHalfEven()
{
    QFETCH(qint64, num);
    QFETCH(qint64, den);
    QFETCH(int, rounded);
    QCOMPARE(Round_HalfEven(num, den), rounded);
}

// The percentage is 100 * right / count, rounded half to even. So 3 of 8 (37.5) gives 38, 1 of 8
// (12.5) gives 12, 1 of 40 (2.5) gives 2, and zero entries give 0.
void TestResults::percentage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("percent");
    QTest::addRow("12 with 9 right") << 12 << 9 << 75;
    QTest::addRow("8 with 3 right: 37.5") << 8 << 3 << 38;
    QTest::addRow("8 with 1 right: 12.5") << 8 << 1 << 12;
    QTest::addRow("24 with 3 right: exactly 12.5") << 24 << 3 << 12;
    QTest::addRow("40 with 1 right: 2.5") << 40 << 1 << 2;
    QTest::addRow("3 with 2 right") << 3 << 2 << 67;
    QTest::addRow("all right") << 7 << 7 << 100;
    QTest::addRow("none right") << 7 << 0 << 0;
    QTest::addRow("no entries") << 0 << 0 << 0;
}

void TestResults::percentage()
{
    QFETCH(int, count);
    QFETCH(int, right);
    QFETCH(int, percent);
    // Study_Percentage takes the right count first and the total second.
    QCOMPARE(Study_Percentage(right, count), percent);
}

void TestResults::grades_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("grade");
    // The bands cover 0 to 100 with no gaps or overlaps, and each band maps to one grade text.
    const struct {
        int low, high;
        const char *text;
    } table[] = {
        { 0, 10, "ungenügend minus (6-)" },    { 11, 20, "ungenügend (6)" },   { 21, 28, "ungenügend plus (6+)" },
        { 29, 36, "mangelhaft minus (5-)" },   { 37, 44, "mangelhaft (5)" },   { 45, 49, "mangelhaft plus (5+)" },
        { 50, 55, "ausreichend minus (4-)" },  { 56, 60, "ausreichend (4)" },  { 61, 65, "ausreichend plus (4+)" },
        { 66, 70, "befriedigend minus (3-)" }, { 71, 75, "befriedigend (3)" }, { 76, 79, "befriedigend plus (3+)" },
        { 80, 83, "gut minus (2-)" },          { 84, 87, "gut (2)" },          { 88, 91, "gut plus (2+)" },
        { 92, 94, "sehr gut minus (1-)" },     { 95, 98, "sehr gut (1)" },     { 99, 100, "sehr gut plus (1+)" },
    };
    for (const auto &row : table)
        QTest::addRow("%d-%d", row.low, row.high) << row.low << row.high << QString::fromUtf8(row.text);
}

void TestResults::grades()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, grade);
    // Every percentage in the band must give the band's text. The check below the lower edge
    // proves the band starts exactly at low, for example 28 must not give "mangelhaft minus (5-)".
    // The upper edge is covered by the next row's lower check.
    for (int p = low; p <= high; ++p)
        QCOMPARE(Study_GradeText(p), grade);
    if (low > 0)
        QVERIFY(Study_GradeText(low - 1) != grade);
}

// TendLog_AddResult takes the log, the unit's index (-1 when it is not found), the unit path and
// the result, and returns the index of the entry that got the result.
void TestResults::addToLog()
{
    const TendencyResult older { 40, QStringLiteral("01.07.02 10:00") };
    const TendencyResult newer { 75, QStringLiteral("14.07.02 18:55") };

    // The free slot of an otherwise empty log is taken.
    TendencyLog log(1);
    QCOMPARE(TendLog_AddResult(log, -1, QStringLiteral("B/a.wdu"), older), 0);
    QCOMPARE(log.size(), size_t(1));
    QCOMPARE(log[0].Unit, QStringLiteral("B/a.wdu"));

    // A found unit gets the new result in front.
    QCOMPARE(TendLog_AddResult(log, 0, QStringLiteral("B/a.wdu"), newer), 0);
    // Results stay newest first, so the 75 just added sits at index 0.
    QCOMPARE(log[0].Results.size(), size_t(2));
    QCOMPARE(log[0].Results[0].Score, 75);
    QCOMPARE(log[0].Results[1].Score, 40);

    // A new unit is appended; a free slot among others is not reused.
    log.push_back(TendencyEntry());
    // The returned 2 is past both existing entries, even though entry 1 is empty.
    QCOMPARE(TendLog_AddResult(log, -1, QStringLiteral("B/b.wd1"), newer), 2);
    QCOMPARE(log.size(), size_t(3));
    QCOMPARE(log[2].Unit, QStringLiteral("B/b.wd1"));
    QCOMPARE(log[2].Results.size(), size_t(1));
}

void TestResults::chartOfTwoResults()
{
    // Older result 50 %, newer 75 %: d = (5550 - 400) / 2 = 2575; the older result is a
    // flat piece from 400 to 2975, the newer rises to the right edge.
    const std::vector<ChartStep> steps = Results_TrendChart(results({ 75, 50 }));
    // Steps run oldest result first, each segment followed by its date label at the segment's
    // start x and y 1800. After them come the red average line with its label 100 units higher,
    // then the "0%" and "100%" axis labels. Heights are 1800 minus 16 per percent, so 50 % lies at
    // 1000 and 75 % at 600.
    const std::vector<ChartStep> expected {
        lineStep(400, 1000, 2975, 1000),
        ChartStep::label(400, 1800, QStringLiteral("02.07.")),
        lineStep(2975, 1000, 5550, 600),
        ChartStep::label(2975, 1800, QStringLiteral("01.07.")),
        lineStep(400, 1800 - 16 * 62, 5550, 1800 - 16 * 62, 1, kChartRed), // 62.5 rounds to 62
        ChartStep::label(50, 1800 - 16 * 62 - 100, QStringLiteral("62%")),
        ChartStep::label(50, 1700, QStringLiteral("0%")),
        ChartStep::label(0, 100, QStringLiteral("100%")),
    };
    // Comparing sizes first keeps the indexed loop in range, and QVERIFY2 names the first step
    // that differs.
    QCOMPARE(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i)
        QVERIFY2(steps[i] == expected[i], qPrintable(QStringLiteral("step %1").arg(i)));
}

// The step is 5150, the width from 400 to 5550, divided by the number of shown results and rounded
// half to even. Three results give 1716.67, so 1717, and four give 1287.5, so 1288. At most ten
// results are shown, so twelve give ten segments of 515.
void TestResults::chartSpacing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("step");
    QTest::addRow("one") << 1 << 1 << 5150;
    QTest::addRow("three") << 3 << 3 << 1717;
    QTest::addRow("four: 1287.5 to even") << 4 << 4 << 1288;
    QTest::addRow("ten") << 10 << 10 << 515;
    QTest::addRow("twelve, ten shown") << 12 << 10 << 515;
}

void TestResults::chartSpacing()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(int, step);
    // Scores 0, 8, 16 and so on give each result its own height, so the oldest shown one can be
    // found. With twelve results it is scores[9] = 72, and the two oldest are left out.
    std::vector<int> scores;
    for (int i = 0; i < count; ++i)
        scores.push_back(i * 8);
    const std::vector<ChartStep> steps = Results_TrendChart(results(scores));
    std::vector<ChartStep> lines;
    // Only teal lines are score segments; labels and the red average line are skipped.
    for (const ChartStep &s : steps) {
        if (s.kind == ChartStep::Line && s.rgb == kChartTeal)
            lines.push_back(s);
    }
    QCOMPARE(int(lines.size()), shown);
    QCOMPARE(lines.front().x1, 400);
    QCOMPARE(lines.front().y1, lines.front().y2); // starts flat at the oldest shown score
    QCOMPARE(lines.front().y1, 1800 - 16 * scores[size_t(shown - 1)]);
    for (const ChartStep &l : lines)
        QCOMPARE(l.x2 - l.x1, step);
    // The end follows from the rounded step. For four results it is 400 + 4 * 1288 = 5552, not
    // 5550.
    QCOMPARE(lines.back().x2, 400 + step * shown);
    QCOMPARE(lines.back().y2, 1800 - 16 * scores[0]);
}

void TestResults::averageLine_data()
{
    QTest::addColumn<std::vector<int>>("scores");
    QTest::addColumn<bool>("drawn");
    QTest::addRow("average 10") << std::vector<int> { 10, 10 } << false;
    QTest::addRow("average 90") << std::vector<int> { 80, 100 } << false;
    QTest::addRow("average 11") << std::vector<int> { 11, 11 } << true;
    QTest::addRow("average 89") << std::vector<int> { 89, 89 } << true;
    QTest::addRow("10.5 rounds to 10") << std::vector<int> { 10, 11 } << false;
    QTest::addRow("11.5 rounds to 12") << std::vector<int> { 11, 12 } << true;
    QTest::addRow("nothing recorded") << std::vector<int> {} << false;
}

void TestResults::averageLine()
{
    QFETCH(std::vector<int>, scores);
    QFETCH(bool, drawn);
    // Even an empty history yields steps, and the last one must be the "100%" label.
    const std::vector<ChartStep> steps = Results_TrendChart(results(scores));
    QCOMPARE(hasAverageLine(steps), drawn);
    // The axis labels are always there.
    QCOMPARE(steps.back(), ChartStep::label(0, 100, QStringLiteral("100%")));
}

// Creates a main that runs every private slot without a GUI application. The moc include supplies
// the Q_OBJECT code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
