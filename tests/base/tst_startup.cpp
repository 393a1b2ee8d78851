// Start-up rules: the version text, the format check and the small file tests.

#include "base/appinfo.h"
#include "base/fileutil.h"
#include "base/instancechannel.h"
#include "base/records.h"
#include "base/textfile.h"
#include "lessonfiles/unitfile.h"
#include "shell/programrecords.h"
#include "study/studyrun.h"
#include "testsupport.h"

#include <QDir>
#include <QLockFile>
#include <QThread>
#include <QtTest>
#include <atomic>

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
    void nameLengthCountsTheExtension();
    void invalidNameMessageNamesTheCharacter();
    void startLockOtherInstance();
    void secondStartBringsTheFirstToFront();
    void startLockUnusableFolder();
    void dataFolderIsPrivate();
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
    // Only what Windows-1252 holds: the files keep names in that code page.
    QTest::addRow("euro and quotes") << QStringLiteral("€ „Zitat“ Œuvre") << true;
    QTest::addRow("polish L") << QStringLiteral("Łukasz") << false;
    QTest::addRow("cyrillic") << QStringLiteral("Слова") << false;
    QTest::addRow("emoji") << QStringLiteral("Vokabeln 😀") << false;
    QTest::addRow("C1 control") << QStringLiteral("a\u0085b") << false;
    QTest::addRow("delete control") << QStringLiteral("a\u007Fb") << false;
    // At most 255 bytes in UTF-8, the limit of a file name.
    QTest::addRow("255 bytes") << QString(255, QLatin1Char('a')) << true;
    QTest::addRow("256 bytes") << QString(256, QLatin1Char('a')) << false;
    QTest::addRow("127 umlauts") << QString(127, QChar(0xE4)) << true;
    QTest::addRow("128 umlauts") << QString(128, QChar(0xE4)) << false;
}

void TstStartup::nameIsValid()
{
    QFETCH(QString, name);
    QTEST(Name_IsValid(name), "valid");
}

void TstStartup::nameLengthCountsTheExtension()
{
    // A unit is saved through a temporary file "<name>.wdu.XXXXXX" next to it: the name,
    // its extension and that suffix must fit the 255 bytes of a file name.
    QVERIFY(Name_IsValid(QString(244, QLatin1Char('a')), QStringLiteral(".wdu")));
    QVERIFY(!Name_IsValid(QString(245, QLatin1Char('a')), QStringLiteral(".wdu")));
    QVERIFY(!Name_IsValid(QString(251, QLatin1Char('a')), QStringLiteral(".wdu")));
    QVERIFY(Name_IsValid(QString(122, QChar(0xFC)), QStringLiteral(".wdu")));
    QVERIFY(!Name_IsValid(QString(123, QChar(0xFC)), QStringLiteral(".wdu")));
    // A folder has no extension and no temporary file.
    QVERIFY(Name_IsValid(QString(255, QLatin1Char('a'))));
    // The longest unit name can really be saved twice (the second save replaces the file).
    TestEnv env;
    const QString path = AppInfo.usersDir + QLatin1Char('/') + QString(244, QLatin1Char('a')) + QStringLiteral(".wdu");
    QVERIFY(TextFile_WriteAll(path, "eins").ok);
    QVERIFY(TextFile_WriteAll(path, "zwei").ok);
    QCOMPARE(readBytes(path), QByteArray("zwei"));
}

void TstStartup::invalidNameMessageNamesTheCharacter()
{
    // The refused characters, ".", ".." and control characters get the calling dialog's
    // own message; a character the files cannot hold is named, a long name told so.
    const QString own = QStringLiteral("Der Verzeichnisname darf keine der folgenden Sonderzeichen enthalten:");
    QCOMPARE(Name_InvalidMessage(QStringLiteral("a*b"), QString(), own), own);
    QCOMPARE(Name_InvalidMessage(QStringLiteral(".."), QString(), own), own);
    QCOMPARE(Name_InvalidMessage(QStringLiteral("a\u0085"), QString(), own), own);
    QVERIFY(Name_InvalidMessage(QStringLiteral("Łukasz"), QString(), own).contains(QStringLiteral("„Ł“ (U+0141)")));
    QVERIFY(Name_InvalidMessage(QStringLiteral("Ab😀"), QString(), own).contains(QStringLiteral("„😀“ (U+1F600)")));
    QVERIFY(
        Name_InvalidMessage(QString(300, QLatin1Char('x')), QString(), own).contains(QStringLiteral("255 Zeichen")));
    QVERIFY(Name_InvalidMessage(QString(300, QLatin1Char('x')), QStringLiteral(".wdu"), own)
                .contains(QStringLiteral("244 Zeichen")));
    QVERIFY(Name_InvalidMessage(QStringLiteral("gut"), QStringLiteral(".wdu"), own).isEmpty());
}

