#pragma once
// Tests over the entries due today. The first answer a test gets for an entry in a run
// moves the entry's schedule (lessonfiles/schedule.h); with "Nur fällige Vokabeln
// abfragen" a test asks only what is due: the entries whose day has come, most overdue
// first and at most "Wiederholungen pro Tag" of them a day, and entries never answered
// ("new") up to "Neue Vokabeln pro Tag", in the order of the units and their entries.
// Learning runs leave the schedule alone.
//
// A unit's file of missed entries (".wd1") holds entries of its unit: its answers count
// for the unit (".wdu").

#include "lessonfiles/schedule.h"
#include "study/results.h"
#include "study/studyrun.h"
#include "studysettings/studysettings.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What a due test asks.
struct DuePlan {
    QStringList units; // the units with something to ask, in the order given
    QHash<QString, QSet<quint64>> keys; // by unit, the entries to ask
    int reviews = 0; // entries due again
    int fresh = 0; // new entries within the day's allowance
    int count() const { return reviews + fresh; }
};

// The unit a schedule line is kept under: a ".wd1" path names its ".wdu".
QString StudyDue_ScheduleUnit(const QString &relativePath);

// The plan over `units` (relative paths, in test order); `unitKeys` gives a unit's
// entries (Sched_UnitKeys of its file; none when it cannot be read).
DuePlan StudyDue_Plan(const ScheduleStore &store, const QStringList &units,
                      const std::function<std::vector<quint64>(const QString &unit)> &unitKeys, qint64 today,
                      const SchedSettings &settings);
// The entries of `collected` that the plan asks for `unit`, each once; the blank record
// when there is none.
std::vector<PreFinalVoc> StudyDue_Filter(const DuePlan &plan, const QString &unit,
                                         const std::vector<PreFinalVoc> &collected);

// The forecast of the next days' due counts as drawing steps in twips (as the trend
// chart's), `width` by `height`: one bar per day, its count above it and its day below
// ("heute", "+1", ...). Today's bar, which holds the overdue entries too, is drawn as an
// outline in red, the others filled in teal, so that they differ in shape and label as
// well as in colour.
std::vector<ChartStep> StudyDue_ForecastChart(const std::vector<int> &forecast, int width, int height);
// The same for screen readers: "heute 3, morgen 0, in 2 Tagen 5, ...".
QString StudyDue_ForecastText(const std::vector<int> &forecast);

// ---- The current test ------------------------------------------------------------------

// The plan of today over every unit the schedule holds that is still on disk, read from
// the units' files: what the start page offers.
DuePlan StudyDue_PlanToday();
// The start page's line: "Heute fällig: 4 Vokabeln in 2 Lektionen", singular for one.
QString StudyDue_TodayLine(int vocs, int units);
// The plan over the chosen units (absolute paths, as TestUnits holds them).
DuePlan StudyDue_PlanFor(const std::vector<TestUnit> &units);
// A due test starts (the plan filters each unit's entries) or a test over all entries.
void StudyDue_Begin(const DuePlan &plan);
void StudyDue_End(); // saves the schedule when answers changed it
bool StudyDue_Active();
// Called as each unit's run is prepared: filters ArrayVocsPreFinal-to-be when a due test
// is under way, and starts the unit's set of entries answered.
std::vector<PreFinalVoc> StudyDue_PrepareUnit(const QString &unit, std::vector<PreFinalVoc> collected);
// A test's answer to an entry: only its first in the unit's run counts.
void StudyDue_RecordAnswer(const QString &unit, const StudyVoc &voc, bool right, bool gotHint, bool timedOut);
