// What the review records: the result in the progress log and the unit file, the file of
// unknown entries, and the step to the next unit of a test.

#include "../common/testsupport.h"

#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "base/records.h"
#include "study/review.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The unknown-entries file shares the unit's folder and base name but uses the .wd1 extension, and
// its caption gets a trailing '*'.
const QString kUnit = QStringLiteral("Benutzer1/Englisch/Verben.wdu");
const QString kUnknown = QStringLiteral("Benutzer1/Englisch/Verben.wd1");

QString full(const QString &relative)
{
    // Paths are joined with '/', whereas the progress-log file stores them with backslashes (see
    // recordTest).
    return AppInfo.usersDir + QLatin1Char('/') + relative;
}

void logIn()
{
    logInUser(QStringLiteral("Benutzer1"));
    QDir().mkpath(full(QStringLiteral("Benutzer1/Englisch")));
    // A failing QVERIFY here returns only from logIn, not from the calling test.
    QVERIFY(QFile::copy(testData(QStringLiteral("study/Verben.wdu")), full(kUnit)));
    // The copied unit is made owner-writable because recording a test rewrites it.
    QFile::setPermissions(full(kUnit), QFile::ReadOwner | QFile::WriteOwner);
}

TendencyEntry entry(const QString &unit, std::vector<TendencyResult> results)
{
    TendencyEntry e;
    e.Unit = unit;
    e.Results = std::move(results);
    return e;
}

// A test of `unit` just finished; the unit itself has one earlier result.
void testFinished(const QString &unit, int count, int right)
{
    // The log is replaced by a single entry for kUnit, whatever unit is passed. For kUnknown the
    // log therefore starts with no entry for it, and the review must append one.
    AppState.tendencies = { entry(kUnit, { TendencyResult { 50, QStringLiteral("01.07.02 10:00") } }) };
    AppState.study.UnitPath = unit;
    StudyRun.VocCount = count;
    StudyRun.RightCount = right;
}

void unknownEntries()
{
    // The first entry fills all four fields and the second leaves two empty. Together with the
    // description and the intro, which contains a CRLF, they make up the expected .wd1 content.
    UnknownList = { StudyVoc { QStringLiteral("go"), QStringLiteral("gehen"), QStringLiteral("gou"),
                               QStringLiteral("Achtung # went, gone") },
                    StudyVoc { QStringLiteral("see"), QStringLiteral("sehen"), QString(), QString() } };
    AppState.study.Props.Description = QStringLiteral("Unregelmäßige Verben");
    AppState.study.Props.Intro = QStringLiteral("Zeile 1\r\nZeile 2");
}

} // namespace

// Each slot starts with a TestEnv and ends with WENDREL_VERIFY_CLEAN(env).
class TestReview : public QObject {
    Q_OBJECT

private slots:
    void recordTest();
    void recordTestOfUnknownEntries();
    void overview();
    void saveUnknownVocs();
    void allRightDeletesUnknownVocs();
    void unknownVocsOfAnUnknownVocsRun();
    void failedWriteKeepsOldFile();
    void nextTestUnit();
};

