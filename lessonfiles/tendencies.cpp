// The progress log: loading, saving, and following units that are deleted, renamed,
// moved or copied.

#include "lessonfiles/tendencies.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/prompter.h"
#include "base/textfile.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/unitfile.h"
#include "lessonfiles/unitmatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString kUnitOpen = QStringLiteral("[Unit:");

// In memory folders are separated by "/", in the file by "\". A path is written in
// Windows-1252 like the rest of the file; a character the code page cannot hold (a
// unit made outside the program as "Łukasz/Słowa.wdu") is written as "<U+0141>", and so
// are "<" (which opens that form), "\" inside a name and control characters (a line
// break would split the line), so that every path reads back as it was. Names typed
// into the program never hold "<", so the form cannot clash with one of them; a "<"
// that does not open the exact form (an older log) is read as it stands.
bool needsEscape(char32_t c)
{
    return c == U'<' || c == U'\\' || c < 0x20 || !Text_IsCp1252(c);
}

QString unitToFile(const QString &unit)
{
    const bool plain
        = std::none_of(unit.cbegin(), unit.cend(), [](QChar c) { return c.isSurrogate() || needsEscape(c.unicode()); });
    if (plain) {
        QString u = unit;
        u.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return u;
    }
    QString u;
    u.reserve(unit.size() + 16);
    for (char32_t c : unit.toUcs4()) {
        if (c == U'/')
            u += QLatin1Char('\\');
        else if (needsEscape(c))
            u += QStringLiteral("<U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))
                + QLatin1Char('>');
        else
            u += QString::fromUcs4(&c, 1);
    }
    return u;
}

// "<U+" four to six hex digits ">" naming a character other than NUL and the surrogate
// halves: that character, and *length the length of the form; 0 otherwise.
char32_t escapedChar(const QString &text, qsizetype at, qsizetype *length)
{
    if (!QStringView(text).mid(at).startsWith(QLatin1String("<U+")))
        return 0;
    const qsizetype close = text.indexOf(QLatin1Char('>'), at + 3);
    if (close < 0 || close - at - 3 < 4 || close - at - 3 > 6)
        return 0;
    bool ok = false;
    const uint c = QStringView(text).mid(at + 3, close - at - 3).toUInt(&ok, 16);
    if (!ok || c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *length = close - at + 1;
    return char32_t(c);
}

QString unitFromFile(const QString &text)
{
    QString u = text;
    u.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!u.contains(QLatin1String("<U+")))
        return u;
    QString out;
    out.reserve(u.size());
    for (qsizetype i = 0; i < u.size();) {
        qsizetype length = 0;
        const char32_t c = escapedChar(u, i, &length);
        if (c != 0) {
            out += QString::fromUcs4(&c, 1);
            i += length;
        } else {
            out += u.at(i++);
        }
    }
    return out;
}

void freeSlot(TendencyEntry &e)
{
    e.Unit.clear();
    e.Results.assign(1, TendencyResult());
}

bool renameExact(TendencyLog &log, const QString &oldUnit, const QString &newUnit)
{
    bool changed = false;
    for (TendencyEntry &e : log) {
        if (!e.Unit.isEmpty() && e.Unit == oldUnit) {
            e.Unit = newUnit;
            changed = true;
        }
    }
    return changed;
}

bool copyEntry(TendencyLog &log, const QString &source, const QString &target)
{
    const int i = TendLog_IndexOf(log, source);
    if (i < 0)
        return false;
    TendencyEntry copy;
    copy.Unit = target;
    copy.Results = log[size_t(i)].Results;
    log.push_back(std::move(copy));
    return true;
}

} // namespace

// ---- Cores ----------------------------------------------------------------------------

bool TendLog_ParseResult(const QString &line, TendencyResult *result)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (!line.startsWith(QLatin1Char('#')) || comma < 0)
        return false;
    bool ok = false;
    const int score = QStringView(line).mid(1, comma - 1).trimmed().toInt(&ok);
    if (!ok || score < 0 || score > 100)
        return false;
    result->Score = score;
    result->DateText = line.mid(comma + 1);
    return true;
}

