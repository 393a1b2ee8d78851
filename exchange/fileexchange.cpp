// The import/export window's work without widgets.

#include "exchange/fileexchange.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/heap.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/status.h"
#include "base/textfile.h"
#include "exchange/csvfile.h"
#include "exchange/exchangehost.h"
#include "exchange/kvtmlfile.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/foldertree.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <algorithm>
#include <utility>

namespace {

// File systems that hold no user files: the kernel's views, memory file systems of the
// system, and read-only images of installed packages.
bool isSystemVolume(const QStorageInfo &v)
{
    // Built once on first use; the volume's file system type is compared against these names as
    // Latin-1 text.
    static const QStringList kinds
        = { QStringLiteral("tmpfs"),    QStringLiteral("devtmpfs"),   QStringLiteral("devpts"),
            QStringLiteral("proc"),     QStringLiteral("sysfs"),      QStringLiteral("cgroup"),
            QStringLiteral("cgroup2"),  QStringLiteral("securityfs"), QStringLiteral("debugfs"),
            QStringLiteral("tracefs"),  QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),
            QStringLiteral("fusectl"),  QStringLiteral("configfs"),   QStringLiteral("pstore"),
            QStringLiteral("bpf"),      QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"),
            QStringLiteral("efivarfs"), QStringLiteral("squashfs"),   QStringLiteral("nsfs"),
            QStringLiteral("ramfs"),    QStringLiteral("rpc_pipefs"), QStringLiteral("overlay") };
    if (kinds.contains(QString::fromLatin1(v.fileSystemType())))
        return true;
    const QString root = v.rootPath();
    // A volume mounted at one of these roots or below it counts as system whatever its type; the
    // test for "/" after the root keeps "/devel" from matching "/dev".
    for (const char *system : { "/proc", "/sys", "/dev", "/run", "/snap" }) {
        const QString s = QString::fromLatin1(system);
        if (root == s || root.startsWith(s + QLatin1Char('/')))
            return true;
    }
    // Single files mounted into containers (/etc/hosts) are no drives.
    return !QFileInfo(root).isDir();
}

QString clean(const QString &path)
{
    // Path_AddBackslash adds a closing separator after the cleaned path, so prefix tests compare
    // whole folder names: "/home/ab/" does not start with "/home/a/".
    return Path_AddBackslash(QDir::cleanPath(path));
}

bool isBelow(const QString &folder, const QString &root)
{
    // Letter case is ignored in this test.
    return clean(folder).startsWith(clean(root), Qt::CaseInsensitive);
}

QString sizeRefusal()
{
    // The limit in megabytes: 32 * 1024 * 1024 bytes gives "32 MB".
    return QStringLiteral("Die Datei ist zu groß für eine Lektion (mehr als %1 MB).")
        .arg(kExchangeMaxFileBytes / (1024 * 1024));
}

// The bytes of a file chosen for import, or a message for the user.
bool readChosenFile(const QString &path, QByteArray *bytes, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        *error = QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(path);
        return false;
    }
    if (info.size() > kExchangeMaxFileBytes) {
        *error = sizeRefusal();
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden:\n%2")
                     .arg(path, File_ErrorText(f.errorString()));
        return false;
    }
    // Read no more than the limit, whatever the file grew to since it was listed.
    *bytes = f.read(kExchangeMaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden:\n%2")
                     .arg(path, File_ErrorText(f.errorString()));
        return false;
    }
    // Reaching this test means the read gave kExchangeMaxFileBytes + 1 bytes: the file is over the
    // limit.
    if (bytes->size() > kExchangeMaxFileBytes) {
        *error = sizeRefusal();
        return false;
    }
    return true;
}

// A unit file is recognised by its version line or by record lines; a file with
// neither (or with NUL bytes) is something else behind the extension.
bool firstLineIsVersion(const QStringList &lines)
{
    // Only the first non-empty line decides; a file of empty lines has no version line.
    for (const QString &line : lines) {
        if (!line.isEmpty())
            return line.startsWith(QLatin1String("\"v"));
    }
    return false;
}

void refuse(const QString &text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Importieren einer Vokabeldatei"));
}

bool askOverwrite(const QString &path)
{
    // No is the default button, so confirming the dialogue without a choice keeps the existing
    // file.
    return MsgBox(QStringLiteral("Eine Datei \"%1\" ist bereits vorhanden.\nSoll sie überschrieben werden?")
                      .arg(Path_GetFileName(path)),
                  MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Datei vorhanden"), MsgDefault::Negative)
        == MsgResult::Yes;
}

} // namespace

// ---- Drives and files -----------------------------------------------------------------

