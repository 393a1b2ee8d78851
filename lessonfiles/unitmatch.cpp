// The unit paths an operation concerns, for the progress log and the schedule.

#include "lessonfiles/unitmatch.h"

#include "lessonfiles/unitfile.h"

QVarLengthArray<QString, 2> UnitPath_WithCompanion(const QString &unit)
{
    return { unit, Path_CompanionForm(unit) };
}

QVarLengthArray<UnitRename, 2> UnitPath_Renames(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return {};
    return { UnitRename { from, to }, UnitRename { Path_CompanionForm(from), Path_CompanionForm(to) } };
}

// "Anna/Englisch/Verben.wdu" is not below "Anna/Eng": the "/" ends the folder's name.
UnitFolder::UnitFolder(const QString &dir)
    : m_prefix(Path_AddBackslash(dir))
{
}

bool UnitFolder::holds(const QString &unit) const
{
    return unit.startsWith(m_prefix, Qt::CaseInsensitive);
}

QString UnitFolder::movedTo(const QString &unit, const UnitFolder &to) const
{
    return to.m_prefix + unit.mid(m_prefix.size());
}
