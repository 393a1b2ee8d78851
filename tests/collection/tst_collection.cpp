// The built-in collection without its window: every lesson read back through the program's
// own unit reader, the tree's names and credits, and the two imports with their questions,
// their failures and the temporary file of the import into the editor.

#include "base/appinfo.h"
#include "base/records.h"
#include "base/textfile.h"
#include "collection/collection.h"
#include "lessonfiles/unitfile.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

QString userDir()
{
    // Reads AppInfo.usersDir on each call, so the path follows the users folder that the current
    // TestEnv sets up; "Anna" is the user the import tests log in with logInUser.
    return AppInfo.usersDir + QStringLiteral("/Anna");
}

// The bool result of Collection_LessonBytes is ignored here; treeNamesAndCredits relies on a key
// without a lesson (a folder node, "E008" or the empty key) giving empty bytes.
QByteArray lesson(const QString &key)
{
    QByteArray bytes;
    Collection_LessonBytes(key, &bytes);
    return bytes;
}

// The user folder's files and folders, without "options".
QStringList folderContent()
{
    // Hidden entries are listed too, so a left-over temporary or dot file from a failed write
    // makes the comparisons with the expected list fail.
    QStringList names = QDir(userDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // "options" is dropped so that the expected lists need to name only the files the imports
    // touch.
    names.removeAll(QStringLiteral("options"));
    return names;
}

// Writes beyond `bytes` fail (as on a full disk) while the object lives.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is set: a write past the limit then fails with an error
    // the file layer can report, instead of the signal ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit changes; the old hard limit is kept so that the destructor can raise
        // the soft limit back.
        const rlimit limit { bytes, m_old.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limits read in the constructor, so writes after the object is gone are no
    // longer cut off at `bytes`.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old {};
};

// Start of the success message; the full text adds a line break and the target path in quotes,
// relative to the users folder, e.g. "Anna/e_irregular verbs.wdu".
const QString kSuccess = QStringLiteral("Die Datei wurde erfolgreich in ihrem Benutzerverzeichnis abgespeichert:");

} // namespace

class TestCollection : public QObject {
    Q_OBJECT
private slots:
    void lessonsReadBack_data();
    void lessonsReadBack();
    void treeNamesAndCredits();
    void importToUserDirAsksBeforeOverwriting();
    void importToUserDirFailures_data();
    void importToUserDirFailures();
    void importThroughTempFile_data();
    void importThroughTempFile();
    void tempFileCannotBeWritten();
};

void TestCollection::lessonsReadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("mains");
    QTest::addColumn<int>("subs");
    QTest::addColumn<QString>("description");
    // Each row gives the lesson key, the number of filled main entries, the number of filled
    // secondary entries and the description the header must carry.
    QTest::addRow("E001") << "E001" << 74 << 65 << QStringLiteral("Englisch: Adjektive für eine Charakterisierung");
    QTest::addRow("E002") << "E002" << 7 << 35
                          << QStringLiteral("Englisch: Bildliche, übertragene Sprache & rhetorische Figuren");
    QTest::addRow("E003") << "E003" << 64 << 34 << QStringLiteral("Englisch: Allgemeinvokabular");
    QTest::addRow("E004") << "E004" << 14 << 31 << QStringLiteral("Englisch: Unregelmäßig gesteigerte Adjektive");
    QTest::addRow("E005") << "E005" << 103 << 206 << QStringLiteral("Englisch: Unregelmäßige Verben");
    QTest::addRow("E006") << "E006" << 16 << 20 << QStringLiteral("Englisch: Dichtkunst und Analyse von Gedichten");
    QTest::addRow("E007") << "E007" << 10 << 0 << QStringLiteral("Englisch: Grammatik: Gebrauch von 'since' und 'for'");
}

