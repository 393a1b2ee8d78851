// The lesson manager's reading of the disk: the folder tree of a user (what is left out,
// the order, links that could make it endless, a folder that cannot be read) and the
// units of a folder with their header values (old files converted on the way, damaged
// headers listed, marked, among the others).

#include "lessonfiles/conversion.h"
#include "lessonmanager/foldertree.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanager/unitlist.h"
#include "lessonmanagertest.h"
#include "tests/common/testsupport.h"

#include <QDate>
#include <QElapsedTimer>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Gives the path of every node in the order tree.nodes holds them, so one comparison checks both
// which folders were read and the depth-first order they were stored in.
QStringList paths(const FolderTree &tree)
{
    QStringList out;
    for (int i = 0; i < int(tree.nodes.size()); ++i)
        out << FolderTree_Path(tree, i);
    return out;
}

// Turns each row into "name|created|lastTest|count", so one comparison covers names, row order and
// header values; a damaged row shows as empty dates and a count of 0.
QStringList rowTexts(const UnitListing &listing)
{
    QStringList out;
    for (const UnitRow &r : listing.rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.name, r.created, r.lastTest).arg(r.count);
    return out;
}

// Creates a symbolic link named rel inside the users' folder that points at target exactly as
// given, and returns whether QFile::link succeeded.
bool link(const QString &target, const QString &rel)
{
    return QFile::link(target, userPath(rel));
}

} // namespace

class TestLessonFolders : public QObject {
    Q_OBJECT

private slots:
    void emptyUserFolder();
    void treeOrderAndWhatIsLeftOut();
    void linksNeverMakeTheTreeEndless();
    void unreadableFolderKeepsTheTreeSoFar();
    // Supplies the rows for headerValues; QtTest runs headerValues once per row, with each row's
    // line, expected success and expected "created|last test|count" text.
    void headerValues_data();
    void headerValues();
    void listsUnitsWithTheirHeaders();
    void oldUnitsAreConvertedWhenListed();
    void damagedUnitsAreListedMarked_data();
    void damagedUnitsAreListedMarked();
    void missingFolder();
};

