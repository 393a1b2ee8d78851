// Error reports: the entry text, the record appended to errors.txt, the fatal end, and
// the small file helpers that report through it.

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TstErrorReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryText();
    void recordBytes();
    void fatalEndsProgram();
    void unwritableLogStillShowsWindow();
    void createDirReports();
    void deactivateReadOnly();
};

void TstErrorReport::entryText()
{
    // Each test builds its own TestEnv. The reports and program ends that Error_Report causes are
    // read back from it.
    TestEnv env;
    const QDateTime when(QDate(2002, 7, 4), QTime(8, 5, 9));
    // The identifier writes the time as day.month.year and hour-minute-second, with dashes rather
    // than colons in the time.
    QCOMPARE(Error_Identifier(when), QStringLiteral("Error(04.07.2002 08-05-09)"));
    // An empty description still produces its "Beschreibung: " line. Every entry therefore has six
    // lines joined by CR LF, with no line end after the last one.
    QCOMPARE(Error_BuildEntry(QStringLiteral("Meldung"), QStringLiteral("Modul_X()"), QString(), when),
             QStringLiteral("ID: Error(04.07.2002 08-05-09)\r\nMeldung\r\nFehler im Modul: Modul_X()\r\n"
                            "Beschreibung: \r\nProgrammversion: 0.20\r\nWDU-Formatversion: 1.00"));
    // Error_Details puts "Fehler", the number and a colon in front of the description.
    QCOMPARE(Error_Details(75, QStringLiteral("Pfad/Datei-Zugriffsfehler")),
             QStringLiteral("Fehler 75: Pfad/Datei-Zugriffsfehler"));
}

void TstErrorReport::recordBytes()
{
    TestEnv env;
    // A last argument of 0 reports without ending the program; fatalEndsProgram passes 1, which
    // ends it.
    Error_Report(QStringLiteral("Prüfung \"eins\""), QStringLiteral("M_a()"), QStringLiteral("Fehler 5: €"), 0);
    Error_Report(QStringLiteral("zwei"), QStringLiteral("M_b()"), QString(), 0);
    QCOMPARE(env.reports.size(), 2);
    QVERIFY(!env.reports[0].fatal);
    QCOMPARE(env.programEnds, 0);

    const QByteArray log = readBytes(AppInfo.errorDir + QStringLiteral("/errors.txt"));
    const QList<QByteArray> records = log.split('\n');
    // Each record: '"' + entry (six lines) + CR LF CR LF + '"' CR LF, in Windows-1252.
    QVERIFY(log.startsWith("\"ID: Error("));
    // The umlaut and the euro sign are stored as single Windows-1252 bytes, not as UTF-8.
    const QByteArray expectedTail = "\r\nPr\xFC"
                                    "fung \"eins\"\r\nFehler im Modul: M_a()\r\nBeschreibung: Fehler 5: \x80"
                                    "\r\nProgrammversion: 0.20\r\nWDU-Formatversion: 1.00\r\n\r\n\"\r\n";
    QVERIFY(log.contains(expectedTail));
    QVERIFY(log.endsWith("Beschreibung: \r\nProgrammversion: 0.20\r\nWDU-Formatversion: 1.00\r\n\r\n\"\r\n"));
    QCOMPARE(log.count("\"ID: Error("), 2);
    // Each record spans eight LF-ended lines: the six entry lines, an empty line and the closing
    // quote. Two records give 16 pieces, and the empty piece after the final LF makes 17.
    QCOMPARE(records.size(), 2 * 8 + 1); // eight lines per record, then the empty rest
    // These two reports were expected, so they are cleared before the environment's closing check.
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TstErrorReport::fatalEndsProgram()
{
    TestEnv env;
    Error_Report(QStringLiteral("x"), QStringLiteral("y"), QString(), 1);
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].fatal);
    QCOMPARE(env.programEnds, 1);
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TstErrorReport::unwritableLogStillShowsWindow()
{
    TestEnv env;
    QDir(AppInfo.errorDir).removeRecursively();
    // A file placed where the error folder should be stops errors.txt from being written. The
    // report still reaches the user, and the program does not end.
    QVERIFY(writeBytes(AppInfo.errorDir, "a file where the folder should be"));
    Error_Report(QStringLiteral("x"), QStringLiteral("y"), QString(), 0);
    QCOMPARE(env.reports.size(), 1);
    QCOMPARE(env.programEnds, 0);
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TstErrorReport::createDirReports()
{
    TestEnv env;
    const QString parent = env.root();
    QVERIFY(System_CreateDir(parent, QStringLiteral("neu")));
    QVERIFY(QFileInfo(parent + QStringLiteral("/neu")).isDir());
    // A name given with a trailing "/" is made once and not reported as a failure.
    QVERIFY(System_CreateDir(parent, QStringLiteral("zweiter/")));
    QVERIFY(QFileInfo(parent + QStringLiteral("/zweiter")).isDir());
    QVERIFY(System_CreateDir(parent + QLatin1Char('/'), QStringLiteral("dritter")));
    QVERIFY(QFileInfo(parent + QStringLiteral("/dritter")).isDir());
    WENDREL_VERIFY_CLEAN(env);

    // A missing parent is reported as "Hauptverzeichnis nicht gefunden", and a name that already
    // exists as "Fehler in Funktion". Both calls return false.
    QVERIFY(!System_CreateDir(parent + QStringLiteral("/fehlt"), QStringLiteral("x")));
    QVERIFY(!System_CreateDir(parent, QStringLiteral("neu"))); // exists already
    QCOMPARE(env.reports.size(), 2);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("\r\nHauptverzeichnis nicht gefunden\r\n")));
    // The module line names the function together with its two arguments, so the report shows
    // which folder failed.
    QVERIFY(env.reports[0].entry.contains(
        QStringLiteral("Fehler im Modul: Module1_System_CreateDir(%1/fehlt, x)").arg(parent)));
    QVERIFY(env.reports[1].entry.contains(QStringLiteral("\r\nFehler in Funktion\r\n")));
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TstErrorReport::deactivateReadOnly()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("/u.wdu");
    // A file that does not exist counts as success, because there is no read-only flag to clear.
    QVERIFY(File_DeactivateReadOnly(path)); // missing file: nothing to do
    QVERIFY(writeBytes(path, "x"));
    // Only read permissions are left, and the call must add the owner's write permission back.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QVERIFY(File_DeactivateReadOnly(path));
    QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TstErrorReport)
#include "tst_errorreport.moc"