void TestCollection::lessonsReadBack()
{
    QFETCH(QString, key);
    QFETCH(int, mains);
    QFETCH(int, subs);
    QFETCH(QString, description);
    TestEnv env;
    QByteArray bytes;
    // The unit reader works on paths, so the built-in bytes are first written to a file in the
    // test's own folder.
    QVERIFY(Collection_LessonBytes(key, &bytes));
    const QString path = env.root() + QStringLiteral("/lesson.wdu");
    QVERIFY(writeBytes(path, bytes));

    QCOMPARE(FileWDU_GetFormatVersion(path), QStringLiteral("1.00"));
    QCOMPARE(FileWDU_GetPropDescription(path), description);
    // Read with the program's current unit format version, as a lesson imported by a user would be
    // read.
    const UnitReadResult r = Unit_ReadFile(path, AppInfo.unitFormatVersion);
    QCOMPARE(r.status, UnitReadStatus::Ok);
    QCOMPARE(r.props.Description, description);
    // "00.00.0000" is what a lesson that has never been tested holds; the creation date only has
    // to parse as dd.MM.yyyy.
    QCOMPARE(r.props.LastTest, QStringLiteral("00.00.0000"));
    QVERIFY(QDate::fromString(r.props.Created, QStringLiteral("dd.MM.yyyy")).isValid());
    // The notes name the program, its homepage and where to write.
    for (const QString &part : { QStringLiteral("Wendrel"), AppInfo_Homepage(), AppInfo_SupportAddress() })
        QVERIFY2(r.props.Intro.contains(part), qPrintable(part));

    int mainCount = 0;
    int subCount = 0;
    QStringList halfEntries;
    for (const MainVoc &m : r.vocs) {
        if (m.Foreign.isEmpty() && m.Native.isEmpty() && m.Pronun.isEmpty() && m.Remark.isEmpty())
            continue; // the reader's empty slots
        ++mainCount;
        // Entries with only one side filled are gathered, trimmed so that blanks count as empty,
        // and printed in the failure message.
        if (m.Foreign.trimmed().isEmpty() || m.Native.trimmed().isEmpty())
            halfEntries << m.Foreign + QLatin1Char('/') + m.Native;
        for (const SubItem &s : m.SubItems) {
            if (s.Foreign.isEmpty() && s.Native.isEmpty() && s.Pronun.isEmpty() && s.Remark.isEmpty())
                continue;
            ++subCount;
            if (s.Foreign.trimmed().isEmpty() || s.Native.trimmed().isEmpty())
                halfEntries << s.Foreign + QLatin1Char('/') + s.Native;
        }
    }
    QCOMPARE(mainCount, mains);
    QCOMPARE(subCount, subs);
    QVERIFY2(halfEntries.isEmpty(), qPrintable(halfEntries.join(QStringLiteral("; "))));
    // The reader's entry count must equal the filled mains plus subs, so the empty padding slots
    // skipped above are not counted by the reader either.
    QCOMPARE(r.entries, mains + subs);

    // The file is exactly what the program's own writer makes of it: header count,
    // numbering, quoting, code page and line ends.
    QCOMPARE(Unit_Serialize(r.vocs, r.props, QStringLiteral("1.00")), bytes);

    if (key == QLatin1String("E005")) {
        // Infinitive, then simple past and past participle.
        for (const MainVoc &m : r.vocs) {
            // Each of the lesson's mains is a verb written with "to ", and each has exactly two
            // secondary slots in this order.
            QVERIFY2(m.Foreign.startsWith(QLatin1String("to ")), qPrintable(m.Foreign));
            QCOMPARE(int(m.SubItems.size()), 2);
            QCOMPARE(m.SubItems[0].Remark, QStringLiteral("simple past"));
            QVERIFY(m.SubItems[1].Remark.startsWith(QLatin1String("past participle")));
        }
    }
}

