// The settings store: every key with its default, damaged values, the save order and the
// re-hashing of passwords written by older versions.

#include "shell/programrecords.h"
#include "base/appinfo.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "study/studyrun.h"
#include "base/settings.h"
#include "testsupport.h"
#include "base/password.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>
#include <sodium.h>
#include <sys/stat.h>

namespace {
// Reads the store file straight through QSettings, so the tests can see what Settings_Save wrote
// independently of Settings_Load.
QSettings iniReader(const TestEnv &env)
{
    return QSettings(env.configFile(), QSettings::IniFormat);
}
} // namespace

class TstSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyStore();
    void roundTrip();
    void missingKeysGiveDefaults();
    void damagedNumbers_data();
    void damagedNumbers();
    void fontNotInstalledReadsAsArial();
    void keysAboveCountLeftAlone();
    void plainPasswordIsHashedOnSave();
    void checkUserDirsCreatesFolders();
    void namelessAccountsSkipped();
    void hugeNamelessCountIsCheap();
    void invalidStoredNamesSkippedWithOneReport();
    void costlyPasswordHashIsDamaged();
    void storeIsPrivate();
    void existingStoreTightenedAtStart();
    void unwritableStoreToldOnce();
    void readOnlyConfigFolderTold();
    void oversizedStoreSetAside();
};

