// Option-set files: the lines of both kinds, reading short and damaged lines, the files
// in the user's options folder.

#include "../common/testsupport.h"

#include "optionsets/optionsetfile.h"
#include "base/records.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The line written for default TestPaneOptions: ten truth fields as #TRUE#/#FALSE#, then nine
// numeric fields, closed by CR LF. The tests always chop the CR LF off before handing a line to a
// parser.
const QByteArray kStandardTest
    = "#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,0,1,1,1,80,20,1,1\r\n";
// The learning line for default LearnPaneOptions: nine truth fields, two numbers, six quoted
// "#Empty#" placeholders and a last number. The placeholders are written like this whatever the
// read line held in those places.
const QByteArray kStandardLearn = "#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,20,"
                                  "\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",1\r\n";

} // namespace

class TestOptionSetFile : public QObject {
    Q_OBJECT

private slots:
    void standardLines();
    void roundTrip();
    void parseTest_data();
    void parseTest();
    void parseLearn_data();
    void parseLearn();
    void files();
    void reports();
};

void TestOptionSetFile::standardLines()
{
    // Default-constructed options must give exactly these lines, byte for byte, so any change to a
    // default or to the field order shows up here.
    QCOMPARE(OptionSet_TestLine(TestPaneOptions()), kStandardTest);
    QCOMPARE(OptionSet_LearnLine(LearnPaneOptions()), kStandardLearn);
}

void TestOptionSetFile::roundTrip()
{
    TestPaneOptions test;
    test.OPTOption = { false, true, false, false, true, false, true, false, false, true };
    test.chkCheck = { 1, 0, 1, 0, 1, 0, 1 };
    test.tolerance = 35;
    test.timeLimit = 120;
    // Every field is moved away from its default, so writing and then parsing back shows that the
    // written order and the reader agree.
    QCOMPARE(
        OptionSet_TestLine(test),
        QByteArray("#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,1,1,0,1,0,35,120,1,0"
                   "\r\n"));
    TestPaneOptions readTest;
    QString details;
    // The written line is parsed without its CR LF, and the result must equal the source through
    // operator==, covering the ten truth values, the seven check boxes, tolerance 35 and time
    // limit 120.
    QVERIFY(OptionSet_ParseTest(QString::fromLatin1(OptionSet_TestLine(test).chopped(2)), &readTest, &details));
    QVERIFY(readTest == test);

    LearnPaneOptions learn;
    learn.OPTOption2 = { true, false, false, true, false, false, true, true, false };
    learn.subItemsFollowMain = 1;
    learn.showUserIntro = 0;
    learn.displayTime = 2;
    LearnPaneOptions readLearn;
    // Learning options are checked the same way. Display time 2 is the lowest value that survives
    // reading, as the clamp case in parseLearn_data shows.
    QVERIFY(OptionSet_ParseLearn(QString::fromLatin1(OptionSet_LearnLine(learn).chopped(2)), &readLearn, &details));
    QVERIFY(readLearn == learn);
}

void TestOptionSetFile::parseTest_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("written"); // the options read, written again
    QTest::addColumn<QString>("details");
    // A short line is accepted: missing fields take their defaults, not the values already in the
    // options, so the last two check boxes come out as 1,1.
    QTest::addRow("17 values: the last two take their defaults")
        << "#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,1,0,0,0,50,30" << true
        << QByteArray(
               "#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,1,0,0,0,50,30,1,1\r\n")
        << "";
    // Only the first truth field is read. The tolerance comes out as the default 80 although
    // parseTest preloads 55, so parsing starts from fresh defaults.
    QTest::addRow("one value") << "#FALSE#" << true
                               << QByteArray("#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,"
                                             "#FALSE#,0,0,1,1,1,80,20,1,1\r\n")
                               << "";
    // Numbers are accepted in the truth fields: -1 and 1 are written back as #TRUE# and 0 as
    // #FALSE#, which gives the standard line.
    QTest::addRow("numbers as truth values")
        << "-1,0,1,0,0,0,0,1,1,0,0,0,1,1,1,80,20,1,1" << true << kStandardTest << "";
    // Fields past the nineteenth are ignored, even the non-number "x".
    QTest::addRow("further values ignored")
        << QString::fromLatin1(kStandardTest.chopped(2)) + ",5,x" << true << kStandardTest << "";
    // An empty line is rejected rather than read as all defaults.
    QTest::addRow("empty line") << "" << false << QByteArray() << "Fehler 13: ";
    // A non-number in the eleventh field rejects the whole line.
    QTest::addRow("not a number") << "#TRUE#,abc" << false << QByteArray() << "Fehler 13: ";
    // The truth words are refused in the check-box fields: #TRUE# fails in the eleventh field,
    // although the same word is valid one field earlier.
    QTest::addRow("truth text in a check box") << "#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,"
                                                  "#FALSE#,#TRUE#"
                                               << false << QByteArray() << "Fehler 13: ";
    // Numbers outside their control's range are clamped; the rest of the set is kept.
    QTest::addRow("check box 2") << "1,0,1,0,0,0,0,1,1,0,2" << true
                                 << QByteArray("#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,"
                                               "#FALSE#,1,0,1,1,1,80,20,1,1\r\n")
                                 << "";
    // The eighteenth field is a check box, so -3 is clamped to 0. The nineteenth field is missing
    // and keeps its default of 1.
    QTest::addRow("check box -3") << "1,0,1,0,0,0,0,1,1,0,0,0,1,1,1,80,20,-3" << true
                                  << QByteArray("#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,"
                                                "#FALSE#,0,0,1,1,1,80,20,0,1\r\n")
                                  << "";
    // The sixteenth field is the tolerance, and 5 is raised to 10. The missing time limit and the
    // last two check boxes take 20, 1 and 1.
    QTest::addRow("tolerance below 10") << "1,0,1,0,0,0,0,1,1,0,0,1,0,1,1,5" << true
                                        << QByteArray("#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,"
                                                      "#TRUE#,#FALSE#,0,1,0,1,1,10,20,1,1\r\n")
                                        << "";
    // The seventeenth field is the time limit, and 121 is lowered to 120.
    QTest::addRow("time limit above 120") << "1,0,1,0,0,0,0,1,1,0,0,0,1,1,1,80,121,0" << true
                                          << QByteArray("#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,"
                                                        "#TRUE#,#FALSE#,0,0,1,1,1,80,120,0,1\r\n")
                                          << "";
}

