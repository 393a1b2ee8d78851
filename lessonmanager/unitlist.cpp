#include "lessonmanager/unitlist.h"

#include "base/today.h"
#include "lessonfiles/schedule.h"

#include "base/appinfo.h"
#include "base/collation.h"
#include "base/textfile.h"
#include "lessonfiles/conversion.h"
#include "lessonmanager/foldertree.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Longer lines are cut here: the header lines are short, and of an old file's first
// record line only its start matters.
constexpr qint64 kLineLimit = 64 * 1024;

// The unit-format version of line 1: "1.00" from "\"v1.00\"", "0.00" for a file without
// version line (the old format).
QString versionOf(const QStringList &head)
{
    if (!head.isEmpty() && head.first().size() >= 2 && head.first().at(1) == QLatin1Char('v'))
        return head.first().mid(2, 4);
    return QStringLiteral("0.00");
}

// The whole number at the start of a text, as the unit files' counts are read: leading
// blanks skipped, then an optional sign and the digits; 0 when there are none.
int leadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qlonglong n = text.left(end).toLongLong(&ok);
    return ok ? int(std::clamp<qlonglong>(n, -32768, 32767)) : 0;
}

} // namespace

bool UnitList_ParseHeader(const QString &line2, UnitRow *row)
{
    if (!line2.startsWith(QLatin1String("i0;")))
        return false;
    const QString values = line2.mid(3);
    row->created = values.left(10);
    row->lastTest = values.right(10);
    const qsizetype first = values.indexOf(QLatin1Char(';'));
    const qsizetype second = first < 0 ? -1 : values.indexOf(QLatin1Char(';'), first + 1);
    row->count
        = first < 0 ? 0 : leadingNumber(QStringView(values).mid(first + 1, second < 0 ? -1 : second - first - 1));
    return true;
}

UnitListing UnitList_Read(const QString &folder, const std::function<void()> &eachFile,
                          const std::function<void()> &converting, const std::function<void(const UnitRow &)> &eachRow)
{
    UnitListing listing;
    const QDir dir(folder);
    if (!FolderTree_CanList(folder, &listing.failure)) {
        listing.failed = true;
        listing.failedFile = folder;
        return listing;
    }
    // Only ".wdu" in small letters names a unit here: every path the program builds ends so.
    const QFileInfoList files = dir.entryInfoList({ QStringLiteral("*.wdu") }, QDir::Files | QDir::CaseSensitive);
    // In the order the list shows them, by the names without ".wdu", so that the first unit
    // read is the first one shown.
    QStringList names;
    names.reserve(files.size());
    for (const QFileInfo &fi : files)
        names << fi.fileName().chopped(4);
    listing.rows.reserve(size_t(files.size()));
    for (const qsizetype i : Text_NameOrder(names)) {
        const QFileInfo &fi = files[i];
        // A pipe or device named like a unit would block the reading.
        if (!fi.isFile())
            continue;
        if (eachFile)
            eachFile();
        const QString path = fi.filePath();
        QStringList head;
        TextFileResult read = TextFile_ReadHeadLines(path, 2, kLineLimit, &head);
        // Version 0 is the old format; so is a file without any version line. An
        // unreadable file is not handed to the conversion, which could do no more than
        // fail on it as well.
        if (read.ok && int(Version_LeadingNumber(versionOf(head))) == 0) {
            if (converting)
                converting();
            FileWDU_ConvertToRecentVersion(path);
            read = TextFile_ReadHeadLines(path, 2, kLineLimit, &head);
        }
        UnitRow row;
        row.name = names[i];
        FileFailure failure;
        if (!read.ok) {
            failure = File_Failure(path, read.error, false);
        } else if (head.size() < 2) {
            failure = File_DamagedContent(QStringLiteral("Einlesen hinter Dateiende"));
        } else if (versionOf(head) == QLatin1String("0.00") || !UnitList_ParseHeader(Text_Unquote(head.at(1)), &row)) {
            failure = File_DamagedContent(QStringLiteral("Die Kopfzeilen der Datei sind ungültig"));
        } else {
            listing.rows.push_back(row);
            if (eachRow)
                eachRow(row);
            continue;
        }
        // A damaged unit stays in the list, its header values empty, and the units after
        // it are read as well; the first damaged file is the one reported.
        row = UnitRow();
        row.name = names[i];
        row.damaged = true;
        listing.rows.push_back(row);
        if (eachRow)
            eachRow(row);
        if (!listing.failed) {
            listing.failed = true;
            listing.failedFile = path;
            listing.failure = failure;
        }
        ++listing.damagedCount;
    }
    return listing;
}

UnitDueCounter::UnitDueCounter(const QString &folder)
    : m_prefix(folder + QLatin1Char('/'))
    , m_today(Today_Day())
{
}

int UnitDueCounter::count(const QString &unitName) const
{
    if (Sched_Store().isEmpty())
        return 0;
    return SchedStore_DueCount(Sched_Store(), m_prefix + unitName + QStringLiteral(".wdu"), m_today);
}
