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
// Creates parent/name. Reports a missing parent or a failed creation through
// Error_Report and returns false then.
bool System_CreateDir(const QString &parent, const QString &name);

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
// a file or folder of a user. An empty name passes; callers check emptiness themselves.
bool Name_IsValid(const QString &name);
// True for the nine characters no name may hold: / \ * " ? < > : |
bool Name_IsForbiddenChar(QChar c);

// Makes an existing file writable for its owner before it is overwritten. Returns true
// when the file is missing or writable afterwards; reports failures.
bool File_DeactivateReadOnly(const QString &path);