TendLogRead TendLog_Parse(QStringView text, const QString &version,
                          const std::function<bool(const QString &)> &unitExists, TendencyLog *log)
{
    log->assign(1, TendencyEntry());
    const QString versionLine = QStringLiteral("v") + version.toLower();
    int e = -1;
    bool skip = true; // results before the first unit line belong to no unit
    TextLines lines(text);
    QStringView line;
    while (lines.next(&line)) {
        if (line.startsWith(u'v', Qt::CaseInsensitive)) {
            if (line.toString().toLower() != versionLine)
                return TendLogRead::WrongVersion;
        } else if (line.startsWith(u'[')) {
            const QString unit
                = unitFromFile(line.mid(kUnitOpen.size(), line.size() - kUnitOpen.size() - 1).toString());
            // A NUL byte names no file; such a line is no unit of the log.
            skip = line.size() <= kUnitOpen.size() + 1 || line.contains(QChar(u'\0')) || !unitExists(unit);
            if (!skip) {
                ++e;
                if (size_t(e) >= log->size())
                    log->emplace_back();
                (*log)[size_t(e)].Unit = unit;
                (*log)[size_t(e)].Results.clear();
            }
        } else if (line.startsWith(u'#') && !skip) {
            // A unit keeps its ten newest results (the first ten); more are never written.
            std::vector<TendencyResult> &results = (*log)[size_t(e)].Results;
            TendencyResult r;
            if (results.size() < kTendsMaxResults && TendLog_ParseResult(line.toString(), &r))
                results.push_back(std::move(r));
        }
    }
    return TendLogRead::Ok;
}

QByteArray TendLog_Serialize(const TendencyLog &log, const QString &version)
{
    QString out;
    out.reserve(qsizetype(log.size()) * 200);
    out += QStringLiteral("v") + version + QStringLiteral("\r\n");
    for (const TendencyEntry &e : log) {
        if (e.Unit.isEmpty())
            continue;
        out += kUnitOpen;
        out += unitToFile(e.Unit);
        out += QStringLiteral("]\r\n");
        const size_t n = std::min(e.Results.size(), kTendsMaxResults);
        for (size_t r = 0; r < n; ++r) {
            out += QLatin1Char('#');
            out += QString::number(e.Results[r].Score);
            out += QLatin1Char(',');
            out += e.Results[r].DateText;
            out += QStringLiteral("\r\n");
        }
    }
    return Text_ToCp1252(out);
}

int TendLog_IndexOf(const TendencyLog &log, const QString &unit)
{
    if (unit.isEmpty())
        return -1; // an empty name would find the free slots
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].Unit == unit)
            return int(i);
    }
    return -1;
}

bool TendLog_Free(TendencyLog &log, const QString &unit)
{
    bool changed = false;
    for (const QString &u : UnitPath_WithCompanion(unit)) {
        const int i = TendLog_IndexOf(log, u);
        if (i >= 0) {
            freeSlot(log[size_t(i)]);
            changed = true;
        }
    }
    return changed;
}

bool TendLog_FreeDir(TendencyLog &log, const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const UnitFolder folder(dir);
    bool changed = false;
    for (TendencyEntry &e : log) {
        if (folder.holds(e.Unit)) {
            freeSlot(e);
            changed = true;
        }
    }
    return changed;
}

bool TendLog_Rename(TendencyLog &log, const QString &oldUnit, const QString &newUnit)
{
    bool changed = false;
    for (const UnitRename &r : UnitPath_Renames(oldUnit, newUnit))
        changed = renameExact(log, r.from, r.to) || changed;
    return changed;
}

bool TendLog_RenameDir(TendencyLog &log, const QString &oldDir, const QString &newDir)
{
    if (oldDir.isEmpty() || newDir.isEmpty())
        return false;
    const UnitFolder from(oldDir);
    const UnitFolder to(newDir);
    bool changed = false;
    for (TendencyEntry &e : log) {
        if (from.holds(e.Unit)) {
            e.Unit = from.movedTo(e.Unit, to);
            changed = true;
        }
    }
    return changed;
}

bool TendLog_Copy(TendencyLog &log, const QString &source, const QString &target)
{
    bool changed = false;
    for (const UnitRename &r : UnitPath_Renames(source, target))
        changed = copyEntry(log, r.from, r.to) || changed;
    return changed;
}

QByteArray TendMoves_Serialize(const std::vector<TendMove> &moves)
{
    QString out;
    for (const TendMove &m : moves) {
        out += m.kind == TendMoveKind::Folder ? QStringLiteral("folder") : QStringLiteral("unit");
        out += QLatin1Char('\t') + unitToFile(m.from) + QLatin1Char('\t') + unitToFile(m.to) + QStringLiteral("\r\n");
    }
    return Text_ToCp1252(out);
}

