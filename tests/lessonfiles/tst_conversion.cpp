// Conversion of old unit files: the converted file, files left alone, files that cannot
// be converted, the search for unit files, the backup copy, and a killed rewrite.

#include "lessonfiles/conversion.h"
#include "lessonfiles/unitfile.h"
#include "lessonfilestest.h"
#include "base/records.h"
#include "base/textfile.h"
#include "tests/common/testsupport.h"
#include "lessonfiles/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>

class TestConversion : public QObject {
    Q_OBJECT

private slots:
    void convertsOldFile();
    void leavesOtherFilesAlone_data();
    void leavesOtherFilesAlone();
    void refusesDamagedOldFile_data();
    void refusesDamagedOldFile();
    void findUnitFiles();
    void backup();
    void percent_data();
    void percent();
    void rewriteSurvivesKill();
    void linksOutOfTheUserFolderNotFollowed();
    void staleTemporaryFilesRemoved();
};

void TestConversion::convertsOldFile()
{
    TestEnv env;
    const QByteArray old = readBytes(testData("lessonfiles/old000.wdu"));
    // Leading empty lines are dropped, and so is an empty line at the very end.
    const QString path = putUserFile(QStringLiteral("Anna/alt.wdu"), "\r\n\r\n" + old + "\r\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    FileWDU_ConvertToRecentVersion(path);
    QCOMPARE(ConvertedCount, 1);
    const QByteArray expected = quotedLines({ "v1.00", "i0;" + Unit_Today() + ";3;00.00.0000", "i1;", "i2;" }) + old;
    QCOMPARE(readBytes(path), expected);

    // The converted file reads as the same entries.
    const UnitReadResult r = Unit_ReadFile(path, QStringLiteral("1.00"));
    QCOMPARE(r.vocs[0].SubItems[0].Native, QStringLiteral("Zuhause"));
    QCOMPARE(r.vocs[1].Foreign, QStringLiteral("tree"));

    // A second pass finds a current file and leaves it alone.
    FileWDU_ConvertToRecentVersion(path);
    QCOMPARE(ConvertedCount, 1);
    QCOMPARE(readBytes(path), expected);
    WENDREL_VERIFY_CLEAN(env);
}

void TestConversion::leavesOtherFilesAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("current file") << readBytes(testData("lessonfiles/example.wdu"));
    QTest::addRow("older header version") << quotedLines({ "v0.50", "i0;01.01.2000;0;00.00.0000", "i1;", "i2;" });
    QTest::addRow("empty file") << QByteArray();
    QTest::addRow("only line ends") << QByteArray("\r\n\r\n");
}

void TestConversion::leavesOtherFilesAlone()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    const QString path = putUserFile(QStringLiteral("Anna/x.wdu"), bytes);
    FileWDU_ConvertToRecentVersion(path);
    QCOMPARE(ConvertedCount, 0);
    QCOMPARE(readBytes(path), bytes);
    WENDREL_VERIFY_CLEAN(env);
}

void TestConversion::refusesDamagedOldFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    QTest::addRow("empty line in the middle")
        << quotedLines({ "1<;>M<;>a<;>A<;><;>" }) + "\r\n" + quotedLines({ "2<;>M<;>b<;>B<;><;>" })
        << "Fehler 62: Zeile 2 ist leer oder unvollständig";
    QTest::addRow("line of one character") << quotedLines({ "1<;>M<;>a<;>A<;><;>" }) + "x\r\n"
                                           << "Fehler 62: Zeile 2 ist leer oder unvollständig";
    QTest::addRow("unquoted line") << QByteArray("1<;>M<;>a<;>A<;><;>\r\n")
                                   << "Fehler 62: Zeile 1 ist leer oder unvollständig";
    QTest::addRow("cut off at the end") << quotedLines({ "1<;>M<;>a<;>A<;><;>" }) + "\"2<;>M<;>b"
                                        << "Fehler 62: Zeile 2 ist leer oder unvollständig";
}

void TestConversion::refusesDamagedOldFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    TestEnv env;
    const QString path = putUserFile(QStringLiteral("Anna/kaputt.wdu"), bytes);
    FileWDU_ConvertToRecentVersion(path);
    QCOMPARE(ConvertedCount, 0);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler beim Konvertieren vom Format 0.00")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Module1_FileWDU_ConvertFrom000(") + path + ")"));
    QVERIFY2(env.reports[0].entry.contains(detail), qPrintable(env.reports[0].entry));
    QVERIFY(!env.reports[0].fatal);
    env.reports.clear();

    // A file that cannot be read at all has its own report.
    FileWDU_ConvertToRecentVersion(path + QStringLiteral(".missing"));
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Konvertieren fehlgeschlagen.")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("ist fehlgeschlagen:\r\nFehler 53: Datei nicht gefunden")));
    env.reports.clear();
}

