// Conversion of old unit files, the search for unit files and the backup copy of the
// user folders.

#include "lessonfiles/conversion.h"

#include "lessonfiles/filefailure.h"
#include "lessonfiles/unitfile.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

std::function<void(const QString &)> g_statusPrint;

// Every real folder, hidden ones included. QDir::System would add pipes, sockets and
// devices to the list, and the backup would turn each into an empty folder.
constexpr QDir::Filters kAllFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;

// The regular files of a folder, hidden ones included, in name order. A named pipe,
// socket or device (or a link to one) is left out: opening it for reading would block
// the program.
QStringList regularFiles(const QDir &dir, const QStringList &nameFilters = {})
{
    QStringList names;
    const QFileInfoList entries = dir.entryInfoList(nameFilters, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &fi : entries) {
        if (fi.isFile())
            names.append(fi.fileName());
    }
    return names;
}

// False for a file below the users folder that is, through a symbolic link on its way,
// really a file outside the folder of the user it belongs to (the first folder below
// the users folder): a rewrite would follow the link and change that file. A missing
// file passes; reading it reports it.
bool staysInUserFolder(const QString &path, const QString &usersDir)
{
    const QString relative = Unit_UserRelative(path, usersDir);
    if (relative.isEmpty())
        return true; // not below the users folder: no user's folder to stay in
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return true;
    const qsizetype slash = relative.indexOf(QLatin1Char('/'));
    const QString root = slash > 0 ? Path_AddBackslash(usersDir) + relative.left(slash) : usersDir;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    return !canonicalRoot.isEmpty() && target.startsWith(canonicalRoot + QLatin1Char('/'));
}

void collectUnits(const QString &folder, const QString &usersDir, QStringList *found)
{
    QDir dir(folder);
    const QStringList files = regularFiles(dir, { QStringLiteral("*.wdu") });
    for (const QString &f : files) {
        if (staysInUserFolder(dir.filePath(f), usersDir))
            found->append(dir.filePath(f));
    }
    const QStringList subs = dir.entryList(kAllFolders, QDir::Name);
    for (const QString &s : subs)
        collectUnits(dir.filePath(s), usersDir, found);
}

// Copies a folder tree; symbolic links to folders are not followed, so a link cannot
// make the copy endless.
bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDir src(from);
    bool ok = true;
    const QStringList files = regularFiles(src);
    for (const QString &f : files)
        ok = QFile::copy(src.filePath(f), to + QLatin1Char('/') + f) && ok;
    const QStringList subs = src.entryList(kAllFolders);
    for (const QString &s : subs)
        ok = copyTree(src.filePath(s), to + QLatin1Char('/') + s) && ok;
    return ok;
}

QString tooManyLines()
{
    return QStringLiteral("Die Datei hat mehr als %1 Zeilen").arg(kUnitMaxEntries);
}

void reportRewriteFailure(const QString &path, const FileFailure &failure)
{
    Error_Report(QStringLiteral("Fehler beim Konvertieren vom Format 0.00"),
                 QStringLiteral("Module1_FileWDU_ConvertFrom000(") + path + QLatin1Char(')'), failure.details(), 0);
}

} // namespace

void Convert_SetStatusPrint(std::function<void(const QString &)> print)
{
    g_statusPrint = std::move(print);
}

bool Convert_From000(const QStringList &lines, const QString &today, const QString &formatVersion, QByteArray *out,
                     QString *error)
{
    // Empty lines at the end are the file's last line end doubled, nothing more; an empty,
    // too short or unquoted line elsewhere means the file is damaged, and cutting its
    // first and last character would destroy text.
    qsizetype count = lines.size();
    while (count > 0 && lines.at(count - 1).isEmpty())
        --count;
    if (count > kUnitMaxEntries) {
        *error = tooManyLines();
        return false;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const QString &l = lines.at(i);
        if (l.size() < 2 || !l.startsWith(QLatin1Char('"')) || !l.endsWith(QLatin1Char('"'))) {
            *error = QStringLiteral("Zeile %1 ist leer oder unvollständig").arg(i + 1);
            return false;
        }
    }
    QByteArray bytes;
    bytes += Text_QuotedLine(QStringLiteral("v") + formatVersion);
    bytes += Text_QuotedLine(QStringLiteral("i0;") + today + QLatin1Char(';') + QString::number(count)
                             + QStringLiteral(";00.00.0000"));
    bytes += Text_QuotedLine(QStringLiteral("i1;"));
    bytes += Text_QuotedLine(QStringLiteral("i2;"));
    QString body;
    for (qsizetype i = 0; i < count; ++i) {
        body += lines.at(i);
        body += QStringLiteral("\r\n");
    }
    bytes += Text_ToCp1252(body);
    *out = bytes;
    return true;
}

