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

#include <QSettings>
#include <QtTest>

namespace {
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
};

void TstSettings::emptyStore()
{
    TestEnv env;
    Settings_Load();
    QCOMPARE(Users_Count(), 0);
    QCOMPARE(LastUser, 0);
    QCOMPARE(TestUnits.size(), size_t(1));
    QVERIFY(TestUnits[0].Path.isEmpty());
    QCOMPARE(AppInfo.caption, QStringLiteral("Harlund's Wendrel 0.20"));
    QVERIFY(AppInfo.programDir.endsWith(QLatin1String("/Wendrel/")));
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
    Fonts_SetInstalledFamilies({ QStringLiteral("DejaVu Serif") });
    Settings_Load();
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
        Users.push_back(u);
    }
    LastUser = 2;
    Settings_Save();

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
    QCOMPARE(ini.value("Users/User#2.Fonts3.Size").toString(), QStringLiteral("14"));
    QCOMPARE(ini.value("Users/User#1.SavePassword").toString(), QStringLiteral("1"));
    QVERIFY(!readBytes(env.configFile()).contains("geheim"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::missingKeysGiveDefaults()
{
    TestEnv env;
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
    QTest::addRow("text everywhere") << QByteArray("[Settings]\nLastUser=abc\n[Users]\nCount=zwei\n") << 0 << 0 << 1
                                     << 10;
    QTest::addRow("negative count") << QByteArray("[Users]\nCount=-3\n") << 0 << 0 << 1 << 10;
    QTest::addRow("out of 16-bit range") << QByteArray(
        "[Settings]\nLastUser=70000\n[Users]\nCount=1\nUser%231.HelpTextsActive=99999\n")
                                         << 1 << 0 << 1 << 10;
    QTest::addRow("flag and size as text")
        << QByteArray("[Users]\nCount=1\nUser%231.HelpTextsActive=ja\nUser%231.Fonts0.Size=gross\n") << 1 << 0 << 1
        << 10;
    QTest::addRow("zero flag, odd size") << QByteArray(
        "[Settings]\nLastUser=1\n[Users]\nCount=1\nUser%231.HelpTextsActive=0\nUser%231.Fonts0.Size=0\n")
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
    QCOMPARE(Users[1].fonts[2], (FontSetting { QStringLiteral("Arial"), 1, 0, 18 }));
    QCOMPARE(Users[1].fonts[1].name, QStringLiteral("Liberation Sans"));
    QCOMPARE(Users[1].fonts[0].name, QStringLiteral("Arial")); // names are case-sensitive
    Settings_Save();
    QCOMPARE(iniReader(env).value("Users/User#1.Fonts2.Name").toString(), QStringLiteral("Arial"));
    WENDREL_VERIFY_CLEAN(env);
}

void TstSettings::keysAboveCountLeftAlone()
{
    TestEnv env;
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
    QVERIFY(Password_Verify(Users[1].password, QStringLiteral("alt123")));
    QVERIFY(!Password_Verify(Users[1].password, QStringLiteral("alt12")));
    Settings_Save();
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
    QCOMPARE(AppInfo.usersDir, AppInfo.programDir + QStringLiteral("Users"));
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
