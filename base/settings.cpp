#include "base/settings.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "base/password.h"
#include "base/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

// The store is opened for each operation, so that it always follows the current
// configuration folder and never serves values cached from an earlier file.
// The file is the one QSettings(IniFormat, UserScope, "Wendrel", "Wendrel") uses; the
// path is worked out here because QSettings remembers the configuration folder of its
// first use for the whole process.
std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(Settings_FilePath(), QSettings::IniFormat);
}

QSettings *g_store = nullptr; // the store of a running Load/Save pass

// Opens the store for one Load or Save pass.
class StorePass {
public:
    StorePass()
        : m_store(openStore())
    {
        g_store = m_store.get();
    }
    ~StorePass()
    {
        m_store->sync();
        g_store = nullptr;
    }
    // Writes what the pass changed; false when the file could not be written.
    bool finish()
    {
        m_store->sync();
        if (m_store->status() == QSettings::AccessError)
            return false;
        // The store is written through QSaveFile, whose commit ignores a failed sync to
        // the disk: synced once more here, so that such a failure is told as well.
        QFile written(Settings_FilePath());
        return !written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) == 0;
    }

private:
    std::unique_ptr<QSettings> m_store;
};

bool g_unwritableTold = false; // the user knows that the store cannot be written

template <typename F> auto withStore(F f)
{
    if (g_store)
        return f(*g_store);
    auto s = openStore();
    return f(*s);
}

QString fullKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// A stored number as a 16-bit value; anything else (text, out of range) is the default.
int readNumber(const QString &section, const QString &key, int defaultValue)
{
    const QString text = Settings_Read(section, key, QString::number(defaultValue)).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return defaultValue;
    return v;
}

// A check-box flag: 1 or 0; other numbers count as "on" only when non-zero.
int readFlag(const QString &section, const QString &key, int defaultValue)
{
    return readNumber(section, key, defaultValue) != 0 ? 1 : 0;
}

QString userKey(int n, const char *field)
{
    return QStringLiteral("User#%1.%2").arg(n).arg(QLatin1String(field));
}

QString fontKey(int n, int k, const char *field)
{
    return QStringLiteral("User#%1.Fonts%2.%3").arg(n).arg(k).arg(QLatin1String(field));
}

QString storeFolder()
{
    return QFileInfo(Settings_FilePath()).absolutePath();
}

