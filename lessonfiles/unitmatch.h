#pragma once
// Which of the unit paths kept by the progress log and the schedule an operation of the
// lesson manager concerns, and the paths they take. The paths are relative to the users
// folder with "/" between folders. A unit is matched by its exact path (upper and lower
// case count) and always together with its companion (".wd1"); a folder by its path
// followed by "/", which matches every unit at any depth below it, upper and lower case
// ignored.

#include <QString>
#include <QVarLengthArray>

// The unit and its companion: what an operation on the unit concerns.
QVarLengthArray<QString, 2> UnitPath_WithCompanion(const QString &unit);

// What a unit renamed, moved or copied from `from` to `to` carries along: the unit's path
// and then its companion's. None when either path is empty.
struct UnitRename {
    QString from;
    QString to;
};
QVarLengthArray<UnitRename, 2> UnitPath_Renames(const QString &from, const QString &to);

// A folder, as the beginning of the paths of the units below it.
class UnitFolder {
public:
    explicit UnitFolder(const QString &dir); // not empty
    // True when the unit lies below the folder (never for an empty path).
    bool holds(const QString &unit) const;
    // A unit the folder holds, with the folder's part of its path replaced by `to`.
    QString movedTo(const QString &unit, const UnitFolder &to) const;

private:
    QString m_prefix; // the folder's path ending in "/"
};