void TstStartup::startLockOtherInstance()
{
    TestEnv env;
    QLockFile first(env.dataDir() + QStringLiteral("wendrel.lock"));
    QCOMPARE(Startup_TakeLock(first, env.dataDir()), StartLock::Taken);
    WENDREL_VERIFY_CLEAN(env);
    // The lock is held by a live process (this one): another instance.
    QLockFile second(env.dataDir() + QStringLiteral("wendrel.lock"));
    env.prompter.expectMessage(QStringLiteral("Eine Version von Wendrel läuft bereits."));
    QCOMPARE(Startup_TakeLock(second, env.dataDir()), StartLock::OtherInstance);
    WENDREL_VERIFY_CLEAN(env);
}

void TstStartup::secondStartBringsTheFirstToFront()
{
    // The first instance listens in a thread of its own, as a separate process would: a
    // second start is answered through the socket and says nothing itself.
    TestEnv env;
    QLockFile first(env.dataDir() + QStringLiteral("wendrel.lock"));
    QCOMPARE(Startup_TakeLock(first, env.dataDir()), StartLock::Taken);
    QThread running;
    auto *channel = new InstanceChannel;
    std::atomic<int> asked { 0 };
    channel->showRequested = [&asked] { ++asked; };
    channel->moveToThread(&running);
    running.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        channel, [&] { listening = channel->listen(env.dataDir()); }, Qt::BlockingQueuedConnection);
    QVERIFY(listening);

    for (int start = 1; start <= 2; ++start) {
        QLockFile second(env.dataDir() + QStringLiteral("wendrel.lock"));
        QCOMPARE(Startup_TakeLock(second, env.dataDir()), StartLock::OtherInstance);
        QCOMPARE(asked.load(), start);
    }
    QVERIFY(env.prompter.messages.isEmpty());
    // Another data folder (another user) has a channel of its own.
    QVERIFY(Instance_ChannelName(env.dataDir()) != Instance_ChannelName(env.root() + QStringLiteral("/anders/")));
    QVERIFY(!Instance_AskToShow(env.root() + QStringLiteral("/anders/"), 500));

    QMetaObject::invokeMethod(
        channel, [channel] { delete channel; }, Qt::BlockingQueuedConnection);
    running.quit();
    running.wait();
    // Nobody listens any more: the second start is told that one runs.
    QLockFile third(env.dataDir() + QStringLiteral("wendrel.lock"));
    env.prompter.expectMessage(QStringLiteral("Eine Version von Wendrel läuft bereits."));
    QCOMPARE(Startup_TakeLock(third, env.dataDir()), StartLock::OtherInstance);
    QCOMPARE(asked.load(), 2);
    WENDREL_VERIFY_CLEAN(env);
}

void TstStartup::startLockUnusableFolder()
{
    // A data folder that cannot hold the lock is no second instance: the failure is
    // reported, naming the folder and the cause, and the start goes on.
    TestEnv env;
    const QString folder = env.root() + QStringLiteral("/blockiert/");
    QVERIFY(writeBytes(env.root() + QStringLiteral("/blockiert"), "kein Ordner"));
    QLockFile lock(folder + QStringLiteral("wendrel.lock"));
    QCOMPARE(Startup_TakeLock(lock, folder), StartLock::Failed);
    QVERIFY(env.prompter.messages.isEmpty());
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(!env.reports[0].fatal);
    QVERIFY2(env.reports[0].entry.contains(env.root() + QStringLiteral("/blockiert")),
             qPrintable(env.reports[0].entry));
    QVERIFY2(env.reports[0].entry.contains(QStringLiteral("kein Ordner")), qPrintable(env.reports[0].entry));
    QCOMPARE(env.programEnds, 0);
}

void TstStartup::dataFolderIsPrivate()
{
    // The data folder and the folders the program makes in it are the user's alone.
    TestEnv env;
    const QString data = env.dataDir();
    QVERIFY(QDir(data).removeRecursively());
    QCOMPARE(AppInfo_DataDir(), data);
    QCOMPARE(unixMode(data), 0700);
    QVERIFY(System_CreateDir(data.chopped(1), QStringLiteral("Users")));
    QCOMPARE(unixMode(data + QStringLiteral("Users")), 0700);
    WENDREL_VERIFY_CLEAN(env);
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
