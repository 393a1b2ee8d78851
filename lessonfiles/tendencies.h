#pragma once
// The progress log: the last ten scores of every tested unit, per user, in
// Users/<name>/options/DataTends.dat, held in memory as AppState.tendencies.
//
// File: "v1.00", then per unit "[Unit:Name\Folder\Unit.wdu]" followed by up to ten lines
// "#<score>,<DD.MM.YY HH:MM>", newest first; Windows-1252, CR LF, bare lines. Folders are
// separated by "\" on disk (as the Windows program wrote them) and by "/" in memory. A
// character of a path that Windows-1252 cannot hold is written "<U+hex>" (as are "<",
// a "\" inside a name and control characters) and read back, so no unit's results are
// lost to its name.
// Slots with an empty Unit are free: they are not written and go at the next login.
//
// The Tends_* procedures work on AppState.tendencies and save at once; the TendLog_*
// functions below do the work on a log passed in, so that they can be tested alone.

#include "base/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

void Tends_Load();
void Tends_Save();
int Tends_GetIndex(const QString &unit);
TendencyResult Tends_ParseResult(const QString &line);
void Tends_Delete(const QString &unit);
void Tends_DeleteDir(const QString &dir);
void Tends_Rename(const QString &oldPath, const QString &newPath);
void Tends_RenameDir(const QString &oldPath, const QString &newPath);
void Tends_Copy(const QString &source, const QString &target);

// The current user's log file ("" when nobody is logged in).
QString Tends_FilePath();

// ---- Moves under way -------------------------------------------------------------------
// A rename or move of a unit or folder moves its files first and has the log follow
// afterwards. So that a program ended in between (killed, the power gone) loses no
// result, the move is written to a journal beside the log (DataTends.moves) before the
// files move; every save of the log that succeeds removes the journal. At the next login
// each move of the journal whose source is gone is finished, in order (the log follows
// it, and a unit's companion file that stayed behind follows its unit), before the log
// drops the units that are gone.
enum class TendMoveKind { Unit, Folder };
struct TendMove {
    TendMoveKind kind = TendMoveKind::Unit;
    QString from; // relative to the users folder, "/" between folders
    QString to;
};
// Adds the move (absolute paths) to the journal, written whole and synced. False, after
// a report, when the journal could not be written: the files must not move then.
bool Tends_BeginMove(TendMoveKind kind, const QString &oldPath, const QString &newPath);
// The current user's journal file ("" when nobody is logged in).
QString Tends_MovesFilePath();

// ---- Parameter-taking cores -----------------------------------------------------------

// Parses a result line "#85,12.12.02 18:55"; false for a line without comma or with a
// score that is not a whole number from 0 to 100.
bool TendLog_ParseResult(const QString &line, TendencyResult *result);

// A unit's results in the file: its ten newest.
constexpr size_t kTendsMaxResults = 10;
// No log comes near this size (one of 5,000 units with ten results each has about
// 1.4 MB): a larger file is refused unread.
constexpr qint64 kTendsMaxFileBytes = 16 * 1024 * 1024;

enum class TendLogRead { Ok, WrongVersion };
// Builds the log from the file's text. Units for which unitExists() is false are
// dropped with their results, and so are unit lines whose path holds a NUL byte; result
// lines before any unit line, unreadable result lines and results after a unit's tenth
// are skipped. On a wrong version line the log keeps what came before it.
TendLogRead TendLog_Parse(QStringView text, const QString &version,
                          const std::function<bool(const QString &unit)> &unitExists, TendencyLog *log);
// The whole file: the version line, then every used slot with its ten newest results.
QByteArray TendLog_Serialize(const TendencyLog &log, const QString &version);

int TendLog_IndexOf(const TendencyLog &log, const QString &unit);
// Each returns true when the log changed.
bool TendLog_Free(TendencyLog &log, const QString &unit); // the unit and its companion
bool TendLog_FreeDir(TendencyLog &log, const QString &dir);
bool TendLog_Rename(TendencyLog &log, const QString &oldUnit, const QString &newUnit);
bool TendLog_RenameDir(TendencyLog &log, const QString &oldDir, const QString &newDir);
bool TendLog_Copy(TendencyLog &log, const QString &source, const QString &target);

// The journal's text: one line per move, "unit" or "folder", the source and the target,
// separated by tabs (the paths written as in the log, so no tab or line break is left
// in them). Lines that are not such a move are skipped.
QByteArray TendMoves_Serialize(const std::vector<TendMove> &moves);
std::vector<TendMove> TendMoves_Parse(const QByteArray &text);
// Has a store of lines kept by unit path (the log, the schedule) follow each move of the
// journal whose source is gone (by `exists`, given paths relative to the users folder),
// in order: a unit's move by `followUnit`, a folder's by `followDir`. A move whose source
// is still there did not happen (or only its copy did): the store already fits the files.
// The target need not be there: a later move of the journal may have taken it on. True
// when the store changed.
template <class Store>
bool TendMoves_Follow(Store &store, const std::vector<TendMove> &moves,
                      const std::function<bool(const QString &path)> &exists,
                      bool (*followUnit)(Store &, const QString &, const QString &),
                      bool (*followDir)(Store &, const QString &, const QString &))
{
    bool changed = false;
    for (const TendMove &m : moves) {
        if (exists(m.from))
            continue;
        const auto follow = m.kind == TendMoveKind::Folder ? followDir : followUnit;
        changed = follow(store, m.from, m.to) || changed;
    }
    return changed;
}
// Has the log follow each move, in order, whose source is gone (by `exists`, given paths
// relative to the users folder). True when the log changed.
bool TendLog_FinishMoves(TendencyLog &log, const std::vector<TendMove> &moves,
                         const std::function<bool(const QString &path)> &exists);
// Drops the units for which unitExists() is false, with their results.
void TendLog_Prune(TendencyLog &log, const std::function<bool(const QString &unit)> &unitExists);