// A newly logged-in user gives a tree with only the root node and a listing that has no rows and
// no failure.
void TestLessonFolders::emptyUserFolder()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const FolderTree tree = FolderTree_Read(AppInfo.usersDir, QStringLiteral("Anna"));
    QVERIFY(!tree.failed);
    QCOMPARE(paths(tree), QStringList { QStringLiteral("Anna") }); // "options" is never shown
    const UnitListing listing = UnitList_Read(userPath(QStringLiteral("Anna")));
    QVERIFY(!listing.failed);
    QVERIFY(listing.rows.empty());
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::treeOrderAndWhatIsLeftOut()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // mkpath also creates the parents, so "Anna/Englisch" exists without being named here;
    // "options" appears at two depths and as "OPTIONS" to show that only the exact spelling is
    // left out.
    for (const char *dir :
         { "Anna/latein", "Anna/Englisch/Verben", "Anna/Englisch/options/Alt", "Anna/Englisch/Adjektive",
           "Anna/.versteckt", "Anna/Zahlen", "Anna/Englisch/Verben/options", "Anna/Englisch/OPTIONS" })
        QDir().mkpath(userPath(QString::fromUtf8(dir)));
    putUnits({ QStringLiteral("Anna/Englisch/datei.wdu") }); // files are no folders
    // A named pipe is neither a folder nor a regular file; it must not appear among the expected
    // paths.
    QVERIFY(mkfifo(QFile::encodeName(userPath(QStringLiteral("Anna/pipe"))).constData(), 0600) == 0);

    const FolderTree tree = FolderTree_Read(AppInfo.usersDir, QStringLiteral("Anna"));
    QVERIFY(!tree.failed);
    // Depth first, each folder before its subfolders, names without regard to case;
    // "options" is left out at any depth (only in that spelling), hidden folders stay.
    QCOMPARE(paths(tree),
             QStringList({ "Anna", "Anna/.versteckt", "Anna/Englisch", "Anna/Englisch/Adjektive",
                           "Anna/Englisch/OPTIONS", "Anna/Englisch/Verben", "Anna/latein", "Anna/Zahlen" }));
    // Node 3 is "Anna/Englisch/Adjektive"; its parent field is the index of "Anna/Englisch" in the
    // same nodes list.
    QCOMPARE(tree.nodes[3].parent, 2);
    // Names that differ only in case still have an order: "Verben" sorts before "verben", while
    // "apfel" sorts before "Birne" even though 'B' precedes 'a' by code.
    QVERIFY(FolderTree_NameLess(QStringLiteral("Verben"), QStringLiteral("verben")));
    QVERIFY(FolderTree_NameLess(QStringLiteral("apfel"), QStringLiteral("Birne")));
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::linksNeverMakeTheTreeEndless()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    QDir().mkpath(userPath(QStringLiteral("Anna/A/B")));
    QDir().mkpath(userPath(QStringLiteral("Anna/C")));
    // The outside folder is removed when it goes out of scope; "zurück" inside it links back to
    // "Geteilt", which forms a loop outside the user's folder.
    QTemporaryDir outside;
    QDir().mkpath(outside.path() + QStringLiteral("/Geteilt/Sub"));
    QVERIFY(QFile::link(outside.path() + QStringLiteral("/Geteilt"),
                        outside.path() + QStringLiteral("/Geteilt/Sub/zurück")));

    QVERIFY(link(userPath(QStringLiteral("Anna")), QStringLiteral("Anna/A/B/zumAnfang"))); // an ancestor
    QVERIFY(link(userPath(QStringLiteral("Anna/A")), QStringLiteral("Anna/A/B/hoch"))); // an ancestor, by path
    QVERIFY(link(QStringLiteral("../A"), QStringLiteral("Anna/C/relativ"))); // a sibling
    QVERIFY(link(outside.path() + QStringLiteral("/Geteilt"), QStringLiteral("Anna/C/geteilt"))); // elsewhere
    QVERIFY(link(outside.path() + QStringLiteral("/Geteilt"), QStringLiteral("Anna/C/nochmal"))); // the same again
    QVERIFY(link(QStringLiteral("/nirgendwo/da"), QStringLiteral("Anna/kaputt"))); // leads nowhere

    // The time limit catches a read that keeps going round through the links instead of stopping
    // at each one.
    QElapsedTimer t;
    t.start();
    const FolderTree tree = FolderTree_Read(AppInfo.usersDir, QStringLiteral("Anna"));
    QVERIFY(t.elapsed() < 5000);
    QVERIFY(!tree.failed);
    // Links are shown where they are; only the one leading elsewhere is entered, once,
    // and its own link back to itself is not.
    QCOMPARE(
        paths(tree),
        QStringList({ "Anna", "Anna/A", "Anna/A/B", "Anna/A/B/hoch", "Anna/A/B/zumAnfang", "Anna/C", "Anna/C/geteilt",
                      "Anna/C/geteilt/Sub", "Anna/C/geteilt/Sub/zurück", "Anna/C/nochmal", "Anna/C/relativ" }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::unreadableFolderKeepsTheTreeSoFar()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    for (const char *dir : { "Anna/A/A1", "Anna/B/B1", "Anna/C" })
        QDir().mkpath(userPath(QString::fromUtf8(dir)));
    const QString blocked = userPath(QStringLiteral("Anna/B"));
    // The hook is called with a step name and a path, and a true result makes that step fail; here
    // only listing Anna/B fails. It is cleared right after the read so later reads are not
    // affected.
    LessonManager_SetFaultHook(
        [&](const QString &step, const QString &path) { return step == "list" && path == blocked; });
    const FolderTree tree = FolderTree_Read(AppInfo.usersDir, QStringLiteral("Anna"));
    LessonManager_SetFaultHook(nullptr);
    QVERIFY(tree.failed);
    QCOMPARE(tree.failedDir, blocked);
    QCOMPARE(tree.failure.number, 75);
    // The nodes read before the failure are kept: "Anna/B" is present, but neither its subfolder
    // B1 nor "Anna/C", which would come after it, is read.
    QCOMPARE(paths(tree), QStringList({ "Anna", "Anna/A", "Anna/A/A1", "Anna/B" }));

    // The user's folder itself gone.
    QDir(userPath(QStringLiteral("Anna"))).removeRecursively();
    const FolderTree gone = FolderTree_Read(AppInfo.usersDir, QStringLiteral("Anna"));
    QVERIFY(gone.failed);
    QCOMPARE(gone.failure.number, 76);
    // Even when the user's folder is missing, the tree still holds its root node.
    QCOMPARE(paths(gone), QStringList { QStringLiteral("Anna") });
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::headerValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("values"); // created|last test|count
    QTest::addRow("tested") << "i0;14.07.2002;4;15.08.2003" << true << "14.07.2002|15.08.2003|4";
    QTest::addRow("never tested") << "i0;01.02.2024;123;00.00.0000" << true << "01.02.2024|00.00.0000|123";
    // The count takes only the leading digits, so "12abc" gives 12 and an empty field gives 0; the
    // line is still accepted.
    QTest::addRow("count with text after it") << "i0;01.02.2024;12abc;00.00.0000" << true << "01.02.2024|00.00.0000|12";
    QTest::addRow("count missing") << "i0;01.02.2024;;00.00.0000" << true << "01.02.2024|00.00.0000|0";
    QTest::addRow("not an i0 line") << "i1;Beschreibung" << false << "";
    QTest::addRow("a record line") << "1<;>M<;>a<;>b<;><;>" << false << "";
}

void TestLessonFolders::headerValues()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QString, values);
    UnitRow row;
    // The return value says whether the line is an i0 header; the row's values are compared only
    // when it is.
    QCOMPARE(UnitList_ParseHeader(line, &row), ok);
    if (ok)
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(row.created, row.lastTest).arg(row.count), values);
}