std::vector<ExchangeDrive> Exchange_Drives()
{
    // The root always comes first; other volumes follow sorted by root path, and the home folder
    // comes last.
    std::vector<ExchangeDrive> drives { { QStringLiteral("/"), QStringLiteral("/") } };
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo &a, const QStorageInfo &b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo &v : std::as_const(volumes)) {
        // Invalid volumes, the root again and system volumes are left out.
        if (!v.isValid() || v.rootPath() == QLatin1String("/") || isSystemVolume(v))
            continue;
        const QString name = v.name();
        // A volume with a name is shown as "root [name]", one without it as its root path alone.
        drives.push_back(
            { v.rootPath(),
              name.isEmpty() ? v.rootPath() : v.rootPath() + QStringLiteral(" [") + name + QLatin1Char(']') });
    }
    const QString home = QDir::homePath();
    if (home != QLatin1String("/"))
        drives.push_back({ home, home + QStringLiteral(" (Persönlicher Ordner)") });
    return drives;
}

int Exchange_DriveOf(const std::vector<ExchangeDrive> &drives, const QString &folder)
{
    // The longest matching root wins: for "/home/u/x" with the drives "/" and "/home/u", the index
    // of "/home/u". -1 when no root matches.
    int best = -1;
    for (size_t i = 0; i < drives.size(); ++i) {
        const QString root = clean(drives[i].rootPath);
        if (clean(folder).startsWith(root) && (best < 0 || root.size() > clean(drives[size_t(best)].rootPath).size()))
            best = int(i);
    }
    return best;
}

std::vector<ExchangeFile> Exchange_ListFiles(const QString &folder, ExchangeFormat format,
                                             const std::function<void()> &eachFile)
{
    const QString extension = Exchange_Extension(format);
    const QDir dir(folder);
    // Without QDir::CaseSensitive the pattern matches in any case: files copied from
    // other systems often carry their extension in capitals.
    const QStringList files = dir.entryList({ QLatin1Char('*') + extension }, QDir::Files, QDir::NoSort);
    std::vector<ExchangeFile> out;
    out.reserve(size_t(files.size()));
    for (const QString &f : files) {
        // The glob also matches a file named only ".csv"; requiring more characters than the
        // extension drops such files, and the suffix is tested again case-insensitively before it
        // is cut.
        if (f.size() > extension.size() && f.endsWith(extension, Qt::CaseInsensitive))
            out.push_back({ f.left(f.size() - extension.size()), f });
        // The callback runs for every name the folder gives, including dropped ones.
        if (eachFile)
            eachFile();
    }
    std::sort(out.begin(), out.end(), [](const ExchangeFile &a, const ExchangeFile &b) {
        // Names that FolderTree_NameLess holds equal, such as the same stem with different
        // extension case, are ordered by their full file names, so the order is complete.
        if (FolderTree_NameLess(a.name, b.name))
            return true;
        if (FolderTree_NameLess(b.name, a.name))
            return false;
        return a.fileName < b.fileName;
    });
    return out;
}

QStringList Files_FilesGetAll(const QString &folder, ExchangeFormat format, const std::function<void()> &eachFile)
{
    QStringList names;
    for (const ExchangeFile &f : Exchange_ListFiles(folder, format, eachFile))
        names << f.name;
    return names;
}

QString Exchange_FilePath(const QString &folder, const QString &name, ExchangeFormat format)
{
    return Path_AddBackslash(folder) + name + Exchange_Extension(format);
}

// ---- Export rules ---------------------------------------------------------------------

QString Exchange_ExportName(const QString &typed, ExchangeFormat format)
{
    const QString extension = Exchange_Extension(format);
    // "Liste.CSV" becomes "Liste" for a CSV export; a name that is only the extension is kept as
    // typed.
    if (typed.size() > extension.size() && typed.endsWith(extension, Qt::CaseInsensitive))
        return typed.left(typed.size() - extension.size());
    return typed;
}

bool Exchange_IsInUsersFolder(const QString &folder, const QString &usersDir)
{
    // Without a users folder no folder counts as inside it.
    if (usersDir.isEmpty())
        return false;
    if (isBelow(folder, usersDir))
        return true;
    // A link can lead into the users folder under another name, so both paths are compared again
    // resolved; canonicalFilePath is empty for a path that does not exist, and then this test does
    // not apply.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realUsers = QFileInfo(usersDir).canonicalFilePath();
    return !realFolder.isEmpty() && !realUsers.isEmpty() && isBelow(realFolder, realUsers);
}

// ---- The operations -------------------------------------------------------------------