void TestCollection::treeNamesAndCredits()
{
    TestEnv env;
    QStringList keys;
    // Each node becomes "key<parent:picture", e.g. "E001<englisch_voclists:2"; the root "englisch"
    // has an empty parent, folders show picture 1 and lessons picture 2.
    for (const CollectionNode &n : Collection_Nodes())
        keys << n.key + QLatin1Char('<') + n.parent + QLatin1Char(':') + QString::number(n.picture);
    QCOMPARE(keys,
             QStringList({ "englisch<:1", "englisch_voclists<englisch:1", "E001<englisch_voclists:2",
                           "E002<englisch_voclists:2", "E003<englisch_voclists:2", "E004<englisch_voclists:2",
                           "E005<englisch_voclists:2", "E006<englisch_voclists:2", "englisch_gramlists<englisch:1",
                           "E007<englisch_gramlists:2" }));

    // The file name FileName_Get gives for every key without a lesson: folder nodes, the unknown
    // "E008" and the empty key.
    const QString other = QStringLiteral("file from wendrel-database");
    const struct {
        const char *key;
        const char *fileName;
        int creditLines;
    } nodes[] = {
        { "E001", "e_characterization", 3 },
        { "E002", "e_figurative language", 3 },
        { "E003", "e_general #1", 3 },
        { "E004", "e_irregular adjectives", 3 },
        { "E005", "e_irregular verbs", 1 },
        { "E006", "e_poetry", 3 },
        { "E007", "e_usage of 'since' and 'for'", 3 },
        { "englisch", nullptr, 0 },
        { "englisch_voclists", nullptr, 0 },
        { "E008", nullptr, 0 },
        { "", nullptr, 0 },
    };
    for (const auto &n : nodes) {
        const QString key = QLatin1String(n.key);
        QCOMPARE(FileName_Get(key), n.fileName ? QString::fromUtf8(n.fileName) : other);
        const QString credits = Collection_Credits(key);
        // Empty credits count as 0 lines, since splitting an empty string would give one element.
        QCOMPARE(credits.isEmpty() ? 0 : int(credits.split(QLatin1Char('\n')).size()), n.creditLines);
        if (n.creditLines > 0) {
            QVERIFY(credits.contains(QLatin1String("Wendrel-Team")));
            QVERIFY(credits.contains(AppInfo_SupportAddress()));
            // Three-line credits name the homepage; the one-line credits of E005 name only the
            // team and the support address.
            QCOMPARE(credits.contains(AppInfo_Homepage()), n.creditLines == 3);
        }
        // A lesson exists for exactly the nodes that have credits.
        QCOMPARE(!lesson(key).isEmpty(), n.creditLines > 0);
    }
}