// The store's folder and file for their owner alone: made so when missing (the file
// only for a save, as an empty file that the save then fills and QSaveFile keeps at its
// mode), tightened when others could read them.
void secureStore(bool createFile)
{
    Dir_MakePrivate(storeFolder());
    const QString path = Settings_FilePath();
    if (QFileInfo::exists(path)) {
        File_MakePrivate(path);
    } else if (createFile) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Why the store cannot be written; the settings layer only says that it cannot. The
// folder is tried with a temporary file of the store's size, as the save would write it.
QString storeWriteProblem()
{
    const QString path = Settings_FilePath();
    const QFileInfo fi(path);
    if (fi.isDir())
        return QStringLiteral("An ihrer Stelle steht ein Ordner gleichen Namens");
    QString cause;
    if (!Dir_MakePrivate(storeFolder(), &cause))
        return cause;
    if (fi.exists() && !fi.isWritable())
        return System_ErrorText(EACCES);
    QTemporaryFile probe(storeFolder() + QStringLiteral("/.Wendrel.ini.XXXXXX"));
    errno = 0;
    if (!probe.open())
        return File_ErrorText(probe.errorString(), errno);
    const QByteArray block(int(qMax<qint64>(fi.size(), 64 * 1024)), '\0');
    errno = 0;
    if (probe.write(block) != block.size() || !probe.flush())
        return File_ErrorText(probe.errorString(), errno);
    return QStringLiteral("Unbekannter Fehler");
}

// One stored account as the records keep it, or the reason it cannot be one (an empty
// text for an account without a name, which is skipped without a word).
struct StoredAccount {
    UserRecord user;
    QString problem;
    bool skipped = false;
};

StoredAccount readAccount(int n)
{
    const QString users = QStringLiteral("Users");
    StoredAccount a;
    UserRecord &u = a.user;
    u.name = Settings_Read(users, userKey(n, "Name"), QString());
    if (u.name.isEmpty()) {
        a.skipped = true;
        return a;
    }
    u.password = Settings_Read(users, userKey(n, "Password"), QString());
    if (!Name_IsSafe(u.name)) {
        a.skipped = true;
        a.problem = QStringLiteral("Konto %1: Der Name \"%2\" kann keinen Ordner im Benutzerverzeichnis benennen.")
                        .arg(n)
                        .arg(u.name);
        return a;
    }
    if (Password_IsHash(u.password) && !Password_IsAcceptedHash(u.password)) {
        a.skipped = true;
        a.problem = QStringLiteral("Konto %1 (\"%2\"): Der Passworteintrag ist beschädigt.").arg(n).arg(u.name);
        return a;
    }
    u.savePassword = readFlag(users, userKey(n, "SavePassword"), 0);
    u.assistantActive = readFlag(users, userKey(n, "AssistantActive"), 1);
    u.helpTextsActive = readFlag(users, userKey(n, "HelpTextsActive"), 1);
    u.buttonHelpActive = readFlag(users, userKey(n, "ButtonHelpActive"), 1);
    u.hideLearnAnswer = readFlag(users, userKey(n, "HideLearnAnswer"), 0);
    u.speakAfterAnswer = readFlag(users, userKey(n, "SpeakAfterAnswer"), 0);
    u.isNew = false;
    for (int k = 0; k < 4; ++k) {
        FontSetting &f = u.fonts[size_t(k)];
        f.bold = readFlag(users, fontKey(n, k, "Bold"), StandardFont.bold);
        f.italic = readFlag(users, fontKey(n, k, "Italic"), StandardFont.italic);
        f.name = Settings_Read(users, fontKey(n, k, "Name"), StandardFont.name);
        if (!Font_IsInstalled(f.name))
            f.name = StandardFont.name;
        f.size = readNumber(users, fontKey(n, k, "Size"), StandardFont.size);
        if (f.size <= 0)
            f.size = StandardFont.size;
    }
    return a;
}

// Removes the account keys of the numbers above `count` up to `storedCount`; their
// font keys stay, as they always have. Only keys that exist are looked at, so a huge
// stored Count costs nothing.
void removeAccountsAbove(QSettings &store, int count, int storedCount)
{
    static const QRegularExpression accountKey(
        QStringLiteral("^User#(\\d+)\\.(Name|Password|SavePassword|AssistantActive|HelpTextsActive|ButtonHelpActive|"
                       "HideLearnAnswer|SpeakAfterAnswer)$"));
    store.beginGroup(QStringLiteral("Users"));
    const QStringList keys = store.childKeys();
    for (const QString &key : keys) {
        const QRegularExpressionMatch m = accountKey.match(key);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const int n = m.captured(1).toInt(&ok);
        if (ok && n > count && n <= storedCount)
            store.remove(key);
    }
    store.endGroup();
}

void tellUnwritable()
{
    if (g_unwritableTold)
        return;
    g_unwritableTold = true;
    MsgBox(QStringLiteral("Konnte die Einstellungen nicht speichern!\nDatei: %1\nGrund: %2\n\n"
                          "Wendrel läuft weiter, doch neue Benutzerkonten, geänderte Passwörter und Einstellungen "
                          "gehen beim Beenden verloren, solange die Datei nicht geschrieben werden kann.")
               .arg(QDir::toNativeSeparators(Settings_FilePath()), storeWriteProblem()),
           MsgButtons::OK, MsgIcon::Critical);
}

} // namespace

void Settings_ResetRecords()
{
    g_unwritableTold = false;
}

QString Settings_FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Wendrel/Wendrel.ini");
}