void Exchange_FileProperties(const QString &path, ExchangeFormat format, QString *description, QString *notes)
{
    // Both are cleared first, so CSV files and KVTML files that cannot be read show empty
    // properties.
    description->clear();
    notes->clear();
    switch (format) {
    case ExchangeFormat::Unit:
        *description = FileWDU_GetPropDescription(path);
        *notes = FileWDU_GetPropIntro(path);
        break;
    case ExchangeFormat::Kvtml: {
        // Only the start of the file is read: the information block stands before the
        // entries, and a large file is read whole only when it is imported.
        QFile file(path);
        QString title;
        QString comment;
        // The size check comes before the file is opened, and the information is read from the
        // open file, only as far as Kvtml_ReadInformation reads.
        if (QFileInfo(path).isFile() && QFileInfo(path).size() <= kExchangeMaxFileBytes
            && file.open(QIODevice::ReadOnly) && Kvtml_ReadInformation(&file, &title, &comment)) {
            *description = Exchange_DescriptionText(title);
            *notes = Text_BreaksToHash(Exchange_NotesText(comment));
        }
        break;
    }
    case ExchangeFormat::Csv:
        break;
    }
}

ExchangeRead Exchange_ReadForeign(const QString &path, ExchangeFormat format)
{
    QByteArray bytes;
    QString error;
    if (!readChosenFile(path, &bytes, &error))
        return Exchange_Failed(error);
    // The CSV reader takes the bytes by move, so their memory can be released once they are
    // decoded; the KVTML reader gets them as they are.
    return format == ExchangeFormat::Kvtml ? Kvtml_ReadUnit(bytes) : Csv_ReadUnit(std::move(bytes));
}

bool Exchange_ImportToEditor(const QString &path, ExchangeFormat format, ExchangeHost *host)
{
    if (format == ExchangeFormat::Unit) {
        QByteArray bytes;
        QString error;
        if (!readChosenFile(path, &bytes, &error)) {
            refuse(error);
            return false;
        }
        // The bytes are decoded and parsed only to judge whether they are a unit file; the unit
        // itself is read again below by Files_ReadUnit from the path.
        const QStringList lines = Text_SplitLines(Text_FromCp1252(bytes));
        const UnitReadResult check = Unit_ParseLines(lines, AppInfo.unitFormatVersion);
        // A text file that parses without error, has no entries and whose first non-empty line is
        // "hello" is refused; so is any file containing a NUL byte.
        if (bytes.contains('\0')
            || (check.status == UnitReadStatus::Ok && check.entries == 0 && !firstLineIsVersion(lines))) {
            refuse(QStringLiteral("Die Datei \"%1\" ist keine Wendrel-Vokabeldatei oder ist beschädigt.")
                       .arg(Path_GetFileName(path)));
            return false;
        }
        // The unit reader says itself what it makes of a unit it cannot load (too many
        // entries, a newer format): the editor gets only a unit it can take, as a new
        // one, made today and never tested.
        UnitReadResult unit;
        if (Files_ReadUnit(path, &unit) != UnitLoad::Loaded)
            return false;
        // The read properties are reset for a new unit, as the comment above says.
        Unit_MakeNew(&unit.props);
        if (host)
            host->Collection_TakeUnit(std::move(unit.vocs), unit.props);
        return true;
    }

    ExchangeRead read = Exchange_ReadForeign(path, format);
    if (!read.ok) {
        refuse(read.error);
        return false;
    }
    // The question comes before anything reaches the editor: Cancel leaves the editor as it was.
    const QList<char32_t> unmappable = Exchange_UnmappableChars(read.unit);
    if (!unmappable.isEmpty()
        && MsgBox(Exchange_UnmappableText(unmappable), MsgButtons::OKCancel, MsgIcon::Exclamation,
                  QStringLiteral("Importieren einer Vokabeldatei"))
            != MsgResult::OK)
        return false;

    std::vector<MainVoc> vocs = Exchange_ToUnitVocs(read.unit);
    UnitProps props;
    props.Description = Exchange_DescriptionText(read.unit.description);
    props.Intro = Exchange_NotesText(read.unit.intro);
    Unit_MakeNew(&props);
    // The count is taken before the read is reset, since the reset empties the unit.
    const int skippedRows = read.unit.skippedRows;
    // Assigning a fresh ExchangeRead drops the read entries, so the cleaned records in `vocs` are
    // the only copy left.
    read = ExchangeRead(); // the entries as read are in `vocs` now
    if (host)
        host->Collection_TakeUnit(std::move(vocs), props);
    // What the file, its parse and the records in between took is free now; the
    // system gets it back rather than the process keeping it.
    Heap_ReturnFreed();
    // The skipped rows are reported by adding a note to the current status text, in singular or
    // plural.
    if (skippedRows > 0) {
        const int n = skippedRows;
        Status_OutPut(Status_Current()
                      + (n == 1
                             ? QStringLiteral(" (1 Zeile ohne Fremdsprache und Muttersprache übersprungen)")
                             : QStringLiteral(" (%1 Zeilen ohne Fremdsprache und Muttersprache übersprungen)").arg(n)));
    }
    return true;
}

