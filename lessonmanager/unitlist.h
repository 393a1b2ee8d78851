#pragma once
// The units of one folder as the lesson manager lists them: name, creation date, date of
// the last test and number of entries, taken from the first two lines of each ".wdu"
// file. Each file is opened once and only its header lines are read; a file of the old
// format (no header) is converted first.

#include "lessonfiles/filefailure.h"

#include <QString>
#include <functional>
#include <vector>

struct UnitRow {
    QString name; // the file name without ".wdu"
    QString created; // DD.MM.YYYY
    QString lastTest; // DD.MM.YYYY, "00.00.0000" when never tested
    int count = 0;
    // The file could not be read, converted or understood: it is listed all the same, so
    // that it can be renamed, moved or deleted; the header values stay empty.
    bool damaged = false;
};

struct UnitListing {
    std::vector<UnitRow> rows; // in name order, as FolderTree_NameLess orders them
    // The folder could not be listed, or some of its files are damaged: `failedFile` and
    // `failure` name the folder or the first damaged file, `damagedCount` counts the
    // damaged files (which are in `rows`, marked). Every other unit is listed.
    bool failed = false;
    QString failedFile;
    FileFailure failure;
    int damagedCount = 0;
};

// The header values of line 2 ("i0;<created>;<count>;<last test>", quotes removed): the
// creation date is the first ten characters after "i0;", the last-test date the last ten,
// the count the whole number at the start of the text between the two semicolons. False
// for a line that is not an "i0" line.
bool UnitList_ParseHeader(const QString &line2, UnitRow *row);

// Lists the visible regular files named "*.wdu" in `folder`. `eachFile` runs before each
// file (the window lets pending events run there); `converting` runs before an old file is
// converted; `eachRow` runs with each row as soon as it is read, in the listing's order
// (the window shows the first ones before the rest are read).
UnitListing UnitList_Read(const QString &folder, const std::function<void()> &eachFile = {},
                          const std::function<void()> &converting = {},
                          const std::function<void(const UnitRow &)> &eachRow = {});

// The "Fällig" column: how many entries of each unit of a folder (relative to the users
// folder) the schedule has due today, overdue ones included.
class UnitDueCounter {
public:
    explicit UnitDueCounter(const QString &folder);
    int count(const QString &unitName) const; // the name without ".wdu"

private:
    QString m_prefix;
    qint64 m_today = 0;
};