void TstSettings::emptyStore()
{
    TestEnv env;
    // With no store file, loading gives no accounts, LastUser 0 and a single TestUnits entry with
    // an empty path.
    Settings_Load();
    QCOMPARE(Users_Count(), 0);
    QCOMPARE(LastUser, 0);
    QCOMPARE(TestUnits.size(), size_t(1));
    QVERIFY(TestUnits[0].Path.isEmpty());
    QCOMPARE(AppInfo.caption, QStringLiteral("Harlund's Wendrel 0.20"));
    QVERIFY(AppInfo.programDir.endsWith(QLatin1String("/Wendrel/")));
    // Numbers are saved as text, so the checks compare strings such as "0".
    Settings_Save();
    QSettings ini = iniReader(env);
    QCOMPARE(ini.value("Settings/LastUser").toString(), QStringLiteral("0"));
    QCOMPARE(ini.value("VersionInfo/FileData").toString(), QStringLiteral("1.00"));
    QCOMPARE(ini.value("Users/Count").toString(), QStringLiteral("0"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::roundTrip()
{
    TestEnv env;
    // DejaVu Serif is marked as installed; otherwise the font would read back as Arial, as
    // fontNotInstalledReadsAsArial shows.
    Fonts_SetInstalledFamilies({ QStringLiteral("DejaVu Serif") });
    Settings_Load();
    // The names contain a comma, a semicolon, an equals sign and leading and trailing blanks, and
    // they must survive the round trip through the INI file.
    for (const QString &name : { QStringLiteral("Anna, B."), QStringLiteral(" x;y=z ") }) {
        UserRecord u;
        u.name = name;
        u.password = Password_Hash(QStringLiteral("geheim"));
        u.savePassword = 1;
        u.assistantActive = 0;
        u.helpTextsActive = 1;
        u.buttonHelpActive = 0;
        u.fonts.fill(StandardFont);
        u.fonts[3] = FontSetting { QStringLiteral("DejaVu Serif"), 1, 1, 14 };
        // Account numbers start at 1: after a load with no accounts, the first push_back lands at
        // Users[1].
        Users.push_back(u);
    }
    LastUser = 2;
    Settings_Save();

    // In-memory records and program info are reset, so the following load sees only what the file
    // holds.
    Program_ResetRecords();
    AppInfo_Init();
    Settings_Load();
    QCOMPARE(Users_Count(), 2);
    QCOMPARE(LastUser, 2);
    QCOMPARE(Users[1].name, QStringLiteral("Anna, B."));
    QCOMPARE(Users[2].name, QStringLiteral(" x;y=z "));
    QVERIFY(Password_Verify(Users[1].password, QStringLiteral("geheim")));
    QCOMPARE(Users[1].savePassword, 1);
    QCOMPARE(Users[1].assistantActive, 0);
    QCOMPARE(Users[1].buttonHelpActive, 0);
    QCOMPARE(Users[2].fonts[0], StandardFont);
    QCOMPARE(Users[2].fonts[3], (FontSetting { QStringLiteral("DejaVu Serif"), 1, 1, 14 }));
    QVERIFY(!Users[1].isNew);

    // The keys are written in the documented form, "#" included.
    QSettings ini = iniReader(env);
    // QSettings writes "#" in keys as "%23", which is how the test files spell it, and it decodes
    // the escape again when reading.
    QCOMPARE(ini.value("Users/User#2.Fonts3.Size").toString(), QStringLiteral("14"));
    QCOMPARE(ini.value("Users/User#1.SavePassword").toString(), QStringLiteral("1"));
    // The raw file must not contain the password, only its hash.
    QVERIFY(!readBytes(env.configFile()).contains("geheim"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::missingKeysGiveDefaults()
{
    TestEnv env;
    // Only Name is given. Every other field falls back to its default: flags 1 except SavePassword
    // 0, and every font StandardFont.
    QVERIFY(env.writeConfigFile("[Users]\nCount=1\nUser%231.Name=Bert\n"));
    Settings_Load();
    QCOMPARE(Users_Count(), 1);
    const UserRecord &u = Users[1];
    QCOMPARE(u.name, QStringLiteral("Bert"));
    QCOMPARE(u.password, QString());
    QCOMPARE(u.savePassword, 0);
    QCOMPARE(u.assistantActive, 1);
    QCOMPARE(u.helpTextsActive, 1);
    QCOMPARE(u.buttonHelpActive, 1);
    for (const FontSetting &f : u.fonts)
        QCOMPARE(f, StandardFont);
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::damagedNumbers_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastUser");
    QTest::addColumn<int>("helpTexts");
    QTest::addColumn<int>("fontSize");
    // Text where a number belongs reads as 0 for Count and LastUser. With no account loaded, the
    // flag and size columns are not checked.
    QTest::addRow("text everywhere") << QByteArray("[Settings]\nLastUser=abc\n[Users]\nCount=zwei\n") << 0 << 0 << 1
                                     << 10;
    QTest::addRow("negative count") << QByteArray("[Users]\nCount=-3\n") << 0 << 0 << 1 << 10;
    // 70000 does not fit in 16 bits, so LastUser falls back to 0, and HelpTextsActive 99999
    // becomes the default 1.
    QTest::addRow("out of 16-bit range") << QByteArray(
        "[Settings]\nLastUser=70000\n[Users]\nCount=1\nUser%231.Name=A\nUser%231.HelpTextsActive=99999\n")
                                         << 1 << 0 << 1 << 10;
    // A flag given as "ja" reads as the default 1, and a size given as "gross" as 10.
    QTest::addRow("flag and size as text")
        << QByteArray("[Users]\nCount=1\nUser%231.Name=A\nUser%231.HelpTextsActive=ja\nUser%231.Fonts0.Size=gross\n")
        << 1 << 0 << 1 << 10;
    // 0 is a valid flag and is kept, but a font size of 0 is replaced by 10. LastUser=1 names an
    // existing account and stays.
    QTest::addRow("zero flag, odd size") << QByteArray("[Settings]\nLastUser=1\n[Users]\nCount=1\nUser%231.Name="
                                                       "A\nUser%231.HelpTextsActive=0\nUser%231.Fonts0.Size=0\n")
                                         << 1 << 1 << 0 << 10;
}

void TstSettings::damagedNumbers()
{
    QFETCH(QByteArray, ini);
    TestEnv env;
    QVERIFY(env.writeConfigFile(ini));
    Settings_Load();
    QTEST(Users_Count(), "count");
    QTEST(LastUser, "lastUser");
    // The account's fields are checked only when a row actually loads an account.
    if (Users_Count() > 0) {
        QTEST(Users[1].helpTextsActive, "helpTexts");
        QTEST(Users[1].fonts[0].size, "fontSize");
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::fontNotInstalledReadsAsArial()
{
    TestEnv env;
    Fonts_SetInstalledFamilies({ QStringLiteral("Liberation Sans") });
    QVERIFY(env.writeConfigFile(
        "[Users]\nCount=1\nUser%231.Name=C\nUser%231.Fonts2.Name=Gibtsnicht\nUser%231.Fonts2.Size=18\n"
        "User%231.Fonts2.Bold=1\nUser%231.Fonts1.Name=Liberation Sans\nUser%231.Fonts0.Name=liberation sans\n"));
    Settings_Load();
    // Fonts not installed are replaced by Arial; bold (1) and size (18) are kept.
    QCOMPARE(Users[1].fonts[2], (FontSetting { QStringLiteral("Arial"), 1, 0, 18 }));
    QCOMPARE(Users[1].fonts[1].name, QStringLiteral("Liberation Sans"));
    // "liberation sans" differs in case from the installed "Liberation Sans", so it also becomes
    // Arial.
    QCOMPARE(Users[1].fonts[0].name, QStringLiteral("Arial")); // names are case-sensitive
    Settings_Save();
    // The replacement is what the next save stores.
    QCOMPARE(iniReader(env).value("Users/User#1.Fonts2.Name").toString(), QStringLiteral("Arial"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::keysAboveCountLeftAlone()
{
    TestEnv env;
    // User#2 lies above Count=1, so it is not loaded. The save at 840 still leaves its keys in the
    // file untouched.
    QVERIFY(env.writeConfigFile("[Users]\nCount=1\nUser%231.Name=A\nUser%232.Name=Alt\nUser%232.Fonts0.Size=12\n"));
    Settings_Load();
    QCOMPARE(Users_Count(), 1);
    Settings_Save();
    QSettings ini = iniReader(env);
    QCOMPARE(ini.value("Users/Count").toString(), QStringLiteral("1"));
    QCOMPARE(ini.value("Users/User#2.Name").toString(), QStringLiteral("Alt"));
    QCOMPARE(ini.value("Users/User#2.Fonts0.Size").toString(), QStringLiteral("12"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::plainPasswordIsHashedOnSave()
{
    TestEnv env;
    QVERIFY(env.writeConfigFile("[Users]\nCount=1\nUser%231.Name=A\nUser%231.Password=alt123\n"));
    Settings_Load();
    // The loaded entry matches the exact old password and nothing shorter.
    QVERIFY(Password_Verify(Users[1].password, QStringLiteral("alt123")));
    QVERIFY(!Password_Verify(Users[1].password, QStringLiteral("alt12")));
    Settings_Save();
    // After the save, both the record in memory and the stored value are Argon2 hashes that still
    // verify "alt123".
    QVERIFY(Password_IsHash(Users[1].password));
    const QString stored = iniReader(env).value("Users/User#1.Password").toString();
    QVERIFY(Password_IsHash(stored));
    QVERIFY(Password_Verify(stored, QStringLiteral("alt123")));
    QVERIFY(!readBytes(env.configFile()).contains("alt123"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::checkUserDirsCreatesFolders()
{
    TestEnv env;
    QDir(AppInfo.usersDir).removeRecursively();
    QDir(AppInfo.errorDir).removeRecursively();
    Settings_CheckUserDirs();
    QVERIFY(QFileInfo(AppInfo.usersDir).isDir());
    QVERIFY(QFileInfo(AppInfo.errorDir).isDir());
    // usersDir is programDir, which ends in "/", followed by "Users".
    QCOMPARE(AppInfo.usersDir, AppInfo.programDir + QStringLiteral("Users"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::namelessAccountsSkipped()
{
    // What a kill during an older deletion left: Count still 3, the last account without
    // a name. Nameless accounts are not offered, and the numbers close up.
    TestEnv env;
    const QString hash = Password_Hash(QStringLiteral("pw"));
    // Count=4 promises four accounts, but #2 has no name and #4 an empty one, so only A and C
    // remain. LastUser 3 pointed at C, which becomes number 2.
    QVERIFY(env.writeConfigFile(QStringLiteral("[Settings]\nLastUser=3\n[Users]\nCount=4\n"
                                               "User%231.Name=A\nUser%231.Password=%1\n"
                                               "User%232.Password=%1\nUser%232.SavePassword=1\n"
                                               "User%233.Name=C\nUser%233.Password=%1\n"
                                               "User%234.Name=\n")
                                    .arg(hash)
                                    .toUtf8()));
    Settings_Load();
    QCOMPARE(Users_Count(), 2);
    QCOMPARE(Users[1].name, QStringLiteral("A"));
    QCOMPARE(Users[2].name, QStringLiteral("C"));
    QCOMPARE(LastUser, 2); // C, the last user, has moved into number 2
    Settings_Save();
    QSettings ini = iniReader(env);
    QCOMPARE(ini.value("Users/Count").toString(), QStringLiteral("2"));
    QCOMPARE(ini.value("Users/User#2.Name").toString(), QStringLiteral("C"));
    // Unlike keys above Count, numbers within the old Count are rewritten, so the entries for 3
    // and 4 disappear.
    QVERIFY(!ini.contains("Users/User#3.Name"));
    QVERIFY(!ini.contains("Users/User#4.Name"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::hugeNamelessCountIsCheap()
{
    // Count=32767 and no account: no account, no conversion question, a quick save and
    // a small file.
    TestEnv env;
    QVERIFY(env.writeConfigFile("[Users]\nCount=32767\n"));
    QElapsedTimer timer;
    timer.start();
    Settings_Load();
    QCOMPARE(Users_Count(), 0);
    // The store has no VersionInfo section, so "0.00" is read back.
    const QString recorded = Settings_Read(QStringLiteral("VersionInfo"), QStringLiteral("FileData"), "0.00");
    // Even though "0.00" is the recorded format version, zero accounts mean there is nothing to
    // convert.
    QCOMPARE(Startup_FormatCheck(recorded, AppInfo.unitFormatVersion, Users_Count()), FormatCheck::Nothing);
    Settings_Save();
    // Although Count claims 32767 accounts, loading and saving together must finish in under 2000
    // ms, and the file must stay below 200 bytes.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(QFileInfo(env.configFile()).size() < 200);
    QCOMPARE(iniReader(env).value("Users/Count").toString(), QStringLiteral("0"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::invalidStoredNamesSkippedWithOneReport()
{
    // Names read from the store name folders: one that would lead out of the users
    // folder, or that no name typed at login could be, is skipped.
    TestEnv env;
    // #1 climbs out through "..", #3 is absolute, #4 is "..", and #5 is a quoted backslash name.
    // Only #2 and #6 are kept.
    QVERIFY(env.writeConfigFile("[Settings]\nLastUser=6\n[Users]\nCount=6\n"
                                "User%231.Name=../Entkommen\n"
                                "User%232.Name=Gut\n"
                                "User%233.Name=/tmp/absolut\n"
                                "User%234.Name=..\n"
                                "User%235.Name=\"a\\\\b\"\n"
                                "User%236.Name=Auch gut\n"));
    Settings_Load();
    QCOMPARE(Users_Count(), 2);
    QCOMPARE(Users[1].name, QStringLiteral("Gut"));
    QCOMPARE(Users[2].name, QStringLiteral("Auch gut"));
    // LastUser 6 named "Auch gut", which closes up into number 2.
    QCOMPARE(LastUser, 2);
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(!env.reports[0].fatal);
    // All skipped names share one report. The ".." name appears in quotes there, so it is searched
    // for with its quotes.
    for (const char *name : { "../Entkommen", "/tmp/absolut", "\"..\"" })
        QVERIFY2(env.reports[0].entry.contains(QLatin1String(name)), qPrintable(env.reports[0].entry));
    // The report also names the store file the names came from.
    QVERIFY(env.reports[0].entry.contains(env.configFile()));
    env.reports.clear();
    // Nothing was made outside the users folder, and the skipped accounts are gone.
    QVERIFY(!QFileInfo::exists(env.dataDir() + QStringLiteral("Entkommen")));
    Settings_Save();
    QSettings ini = iniReader(env);
    QCOMPARE(ini.value("Users/Count").toString(), QStringLiteral("2"));
    QVERIFY(!readBytes(env.configFile()).contains("Entkommen"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::costlyPasswordHashIsDamaged()
{
    // A hash that names a higher Argon2 cost than the program's own would make every
    // login attempt as slow and as hungry as it says: such an entry counts as damaged.
    TestEnv env;
    // libsodium has to be initialised before crypto_pwhash_str is called.
    QVERIFY(sodium_init() >= 0);
    char costly[crypto_pwhash_STRBYTES];
    // The costly hash uses one more pass and twice the memory of libsodium's interactive limits.
    QVERIFY(crypto_pwhash_str(costly, "pw", 2, crypto_pwhash_OPSLIMIT_INTERACTIVE + 1,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE * 2)
            == 0);
    char cheap[crypto_pwhash_STRBYTES];
    QVERIFY(crypto_pwhash_str(cheap, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) == 0);
    const QString own = Password_Hash(QStringLiteral("pw"));
    QVERIFY(Password_IsAcceptedHash(own));
    // A hash made at libsodium's minimum cost is accepted: only costs above the program's own are
    // refused.
    QVERIFY(Password_IsAcceptedHash(QString::fromLatin1(cheap)));
    QVERIFY(!Password_IsAcceptedHash(QString::fromLatin1(costly)));
    // Hand-written hashes with a large m= value, with p=8, or in a broken form are refused as
    // well.
    QVERIFY(!Password_IsAcceptedHash(QStringLiteral("$argon2id$v=19$m=1048576,t=4,p=1$c2FsdHNhbHQ$aGFzaGhhc2g")));
    QVERIFY(!Password_IsAcceptedHash(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=8$c2FsdHNhbHQ$aGFzaGhhc2g")));
    QVERIFY(!Password_IsAcceptedHash(QStringLiteral("$argon2id$kaputt")));
    // Verify returns false for the costly hash even when the password is right.
    QVERIFY(!Password_Verify(QString::fromLatin1(costly), QStringLiteral("pw")));
    QVERIFY(Password_Verify(own, QStringLiteral("pw")));

    QVERIFY(env.writeConfigFile(QStringLiteral("[Users]\nCount=3\nUser%231.Name=Teuer\nUser%231.Password=%1\n"
                                               "User%232.Name=Normal\nUser%232.Password=%2\n"
                                               "User%233.Name=Kaputt\nUser%233.Password=$argon2id$kaputt\n")
                                    .arg(QString::fromLatin1(costly), own)
                                    .toUtf8()));
    // Teuer and Kaputt are skipped and named together in one report; only Normal loads.
    Settings_Load();
    QCOMPARE(Users_Count(), 1);
    QCOMPARE(Users[1].name, QStringLiteral("Normal"));
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Teuer")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Kaputt")));
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::storeIsPrivate()
{
    // The store holds every password hash: its folder and file are the user's alone.
    TestEnv env;
    Settings_Load();
    Users.push_back(UserRecord());
    Users[1].name = QStringLiteral("A");
    Users[1].password = Password_Hash(QStringLiteral("pw"));
    Settings_Save();
    // The file is readable and writable by the owner alone, and every folder on the way is the
    // owner's alone.
    QCOMPARE(unixMode(env.configFile()), 0600);
    QCOMPARE(unixMode(QFileInfo(env.configFile()).path()), 0700);
    QCOMPARE(unixMode(env.dataDir()), 0700);
    QCOMPARE(unixMode(AppInfo.usersDir), 0700);
    QCOMPARE(unixMode(AppInfo.errorDir), 0700);
    Settings_Save(); // a rewrite keeps the file private
    QCOMPARE(unixMode(env.configFile()), 0600);
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::existingStoreTightenedAtStart()
{
    TestEnv env;
    QVERIFY(env.writeConfigFile("[Users]\nCount=0\n"));
    const QString configDir = QFileInfo(env.configFile()).path();
    // The modes are loosened to 0644 and 0755 before loading, and Settings_Load must tighten them
    // again.
    QVERIFY(::chmod(QFile::encodeName(env.configFile()).constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(configDir).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(env.dataDir()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(AppInfo.usersDir).constData(), 0755) == 0);
    Settings_Load();
    QCOMPARE(unixMode(env.configFile()), 0600);
    QCOMPARE(unixMode(configDir), 0700);
    QCOMPARE(unixMode(env.dataDir()), 0700);
    QCOMPARE(unixMode(AppInfo.usersDir), 0700);
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::unwritableStoreToldOnce()
{
    // Wendrel.ini is a folder: a new account cannot be stored. The user is told once,
    // with the file and the reason, and the program goes on.
    TestEnv env;
    // A folder at the store's path makes every save fail.
    QVERIFY(QDir().mkpath(env.configFile()));
    Settings_Load();
    Users.push_back(UserRecord());
    Users[1].name = QStringLiteral("Neu");
    // The test prompter is told to expect a message that names the store file.
    env.prompter.expectMessage(env.configFile());
    QVERIFY(!Settings_Save());
    QCOMPARE(env.prompter.messages.size(), 1);
    const MsgRequest box = env.prompter.messages[0];
    QVERIFY2(box.text.contains(QStringLiteral("Ordner")), qPrintable(box.text));
    QVERIFY2(box.text.startsWith(QStringLiteral("Konnte die Einstellungen nicht speichern!")), qPrintable(box.text));
    // A second failure in a row returns false without showing another box.
    QVERIFY(!Settings_Save()); // not told again
    QCOMPARE(env.prompter.messages.size(), 1);
    // The new account stays in memory although it was not stored.
    QCOMPARE(Users_Count(), 1);
    WENDREL_VERIFY_CLEAN(env);

    // Once the store can be written again, it is, and a later failure is told again.
    QVERIFY(QDir(env.configFile()).removeRecursively());
    // With the folder gone the save succeeds, and the next failure at 1054 is shown again.
    QVERIFY(Settings_Save());
    QCOMPARE(iniReader(env).value("Users/User#1.Name").toString(), QStringLiteral("Neu"));
    QVERIFY(QFile::remove(env.configFile()));
    QVERIFY(QDir().mkpath(env.configFile()));
    env.prompter.expectMessage(env.configFile());
    QVERIFY(!Settings_Save());
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::readOnlyConfigFolderTold()
{
    // root can write into read-only folders, so the failure could not happen.
    if (ignoresPermissions())
        QSKIP("root writes into read-only folders");
    TestEnv env;
    Settings_Load();
    const QString configDir = QFileInfo(env.configFile()).path();
    QVERIFY(QDir().mkpath(configDir));
    // Mode 0500 lets the store's folder be read and entered but not written.
    QVERIFY(::chmod(QFile::encodeName(configDir).constData(), 0500) == 0);
    Users.push_back(UserRecord());
    Users[1].name = QStringLiteral("Neu");
    env.prompter.expectMessage(env.configFile());
    // The result is kept so the folder's mode can be restored before any check runs, and cleanup
    // can still remove it.
    const bool saved = Settings_Save();
    ::chmod(QFile::encodeName(configDir).constData(), 0700);
    QVERIFY(!saved);
    // The message gives the reason, "Zugriff verweigert".
    QVERIFY2(env.prompter.messages[0].text.contains(QStringLiteral("Zugriff verweigert")),
             qPrintable(env.prompter.messages[0].text));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::oversizedStoreSetAside()
{
    // A store above the limit is not read: it is reported and moved aside whole, and
    // the next save writes a fresh store in its place.
    TestEnv env;
    QByteArray big("[Users]\nCount=1\nUser%231.Name=A\n");
    // Appending kSettingsMaxFileBytes semicolons puts the file above the limit by the length of
    // its header.
    big.append(QByteArray(int(kSettingsMaxFileBytes), ';'));
    QVERIFY(env.writeConfigFile(big));
    Settings_Load();
    // Nothing is read from the oversized file, not even its one account.
    QCOMPARE(Users_Count(), 0);
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(
        env.reports[0].entry.contains(QStringLiteral("Die Einstellungsdatei ist zu groß und wurde nicht gelesen.")));
    QVERIFY(env.reports[0].entry.contains(env.configFile() + QStringLiteral(".zu-gross")));
    // The file is moved aside to "<store>.zu-gross" byte for byte, and the report gives that path.
    QCOMPARE(readBytes(env.configFile() + QStringLiteral(".zu-gross")), big);
    // The next save writes a fresh store with Count 0 in its place.
    QVERIFY(Settings_Save());
    QCOMPARE(iniReader(env).value("Users/Count").toString(), QStringLiteral("0"));
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