QString Settings_Read(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant v = withStore([&](QSettings &s) { return s.value(fullKey(section, key)); });
    if (!v.isValid())
        return defaultValue;
    // A value with a comma that some other tool wrote unquoted comes back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void Settings_Write(const QString &section, const QString &key, const QString &value)
{
    if (!g_store)
        secureStore(true);
    withStore([&](QSettings &s) {
        s.setValue(fullKey(section, key), value);
        return 0;
    });
}

void Settings_Remove(const QString &section, const QString &key)
{
    withStore([&](QSettings &s) {
        s.remove(fullKey(section, key));
        return 0;
    });
}

namespace {

// A store file above the limit is moved aside before anything parses it (the settings
// layer reads a file whole, whatever its size), and reported. False when it is still in
// place: it must not be read then.
bool setAsideOversizedStore()
{
    const QString path = Settings_FilePath();
    const QFileInfo fi(path);
    if (!fi.isFile() || fi.size() <= kSettingsMaxFileBytes)
        return true;
    QString aside = path + QStringLiteral(".zu-gross");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".zu-gross-%1").arg(n);
    const bool moved = QFile::rename(path, aside);
    QString details = QStringLiteral("Datei: ") + path
        + QStringLiteral("\r\nGröße: %1 Bytes (höchstens %2 MB)")
              .arg(fi.size())
              .arg(kSettingsMaxFileBytes / (1024 * 1024));
    details += moved ? QStringLiteral("\r\nDie Datei wurde unverändert unter ") + aside
            + QStringLiteral(" beiseitegelegt. Wendrel beginnt ohne Benutzerkonten; die Lektionen im "
                             "Benutzerverzeichnis bleiben erhalten.")
                     : QStringLiteral("\r\nDie Datei konnte nicht beiseitegelegt werden und wird nicht gelesen.");
    Error_Report(QStringLiteral("Die Einstellungsdatei ist zu groß und wurde nicht gelesen."),
                 QStringLiteral("Module1_Settings_Load()"), details, 0);
    return moved;
}

} // namespace

void Settings_Load()
{
    secureStore(false);
    AppInfo.caption = QStringLiteral("Harlund's Wendrel ") + AppInfo.version;
    AppInfo.programDir = AppInfo_DataDir();
    StandardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 10 };
    LastUser = 0;
    Users.assign(1, UserRecord());
    QStringList skipped;
    if (setAsideOversizedStore()) {
        StorePass pass;

        const int storedLastUser = readNumber(QStringLiteral("Settings"), QStringLiteral("LastUser"), 0);
        const int count = readNumber(QStringLiteral("Users"), QStringLiteral("Count"), 0);
        for (int n = 1; n <= count; ++n) {
            StoredAccount a = readAccount(n);
            if (a.skipped) {
                if (!a.problem.isEmpty())
                    skipped << a.problem;
                continue;
            }
            Users.push_back(std::move(a.user));
            if (n == storedLastUser)
                LastUser = Users_Count();
        }
        // A number beyond the accounts names none; it stays as it was.
        if (storedLastUser > count)
            LastUser = storedLastUser;
    }

    Settings_CheckUserDirs();
    if (!skipped.isEmpty()) {
        Error_Report(QStringLiteral("Ungültige Benutzerkonten in den Einstellungen übersprungen."),
                     QStringLiteral("Module1_Settings_Load()"),
                     QStringLiteral("Datei: ") + Settings_FilePath() + QStringLiteral("\r\n")
                         + skipped.join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\nDiese Konten werden nicht angeboten und beim nächsten Speichern "
                                          "entfernt. Ihre Lektionen bleiben im Benutzerverzeichnis erhalten."),
                     0);
    }
}

