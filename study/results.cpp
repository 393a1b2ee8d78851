/*
 * Turns a test's percentage into a grade text, adds results to the progress log and builds the
 * trend chart as a list of drawing steps. kGrades is searched in ascending order of its upper
 * bounds. TendLog_AddResult puts each new result at the front of its unit's results, so they stay
 * newest first. Results_TrendChart relies on that order when it walks the first ten results
 * backwards from the oldest.
 */
#include "study/results.h"

#include "study/studymath.h"

#include <iterator>

namespace {

struct GradeStep {
    int upTo; // highest percentage of this grade
    const char *text;
};

// UTF-8 texts; converted with QString::fromUtf8.
const GradeStep kGrades[] = {
    { 10, "ungenügend minus (6-)" },   { 20, "ungenügend (6)" },   { 28, "ungenügend plus (6+)" },
    { 36, "mangelhaft minus (5-)" },   { 44, "mangelhaft (5)" },   { 49, "mangelhaft plus (5+)" },
    { 55, "ausreichend minus (4-)" },  { 60, "ausreichend (4)" },  { 65, "ausreichend plus (4+)" },
    { 70, "befriedigend minus (3-)" }, { 75, "befriedigend (3)" }, { 79, "befriedigend plus (3+)" },
    { 83, "gut minus (2-)" },          { 87, "gut (2)" },          { 91, "gut plus (2+)" },
    { 94, "sehr gut minus (1-)" },     { 98, "sehr gut (1)" },     { 100, "sehr gut plus (1+)" },
};

// Height of a score in the chart: 0 % at 1800, 100 % at 200.
int scoreY(int score)
{
    // The chart is linear in the score, e.g. 50 % gives 1800 − 16·50 = 1000.
    return 1800 - 16 * score;
}

} // namespace

QString Study_GradeText(int percent)
{
    // The first step whose bound is at least the percentage wins, e.g. 72 passes 70 and stops at
    // 75, "befriedigend (3)"; the bounds must stay ascending for this to hold.
    for (const GradeStep &g : kGrades) {
        if (percent <= g.upTo)
            return QString::fromUtf8(g.text);
    }
    // A percentage above 100 falls through to the last, best grade.
    return QString::fromUtf8(kGrades[std::size(kGrades) - 1].text);
}

QString Results_DateText(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd.MM.yy HH:mm"));
}

int TendLog_AddResult(TendencyLog &log, int index, const QString &unit, const TendencyResult &result)
{
    if (index >= 0 && size_t(index) < log.size()) {
        std::vector<TendencyResult> &results = log[size_t(index)].Results;
        results.insert(results.begin(), result);
        return index;
    }
    TendencyEntry entry;
    entry.Unit = unit;
    entry.Results.push_back(result);
    // A log holding one entry with an empty unit name counts as empty; that entry is overwritten
    // rather than a second one appended.
    if (log.size() == 1 && log.front().Unit.isEmpty()) {
        log.front() = entry;
        return 0;
    }
    log.push_back(entry);
    return int(log.size()) - 1;
}

std::vector<ChartStep> Results_TrendChart(const std::vector<TendencyResult> &results)
{
    std::vector<ChartStep> steps;
    const int c = int(qMin<size_t>(results.size(), 10));
    if (c > 0) {
        // This is the horizontal step between points: the width less the 400-twip left margin,
        // divided by the count. For example, 5 results give Round_HalfEven(5150, 5) = 1030.
        const int d = Round_HalfEven(kChartWidth - 400, c);
        int sum = 0;
        // The first segment starts at the oldest score itself, so it is drawn flat.
        int previousY = scoreY(results[size_t(c - 1)].Score);
        // From the oldest shown result to the newest; each line ends at its result's
        // score, the first one starts flat at its own.
        for (int i = c - 1; i >= 0; --i) {
            const TendencyResult &r = results[size_t(i)];
            // The oldest result (i = c − 1) sits at x = 400 and each newer one a step d further
            // right; each segment runs from its point to the next step.
            const int x = 400 + d * (c - 1 - i);
            const int y = scoreY(r.Score);
            steps.push_back(ChartStep::line(x, previousY, 400 + d * (c - i), y, 2, kChartTeal));
            // left(6) keeps the "DD.MM." part of the DD.MM.YY HH:MM text.
            steps.push_back(ChartStep::label(x, 1800, r.DateText.left(6)));
            previousY = y;
            sum += r.Score;
        }
        const int average = Round_HalfEven(sum, c);
        // An average of 10 or less, or of 90 or more, draws no line.
        if (average > 10 && average < 90) {
            const int y = scoreY(average);
            steps.push_back(ChartStep::line(400, y, kChartWidth, y, 1, kChartRed));
            steps.push_back(ChartStep::label(50, y - 100, QString::number(average) + QLatin1Char('%')));
        }
    }
    steps.push_back(ChartStep::label(50, 1700, QStringLiteral("0%")));
    steps.push_back(ChartStep::label(0, 100, QStringLiteral("100%")));
    return steps;
}