void FileWDU_ConvertFrom000(const QStringList &lines, const QString &path)
{
    QByteArray bytes;
    QString error;
    if (!Convert_From000(lines, Unit_Today(), AppInfo.unitFormatVersion, &bytes, &error)) {
        reportRewriteFailure(path, File_DamagedContent(error));
        return;
    }
    File_DeactivateReadOnly(path);
    if (File_IsReadOnly(path)) {
        if (g_statusPrint)
            g_statusPrint(QStringLiteral("Konnte Schreibschutz in Datei \"%1\" nicht entfernen!").arg(path));
        return;
    }
    const TextFileResult w = TextFile_WriteAll(path, bytes);
    if (!w.ok) {
        reportRewriteFailure(path, File_Failure(path, w.error, true));
        return;
    }
    ++ConvertedCount;
}

void FileWDU_ConvertToRecentVersion(const QString &path)
{
    if (!staysInUserFolder(path, AppInfo.usersDir))
        return;
    TextFileResult read;
    try {
        QString text;
        read = TextFile_Read(path, &text, kUnitMaxFileBytes);
        if (read.ok) {
            // Leading empty lines are skipped; a file whose first line is a version line
            // is current and left alone.
            QStringView rest = text;
            while (!rest.isEmpty() && (rest.front() == u'\r' || rest.front() == u'\n'))
                rest = rest.sliced(1);
            if (rest.isEmpty() || (rest.size() >= 2 && rest[1] == u'v'))
                return; // an empty file has nothing to convert
            // An old file holds no more lines than a unit holds entries: a longer one is
            // refused before its lines are made.
            QStringView body = rest;
            while (!body.isEmpty() && (body.back() == u'\r' || body.back() == u'\n'))
                body.chop(1);
            if (Text_CountLines(body) > kUnitMaxEntries) {
                reportRewriteFailure(path, File_DamagedContent(tooManyLines()));
                return;
            }
            FileWDU_ConvertFrom000(Text_SplitLines(rest), path);
            return;
        }
    } catch (const std::bad_alloc &) {
        read = TextFile_OutOfMemory();
    }
    Error_Report(QStringLiteral("Konvertieren fehlgeschlagen."),
                 QStringLiteral("Module1_FileWDU_ConvertToRecentVersion(") + path + QLatin1Char(')'),
                 QStringLiteral("Das Konvertieren der Datei \"%1\" ist fehlgeschlagen:\r\n").arg(path)
                     + File_ReadFailure(path, read).details() + QLatin1Char('.'),
                 0);
}

QStringList Convert_FindUnitFiles(const QString &usersDir)
{
    QStringList found;
    const QDir root(usersDir);
    const QStringList subs = root.entryList(kAllFolders, QDir::Name);
    for (const QString &s : subs)
        collectUnits(root.filePath(s), usersDir, &found);
    return found;
}

QString Convert_BackupFolderName(const QDateTime &when)
{
    return QStringLiteral("Backup [") + when.toString(QStringLiteral("dd.MM.yyyy - hh.mm.ss")) + QLatin1Char(']');
}

bool Convert_CreateBackup(const QString &programDir, const QString &usersDir, const QDateTime &when, QString *folder)
{
    const QString backup = Path_AddBackslash(programDir) + Convert_BackupFolderName(when);
    *folder = backup + QLatin1Char('/');
    // A backup of the same second would mix two copies: refuse rather than overwrite.
    if (QFileInfo::exists(backup) || !QDir().mkpath(backup))
        return false;
    const QDir users(usersDir);
    if (!users.exists())
        return false;
    bool ok = true;
    const QStringList subs = users.entryList(kAllFolders, QDir::Name);
    for (const QString &s : subs)
        ok = copyTree(users.filePath(s), backup + QLatin1Char('/') + s) && ok;
    return ok;
}

int Convert_Percent(int value, int maximum)
{
    if (maximum <= 0)
        return 100;
    return int(std::nearbyint(100.0 / maximum * value));
}

QStringList ConvertList { QString() };
int ConvertedCount = 0;

void Conversion_ResetRecords()
{
    ConvertList = QStringList { QString() };
    ConvertedCount = 0;
}
