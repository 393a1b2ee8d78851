#pragma once
// The file operations of the lesson manager's toolbar: create a folder, delete or rename a
// unit or a folder, and move or copy a unit by cut or copy and paste. Each operation asks
// its questions and gives its messages through the prompter, reports failures through
// Error_Report, takes a unit's companion files (unknown entries ".wd1", languages ".wdl",
// see Path_CompanionForms) along and has the progress log and the schedule of due entries
// follow (Tends_*, Sched_*, each saved at once; the schedule first, while the move journal
// is still there).
//
// Folders are given relative to the users folder ("Anna/Englisch"), units by their folder
// and their name without ".wdu", as the window shows them.
//
// Safety beyond the questions:
//  - Nothing is changed through a symbolic link that leads out of the user's folder: a
//    folder reached through such a link can be browsed, but its units and folders are not
//    deleted, renamed, created, cut, copied or pasted. Deleting a link removes the link,
//    never what it points to.
//  - A move copies first and deletes the source only once the copy is complete; a copy
//    replaces its target only with a completely written file.
//  - A failed rename of one of a unit's companion files undoes the unit's rename and
//    those of its other companions.

#include <QString>
#include <QStringList>

// The unit marked by Cut or Copy.
struct SourceFileRecord {
    QString SourcePath; // relative to the users folder, "" when nothing is marked
    bool IsCopy = false;
};

enum class FileOpResult {
    Cancelled, // nothing changed: the user said no, or the input was refused with a message
    Done,
    Failed, // reported; the operation ended at the failing step
};

// Asks for a name and creates the folder in `parent`. Returns the new folder's name, ""
// when none was made.
QString FileOps_CreateDir(const QString &parent);

// Asks, then deletes the folder with everything in it (the user's own folder cannot be
// deleted), and drops the logged results below it.
FileOpResult FileOps_KillDir(const QString &folder);
// Asks, then deletes the unit and its companion file and drops their logged results.
FileOpResult FileOps_KillUnit(const QString &folder, const QString &name);

// Ask for a new name and rename; *newName receives it. The log follows.
FileOpResult FileOps_RenameDir(const QString &folder, QString *newName);
FileOpResult FileOps_RenameUnit(const QString &folder, const QString &name, QString *newName);

// Pastes the marked unit into `folder`; `listed` are the names the list shows there (a
// unit of the same name is overwritten only after a question). After Cut the unit moves
// and the mark is cleared; after Copy the mark stays for further pastes.
FileOpResult FileOps_Paste(SourceFileRecord &source, const QString &folder, const QStringList &listed);

// A marked unit follows a rename of itself or of a folder above it (paths relative).
void FileOps_FollowRename(SourceFileRecord &source, const QString &oldPath, const QString &newPath);

// True when the file or folder lies outside the user's folder once the links above it are
// resolved; with `throughLinks` also when it is itself a link that leads outside. A path
// whose folder does not exist is not outside: nothing can be changed there.
bool FileOps_LeadsOutside(const QString &path, bool throughLinks);
