/*
 * Converts the test and learning pages' settings to and from one-line set files, and finds, reads,
 * writes and deletes those files in the current user's options folder. For writing, testValues and
 * learnValues list the values in file order, and joinLine joins them with commas and CR LF. For
 * reading, readFirstLine fetches a bounded first line and parseLine splits it, filling a short
 * tail from the values the same builders give for default-constructed options. convertPiece
 * converts and clamps each value according to the Field tables, and the Parse functions map the
 * file positions back into the structs. Paths come from OptionSet_Dir and the kind's extension.
 */
#include "optionsets/optionsetfile.h"

#include "base/collation.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "lessonfiles/filefailure.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Error numbers of a value that cannot be read, as the error log has always given them.
constexpr int kErrTypeMismatch = 13;

// Bool places hold #TRUE#/#FALSE# but also take a number, Flag places are clamped to 0..1, Percent
// and Seconds places are clamped to their controls' ranges, and Ignored places are never
// converted.
enum class Field { Bool, Flag, Seconds, Percent, Ignored };

// These counts equal the number of values the builders write when the option arrays hold the 10
// and 9 truth values that the parse functions read: 10 + 9 = 19 for test, 9 + 2 + 6 + 1 = 18 for
// learning.
constexpr int kTestCount = 19;
constexpr int kLearnCount = 18;

// Test positions 0–9 are option buttons, 10–14 are chkCheck 0, 2, 3, 4 and 5, 15 is the tolerance,
// 16 the time limit, and 17 and 18 are chkCheck 6 and 1.
const Field kTestFields[kTestCount] = {
    Field::Bool, Field::Bool,    Field::Bool,    Field::Bool, Field::Bool, Field::Bool, Field::Bool,
    Field::Bool, Field::Bool,    Field::Bool,    Field::Flag, Field::Flag, Field::Flag, Field::Flag,
    Field::Flag, Field::Percent, Field::Seconds, Field::Flag, Field::Flag,
};

// Learning positions 0–8 are option buttons, 9 is subItemsFollowMain, 10 is the display time,
// 11–16 are the placeholders, and 17 is showUserIntro.
const Field kLearnFields[kLearnCount] = {
    Field::Bool,    Field::Bool,    Field::Bool,    Field::Bool,    Field::Bool,    Field::Bool,
    Field::Bool,    Field::Bool,    Field::Bool,    Field::Flag,    Field::Seconds, Field::Ignored,
    Field::Ignored, Field::Ignored, Field::Ignored, Field::Ignored, Field::Ignored, Field::Flag,
};

QLatin1String truthText(bool value)
{
    return value ? QLatin1String("#TRUE#") : QLatin1String("#FALSE#");
}

QByteArray joinLine(const QStringList &values)
{
    // For example, the values "#TRUE#" and "0" give the bytes "#TRUE#,0\r\n" in Windows-1252.
    return Text_ToCp1252(values.join(QLatin1Char(',')) + QLatin1String("\r\n"));
}

QString emptyPlaceholder()
{
    return QStringLiteral("\"#Empty#\"");
}

// Converts one value of a set line to a whole number (truth values to 1/0).
bool convertPiece(const QString &piece, Field type, int number, int *value, QString *details)
{
    // An Ignored place is set to 0 before any check, so a placeholder or any other text there
    // parses.
    if (type == Field::Ignored) {
        *value = 0;
        return true;
    }
    // Only the exact words are taken here; other text falls through to the number conversion,
    // where any non-zero number, such as "-1", counts as true.
    if (type == Field::Bool) {
        if (piece == QLatin1String("#TRUE#")) {
            *value = 1;
            return true;
        }
        if (piece == QLatin1String("#FALSE#")) {
            *value = 0;
            return true;
        }
    }
    bool ok = false;
    // Surrounding spaces are trimmed, so " 5" converts; an empty piece fails and reports a type
    // mismatch.
    const int n = piece.trimmed().toInt(&ok);
    if (!ok) {
        *details = Error_Details(kErrTypeMismatch,
                                 QStringLiteral("Typen unverträglich (Wert %1: \"%2\")").arg(number + 1).arg(piece));
        return false;
    }
    // The default range 0..1 serves Flag places, so a flag written as "2" reads as 1.
    int low = 0;
    int high = 1;
    switch (type) {
    case Field::Bool:
        *value = n != 0 ? 1 : 0;
        return true;
    case Field::Flag:
        break;
    case Field::Percent:
        low = kToleranceMin;
        high = kToleranceMax;
        break;
    case Field::Seconds:
        low = kSecondsMin;
        high = kSecondsMax;
        break;
    case Field::Ignored:
        break;
    }
    // A number outside its control's range (a set written by hand, or by a version with
    // other limits) is moved to the nearest end of the range; the rest of the set stays.
    *value = std::clamp(n, low, high);
    return true;
}

