// The lesson manager's file operations on disk: what each one asks and says, what it does
// to the units, their companion files and the progress log, what a failure part-way
// leaves behind, and that nothing is changed through a link leading out of the user's
// folder.

#include "lessonmanager/fileops.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanagertest.h"
#include "tests/common/testsupport.h"

#include <QtTest>

namespace {

// Anna's units: Englisch/Verben (with companion), Englisch/Adjektive, Eng/Farben and
// Latein/Verben, with one logged result each (the companion's too).
void standardUnits()
{
    // Each unit gets its own created date, so copies can be traced by comparing file content.
    logInUser(QStringLiteral("Anna"));
    putUserFile(QStringLiteral("Anna/Englisch/Verben.wdu"), unitFile(QStringLiteral("01.01.2020"), 1));
    putUserFile(QStringLiteral("Anna/Englisch/Verben.wd1"), unitFile(QStringLiteral("02.02.2020"), 1));
    putUserFile(QStringLiteral("Anna/Englisch/Adjektive.wdu"), unitFile(QStringLiteral("03.03.2020"), 1));
    putUserFile(QStringLiteral("Anna/Eng/Farben.wdu"), unitFile(QStringLiteral("04.04.2020"), 1));
    putUserFile(QStringLiteral("Anna/Latein/Verben.wdu"), unitFile(QStringLiteral("05.05.2020"), 1));
    // Five log entries with the scores 10, 11, 20, 30 and 40. A later score lookup tells whose
    // history ended up at a path; for example, 10 at Eng/Verben.wdu means the Englisch unit's
    // results moved there.
    AppState.tendencies
        = { logged(QStringLiteral("Anna/Englisch/Verben.wdu"), 10),
            logged(QStringLiteral("Anna/Englisch/Verben.wd1"), 11),
            logged(QStringLiteral("Anna/Englisch/Adjektive.wdu"), 20),
            logged(QStringLiteral("Anna/Eng/Farben.wdu"), 30), logged(QStringLiteral("Anna/Latein/Verben.wdu"), 40) };
    // The log is saved, so logOnDisk starts with these five unit lines in this order.
    Tends_Save();
}

QByteArray content(const QString &rel)
{
    return readBytes(userPath(rel));
}

const MsgRequest &lastMessage(const TestEnv &env)
{
    // Needs at least one recorded message, because constLast is only valid on a non-empty list.
    return env.prompter.messages.constLast();
}

// The one error report expected, taken off the list; its text.
QString takeReport(TestEnv &env)
{
    // With any count but one, the text "N reports" is returned. It contains none of the phrases
    // the callers look for, so their check fails, and the list is left as it was.
    if (env.reports.size() != 1)
        return QStringLiteral("%1 reports").arg(env.reports.size());
    return env.reports.takeFirst().entry;
}

// While it lives, the fault hook fails only the step with exactly this name and exactly this
// absolute path. The destructor clears the hook, so a brace scope limits the failure to the one
// call inside it.
struct FaultOn {
    FaultOn(const QString &step, const QString &path)
    {
        LessonManager_SetFaultHook([step, path](const QString &s, const QString &p) { return s == step && p == path; });
    }
    ~FaultOn() { LessonManager_SetFaultHook(nullptr); }
};

// Every refusal of a path that leads out of the user's folder contains this text.
const QString kOutsideRefused = QStringLiteral("außerhalb Ihres Benutzerordners");

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT

private slots:
    void createDir_data();
    void createDir();
    void createDirTwiceInOnePlace();
    void killUnit();
    void killDir();
    void killDirThatIsALinkRemovesTheLinkOnly();
    void killFailureIsReported();
    void optionsIsNoFolderName();
    void renameUnit_data();
    void renameUnit();
    void renameUnitWithoutCompanion();
    void failedCompanionRenameKeepsBothNames();
    void renameDir_data();
    void renameDir();
    void failedFolderRenameIsReported();
    void copyIntoTwoFolders();
    void moveCarriesCompanionAndLog();
    void moveOntoExistingUnitAsksFirst();
    void pasteIntoSameFolderChangesNothing();
    void pasteDropsTargetsOldCompanion();
    void failedCopyLeavesSourceAndTarget();
    void failedSourceRemovalKeepsBoth();
    void copyOverWriteProtectedTarget();
    void pasteThroughLinkToItselfLosesNothing();
    void nothingChangesThroughLinksLeadingOut();
    void foldersAreNeverPasted();
    void markFollowsRenames();
    void killBehindTheMoveLosesNoResult_data();
    void killBehindTheMoveLosesNoResult();
    void noMoveWithoutItsJournal();
};

void TestFileOps::createDir_data()
{
    // Each row gives the answer typed into the folder-name prompt and the start of the message
    // expected; an empty message means no message box.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message"); // start of the message box, "" for none
    QTest::addRow("new folder") << "Wortschatz"
                                << "";
    // An empty answer counts as cancel: nothing is made and no message is shown.
    QTest::addRow("cancelled") << ""
                               << "";
    QTest::addRow("colon") << "a:b"
                           << "Der Verzeichnisname darf keine der folgenden Sonderzeichen enthalten:\n"
                              "* ? / \\ : \" < > |";
    // A name of only dots or only blanks gets the same refusal as a name with a forbidden
    // character.
    QTest::addRow("parent folder") << ".."
                                   << "Der Verzeichnisname darf keine";
    QTest::addRow("only blanks") << "   "
                                 << "Der Verzeichnisname darf keine";
    QTest::addRow("exists") << "Englisch"
                            << "Dieses Verzeichnis existiert schon!";
    // A plain file with the answered name counts as an existing folder.
    QTest::addRow("a file of that name") << "datei.txt"
                                         << "Dieses Verzeichnis existiert schon!";
    // At the user's own folder the answer "options" meets the user's options folder, so it gets
    // the "exists" message. In a subfolder it gets the reserved-name message instead, as
    // optionsIsNoFolderName shows.
    QTest::addRow("the user's options folder") << "options"
                                               << "Dieses Verzeichnis existiert schon!";
}