void TestReview::recordTest()
{
    TestEnv env;
    logIn();
    testFinished(kUnit, 8, 3);

    // 3 of 8 is 37.5, which rounds to 38, in the 37-44 band. The date is formatted as dd.MM.yy
    // hh:mm. With the earlier 50, the chart matches chartOfTwoResults except that the newer end
    // sits at 1800 - 16 * 38 = 1192.
    const ReviewSummary s = Results_RecordTest(QDateTime(QDate(2002, 7, 14), QTime(18, 55)));
    QCOMPARE(s.caption, QStringLiteral("Lernerfolg (Benutzer1/Englisch/Verben)"));
    QCOMPARE(s.vocCount, 8);
    QCOMPARE(s.rightCount, 3);
    QCOMPARE(s.percent, 38);
    QCOMPARE(s.grade, QStringLiteral("mangelhaft (5)"));
    QCOMPARE(s.dateText, QStringLiteral("14.07.02 18:55"));
    // Two results: the older one flat from 400 to 2975, then up to the newer one.
    QVERIFY(s.chart.size() >= 4);
    QCOMPARE(s.chart[0].x1, 400);
    QCOMPARE(s.chart[0].x2, 2975);
    QCOMPARE(s.chart[2].x2, 5550);
    QCOMPARE(s.chart[2].y2, 1800 - 16 * 38);

    QCOMPARE(AppState.tendencies.size(), size_t(1));
    QCOMPARE(AppState.tendencies[0].Results[0].Score, 38);
    QCOMPARE(AppState.tendencies[0].Results[1].Score, 50);
    // The log file starts with "v1.00", names the unit in a [Unit:...] line with backslashes, and
    // lists results newest first as "#score,date", all with CRLF line ends.
    QCOMPARE(readBytes(Tends_FilePath()),
             QByteArray("v1.00\r\n[Unit:Benutzer1\\Englisch\\Verben.wdu]\r\n"
                        "#38,14.07.02 18:55\r\n#50,01.07.02 10:00\r\n"));
    // The unit file must gain a quoted record line ending in the test date. Only its presence is
    // checked, not its position.
    QVERIFY(readBytes(full(kUnit)).contains("\"i0;01.07.2002;2;14.07.2002\"\r\n"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::recordTestOfUnknownEntries()
{
    TestEnv env;
    logIn();
    QVERIFY(QFile::copy(testData(QStringLiteral("study/unknown.wd1")), full(kUnknown)));
    QFile::setPermissions(full(kUnknown), QFile::ReadOwner | QFile::WriteOwner);
    testFinished(kUnknown, 2, 2);

    const ReviewSummary s = Results_RecordTest(QDateTime(QDate(2002, 7, 15), QTime(9, 5)));
    // 2 of 2 is 100 %, the top band. The caption drops the extension as for a unit and adds '*'.
    QCOMPARE(s.caption, QStringLiteral("Lernerfolg (Benutzer1/Englisch/Verben*)"));
    QCOMPARE(s.grade, QStringLiteral("sehr gut plus (1+)"));
    // Its own history, apart from the unit's.
    QCOMPARE(AppState.tendencies.size(), size_t(2));
    QCOMPARE(AppState.tendencies[1].Unit, kUnknown);
    QCOMPARE(AppState.tendencies[1].Results.size(), size_t(1));
    // The unit's entry keeps only its single earlier result.
    QCOMPARE(AppState.tendencies[0].Results.size(), size_t(1));
    QVERIFY(readBytes(full(kUnknown)).contains("\"i0;14.07.2002;2;15.07.2002\"\r\n"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::overview()
{
    TestEnv env;
    logIn();
    ReviewSummary s;
    // A unit with no log entry gives false, and then the not-tested message applies.
    QVERIFY(!Results_Overview(kUnit, &s));
    QCOMPARE(Results_NotTestedMessage(), QStringLiteral("Diese Lektion wurde noch nicht abgefragt!"));

    const QString longUnit = QStringLiteral("Benutzer1/Englisch/Unregelmäßige Verben Teil zwei.wdu");
    AppState.tendencies = { entry(longUnit,
                                  { TendencyResult { 85, QStringLiteral("12.12.02 18:55") },
                                    TendencyResult { 20, QStringLiteral("10.12.02 08:00") } }) };
    // The long name with umlauts checks that the caption keeps the whole relative path minus its
    // extension. The summary shows the newest result (85) and its date.
    QVERIFY(Results_Overview(longUnit, &s));
    QCOMPARE(s.caption, QStringLiteral("Lernerfolg (Benutzer1/Englisch/Unregelmäßige Verben Teil zwei)"));
    QCOMPARE(s.percent, 85);
    QCOMPARE(s.dateText, QStringLiteral("12.12.02 18:55"));
    QCOMPARE(s.chart[2].y2, 1800 - 16 * 85);
    // Nothing recorded.
    QCOMPARE(AppState.tendencies[0].Results.size(), size_t(2));
    // Results_Overview only reads, so no log file gets written.
    QVERIFY(!QFile::exists(Tends_FilePath()));
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::saveUnknownVocs()
{
    TestEnv env;
    logIn();
    // An older file of unknown entries, read-only, with a history of its own.
    QVERIFY(writeBytes(full(kUnknown), "\"v1.00\"\r\n"));
    // The old file is made read-only, yet the save must still replace it, and the new file ends up
    // owner-writable.
    QFile::setPermissions(full(kUnknown), QFile::ReadOwner);
    AppState.tendencies = { entry(kUnit, { TendencyResult { 50, QStringLiteral("01.07.02 10:00") } }),
                            entry(kUnknown, { TendencyResult { 20, QStringLiteral("02.07.02 10:00") } }) };
    AppState.study.UnitPath = kUnit;
    unknownEntries();

    Files_SaveUnknownVocs(QDate(2002, 7, 14));
    // The saved file must match the sample file byte for byte, the same file
    // recordTestOfUnknownEntries starts from.
    QCOMPARE(readBytes(full(kUnknown)), readBytes(testData(QStringLiteral("study/unknown.wd1"))));
    QVERIFY(QFile::permissions(full(kUnknown)) & QFile::WriteOwner);
    // The new file starts a new history; the unit's own stays.
    QCOMPARE(Tends_GetIndex(kUnknown), -1);
    QCOMPARE(Tends_GetIndex(kUnit), 0);
    // The log file is rewritten without the unknown file's entry.
    QCOMPARE(readBytes(Tends_FilePath()),
             QByteArray("v1.00\r\n[Unit:Benutzer1\\Englisch\\Verben.wdu]\r\n#50,01.07.02 10:00\r\n"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::allRightDeletesUnknownVocs()
{
    TestEnv env;
    logIn();
    QVERIFY(QFile::copy(testData(QStringLiteral("study/unknown.wd1")), full(kUnknown)));
    // UnknownList is not filled here. The save is expected to delete the existing .wd1 file, drop
    // its history and leave only the header in the log file.
    AppState.tendencies = { entry(kUnknown, { TendencyResult { 20, QStringLiteral("02.07.02 10:00") } }) };
    AppState.study.UnitPath = kUnit;

    Files_SaveUnknownVocs(QDate(2002, 7, 14));
    QVERIFY(!QFile::exists(full(kUnknown)));
    QCOMPARE(Tends_GetIndex(kUnknown), -1);
    QCOMPARE(readBytes(Tends_FilePath()), QByteArray("v1.00\r\n"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::unknownVocsOfAnUnknownVocsRun()
{
    TestEnv env;
    logIn();
    QVERIFY(QFile::copy(testData(QStringLiteral("study/unknown.wd1")), full(kUnknown)));
    const QByteArray before = readBytes(full(kUnknown));
    AppState.study.UnitPath = kUnknown;
    unknownEntries();
    // After this only "go" remains unknown. Because the run itself was of the .wd1 file, saving
    // must leave that file unchanged.
    UnknownList.pop_back();

    Files_SaveUnknownVocs(QDate(2003, 1, 1));
    QCOMPARE(readBytes(full(kUnknown)), before);
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::failedWriteKeepsOldFile()
{
    TestEnv env;
    logIn();
    // A folder in the place of the file: the new file cannot be written.
    QVERIFY(QDir().mkpath(full(kUnknown)));
    AppState.tendencies = { entry(kUnknown, { TendencyResult { 20, QStringLiteral("02.07.02 10:00") } }) };
    AppState.study.UnitPath = kUnit;
    unknownEntries();

    Files_SaveUnknownVocs(QDate(2002, 7, 14));
    // Exactly one non-fatal report is expected, naming the write error and the function. The old
    // history entry stays at index 0.
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler beim Schreiben der Datei (ungekonnte Vokabeln)")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("frmResult_Files_SaveUnknownVocs()")));
    QVERIFY(!env.reports[0].fatal);
    QCOMPARE(Tends_GetIndex(kUnknown), 0);
    // The expected report is removed before the final check.
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestReview::nextTestUnit()
{
    TestEnv env;
    logIn();
    AppState.loadPurpose = 3;
    const QString second = QStringLiteral("Benutzer1/Englisch/Zwei.wdu");
    QVERIFY(QFile::copy(testData(QStringLiteral("study/Verben.wdu")), full(second)));
    // TestUnits holds full paths, while UnitPath holds the path relative to the users folder.
    TestUnits
        = { TestUnit { full(kUnit), false }, TestUnit { full(second), false },
            TestUnit { full(QStringLiteral("Benutzer1/Englisch/Fehlt.wdu")), false }, TestUnit { full(kUnit), false } };
    AppState.study.UnitIndex = 0;
    AppState.study.UnitPath = kUnit;

    // Advancing loads the next unit and sets UnitIndex, the relative UnitPath, the unit properties
    // and UnitVocs. The second unit is a copy of the same sample, so its description and first
    // word match the first unit's.
    QVERIFY(Results_NextTestUnit());
    QCOMPARE(AppState.study.UnitIndex, 1);
    QCOMPARE(AppState.study.UnitPath, second);
    QCOMPARE(AppState.study.Props.Description, QStringLiteral("Unregelmäßige Verben"));
    QCOMPARE(UnitVocs[0].Foreign, QStringLiteral("go"));

    // The third unit's file is gone: the run ends there, the fourth is not tested.
    QVERIFY(!Results_NextTestUnit());
    QCOMPARE(AppState.study.UnitIndex, 2);

    // At the last entry nothing follows, so the call returns false and the index stays at 3.
    AppState.study.UnitIndex = 3;
    QVERIFY(!Results_NextTestUnit());
    QCOMPARE(AppState.study.UnitIndex, 3);
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
