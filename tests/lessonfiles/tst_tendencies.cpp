// The progress log: result lines, loading what the program never writes, the ten-result
// limit, folder separators on disk, and following units through delete, rename, move
// and copy, also when the program ended between a move of the files and the log's save.

#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "lessonfilestest.h"
#include "base/records.h"
#include "base/textfile.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Creates unit files (relative to the users folder) so that loading keeps their results.
void touchUnits(const QStringList &units)
{
    // Each unit file gets only a quoted version line ended by CRLF. Loading keeps a log entry only
    // when its unit file exists (the "gone.wdu" entry below is dropped), so tests that call
    // Tends_Load create their units first.
    for (const QString &u : units)
        putUserFile(u, "\"v1.00\"\r\n");
}

// Joins with '/', the separator the log uses in memory; on disk the log writes '\' instead, as
// freeSlotsAndSeparators shows.
QString usersPath(const QString &rel)
{
    return AppInfo.usersDir + QLatin1Char('/') + rel;
}

QString logPath()
{
    // Resolves to the log of the logged-in user, so the tests call it only after logInUser.
    return Tends_FilePath();
}

QByteArray crlf(const QStringList &lines)
{
    // Every line, the last one included, ends in CRLF before the text becomes Windows-1252 bytes:
    // {"v1.00", "#1,x"} gives "v1.00\r\n#1,x\r\n", the form Tends_Save writes.
    return Text_ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TendencyEntry entry(const QString &unit, std::initializer_list<int> scores)
{
    // Every result gets the same date text, so expected log lines can be built from the scores
    // alone, as tenNewestOnDisk does with "#%1,12.12.02 18:55".
    TendencyEntry e;
    e.Unit = unit;
    for (int s : scores)
        e.Results.push_back({ s, QStringLiteral("12.12.02 18:55") });
    return e;
}

QStringList units(const TendencyLog &log)
{
    // Free slots appear as empty strings in the list, so comparisons check slot positions and not
    // only which units are present.
    QStringList out;
    for (const TendencyEntry &e : log)
        out << e.Unit;
    return out;
}

} // namespace

// QtTest runs each private slot as a test case. A slot ending in "_data" fills the rows for the
// slot of the same name, which reads them with QFETCH.
class TestTendencies : public QObject {
    Q_OBJECT

private slots:
    void parseResult_data();
    void parseResult();
    void loadSkipsWhatIsNeverWritten();
    void versionLine_data();
    void versionLine();
    void tenNewestOnDisk();
    void freeSlotsAndSeparators();
    void folderOperationsRespectNameBoundaries();
    void moveOntoSameName();
    void copyKeepsHistory();
    void companionFollows();
    void saveFailureKeepsMemory();
    void loginFinishesMovesCutShort();
    void journalLinesReadBack();
    void rewriteSurvivesKill();
    void namesOutsideTheCodePageKept();
    void escapeFormOnlyForWhatNeedsIt();
    void nulInPathRefusedQuietly();
};

void TestTendencies::parseResult_data()
{
    // The rows fix the result line rules. A line is '#', a score, the first comma, then a date
    // text that keeps any further commas. A missing comma refuses the line, and so does a score
    // that is empty, not a number or out of range (250 here).
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("date");
    QTest::addRow("normal") << "#85,12.12.02 18:55" << true << 85 << "12.12.02 18:55";
    QTest::addRow("zero") << "#0,01.01.03 00:00" << true << 0 << "01.01.03 00:00";
    QTest::addRow("hundred, comma in date text") << "#100,a,b" << true << 100 << "a,b";
    QTest::addRow("no comma") << "#85 12.12.02" << false << 0 << "";
    QTest::addRow("score not a number") << "#gut,12.12.02 18:55" << false << 0 << "";
    QTest::addRow("score out of range") << "#250,12.12.02 18:55" << false << 0 << "";
    QTest::addRow("empty score") << "#,12.12.02 18:55" << false << 0 << "";
}

