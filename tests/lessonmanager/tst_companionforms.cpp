// The companion files that go where their unit goes: the unit's languages (".wdl") beside
// the file of missed entries (".wd1") through rename, move, copy, delete, a failure
// part-way and a kill behind a move; the unit file's bytes never change.

#include "lessonfiles/unitfile.h"
#include "lessonfiles/unitlanguages.h"
#include "lessonmanager/fileops.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanagertest.h"
#include "tests/common/testsupport.h"

#include <QtTest>

namespace {

// Two language pairs that differ in every field: kEnglish belongs to the unit that gets moved,
// copied or deleted, and kLatin to the unit a copy overwrites. A check on kEnglish therefore tells
// which unit's ".wdl" ended up at a path.
const UnitLanguages kEnglish { QStringLiteral("en-GB"), QStringLiteral("de-DE") };
const UnitLanguages kLatin { QStringLiteral("la"), QStringLiteral("de") };

// Anna's units: Englisch/Verben with its missed entries and languages, Englisch/Adjektive
// without either, Latein/Verben with languages of its own.
void units()
{
    // The user is logged in first, so that userPath and the log functions work in this user's
    // folder.
    logInUser(QStringLiteral("Anna"));
    // Each unit gets its own created date, so the bytes of every file differ. A later comparison
    // of file content then shows which file arrived where.
    putUserFile(QStringLiteral("Anna/Englisch/Verben.wdu"), unitFile(QStringLiteral("01.01.2020")));
    putUserFile(QStringLiteral("Anna/Englisch/Verben.wd1"), unitFile(QStringLiteral("02.02.2020")));
    putUserFile(QStringLiteral("Anna/Englisch/Adjektive.wdu"), unitFile(QStringLiteral("03.03.2020")));
    putUserFile(QStringLiteral("Anna/Latein/Verben.wdu"), unitFile(QStringLiteral("05.05.2020")));
    // The languages are written through the unit's absolute path, and the ".wdl" lands beside it.
    // Adjektive gets none, so a paste of it must leave no ".wdl" at its target.
    QVERIFY(UnitLanguages_Write(userPath(QStringLiteral("Anna/Englisch/Verben.wdu")), kEnglish).ok);
    QVERIFY(UnitLanguages_Write(userPath(QStringLiteral("Anna/Latein/Verben.wdu")), kLatin).ok);
    // The empty folder Eng is the target of the move case, and there is no unit there that could
    // clash with the moved one.
    QDir().mkpath(userPath(QStringLiteral("Anna/Eng")));
    // Only the moving unit has a logged result, score 10. Tends_Save puts it on disk, so the
    // operations start from a saved log.
    AppState.tendencies = { logged(QStringLiteral("Anna/Englisch/Verben.wdu"), 10) };
    Tends_Save();
}

// Looks the pair up by the path relative to the users folder, where UnitLanguages_Write in units()
// takes an absolute path.
UnitLanguages languagesOf(const QString &rel)
{
    return UnitLanguages_OfUnit(rel);
}

// Lists only files, sorted by name, so a listing compares equal to a fixed QStringList. The folder
// that blocks a write elsewhere is left out of any listing.
QStringList filesIn(const QString &rel)
{
    return QDir(userPath(rel)).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestCompanionForms : public QObject {
    Q_OBJECT

private slots:
    void languageFile_data();
    void languageFile();
    void companionFormsOfAUnit();
    void languagesFollowEveryOperation_data();
    void languagesFollowEveryOperation();
    void pasteDropsTargetsOldLanguages();
    void failedLanguagesRenameUndoesEverything();
    void killBehindMoveTakesLanguagesAlong();
};

// Each row gives the raw text of a languages file and the foreign and native codes expected. A
// field that is missing, damaged or unreadable comes out as an empty string.
void TestCompanionForms::languageFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<QString>("native");
    QTest::addRow("both") << "v1.00\r\nforeign=en-GB\r\nnative=de-DE\r\n"
                          << "en-GB"
                          << "de-DE";
    // Lines ended by LF alone are read like CRLF lines, and a missing foreign line leaves only
    // that field empty.
    QTest::addRow("native only, LF ends") << "v1.00\nnative=fr\n"
                                          << ""
                                          << "fr";
    // Without the leading version line nothing is taken, not even a well-formed foreign line.
    QTest::addRow("no version line") << "foreign=en-GB\r\n"
                                     << ""
                                     << "";
    // A code containing a blank or a path part is dropped rather than kept, and this happens for
    // each field on its own.
    QTest::addRow("damaged code ignored") << "v1.00\r\nforeign=en GB\r\nnative=../x\r\n"
                                          << ""
                                          << "";
    // An unknown key is skipped and the lines after it are still read.
    QTest::addRow("unknown lines ignored") << "v1.00\r\nvoice=anna\r\nforeign=sv\r\n"
                                           << "sv"
                                           << "";
    QTest::addRow("empty") << ""
                           << ""
                           << "";
}

// Every row is parsed and compared field by field. The pair is then serialised and parsed again,
// which checks the round trip also for the empty pair.
void TestCompanionForms::languageFile()
{
    QFETCH(QString, text);
    QFETCH(QString, foreign);
    QFETCH(QString, native);
    const UnitLanguages parsed = UnitLanguages_Parse(text);
    QCOMPARE(parsed.foreign, foreign);
    QCOMPARE(parsed.native, native);
    // What is read back is what was written.
    QCOMPARE(UnitLanguages_Parse(QString::fromLatin1(UnitLanguages_Serialize(parsed))), parsed);
}

void TestCompanionForms::companionFormsOfAUnit()
{
    // The companions of a unit are its ".wd1" and its ".wdl", in that order. Both sit in the same
    // folder with the same base name as the unit.
    QCOMPARE(Path_CompanionForms(QStringLiteral("Anna/a.wdu")), QStringList({ "Anna/a.wd1", "Anna/a.wdl" }));

    // Writing no language removes the file; a file that cannot be written says so.
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString unit = putUserFile(QStringLiteral("Anna/a.wdu"), unitFile());
    const QByteArray unitBytes = readBytes(unit);
    // The exact bytes written are a version line, then the foreign code, then the native code,
    // each ended by CRLF.
    QVERIFY(UnitLanguages_Write(unit, kEnglish).ok);
    QCOMPARE(readBytes(userPath(QStringLiteral("Anna/a.wdl"))),
             QByteArray("v1.00\r\nforeign=en-GB\r\nnative=de-DE\r\n"));
    QVERIFY(UnitLanguages_Write(unit, {}).ok);
    QVERIFY(!existsRel(QStringLiteral("Anna/a.wdl")));
    // Writing an empty pair a second time, when there is no file left to remove, still reports
    // success.
    QVERIFY(UnitLanguages_Write(unit, {}).ok);
    // A folder with content stands at the ".wdl" path, so no file can be put there. The write must
    // fail and give a non-empty error text.
    QDir().mkpath(userPath(QStringLiteral("Anna/a.wdl/blocked")));
    const TextFileResult blocked = UnitLanguages_Write(unit, kEnglish);
    QVERIFY(!blocked.ok);
    QVERIFY(!blocked.error.isEmpty());
    // Reading at the blocked path gives the empty pair, and the unit's own bytes are untouched by
    // all the writes before.
    QCOMPARE(UnitLanguages_Read(unit), UnitLanguages());
    QCOMPARE(readBytes(unit), unitBytes);
    WENDREL_VERIFY_CLEAN(env);
}

void TestCompanionForms::languagesFollowEveryOperation_data()
{
    QTest::addColumn<int>("operation"); // 0 rename, 1 move, 2 copy over an existing unit, 3 delete
    QTest::addColumn<QString>("target"); // the unit that holds the languages afterwards
    QTest::addColumn<bool>("sourceKeeps");
    QTest::addRow("rename") << 0 << "Anna/Englisch/Neu.wdu" << false;
    QTest::addRow("move") << 1 << "Anna/Eng/Verben.wdu" << false;
    // Copying over the Latein unit replaces its kLatin with kEnglish. The source keeps its own
    // ".wdl", which is why sourceKeeps is true only in this row.
    QTest::addRow("copy over Latein") << 2 << "Anna/Latein/Verben.wdu" << true;
    // A delete has no target, so only the checks on the source folder apply.
    QTest::addRow("delete") << 3 << "" << false;
}

void TestCompanionForms::languagesFollowEveryOperation()
{
    QFETCH(int, operation);
    QFETCH(QString, target);
    QFETCH(bool, sourceKeeps);
    TestEnv env;
    units();
    const QString source = QStringLiteral("Anna/Englisch/Verben.wdu");
    const QByteArray unitBytes = readBytes(userPath(source));
    QString newName;
    switch (operation) {
    case 0:
        // The answer "Neu" turns the unit into Englisch/Neu.wdu, the row's target.
        env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
        QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName),
                 FileOpResult::Done);
        break;
    case 1: {
        // The second field is false here, where the row is a move, and true in the copy case
        // below.
        SourceFileRecord mark { source, false };
        QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Eng"), {}), FileOpResult::Done);
        break;
    }
    case 2: {
        SourceFileRecord mark { source, true };
        // A paste onto a unit that already exists asks first. Yes lets the copy replace the Latein
        // unit.
        env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
        // The last argument lists the units shown in the target folder. The name "Verben" in it is
        // what makes the paste ask.
        QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Done);
        break;
    }
    default:
        // Delete also asks first, and the prompter answers Yes.
        env.prompter.expectMessage(QStringLiteral("wirklich gelöscht"), MsgResult::Yes);
        QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben")), FileOpResult::Done);
        break;
    }
    if (!target.isEmpty()) {
        QCOMPARE(languagesOf(target), kEnglish);
        // The unit file arrives byte for byte; only its companions change.
        QCOMPARE(readBytes(userPath(target)), unitBytes);
    }
    QCOMPARE(existsRel(QStringLiteral("Anna/Englisch/Verben.wdl")), sourceKeeps);
    if (sourceKeeps)
        QCOMPARE(languagesOf(source), kEnglish);
    // After a delete only Adjektive.wdu is left, so the unit, its ".wd1" and its ".wdl" all went
    // together.
    if (operation == 3)
        QCOMPARE(filesIn(QStringLiteral("Anna/Englisch")), QStringList({ "Adjektive.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestCompanionForms::pasteDropsTargetsOldLanguages()
{
    // Adjektive has no languages; copied over Latein/Verben it must not take Latein's.
    TestEnv env;
    units();
    // Adjektive is moved on disk, outside the operations, to Eng/Verben.wdu. A unit without any
    // companion now has the same base name as the Latein unit, so the paste takes the overwrite
    // path.
    QVERIFY(QFile::rename(userPath(QStringLiteral("Anna/Englisch/Adjektive.wdu")),
                          userPath(QStringLiteral("Anna/Eng/Verben.wdu"))));
    SourceFileRecord mark { QStringLiteral("Anna/Eng/Verben.wdu"), true };
    env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Done);
    // Only Verben.wdu remains in Latein. The old kLatin ".wdl" was removed rather than left beside
    // the new content.
    QCOMPARE(filesIn(QStringLiteral("Anna/Latein")), QStringList({ "Verben.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestCompanionForms::failedLanguagesRenameUndoesEverything()
{
    TestEnv env;
    units();
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
    QString newName;
    // The hook gets each step's name and path and makes that step fail when it returns true. Here
    // only the rename of the ".wdl" fails, and that comes after the unit and its ".wd1" were
    // renamed.
    LessonManager_SetFaultHook([](const QString &step, const QString &path) {
        return step == QLatin1String("rename") && path.endsWith(QLatin1String("Englisch/Verben.wdl"));
    });
    QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName),
             FileOpResult::Failed);
    // The hook is cleared at once, so the undo that follows is not itself made to fail, and nor
    // are the steps of later tests.
    LessonManager_SetFaultHook(nullptr);
    // The unit and its missed entries, renamed before, are back under their old names.
    QCOMPARE(filesIn(QStringLiteral("Anna/Englisch")),
             QStringList({ "Adjektive.wdu", "Verben.wd1", "Verben.wdl", "Verben.wdu" }));
    QCOMPARE(languagesOf(QStringLiteral("Anna/Englisch/Verben.wdu")), kEnglish);
    // Exactly one report is expected, and it names the languages file whose rename failed.
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports.takeFirst().entry.contains(QStringLiteral("Verben.wdl")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestCompanionForms::killBehindMoveTakesLanguagesAlong()
{
    // A kill right after the unit itself was renamed: its companions stayed behind under
    // the old name. The next login finishes the move.
    TestEnv env;
    units();
    QByteArray journalAtKill;
    // The step hook runs behind each file step. At the rename of Verben.wdu it keeps a copy of the
    // move journal, which is what a kill at that point would leave on disk.
    LessonManager_SetStepHook([&](const QString &step, const QString &path) {
        if (step == QLatin1String("rename") && path.endsWith(QLatin1String("Verben.wdu")))
            journalAtKill = readBytes(Tends_MovesFilePath());
    });
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
    QString newName;
    QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName),
             FileOpResult::Done);
    LessonManager_SetStepHook(nullptr);
    // A non-empty copy shows that the journal was already written when the unit itself was
    // renamed.
    QVERIFY(!journalAtKill.isEmpty());
    // Put the companions back where the kill left them, with the journal.
    for (const QString &ext : { QStringLiteral(".wd1"), QStringLiteral(".wdl") })
        QVERIFY(QFile::rename(userPath(QStringLiteral("Anna/Englisch/Neu") + ext),
                              userPath(QStringLiteral("Anna/Englisch/Verben") + ext)));
    // The operation itself finished and took its journal away, so the journal is put back as it
    // stood at the kill.
    QVERIFY(writeBytes(Tends_MovesFilePath(), journalAtKill));
    // Tends_Load reads the journal and finishes the interrupted move, renaming the leftover ".wd1"
    // and ".wdl" to the new base name.
    Tends_Load();
    QCOMPARE(filesIn(QStringLiteral("Anna/Englisch")),
             QStringList({ "Adjektive.wdu", "Neu.wd1", "Neu.wdl", "Neu.wdu" }));
    QCOMPARE(languagesOf(QStringLiteral("Anna/Englisch/Neu.wdu")), kEnglish);
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestCompanionForms)
#include "tst_companionforms.moc"