void TestOptionSetFile::parseTest()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QByteArray, written);
    QFETCH(QString, details);
    TestPaneOptions options;
    // The tolerance is preset to 55, a value no row produces. This shows that a failed parse
    // leaves the options untouched and that a successful one overwrites them from defaults.
    options.tolerance = 55;
    QString why;
    QCOMPARE(OptionSet_ParseTest(line, &options, &why), ok);
    if (ok) {
        // Success is judged by writing the parsed options again, which turns clamped and defaulted
        // fields into one comparable line.
        QCOMPARE(OptionSet_TestLine(options), written);
    } else {
        // Only the prefix of the reason is compared; the full reason is printed when the check
        // fails.
        QVERIFY2(why.startsWith(details), qPrintable(why));
        QCOMPARE(options.tolerance, 55); // unchanged
    }
}

void TestOptionSetFile::parseLearn_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("written");
    QTest::addRow("standard") << QString::fromLatin1(kStandardLearn.chopped(2)) << true << kStandardLearn;
    // Placeholder fields are skipped unread, whatever they hold (x, empty, a quoted empty text or
    // a bare #Empty#). The last field (0) is still read.
    QTest::addRow("placeholders are not read") << "#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,"
                                                  "1,7,x,,\"\",y,z,#Empty#,0"
                                               << true
                                               << QByteArray("#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,"
                                                             "#FALSE#,#TRUE#,1,7,\"#Empty#\",\"#Empty#\",\"#Empty#\","
                                                             "\"#Empty#\",\"#Empty#\",\"#Empty#\",0\r\n");
    // A line of four truth fields keeps the other five truth fields, the numbers and the last
    // field at their standard learning values.
    QTest::addRow("short line takes the standard learning values")
        << "#TRUE#,#FALSE#,#FALSE#,#TRUE#" << true
        << QByteArray(
               "#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,20,\"#Empty#\",\"#Empty#\","
               "\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",1\r\n");
    // The eleventh field is the display time, and 1 is raised to 2.
    QTest::addRow("display time 1 is clamped to 2")
        << "#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,1" << true
        << QByteArray("#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,2,\"#Empty#\",\"#Empty#\","
                      "\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",1\r\n");
    // A word in the display time makes the parse fail. The written column stays empty because
    // parseLearn compares it only on success.
    QTest::addRow("display time not a number")
        << "#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,zwei" << false << QByteArray();
}

void TestOptionSetFile::parseLearn()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QByteArray, written);
    LearnPaneOptions options;
    QString why;
    QCOMPARE(OptionSet_ParseLearn(line, &options, &why), ok);
    if (ok)
        QCOMPARE(OptionSet_LearnLine(options), written);
}

