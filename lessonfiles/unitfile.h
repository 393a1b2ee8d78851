#pragma once
// Unit files (".wdu", and ".wd1" for the missed entries of a unit's last test): the
// reader, the writer, the header readers and the path helpers.
// (Declarations agreed between subsystems; the lesson-files work implements them.)

#include "shell/records.h"

#include <QString>

// "#" for every CR LF, and back.
QString Text_BreaksToHash(const QString &text);
QString Text_HashToBreaks(const QString &text);

// Replaces the LastTest date (DD.MM.YYYY) in line 2 of the file itself.
void FileWDU_ChangePropLastTest(const QString &path, const QString &date);

// Paths relative to the users folder ("Name/Folder/Unit.wdu").
QString Files_GetRelativeDir(const QString &path);
QString Path_GetUserRelative(const QString &path);
QString Path_GetFileName(const QString &path);
QString Path_AddBackslash(const QString &path); // appends "/" unless present

// Fills UnitVocs and the properties selected by AppState.loadPurpose.
void Files_LoadUnitToArray(const QString &fileName);