bool Settings_Save()
{
    // An oversized store that could not be moved aside is neither read nor overwritten.
    if (QFileInfo(Settings_FilePath()).size() > kSettingsMaxFileBytes)
        return false;
    secureStore(true);
    bool written = false;
    {
        StorePass pass;
        const QString users = QStringLiteral("Users");
        const int storedCount = readNumber(users, QStringLiteral("Count"), 0);
        // Accounts without a name are never written back; the others close up.
        std::vector<UserRecord *> named;
        int lastUser = 0;
        for (int n = 1; n <= Users_Count(); ++n) {
            if (Users[size_t(n)].name.isEmpty())
                continue;
            named.push_back(&Users[size_t(n)]);
            if (n == LastUser)
                lastUser = int(named.size());
        }
        if (LastUser > Users_Count())
            lastUser = LastUser; // an account number that no longer exists stays as it was
        const int count = int(named.size());
        Settings_Write(QStringLiteral("Settings"), QStringLiteral("LastUser"), QString::number(lastUser));
        Settings_Write(QStringLiteral("VersionInfo"), QStringLiteral("FileData"), AppInfo.unitFormatVersion);
        Settings_Write(users, QStringLiteral("Count"), QString::number(count));
        for (int n = 1; n <= count; ++n) {
            UserRecord &u = *named[size_t(n - 1)];
            // A plain password read from an older store is replaced by its hash here.
            if (!u.password.isEmpty() && !Password_IsHash(u.password)) {
                const QString hashed = Password_Hash(u.password);
                if (!hashed.isEmpty())
                    u.password = hashed;
            }
            Settings_Write(users, userKey(n, "Name"), u.name);
            Settings_Write(users, userKey(n, "Password"), u.password);
            Settings_Write(users, userKey(n, "SavePassword"), QString::number(u.savePassword));
            Settings_Write(users, userKey(n, "AssistantActive"), QString::number(u.assistantActive));
            Settings_Write(users, userKey(n, "HelpTextsActive"), QString::number(u.helpTextsActive));
            Settings_Write(users, userKey(n, "ButtonHelpActive"), QString::number(u.buttonHelpActive));
            Settings_Write(users, userKey(n, "HideLearnAnswer"), QString::number(u.hideLearnAnswer));
            // Written only when switched on: the store of a user who never did stays as it was.
            if (u.speakAfterAnswer != 0)
                Settings_Write(users, userKey(n, "SpeakAfterAnswer"), QStringLiteral("1"));
            else
                Settings_Remove(users, userKey(n, "SpeakAfterAnswer"));
            for (int k = 0; k < 4; ++k) {
                const FontSetting &f = u.fonts[size_t(k)];
                Settings_Write(users, fontKey(n, k, "Bold"), QString::number(f.bold));
                Settings_Write(users, fontKey(n, k, "Italic"), QString::number(f.italic));
                Settings_Write(users, fontKey(n, k, "Name"), f.name);
                Settings_Write(users, fontKey(n, k, "Size"), QString::number(f.size));
            }
        }
        removeAccountsAbove(*g_store, count, storedCount);
        written = pass.finish();
    }
    if (written) {
        File_MakePrivate(Settings_FilePath());
        g_unwritableTold = false;
        return true;
    }
    tellUnwritable();
    return false;
}

void Settings_CheckUserDirs()
{
    AppInfo.usersDir = AppInfo.programDir + QStringLiteral("Users");
    AppInfo.errorDir = AppInfo.programDir + QStringLiteral("error-files");
    // Folders made by an older version: tightened; missing ones are made below.
    for (const QString &dir : { AppInfo.usersDir, AppInfo.errorDir }) {
        if (QFileInfo(dir).isDir())
            Dir_MakePrivate(dir);
    }
    const QString parent
        = AppInfo.programDir.endsWith(QLatin1Char('/')) ? AppInfo.programDir.chopped(1) : AppInfo.programDir;
    if (!Dir_Exists(AppInfo.usersDir)) {
        if (!System_CreateDir(parent, QStringLiteral("Users"))) {
            Error_Report(QStringLiteral("Kann User-Directory nicht erstellen"),
                         QStringLiteral("Module1_Settings_CheckUserDirs"), QString(), 1);
            return;
        }
    }
    if (!Dir_Exists(AppInfo.errorDir)) {
        if (!System_CreateDir(parent, QStringLiteral("error-files")))
            Error_Report(QStringLiteral("Kann Error-Files-Directory nicht erstellen"),
                         QStringLiteral("Module1_Settings_CheckUserDirs"), QString(), 0);
    }
}
