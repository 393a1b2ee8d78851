#pragma once
// Small file-system tests and helpers shared by every subsystem.

#include <QString>
#include <QStringList>
#include <functional>

// True when a visible file (not a folder, not a dot-file) of that name exists; a name
// with wildcards counts when any visible file matches.
bool File_Exists(const QString &path);
// True when a folder (or a plain file) of that name exists; a trailing "/" is accepted.
bool Dir_Exists(const QString &path);
// Creates parent/name, for its owner alone (mode 700). Reports a missing parent or a
// failed creation through Error_Report and returns false then.
bool System_CreateDir(const QString &parent, const QString &name);

// The program's own folders and the settings file hold passwords and a student's work:
// nobody but their owner may read them. Dir_MakePrivate makes a folder (its missing
// parents the usual way) with mode 700, or takes the other users' rights from an
// existing one; false, with the cause, when there is no folder afterwards.
// File_MakePrivate takes the other users' rights from an existing file (mode 600).
bool Dir_MakePrivate(const QString &path, QString *cause = nullptr);
void File_MakePrivate(const QString &path);

// The German text of a system error number ("Kein Speicherplatz mehr auf dem
// Datenträger" for ENOSPC); the system's own text for numbers without one.
QString System_ErrorText(int code);
// The cause of a failed file operation as the file layer named it, in German where it
// names a system error. When the layer has no text of its own ("Unknown error", as
// after a write that stopped part-way), the error number saved right after the failed
// call gives the cause.
QString File_ErrorText(const QString &systemText, int savedErrno = 0);

// Installed screen fonts. The GUI fills the list at start-up; "Arial" always counts as
// installed because fontconfig substitutes a metric-compatible face for it.
void Fonts_SetInstalledFamilies(const QStringList &families);
bool Font_IsInstalled(const QString &fontName);

// Window registry, so that core code can ask whether a window is open. The GUI installs
// a lookup over its top-level windows.
void Forms_SetLookup(std::function<bool(const QString &name)> lookup);
// True when one of the program's open windows has that name (case-insensitive).
bool Form_IsLoaded(const QString &windowName);

// False when the name contains one of / \ * " ? < > : |, and also for "." and "..",
// names made only of blanks and names with control characters, none of which may name
// a file or folder of a user; for a character that Windows-1252 cannot hold (the
// program's files keep names in that code page); and for a name longer than a file
// name may be: 255 bytes in UTF-8. `extension` (".wdu") is the one the name gets on
// disk: it counts, and so does the ".XXXXXX" of the temporary file a rewrite puts next
// to it. An empty name passes; callers check emptiness themselves.
bool Name_IsValid(const QString &name, const QString &extension = QString());
// The path-safety part of Name_IsValid alone, for names stored by an earlier version:
// not empty, none of the nine characters, no control character, not "." or ".." and not
// only blanks, so that the name stays one folder inside its parent.
bool Name_IsSafe(const QString &name);
// What to tell the user about a name Name_IsValid refuses: `charactersMessage` (the
// calling dialog's own text about refused characters) for the nine characters, control
// characters, "." and ".." and blanks; a message naming the character for one the files
// cannot hold; a message giving the limit for a name too long. Empty for a valid name.
QString Name_InvalidMessage(const QString &name, const QString &extension, const QString &charactersMessage);
// True for the nine characters no name may hold: / \ * " ? < > : |
bool Name_IsForbiddenChar(QChar c);

// Makes an existing file writable for its owner before it is overwritten. Returns true
// when the file is missing or writable afterwards; reports failures.
bool File_DeactivateReadOnly(const QString &path);