ExportOutcome Exchange_WriteUnit(const QString &path, ExchangeFormat format)
{
    // Whether the file exists is noted once; only then is the overwrite question asked and the
    // read-only flag cleared.
    const bool exists = QFileInfo::exists(path);
    if (exists && !askOverwrite(path))
        return ExportOutcome::Declined;
    if (format == ExchangeFormat::Unit)
        return Files_SaveUnit(path, false, 0) ? ExportOutcome::Written : ExportOutcome::Failed;

    // The foreign formats are built from the global UnitVocs; KVTML also takes the editor's
    // properties and today's date.
    const QByteArray bytes = format == ExchangeFormat::Csv
        ? Csv_WriteUnit(UnitVocs)
        : Kvtml_WriteUnit(UnitVocs, AppState.editor.props, QDate::currentDate());
    if (exists)
        File_DeactivateReadOnly(path);
    FileFailure failure;
    // A file that stays read-only after the flag was cleared, or a new path that counts as
    // read-only, is reported as a failure without an attempt to write.
    if (File_IsReadOnly(path)) {
        failure = File_Failure(path, QString(), true);
    } else {
        const TextFileResult w = TextFile_WriteAll(path, bytes);
        if (w.ok)
            return ExportOutcome::Written;
        failure = File_Failure(path, w.error, true);
    }
    // Every write failure ends here: the report names the path and gives the failure's details.
    Error_Report(QStringLiteral("Fehler beim Exportieren der Lektion."),
                 QStringLiteral("frmFileExchange_Export_BeginProcess(") + path + QLatin1Char(')'), failure.details(),
                 0);
    return ExportOutcome::Failed;
}

ExportOutcome Export_Run(const QString &folder, const QString &typedName, ExchangeFormat format,
                         const QString &description, const QString &intro, ExchangeHost *host)
{
    // The editor's path and its unsaved flag are kept and restored after the write, whatever the
    // write does to them, so the editor stays with its own file and state.
    const QString keptPath = AppState.editor.unitPath;
    const bool keptChanged = AppState.editor.changed;
    const QString name = Exchange_ExportName(typedName, format);
    const QString path = Exchange_FilePath(folder, name, format);

    const QString characters = QStringLiteral("Der Dateiname darf keine Sonderzeichen enthalten:\n: ? \\ / * \" < > |");
    // The name is checked first, then the target folder; either refusal happens before anything is
    // changed or written.
    if (!Name_IsValid(name, Exchange_Extension(format))) {
        MsgBox(Name_InvalidMessage(name, Exchange_Extension(format), characters), MsgButtons::OK, MsgIcon::Exclamation);
        return ExportOutcome::Refused;
    }
    if (Exchange_IsInUsersFolder(folder, AppInfo.usersDir)) {
        MsgBox(QStringLiteral("Es ist nicht zulässig, Vokabeldateien in die\n"
                              "Benutzer-Verzeichnisse von Wendrel zu exportieren!\n"
                              "Verwenden Sie dazu die Import-Funktion."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return ExportOutcome::Refused;
    }

    // The description and notes typed in the window go into the editor's properties before the
    // write and stay there afterwards.
    AppState.editor.props.Description = description;
    AppState.editor.props.Intro = intro;
    if (host)
        host->Exchange_GridsToUnitVocs();
    // The grids' texts are in UnitVocs at this point, so the file holds what the editor shows.
    const ExportOutcome outcome = Exchange_WriteUnit(path, format);

    AppState.editor.unitPath = keptPath;
    AppState.editor.changed = keptChanged;
    if (host)
        host->Exchange_ShowFileName();
    return outcome;
}

// ---- The folder used last -------------------------------------------------------------------

namespace {
QHash<QString, QString> &lastFolders()
{
    // One folder per user, held only in memory for the life of the process.
    static QHash<QString, QString> folders;
    return folders;
}
} // namespace

QString Exchange_LastFolder(const QString &user)
{
    return lastFolders().value(user);
}

void Exchange_RememberFolder(const QString &user, const QString &folder)
{
    // An empty user or an empty folder is not remembered; a later folder for the same user
    // replaces the earlier one.
    if (!user.isEmpty() && !folder.isEmpty())
        lastFolders().insert(user, folder);
}

void Exchange_ResetRecords()
{
    // Forgets every user's folder.
    lastFolders().clear();
}
