/*
 * Gathers file-system helpers used across the program: existence tests, creation of folders and
 * files private to their owner, German texts for system error numbers, a font list and a window
 * lookup filled in by the GUI, and checks on names the user gives to files and folders. Error
 * numbers from Dir_MakePrivate and File_ErrorText end up in System_ErrorText, whose text then
 * reaches Error_Report or the caller. Fonts_SetInstalledFamilies and Forms_SetLookup must run
 * before Font_IsInstalled and Form_IsLoaded give real answers. Name_IsValid, Name_IsSafe and
 * Name_InvalidMessage share one check, checkName, so their verdicts agree.
 */
#include "base/fileutil.h"

#include "base/errorreport.h"
#include "base/prompter.h"
#include "base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Filled only by Fonts_SetInstalledFamilies; while it is empty, only the Arial shortcut in
// Font_IsInstalled answers true.
QStringList g_fontFamilies;
// Empty until Forms_SetLookup runs, and Form_IsLoaded reports false for every name until then.
std::function<bool(const QString &)> g_formLookup;

bool hasWildcards(const QString &s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}
} // namespace

bool File_Exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(path);
    if (hasWildcards(fi.fileName())) {
        QDir dir = fi.dir();
        // QDir::Files without QDir::Hidden leaves out hidden entries, so dot-files never match,
        // the same rule as the plain branch below.
        return !dir.entryList({ fi.fileName() }, QDir::Files).isEmpty();
    }
    return fi.isFile() && !fi.fileName().startsWith(QLatin1Char('.'));
}

bool Dir_Exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    // Trailing slashes are removed but a lone "/" stays: "data//" becomes "data".
    // QFileInfo::exists is also true for a plain file.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return QFileInfo::exists(p);
}

bool System_CreateDir(const QString &parent, const QString &name)
{
    const QString module = QStringLiteral("Module1_System_CreateDir(%1, %2)").arg(parent, name);
    QFileInfo pi(parent);
    // A missing parent gets its own message with no cause, and creation is not tried.
    if (!pi.isDir()) {
        Error_Report(QStringLiteral("Hauptverzeichnis nicht gefunden"), module, QString(), 0);
        return false;
    }
    QString cause;
    const QString path = QDir::cleanPath(parent + QLatin1Char('/') + name);
    // An empty name or an existing entry counts as failure, so true means a new folder was made;
    // the short-circuit order keeps Dir_MakePrivate from running on an existing path.
    if (name.isEmpty() || QFileInfo::exists(path) || !Dir_MakePrivate(path, &cause)) {
        // Every failure here has a cause we can name, so it is always reported.
        Error_Report(QStringLiteral("Fehler in Funktion"), module, cause, 0);
        return false;
    }
    return true;
}

bool Dir_MakePrivate(const QString &path, QString *cause)
{
    // Cleaned first: with a trailing "/" the folders above it would be the folder itself,
    // made by mkpath, and the mkdir below would then fail on a folder that is there.
    const QString clean = QDir::cleanPath(path);
    const QByteArray native = QFile::encodeName(clean);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        // Missing parents get the default mode and only the last folder gets 0700. The mkpath
        // result is not checked; if it fails, the mkdir below fails too and supplies the cause.
        QDir().mkpath(QFileInfo(clean).absolutePath());
        if (::mkdir(native.constData(), 0700) != 0) {
            const int error = errno;
            // Made meanwhile by someone else: the folder is there, which is what was asked.
            if (error == EEXIST && QFileInfo(clean).isDir())
                return true;
            if (cause)
                *cause = System_ErrorText(error);
            return false;
        }
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (cause)
            *cause = System_ErrorText(ENOTDIR);
        return false;
    }
    // A folder that is not the user's own (a shared one) is left as it is.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
        ::chmod(native.constData(), st.st_mode & 0700);
    return true;
}