void TestFileOps::createDir()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    TestEnv env;
    standardUnits();
    // This file serves the "a file of that name" row.
    putUserFile(QStringLiteral("Anna/datei.txt"), "x");
    // The entries before the call, with "." and ".." left out, so a refused or cancelled answer
    // can be shown to change nothing.
    const QStringList before
        = QDir(userPath(QStringLiteral("Anna"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    env.prompter.expectInput(QStringLiteral("Verzeichnisname: "), answer);
    if (!message.isEmpty())
        env.prompter.expectMessage(message);

    // Returns the name of the folder made, or an empty string when none was made.
    const QString made = FileOps_CreateDir(QStringLiteral("Anna"));

    // The prompt, title and default are the same in every row, refused or not.
    const InputRequest &asked = env.prompter.inputs.constFirst();
    QCOMPARE(asked.prompt, QStringLiteral("Verzeichnisname: "));
    QCOMPARE(asked.title, QStringLiteral("Verzeichnis erstellen"));
    QCOMPARE(asked.defaultText, QStringLiteral("Neuer Ordner"));
    const QStringList after = QDir(userPath(QStringLiteral("Anna"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Only a non-empty answer without a message succeeds, and then exactly one entry is added.
    if (message.isEmpty() && !answer.isEmpty()) {
        QCOMPARE(made, answer);
        QVERIFY(QFileInfo(userPath(QStringLiteral("Anna/") + answer)).isDir());
        QCOMPARE(after.size(), before.size() + 1);
    } else {
        QCOMPARE(made, QString());
        QCOMPARE(after, before);
    }
    if (!message.isEmpty()) {
        // The text is compared by prefix, since the rows give only its start. Every refusal here
        // uses the exclamation icon.
        QVERIFY(lastMessage(env).text.startsWith(message));
        QCOMPARE(lastMessage(env).icon, MsgIcon::Exclamation);
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::createDirTwiceInOnePlace()
{
    TestEnv env;
    standardUnits();
    // Both calls accept the default name. The second finds the folder the first one made and is
    // refused with an empty result.
    env.prompter.expectInput(QStringLiteral("Verzeichnisname"), QStringLiteral("Neuer Ordner"));
    env.prompter.expectInput(QStringLiteral("Verzeichnisname"), QStringLiteral("Neuer Ordner"));
    env.prompter.expectMessage(QStringLiteral("Dieses Verzeichnis existiert schon!"));
    QCOMPARE(FileOps_CreateDir(QStringLiteral("Anna/Englisch")), QStringLiteral("Neuer Ordner"));
    QCOMPARE(FileOps_CreateDir(QStringLiteral("Anna/Englisch")), QString());
    QVERIFY(QFileInfo(userPath(QStringLiteral("Anna/Englisch/Neuer Ordner"))).isDir());
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::optionsIsNoFolderName()
{
    // A folder named "options" is never shown, so its units could not be reached.
    TestEnv env;
    standardUnits();
    // Inside a subfolder, "options" gets the reserved-name message. Renaming a folder to that name
    // is refused the same way with Cancelled.
    env.prompter.expectInput(QStringLiteral("Verzeichnisname"), QStringLiteral("options"));
    env.prompter.expectMessage(
        QStringLiteral("Der Ordnername \"options\" ist für die Einstellungen von Wendrel reserviert."));
    QCOMPARE(FileOps_CreateDir(QStringLiteral("Anna/Englisch")), QString());
    // Tief is made on disk directly, only to have a folder to rename.
    QDir().mkpath(userPath(QStringLiteral("Anna/Englisch/Tief")));
    env.prompter.expectInput(QStringLiteral("folgenden Ordner"), QStringLiteral("options"));
    env.prompter.expectMessage(QStringLiteral("Der Ordnername \"options\""));
    QString newName;
    QCOMPARE(FileOps_RenameDir(QStringLiteral("Anna/Englisch/Tief"), &newName), FileOpResult::Cancelled);
    QCOMPARE(lastMessage(env).icon, MsgIcon::Exclamation);
    QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/options")));
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::killUnit()
{
    TestEnv env;
    standardUnits();
    // The unit is read-only for its owner; the Yes case below shows that a delete still removes
    // it.
    QFile::setPermissions(userPath(QStringLiteral("Anna/Englisch/Verben.wdu")), QFileDevice::ReadOwner);
    // No cancels the delete and leaves the file where it was.
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::No);
    QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben")), FileOpResult::Cancelled);
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
    const MsgRequest &asked = lastMessage(env);
    QCOMPARE(asked.text, QStringLiteral("Soll die Lektion \"Verben\" wirklich gelöscht werden?"));
    QCOMPARE(asked.title, QStringLiteral("Löschen einer Lektion bestätigen"));
    QCOMPARE(asked.icon, MsgIcon::Question);
    QCOMPARE(asked.buttons, MsgButtons::YesNo);

    // Yes: the write-protected unit and its companion go, with their results.
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::Yes);
    QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben")), FileOpResult::Done);
    QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
    QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/Verben.wdu")));
    // logOnDisk gives the paths with backslashes, as they are written in the file. The Englisch
    // unit and its ".wd1" lost their entries, while the Latein unit with the same base name kept
    // its own.
    const QStringList kept { "Anna\\Englisch\\Adjektive.wdu", "Anna\\Eng\\Farben.wdu", "Anna\\Latein\\Verben.wdu" };
    QCOMPARE(logOnDisk(), kept);

    // A unit without companion touches no other file.
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::Yes);
    // Farben has no companion, and afterwards Eng is empty.
    QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Eng"), QStringLiteral("Farben")), FileOpResult::Done);
    QVERIFY(QDir(userPath(QStringLiteral("Anna/Eng"))).isEmpty());
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::killDir()
{
    TestEnv env;
    standardUnits();
    // A nested unit, a hidden file, a read-only unit, a link to a folder outside and a link to a
    // file beside the users folder all go into Englisch. The delete must handle each of them.
    putUserFile(QStringLiteral("Anna/Englisch/Tief/Unter/alt.wdu"), unitFile());
    putUserFile(QStringLiteral("Anna/Englisch/.versteckt"), "x");
    QFile::setPermissions(userPath(QStringLiteral("Anna/Englisch/Adjektive.wdu")), QFileDevice::ReadOwner);
    QTemporaryDir outside;
    // The leading ".." puts the file in the parent of the users folder, outside every user's
    // folder.
    putUserFile(QStringLiteral("../fremd.wdu"), "fremd"); // beside the users folder
    QVERIFY(QFile::link(outside.path(), userPath(QStringLiteral("Anna/Englisch/Tief/draussen"))));
    QVERIFY(writeBytes(outside.path() + QStringLiteral("/bleibt.wdu"), "bleibt"));
    QVERIFY(QFile::link(AppInfo.usersDir + QStringLiteral("/../fremd.wdu"),
                        userPath(QStringLiteral("Anna/Englisch/verweis.wdu"))));
    // This result exists only in memory. Its removal shows that results of units at any depth
    // under the folder are dropped, and that the log is then saved.
    AppState.tendencies.push_back(logged(QStringLiteral("Anna/Englisch/Tief/Unter/alt.wdu"), 50));

    // The folder question is answered Yes.
    env.prompter.expectMessage(QStringLiteral("Das Löschen eines Ordners"), MsgResult::Yes);
    QCOMPARE(FileOps_KillDir(QStringLiteral("Anna/Englisch")), FileOpResult::Done);
    const MsgRequest &asked = lastMessage(env);
    QCOMPARE(asked.text,
             QStringLiteral("Das Löschen eines Ordners löscht alle darunter befindlichen Lektionen\n"
                            "und Unterordner mitsamt ihren Lektionen \n"
                            "\n"
                            "Soll der Ordner \"Englisch\" wirklich gelöscht werden?"));
    QCOMPARE(asked.title, QStringLiteral("Löschen eines Ordners bestätigen"));
    QCOMPARE(asked.icon, MsgIcon::Question);

    // The whole folder is gone, the hidden file and the read-only unit included.
    QVERIFY(!existsRel(QStringLiteral("Anna/Englisch")));
    // The links went, not what they lead to.
    QCOMPARE(readBytes(outside.path() + QStringLiteral("/bleibt.wdu")), QByteArray("bleibt"));
    QCOMPARE(readBytes(AppInfo.usersDir + QStringLiteral("/../fremd.wdu")), QByteArray("fremd"));
    // Results below the folder are gone; the sibling "Eng" keeps its own.
    QCOMPARE(logOnDisk(), QStringList({ "Anna\\Eng\\Farben.wdu", "Anna\\Latein\\Verben.wdu" }));

    // The user's own folder is never deleted.
    QCOMPARE(FileOps_KillDir(QStringLiteral("Anna")), FileOpResult::Cancelled);
    // The refused call leaves the units in the user's folder in place.
    QVERIFY(existsRel(QStringLiteral("Anna/Eng/Farben.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::killDirThatIsALinkRemovesTheLinkOnly()
{
    TestEnv env;
    standardUnits();
    QTemporaryDir outside;
    // A unit in a temporary folder outside, reached through the link Geteilt in the user's folder.
    QVERIFY(writeBytes(outside.path() + QStringLiteral("/geteilt.wdu"), unitFile()));
    QVERIFY(QFile::link(outside.path(), userPath(QStringLiteral("Anna/Geteilt"))));

    // A unit in the linked folder is not deleted, nor is a folder below it.
    QDir().mkpath(outside.path() + QStringLiteral("/Sub"));
    // Nobody is asked: the refusal comes first.
    env.prompter.expectMessage(kOutsideRefused);
    // Deleting a unit inside the linked folder is refused with Cancelled.
    QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Geteilt"), QStringLiteral("geteilt")), FileOpResult::Cancelled);
    env.prompter.expectMessage(kOutsideRefused);
    // A folder below the link is refused just the same.
    QCOMPARE(FileOps_KillDir(QStringLiteral("Anna/Geteilt/Sub")), FileOpResult::Cancelled);
    QVERIFY(QFileInfo::exists(outside.path() + QStringLiteral("/geteilt.wdu")));
    QVERIFY(QFileInfo(outside.path() + QStringLiteral("/Sub")).isDir());

    // The link itself can go.
    env.prompter.expectMessage(QStringLiteral("Das Löschen eines Ordners"), MsgResult::Yes);
    // Deleting the link folder itself removes only the link. Afterwards Geteilt is no longer a
    // link, and the unit outside still exists.
    QCOMPARE(FileOps_KillDir(QStringLiteral("Anna/Geteilt")), FileOpResult::Done);
    QVERIFY(!QFileInfo(userPath(QStringLiteral("Anna/Geteilt"))).isSymLink());
    QVERIFY(QFileInfo::exists(outside.path() + QStringLiteral("/geteilt.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::killFailureIsReported()
{
    TestEnv env;
    standardUnits();
    {
        // Removing the companion fails, after the unit file was already dealt with. The report
        // still gives the unit as its source and an empty target.
        FaultOn fault(QStringLiteral("remove"), userPath(QStringLiteral("Anna/Englisch/Verben.wd1")));
        env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::Yes);
        QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben")), FileOpResult::Failed);
    }
    QString report = takeReport(env);
    QVERIFY2(report.contains(QStringLiteral("Der Ordner/Die Lektion konnte nicht gelöscht werden!")),
             qPrintable(report));
    // The report names the routine and both paths, each in quotes after its label.
    QVERIFY(report.contains(QStringLiteral("frmFileHandler_Files_KillFileOrDir()")));
    QVERIFY(report.contains(QStringLiteral("Quelle: \"") + userPath(QStringLiteral("Anna/Englisch/Verben.wdu"))
                            + QStringLiteral("\"; Ziel: \"\"")));
    // The operation ended there: the results stay.
    QVERIFY(logOnDisk().contains(QStringLiteral("Anna\\Englisch\\Verben.wdu")));

    // A folder that cannot be deleted, and a unit that is already gone.
    {
        // Here the removal of the folder itself fails, and the folder's result stays in the disk
        // log.
        FaultOn fault(QStringLiteral("remove"), userPath(QStringLiteral("Anna/Latein")));
        env.prompter.expectMessage(QStringLiteral("Das Löschen eines Ordners"), MsgResult::Yes);
        QCOMPARE(FileOps_KillDir(QStringLiteral("Anna/Latein")), FileOpResult::Failed);
    }
    QVERIFY(takeReport(env).contains(QStringLiteral("Quelle: \"") + userPath(QStringLiteral("Anna/Latein"))));
    QVERIFY(logOnDisk().contains(QStringLiteral("Anna\\Latein\\Verben.wdu")));
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::Yes);
    // A unit that does not exist is still asked about, then ends with Failed and the same report
    // text.
    QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Eng"), QStringLiteral("weg")), FileOpResult::Failed);
    QVERIFY(takeReport(env).contains(QStringLiteral("konnte nicht gelöscht werden")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::renameUnit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("renamedTo"); // "" when nothing is renamed
    QTest::addColumn<QString>("message");
    // Each row gives the answer, the name expected afterwards (empty when nothing is renamed) and
    // the start of the message.
    QTest::addRow("new name") << "Verben neu"
                              << "Verben neu"
                              << "";
    // On a case-sensitive file system the new case is a name of its own.
    QTest::addRow("case only") << "verben"
                               << "verben"
                               << "";
    // An extension typed in any case is dropped, and the blanks around the name are trimmed: "
    // Zeitwörter  " becomes "Zeitwörter".
    QTest::addRow("extension in capitals") << "Zeitwörter.WDU"
                                           << "Zeitwörter"
                                           << "";
    QTest::addRow("blanks around") << "  Zeitwörter  "
                                   << "Zeitwörter"
                                   << "";
    QTest::addRow("cancelled") << ""
                               << ""
                               << "";
    // Only blanks count as cancel, without a message, unlike in createDir, where they are refused
    // with one.
    QTest::addRow("only blanks") << "   "
                                 << ""
                                 << "";
    QTest::addRow("colon") << "a:b"
                           << ""
                           << "Der Name enthält eines der folgenden unzulässigen Zeichen:\n"
                              "/  \\  *  ?  <  >  \"  :  |";
    // ".." gets the forbidden-character message even though it contains none of the characters
    // listed.
    QTest::addRow("dot dot") << ".."
                             << ""
                             << "Der Name enthält eines der folgenden unzulässigen Zeichen:";
    QTest::addRow("exists") << "Adjektive"
                            << ""
                            << "Der angegebene Dateiname existiert bereits.\n"
                               "Bitte geben Sie einen anderen Namen ein!";
    // Answering the unchanged name counts as an existing name and is refused.
    QTest::addRow("same name") << "Verben"
                               << ""
                               << "Der angegebene Dateiname existiert bereits.";
}

void TestFileOps::renameUnit()
{
    QFETCH(QString, answer);
    QFETCH(QString, renamedTo);
    QFETCH(QString, message);
    TestEnv env;
    standardUnits();
    // The bytes and the disk log from before the call, for the checks when nothing changes and for
    // the content of the renamed files.
    const QByteArray unit = content(QStringLiteral("Anna/Englisch/Verben.wdu"));
    const QByteArray companion = content(QStringLiteral("Anna/Englisch/Verben.wd1"));
    const QStringList logBefore = logOnDisk();
    env.prompter.expectInput(QStringLiteral("Bitte geben Sie einen neuen Namen für folgende Lektion ein:"), answer);
    if (!message.isEmpty())
        env.prompter.expectMessage(message);

    QString newName;
    // newName receives the new base name when the rename is done.
    const FileOpResult r = FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName);

    const InputRequest &asked = env.prompter.inputs.constFirst();
    // The prompt adds the old name in quotes on a second line, and the default text is the old
    // name.
    QCOMPARE(asked.prompt, QStringLiteral("Bitte geben Sie einen neuen Namen für folgende Lektion ein:\n\"Verben\""));
    QCOMPARE(asked.title, QStringLiteral("Lektion umbenennen"));
    QCOMPARE(asked.defaultText, QStringLiteral("Verben"));
    if (renamedTo.isEmpty()) {
        QCOMPARE(r, FileOpResult::Cancelled);
        QCOMPARE(content(QStringLiteral("Anna/Englisch/Verben.wdu")), unit);
        QCOMPARE(logOnDisk(), logBefore);
    } else {
        QCOMPARE(r, FileOpResult::Done);
        QCOMPARE(newName, renamedTo);
        QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
        QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
        QCOMPARE(content(QStringLiteral("Anna/Englisch/") + renamedTo + QStringLiteral(".wdu")), unit);
        QCOMPARE(content(QStringLiteral("Anna/Englisch/") + renamedTo + QStringLiteral(".wd1")), companion);
        // The results follow, the unit's and its companion's.
        const QMap<QString, int> log = logInMemory();
        QCOMPARE(log.value(QStringLiteral("Anna/Englisch/") + renamedTo + QStringLiteral(".wdu")), 10);
        QCOMPARE(log.value(QStringLiteral("Anna/Englisch/") + renamedTo + QStringLiteral(".wd1")), 11);
        QVERIFY(!log.contains(QStringLiteral("Anna/Englisch/Verben.wdu")));
        QCOMPARE(log.value(QStringLiteral("Anna/Latein/Verben.wdu")), 40);
        // The new companion path reached the saved log too, in backslash form.
        QVERIFY(logOnDisk().contains(QStringLiteral("Anna\\Englisch\\") + renamedTo + QStringLiteral(".wd1")));
    }
    if (!message.isEmpty())
        QCOMPARE(lastMessage(env).icon, MsgIcon::Critical);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::renameUnitWithoutCompanion()
{
    TestEnv env;
    standardUnits();
    // Adjektive has no ".wd1", so only its unit file is renamed.
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Wörter"));
    QString newName;
    QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Adjektive"), &newName),
             FileOpResult::Done);
    // Exactly three files: the Verben pair unchanged, plus Wörter.wdu.
    QCOMPARE(QDir(userPath(QStringLiteral("Anna/Englisch"))).entryList(QDir::Files),
             QStringList({ "Verben.wd1", "Verben.wdu", "Wörter.wdu" }));
    QCOMPARE(logInMemory().value(QStringLiteral("Anna/Englisch/Wörter.wdu")), 20);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::failedCompanionRenameKeepsBothNames()
{
    TestEnv env;
    standardUnits();
    const QStringList logBefore = logOnDisk();
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
    QString newName;
    {
        // The companion's rename fails after the unit's. Afterwards there is no file named Neu,
        // the unit is back under Verben, and the disk log is as before.
        FaultOn fault(QStringLiteral("rename"), userPath(QStringLiteral("Anna/Englisch/Verben.wd1")));
        QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName),
                 FileOpResult::Failed);
    }
    QCOMPARE(QDir(userPath(QStringLiteral("Anna/Englisch"))).entryList(QDir::Files),
             QStringList({ "Adjektive.wdu", "Verben.wd1", "Verben.wdu" }));
    QCOMPARE(logOnDisk(), logBefore);
    const QString report = takeReport(env);
    QVERIFY(report.contains(QStringLiteral("Umbennenen war nicht möglich!")));
    QVERIFY(report.contains(QStringLiteral("frmFileHandler_Files_RenameFileOrDir")));
    // The report names the companion's old and new absolute paths as source and target.
    QVERIFY(report.contains(QStringLiteral("Quelle: \"") + userPath(QStringLiteral("Anna/Englisch/Verben.wd1"))
                            + QStringLiteral("\"; Ziel: \"") + userPath(QStringLiteral("Anna/Englisch/Neu.wd1"))
                            + "\""));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::renameDir_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("renamedTo");
    QTest::addColumn<QString>("message");
    // The same kind of rows as for units, with the prompt for a folder.
    QTest::addRow("new name") << "English"
                              << "English"
                              << "";
    QTest::addRow("case only") << "englisch"
                               << "englisch"
                               << "";
    // Blanks around the name are trimmed and the inner blank is kept: " Englisch 2 " becomes
    // "Englisch 2".
    QTest::addRow("blanks around") << " Englisch 2 "
                                   << "Englisch 2"
                                   << "";
    QTest::addRow("cancelled") << ""
                               << ""
                               << "";
    QTest::addRow("star") << "Eng*"
                          << ""
                          << "Der Name enthält eines der folgenden unzulässigen Zeichen:";
    QTest::addRow("exists") << "Latein"
                            << ""
                            << "Der angegebene Ordnername existiert bereits.\n"
                               "Bitte geben Sie einen anderen Namen ein!";
    // Beside Englisch stands the user's options folder, so "options" gets the "exists" message.
    QTest::addRow("the user's options folder") << "options"
                                               << ""
                                               << "Der angegebene Ordnername existiert bereits.";
}

void TestFileOps::renameDir()
{
    QFETCH(QString, answer);
    QFETCH(QString, renamedTo);
    QFETCH(QString, message);
    TestEnv env;
    standardUnits();
    // A nested unit with a logged result of 50, so the check can show that results at any depth
    // follow the folder's new name.
    putUserFile(QStringLiteral("Anna/Englisch/Tief/alt.wdu"), unitFile());
    AppState.tendencies.push_back(logged(QStringLiteral("Anna/Englisch/Tief/alt.wdu"), 50));
    // The unit paths in the log before the call, for the check when nothing is renamed.
    const QStringList logBefore = logInMemory().keys();
    env.prompter.expectInput(QStringLiteral("Bitte geben Sie einen neuen Namen für folgenden Ordner ein:"), answer);
    if (!message.isEmpty())
        env.prompter.expectMessage(message);

    QString newName;
    const FileOpResult r = FileOps_RenameDir(QStringLiteral("Anna/Englisch"), &newName);

    const InputRequest &asked = env.prompter.inputs.constFirst();
    // The prompt adds the old folder name in quotes, as the unit prompt does.
    QCOMPARE(asked.prompt, QStringLiteral("Bitte geben Sie einen neuen Namen für folgenden Ordner ein:\n\"Englisch\""));
    QCOMPARE(asked.title, QStringLiteral("Ordner umbenennen"));
    QCOMPARE(asked.defaultText, QStringLiteral("Englisch"));
    if (renamedTo.isEmpty()) {
        QCOMPARE(r, FileOpResult::Cancelled);
        QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Tief/alt.wdu")));
        QCOMPARE(logInMemory().keys(), logBefore);
    } else {
        QCOMPARE(r, FileOpResult::Done);
        QCOMPARE(newName, renamedTo);
        QVERIFY(!existsRel(QStringLiteral("Anna/Englisch")));
        QVERIFY(existsRel(QStringLiteral("Anna/") + renamedTo + QStringLiteral("/Tief/alt.wdu")));
        const QMap<QString, int> log = logInMemory();
        const QString prefix = QStringLiteral("Anna/") + renamedTo;
        QCOMPARE(log.value(prefix + QStringLiteral("/Verben.wdu")), 10);
        QCOMPARE(log.value(prefix + QStringLiteral("/Verben.wd1")), 11);
        QCOMPARE(log.value(prefix + QStringLiteral("/Tief/alt.wdu")), 50);
        // The sibling whose name begins with the same letters keeps its results.
        QCOMPARE(log.value(QStringLiteral("Anna/Eng/Farben.wdu")), 30);
        // The nested unit's new path reached the saved log.
        QVERIFY(logOnDisk().contains(QStringLiteral("Anna\\") + renamedTo + QStringLiteral("\\Tief\\alt.wdu")));
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::failedFolderRenameIsReported()
{
    TestEnv env;
    standardUnits();
    env.prompter.expectInput(QStringLiteral("folgenden Ordner"), QStringLiteral("Neu"));
    QString newName;
    {
        // The folder rename fails. The report gives both absolute paths, and the folder and its
        // result stay under the old name.
        FaultOn fault(QStringLiteral("rename"), userPath(QStringLiteral("Anna/Latein")));
        QCOMPARE(FileOps_RenameDir(QStringLiteral("Anna/Latein"), &newName), FileOpResult::Failed);
    }
    const QString report = takeReport(env);
    QVERIFY(report.contains(QStringLiteral("Quelle: \"") + userPath(QStringLiteral("Anna/Latein"))
                            + QStringLiteral("\"; Ziel: \"") + userPath(QStringLiteral("Anna/Neu")) + "\""));
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/Verben.wdu")));
    QVERIFY(logInMemory().contains(QStringLiteral("Anna/Latein/Verben.wdu")));
    // The user's own folder keeps its name.
    QCOMPARE(FileOps_RenameDir(QStringLiteral("Anna"), &newName), FileOpResult::Cancelled);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::copyIntoTwoFolders()
{
    TestEnv env;
    standardUnits();
    QDir().mkpath(userPath(QStringLiteral("Anna/Kopie")));
    // The second field true marks a copy. After a copy the mark keeps its path, so one mark can be
    // pasted again.
    SourceFileRecord source { QStringLiteral("Anna/Englisch/Verben.wdu"), true };
    QCOMPARE(FileOps_Paste(source, QStringLiteral("Anna/Kopie"), {}), FileOpResult::Done);
    QCOMPARE(source.SourcePath, QStringLiteral("Anna/Englisch/Verben.wdu")); // kept for the next paste
    // Farben is listed in Eng but does not clash with Verben, so nobody is asked.
    QCOMPARE(FileOps_Paste(source, QStringLiteral("Anna/Eng"), { QStringLiteral("Farben") }), FileOpResult::Done);

    // The loop also runs over the source folder, where the same checks show that the source kept
    // its files and its scores 10 and 11.
    for (const QString &folder :
         { QStringLiteral("Anna/Kopie"), QStringLiteral("Anna/Eng"), QStringLiteral("Anna/Englisch") }) {
        QCOMPARE(content(folder + QStringLiteral("/Verben.wdu")), content(QStringLiteral("Anna/Englisch/Verben.wdu")));
        QCOMPARE(content(folder + QStringLiteral("/Verben.wd1")), content(QStringLiteral("Anna/Englisch/Verben.wd1")));
        // Each copy starts with the source's history.
        QCOMPARE(logInMemory().value(folder + QStringLiteral("/Verben.wdu")), 10);
        QCOMPARE(logInMemory().value(folder + QStringLiteral("/Verben.wd1")), 11);
    }
    QVERIFY(logOnDisk().contains(QStringLiteral("Anna\\Kopie\\Verben.wd1")));
    // No message box appeared at all during the two pastes.
    QVERIFY(env.prompter.messages.isEmpty());
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::moveCarriesCompanionAndLog()
{
    TestEnv env;
    standardUnits();
    const QByteArray unit = content(QStringLiteral("Anna/Englisch/Verben.wdu"));
    // The second field false marks a cut. A move that is done clears the mark's path.
    SourceFileRecord source { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
    QCOMPARE(FileOps_Paste(source, QStringLiteral("Anna/Eng"), { QStringLiteral("Farben") }), FileOpResult::Done);
    QVERIFY(source.SourcePath.isEmpty());
    QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
    QVERIFY(!existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
    QCOMPARE(content(QStringLiteral("Anna/Eng/Verben.wdu")), unit);
    QVERIFY(existsRel(QStringLiteral("Anna/Eng/Verben.wd1")));
    // The moved entries keep their places at the front of the log, with the new paths written in.
    QCOMPARE(logOnDisk(),
             QStringList({ "Anna\\Eng\\Verben.wdu", "Anna\\Eng\\Verben.wd1", "Anna\\Englisch\\Adjektive.wdu",
                           "Anna\\Eng\\Farben.wdu", "Anna\\Latein\\Verben.wdu" }));

    // A unit never tested (no companion, no results) moves without touching any ".wd1".
    source = { QStringLiteral("Anna/Englisch/Adjektive.wdu"), false };
    // The third log entry, Adjektive's, is blanked the way a free slot looks, so this unit has no
    // results to carry.
    AppState.tendencies[2].Unit.clear();
    QCOMPARE(FileOps_Paste(source, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Done);
    // Latein gets only Adjektive.wdu, beside its own unit, and no ".wd1".
    QCOMPARE(QDir(userPath(QStringLiteral("Anna/Latein"))).entryList(QDir::Files),
             QStringList({ "Adjektive.wdu", "Verben.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::moveOntoExistingUnitAsksFirst()
{
    TestEnv env;
    standardUnits();
    const QByteArray source = content(QStringLiteral("Anna/Englisch/Verben.wdu"));
    const QByteArray target = content(QStringLiteral("Anna/Latein/Verben.wdu"));
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Verben.wdu"), false };

    // No to the overwrite question cancels the move. The target's bytes and the mark's path stay
    // unchanged.
    env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::No);
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Cancelled);
    const MsgRequest &asked = lastMessage(env);
    QCOMPARE(asked.text,
             QStringLiteral("Eine Lektion mit dem Namen \"Verben\" existiert bereits!\n"
                            "Soll diese mit der neuen überschrieben werden?"));
    QCOMPARE(asked.title, QStringLiteral("Überschreiben bestätigen"));
    QCOMPARE(asked.icon, MsgIcon::Question);
    QCOMPARE(content(QStringLiteral("Anna/Latein/Verben.wdu")), target);
    QCOMPARE(mark.SourcePath, QStringLiteral("Anna/Englisch/Verben.wdu"));

    env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Done);
    QCOMPARE(content(QStringLiteral("Anna/Latein/Verben.wdu")), source);
    QVERIFY(existsRel(QStringLiteral("Anna/Latein/Verben.wd1")));
    // The overwritten unit's results are gone; the moved unit's came along.
    const QMap<QString, int> log = logInMemory();
    QCOMPARE(log.value(QStringLiteral("Anna/Latein/Verben.wdu")), 10);
    QCOMPARE(log.value(QStringLiteral("Anna/Latein/Verben.wd1")), 11);
    // The target path appears once on disk, because the old entry was dropped and not kept beside
    // the new one.
    QCOMPARE(logOnDisk().count(QStringLiteral("Anna\\Latein\\Verben.wdu")), 1);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::pasteIntoSameFolderChangesNothing()
{
    TestEnv env;
    standardUnits();
    const QByteArray unit = content(QStringLiteral("Anna/Englisch/Verben.wdu"));
    const QStringList logBefore = logOnDisk();
    // After Cut the item has left the list, so nobody is asked.
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
    // Pasting into the unit's own folder is Done, and leaves the file, its companion and the log
    // as they were.
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Englisch"), { QStringLiteral("Adjektive") }), FileOpResult::Done);
    QCOMPARE(content(QStringLiteral("Anna/Englisch/Verben.wdu")), unit);
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
    QCOMPARE(logOnDisk(), logBefore);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::pasteDropsTargetsOldCompanion()
{
    TestEnv env;
    standardUnits();
    // The Latein unit gets a companion with a logged score of 41.
    putUserFile(QStringLiteral("Anna/Latein/Verben.wd1"), unitFile());
    AppState.tendencies.push_back(logged(QStringLiteral("Anna/Latein/Verben.wd1"), 41));
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Adjektive.wdu"), true };
    // Adjektive has no companion; pasted as "Verben" it would inherit Latein's.
    QVERIFY(QFile::rename(userPath(QStringLiteral("Anna/Englisch/Adjektive.wdu")),
                          userPath(QStringLiteral("Anna/Eng/Verben.wdu"))));
    mark.SourcePath = QStringLiteral("Anna/Eng/Verben.wdu");
    env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Done);
    // The target's old companion and its result are removed. Adjektive brought no results, so
    // neither Latein path is left in the log.
    QVERIFY(!existsRel(QStringLiteral("Anna/Latein/Verben.wd1")));
    QVERIFY(!logInMemory().contains(QStringLiteral("Anna/Latein/Verben.wd1")));
    QVERIFY(!logInMemory().contains(QStringLiteral("Anna/Latein/Verben.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::failedCopyLeavesSourceAndTarget()
{
    TestEnv env;
    standardUnits();
    const QByteArray source = content(QStringLiteral("Anna/Englisch/Verben.wdu"));
    const QByteArray target = content(QStringLiteral("Anna/Latein/Verben.wdu"));
    const QStringList logBefore = logOnDisk();
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
    env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
    {
        // The copy onto the target fails. Source, target, disk log and mark stay as they were.
        FaultOn fault(QStringLiteral("copy"), userPath(QStringLiteral("Anna/Latein/Verben.wdu")));
        QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }),
                 FileOpResult::Failed);
    }
    QCOMPARE(content(QStringLiteral("Anna/Englisch/Verben.wdu")), source);
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
    QCOMPARE(content(QStringLiteral("Anna/Latein/Verben.wdu")), target);
    QCOMPARE(logOnDisk(), logBefore);
    QCOMPARE(mark.SourcePath, QStringLiteral("Anna/Englisch/Verben.wdu"));
    const QString report = takeReport(env);
    QVERIFY(report.contains(QStringLiteral("Dateioperation konnte nicht ausgeführt werden!")));
    QVERIFY(report.contains(QStringLiteral("frmFileHandler_Files_PasteSourceFile")));
    QVERIFY(report.contains(QStringLiteral("Quelle: \"") + userPath(QStringLiteral("Anna/Englisch/Verben.wdu"))
                            + QStringLiteral("\"; Ziel: \"") + userPath(QStringLiteral("Anna/Latein/Verben.wdu"))
                            + "\""));

    // A source that has gone meanwhile.
    QFile::remove(userPath(QStringLiteral("Anna/Englisch/Verben.wdu")));
    // The source was removed behind the mark's back, so the paste fails and nothing arrives in
    // Eng.
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Eng"), { QStringLiteral("Farben") }), FileOpResult::Failed);
    QVERIFY(takeReport(env).contains(QStringLiteral("Dateioperation konnte nicht ausgeführt werden!")));
    QVERIFY(!existsRel(QStringLiteral("Anna/Eng/Verben.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::failedSourceRemovalKeepsBoth()
{
    TestEnv env;
    standardUnits();
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
    {
        // The copy succeeds but the removal of the source fails, so the paste reports Failed.
        FaultOn fault(QStringLiteral("remove"), userPath(QStringLiteral("Anna/Englisch/Verben.wdu")));
        QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Eng"), { QStringLiteral("Farben") }), FileOpResult::Failed);
    }
    QVERIFY(takeReport(env).contains(QStringLiteral("Dateioperation konnte nicht ausgeführt werden!")));
    // The copy is complete, the source still there: two units with the same history.
    QCOMPARE(content(QStringLiteral("Anna/Eng/Verben.wdu")), content(QStringLiteral("Anna/Englisch/Verben.wdu")));
    QVERIFY(existsRel(QStringLiteral("Anna/Eng/Verben.wd1")));
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
    // Both units hold score 10, because the results were copied before the source removal failed.
    QCOMPARE(logInMemory().value(QStringLiteral("Anna/Eng/Verben.wdu")), 10);
    QCOMPARE(logInMemory().value(QStringLiteral("Anna/Englisch/Verben.wdu")), 10);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::copyOverWriteProtectedTarget()
{
    TestEnv env;
    standardUnits();
    const QString target = userPath(QStringLiteral("Anna/Latein/Verben.wdu"));
    // The target is read-only. The copy over it still ends Done, with the source's bytes.
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Verben.wdu"), true };
    env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Done);
    QCOMPARE(readBytes(target), content(QStringLiteral("Anna/Englisch/Verben.wdu")));
    // Copying over a unit drops its old results before the source's are copied.
    QCOMPARE(logInMemory().value(QStringLiteral("Anna/Latein/Verben.wdu")), 10);
    QCOMPARE(logOnDisk().count(QStringLiteral("Anna\\Latein\\Verben.wdu")), 1);
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::pasteThroughLinkToItselfLosesNothing()
{
    TestEnv env;
    standardUnits();
    // A link inside Englisch back to Englisch: the "other" folder is the same folder.
    QVERIFY(QFile::link(userPath(QStringLiteral("Anna/Englisch")), userPath(QStringLiteral("Anna/Englisch/Schleife"))));
    const QByteArray unit = content(QStringLiteral("Anna/Englisch/Verben.wdu"));
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
    // Pasting through the link means pasting into the source folder itself. As with a same-folder
    // paste, the unit, its companion and its result all survive.
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Englisch/Schleife"), {}), FileOpResult::Done);
    QCOMPARE(content(QStringLiteral("Anna/Englisch/Verben.wdu")), unit);
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wd1")));
    QVERIFY(logInMemory().contains(QStringLiteral("Anna/Englisch/Verben.wdu")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::nothingChangesThroughLinksLeadingOut()
{
    TestEnv env;
    standardUnits();
    QTemporaryDir outside;
    QVERIFY(writeBytes(outside.path() + QStringLiteral("/fremd.wdu"), "fremd"));
    // A link to a folder outside and a link to a file outside, both inside the user's folder.
    QVERIFY(QFile::link(outside.path(), userPath(QStringLiteral("Anna/Draussen"))));
    QVERIFY(
        QFile::link(outside.path() + QStringLiteral("/fremd.wdu"), userPath(QStringLiteral("Anna/Eng/Verweis.wdu"))));

    // Pasting into the linked folder, cutting from it, and a unit that is a link out.
    SourceFileRecord into { QStringLiteral("Anna/Englisch/Verben.wdu"), false };
    SourceFileRecord from { QStringLiteral("Anna/Draussen/fremd.wdu"), false };
    SourceFileRecord viaLink { QStringLiteral("Anna/Eng/Verweis.wdu"), true };
    // One refusal is expected for each of the three pastes, and nobody is asked anything else.
    for (int i = 0; i < 3; ++i)
        env.prompter.expectMessage(kOutsideRefused);
    QCOMPARE(FileOps_Paste(into, QStringLiteral("Anna/Draussen"), {}), FileOpResult::Cancelled);
    QCOMPARE(FileOps_Paste(from, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }), FileOpResult::Cancelled);
    QCOMPARE(FileOps_Paste(viaLink, QStringLiteral("Anna/Latein"), { QStringLiteral("Verben") }),
             FileOpResult::Cancelled);
    // These refusals use the critical icon.
    QCOMPARE(lastMessage(env).icon, MsgIcon::Critical);
    // The outside folder still holds only its own file.
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList { QStringLiteral("fremd.wdu") });
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
    QVERIFY(!existsRel(QStringLiteral("Anna/Latein/fremd.wdu")));

    // Creating or renaming in the linked folder is refused as well.
    QDir().mkpath(outside.path() + QStringLiteral("/Sub"));
    env.prompter.expectMessage(kOutsideRefused);
    // Making a folder inside the linked folder is refused with an empty result.
    QCOMPARE(FileOps_CreateDir(QStringLiteral("Anna/Draussen")), QString());
    env.prompter.expectMessage(kOutsideRefused);
    QString newName;
    QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Draussen"), QStringLiteral("fremd"), &newName),
             FileOpResult::Cancelled);
    env.prompter.expectMessage(kOutsideRefused);
    QCOMPARE(FileOps_RenameDir(QStringLiteral("Anna/Draussen/Sub"), &newName), FileOpResult::Cancelled);
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({ "fremd.wdu", "Sub" }));

    // The link to a unit outside may itself be renamed and deleted: that changes nothing
    // outside.
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Verweis2"));
    // Renaming the link file inside the user's folder is allowed, since only the link itself
    // changes.
    QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Eng"), QStringLiteral("Verweis"), &newName), FileOpResult::Done);
    env.prompter.expectMessage(QStringLiteral("Soll die Lektion"), MsgResult::Yes);
    // The renamed link can be deleted too, and the file outside keeps its bytes.
    QCOMPARE(FileOps_KillUnit(QStringLiteral("Anna/Eng"), QStringLiteral("Verweis2")), FileOpResult::Done);
    QCOMPARE(readBytes(outside.path() + QStringLiteral("/fremd.wdu")), QByteArray("fremd"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::foldersAreNeverPasted()
{
    TestEnv env;
    standardUnits();
    QDir().mkpath(userPath(QStringLiteral("Anna/Englisch/Tief")));
    // The mark points at a folder, not at a unit.
    SourceFileRecord mark { QStringLiteral("Anna/Englisch"), false };
    env.prompter.expectMessage(QStringLiteral("Ein Ordner kann nicht in sich selbst oder in einen seiner Unterordner "
                                              "eingefügt werden."));
    // Pasting into its own subfolder is refused. The next call gets the same message, so that
    // check comes before the units-only check made for any other folder.
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Englisch/Tief"), {}), FileOpResult::Cancelled);
    env.prompter.expectMessage(QStringLiteral("Ein Ordner kann nicht in sich selbst"));
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Englisch"), {}), FileOpResult::Cancelled);
    env.prompter.expectMessage(QStringLiteral("Nur Lektionen können ausgeschnitten, kopiert und eingefügt werden."));
    QCOMPARE(FileOps_Paste(mark, QStringLiteral("Anna/Latein"), {}), FileOpResult::Cancelled);
    QVERIFY(existsRel(QStringLiteral("Anna/Englisch/Verben.wdu")));
    QVERIFY(!existsRel(QStringLiteral("Anna/Latein/Englisch")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::markFollowsRenames()
{
    SourceFileRecord mark { QStringLiteral("Anna/Englisch/Tief/Verben.wdu"), true };
    // The mark moves only when a renamed path is a whole leading part of it. "Anna/Eng" does not
    // match "Anna/Englisch/...", while "Anna/Englisch" to "Anna/English" gives
    // "Anna/English/Tief/Verben.wdu".
    FileOps_FollowRename(mark, QStringLiteral("Anna/Eng"), QStringLiteral("Anna/X"));
    QCOMPARE(mark.SourcePath, QStringLiteral("Anna/Englisch/Tief/Verben.wdu"));
    FileOps_FollowRename(mark, QStringLiteral("Anna/Englisch"), QStringLiteral("Anna/English"));
    QCOMPARE(mark.SourcePath, QStringLiteral("Anna/English/Tief/Verben.wdu"));
    // A rename of the marked unit itself also carries the mark along.
    FileOps_FollowRename(mark, QStringLiteral("Anna/English/Tief/Verben.wdu"),
                         QStringLiteral("Anna/English/Tief/V.wdu"));
    QCOMPARE(mark.SourcePath, QStringLiteral("Anna/English/Tief/V.wdu"));
}

void TestFileOps::killBehindTheMoveLosesNoResult_data()
{
    QTest::addColumn<int>("operation"); // 0 rename a unit, 1 rename a folder, 2 move a unit
    QTest::addColumn<QStringList>("followed"); // the units whose results must follow
    // Each entry is a unit path and its expected score, split at ':' in the test.
    QTest::addRow("unit renamed") << 0 << QStringList { "Anna/Englisch/Neu.wdu:10", "Anna/Englisch/Neu.wd1:11" };
    // A folder rename carries every unit under it, Adjektive's score 20 included.
    QTest::addRow("folder renamed") << 1
                                    << QStringList { "Anna/English/Verben.wdu:10", "Anna/English/Verben.wd1:11",
                                                     "Anna/English/Adjektive.wdu:20" };
    QTest::addRow("unit moved") << 2 << QStringList { "Anna/Eng/Verben.wdu:10", "Anna/Eng/Verben.wd1:11" };
}

// The program killed right behind the last file step of an operation, before the log
// followed: the next login finds every result under the unit's new name.
void TestFileOps::killBehindTheMoveLosesNoResult()
{
    QFETCH(int, operation);
    QFETCH(QStringList, followed);
    TestEnv env;
    standardUnits();
    DiskAtKill atKill;
    // The operation runs with the step hook, so atKill ends with what its last file step left on
    // disk.
    QCOMPARE(moveRecordingLastStep(env, operation, &atKill), FileOpResult::Done);
    // Done: the log followed and the journal is gone.
    QVERIFY(!QFileInfo::exists(Tends_MovesFilePath()));

    // The log and journal from the kill go back to disk. The unit files already stand under their
    // new names, because the operation finished.
    QVERIFY(writeBytes(Tends_FilePath(), atKill.log));
    QVERIFY(writeBytes(Tends_MovesFilePath(), atKill.journal));
    // Tends_Load finishes the move from the journal, saves the log and removes the journal.
    Tends_Load();
    const QMap<QString, int> log = logInMemory();
    for (const QString &f : followed) {
        const QStringList unitAndScore = f.split(QLatin1Char(':'));
        // A missing entry yields -1, which no expected score matches.
        QCOMPARE(log.value(unitAndScore[0], -1), unitAndScore[1].toInt());
    }
    QCOMPARE(logOnDisk().size(), log.size()); // the login saved what it finished
    QVERIFY(!QFileInfo::exists(Tends_MovesFilePath()));
    WENDREL_VERIFY_CLEAN(env);
}

void TestFileOps::noMoveWithoutItsJournal()
{
    TestEnv env;
    standardUnits();
    const QStringList logBefore = logOnDisk();
    // A folder with content at the journal path keeps the journal from being written.
    QDir().mkpath(Tends_MovesFilePath() + QStringLiteral("/blocked"));
    env.prompter.expectInput(QStringLiteral("folgende Lektion"), QStringLiteral("Neu"));
    QString newName;
    // The rename fails before any file is touched. The listing and the log stay unchanged, and the
    // report is about writing the progress log.
    QCOMPARE(FileOps_RenameUnit(QStringLiteral("Anna/Englisch"), QStringLiteral("Verben"), &newName),
             FileOpResult::Failed);
    QCOMPARE(QDir(userPath(QStringLiteral("Anna/Englisch"))).entryList(QDir::Files),
             QStringList({ "Adjektive.wdu", "Verben.wd1", "Verben.wdu" }));
    QCOMPARE(logOnDisk(), logBefore);
    QVERIFY(takeReport(env).contains(QStringLiteral("Fehler beim Schreiben des Lernfortschrittsprotokolls.")));
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