// Splits a line into `count` values, taking the standard values where the line ends early.
template <size_t N>
bool parseLine(const QString &line, const Field (&fields)[N], const QStringList &standard, int (&values)[N],
               QString *details)
{
    QStringList pieces = line.split(QLatin1Char(','));
    // A line with too few values takes the missing ones from the standard values: a 17-value test
    // line gets its last two from defaults. Values beyond N are ignored. An empty line splits into
    // one empty piece, which fails at position 1.
    for (qsizetype i = pieces.size(); i < qsizetype(N); ++i)
        pieces.append(standard.at(i));
    for (size_t i = 0; i < N; ++i) {
        if (!convertPiece(pieces.at(qsizetype(i)), fields[i], int(i), &values[i], details))
            return false;
    }
    return true;
}

QStringList testValues(const TestPaneOptions &o)
{
    QStringList v;
    for (bool b : o.OPTOption)
        v.append(truthText(b));
    const auto &c = o.chkCheck;
    // The written order differs from chkCheck's index order; OptionSet_ParseTest undoes it with
    // v[10], v[18], v[11] … v[14], v[17].
    for (int x : { c[0], c[2], c[3], c[4], c[5], o.tolerance, o.timeLimit, c[6], c[1] })
        v.append(QString::number(x));
    return v;
}

QStringList learnValues(const LearnPaneOptions &o)
{
    QStringList v;
    for (bool b : o.OPTOption2)
        v.append(truthText(b));
    v.append(QString::number(o.subItemsFollowMain));
    v.append(QString::number(o.displayTime));
    // These six placeholders fill positions 11–16, which kLearnFields marks Ignored.
    for (int i = 0; i < 6; ++i)
        v.append(emptyPlaceholder());
    v.append(QString::number(o.showUserIntro));
    return v;
}

// A set's line has 19 short values (about 130 characters); a longer first line is not
// one of ours, and nothing after the first line is read.
constexpr qint64 kLineMaxBytes = 4096;

bool readFirstLine(const QString &path, QString *line, QString *details)
{
    QStringList lines;
    const TextFileResult r
        = QFileInfo(path).isFile() ? TextFile_ReadHeadLines(path, 1, kLineMaxBytes + 1, &lines) : TextFileResult();
    if (!r.ok) {
        *details = File_ReadFailure(path, r).details();
        return false;
    }
    // An empty file yields no line and is reported as damaged content.
    if (lines.isEmpty()) {
        *details = File_DamagedContent(QStringLiteral("Einlesen hinter Dateiende")).details();
        return false;
    }
    QString first = lines.first();
    const qsizetype cr = first.indexOf(u'\r'); // a lone CR ends a line as well
    if (cr >= 0)
        first.truncate(cr);
    // Because one extra byte was read, a line of exactly the limit passes and one character more
    // fails.
    if (first.size() > kLineMaxBytes) {
        *details
            = File_DamagedContent(QStringLiteral("Zeile 1 ist länger als %1 Zeichen").arg(kLineMaxBytes)).details();
        return false;
    }
    *line = first;
    return true;
}

} // namespace

QString OptionSet_Extension(OptionSetKind kind)
{
    return kind == OptionSetKind::Test ? QStringLiteral("wdo1") : QStringLiteral("wdo2");
}

OptionSetKind OptionSet_KindOfMode(int mode)
{
    // Only mode 2 is learning; every other mode value maps to test.
    return mode == 2 ? OptionSetKind::Learn : OptionSetKind::Test;
}

QByteArray OptionSet_TestLine(const TestPaneOptions &options)
{
    return joinLine(testValues(options));
}

QByteArray OptionSet_LearnLine(const LearnPaneOptions &options)
{
    return joinLine(learnValues(options));
}

