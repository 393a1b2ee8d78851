// Start-up rules: the version text, the format check and the small file tests.

#include "shell/programrecords.h"
#include "base/appinfo.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "study/studyrun.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionText_data();
    void versionText();
    void formatCheck_data();
    void formatCheck();
    void fileAndDirExists();
    void nameIsValid_data();
    void nameIsValid();
    void fontIsInstalled();
    void recordsStartValues();
};

void TstStartup::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::addRow("program") << 0 << 2 << 0 << QStringLiteral("0.20");
    QTest::addRow("1.0.5") << 1 << 0 << 5 << QStringLiteral("1.05");
    QTest::addRow("2.1.3") << 2 << 1 << 3 << QStringLiteral("2.13");
}

void TstStartup::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QTEST(AppInfo_VersionText(major, minor, revision), "text");
}

void TstStartup::formatCheck_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<int>("accounts");
    QTest::addColumn<int>("outcome");
    const int nothing = int(FormatCheck::Nothing), ask = int(FormatCheck::AskConversion),
              conflict = int(FormatCheck::VersionConflict);
    QTest::addRow("first start") << QStringLiteral("0.00") << 0 << nothing;
    QTest::addRow("older data with accounts") << QStringLiteral("0.00") << 2 << ask;
    QTest::addRow("same version") << QStringLiteral("1.00") << 3 << nothing;
    QTest::addRow("same version, other spelling") << QStringLiteral("1") << 3 << nothing;
    QTest::addRow("newer, no accounts") << QStringLiteral("2.00") << 0 << conflict;
    QTest::addRow("newer, accounts") << QStringLiteral("1.01") << 1 << conflict;
    QTest::addRow("text counts as 0") << QStringLiteral("abc") << 1 << ask;
    QTest::addRow("leading number only") << QStringLiteral("1.00beta") << 1 << nothing;
}

void TstStartup::formatCheck()
{
    QFETCH(QString, recorded);
    QFETCH(int, accounts);
    QFETCH(int, outcome);
    QCOMPARE(int(Startup_FormatCheck(recorded, QStringLiteral("1.00"), accounts)), outcome);
}

void TstStartup::fileAndDirExists()
{
    TestEnv env;
    const QString dir = env.root() + QStringLiteral("/Ordner");
    QDir().mkpath(dir);
    writeBytes(dir + QStringLiteral("/a.wdu"), "x");
    writeBytes(dir + QStringLiteral("/.versteckt.wdu"), "x");
    QVERIFY(Dir_Exists(dir));
    QVERIFY(Dir_Exists(dir + QStringLiteral("/")));
    QVERIFY(!Dir_Exists(dir + QStringLiteral("/fehlt")));
    QVERIFY(File_Exists(dir + QStringLiteral("/a.wdu")));
    QVERIFY(!File_Exists(dir)); // a folder is no file
    QVERIFY(!File_Exists(dir + QStringLiteral("/.versteckt.wdu")));
    QVERIFY(File_Exists(dir + QStringLiteral("/*.wdu")));
    QVERIFY(!File_Exists(dir + QStringLiteral("/*.wd1")));
    QVERIFY(!File_Exists(QString()));
}

void TstStartup::nameIsValid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addRow("plain") << QStringLiteral("Englisch Verben") << true;
    QTest::addRow("umlauts") << QStringLiteral("Übung ß") << true;
    QTest::addRow("empty") << QString() << true;
    for (const char *c : { "/", "\\", "*", "\"", "?", "<", ">", ":", "|" })
        QTest::addRow("refused %s", c) << (QStringLiteral("a") + QLatin1String(c) + QStringLiteral("b")) << false;
    QTest::addRow("dot") << QStringLiteral(".") << false;
    QTest::addRow("dot dot") << QStringLiteral("..") << false;
    QTest::addRow("blanks only") << QStringLiteral("   ") << false;
    QTest::addRow("control") << QStringLiteral("a\tb") << false;
    QTest::addRow("three dots") << QStringLiteral("...") << true;
}

void TstStartup::nameIsValid()
{
    QFETCH(QString, name);
    QTEST(Name_IsValid(name), "valid");
}

void TstStartup::fontIsInstalled()
{
    Fonts_SetInstalledFamilies({ QStringLiteral("DejaVu Sans") });
    QVERIFY(Font_IsInstalled(QStringLiteral("Arial")));
    QVERIFY(Font_IsInstalled(QStringLiteral("DejaVu Sans")));
    QVERIFY(!Font_IsInstalled(QStringLiteral("dejavu sans")));
    QVERIFY(!Font_IsInstalled(QStringLiteral("MS Sans Serif")));
}

void TstStartup::recordsStartValues()
{
    Users.resize(4);
    UnitVocs.clear();
    TestUnits.push_back({ QStringLiteral("x.wdu"), false });
    AppState.mode = 3;
    Program_ResetRecords();
    QCOMPARE(Users_Count(), 0);
    QCOMPARE(AppState.mode, 0);
    QCOMPARE(AppState.tendencies.size(), size_t(1));
    QCOMPARE(TestUnits.size(), size_t(1));
    QVERIFY(TestUnits[0].Path.isEmpty());
    QCOMPARE(StandardFont, (FontSetting { QStringLiteral("Arial"), 0, 0, 10 }));
    // A fresh unit: two empty main entries with two empty secondary slots each.
    QCOMPARE(UnitVocs.size(), size_t(2));
    for (const MainVoc &m : UnitVocs) {
        QVERIFY(m.Foreign.isEmpty() && m.Native.isEmpty());
        QCOMPARE(m.SubItems.size(), size_t(2));
    }
}

QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