void TestLessonFolders::listsUnitsWithTheirHeaders()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    putUserFile(QStringLiteral("Anna/Eng/Verben.wdu"),
                unitFile(QStringLiteral("14.07.2002"), 4, QStringLiteral("15.08.2003")));
    putUserFile(QStringLiteral("Anna/Eng/adjektive.wdu"), unitFile(QStringLiteral("01.02.2024"), 17));
    putUserFile(QStringLiteral("Anna/Eng/Verben.wd1"), unitFile()); // companions are no units
    putUserFile(QStringLiteral("Anna/Eng/GROSS.WDU"), unitFile()); // nor is another extension
    putUserFile(QStringLiteral("Anna/Eng/.versteckt.wdu"), unitFile());
    // A folder with a unit's name, the pipe below, a hidden file and a unit in a subfolder are all
    // left out; only the folder's own visible regular .wdu files are listed.
    QDir().mkpath(userPath(QStringLiteral("Anna/Eng/ordner.wdu")));
    QVERIFY(mkfifo(QFile::encodeName(userPath(QStringLiteral("Anna/Eng/pipe.wdu"))).constData(), 0600) == 0);
    putUserFile(QStringLiteral("Anna/Eng/Sub/tief.wdu"), unitFile());

    int events = 0;
    // The callback is counted once per unit read; it is not counted for the skipped entries, which
    // the check on events confirms.
    const UnitListing listing = UnitList_Read(userPath(QStringLiteral("Anna/Eng")), [&] { ++events; });
    QVERIFY(!listing.failed);
    QCOMPARE(rowTexts(listing),
             QStringList({ "adjektive|01.02.2024|00.00.0000|17", "Verben|14.07.2002|15.08.2003|4" }));
    QCOMPARE(events, 2); // pending events run once per unit
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::oldUnitsAreConvertedWhenListed()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QByteArray old = readBytes(testData(QStringLiteral("lessonfiles/old000.wdu")));
    putUserFile(QStringLiteral("Anna/alt.wdu"), old);
    putUnits({ QStringLiteral("Anna/neu.wdu") });
    int converting = 0;
    // The second argument is left empty and the third is called once for each old file that gets
    // converted.
    const UnitListing listing = UnitList_Read(userPath(QStringLiteral("Anna")), {}, [&] { ++converting; });
    QVERIFY(!listing.failed);
    QCOMPARE(converting, 1);
    QCOMPARE(rowTexts(listing),
             QStringList({ QStringLiteral("alt|%1|00.00.0000|3").arg(Unit_Today()),
                           QStringLiteral("neu|01.02.2024|00.00.0000|1") }));
    // Conversion rewrites the old file on disk with the version line and an i0 header, and the
    // row's creation date is the day of conversion (Unit_Today()).
    QVERIFY(readBytes(userPath(QStringLiteral("Anna/alt.wdu"))).startsWith("\"v1.00\"\r\n\"i0;"));
    // ConvertedCount rises by one for the single converted file.
    QCOMPARE(ConvertedCount, 1);
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::damagedUnitsAreListedMarked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("conversionReports");
    QTest::addRow("empty file") << QByteArray() << 62 << 0;
    QTest::addRow("version line only") << QByteArray("\"v1.00\"\r\n") << 62 << 0;
    QTest::addRow("no i0 line") << QByteArray("\"v1.00\"\r\n\"i1;x\"\r\n") << 62 << 0;
    // An old file that cannot be converted: the conversion says so, then the listing.
    QTest::addRow("old file, damaged") << QByteArray("\"1<;>M<;>a<;>b<;><;>\"\r\nkaputt\r\n") << 62 << 1;
}

