#pragma once
// The schedule of due entries: for every entry of a unit that has been answered in a
// test, its memory state (lessonfiles/fsrs.h) and the day it is due again, per user in
// Users/<name>/options/Schedule.dat, held in memory as the current schedule.
//
// File: UTF-8, LF line ends. First the version line "Wendrel-Schedule v1", then one line
// per entry, its fields separated by tabs:
//   <unit>  <key>  <stability>  <difficulty>  <last review>  <due>  <reviews>  <lapses>
// The unit is its path relative to the users folder with "/" between folders (a "%", tab
// or line break of a name written "%25", "%09", "%0A", "%0D"); the key is 16 hex digits
// of the entry's foreign and native text (Sched_Key); the days are YYYY-MM-DD. Besides,
// one line per unit and day of the last 30 days on which entries that were due were
// answered: "=<unit>  <day>  <answers>  <right>", the retention actually reached.
// Lines that cannot be read are skipped; the other lines stay.
//
// The entries follow their units like the progress log: a deleted unit's lines go, a
// renamed or moved unit's lines follow it, a copied unit starts new. A move cut short
// by a kill is finished at the next login from the progress log's move journal
// (Sched_Load must run before Tends_Load, whose save removes the journal).

#include "base/records.h"
#include "lessonfiles/fsrs.h"
#include "lessonfiles/tendencies.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

struct SchedCard {
    double stability = 0;
    double difficulty = 0;
    qint64 lastDay = 0; // day numbers (QDate's Julian day)
    qint64 dueDay = 0;
    int reviews = 0;
    int lapses = 0;
};

struct SchedRecall {
    int answers = 0; // answers to entries that were due
    int right = 0;
};

struct SchedUnit {
    QHash<quint64, SchedCard> cards;
    std::map<qint64, SchedRecall> recall; // by day, the last 30 days
};
using ScheduleStore = QHash<QString, SchedUnit>; // by unit, relative to the users folder

// An entry's key: a 64-bit FNV-1a hash of its foreign text, a unit separator and its
// native text. Pronunciation and remark are not part of it.
quint64 Sched_Key(const QString &foreign, const QString &native);

// Entries with a stability of this many days or more count as known.
constexpr double kSchedKnownDays = 21;
// The answers of so many days make the retention reached.
constexpr int kSchedRecallDays = 30;
// A schedule of 100,000 entries has about 8 MB; a larger file is refused unread.
constexpr qint64 kSchedMaxFileBytes = 64 * 1024 * 1024;

// ---- The file ---------------------------------------------------------------------------

enum class SchedRead { Ok, WrongVersion };
SchedRead SchedStore_Parse(const QByteArray &bytes, ScheduleStore *store);
QByteArray SchedStore_Serialize(const ScheduleStore &store);

// ---- Following the units (relative paths; true when the store changed) ------------------

bool SchedStore_Delete(ScheduleStore &store, const QString &unit); // the unit and its companion
bool SchedStore_DeleteDir(ScheduleStore &store, const QString &dir);
bool SchedStore_Rename(ScheduleStore &store, const QString &oldUnit, const QString &newUnit);
bool SchedStore_RenameDir(ScheduleStore &store, const QString &oldDir, const QString &newDir);
// Each move of the journal whose source is gone, in order.
bool SchedStore_FinishMoves(ScheduleStore &store, const std::vector<TendMove> &moves,
                            const std::function<bool(const QString &path)> &exists);
bool SchedStore_Prune(ScheduleStore &store, const std::function<bool(const QString &unit)> &unitExists);

// ---- Answers, edits and what is due ----------------------------------------------------

// Records a test's answer to an entry on `today`: a new entry gets its first state, a
// known one its next; the due day lies where recall falls to `retention`. An answer to
// an entry that was due counts for the retention reached.
void SchedStore_Answer(ScheduleStore &store, const QString &unit, quint64 key, FsrsRating rating, qint64 today,
                       double retention);

// The unit's entries before and after an edit (their keys in unit order): entries kept
// keep their lines; an entry whose texts changed in place carries its line to its new
// key; the lines of removed entries go. Changed in place: when as many entries went as
// came, the ones that went pass to the ones that came in order; otherwise an entry that
// went passes to the one that came at the same place in the unit.
bool SchedStore_Rekey(ScheduleStore &store, const QString &unit, const std::vector<quint64> &before,
                      const std::vector<quint64> &after);

// The keys of a unit's entries, main and secondary, in unit order (empty ones left out).
std::vector<quint64> Sched_UnitKeys(const std::vector<MainVoc> &vocs);

// How many entries were answered today for the first time, and how many again.
struct SchedToday {
    int fresh = 0;
    int reviews = 0;
};
SchedToday SchedStore_DoneToday(const ScheduleStore &store, qint64 today);

// The entries of a unit due on or before `day`, without a limit.
int SchedStore_DueCount(const ScheduleStore &store, const QString &unit, qint64 day);

// A unit's figures for the progress view. `keys` are the unit's entries.
struct SchedUnitStats {
    int fresh = 0; // never answered in a test
    int learning = 0;
    int known = 0; // stability of kSchedKnownDays or more
    int recallAnswers = 0; // answers to due entries, the last 30 days
    int recallRight = 0;
    std::vector<int> forecast; // due on today (overdue included), tomorrow, ...
};
SchedUnitStats SchedStore_UnitStats(const ScheduleStore &store, const QString &unit, const std::vector<quint64> &keys,
                                    qint64 today, int days = 14);

// ---- The current user's schedule -------------------------------------------------------

ScheduleStore &Sched_Store();
QString Sched_FilePath(); // "" when nobody is logged in
// Reads the current user's schedule, finishes the moves of the progress log's journal
// or, when there are none, drops the lines of units that are gone (saving when that
// changed anything).
void Sched_Load();
// Writes the schedule (write-then-replace); false after a report when it could not.
bool Sched_Save();
// Saves when an answer or edit changed the schedule since the last save.
void Sched_SaveIfChanged();
void Sched_MarkChanged();
void Sched_Reset(); // empty, for the next user or test

// The lesson manager's operations, relative (Delete*) and absolute (Rename*) paths as
// the progress log's; each saves at once when the schedule changed.
void Sched_Delete(const QString &unit);
void Sched_DeleteDir(const QString &dir);
void Sched_Rename(const QString &oldPath, const QString &newPath);
void Sched_RenameDir(const QString &oldPath, const QString &newPath);
// The editor's save of a unit (absolute path): the entries' keys in the file before the
// save (none when the schedule holds nothing of the unit), and afterwards the lines
// following the saved entries (SchedStore_Rekey), saved at once when they changed.
std::vector<quint64> Sched_KeysBeforeSave(const QString &path);
void Sched_FollowEdit(const QString &path, const std::vector<quint64> &before, const std::vector<MainVoc> &after);

// ---- The user's choices ----------------------------------------------------------------

struct SchedSettings {
    bool dueOnly = false; // "Nur fällige Vokabeln abfragen"
    int newPerDay = 20; // "Neue Vokabeln pro Tag"
    int reviewsPerDay = 200; // "Wiederholungen pro Tag"
    int retention = 90; // "Behaltensquote", per cent, 70-97
};
// Kept in Users/<name>/options/Schedule.ini (not in the option sets).
SchedSettings Sched_Settings();
void Sched_SetSettings(const SchedSettings &settings);