void TestTendencies::parseResult()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(int, score);
    QFETCH(QString, date);
    TendencyResult r;
    // Two entry points parse the same line: TendLog_ParseResult reports success and fills r, and
    // Tends_ParseResult returns the result itself. For accepted lines both must give the same
    // score.
    QCOMPARE(TendLog_ParseResult(line, &r), ok);
    if (ok) {
        QCOMPARE(r.Score, score);
        QCOMPARE(r.DateText, date);
        const TendencyResult viaSpecName = Tends_ParseResult(line);
        QCOMPARE(viaSpecName.Score, score);
    }
}

void TestTendencies::loadSkipsWhatIsNeverWritten()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    touchUnits({ "Anna/Eng/a.wdu", "Anna/b.wdu" });
    // The lines, in order: a result before any unit header (dropped); a unit written with
    // backslashes; a good result; a score that is not a number and one with no comma, both skipped
    // while the unit keeps its other results; a unit whose file does not exist, dropped with its
    // result; a header with '/' separators, which is accepted; stray text; an empty unit header,
    // whose result is dropped too.
    QVERIFY(writeBytes(logPath(),
                       crlf({ "v1.00", "#50,orphan before any unit", "[Unit:Anna\\Eng\\a.wdu]", "#85,12.12.02 18:55",
                              "#kaputt,x", "#70", "#60,11.12.02 10:00", "[Unit:Anna\\gone.wdu]", "#10,gone",
                              "[Unit:Anna/b.wdu]", "#40,10.12.02 09:00", "stray text", "[Unit:]", "#30,no unit" })));
    Tends_Load();
    // Only two entries survive, each with '/' in memory whatever separator the file used. a.wdu
    // keeps the scores 85 and 60.
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/Eng/a.wdu", "Anna/b.wdu" }));
    QCOMPARE(AppState.tendencies[0].Results.size(), size_t(2));
    QCOMPARE(AppState.tendencies[0].Results[0].Score, 85);
    QCOMPARE(AppState.tendencies[0].Results[1].DateText, QStringLiteral("11.12.02 10:00"));
    QCOMPARE(AppState.tendencies[1].Results.size(), size_t(1));
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/b.wdu")), 1);
    QCOMPARE(Tends_GetIndex(QStringLiteral("anna/b.wdu")), -1); // exact comparison
    // Free slots hold an empty unit name, yet an empty name is never found: lookup gives -1 rather
    // than a free slot's index.
    QCOMPARE(Tends_GetIndex(QString()), -1);

    // No file: an empty log with its one free slot.
    QFile::remove(logPath());
    Tends_Load();
    QCOMPARE(units(AppState.tendencies), QStringList({ QString() }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::versionLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("message");
    QTest::addColumn<int>("entries");
    // The first line is compared without regard to case, so "V1.00" passes. A wrong first line
    // leaves no entries. A wrong version line further down keeps the entries read before it (one
    // here) but still shows the message.
    QTest::addRow("v1.00") << QStringList { "v1.00", "[Unit:Anna\\a.wdu]", "#1,x" } << false << 1;
    QTest::addRow("V1.00 in capitals") << QStringList { "V1.00", "[Unit:Anna\\a.wdu]", "#1,x" } << false << 1;
    QTest::addRow("wrong first line") << QStringList { "v2.00", "[Unit:Anna\\a.wdu]", "#1,x" } << true << 0;
    QTest::addRow("wrong version line later")
        << QStringList { "v1.00", "[Unit:Anna\\a.wdu]", "#1,x", "v9.99", "[Unit:Anna\\b.wdu]", "#2,y" } << true << 1;
}

void TestTendencies::versionLine()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, message);
    QFETCH(int, entries);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    touchUnits({ "Anna/a.wdu", "Anna/b.wdu" });
    QVERIFY(writeBytes(logPath(), crlf(lines)));
    if (message)
        env.prompter.expectMessage(QStringLiteral("Das Format der Tendenz-Datei ist ungültig! Die Lernprotokollierung "
                                                  "kann nicht angezeigt werden.\nWeitere Fehler sind nicht "
                                                  "ausgeschlossen!"));
    Tends_Load();
    int used = 0;
    // Counts only named entries, since a loaded log may also hold a free slot.
    for (const TendencyEntry &e : AppState.tendencies)
        used += e.Unit.isEmpty() ? 0 : 1;
    QCOMPARE(used, entries);
    // Even a refused log leaves at least one slot, the free slot of an empty log.
    QVERIFY(!AppState.tendencies.empty());
    if (message)
        QCOMPARE(env.prompter.messages.last().icon, MsgIcon::Exclamation);
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::tenNewestOnDisk()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    touchUnits({ "Anna/a.wdu" });
    AppState.tendencies = { entry(QStringLiteral("Anna/a.wdu"), { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 }) };
    Tends_Save();
    QStringList expected { "v1.00", "[Unit:Anna\\a.wdu]" };
    // Only the first ten results in list order reach the disk, scores 12 down to 3; the scores 2
    // and 1 are left out.
    for (int s = 12; s >= 3; --s)
        expected << QStringLiteral("#%1,12.12.02 18:55").arg(s);
    QCOMPARE(readBytes(logPath()), crlf(expected));
    QCOMPARE(AppState.tendencies[0].Results.size(), size_t(12)); // memory keeps all until the next login
    Tends_Load();
    // Reloading reads back those ten, and the first is still 12.
    QCOMPARE(AppState.tendencies[0].Results.size(), size_t(10));
    QCOMPARE(AppState.tendencies[0].Results[0].Score, 12);
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::freeSlotsAndSeparators()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    touchUnits({ "Anna/x.wdu", "Anna/Eng/Verben/y.wdu", "Anna/z.wdu" });
    AppState.tendencies
        = { entry(QStringLiteral("Anna/x.wdu"), { 1 }), entry(QStringLiteral("Anna/Eng/Verben/y.wdu"), { 2 }),
            entry(QStringLiteral("Anna/z.wdu"), { 3 }) };
    // Deleting clears the unit name in place. The slot stays at index 0 as a free slot and the
    // other entries keep their indexes. The log is written at once, with no call to Tends_Save.
    Tends_Delete(QStringLiteral("Anna/x.wdu"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "", "Anna/Eng/Verben/y.wdu", "Anna/z.wdu" }));
    // The free slot is not written, and every '/' in a unit name becomes '\' on disk.
    QCOMPARE(readBytes(logPath()),
             crlf({ "v1.00", "[Unit:Anna\\Eng\\Verben\\y.wdu]", "#2,12.12.02 18:55", "[Unit:Anna\\z.wdu]",
                    "#3,12.12.02 18:55" }));
    // Loading packs the entries, so the free slot that stood in front is gone.
    Tends_Load();
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/Eng/Verben/y.wdu", "Anna/z.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::folderOperationsRespectNameBoundaries()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString users = AppInfo.usersDir + QLatin1Char('/');
    AppState.tendencies
        = { entry(QStringLiteral("Anna/Eng/a.wdu"), { 1 }), entry(QStringLiteral("Anna/English/b.wdu"), { 2 }),
            entry(QStringLiteral("Anna/ENG/Sub/c.wdu"), { 3 }) };
    // Folder rename takes absolute paths under the users folder and matches the old folder only as
    // whole path parts. "Anna/Eng" moves a.wdu and, ignoring case, "Anna/ENG/Sub/c.wdu", whose
    // rest "Sub/c.wdu" is kept. It does not touch "Anna/English/b.wdu".
    Tends_RenameDir(users + QStringLiteral("Anna/Eng"), users + QStringLiteral("Anna/Englisch"));
    QCOMPARE(units(AppState.tendencies),
             QStringList({ "Anna/Englisch/a.wdu", "Anna/English/b.wdu", "Anna/Englisch/Sub/c.wdu" }));
    // Folder delete takes a path relative to the users folder and matches it regardless of case.
    // Both entries under it become free slots in place.
    Tends_DeleteDir(QStringLiteral("anna/englisch"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "", "Anna/English/b.wdu", "" }));
    // A path outside the users folder changes nothing (and renames no free slot).
    Tends_RenameDir(QStringLiteral("/elsewhere/Anna"), users + QStringLiteral("Anna/X"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "", "Anna/English/b.wdu", "" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::moveOntoSameName()
{
    // Cut "Eng/a.wdu" and paste it over "Fra/a.wdu": the target's old results go, the
    // source's results come along.
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString users = AppInfo.usersDir + QLatin1Char('/');
    AppState.tendencies
        = { entry(QStringLiteral("Anna/Fra/a.wdu"), { 10, 20 }), entry(QStringLiteral("Anna/Eng/a.wdu"), { 90 }) };
    // Deleting the target first frees slot 0. The rename then changes entry 1 in place, so the
    // moved unit stays at index 1 with only its own result, 90, and the old name is no longer
    // found.
    Tends_Delete(QStringLiteral("Anna/Fra/a.wdu"));
    Tends_Rename(users + QStringLiteral("Anna/Eng/a.wdu"), users + QStringLiteral("Anna/Fra/a.wdu"));
    const int i = Tends_GetIndex(QStringLiteral("Anna/Fra/a.wdu"));
    QCOMPARE(i, 1);
    QCOMPARE(AppState.tendencies[1].Results.size(), size_t(1));
    QCOMPARE(AppState.tendencies[1].Results[0].Score, 90);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Eng/a.wdu")), -1);
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::copyKeepsHistory()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString users = AppInfo.usersDir + QLatin1Char('/');
    // Both unit files exist so that the reload keeps both entries.
    touchUnits({ "Anna/a.wdu", "Anna/Kopie/a.wdu" });
    AppState.tendencies = { entry(QStringLiteral("Anna/a.wdu"), { 70, 60, 50 }) };
    // Copying appends an entry for the target that holds every result of the source, three here
    // and in order. It also writes the log, which the reload below reads back from disk.
    Tends_Copy(users + QStringLiteral("Anna/a.wdu"), users + QStringLiteral("Anna/Kopie/a.wdu"));
    Tends_Load();
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/a.wdu", "Anna/Kopie/a.wdu" }));
    QCOMPARE(AppState.tendencies[1].Results.size(), size_t(3));
    QCOMPARE(AppState.tendencies[1].Results[2].Score, 50);
    // Copying a unit without history adds nothing.
    Tends_Copy(users + QStringLiteral("Anna/none.wdu"), users + QStringLiteral("Anna/none2.wdu"));
    QCOMPARE(AppState.tendencies.size(), size_t(2));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::companionFollows()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString users = AppInfo.usersDir + QLatin1Char('/');
    AppState.tendencies = { entry(QStringLiteral("Anna/a.wdu"), { 1 }), entry(QStringLiteral("Anna/a.wd1"), { 2 }) };
    // Renaming a unit also renames the entry of its companion, the same name ending in ".wd1" (see
    // Path_CompanionForm). Each entry keeps its index.
    Tends_Rename(users + QStringLiteral("Anna/a.wdu"), users + QStringLiteral("Anna/b.wdu"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/b.wdu", "Anna/b.wd1" }));
    // Copying appends the unit and then its companion, each with the results of its source.
    Tends_Copy(users + QStringLiteral("Anna/b.wdu"), users + QStringLiteral("Anna/c.wdu"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/b.wdu", "Anna/b.wd1", "Anna/c.wdu", "Anna/c.wd1" }));
    // Deleting the companion alone leaves the unit's own results.
    Tends_Delete(QStringLiteral("Anna/c.wd1"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/b.wdu", "Anna/b.wd1", "Anna/c.wdu", "" }));
    // Deleting the unit also frees its companion's slot.
    Tends_Delete(QStringLiteral("Anna/b.wdu"));
    QCOMPARE(units(AppState.tendencies), QStringList({ "", "", "Anna/c.wdu", "" }));
    // A freed slot loses only its name; its results stay in memory until the next load.
    QCOMPARE(AppState.tendencies[0].Results.size(), size_t(1));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::saveFailureKeepsMemory()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // The options folder gone: it is made again inside the user's folder.
    QDir(AppInfo.usersDir + QStringLiteral("/Anna/options")).removeRecursively();
    AppState.tendencies = { entry(QStringLiteral("Anna/a.wdu"), { 1 }) };
    // Saving makes the missing options folder again before it writes the log.
    Tends_Save();
    QVERIFY(QFileInfo(logPath()).isFile());

    // A log that cannot be replaced is reported; memory keeps the change.
    QFile::remove(logPath());
    // A folder with content now stands where the log file goes, so the log cannot be replaced.
    QDir().mkpath(logPath() + QStringLiteral("/blocked"));
    AppState.tendencies.push_back(entry(QStringLiteral("Anna/b.wdu"), { 2 }));
    Tends_Save();
    // One report carries the write error text, and memory still holds both entries.
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler beim Schreiben des Lernfortschrittsprotokolls.")));
    QCOMPARE(AppState.tendencies.size(), size_t(2));
    // The expected report is taken off the list before the closing environment check.
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::loginFinishesMovesCutShort()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // The log as it was before the moves; the files as a kill left them: a unit renamed
    // with its companion left behind, then renamed again; a folder renamed; a move that
    // never happened (its source still there); a unit gone with its journal entry's
    // target missing too.
    AppState.tendencies
        = { entry(QStringLiteral("Anna/a.wdu"), { 81 }), entry(QStringLiteral("Anna/a.wd1"), { 82 }),
            entry(QStringLiteral("Anna/Eng/f.wdu"), { 83 }), entry(QStringLiteral("Anna/stay.wdu"), { 84 }),
            entry(QStringLiteral("Anna/weg.wdu"), { 85 }) };
    // The log is saved as it stood before the moves; the journal below records moves whose files
    // had already changed.
    Tends_Save();
    // These are the files as the kill left them: c.wdu (a.wdu after two renames), the companion
    // still under its old name a.wd1, f.wdu in the renamed folder, and stay.wdu still at its
    // source. Neither weg.wdu nor nirgends.wdu exists.
    touchUnits({ "Anna/c.wdu", "Anna/a.wd1", "Anna/English/f.wdu", "Anna/stay.wdu" });
    const std::vector<TendMove> moves {
        { TendMoveKind::Unit, QStringLiteral("Anna/a.wdu"), QStringLiteral("Anna/b.wdu") },
        { TendMoveKind::Unit, QStringLiteral("Anna/b.wdu"), QStringLiteral("Anna/c.wdu") },
        { TendMoveKind::Folder, QStringLiteral("Anna/Eng"), QStringLiteral("Anna/English") },
        { TendMoveKind::Unit, QStringLiteral("Anna/stay.wdu"), QStringLiteral("Anna/new.wdu") },
        { TendMoveKind::Unit, QStringLiteral("Anna/weg.wdu"), QStringLiteral("Anna/nirgends.wdu") },
    };
    // The journal is written in the form TendMoves_Serialize produces, at the path Tends_Load
    // looks for.
    QVERIFY(writeBytes(Tends_MovesFilePath(), TendMoves_Serialize(moves)));

    // Loading replays the journal in order. The renames a to b to c chain into one rename that
    // carries the companion along. The folder move renames f.wdu's entry. The move whose source
    // still exists is not applied, and the entry whose source and target are both missing is
    // dropped.
    Tends_Load();
    QCOMPARE(units(AppState.tendencies),
             QStringList({ "Anna/c.wdu", "Anna/c.wd1", "Anna/English/f.wdu", "Anna/stay.wdu" }));
    // Index 1 is the companion's entry, now named c.wd1, with its own score 82.
    QCOMPARE(AppState.tendencies[1].Results[0].Score, 82);
    // The companion followed its unit on disk; the log was saved and the journal is gone.
    QVERIFY(QFileInfo::exists(usersPath(QStringLiteral("Anna/c.wd1"))));
    QVERIFY(!QFileInfo::exists(usersPath(QStringLiteral("Anna/a.wd1"))));
    QVERIFY(readBytes(logPath()).contains("[Unit:Anna\\English\\f.wdu]"));
    QVERIFY(!QFileInfo::exists(Tends_MovesFilePath()));

    // A move entered before the files move stays in the journal until a save succeeds.
    QVERIFY(Tends_BeginMove(TendMoveKind::Unit, usersPath(QStringLiteral("Anna/c.wdu")),
                            usersPath(QStringLiteral("Anna/d.wdu"))));
    QCOMPARE(TendMoves_Parse(readBytes(Tends_MovesFilePath())).size(), size_t(1));
    // Renaming saves the log, and that successful save removes the journal.
    Tends_Rename(usersPath(QStringLiteral("Anna/c.wdu")), usersPath(QStringLiteral("Anna/d.wdu")));
    QVERIFY(!QFileInfo::exists(Tends_MovesFilePath()));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::journalLinesReadBack()
{
    const std::vector<TendMove> moves {
        { TendMoveKind::Unit, QStringLiteral("Anna/Tab\tund\nZeile.wdu"), QStringLiteral("Anna/Łukasz <1>.wdu") },
        { TendMoveKind::Folder, QStringLiteral("Anna/Eng"), QStringLiteral("Anna/En\\g") },
    };
    const QByteArray bytes = TendMoves_Serialize(moves);
    // Two moves give exactly two line ends, so the tab and the newline inside the names are not
    // written as they are and each move stays on one line.
    QCOMPARE(bytes.count('\n'), 2);
    // Two damaged lines are appended, one with no separator and one with a kind and a single path.
    // Both are skipped, and only the two good moves come back.
    const std::vector<TendMove> back = TendMoves_Parse(bytes + "kaputt\r\nunit\tnur eins\r\n");
    QCOMPARE(back.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i) {
        QCOMPARE(back[i].kind, moves[i].kind);
        QCOMPARE(back[i].from, moves[i].from);
        QCOMPARE(back[i].to, moves[i].to);
    }
}

void TestTendencies::rewriteSurvivesKill()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    TendencyLog log;
    // A large log: 5000 units spread over 50 folders, with ten results each.
    for (int u = 0; u < 5000; ++u)
        log.push_back(entry(QStringLiteral("Anna/Ordner %1/Lektion %2.wdu").arg(u % 50).arg(u),
                            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    const QByteArray oldBytes = TendLog_Serialize(log, QStringLiteral("1.00"));
    log[0].Results[0].Score = 99;
    // The old and new bytes differ only in the first score of the first entry, 99.
    const QByteArray newBytes = TendLog_Serialize(log, QStringLiteral("1.00"));
    // Each delay from crashDelays first restores the old log and then kills Tends_Save after that
    // delay. The file must then hold either the whole old log or the whole new one, never a mix or
    // a cut.
    for (int delay : crashDelays()) {
        QVERIFY(writeBytes(logPath(), oldBytes));
        AppState.tendencies = log;
        QVERIFY(killDuring([] { Tends_Save(); }, delay));
        const QByteArray after = readBytes(logPath());
        QVERIFY2(after == oldBytes || after == newBytes, qPrintable(QStringLiteral("delay %1").arg(delay)));
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::namesOutsideTheCodePageKept()
{
    // A unit whose path holds characters Windows-1252 cannot (made outside the program,
    // or by an account of an older version) keeps its results across logins.
    TestEnv env;
    // The user's own name already holds a character outside the code page.
    logInUser(QStringLiteral("Łukasz"));
    // The names hold a letter outside the code page and an umlaut, '<' and '>', a backslash inside
    // a name, an emoji, a literal text in the escape form, and a newline.
    const QStringList paths = { QStringLiteral("Łukasz/Słowa/Übung.wdu"), QStringLiteral("Łukasz/a<b>c.wdu"),
                                QStringLiteral("Łukasz/back\\slash.wdu"), QStringLiteral("Łukasz/Emoji 😀.wdu"),
                                QStringLiteral("Łukasz/<U+0041>.wdu"),    QStringLiteral("Łukasz/zeile\numbruch.wdu") };
    touchUnits(paths);
    AppState.tendencies.clear();
    for (const QString &p : paths)
        AppState.tendencies.push_back(entry(p, { 77 }));
    Tends_Save();
    const QByteArray bytes = readBytes(logPath());
    // No character was replaced by '?' in the log.
    QVERIFY(!bytes.contains('?'));
    // The newline inside a name does not start a new line on disk.
    QVERIFY(!bytes.contains('\n' + QByteArray("umbruch")));
    Tends_Load();
    // Every path comes back exactly, including the backslash inside a name, and each still has its
    // one result.
    QCOMPARE(units(AppState.tendencies), paths);
    for (const TendencyEntry &e : AppState.tendencies)
        QCOMPARE(e.Results.size(), size_t(1));
    WENDREL_VERIFY_CLEAN(env);
}

void TestTendencies::escapeFormOnlyForWhatNeedsIt()
{
    // The log stays Windows-1252 text: what the code page holds is written as it is,
    // anything else as "<U+hex>" (and so is "<" itself, which no name typed into the
    // program holds).
    TendencyLog log { entry(QStringLiteral("Łukasz/Übung €.wdu"), { 5 }), entry(QStringLiteral("A/x<y.wdu"), { 6 }) };
    // In the expected bytes, characters the code page holds stay single bytes, while characters
    // outside it and '<' take the escape form. Backslashes separate folders.
    const QByteArray bytes = TendLog_Serialize(log, QStringLiteral("1.00"));
    QCOMPARE(bytes,
             QByteArray("v1.00\r\n[Unit:<U+0141>ukasz\\\xDC"
                        "bung \x80.wdu]\r\n#5,12.12.02 18:55\r\n"
                        "[Unit:A\\x<U+003C>y.wdu]\r\n#6,12.12.02 18:55\r\n"));
    // An older log's lines read as before; a "<" not in the escape form stays.
    TendencyLog read;
    // TendLog_Parse takes the text, the expected version, a test of whether a unit exists (here
    // every unit does) and the log to fill.
    TendLog_Parse(
        u"v1.00\r\n[Unit:A\\x<y.wdu]\r\n#1,a\r\n[Unit:A\\<U+00ZZ>.wdu]\r\n#2,b\r\n[Unit:A\\<U+D800>.wdu]\r\n#3,c\r\n",
        QStringLiteral("1.00"), [](const QString &) { return true; }, &read);
    // Escape text that is not valid hex, or that names a lone surrogate code, is kept literally,
    // as is a '<' not followed by the escape form.
    QCOMPARE(units(read), QStringList({ "A/x<y.wdu", "A/<U+00ZZ>.wdu", "A/<U+D800>.wdu" }));
}

namespace {
// A global counter, because qInstallMessageHandler takes a plain function pointer, which cannot
// capture.
int g_warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    // Only warnings are counted; other message types pass unnoticed.
    if (type == QtWarningMsg)
        ++g_warnings;
}
} // namespace

void TestTendencies::nulInPathRefusedQuietly()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    touchUnits({ "Anna/a.wdu" });
    QByteArray bytes = crlf({ "v1.00", "[Unit:Anna\\a.wdu]", "#1,x" });
    // Five unit headers carry a NUL byte inside the name, each followed by a result.
    for (int i = 0; i < 5; ++i)
        bytes += QByteArray("[Unit:Anna\\a") + '\0' + QByteArray("b.wdu]\r\n#2,y\r\n");
    // A sixth header spells the NUL in the escape form.
    bytes += crlf({ "[Unit:Anna\\<U+0000>.wdu]", "#3,z" });
    QVERIFY(writeBytes(logPath(), bytes));
    g_warnings = 0;
    // The handler is swapped only around Tends_Load and put back right after it, so the count
    // covers loading alone.
    const QtMessageHandler old = qInstallMessageHandler(countWarnings);
    Tends_Load();
    qInstallMessageHandler(old);
    // Every name holding a NUL is dropped without a Qt warning, and only a.wdu and its result
    // remain.
    QCOMPARE(g_warnings, 0);
    QCOMPARE(units(AppState.tendencies), QStringList({ "Anna/a.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

// Builds main() with a QCoreApplication, so the cases run without a GUI application object.
QTEST_GUILESS_MAIN(TestTendencies)
#include "tst_tendencies.moc"