void TestLessonFolders::damagedUnitsAreListedMarked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    QFETCH(int, conversionReports);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    putUnits({ QStringLiteral("Anna/a.wdu"), QStringLiteral("Anna/c.wdu"), QStringLiteral("Anna/e.wdu") });
    // putUserFile returns the full path, which is the form failedFile uses.
    const QString damaged = putUserFile(QStringLiteral("Anna/b.wdu"), bytes);
    putUserFile(QStringLiteral("Anna/d.wdu"), QByteArray()); // a second, empty one after it
    const UnitListing listing = UnitList_Read(userPath(QStringLiteral("Anna")));
    // The first damaged file is the one reported; every unit is listed, the damaged ones
    // marked and without header values.
    QVERIFY(listing.failed);
    QCOMPARE(listing.failedFile, damaged);
    QCOMPARE(listing.failure.number, number);
    // Both damaged files are counted, although only the first, b, is named in failedFile and
    // failure.
    QCOMPARE(listing.damagedCount, 2);
    QCOMPARE(rowTexts(listing),
             QStringList({ "a|01.02.2024|00.00.0000|1", "b|||0", "c|01.02.2024|00.00.0000|1", "d|||0",
                           "e|01.02.2024|00.00.0000|1" }));
    QStringList marked;
    for (const UnitRow &r : listing.rows) {
        if (r.damaged)
            marked << r.name;
    }
    QCOMPARE(marked, QStringList({ "b", "d" }));
    QCOMPARE(int(env.reports.size()), conversionReports);
    // The damaged file's bytes stay as they were, even for the old file that failed to convert.
    QCOMPARE(readBytes(damaged), bytes);
    // The expected conversion report is dropped before the final check, which is meant to see only
    // unexpected ones.
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestLessonFolders::missingFolder()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // A folder that does not exist makes the listing fail with the same number as a missing user
    // folder does in the tree.
    const UnitListing listing = UnitList_Read(userPath(QStringLiteral("Anna/weg")));
    QVERIFY(listing.failed);
    QCOMPARE(listing.failure.number, 76);
    WENDREL_VERIFY_CLEAN(env);
}

// QTEST_GUILESS_MAIN runs these slots with a QCoreApplication, since no widgets are shown here.
QTEST_GUILESS_MAIN(TestLessonFolders)
#include "tst_lessonfolders.moc"
