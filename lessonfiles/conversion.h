#pragma once
// Conversion of unit files of the old format "0.00" (record lines only, no header) into
// the current format: one file at a time when the lesson manager lists a folder, or all
// units of all users in the conversion window (frmconvert.h), which first copies the user
// folders into "Backup [DD.MM.YYYY - hh.mm.ss]" in the data folder.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The files found by the last search (slot 0 empty means none) and the number converted.
extern QStringList ConvertList;
extern int ConvertedCount;
// Puts both back to their start values.
void Conversion_ResetRecords();

// Converts the file when it is of format "0.00"; a current file is left alone. A
// converted file adds 1 to ConvertedCount. A file below the users folder that a
// symbolic link leads out of its user's folder is left alone too.
void FileWDU_ConvertToRecentVersion(const QString &path);
// Rewrites the file from its old lines (leading empty lines already dropped).
void FileWDU_ConvertFrom000(const QStringList &lines, const QString &path);

// While the conversion window is open it receives the notes of a conversion run here
// (a read-only file that stays read-only).
void Convert_SetStatusPrint(std::function<void(const QString &message)> print);

// Parameter-taking core: the new file for the old lines, or false with *error when the
// lines cannot be converted (an empty or unquoted line among them, too many lines).
bool Convert_From000(const QStringList &lines, const QString &today, const QString &formatVersion, QByteArray *out,
                     QString *error);

// Every "*.wdu" file in the folders below usersDir, at any depth, hidden ones included,
// depth first in name order; files lying in usersDir itself are not collected, nor
// are links to files outside the user's own folder, nor folders reached through links.
QStringList Convert_FindUnitFiles(const QString &usersDir);

// "Backup [14.07.2002 - 18.55.02]"
QString Convert_BackupFolderName(const QDateTime &when);
// Copies every folder of usersDir, with all its content, into a new backup folder in
// programDir. Returns false when the folder cannot be made or anything fails to copy;
// *folder receives the backup folder with a trailing "/".
bool Convert_CreateBackup(const QString &programDir, const QString &usersDir, const QDateTime &when, QString *folder);

// The rounded share value/maximum in percent, ties to the even number.
int Convert_Percent(int value, int maximum);
