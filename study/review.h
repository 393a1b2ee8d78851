#pragma once
// What the review at the end of a test records, apart from showing it: the result goes
// into the progress log (saved at once) and the unit file's last-test date, the entries
// not known are saved beside the unit as its ".wd1" file, and a test over several units
// moves on to the next one. The review window shows the returned values.

#include "study/results.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

struct ReviewSummary {
    QString caption; // "Lernerfolg (" + unit name + ")"
    int vocCount = 0;
    QString countText; // vocCount, or "3 (von 10)" for a test ended early
    int rightCount = 0;
    int percent = 0;
    QString grade;
    QString dateText; // DD.MM.YY HH:MM
    std::vector<ChartStep> chart;
};

// The result of the test just finished (StudyRun, AppState.study.UnitPath), recorded
// at `now`: added to the log, the log saved, the unit's last-test date set. A test ended
// early counts the entries judged before Escape.
ReviewSummary Results_RecordTest(const QDateTime &now);
// The result of a practice round over the missed entries, recording nothing; the chart
// shows the unit's trend as it stands.
ReviewSummary Results_PracticeSummary(const QDateTime &now);

// The last recorded result (percent, dateText) and trend of a unit (path relative to the
// users folder), recording nothing. False when the unit has no result yet: the caller shows
// Results_NotTestedMessage() as a warning.
bool Results_Overview(const QString &relativeUnitPath, ReviewSummary *summary);
QString Results_NotTestedMessage();

// Replaces the tested ".wdu" unit's file of unknown entries by the entries of
// UnknownList (or deletes it when the list is empty) and drops the old file's progress
// history. A failure is reported and leaves the old file and its history as they were.
// A test ended early or a practice round leaves the file as it is: it did not ask every
// entry, so the file would lose entries that were not asked.
void Files_SaveUnknownVocs(const QDate &today = QDate::currentDate());

// Moves a test over several units on to the next unit of TestUnits and loads it.
// False when the last unit was tested or the next unit's file is missing or cannot be
// loaded: the run is over.
bool Results_NextTestUnit();
