#pragma once
// Error numbers and descriptions for failed file accesses of the lesson files, in the
// "Fehler <number>: <description>" form of the program's error reports.

#include "base/textfile.h"

#include <QString>

struct FileFailure {
    int number = 0;
    QString description;
    QString details() const; // "Fehler <number>: <description>"
};

// Classifies a failure on `path`: 53 missing file, 76 missing folder, 75 access refused,
// 62 damaged content, 57 any other input/output failure. `systemError` (the cause the
// file layer gave, in German where it is a system error's) is appended to the
// description when there is one.
FileFailure File_Failure(const QString &path, const QString &systemError, bool writing);
// True for an existing file without its owner's write permission (the "read-only
// attribute"); checked by the permission bits, so it holds for every user.
bool File_IsReadOnly(const QString &path);
// A file whose content this program cannot use.
FileFailure File_DamagedContent(const QString &what);
// A failed read of a text file: as File_Failure for a failure of the file system; a file
// larger than its reader accepts counts as damaged content (62), a read without enough
// memory is error 7.
FileFailure File_ReadFailure(const QString &path, const TextFileResult &read);
// Deletes a file, lifting its write protection first; false (with *failure) when the
// file stays.
bool File_Remove(const QString &path, FileFailure *failure);