void File_MakePrivate(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // Files follow the same rule: only a regular file owned by the effective user loses its group
    // and other rights, so 0644 becomes 0600. A missing path or a file owned by someone else is
    // left alone without a message.
    if (::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0
        && st.st_uid == ::geteuid())
        ::chmod(native.constData(), st.st_mode & 0700);
}

QString System_ErrorText(int code)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENOENT:
        return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Es handelt sich um einen Ordner");
    case EEXIST:
        return QStringLiteral("Die Datei oder der Ordner ist bereits vorhanden");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele geöffnete Dateien");
    case ENOMEM:
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verknüpfungen");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei wird gerade verwendet");
    default:
        // Numbers without a German text fall back to the C library's text, converted from the
        // local 8-bit encoding.
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

QString File_ErrorText(const QString &systemText, int savedErrno)
{
    if (systemText.isEmpty() || systemText == QLatin1String("Unknown error")) {
        if (savedErrno != 0)
            return System_ErrorText(savedErrno);
        return QStringLiteral("Unbekannter Fehler");
    }
    // The file layer's texts are the system's texts of the error numbers (Qt words four
    // of them in English whatever the language, the others come from the C library).
    static const struct {
        const char *text;
        int code;
    } qtWords[] = { { "Permission denied", EACCES },
                    { "Too many open files", EMFILE },
                    { "No such file or directory", ENOENT },
                    { "No space left on device", ENOSPC } };
    for (const auto &w : qtWords) {
        if (systemText == QLatin1String(w.text))
            return System_ErrorText(w.code);
    }
    // The text is then compared with the C library's text for each number from 1 to 133 in the
    // current locale; the first exact match supplies the German text.
    for (int code = 1; code < 134; ++code) {
        if (systemText == QString::fromLocal8Bit(std::strerror(code)))
            return System_ErrorText(code);
    }
    // The two causes QSaveFile words itself.
    if (systemText.startsWith(QLatin1String("Existing file ")) && systemText.endsWith(QLatin1String("is not writable")))
        return QStringLiteral("Die vorhandene Datei ist schreibgeschützt");
    if (systemText == QLatin1String("Filename refers to a directory"))
        return System_ErrorText(EISDIR);
    // A text that no step above matched is passed on unchanged, in whatever language it came.
    return systemText;
}

void Fonts_SetInstalledFamilies(const QStringList &families)
{
    g_fontFamilies = families;
}

bool Font_IsInstalled(const QString &fontName)
{
    if (fontName == QLatin1String("Arial"))
        return true;
    // Family names must match exactly, including case.
    return g_fontFamilies.contains(fontName, Qt::CaseSensitive);
}

void Forms_SetLookup(std::function<bool(const QString &)> lookup)
{
    g_formLookup = std::move(lookup);
}

bool Form_IsLoaded(const QString &windowName)
{
    return g_formLookup ? g_formLookup(windowName) : false;
}

bool Name_IsForbiddenChar(QChar c)
{
    static const QString refused = QStringLiteral("/\\*\"?<>:|");
    return refused.contains(c);
}

