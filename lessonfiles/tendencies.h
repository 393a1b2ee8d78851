#pragma once
// The progress log: the last ten scores of every tested unit, per user, in
// Users/<name>/options/DataTends.dat, held in memory as AppState.tendencies.
// (Declarations agreed between subsystems; the lesson-files work implements them.)

#include "shell/records.h"

#include <QString>

void Tends_Load();
void Tends_Save();
int Tends_GetIndex(const QString &unit);
TendencyResult Tends_ParseResult(const QString &line);
void Tends_Delete(const QString &unit);
void Tends_DeleteDir(const QString &dir);
void Tends_Rename(const QString &oldPath, const QString &newPath);
void Tends_RenameDir(const QString &oldPath, const QString &newPath);
void Tends_Copy(const QString &source, const QString &target);
