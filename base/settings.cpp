#include "base/settings.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "base/password.h"

#include <QSettings>
#include <QStandardPaths>
#include <limits>
#include <memory>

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

private:
    std::unique_ptr<QSettings> m_store;
};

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

} // namespace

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

void Settings_Load()
{
    StorePass pass;

    AppInfo.caption = QStringLiteral("Harlund's Wendrel ") + AppInfo.version;
    AppInfo.programDir = AppInfo_DataDir();

    LastUser = readNumber(QStringLiteral("Settings"), QStringLiteral("LastUser"), 0);

    StandardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 10 };

    const QString users = QStringLiteral("Users");
    int count = readNumber(users, QStringLiteral("Count"), 0);
    if (count < 0)
        count = 0;
    Users.assign(size_t(count) + 1, UserRecord());
    for (int n = 1; n <= count; ++n) {
        UserRecord &u = Users[size_t(n)];
        u.name = Settings_Read(users, userKey(n, "Name"), QString());
        u.password = Settings_Read(users, userKey(n, "Password"), QString());
        u.savePassword = readFlag(users, userKey(n, "SavePassword"), 0);
        u.assistantActive = readFlag(users, userKey(n, "AssistantActive"), 1);
        u.helpTextsActive = readFlag(users, userKey(n, "HelpTextsActive"), 1);
        u.buttonHelpActive = readFlag(users, userKey(n, "ButtonHelpActive"), 1);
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
    }

    Settings_CheckUserDirs();
}

void Settings_Save()
{
    StorePass pass;
    const QString users = QStringLiteral("Users");
    Settings_Write(QStringLiteral("Settings"), QStringLiteral("LastUser"), QString::number(LastUser));
    Settings_Write(QStringLiteral("VersionInfo"), QStringLiteral("FileData"), AppInfo.unitFormatVersion);
    const int count = Users_Count();
    Settings_Write(users, QStringLiteral("Count"), QString::number(count));
    for (int n = 1; n <= count; ++n) {
        UserRecord &u = Users[size_t(n)];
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
        for (int k = 0; k < 4; ++k) {
            const FontSetting &f = u.fonts[size_t(k)];
            Settings_Write(users, fontKey(n, k, "Bold"), QString::number(f.bold));
            Settings_Write(users, fontKey(n, k, "Italic"), QString::number(f.italic));
            Settings_Write(users, fontKey(n, k, "Name"), f.name);
            Settings_Write(users, fontKey(n, k, "Size"), QString::number(f.size));
        }
    }
    // A store that cannot be written (read-only file, full disk) is left as it was when
    // the pass ends; saving never reports.
}

void Settings_CheckUserDirs()
{
    AppInfo.usersDir = AppInfo.programDir + QStringLiteral("Users");
    AppInfo.errorDir = AppInfo.programDir + QStringLiteral("error-files");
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
