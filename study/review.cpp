/*
 * Records the outcome of a finished run for the review window. Results_RecordTest and
 * Results_PracticeSummary both fill a ReviewSummary from StudyRun through fillCounts. Only
 * Results_RecordTest adds to the progress log, saves it and sets the unit file's last-test date.
 * Results_Overview only reads the log. Files_SaveUnknownVocs rewrites or removes the unit's
 * companion file of unknown entries and drops that file's log history, and Results_NextTestUnit
 * moves AppState.study on through TestUnits.
 */
#include "study/review.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "base/textfile.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "study/missedvocs.h"
#include "study/studymath.h"
#include "studysettings/unitnames.h"

#include <QFileInfo>

namespace {

QString unitFullPath(const QString &relativePath)
{
    // Unit paths kept in AppState and the log are relative to the users folder; this joins one to
    // it.
    return AppInfo.usersDir + QLatin1Char('/') + relativePath;
}

QString captionFor(const QString &name)
{
    return QStringLiteral("Lernerfolg (") + name + QLatin1Char(')');
}

void reportUnknownVocsFailure(const FileFailure &failure)
{
    Error_Report(QStringLiteral("Fehler beim Schreiben der Datei (ungekonnte Vokabeln)"),
                 QStringLiteral("frmResult_Files_SaveUnknownVocs()"), failure.details(), 0);
}

// The file of unknown entries as a unit of main entries, created and tested today.
std::vector<MainVoc> unknownAsUnit(const std::vector<StudyVoc> &unknown)
{
    std::vector<MainVoc> vocs;
    vocs.reserve(unknown.size());
    for (const StudyVoc &v : unknown)
        vocs.push_back(MainVoc { v.Foreign, v.Native, v.Pronun, v.Remark, {} });
    return vocs;
}

// The counts, percentage, grade and date of the run just finished.
void fillCounts(ReviewSummary &s, const QDateTime &now)
{
    s.vocCount = Study_CountedEntries(StudyRun);
    s.countText = StudyRun.EndedEarly ? QStringLiteral("%1 (von %2)").arg(s.vocCount).arg(StudyRun.VocCount)
                                      : QString::number(s.vocCount);
    s.rightCount = StudyRun.RightCount;
    // A run with no counted entries is given 0 % without calling Study_Percentage.
    s.percent = s.vocCount > 0 ? Study_Percentage(s.rightCount, s.vocCount) : 0;
    s.grade = Study_GradeText(s.percent);
    s.dateText = Results_DateText(now);
}

} // namespace

ReviewSummary Results_RecordTest(const QDateTime &now)
{
    const QString unit = AppState.study.UnitPath;
    ReviewSummary s;
    s.caption = captionFor(Study_ResultUnitName(unit));
    fillCounts(s, now);

    // A file of unknown entries has its own history under its ".wd1" path.
    TendencyLog &log = AppState.tendencies;
    // If the index is outside the log, TendLog_AddResult starts a new entry. Either way, the
    // returned index names the entry that now holds this result at its front.
    const int index = TendLog_AddResult(log, Tends_GetIndex(unit), unit, TendencyResult { s.percent, s.dateText });
    s.chart = Results_TrendChart(log[size_t(index)].Results);
    // The log is saved at once, before the unit file's last-test date is written.
    Tends_Save();

    FileWDU_ChangePropLastTest(unitFullPath(unit), Unit_DateText(now.date()));
    return s;
}

ReviewSummary Results_PracticeSummary(const QDateTime &now)
{
    const QString unit = AppState.study.UnitPath;
    ReviewSummary s;
    s.caption = QStringLiteral("Übung (") + Study_ResultUnitName(unit) + QLatin1Char(')');
    fillCounts(s, now);
    const int index = Tends_GetIndex(unit);
    // A unit with no log entry gets no chart; the counts and grade are still filled.
    if (index >= 0)
        s.chart = Results_TrendChart(AppState.tendencies[size_t(index)].Results);
    return s;
}

bool Results_Overview(const QString &relativeUnitPath, ReviewSummary *summary)
{
    const int index = Tends_GetIndex(relativeUnitPath);
    if (index < 0 || AppState.tendencies[size_t(index)].Results.empty())
        return false;
    const std::vector<TendencyResult> &results = AppState.tendencies[size_t(index)].Results;
    ReviewSummary s;
    // The caption shows the path without its last four characters.
    s.caption = captionFor(relativeUnitPath.left(relativeUnitPath.size() - 4));
    // The log's results are newest first, so the front is the last recorded test.
    s.percent = results.front().Score;
    s.dateText = results.front().DateText;
    s.chart = Results_TrendChart(results);
    *summary = s;
    return true;
}

QString Results_NotTestedMessage()
{
    return QStringLiteral("Diese Lektion wurde noch nicht abgefragt!");
}

void Files_SaveUnknownVocs(const QDate &today)
{
    // Only a unit has a file of unknown entries; a run over such a file keeps it.
    if (!AppState.study.UnitPath.endsWith(QLatin1String(".wdu")))
        return;
    if (StudyRun.EndedEarly || StudyRun.Practising)
        return;
    // Path_CompanionForm gives the relative path of the unit's file of unknown entries, under
    // which that file's own history is logged.
    const QString relativeFile = Path_CompanionForm(AppState.study.UnitPath);
    const QString file = unitFullPath(relativeFile);
    const bool existed = QFileInfo::exists(file);
    // The history is dropped only after the file was removed or written, so every failure path
    // returns before it. It is dropped when the file existed or the log still has an entry under
    // its path.
    const auto dropHistory = [&]() {
        if (existed || Tends_GetIndex(relativeFile) >= 0)
            Tends_Delete(relativeFile);
    };

    if (UnknownList.empty()) {
        FileFailure failure;
        // A missing file needs no removal; a failed removal is reported and leaves the history in
        // place.
        if (existed && !File_Remove(file, &failure)) {
            reportUnknownVocsFailure(failure);
            return;
        }
        dropHistory();
        return;
    }

    UnitProps props;
    props.Description = AppState.study.Props.Description;
    props.Intro = AppState.study.Props.Intro;
    props.Created = Unit_DateText(today);
    props.LastTest = props.Created;
    // The new file replaces the old one only once it is complete, so a failed write
    // keeps the previous test's entries and their history.
    File_DeactivateReadOnly(file);
    const TextFileResult w
        = TextFile_WriteAll(file, Unit_Serialize(unknownAsUnit(UnknownList), props, AppInfo.unitFormatVersion));
    if (!w.ok) {
        reportUnknownVocsFailure(File_Failure(file, w.error, true));
        return;
    }
    dropHistory();
}

bool Results_NextTestUnit()
{
    StudySettings &study = AppState.study;
    // UnitIndex still names the unit just tested; when it is the last one, nothing changes.
    if (study.UnitIndex + 1 >= int(TestUnits.size()))
        return false;
    ++study.UnitIndex;
    const QString path = TestUnits[size_t(study.UnitIndex)].Path;
    // UnitPath moves on before the existence check, so a missing next file leaves the study
    // settings pointing at that unit.
    study.UnitPath = Path_GetUserRelative(path);
    if (!File_Exists(path))
        return false;
    return Files_LoadUnit(path) == UnitLoad::Loaded;
}