std::vector<TendMove> TendMoves_Parse(const QByteArray &text)
{
    std::vector<TendMove> moves;
    const QString decoded = Text_FromCp1252(text);
    TextLines lines(decoded);
    QStringView line;
    while (lines.next(&line)) {
        const QList<QStringView> parts = line.split(u'\t');
        if (parts.size() != 3 || parts[1].isEmpty() || parts[2].isEmpty())
            continue;
        TendMove m;
        if (parts[0] == u"folder")
            m.kind = TendMoveKind::Folder;
        else if (parts[0] != u"unit")
            continue;
        m.from = unitFromFile(parts[1].toString());
        m.to = unitFromFile(parts[2].toString());
        moves.push_back(std::move(m));
    }
    return moves;
}

bool TendLog_FinishMoves(TendencyLog &log, const std::vector<TendMove> &moves,
                         const std::function<bool(const QString &)> &exists)
{
    return TendMoves_Follow(log, moves, exists, TendLog_Rename, TendLog_RenameDir);
}

void TendLog_Prune(TendencyLog &log, const std::function<bool(const QString &)> &unitExists)
{
    log.erase(std::remove_if(log.begin(), log.end(),
                             [&](const TendencyEntry &e) { return e.Unit.isEmpty() || !unitExists(e.Unit); }),
              log.end());
    if (log.empty())
        log.assign(1, TendencyEntry());
}

// ---- The procedures on AppState.tendencies --------------------------------------------

namespace {
void followUnits(const QString &from, const QString &to,
                 bool (*change)(TendencyLog &, const QString &, const QString &))
{
    const QString fromRel = Path_GetUserRelative(from);
    const QString toRel = Path_GetUserRelative(to);
    if (fromRel.isEmpty() || toRel.isEmpty())
        return;
    change(AppState.tendencies, fromRel, toRel);
    Tends_Save();
}
} // namespace

QString Tends_FilePath()
{
    if (!User_IsLoggedIn())
        return QString();
    return AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name + QStringLiteral("/options/DataTends.dat");
}

QString Tends_MovesFilePath()
{
    if (!User_IsLoggedIn())
        return QString();
    return AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name + QStringLiteral("/options/DataTends.moves");
}

