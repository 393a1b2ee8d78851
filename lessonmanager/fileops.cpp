/*
 * Carries out the lesson manager's folder and unit operations on disk. Each public function first
 * turns the window's relative folder or unit name into a path. It refuses paths that lead outside
 * the user's folder, asks its question, performs the file steps through the helpers in the
 * anonymous namespace and only then updates the schedule and progress log. Each removal, rename
 * and copy calls LessonManager_Fault first and LessonManager_StepDone after success. Renames and
 * moves of units call Tends_BeginMove before the first file on disk changes.
 */
#include "lessonmanager/fileops.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/textfile.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/lessonmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

// Compared exactly, with upper and lower case counting, so only this spelling is refused.
const QString kOptions = QStringLiteral("options");

bool isBelow(const QString &path, const QString &folder)
{
    // Needs "/" after the folder, so "/u/Anna2" is not below "/u/Anna". An empty folder, as when
    // no user is logged in, holds nothing.
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

QString userFolderReal()
{
    if (!User_IsLoggedIn())
        return QString();
    // canonicalFilePath resolves links and returns "" for a folder that does not exist.
    return QFileInfo(AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name).canonicalFilePath();
}

// A file or folder is there, be it a link that leads nowhere.
bool entryExists(const QString &path)
{
    const QFileInfo fi(path);
    // QFileInfo::exists follows links, so it alone reports a dangling link as absent.
    return fi.exists() || fi.isSymLink();
}

QString relative(const QString &folder, const QString &name)
{
    // Builds the relative key used by Sched_* and Tends_*: "Anna/Englisch" and "Verben" give
    // "Anna/Englisch/Verben.wdu".
    return folder + QLatin1Char('/') + name + QStringLiteral(".wdu");
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Refuses, before anything is asked, to change what lies outside the user's folder.
bool refusedOutside(const QStringList &paths, bool throughLinks)
{
    for (const QString &p : paths) {
        // Stops at the first path that leads out, so at most one message is shown.
        if (FileOps_LeadsOutside(p, throughLinks)) {
            MsgBox(QStringLiteral("Dieser Ordner oder diese Lektion liegt außerhalb Ihres Benutzerordners "
                                  "(über eine symbolische Verknüpfung erreicht).\n"
                                  "Dort werden keine Lektionen und Ordner verändert."),
                   MsgButtons::OK, MsgIcon::Critical);
            return true;
        }
    }
    return false;
}

bool refuseInvalidName(const QString &name)
{
    if (Name_IsValid(name))
        return false;
    MsgBox(QStringLiteral("Der Name enthält eines der folgenden unzulässigen Zeichen:\n"
                          "/  \\  *  ?  <  >  \"  :  |"),
           MsgButtons::OK, MsgIcon::Critical);
    return true;
}

// "options" holds the user's program data beside the units and is never shown in the tree:
// a folder of that name would hide its units.
bool refuseReservedFolderName(const QString &name)
{
    if (name != kOptions)
        return false;
    MsgBox(QStringLiteral("Der Ordnername \"options\" ist für die Einstellungen von Wendrel reserviert.\n"
                          "Bitte geben Sie einen anderen Namen ein!"),
           MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

// Removes a file, or a link without touching what it points to.
bool removeEntry(const QString &path)
{
    if (LessonManager_Fault(QStringLiteral("remove"), path) || !QFile::remove(path))
        return false;
    LessonManager_StepDone(QStringLiteral("remove"), path);
    return true;
}

// Removes a folder with everything in it. Links inside are removed as links; a folder
// without write permission has it granted first, so that its entries can go.
bool removeTree(const QString &path)
{
    const QFileInfo fi(path);
    // The link test comes first, so a link to a folder is removed as a link and never descended
    // into.
    if (fi.isSymLink() || !fi.isDir())
        return removeEntry(path);
    // Read and execute are added along with write, because without them the folder could not be
    // listed or its entries reached.
    QFile::setPermissions(
        path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QStringList entries
        = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &e : entries) {
        // Stops at the first entry that cannot go. Entries already removed stay removed.
        if (!removeTree(path + QLatin1Char('/') + e))
            return false;
    }
    // Runs after the folder's entries are gone, because rmdir removes only an empty folder.
    return !LessonManager_Fault(QStringLiteral("remove"), path) && QDir().rmdir(path);
}

bool renameEntry(const QString &from, const QString &to)
{
    if (LessonManager_Fault(QStringLiteral("rename"), from))
        return false;
    const bool renamed
        = QFileInfo(from).isDir() && !QFileInfo(from).isSymLink() ? QDir().rename(from, to) : QFile::rename(from, to);
    if (renamed)
        LessonManager_StepDone(QStringLiteral("rename"), from);
    return renamed;
}

// Copies `from` over `to` as a whole: the copy is written completely beside `to` and only
// then replaces it, so a failed copy leaves `to` as it was. The copy keeps the source's
// write protection.
bool copyWhole(const QString &from, const QString &to)
{
    if (LessonManager_Fault(QStringLiteral("copy"), to))
        return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // A read error ends the copy before the target is touched.
    if (in.error() != QFileDevice::NoError)
        return false;
    in.close();
    // The target's read-only state is cleared through File_DeactivateReadOnly before
    // TextFile_WriteAll replaces it.
    if (!File_DeactivateReadOnly(to) || !TextFile_WriteAll(to, bytes).ok)
        return false;
    // Set after writing, so a write-protected source gives a write-protected copy. Its result is
    // not checked.
    QFile::setPermissions(to, QFile::permissions(from));
    LessonManager_StepDone(QStringLiteral("copy"), to);
    return true;
}

void reportKill(const QString &path)
{
    Error_Report(QStringLiteral("Der Ordner/Die Lektion konnte nicht gelöscht werden!"),
                 QStringLiteral("frmFileHandler_Files_KillFileOrDir()"),
                 QStringLiteral("Quelle: ") + quoted(path) + QStringLiteral("; Ziel: \"\""), 0);
}

void reportRename(const QString &from, const QString &to)
{
    Error_Report(QStringLiteral("Umbennenen war nicht möglich!"),
                 QStringLiteral("frmFileHandler_Files_RenameFileOrDir"),
                 QStringLiteral("Quelle: ") + quoted(from) + QStringLiteral("; Ziel: ") + quoted(to), 0);
}

void reportPaste(const QString &from, const QString &to)
{
    Error_Report(QStringLiteral("Dateioperation konnte nicht ausgeführt werden!"),
                 QStringLiteral("frmFileHandler_Files_PasteSourceFile"),
                 QStringLiteral("Quelle: ") + quoted(from) + QStringLiteral("; Ziel: ") + quoted(to), 0);
}

// The new name typed into the rename box, trimmed; "" when cancelled or refused.
QString askNewName(const QString &prompt, const QString &title, const QString &current)
{
    // The box shows the current name. Since the input is trimmed, typing only spaces counts as a
    // cancel.
    const QString typed = InputBox(prompt + QLatin1Char('\n') + quoted(current), title, current).trimmed();
    if (typed.isEmpty() || refuseInvalidName(typed))
        return QString();
    return typed;
}

void refuseExisting(const QString &what)
{
    MsgBox(QStringLiteral("Der angegebene %1 existiert bereits.\nBitte geben Sie einen anderen Namen ein!").arg(what),
           MsgButtons::OK, MsgIcon::Critical);
}

// True when both paths name one file, also when one of them is reached through a link.
bool sameFile(const QString &a, const QString &b)
{
    // The first test catches spellings of one path, such as "a//b" and "a/b". The canonical test
    // catches links. A missing `a` has no canonical path and so never matches here.
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString ra = QFileInfo(a).canonicalFilePath();
    return !ra.isEmpty() && ra == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool FileOps_LeadsOutside(const QString &path, bool throughLinks)
{
    // With no user logged in, `user` is "". isBelow then never holds, so every existing entry
    // counts as outside.
    const QString user = userFolderReal();
    const QFileInfo fi(path);
    // Only the parent folder is resolved, so an entry that is itself a link is judged first by
    // where the link lies.
    const QString folderReal = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (folderReal.isEmpty())
        return false; // nothing there to change; the operation itself fails and says so
    // The resolved folder is joined with the entry's own, unresolved name.
    const QString real = folderReal + QLatin1Char('/') + fi.fileName();
    // An entry that resolves to the user's folder itself passes, even when its unresolved location
    // lies elsewhere.
    if (!isBelow(real, user) && fi.canonicalFilePath() != user)
        return true;
    // A link whose target is outside counts as outside. So does a dangling link, since its empty
    // canonical path is below nothing.
    return throughLinks && fi.isSymLink() && !isBelow(fi.canonicalFilePath(), user);
}

// ---- Create --------------------------------------------------------------------------

QString FileOps_CreateDir(const QString &parent)
{
    const QString parentPath = LessonManager_FolderPath(parent);
    // Links are checked too, because the new folder would be created wherever a linked parent
    // leads.
    if (refusedOutside({ parentPath }, true))
        return QString();
    // Unlike askNewName, the name is used as typed, untrimmed. An empty name means the user
    // cancelled.
    const QString name = InputBox(QStringLiteral("Verzeichnisname: "), QStringLiteral("Verzeichnis erstellen"),
                                  QStringLiteral("Neuer Ordner"));
    if (name.isEmpty())
        return QString();
    if (!Name_IsValid(name)) {
        MsgBox(QStringLiteral("Der Verzeichnisname darf keine der folgenden Sonderzeichen enthalten:\n"
                              "* ? / \\ : \" < > |"),
               MsgButtons::OK, MsgIcon::Exclamation);
        return QString();
    }
    if (Dir_Exists(parentPath + QLatin1Char('/') + name)) {
        MsgBox(QStringLiteral("Dieses Verzeichnis existiert schon!"), MsgButtons::OK, MsgIcon::Exclamation);
        return QString();
    }
    if (refuseReservedFolderName(name))
        return QString();
    // Checked last, so a parent that is gone or is a file is reported as a failure rather than
    // refused with a message.
    if (!QFileInfo(parentPath).isDir()) {
        Error_Report(QStringLiteral("Der Ordner konnte nicht erstellt werden!"),
                     QStringLiteral("frmFileHandler_Files_CreateDir"),
                     QStringLiteral("Quelle: ") + quoted(parentPath + QLatin1Char('/') + name), 0);
        return QString();
    }
    return System_CreateDir(parentPath, name) ? name : QString();
}

// ---- Delete ----------------------------------------------------------------------------

FileOpResult FileOps_KillDir(const QString &folder)
{
    // "Anna" is refused here, while "Anna/Englisch" goes on.
    if (!folder.contains(QLatin1Char('/')))
        return FileOpResult::Cancelled; // the user's own folder
    const QString path = LessonManager_FolderPath(folder);
    // Links are not followed: a folder that is itself a link leading out may still be deleted,
    // because removeTree removes only the link.
    if (refusedOutside({ path }, false))
        return FileOpResult::Cancelled;
    const MsgResult answer
        = MsgBox(QStringLiteral("Das Löschen eines Ordners löscht alle darunter befindlichen Lektionen\n"
                                "und Unterordner mitsamt ihren Lektionen \n"
                                "\n"
                                "Soll der Ordner \"%1\" wirklich gelöscht werden?")
                     .arg(Path_GetFileName(folder)),
                 MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Löschen eines Ordners bestätigen"), MsgDefault::Negative);
    if (answer != MsgResult::Yes)
        return FileOpResult::Cancelled;
    // A folder that is already gone counts as a failure and is reported.
    if (!entryExists(path) || !removeTree(path)) {
        reportKill(path);
        return FileOpResult::Failed;
    }
    // The schedule and log are cleared only after the removal succeeds in full. After a partial
    // failure, what was removed stays gone and both stay as they were.
    Sched_DeleteDir(folder);
    Tends_DeleteDir(folder);
    return FileOpResult::Done;
}

FileOpResult FileOps_KillUnit(const QString &folder, const QString &name)
{
    const QString path = LessonManager_UnitPath(folder, name);
    if (refusedOutside({ path }, false))
        return FileOpResult::Cancelled;
    const MsgResult answer
        = MsgBox(QStringLiteral("Soll die Lektion \"%1\" wirklich gelöscht werden?").arg(name), MsgButtons::YesNo,
                 MsgIcon::Question, QStringLiteral("Löschen einer Lektion bestätigen"), MsgDefault::Negative);
    if (answer != MsgResult::Yes)
        return FileOpResult::Cancelled;
    bool removed = entryExists(path) && removeEntry(path);
    // The unit must exist, but missing companions count as removed. After the first failure, &&
    // skips the remaining companions, which keep their files.
    for (const QString &companion : Path_CompanionForms(path))
        removed = removed && (!entryExists(companion) || removeEntry(companion));
    if (!removed) {
        reportKill(path);
        return FileOpResult::Failed;
    }
    // Called with the relative unit path built by relative(), not the absolute one.
    Sched_Delete(relative(folder, name));
    Tends_Delete(relative(folder, name));
    return FileOpResult::Done;
}

// ---- Rename ----------------------------------------------------------------------------

FileOpResult FileOps_RenameDir(const QString &folder, QString *newName)
{
    if (!folder.contains(QLatin1Char('/')))
        return FileOpResult::Cancelled; // the user's own folder
    const QString from = LessonManager_FolderPath(folder);
    if (refusedOutside({ from }, false))
        return FileOpResult::Cancelled;
    const QString name = askNewName(QStringLiteral("Bitte geben Sie einen neuen Namen für folgenden Ordner ein:"),
                                    QStringLiteral("Ordner umbenennen"), Path_GetFileName(folder));
    if (name.isEmpty())
        return FileOpResult::Cancelled;
    // The renamed folder stays in its parent. Only the last part of the path changes.
    const QString to = QFileInfo(from).absolutePath() + QLatin1Char('/') + name;
    if (entryExists(to)) {
        refuseExisting(QStringLiteral("Ordnername"));
        return FileOpResult::Cancelled;
    }
    if (refuseReservedFolderName(name))
        return FileOpResult::Cancelled;
    // Runs before anything on disk changes. If it fails, the folder keeps its name.
    if (!Tends_BeginMove(TendMoveKind::Folder, from, to))
        return FileOpResult::Failed;
    if (!renameEntry(from, to)) {
        reportRename(from, to);
        return FileOpResult::Failed;
    }
    Sched_RenameDir(from, to);
    Tends_RenameDir(from, to);
    *newName = name;
    return FileOpResult::Done;
}

FileOpResult FileOps_RenameUnit(const QString &folder, const QString &name, QString *newName)
{
    const QString from = LessonManager_UnitPath(folder, name);
    if (refusedOutside({ from }, false))
        return FileOpResult::Cancelled;
    const QString typed = askNewName(QStringLiteral("Bitte geben Sie einen neuen Namen für folgende Lektion ein:"),
                                     QStringLiteral("Lektion umbenennen"), name);
    if (typed.isEmpty())
        return FileOpResult::Cancelled;
    // The result of LessonManager_UnitName is both the target's name and what *newName receives.
    const QString unit = LessonManager_UnitName(typed);
    const QString to = LessonManager_UnitPath(folder, unit);
    if (entryExists(to)) {
        refuseExisting(QStringLiteral("Dateiname"));
        return FileOpResult::Cancelled;
    }
    if (!Tends_BeginMove(TendMoveKind::Unit, from, to))
        return FileOpResult::Failed;
    if (!renameEntry(from, to)) {
        reportRename(from, to);
        return FileOpResult::Failed;
    }
    // Both lists come from Path_CompanionForms in the same order, so index i names the same kind
    // of companion on either side.
    const QStringList fromCompanions = Path_CompanionForms(from);
    const QStringList toCompanions = Path_CompanionForms(to);
    // Records which companions were renamed, so the undo below reverses only those, newest first.
    std::vector<qsizetype> renamed;
    for (qsizetype i = 0; i < fromCompanions.size(); ++i) {
        if (!entryExists(fromCompanions[i]))
            continue;
        if (!renameEntry(fromCompanions[i], toCompanions[i])) {
            // All names stay as they were: the unit and the companions renamed so far go
            // back to their old names.
            for (auto j = renamed.rbegin(); j != renamed.rend(); ++j)
                renameEntry(toCompanions[*j], fromCompanions[*j]);
            // The results of the undo renames are not checked.
            renameEntry(to, from);
            reportRename(fromCompanions[i], toCompanions[i]);
            return FileOpResult::Failed;
        }
        renamed.push_back(i);
    }
    // Unlike the deletions above, the schedule and log get absolute paths here.
    Sched_Rename(from, to);
    Tends_Rename(from, to);
    *newName = unit;
    return FileOpResult::Done;
}

// ---- Paste -----------------------------------------------------------------------------

FileOpResult FileOps_Paste(SourceFileRecord &source, const QString &folder, const QStringList &listed)
{
    if (source.SourcePath.isEmpty())
        return FileOpResult::Cancelled;
    const QString from = AppInfo.usersDir + QLatin1Char('/') + source.SourcePath;
    const QString fileName = Path_GetFileName(source.SourcePath);
    // Drops the last four characters, the ".wdu": "Anna/Englisch/Verben.wdu" gives "Verben".
    const QString name = fileName.left(fileName.size() - 4);
    const QString to = LessonManager_UnitPath(folder, name);

    if (QFileInfo(from).isDir()) {
        // Only units are cut and copied; a folder could not go into itself in any case.
        if (isBelow(QDir::cleanPath(LessonManager_FolderPath(folder)), QDir::cleanPath(from)))
            MsgBox(QStringLiteral("Ein Ordner kann nicht in sich selbst oder in einen seiner Unterordner eingefügt "
                                  "werden."),
                   MsgButtons::OK, MsgIcon::Critical);
        else
            MsgBox(QStringLiteral("Nur Lektionen können ausgeschnitten, kopiert und eingefügt werden."), MsgButtons::OK,
                   MsgIcon::Critical);
        return FileOpResult::Cancelled;
    }
    const QStringList fromCompanions = Path_CompanionForms(from);
    const QStringList toCompanions = Path_CompanionForms(to);
    // All six paths are checked with links followed, including the companions on both sides.
    if (refusedOutside(QStringList { from, to } + fromCompanions + toCompanions, true))
        return FileOpResult::Cancelled;
    // Matched exactly against the names the list shows.
    if (listed.contains(name)) {
        const MsgResult answer
            = MsgBox(QStringLiteral("Eine Lektion mit dem Namen \"%1\" existiert bereits!\n"
                                    "Soll diese mit der neuen überschrieben werden?")
                         .arg(name),
                     MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Überschreiben bestätigen"), MsgDefault::Negative);
        if (answer != MsgResult::Yes)
            return FileOpResult::Cancelled;
    }
    // Without this test, a move onto itself would copy the unit over itself and then delete it as
    // the source.
    if (sameFile(from, to))
        return FileOpResult::Done;

    // isFile follows links, so a link to a unit's file passes. A folder, a dangling link or a
    // missing file is reported.
    if (!QFileInfo(from).isFile()) {
        reportPaste(from, to);
        return FileOpResult::Failed;
    }
    std::vector<bool> hasCompanion;
    // Records which companions the source has before anything is copied, so that the copy loop and
    // the removal loop agree.
    for (const QString &c : fromCompanions)
        hasCompanion.push_back(entryExists(c));
    const QString toRel = relative(folder, name);
    // Recorded before the copy, because afterwards the target always exists.
    const bool targetExisted = entryExists(to);

    // The copy first, complete, with its companions; a companion of the target goes when
    // the source has none of its kind, so that nothing of another unit stays with it.
    if (!copyWhole(from, to)) {
        reportPaste(from, to);
        return FileOpResult::Failed;
    }
    if (targetExisted) {
        // The overwritten unit's schedule and log go, since the target now holds a different unit.
        Sched_Delete(toRel);
        Tends_Delete(toRel);
    }
    for (qsizetype i = 0; i < fromCompanions.size(); ++i) {
        const QString &toCompanion = toCompanions[i];
        // Each companion is copied when the source has one. Otherwise the target's old companion
        // is removed. A failure leaves the unit and any earlier companions already in place.
        const bool companionDone = hasCompanion[size_t(i)] ? copyWhole(fromCompanions[i], toCompanion)
                                                           : !entryExists(toCompanion) || removeEntry(toCompanion);
        if (!companionDone) {
            reportPaste(fromCompanions[i], toCompanion);
            return FileOpResult::Failed;
        }
    }

    if (source.IsCopy) {
        // After Copy the mark stays, and the copy receives its own share of the source's history.
        Tends_Copy(from, to);
        return FileOpResult::Done;
    }
    // A move: the source goes only now that its copy is complete. Should it stay, there
    // are two units with the same history.
    if (!Tends_BeginMove(TendMoveKind::Unit, from, to)) {
        // The copy is complete but the source cannot be removed as a move, so the copy takes a
        // copied history and the result is Failed.
        Tends_Copy(from, to);
        return FileOpResult::Failed;
    }
    bool sourceGone = removeEntry(from);
    // The unit goes first, then each companion it had. After one removal fails, && skips the rest.
    for (qsizetype i = 0; i < fromCompanions.size(); ++i)
        sourceGone = sourceGone && (!hasCompanion[size_t(i)] || removeEntry(fromCompanions[i]));
    if (!sourceGone) {
        // Some of the source may remain, so the target keeps a copied history rather than a moved
        // one.
        Tends_Copy(from, to);
        reportPaste(from, to);
        return FileOpResult::Failed;
    }
    // The mark is cleared only once the move is complete.
    source.SourcePath.clear();
    Sched_Rename(from, to);
    Tends_Rename(from, to);
    return FileOpResult::Done;
}

void FileOps_FollowRename(SourceFileRecord &source, const QString &oldPath, const QString &newPath)
{
    // Matches the path exactly or as a folder followed by "/", with upper and lower case counting.
    // Renaming "Anna/Eng" to "Anna/Englisch" turns "Anna/Eng/Verben.wdu" into
    // "Anna/Englisch/Verben.wdu" and leaves "Anna/Engl/x.wdu" alone.
    if (source.SourcePath == oldPath)
        source.SourcePath = newPath;
    else if (source.SourcePath.startsWith(oldPath + QLatin1Char('/')))
        source.SourcePath = newPath + source.SourcePath.mid(oldPath.size());
}
