#pragma once
// The result of a test: percentage, school grade, the entry in the progress log and the
// trend chart of the unit's last results, as drawing steps that the review window paints.

#include "study/studyrun.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

// The grade of a percentage on the 18-step scale ("befriedigend (3)").
QString Study_GradeText(int percent);
// Date and time of a result as the log keeps it: DD.MM.YY HH:MM.
QString Results_DateText(const QDateTime &when);

// Adds a result to the log: to the front of the unit's results when index names its
// entry, else as a new entry (taking the free slot of an otherwise empty log).
// Returns the index of the unit's entry.
int TendLog_AddResult(TendencyLog &log, int index, const QString &unit, const TendencyResult &result);

// Drawing area of the trend chart, in twips.
constexpr int kChartWidth = 5550;
constexpr int kChartHeight = 2000;
constexpr quint32 kChartTeal = 0x008080;
constexpr quint32 kChartRed = 0xFF0000;

struct ChartStep {
    enum Kind { Line, Text };
    Kind kind = Line;
    int x1 = 0; // Line: from (x1, y1) to (x2, y2); Text: left edge and top of the text
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int width = 2; // pen width of a line
    quint32 rgb = kChartTeal;
    QString text;

    static ChartStep line(int x1, int y1, int x2, int y2, int width, quint32 rgb)
    {
        ChartStep s;
        s.x1 = x1;
        s.y1 = y1;
        s.x2 = x2;
        s.y2 = y2;
        s.width = width;
        s.rgb = rgb;
        return s;
    }
    // Text in the drawing colour with its top left corner at (x, top).
    static ChartStep label(int x, int top, const QString &text)
    {
        ChartStep s;
        s.kind = Text;
        s.x1 = x;
        s.y1 = top;
        s.text = text;
        return s;
    }
    bool operator==(const ChartStep &o) const
    {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && width == o.width
            && rgb == o.rgb && text == o.text;
    }
};

// The chart of a unit's results (newest first; at most the ten newest are drawn): a line
// from the oldest to the newest score with the day and month under each point, the
// average as a red line when it lies between 10 and 90 (exclusive), and the 0 % and
// 100 % labels. Coordinates in twips, origin top left.
std::vector<ChartStep> Results_TrendChart(const std::vector<TendencyResult> &results);