namespace {

// The journal's moves; none when there is no journal or it cannot be read.
std::vector<TendMove> readMoves(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return TendMoves_Parse(f.read(kTendsMaxFileBytes));
}

// The journal written whole and on the disk before a file moves; "" when it was, the
// cause otherwise.
QString writeMoves(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return f.errorString();
    if (::fsync(f.handle()) != 0) {
        f.cancelWriting();
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    return f.commit() ? QString() : f.errorString();
}

bool entryExists(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// The files' part of a unit's move that a kill cut short: each companion file (unknown
// entries, languages) follows its unit when it stayed behind.
void finishCompanions(const std::vector<TendMove> &moves, const QString &usersDir)
{
    for (const TendMove &m : moves) {
        if (m.kind != TendMoveKind::Unit || entryExists(usersDir + m.from))
            continue;
        const QStringList froms = Path_CompanionForms(m.from);
        const QStringList tos = Path_CompanionForms(m.to);
        for (qsizetype i = 0; i < froms.size(); ++i) {
            const QString from = usersDir + froms[i];
            const QString to = usersDir + tos[i];
            if (entryExists(from) && !entryExists(to))
                QFile::rename(from, to);
        }
    }
}

} // namespace

bool Tends_BeginMove(TendMoveKind kind, const QString &oldPath, const QString &newPath)
{
    const QString path = Tends_MovesFilePath();
    const QString fromRel = Path_GetUserRelative(oldPath);
    const QString toRel = Path_GetUserRelative(newPath);
    if (path.isEmpty() || fromRel.isEmpty() || toRel.isEmpty())
        return true; // nothing of the log follows such a move
    std::vector<TendMove> moves = readMoves(path);
    moves.push_back({ kind, fromRel, toRel });
    const QString optionsDir = QFileInfo(path).absolutePath();
    if (QFileInfo(QFileInfo(optionsDir).absolutePath()).isDir())
        QDir().mkpath(optionsDir);
    const QString error = writeMoves(path, TendMoves_Serialize(moves));
    if (error.isEmpty())
        return true;
    Error_Report(QStringLiteral("Fehler beim Schreiben des Lernfortschrittsprotokolls."),
                 QStringLiteral("Module1_Tends_BeginMove()"), File_Failure(path, error, true).details(), 0);
    return false;
}

void Tends_Load()
{
    AppState.tendencies.assign(1, TendencyEntry());
    const QString path = Tends_FilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    TextFileResult read;
    TendLogRead r = TendLogRead::Ok;
    std::vector<TendMove> pending;
    try {
        QString text;
        read = TextFile_Read(path, &text, kTendsMaxFileBytes);
        if (read.ok) {
            const QString usersDir = AppInfo.usersDir + QLatin1Char('/');
            const auto unitExists = [&usersDir](const QString &unit) { return File_Exists(usersDir + unit); };
            // Moves that a kill cut short are finished before the log drops the units that
            // are gone: their results are under the old names.
            pending = readMoves(Tends_MovesFilePath());
            if (pending.empty()) {
                r = TendLog_Parse(text, AppInfo.logFormatVersion, unitExists, &AppState.tendencies);
            } else {
                finishCompanions(pending, usersDir);
                r = TendLog_Parse(
                    text, AppInfo.logFormatVersion, [](const QString &) { return true; }, &AppState.tendencies);
                TendLog_FinishMoves(AppState.tendencies, pending,
                                    [&usersDir](const QString &p) { return entryExists(usersDir + p); });
                TendLog_Prune(AppState.tendencies, unitExists);
            }
        }
    } catch (const std::bad_alloc &) {
        read = TextFile_OutOfMemory();
    }
    if (!read.ok) {
        AppState.tendencies.assign(1, TendencyEntry());
        Error_Report(QStringLiteral("Fehler beim Laden des Lernfortschrittsprotokolls."),
                     QStringLiteral("Module1_Tends_Load()"), File_ReadFailure(path, read).details(), 0);
        return;
    }
    if (r == TendLogRead::WrongVersion) {
        MsgBox(QStringLiteral("Das Format der Tendenz-Datei ist ungültig! Die Lernprotokollierung kann nicht "
                              "angezeigt werden.\n"
                              "Weitere Fehler sind nicht ausgeschlossen!"),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The finished moves are written at once, which also removes the journal.
    if (!pending.empty())
        Tends_Save();
}

void Tends_Save()
{
    const QString path = Tends_FilePath();
    if (path.isEmpty())
        return;
    File_DeactivateReadOnly(path);
    if (File_IsReadOnly(path)) {
        MsgBox(QStringLiteral("Konnte Lernfortschrittsprotokoll nicht schreiben, da Datei schreibgeschützt!"),
               MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The "options" folder is made at login; should it have gone since, it is made again
    // inside the (existing) user folder rather than losing the log.
    const QString optionsDir = QFileInfo(path).absolutePath();
    if (QFileInfo(QFileInfo(optionsDir).absolutePath()).isDir())
        QDir().mkpath(optionsDir);
    const TextFileResult w = TextFile_WriteAll(path, TendLog_Serialize(AppState.tendencies, AppInfo.logFormatVersion));
    if (!w.ok) {
        Error_Report(QStringLiteral("Fehler beim Schreiben des Lernfortschrittsprotokolls."),
                     QStringLiteral("Module1_Tends_Save()"), File_Failure(path, w.error, true).details(), 0);
        return;
    }
    // The log on disk now follows every move made so far: the journal is done with.
    const QString moves = Tends_MovesFilePath();
    if (QFileInfo::exists(moves))
        QFile::remove(moves);
}

int Tends_GetIndex(const QString &unit)
{
    return TendLog_IndexOf(AppState.tendencies, unit);
}

TendencyResult Tends_ParseResult(const QString &line)
{
    TendencyResult r;
    TendLog_ParseResult(line, &r);
    return r;
}

// Each change is followed by a save, as is each operation on a unit of the log: a change
// kept in memory after a failed save (a read-only file) is written with the next one.
void Tends_Delete(const QString &unit)
{
    if (unit.isEmpty())
        return;
    TendLog_Free(AppState.tendencies, unit);
    Tends_Save();
}

void Tends_DeleteDir(const QString &dir)
{
    if (dir.isEmpty())
        return;
    TendLog_FreeDir(AppState.tendencies, dir);
    Tends_Save();
}

// The three operations on absolute paths: both made relative to the users folder (a
// path outside it changes nothing), the log changed, then saved.
void Tends_Rename(const QString &oldPath, const QString &newPath)
{
    followUnits(oldPath, newPath, TendLog_Rename);
}

void Tends_RenameDir(const QString &oldPath, const QString &newPath)
{
    followUnits(oldPath, newPath, TendLog_RenameDir);
}

void Tends_Copy(const QString &source, const QString &target)
{
    followUnits(source, target, TendLog_Copy);
}