void TestConversion::findUnitFiles()
{
    TestEnv env;
    putUserFile(QStringLiteral("top.wdu"), "x"); // directly in the users folder: not collected
    putUserFile(QStringLiteral("Anna/b.wdu"), "x");
    putUserFile(QStringLiteral("Anna/a.wdu"), "x");
    putUserFile(QStringLiteral("Anna/a.wd1"), "x");
    putUserFile(QStringLiteral("Anna/Eng/Verben/c.wdu"), "x");
    putUserFile(QStringLiteral("Anna/options/o.wdu"), "x");
    putUserFile(QStringLiteral("Bert/.versteckt/.d.wdu"), "x");
    putUserFile(QStringLiteral("Bert/notes.txt"), "x");
    const QString u = AppInfo.usersDir + QLatin1Char('/');
    // A named pipe (and a link to one) with a unit's name: reading it would never end.
    QVERIFY(mkfifo(QFile::encodeName(u + "Anna/pipe.wdu").constData(), 0600) == 0);
    QVERIFY(QFile::link(u + "Anna/pipe.wdu", u + "Anna/to-pipe.wdu"));
    QCOMPARE(Convert_FindUnitFiles(AppInfo.usersDir),
             QStringList({ u + "Anna/a.wdu", u + "Anna/b.wdu", u + "Anna/Eng/Verben/c.wdu", u + "Anna/options/o.wdu",
                           u + "Bert/.versteckt/.d.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestConversion::backup()
{
    TestEnv env;
    putUserFile(QStringLiteral("Anna/Eng/a.wdu"), "alt");
    putUserFile(QStringLiteral("Anna/options/DataTends.dat"), "v1.00\r\n");
    putUserFile(QStringLiteral("Bert/.hidden"), "h");
    // A named pipe is no content to copy: copying it would wait for a writer for ever.
    QVERIFY(mkfifo(QFile::encodeName(AppInfo.usersDir + "/Anna/pipe").constData(), 0600) == 0);
    const QDateTime when(QDate(2002, 7, 14), QTime(18, 55, 2));
    QCOMPARE(Convert_BackupFolderName(when), QStringLiteral("Backup [14.07.2002 - 18.55.02]"));
    QString folder;
    QVERIFY(Convert_CreateBackup(AppInfo.programDir, AppInfo.usersDir, when, &folder));
    QCOMPARE(folder, AppInfo.programDir + QStringLiteral("Backup [14.07.2002 - 18.55.02]/"));
    QCOMPARE(readBytes(folder + QStringLiteral("Anna/Eng/a.wdu")), QByteArray("alt"));
    QCOMPARE(readBytes(folder + QStringLiteral("Anna/options/DataTends.dat")), QByteArray("v1.00\r\n"));
    QCOMPARE(readBytes(folder + QStringLiteral("Bert/.hidden")), QByteArray("h"));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Anna/pipe")));
    // The same second again would mix two copies: refused.
    QVERIFY(!Convert_CreateBackup(AppInfo.programDir, AppInfo.usersDir, when, &folder));
    WENDREL_VERIFY_CLEAN(env);
}

void TestConversion::percent_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("percent");
    QTest::addRow("one of three") << 1 << 3 << 33;
    QTest::addRow("two of three") << 2 << 3 << 67;
    QTest::addRow("tie rounds to even, down") << 1 << 8 << 12; // 12.5
    QTest::addRow("tie rounds to even, up") << 3 << 8 << 38; // 37.5
    QTest::addRow("all") << 5 << 5 << 100;
    QTest::addRow("no maximum") << 0 << 0 << 100;
}

void TestConversion::percent()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, percent);
    QCOMPARE(Convert_Percent(value, maximum), percent);
}

void TestConversion::rewriteSurvivesKill()
{
    TestEnv env;
    QStringList lines;
    for (int i = 1; i <= 30000; ++i)
        lines << QStringLiteral("%1<;>M<;>Wort %1 äöü<;>word %1<;><;>").arg(i);
    const QByteArray old = quotedLines(lines);
    const QByteArray converted
        = quotedLines({ "v1.00", "i0;" + Unit_Today() + ";30000;00.00.0000", "i1;", "i2;" }) + old;
    const QString path = AppInfo.usersDir + QStringLiteral("/alt.wdu");
    int killedEarly = 0;
    for (int delay : crashDelays()) {
        QVERIFY(writeBytes(path, old));
        QVERIFY(killDuring([&] { FileWDU_ConvertToRecentVersion(path); }, delay));
        const QByteArray after = readBytes(path);
        QVERIFY2(after == old || after == converted, qPrintable(QStringLiteral("delay %1").arg(delay)));
        killedEarly += after == old ? 1 : 0;
    }
    qInfo("conversion killed before completion in %d of %d rounds", killedEarly, int(crashDelays().size()));
    WENDREL_VERIFY_CLEAN(env);
}

void TestConversion::linksOutOfTheUserFolderNotFollowed()
{
    // A link named like a unit whose target lies outside the user's own folder (another
    // user's folder, anywhere else) is not converted: the rewrite would follow the link
    // and change a file that is not the user's lesson.
    TestEnv env;
    const QByteArray old = readBytes(testData("lessonfiles/old000.wdu"));
    const QString outside = env.root() + QStringLiteral("/fremd/alt.wdu");
    QDir().mkpath(QFileInfo(outside).path());
    QVERIFY(writeBytes(outside, old));
    const QString bert = putUserFile(QStringLiteral("Bert/b.wdu"), old);
    const QString inner = putUserFile(QStringLiteral("Anna/Eng/i.wdu"), old);
    const QString u = AppInfo.usersDir + QLatin1Char('/');
    QVERIFY(QFile::link(outside, u + "Anna/raus.wdu"));
    QVERIFY(QFile::link(bert, u + "Anna/zu-bert.wdu"));
    QVERIFY(QFile::link(u + "Anna/raus.wdu", u + "Anna/kette.wdu"));
    QVERIFY(QFile::link(inner, u + "Anna/innen.wdu"));
    QVERIFY(QFile::link(QStringLiteral("Eng/i.wdu"), u + "Anna/relativ.wdu"));
    const QStringList found = Convert_FindUnitFiles(AppInfo.usersDir);
    QCOMPARE(found, QStringList({ u + "Anna/innen.wdu", u + "Anna/relativ.wdu", u + "Anna/Eng/i.wdu", bert }));
    for (const QString &path : found)
        FileWDU_ConvertToRecentVersion(path);
    // Asked directly for a link that leads out, the conversion leaves it alone too.
    FileWDU_ConvertToRecentVersion(u + "Anna/raus.wdu");
    FileWDU_ConvertToRecentVersion(u + "Anna/zu-bert.wdu");
    QCOMPARE(readBytes(outside), old);
    QVERIFY(readBytes(inner).startsWith("\"v1.00\""));
    QVERIFY(readBytes(bert).startsWith("\"v1.00\""));
    QCOMPARE(ConvertedCount, 2);
    QVERIFY(QFileInfo(u + "Anna/raus.wdu").isSymLink());
    WENDREL_VERIFY_CLEAN(env);
}

void TestConversion::staleTemporaryFilesRemoved()
{
    // A rewrite killed between writing its new file and putting it in place leaves the
    // new file under "<name>.XXXXXX". At start nothing else writes, so every file of
    // exactly that form of the program's own files is a left-over and goes.
    TestEnv env;
    const QStringList stale
        = { QStringLiteral("Anna/Eng/Verben.wdu.JPJekU"), QStringLiteral("Anna/Verben.wd1.abcDEF"),
            QStringLiteral("Anna/options/DataTends.dat.XyZabc"), QStringLiteral("Anna/options/Satz.wdo1.QwErTy"),
            QStringLiteral("Bert/options/Satz.wdo2.AAAAAA") };
    const QStringList kept = { QStringLiteral("Anna/Eng/Verben.wdu"),
                               QStringLiteral("Anna/Eng/Verben.wdu.JPJek"), // five letters
                               QStringLiteral("Anna/Eng/Verben.wdu.JPJekUx"), // seven
                               QStringLiteral("Anna/Eng/Verben.wdu.JP-ekU"),
                               QStringLiteral("Anna/Eng/Notiz.txt.JPJekU"), // not the program's file
                               QStringLiteral("Anna/Andere.dat.JPJekU"),
                               QStringLiteral("Anna/.wdu.JPJekU"), // no name before the extension
                               QStringLiteral("top.wdu.JPJekU") }; // not in a user's folder
    for (const QString &f : stale + kept)
        putUserFile(f, "x");
    const QString u = AppInfo.usersDir + QLatin1Char('/');
    // A folder and a link of that form are no left-over files.
    QVERIFY(QDir().mkpath(u + "Anna/Ordner.wdu.ABCDEF"));
    QVERIFY(QFile::link(u + "Anna/Eng/Verben.wdu", u + "Anna/Link.wdu.ABCDEF"));
    // Nor is anything outside the users folder.
    QVERIFY(writeBytes(AppInfo.programDir + QStringLiteral("Daten.wdu.ABCDEF"), "x"));
    QCOMPARE(Files_RemoveStaleTemps(AppInfo.usersDir), int(stale.size()));
    for (const QString &f : stale)
        QVERIFY2(!QFileInfo::exists(u + f), qPrintable(f));
    for (const QString &f : kept)
        QVERIFY2(QFileInfo::exists(u + f), qPrintable(f));
    QVERIFY(QFileInfo(u + "Anna/Ordner.wdu.ABCDEF").isDir());
    QVERIFY(QFileInfo(u + "Anna/Link.wdu.ABCDEF").isSymLink());
    QVERIFY(QFileInfo::exists(AppInfo.programDir + QStringLiteral("Daten.wdu.ABCDEF")));
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