void TestCollection::importToUserDirAsksBeforeOverwriting()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString target = userDir() + QStringLiteral("/e_irregular verbs.wdu");

    // Messages are expected in the order they come; a message without an answer given is only
    // shown.
    env.prompter.expectMessage(kSuccess);
    QCOMPARE(Collection_ImportToUserDir(QStringLiteral("E005"), userDir()), CollectionImport::Done);
    QCOMPARE(env.prompter.messages.last().text, kSuccess + QStringLiteral("\n\"Anna/e_irregular verbs.wdu\""));
    QCOMPARE(env.prompter.messages.last().icon, MsgIcon::Information);
    QCOMPARE(readBytes(target), lesson(QStringLiteral("E005")));
    QCOMPARE(folderContent(), QStringList({ "e_irregular verbs.wdu" }));

    // A second import asks; "No" keeps the user's file as it is.
    QVERIFY(writeBytes(target, "edited by Anna"));
    // The overwrite question is answered "No", which must leave the edited file unchanged and give
    // Declined.
    env.prompter.expectMessage(QStringLiteral("ist bereits vorhanden"), MsgResult::No);
    QCOMPARE(Collection_ImportToUserDir(QStringLiteral("E005"), userDir()), CollectionImport::Declined);
    const MsgRequest question = env.prompter.messages.last();
    QCOMPARE(question.title, QStringLiteral("Überschreiben der Datei bestätigen"));
    QCOMPARE(question.text,
             QStringLiteral("Die Datei\n\"Anna/e_irregular verbs.wdu\"\nist bereits vorhanden. Soll "
                            "sie überschrieben werden?"));
    QCOMPARE(question.icon, MsgIcon::Critical);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(readBytes(target), QByteArray("edited by Anna"));

    // "Yes" replaces it, also a write-protected one.
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    // Two messages are queued in order: the overwrite question answered "Yes", then the success
    // message of the write that follows.
    env.prompter.expectMessage(QStringLiteral("ist bereits vorhanden"), MsgResult::Yes);
    env.prompter.expectMessage(kSuccess);
    QCOMPARE(Collection_ImportToUserDir(QStringLiteral("E005"), userDir()), CollectionImport::Done);
    QCOMPARE(readBytes(target), lesson(QStringLiteral("E005")));
    // Replacing a file leaves no temporary copy next to it.
    QCOMPARE(folderContent(), QStringList({ "e_irregular verbs.wdu" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestCollection::importToUserDirFailures_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("number");
    // The second column is the number that must follow "Fehler" in the report.
    QTest::addRow("user folder gone") << "gone" << 76;
    QTest::addRow("a folder in the file's place") << "folder" << 57;
    QTest::addRow("read-only user folder") << "read-only" << 75;
    QTest::addRow("read-only user folder, file there") << "read-only with file" << 75;
    QTest::addRow("disk full, file there") << "full with file" << 57;
}

void TestCollection::importToUserDirFailures()
{
    QFETCH(QString, place);
    QFETCH(int, number);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString target = userDir() + QStringLiteral("/e_poetry.wdu");
    QStringList before;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::unique_ptr<FileSizeLimit> full;
    // The places ending in "file" already hold a file of the user's, so the import first asks and
    // the test answers "Yes"; the failure then comes from the write itself.
    if (place.endsWith(QLatin1String("file"))) {
        QVERIFY(writeBytes(target, "Anna's own poetry"));
        before << QStringLiteral("e_poetry.wdu");
        env.prompter.expectMessage(QStringLiteral("ist bereits vorhanden"), MsgResult::Yes);
    }
    if (place == QLatin1String("gone")) {
        QVERIFY(QDir(userDir()).removeRecursively());
    } else if (place == QLatin1String("folder")) {
        // A folder made at the target's path, so the file cannot be created there.
        QVERIFY(QDir().mkpath(target));
        before << QStringLiteral("e_poetry.wdu");
    } else if (place.startsWith(QLatin1String("full"))) {
        full = std::make_unique<FileSizeLimit>(1000); // the lesson is larger
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(userDir());
        // Without a read-only folder, for example when permissions are not enforced, the case
        // cannot be tested.
        if (!readOnly->ok())
            QSKIP("the folder cannot be made read-only here");
    }

    const CollectionImport result = Collection_ImportToUserDir(QStringLiteral("E006"), userDir());
    // The folder's permissions and the file size limit are lifted before the results are checked
    // and the files are read back.
    readOnly.reset();
    full.reset();
    QCOMPARE(result, CollectionImport::Failed);
    QCOMPARE(env.reports.size(), 1);
    const QString entry = env.reports[0].entry;
    QVERIFY(!env.reports[0].fatal);
    // The description is the target path followed directly by "Fehler N: ", e.g. "…/e_poetry.wdu"
    // then "Fehler 76: " when the user folder is gone.
    QVERIFY2(entry.contains(QStringLiteral("\r\nFehler beim Importieren aus Vokabeldatenbank!\r\nFehler im Modul: "
                                           "frmImport.File_ImportToUserDir()\r\nBeschreibung: ")
                            + target + QStringLiteral("Fehler %1: ").arg(number)),
             qPrintable(entry));
    QVERIFY2(entry.contains(QStringLiteral("\r\nResFile: E006, DestFile: ") + target + QStringLiteral("\r\n")),
             qPrintable(entry));
    // Nothing half-written is left, and the user's own file stays.
    if (place != QLatin1String("gone"))
        QCOMPARE(folderContent(), before);
    if (place.endsWith(QLatin1String("file")))
        QCOMPARE(readBytes(target), QByteArray("Anna's own poetry"));
    // The one expected report is removed before the final clean check.
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestCollection::importThroughTempFile_data()
{
    QTest::addColumn<QString>("before"); // what lies at "wdu_tmp_E003.wdu" beforehand
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("tempName");
    QTest::addRow("loaded") << "" << true << "wdu_tmp_E003.wdu";
    QTest::addRow("load failed") << "" << false << "wdu_tmp_E003.wdu";
    QTest::addRow("left-over copy, write-protected") << "left-over" << true << "wdu_tmp_E003.wdu";
    // When the user already has a unit of the usual name, the copy goes to a name with "_2" added
    // and the user's unit is not touched.
    QTest::addRow("the user's own unit of that name") << "own" << true << "wdu_tmp_E003_2.wdu";
}

void TestCollection::importThroughTempFile()
{
    QFETCH(QString, before);
    QFETCH(bool, loads);
    QFETCH(QString, tempName);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString usual = userDir() + QStringLiteral("/wdu_tmp_E003.wdu");
    QStringList after;
    if (before == QLatin1String("left-over")) {
        QVERIFY(writeBytes(usual, lesson(QStringLiteral("E003"))));
        // A write-protected copy of the lesson left at the usual name does not stop the import,
        // which still uses that name and removes it afterwards.
        QFile::setPermissions(usual, QFileDevice::ReadOwner);
    } else if (before == QLatin1String("own")) {
        QVERIFY(writeBytes(usual, "Anna's unit"));
        after << QStringLiteral("wdu_tmp_E003.wdu");
    }

    QString loadedFrom;
    QByteArray seen;
    // The callback stands for loading into the editor: it records the path and the bytes it finds
    // there, and its result decides between Done and Failed.
    const CollectionImport result
        = Collection_ImportThroughTempFile(QStringLiteral("E003"), userDir(), [&](const QString &path) {
              loadedFrom = path;
              seen = readBytes(path);
              return loads;
          });
    QCOMPARE(result, loads ? CollectionImport::Done : CollectionImport::Failed);
    QCOMPARE(loadedFrom, userDir() + QLatin1Char('/') + tempName);
    QCOMPARE(seen, lesson(QStringLiteral("E003")));
    // The copy is gone, whatever the load did; a unit of the user's stays untouched.
    QCOMPARE(folderContent(), after);
    if (before == QLatin1String("own"))
        QCOMPARE(readBytes(usual), QByteArray("Anna's unit"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestCollection::tempFileCannotBeWritten()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // With the user folder removed, the temporary file cannot be created.
    QVERIFY(QDir(userDir()).removeRecursively());
    bool loaded = false;
    QCOMPARE(Collection_ImportThroughTempFile(QStringLiteral("E007"), userDir(),
                                              [&](const QString &) { return loaded = true; }),
             CollectionImport::Failed);
    QVERIFY(!loaded);
    QCOMPARE(env.reports.size(), 1);
    const QString temp = userDir() + QStringLiteral("/wdu_tmp_E007.wdu");
    // The report names the editor import, not the import into the user folder, and the
    // path-not-found error 76 after the temporary file's path.
    QVERIFY2(env.reports[0].entry.contains(QStringLiteral("Fehler im Modul: frmImport.File_ImportToEditor()\r\n"
                                                          "Beschreibung: ")
                                           + temp + QStringLiteral("Fehler 76: Pfad nicht gefunden")),
             qPrintable(env.reports[0].entry));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("\r\nResFile: E007, DestFile: ") + temp));
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

// Runs the tests with a core application only, with no window system needed.
QTEST_GUILESS_MAIN(TestCollection)
#include "tst_collection.moc"