void TestOptionSetFile::files()
{
    TestEnv env;
    // A logged-in user is needed because the options folder lies under that user's folder in
    // AppInfo.usersDir.
    logInUser(QStringLiteral("Benutzer1"));
    QCOMPARE(OptionSet_Dir(), AppInfo.usersDir + QStringLiteral("/Benutzer1/options/"));
    // Learning sets use the ".wdo2" extension; test sets use ".wdo1", as the OptionSet_NameOf
    // checks below show.
    QCOMPARE(OptionSet_Path(OptionSetKind::Learn, QStringLiteral("Ruhig")),
             AppInfo.usersDir + QStringLiteral("/Benutzer1/options/Ruhig.wdo2"));
    // Mode 2 maps to learning sets and mode 3 to test sets.
    QCOMPARE(OptionSet_KindOfMode(2), OptionSetKind::Learn);
    QCOMPARE(OptionSet_KindOfMode(3), OptionSetKind::Test);

    TestPaneOptions test;
    test.tolerance = 60;
    // Names with a non-ASCII letter and a one-letter name are written so that the order of the
    // listing can be checked below.
    for (const char *name : { "zeitlos", "Abend", "Ärger", "b" })
        QVERIFY(
            OptionSet_Write(OptionSet_Path(OptionSetKind::Test, QString::fromUtf8(name)), OptionSet_TestLine(test)).ok);
    QVERIFY(OptionSet_Write(OptionSet_Path(OptionSetKind::Learn, QStringLiteral("Lernen")),
                            OptionSet_LearnLine(LearnPaneOptions()))
                .ok);
    // This test-set file has an upper-case extension and must not appear in the list, so the
    // extension match is case-sensitive.
    QVERIFY(writeBytes(OptionSet_Dir() + QStringLiteral("Gross.WDO1"), kStandardTest));
    // Names come back without their extension. They are not in code-point order: that order would
    // put "Ärger" last, but here it follows "Abend" and comes before "b".
    QCOMPARE(OptionSet_Names(OptionSetKind::Test), (QStringList { "Abend", "Ärger", "b", "zeitlos" }));
    QCOMPARE(OptionSet_Names(OptionSetKind::Learn), QStringList { "Lernen" });

    // Read back; a read-only file is replaced by a complete new one.
    const QString abend = OptionSet_Path(OptionSetKind::Test, QStringLiteral("Abend"));
    TestPaneOptions read;
    QString details;
    QVERIFY(OptionSet_ReadTest(abend, &read, &details));
    QCOMPARE(read.tolerance, 60);
    // The file is made owner-read-only before the write. The write must still succeed and leave
    // exactly the new content.
    QFile::setPermissions(abend, QFile::ReadOwner);
    QVERIFY(OptionSet_Write(abend, kStandardTest).ok);
    QCOMPARE(readBytes(abend), kStandardTest);
    LearnPaneOptions learn;
    QVERIFY(OptionSet_ReadLearn(OptionSet_Path(OptionSetKind::Learn, QStringLiteral("Lernen")), &learn, &details));

    // Missing, empty and damaged files.
    QVERIFY(!OptionSet_ReadTest(OptionSet_Path(OptionSetKind::Test, QStringLiteral("fehlt")), &read, &details));
    // A missing file reports "Fehler 53" and an empty file "Fehler 62"; a damaged line only has to
    // fail.
    QVERIFY2(details.startsWith(QStringLiteral("Fehler 53: ")), qPrintable(details));
    QVERIFY(writeBytes(abend, ""));
    QVERIFY(!OptionSet_ReadTest(abend, &read, &details));
    QVERIFY2(details.startsWith(QStringLiteral("Fehler 62: ")), qPrintable(details));
    QVERIFY(writeBytes(abend, "#TRUE#,kaputt\r\n"));
    QVERIFY(!OptionSet_ReadTest(abend, &read, &details));

    // Deleting, also a read-only file.
    QFile::setPermissions(abend, QFile::ReadOwner);
    // Deleting ignores the read-only bit. A second delete of the same path fails with the
    // missing-file error.
    QVERIFY(OptionSet_Delete(abend, &details));
    QVERIFY(!QFile::exists(abend));
    QVERIFY(!OptionSet_Delete(abend, &details));
    QVERIFY2(details.startsWith(QStringLiteral("Fehler 53: ")), qPrintable(details));

    QCOMPARE(OptionSet_NameOf(QStringLiteral("Benutzer1/options/Mein.Satz.wdo1"), OptionSetKind::Test),
             QStringLiteral("Mein.Satz"));
    QCOMPARE(OptionSet_NameOf(QStringLiteral("C:\\alt\\Mein.wdo1"), OptionSetKind::Test), QStringLiteral("Mein"));
    QCOMPARE(OptionSet_NameOf(QStringLiteral("Mein.wdo2"), OptionSetKind::Test), QStringLiteral("Mein.wdo2"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestOptionSetFile::reports()
{
    TestEnv env;
    // Both failures become non-fatal entries that hold the message, the module text and the given
    // reason. The delete report shows its true flag as "Wahr".
    OptionSets_ReportLoadFailure(QStringLiteral("Fehler 53: Datei nicht gefunden"));
    OptionFile_ReportDeleteFailure(QStringLiteral("Abend.wdo1"), true, QStringLiteral("Fehler 75: x"));
    QCOMPARE(env.reports.size(), 2);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Optionssätze konnten nicht geladen werden!")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("FRMMain_General_OptionSheetsLoad()")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler 53: Datei nicht gefunden")));
    QVERIFY(env.reports[1].entry.contains(QStringLiteral("Optionssatz konnte nicht gelöscht werden!")));
    QVERIFY(env.reports[1].entry.contains(QStringLiteral("frmOptionHandler_OptionFile_Delete(Abend.wdo1, Wahr)")));
    QVERIFY(!env.reports[0].fatal && !env.reports[1].fatal);
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestOptionSetFile)
#include "tst_optionsetfile.moc"