namespace {

// Ordered by precedence in checkName: Characters overrides Unencodable, and TooLong is set only
// when neither applies.
enum class NameProblem { None, Characters, Unencodable, TooLong };

// The longest name a file or folder may have in bytes, and the ".XXXXXX" of the
// temporary file that replaces a file when it is rewritten.
constexpr int kNameMaxBytes = 255;
constexpr int kRewriteSuffixBytes = 7;

struct NameCheck {
    NameProblem problem = NameProblem::None;
    char32_t character = 0; // the character the files cannot hold
    int maxBytes = kNameMaxBytes; // the most the name itself may have
};

bool isControl(char32_t c)
{
    // C0 controls below 0x20, DEL at 0x7F and the C1 range 0x80 to 0x9F.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

NameCheck checkName(const QString &name, const QString &extension)
{
    NameCheck check;
    if (!extension.isEmpty())
        check.maxBytes = kNameMaxBytes - kRewriteSuffixBytes - int(extension.toUtf8().size());
    // Only a non-empty name made entirely of blanks is refused here; the empty name has no
    // characters to check and passes.
    if (name == QLatin1String(".") || name == QLatin1String("..") || (!name.isEmpty() && name.trimmed().isEmpty())) {
        check.problem = NameProblem::Characters;
        return check;
    }
    // The loop does not stop at the first unencodable character, so a forbidden or control
    // character later in the name still turns the result into Characters, while character keeps
    // the first unencodable one.
    for (char32_t c : name.toUcs4()) {
        if ((c < 0x10000 && Name_IsForbiddenChar(QChar(char16_t(c)))) || isControl(c)) {
            check.problem = NameProblem::Characters;
            return check;
        }
        if (check.problem == NameProblem::None && !Text_IsCp1252(c)) {
            check.problem = NameProblem::Unencodable;
            check.character = c;
        }
    }
    // Length counts UTF-8 bytes, not characters: an umlaut costs 2 bytes, so 130 umlauts (260
    // bytes) exceed 255.
    if (check.problem == NameProblem::None && name.toUtf8().size() > check.maxBytes)
        check.problem = NameProblem::TooLong;
    return check;
}

} // namespace

bool Name_IsValid(const QString &name, const QString &extension)
{
    return checkName(name, extension).problem == NameProblem::None;
}

bool Name_IsSafe(const QString &name)
{
    // Unencodable and overlong names pass; only emptiness and the Characters problem fail.
    return !name.isEmpty() && checkName(name, QString()).problem != NameProblem::Characters;
}

QString Name_InvalidMessage(const QString &name, const QString &extension, const QString &charactersMessage)
{
    const NameCheck check = checkName(name, extension);
    switch (check.problem) {
    case NameProblem::None:
        return QString();
    case NameProblem::Characters:
        return charactersMessage;
    case NameProblem::Unencodable:
        // The code point is shown as upper-case hexadecimal padded to four digits: 0x3B1 gives
        // "U+03B1".
        return QStringLiteral("Der Name enthält das Zeichen „%1“ (U+%2), das Wendrel in seinen Dateien nicht "
                              "speichern kann.\nBitte wählen Sie einen anderen Namen!")
            .arg(QString::fromUcs4(&check.character, 1),
                 QString::number(uint(check.character), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    case NameProblem::TooLong:
        return QStringLiteral("Der Name ist zu lang!\nEr darf höchstens %1 Zeichen umfassen; Umlaute und andere "
                              "Sonderzeichen zählen dabei doppelt oder dreifach.")
            .arg(check.maxBytes);
    }
    return QString();
}

bool File_DeactivateReadOnly(const QString &path)
{
    // A missing file counts as done. So does a dot-file, because File_Exists does not see it.
    if (!File_Exists(path))
        return true;
    QFile f(path);
    const QFileDevice::Permissions perms = f.permissions();
    if (perms & QFileDevice::WriteOwner)
        return true;
    // Every existing permission bit is kept and only the owner's write bit is added.
    if (!f.setPermissions(perms | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(path)) {
            // Not allowed to change the attribute (foreign file, read-only medium): an
            // access failure, which the user gets as a plain message.
            MsgBox(QStringLiteral("Fehler beim Deaktivieren des Schreibschutzes in der Datei\n") + path, MsgButtons::OK,
                   MsgIcon::Critical);
        } else {
            // The file went away in between: an unexpected failure, reported.
            Error_Report(QStringLiteral("Fehler beim Deaktivieren des Schreibschutzes einer Datei."),
                         QStringLiteral("Module1_File_DeactivateReadOnly(") + path + QLatin1Char(')'),
                         Error_Details(53, QStringLiteral("Datei nicht gefunden")), 0);
        }
        return false;
    }
    // The permissions are read again from a fresh QFile, so the answer reflects the file system
    // after the change.
    return bool(QFile(path).permissions() & QFileDevice::WriteOwner);
}