bool OptionSet_ParseTest(const QString &line, TestPaneOptions *options, QString *details)
{
    int v[kTestCount];
    // The standard values are what testValues writes for default-constructed options, so a short
    // line takes the default tail.
    if (!parseLine(line, kTestFields, testValues(TestPaneOptions()), v, details))
        return false;
    TestPaneOptions o;
    for (int i = 0; i < 10; ++i)
        o.OPTOption[size_t(i)] = v[i] != 0;
    // This reverses the order that testValues writes the check boxes in.
    o.chkCheck = { v[10], v[18], v[11], v[12], v[13], v[14], v[17] };
    o.tolerance = v[15];
    o.timeLimit = v[16];
    *options = o;
    return true;
}

bool OptionSet_ParseLearn(const QString &line, LearnPaneOptions *options, QString *details)
{
    int v[kLearnCount];
    // A learning line is never written short; missing values take the standard learning
    // settings (the test page's values would put the display time out of its range).
    if (!parseLine(line, kLearnFields, learnValues(LearnPaneOptions()), v, details))
        return false;
    LearnPaneOptions o;
    for (int i = 0; i < 9; ++i)
        o.OPTOption2[size_t(i)] = v[i] != 0;
    o.subItemsFollowMain = v[9];
    o.displayTime = v[10];
    o.showUserIntro = v[17];
    *options = o;
    return true;
}

QString OptionSet_Dir()
{
    // For example, with user "Anna" this gives "<usersDir>/Anna/options/".
    return AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name + QLatin1String("/options/");
}

QString OptionSet_Path(OptionSetKind kind, const QString &name)
{
    return OptionSet_Dir() + name + QLatin1Char('.') + OptionSet_Extension(kind);
}

QString OptionSet_NameOf(const QString &text, OptionSetKind kind)
{
    // The name is taken after the last "/" or "\\": "C:\\x\\Abend.wdo1" gives "Abend". With no
    // separator, lastIndexOf returns -1 and mid(0) keeps the whole text.
    QString name = text.mid(qMax(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\'))) + 1);
    const QString ending = QLatin1Char('.') + OptionSet_Extension(kind);
    // Only the exact, case-sensitive ending of this kind is removed.
    if (name.endsWith(ending))
        name.chop(ending.size());
    return name;
}

QStringList OptionSet_Names(OptionSetKind kind)
{
    const QString ext = OptionSet_Extension(kind);
    const QFileInfoList files
        = QDir(OptionSet_Dir()).entryInfoList({ QStringLiteral("*.") + ext }, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names;
    for (const QFileInfo &f : files) {
        if (f.fileName().endsWith(QLatin1Char('.') + ext)) // the filter is case-insensitive on some systems
            names.append(OptionSet_NameOf(f.fileName(), kind));
    }
    // The list is sorted here rather than in the list widget, so the window shows it in this
    // order.
    Text_SortNames(names);
    return names;
}

bool OptionSet_ReadTest(const QString &path, TestPaneOptions *options, QString *details)
{
    QString line;
    // The line is parsed only after it was read; details come from whichever step failed.
    return readFirstLine(path, &line, details) && OptionSet_ParseTest(line, options, details);
}

bool OptionSet_ReadLearn(const QString &path, LearnPaneOptions *options, QString *details)
{
    QString line;
    return readFirstLine(path, &line, details) && OptionSet_ParseLearn(line, options, details);
}

TextFileResult OptionSet_Write(const QString &path, const QByteArray &line)
{
    // When the read-only flag cannot be removed, nothing is written.
    if (!File_DeactivateReadOnly(path))
        return { false, QStringLiteral("Die Datei ist schreibgeschützt.") };
    return TextFile_WriteAll(path, line);
}

bool OptionSet_Delete(const QString &path, QString *details)
{
    // A path that is not a regular file fails with details and without any attempt to remove it.
    if (!QFileInfo(path).isFile()) {
        *details = File_Failure(path, QString(), false).details();
        return false;
    }
    FileFailure failure;
    if (!File_Remove(path, &failure)) {
        *details = failure.details();
        return false;
    }
    return true;
}

void OptionSets_ReportLoadFailure(const QString &details)
{
    Error_Report(QStringLiteral("Optionssätze konnten nicht geladen werden!"),
                 QStringLiteral("FRMMain_General_OptionSheetsLoad()"), details, 0);
}

void OptionFile_ReportDeleteFailure(const QString &fileName, bool ask, const QString &details)
{
    Error_Report(QStringLiteral("Optionssatz konnte nicht gelöscht werden!"),
                 QStringLiteral("frmOptionHandler_OptionFile_Delete(%1, %2)")
                     .arg(fileName, ask ? QStringLiteral("Wahr") : QStringLiteral("Falsch")),
                 details, 0);
}
