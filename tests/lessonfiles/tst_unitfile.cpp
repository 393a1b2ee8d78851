// Unit files: line-break and path helpers, the record splitter, reading (fixtures and
// damaged files), writing byte for byte, the overwrite questions, the header readers and
// the in-place last-test update.

#include "lessonfiles/tendencies.h"
#include "lessonfiles/unitfile.h"
#include "lessonfilestest.h"
#include "base/records.h"
#include "base/status.h"
#include "base/textfile.h"
#include "tests/common/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Absolute path inside the test user's folder, the form the load and save functions take.
QString annaPath(const QString &rel)
{
    return AppInfo.usersDir + QStringLiteral("/Anna/") + rel;
}

MainVoc main(const QString &f, const QString &n, const QString &p = QString(), const QString &r = QString())
{
    MainVoc m;
    m.Foreign = f;
    m.Native = n;
    m.Pronun = p;
    m.Remark = r;
    // Every main entry starts with two empty secondary slots, the shape the editor holds, and the
    // tests fill slot 0 or 1 by index.
    m.SubItems.resize(2);
    return m;
}

SubItem sub(const QString &f, const QString &n, const QString &p = QString(), const QString &r = QString())
{
    // The fields go in order: foreign, native, pronunciation, remark.
    return SubItem { f, n, p, r };
}

// The vocabulary of tests/data/lessonfiles/gap.wdu as the editor holds it: row 2 is empty.
std::vector<MainVoc> gapVocs()
{
    std::vector<MainVoc> v;
    v.push_back(
        main(QStringLiteral("être"), QStringLiteral("sein"), QStringLiteral("[etr]"), QStringLiteral("unregelmäßig")));
    v[0].SubItems[1] = sub(QStringLiteral("je suis"), QStringLiteral("ich bin"));
    // Row 2 has no texts but still takes a slot, so the rows after it keep their numbers.
    v.push_back(main(QString(), QString()));
    v[1].SubItems[0] = sub(QStringLiteral("lost"), QStringLiteral("verloren")); // goes with its empty row
    v.push_back(main(QStringLiteral("avoir"), QStringLiteral("haben")));
    // This secondary entry holds only pronunciation and remark, which the writer drops.
    v[2].SubItems[0] = sub(QString(), QString(), QStringLiteral("only pronunciation"), QStringLiteral("and remark"));
    // The remark holds a euro sign, a character Windows-1252 has, so it is written as it is.
    v.push_back(main(QStringLiteral("aller"), QStringLiteral("gehen"), QString(), QStringLiteral("€ 5")));
    v[3].SubItems[0] = sub(QStringLiteral("je vais"), QStringLiteral("ich gehe"));
    return v;
}

} // namespace

class TestUnitFile : public QObject {
    Q_OBJECT

private slots:
    void breaksAndHashes_data();
    void breaksAndHashes();
    void relativePaths_data();
    void relativePaths();
    void fileNameAndBackslash();
    void parseLineContent_data();
    void parseLineContent();

    void readExample();
    void readGrowsSlots();
    void readTextsChangeIndependently_data();
    void readTextsChangeIndependently();
    void roundTrip_data();
    void roundTrip();
    void writeGapKeepsRowNumbers();
    void damagedInput_data();
    void damagedInput();
    void versionLines_data();
    void versionLines();
    void loadPurposes_data();
    void loadPurposes();
    void loadFailures();
    void tooManyEntries();

    void overwriteQuestions_data();
    void overwriteQuestions();
    void newFileKeepsProgress_data();
    void newFileKeepsProgress();
    void writeFailureLeavesFile();
    void unsafeCharactersStayOnTheirLine();

    void headerReaders();
    void changeLastTest();
    void changeLastTestRefusesDamagedFile();
    void changeLastTestWhereTheFieldStands_data();
    void changeLastTestWhereTheFieldStands();
    void rewriteSurvivesKill();
};

void TestUnitFile::breaksAndHashes_data()
{
    // The columns hold a text with CRLF breaks, its '#' form, and the result of turning that form
    // back.
    QTest::addColumn<QString>("breaks");
    QTest::addColumn<QString>("hashes");
    QTest::addColumn<QString>("backAgain");
    QTest::addRow("plain") << "abc"
                           << "abc"
                           << "abc";
    QTest::addRow("one break") << "a\r\nb"
                               << "a#b"
                               << "a\r\nb";
    // Two breaks in a row give two '#', so an empty line between paragraphs survives.
    QTest::addRow("empty line between paragraphs") << "a\r\n\r\nb"
                                                   << "a##b"
                                                   << "a\r\n\r\nb";
    // Only CRLF counts as a break; a lone LF or CR passes both ways unchanged.
    QTest::addRow("lone LF and CR stay") << "a\nb\rc"
                                         << "a\nb\rc"
                                         << "a\nb\rc";
    // A break at the end gives a trailing '#'.
    QTest::addRow("trailing break") << "a\r\n"
                                    << "a#"
                                    << "a\r\n";
}

void TestUnitFile::breaksAndHashes()
{
    QFETCH(QString, breaks);
    QFETCH(QString, hashes);
    QFETCH(QString, backAgain);
    // Both directions are checked on each row. In every row shown backAgain equals breaks, so the
    // conversion round-trips.
    QCOMPARE(Text_BreaksToHash(breaks), hashes);
    QCOMPARE(Text_HashToBreaks(hashes), backAgain);
}

void TestUnitFile::relativePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("relativeDir"); // Unit_RelativeDir with users folder /d/Users, user Anna
    QTest::addColumn<QString>("userRelative"); // Unit_UserRelative
    // A path under the users folder becomes relative in both functions.
    QTest::addRow("under the users folder") << "/d/Users/Anna/Eng/a.wdu"
                                            << "Anna/Eng/a.wdu"
                                            << "Anna/Eng/a.wdu";
    // Unit_RelativeDir passes a relative path inside the user's folder on as it is, while
    // Unit_UserRelative accepts only absolute paths and gives an empty string here.
    QTest::addRow("already relative") << "Anna/a.wdu"
                                      << "Anna/a.wdu"
                                      << "";
    // A relative path in another user's folder is refused.
    QTest::addRow("other user's relative name") << "Bert/a.wdu"
                                                << ""
                                                << "";
    // Unit_RelativeDir compares the users folder prefix exactly, and Unit_UserRelative compares it
    // regardless of case.
    QTest::addRow("case differs in the users folder") << "/d/users/Anna/a.wdu"
                                                      << ""
                                                      << "Anna/a.wdu";
    // The prefix must end at a separator, so "/d/Users2" does not count as being under "/d/Users".
    QTest::addRow("sibling folder with longer name") << "/d/Users2/Anna/a.wdu"
                                                     << ""
                                                     << "";
    QTest::addRow("outside (export target)") << "/tmp/x.wdu"
                                             << ""
                                             << "";
    // The users folder itself and an empty path both give an empty string.
    QTest::addRow("the users folder itself") << "/d/Users"
                                             << ""
                                             << "";
    QTest::addRow("empty") << ""
                           << ""
                           << "";
}

void TestUnitFile::relativePaths()
{
    QFETCH(QString, path);
    QFETCH(QString, relativeDir);
    QFETCH(QString, userRelative);
    // Unit_RelativeDir also takes the user's name, which limits relative input to that user's
    // folder.
    QCOMPARE(Unit_RelativeDir(path, QStringLiteral("/d/Users"), QStringLiteral("Anna")), relativeDir);
    QCOMPARE(Unit_UserRelative(path, QStringLiteral("/d/Users")), userRelative);
}

void TestUnitFile::fileNameAndBackslash()
{
    // Gives the name after the folders, or the whole text when there are none.
    QCOMPARE(Path_GetFileName(QStringLiteral("/d/Users/Anna/Verben.wdu")), QStringLiteral("Verben.wdu"));
    QCOMPARE(Path_GetFileName(QStringLiteral("Verben.wdu")), QStringLiteral("Verben.wdu"));
    // Appends a '/' only when the path does not already end in one.
    QCOMPARE(Path_AddBackslash(QStringLiteral("Anna/Eng")), QStringLiteral("Anna/Eng/"));
    QCOMPARE(Path_AddBackslash(QStringLiteral("Anna/Eng/")), QStringLiteral("Anna/Eng/"));
    // Swaps a ".wdu" ending for ".wd1" and leaves a ".wd1" name unchanged.
    QCOMPARE(Path_CompanionForm(QStringLiteral("Anna/a.wdu")), QStringLiteral("Anna/a.wd1"));
    QCOMPARE(Path_CompanionForm(QStringLiteral("Anna/a.wd1")), QStringLiteral("Anna/a.wd1"));
}

void TestUnitFile::parseLineContent_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // One pair of surrounding quotes is dropped and the text splits at "<;>" into six fields:
    // number, kind (M for main, S for secondary), foreign, native, pronunciation and remark.
    QTest::addRow("quoted main line") << "\"1<;>M<;>sonnet<;>Sonett<;><;>a poem\""
                                      << QStringList { "1", "M", "sonnet", "Sonett", "", "a poem" };
    QTest::addRow("empty last fields") << "2<;>M<;>pun<;>Wortspiel<;><;>"
                                       << QStringList { "2", "M", "pun", "Wortspiel", "", "" };
    // Without any separator the line yields six empty fields; its text is not kept in the first
    // field.
    QTest::addRow("no separator") << "\"just text\"" << QStringList { "", "", "", "", "", "" };
    // Fields the line does not reach stay empty.
    QTest::addRow("fewer fields") << "2.0<;>S<;>x" << QStringList { "2.0", "S", "x", "", "", "" };
    // After five separators the split stops, and the rest, separators included, goes into the
    // remark.
    QTest::addRow("more than five separators keep the rest in the remark")
        << "3<;>M<;>a<;>b<;>c<;>d<;>e<;>f" << QStringList { "3", "M", "a", "b", "c", "d<;>e<;>f" };
    // Quotes are dropped only as a pair, so a lone opening quote stays in the number field.
    QTest::addRow("only the closing quote is missing")
        << "\"4<;>M<;>a<;>b<;>c<;>d" << QStringList { "\"4", "M", "a", "b", "c", "d" };
    // The search looks at eight characters at a time: separators at the ends of such
    // blocks and across them, and "<" that starts no separator.
    QTest::addRow("separator across a block end")
        << "1234567<;>M<;>abcdefgh<;>B<;><;>" << QStringList { "1234567", "M", "abcdefgh", "B", "", "" };
    // A '<' or ";>" standing alone is plain text; the line splits only at a whole "<;>".
    QTest::addRow("lone < and ;>") << "10<;>M<;>a<b<;c<;>1234567<;>x<y;>z<;>tail<"
                                   << QStringList { "10", "M", "a<b<;c", "1234567", "x<y;>z", "tail<" };
    // A separator cut short at the end stays as text in the field it ends.
    QTest::addRow("cut separator at the end") << "2.0<;>S<;>x<;" << QStringList { "2.0", "S", "x<;", "", "", "" };
}

void TestUnitFile::parseLineContent()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    // A fixed array of six, compared as a list so a failure shows every field.
    std::array<QString, 6> con;
    Files_ParseLineContent(line, con);
    QCOMPARE(QStringList(con.begin(), con.end()), fields);
}

void TestUnitFile::readExample()
{
    // Reads the fixture from disk with the current format version "1.00". The dates come from the
    // second line and the description from the third.
    const UnitReadResult r = Unit_ReadFile(testData(QStringLiteral("lessonfiles/example.wdu")), QStringLiteral("1.00"));
    QCOMPARE(r.status, UnitReadStatus::Ok);
    QCOMPARE(r.props.Created, QStringLiteral("14.07.2002"));
    QCOMPARE(r.props.LastTest, QStringLiteral("14.07.2002"));
    QCOMPARE(r.props.Description, QStringLiteral("Englisch: Dichtkunst und Analyse von Gedichten"));
    QCOMPARE(r.props.Intro, QString());
    QCOMPARE(r.vocs.size(), size_t(2));
    QCOMPARE(r.vocs[0].Remark, QStringLiteral("a poem consisting of 14 verses"));
    QVERIFY(r.vocs[0].SubItems.empty()); // no secondary lines, no empty secondary entries
    QCOMPARE(r.vocs[1].Foreign, QStringLiteral("pun"));
    QCOMPARE(r.vocs[1].Pronun, QString());
    QCOMPARE(r.vocs[1].Remark, QString());
    // Secondary entries fill SubItems from index 0, so index 1 holds the second one.
    QCOMPARE(r.vocs[1].SubItems[1].Native, QStringLiteral("ein Wortspiel machen"));
}

void TestUnitFile::readGrowsSlots()
{
    // Header only: two empty main slots with two empty secondary slots each.
    UnitReadResult r = Unit_ParseLines({ "\"v1.00\"", "\"i0;01.01.2020;0;00.00.0000\"", "\"i1;\"", "\"i2;\"" },
                                       QStringLiteral("1.00"));
    QCOMPARE(r.vocs.size(), size_t(2));
    QVERIFY(r.vocs[1].Foreign.isEmpty() && r.vocs[1].SubItems.size() == 2);

    // One main entry fills slot 0 and leaves slot 1 empty; three grow the list. A main
    // entry holds just the secondary entries its lines give it.
    r = Unit_ParseLines({ "\"1<;>M<;>a<;>A<;><;>\"" }, QStringLiteral("1.00"));
    QCOMPARE(r.vocs[0].Foreign, QStringLiteral("a"));
    QVERIFY(r.vocs[1].Foreign.isEmpty());
    // Secondary lines join the latest main line, so "3.0" to "3.2" all land in the third entry.
    r = Unit_ParseLines({ "\"1<;>M<;>a<;>A<;><;>\"", "\"2<;>M<;>b<;>B<;><;>\"", "\"3<;>M<;>c<;>C<;><;>\"",
                          "\"3.0<;>S<;>x<;>X<;><;>\"", "\"3.1<;>S<;>y<;>Y<;><;>\"", "\"3.2<;>S<;>z<;>Z<;><;>\"" },
                        QStringLiteral("1.00"));
    QCOMPARE(r.vocs.size(), size_t(3));
    QVERIFY(r.vocs[0].SubItems.empty() && r.vocs[1].SubItems.empty());
    QCOMPARE(r.vocs[2].SubItems.size(), size_t(3));
    QCOMPARE(r.vocs[2].SubItems[2].Native, QStringLiteral("Z"));
    // entries counts every record line: 3 main plus 3 secondary gives 6.
    QCOMPARE(r.entries, 6);
}

void TestUnitFile::readTextsChangeIndependently_data()
{
    // The same text is read two ways: as lines already decoded, and as the bytes of a file.
    QTest::addColumn<bool>("fromFile");
    QTest::addRow("lines of text") << false;
    QTest::addRow("the bytes of a file") << true;
}

void TestUnitFile::readTextsChangeIndependently()
{
    // The texts of many lines are read into shared blocks of memory: each is still a
    // string of its own, ended by a zero, and changing, growing or keeping one alone
    // touches none of the others, of its line or of the next.
    QFETCH(bool, fromFile);
    // Three record lines: the second has two empty fields in the middle, and the third has only
    // four fields.
    const QByteArray bytes = "\"1<;>M<;>eins<;>zwei<;>drei<;>vier\"\r\n"
                             "\"1.0<;>S<;>f\xFCnf<;><;><;>sechs\"\r\n"
                             "\"2<;>M<;>sieben<;>acht\"\r\n";
    TestEnv env;
    UnitReadResult r;
    if (fromFile) {
        const QString path = env.root() + QStringLiteral("/texts.wdu");
        QVERIFY(writeBytes(path, bytes));
        r = Unit_ReadFile(path, QStringLiteral("1.00"));
    } else {
        // Without a file the bytes are decoded as Windows-1252, split into lines and parsed.
        r = Unit_ParseLines(Text_SplitLines(Text_FromCp1252(bytes)), QStringLiteral("1.00"));
    }
    QCOMPARE(r.status, UnitReadStatus::Ok);
    MainVoc &m = r.vocs[0];
    const SubItem &s = m.SubItems.at(0);
    QCOMPARE(s.Foreign, QStringLiteral("fünf"));
    QVERIFY(s.Native.isEmpty() && s.Pronun.isEmpty());
    QCOMPARE(s.Remark, QStringLiteral("sechs"));
    QCOMPARE(r.vocs[1].Native, QStringLiteral("acht"));
    QVERIFY(r.vocs[1].Pronun.isEmpty() && r.vocs[1].Remark.isEmpty());
    for (const QString *t : std::initializer_list<const QString *> {
             &m.Foreign, &m.Native, &m.Pronun, &m.Remark, &s.Foreign, &s.Remark, &r.vocs[1].Native })
        QCOMPARE(t->utf16()[t->size()], ushort(0));
    // A copy taken before the changes below.
    QString foreign = m.Foreign;
    // Appending to one field and writing into another in place must leave every other field as
    // read, the copy included.
    m.Foreign += QStringLiteral("undzwanzig");
    m.Native[0] = QLatin1Char('Z');
    QCOMPARE(m.Foreign, QStringLiteral("einsundzwanzig"));
    QCOMPARE(m.Native, QStringLiteral("Zwei"));
    QCOMPARE(foreign, QStringLiteral("eins"));
    QCOMPARE(m.Pronun, QStringLiteral("drei"));
    QCOMPARE(m.Remark, QStringLiteral("vier"));
    QCOMPARE(s.Foreign, QStringLiteral("fünf"));
    QCOMPARE(r.vocs[1].Foreign, QStringLiteral("sieben"));
    QString remark = m.Remark;
    QString seven = r.vocs[1].Foreign;
    // Dropping the whole result must leave the three copies with their texts.
    r = UnitReadResult();
    // `foreign`, `remark` and `seven` are what is left of the unit; grown, none changes the
    // others, also when one of them is left alone.
    remark.append(QStringLiteral("zig"));
    QCOMPARE(foreign, QStringLiteral("eins"));
    foreign.append(QStringLiteral(" und mehr"));
    QCOMPARE(foreign, QStringLiteral("eins und mehr"));
    QCOMPARE(remark, QStringLiteral("vierzig"));
    QCOMPARE(seven, QStringLiteral("sieben"));
    foreign.clear();
    remark.clear();
    // The last copy grows after the other two have been cleared.
    seven.append(QStringLiteral(" Zwerge"));
    QCOMPARE(seven, QStringLiteral("sieben Zwerge"));
}

void TestUnitFile::roundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addRow("example unit") << "example.wdu";
    QTest::addRow("notes with an empty line, never tested, umlauts and euro") << "notes.wdu";
}

void TestUnitFile::roundTrip()
{
    QFETCH(QString, fixture);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QByteArray original = readBytes(testData(QStringLiteral("lessonfiles/") + fixture));
    const QString path = annaPath(fixture);
    // The fixture is copied into the user's folder, because the unit path stored on load is
    // relative to the users folder.
    QVERIFY(writeBytes(path, original));

    // Purpose 2 loads into the editor with the file's dates and path (see loadPurposes).
    AppState.loadPurpose = 2;
    QCOMPARE(Files_LoadUnit(path), UnitLoad::Loaded);
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/") + fixture);
    // The editor's entry count equals the number of record lines the parser counts in the same
    // bytes.
    QCOMPARE(Editor_CountVocs(), Unit_ParseLines(Text_SplitLines(Text_FromCp1252(original)), "1.00").entries);

    const QString copy = annaPath(QStringLiteral("copy.wdu"));
    // There is no file at the target, so no overwrite question comes up, and mode 1 keeps the
    // dates. The written bytes must equal the fixture exactly.
    QVERIFY(Files_SaveUnit(copy, true, 1));
    QCOMPARE(readBytes(copy), original);
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/copy.wdu"));
    // A successful load and save leave no status text.
    QCOMPARE(Status_Current(), QString());
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::writeGapKeepsRowNumbers()
{
    // Row 2 is empty: it is not written (nor its secondary entry) but keeps its number;
    // a secondary entry with only pronunciation and remark is dropped; the count in line
    // 2 is the number of record lines.
    UnitProps props;
    props.Created = QStringLiteral("03.02.2024");
    props.LastTest = QStringLiteral("00.00.0000");
    props.Description = QStringLiteral("Französisch – Verben für Anfänger");
    props.Intro = QStringLiteral("Erster Absatz über Übungen.\r\n\r\nZweiter Absatz: «Grüße»");
    const std::vector<MainVoc> vocs = gapVocs();
    // Five entries: être, its "je suis", avoir, aller and its "je vais". The empty row with its
    // "lost" entry and the entry with only pronunciation and remark are not counted.
    QCOMPARE(Unit_CountEntries(vocs), 5);
    // The unit is written byte for byte as the gap.wdu fixture, row numbers with their gap
    // included.
    QCOMPARE(Unit_Serialize(vocs, props, QStringLiteral("1.00")), readBytes(testData("lessonfiles/gap.wdu")));

    // Reading never looks at the numbers: the entries come back in their order.
    const UnitReadResult r = Unit_ReadFile(testData("lessonfiles/gap.wdu"), QStringLiteral("1.00"));
    // Three entries: the empty row was never written, so reading gives it no slot, and avoir moves
    // up to index 1.
    QCOMPARE(r.vocs.size(), size_t(3));
    QCOMPARE(r.vocs[1].Foreign, QStringLiteral("avoir"));
    // "je suis" sat in secondary slot 1 in memory but reads back into slot 0, because secondary
    // entries are packed in order.
    QCOMPARE(r.vocs[0].SubItems[0].Foreign, QStringLiteral("je suis"));
    // The intro's CRLF breaks, the empty line included, survive the write and the read.
    QCOMPARE(r.props.Intro, props.Intro);
}

void TestUnitFile::damagedInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mains"); // main entries with text
    QTest::addColumn<QString>("firstForeign");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("lastTest");

    // A good header: format line, then created/count/last test, a description and an empty intro.
    const QByteArray head = quotedLines({ "v1.00", "i0;01.02.2003;2;04.05.2006", "i1;d", "i2;" });
    // A secondary line before any main line has no entry to join and is dropped.
    QTest::addRow("secondary line before the first main line")
        << head + quotedLines({ "0.0<;>S<;>orphan<;>Waise<;><;>", "1<;>M<;>a<;>A<;><;>" }) << 1 << "a"
        << "01.02.2003"
        << "04.05.2006";
    QTest::addRow("short i0 line") << quotedLines({ "v1.00", "i0;01.02", "1<;>M<;>a<;>A<;><;>" }) << 1 << "a"
                                   << "01.02"
                                   << "";
    // "i0" and "i" give no fields, so there are no dates and no entries.
    QTest::addRow("i0 line without anything") << quotedLines({ "v1.00", "i0", "i" }) << 0 << ""
                                              << ""
                                              << "";
    // The last line has no closing quote or line end and stops after the native field, yet it is
    // still read as entry b.
    QTest::addRow("file ends in the middle of a line")
        << head + quotedLines({ "1<;>M<;>a<;>A<;><;>" }) + "\"2<;>M<;>b<;>B<;>" << 2 << "a"
        << "01.02.2003"
        << "04.05.2006";
    // Kind X is not a known kind, and plain text and an empty line are skipped.
    QTest::addRow("unknown kinds and stray text")
        << head + quotedLines({ "1<;>X<;>a<;>A<;><;>", "hello", "" }) << 0 << ""
        << "01.02.2003"
        << "04.05.2006";
    // 4096 bytes made from a formula; since 37 is odd, every byte value occurs 16 times. They must
    // yield no entries and no dates.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37 + 11) % 256));
    QTest::addRow("bytes that are not text") << binary << 0 << ""
                                             << ""
                                             << "";
    QTest::addRow("empty file") << QByteArray() << 0 << ""
                                << ""
                                << "";
}

void TestUnitFile::damagedInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, mains);
    QFETCH(QString, firstForeign);
    QFETCH(QString, created);
    QFETCH(QString, lastTest);
    const UnitReadResult r = Unit_ParseLines(Text_SplitLines(Text_FromCp1252(bytes)), QStringLiteral("1.00"));
    // Damaged input never fails the read; the status stays Ok.
    QCOMPARE(r.status, UnitReadStatus::Ok);
    int withText = 0;
    for (const MainVoc &m : r.vocs)
        withText += m.Foreign.isEmpty() ? 0 : 1;
    QCOMPARE(withText, mains);
    // At least the two slots of an empty unit are present.
    QVERIFY(r.vocs.size() >= 2);
    QCOMPARE(r.vocs[0].Foreign, firstForeign);
    // The orphan secondary line never lands in the first entry.
    for (const SubItem &s : r.vocs[0].SubItems)
        QVERIFY(s.Foreign != QLatin1String("orphan"));
    QCOMPARE(r.props.Created, created);
    QCOMPARE(r.props.LastTest, lastTest);
}

void TestUnitFile::versionLines_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("conflict");
    // Versions up to the program's own "1.00" load, and any newer one is a format conflict.
    QTest::addRow("current") << "v1.00" << false;
    QTest::addRow("older") << "v0.50" << false;
    QTest::addRow("newer") << "v1.01" << true;
    QTest::addRow("much newer") << "v2.00" << true;
}

void TestUnitFile::versionLines()
{
    QFETCH(QString, version);
    QFETCH(bool, conflict);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = annaPath(QStringLiteral("v.wdu"));
    QVERIFY(writeBytes(path,
                       quotedLines({ version, "i0;01.02.2003;1;00.00.0000", "i1;neu", "i2;", "1<;>M<;>a<;>A<;><;>" })));
    // Records the order of the calls a conflict makes.
    QStringList calls;
    // The hook replaces the conflict window and checks the start of its text.
    Files_SetFormatConflictWindow([&](const QString &title, const QString &text) {
        calls << QStringLiteral("window:") + title;
        QVERIFY(text.startsWith(QStringLiteral("Eine Datei kann nicht geladen werden, da ihr Format aktueller ist")));
    });
    Files_SetEditorCloseHook([&] { calls << QStringLiteral("editor closed"); });
    Files_SetLessonManagerCloseHook([&] { calls << QStringLiteral("lesson manager closed"); });
    AppState.loadPurpose = 2;
    // The editor state before the load, so the test can tell whether a refused load touched it.
    AppState.editor.props.Description = QStringLiteral("before");
    AppState.editor.unitPath = QStringLiteral("Anna/old.wdu");

    const UnitLoad result = Files_LoadUnit(path);
    // The hooks capture the local calls list by reference, so they are removed before it goes out
    // of scope.
    Files_SetFormatConflictWindow(nullptr);
    Files_SetEditorCloseHook(nullptr);
    Files_SetLessonManagerCloseHook(nullptr);

    if (conflict) {
        QCOMPARE(result, UnitLoad::FormatConflict);
        // The window comes first, then the editor closes, then the lesson manager.
        QCOMPARE(calls, QStringList({ "window:Format-Versionskonflikt", "editor closed", "lesson manager closed" }));
        // The entries are reset to the empty two-slot unit, while the editor's description and
        // path keep their old values.
        QVERIFY(UnitVocs.size() == 2 && UnitVocs[0].Foreign.isEmpty());
        QCOMPARE(AppState.editor.props.Description, QStringLiteral("before"));
        QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/old.wdu"));
    } else {
        QCOMPARE(result, UnitLoad::Loaded);
        QVERIFY(calls.isEmpty());
        QCOMPARE(UnitVocs[0].Foreign, QStringLiteral("a"));
        // The description is taken from the file's third line.
        QCOMPARE(AppState.editor.props.Description, QStringLiteral("neu"));
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::loadPurposes_data()
{
    QTest::addColumn<int>("purpose");
    QTest::addColumn<bool>("toEditor");
    QTest::addColumn<bool>("toStudy");
    QTest::addColumn<bool>("pathSet");
    QTest::addColumn<bool>("datesFromFile");
    // Purpose 0 fills the editor's entries and description but not its path. Its dates are today's
    // creation date and the never-tested "00.00.0000".
    QTest::addRow("0 import into the editor") << 0 << true << false << false << false;
    // Purposes 1 and 7 store only the entries.
    QTest::addRow("1 nothing stored") << 1 << false << false << false << false;
    QTest::addRow("2 editor") << 2 << true << false << true << true;
    // Purposes 3 and 4 fill the study state, with the path and the file's dates.
    QTest::addRow("3 test") << 3 << false << true << true << true;
    QTest::addRow("4 learning") << 4 << false << true << true << true;
    QTest::addRow("7 unknown purpose") << 7 << false << false << false << false;
}

void TestUnitFile::loadPurposes()
{
    QFETCH(int, purpose);
    QFETCH(bool, toEditor);
    QFETCH(bool, toStudy);
    QFETCH(bool, pathSet);
    QFETCH(bool, datesFromFile);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = annaPath(QStringLiteral("example.wdu"));
    QVERIFY(QFile::copy(testData("lessonfiles/example.wdu"), path));
    AppState.loadPurpose = purpose;
    Files_LoadUnitToArray(path);

    QCOMPARE(UnitVocs[1].Foreign, QStringLiteral("pun")); // the entries arrive whatever the purpose
    // The state the purpose writes to. For purposes that store nothing, only its path is checked
    // below.
    const UnitProps &target = toStudy ? AppState.study.Props : AppState.editor.props;
    const QString unitPath = toStudy ? AppState.study.UnitPath : AppState.editor.unitPath;
    if (toEditor || toStudy) {
        QCOMPARE(target.Description, QStringLiteral("Englisch: Dichtkunst und Analyse von Gedichten"));
        // Unit_Today gives today's date in the same form as the file's dates.
        QCOMPARE(target.Created, datesFromFile ? QStringLiteral("14.07.2002") : Unit_Today());
        QCOMPARE(target.LastTest, datesFromFile ? QStringLiteral("14.07.2002") : QStringLiteral("00.00.0000"));
    }
    QCOMPARE(unitPath, pathSet ? QStringLiteral("Anna/example.wdu") : QString());
    if (!toEditor)
        QVERIFY(AppState.editor.props.Description.isEmpty());
    if (!toStudy)
        QVERIFY(AppState.study.Props.Description.isEmpty() && AppState.study.UnitPath.isEmpty());
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::loadFailures()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    AppState.loadPurpose = 2;
    // Entries left over from before, so the test sees that a failed load clears them.
    UnitVocs = gapVocs();
    // The report holds the message, the function name with its path and the text of error 53, and
    // it is not fatal.
    QCOMPARE(Files_LoadUnit(annaPath(QStringLiteral("missing.wdu"))), UnitLoad::Failed);
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler beim Laden der Lektion.")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Module1_Files_LoadUnitToArray(")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler 53: Datei nicht gefunden")));
    QVERIFY(!env.reports[0].fatal);
    QVERIFY(UnitVocs.size() == 2 && UnitVocs[0].Foreign.isEmpty()); // reset, nothing invented
    QVERIFY(AppState.editor.unitPath.isEmpty());
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::tooManyEntries()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // 32767 record lines still load; one more is refused with a message.
    QStringList lines { "v1.00", "i0;01.02.2003;32768;00.00.0000", "i1;", "i2;" };
    for (int i = 1; i <= kUnitMaxEntries; ++i)
        lines << QStringLiteral("%1<;>M<;>w%1<;>W%1<;><;>").arg(i);
    const QString path = annaPath(QStringLiteral("big.wdu"));
    QVERIFY(writeBytes(path, quotedLines(lines)));
    QCOMPARE(Files_LoadUnit(path), UnitLoad::Loaded);
    // Each main line gives one slot.
    QCOMPARE(UnitVocs.size(), size_t(kUnitMaxEntries));

    // One secondary line more makes 32768 record lines, one over the limit.
    lines << QStringLiteral("32767.0<;>S<;>one<;>too many<;><;>");
    QVERIFY(writeBytes(path, quotedLines(lines)));
    env.prompter.expectMessage(QStringLiteral("enthält mehr als 32767 Vokabeln und kann nicht geladen werden"));
    QCOMPARE(Files_LoadUnit(path), UnitLoad::Refused);
    // A refused load leaves the empty two-slot unit.
    QCOMPARE(UnitVocs.size(), size_t(2));

    // The writer refuses such a unit too and leaves the file alone.
    UnitVocs.assign(size_t(kUnitMaxEntries), main(QStringLiteral("a"), QStringLiteral("b")));
    UnitVocs[0].SubItems[0] = sub(QStringLiteral("c"), QStringLiteral("d"));
    const QByteArray before = readBytes(path);
    env.prompter.expectMessage(QStringLiteral("kann nicht gespeichert werden"));
    // With no question asked and mode 1, the save is refused and returns false.
    QVERIFY(!Files_SaveUnit(path, false, 1));
    QCOMPARE(readBytes(path), before);
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::overwriteQuestions_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("answerOverwrite"); // 1 yes, 0 no, -1 not asked
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("answerReset"); // 1 yes, 0 no, -1 not asked
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("reset");
    // The overwrite question is answered No, so nothing is written and nothing else changes.
    QTest::addRow("question answered No: nothing happens") << true << 0 << 0 << -1 << false << false;
    // Mode 0 resets progress without a second question and mode 1 keeps it. Mode 2 asks, here with
    // question false so no overwrite question comes first.
    QTest::addRow("question Yes, mode 0 resets") << true << 1 << 0 << -1 << true << true;
    QTest::addRow("question Yes, mode 1 keeps") << true << 1 << 1 << -1 << true << false;
    QTest::addRow("no question, mode 2 Yes resets") << false << -1 << 2 << 1 << true << true;
    QTest::addRow("no question, mode 2 No keeps") << false << -1 << 2 << 0 << true << false;
}

void TestUnitFile::overwriteQuestions()
{
    QFETCH(bool, question);
    QFETCH(int, answerOverwrite);
    QFETCH(int, mode);
    QFETCH(int, answerReset);
    QFETCH(bool, written);
    QFETCH(bool, reset);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = annaPath(QStringLiteral("Eng/example.wdu"));
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna/Eng"));
    QVERIFY(QFile::copy(testData("lessonfiles/example.wdu"), path));
    QFile::setPermissions(path, QFile::ReadOwner); // read-only: the writer clears that first
    // A companion file beside the unit, with its own log entry, so a reset can be seen to drop
    // both.
    QVERIFY(writeBytes(annaPath(QStringLiteral("Eng/example.wd1")), "x"));
    // Each entry is the unit name followed by its list of score and date text.
    AppState.tendencies = { { QStringLiteral("Anna/Eng/example.wdu"), { { 80, QStringLiteral("01.01.24 10:00") } } },
                            { QStringLiteral("Anna/Eng/example.wd1"), { { 50, QStringLiteral("02.01.24 10:00") } } } };
    const QByteArray before = readBytes(path);

    AppState.loadPurpose = 2;
    QCOMPARE(Files_LoadUnit(path), UnitLoad::Loaded);
    // An edited, unsaved unit whose stored path points elsewhere, so the path moves to the target
    // only if a write happens.
    UnitVocs[0].Foreign = QStringLiteral("sonnets");
    AppState.editor.changed = true;
    AppState.editor.unitPath = QStringLiteral("Anna/elsewhere.wdu");

    if (answerOverwrite >= 0)
        env.prompter.expectMessage(QStringLiteral("Eine Datei \"example.wdu\" ist bereits vorhanden.\n"
                                                  "Soll sie überschrieben werden?"),
                                   answerOverwrite ? MsgResult::Yes : MsgResult::No);
    if (answerReset >= 0)
        env.prompter.expectMessage(
            QStringLiteral("Sollen die benutzerspezifischen Tendenzwerte\n"
                           "dieser Datei ebenfalls gelöscht werden?\n\n"
                           "Wählen Sie \"Ja\", wenn sich der Inhalt der Datei stark geändert hat\n"
                           "Wählen Sie \"Nein\", wenn die Datei nur geringe Änderungen erfahren hat"),
            answerReset ? MsgResult::Yes : MsgResult::No);
    QCOMPARE(Files_SaveUnit(path, question, mode), written);
    // Every question is a Yes/No exclamation under one of the two titles.
    for (const MsgRequest &m : env.prompter.messages) {
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.buttons, MsgButtons::YesNo);
        QVERIFY(m.title == QStringLiteral("Datei vorhanden") || m.title == QStringLiteral("Überschreiben bestätigen"));
    }

    const QByteArray after = readBytes(path);
    if (!written) {
        QCOMPARE(after, before);
        QVERIFY(AppState.editor.changed);
        QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/elsewhere.wdu"));
        WENDREL_VERIFY_CLEAN(env);
        return;
    }
    QVERIFY(after.contains("\"1<;>M<;>sonnets<;>"));
    const QByteArray line2 = reset ? ("\"i0;" + Unit_Today().toLatin1() + ";4;00.00.0000\"\r\n")
                                   : QByteArray("\"i0;14.07.2002;4;14.07.2002\"\r\n");
    QVERIFY2(after.contains(line2), after.constData());
    // A reset drops the log entries of both the unit and its companion.
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Eng/example.wdu")) < 0, reset);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Eng/example.wd1")) < 0, reset);
    QCOMPARE(AppState.editor.props.LastTest, reset ? QStringLiteral("00.00.0000") : QStringLiteral("14.07.2002"));
    QVERIFY(!AppState.editor.changed);
    // After a write the stored path is the target's, relative to the users folder.
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Eng/example.wdu"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::newFileKeepsProgress_data()
{
    QTest::addColumn<int>("mode");
    QTest::addRow("mode 0") << 0;
    QTest::addRow("mode 1") << 1;
    QTest::addRow("mode 2") << 2;
}

void TestUnitFile::newFileKeepsProgress()
{
    // Without a file at the target there is nothing to overwrite: no question is asked,
    // whatever the mode, and the unit's dates and logged results stay as they are.
    QFETCH(int, mode);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    UnitVocs = gapVocs();
    AppState.editor.props.Created = QStringLiteral("01.01.2020");
    AppState.editor.props.LastTest = QStringLiteral("02.02.2022");
    AppState.tendencies = { { QStringLiteral("Anna/neu.wdu"), { { 80, QStringLiteral("01.01.24 10:00") } } } };
    const QString path = annaPath(QStringLiteral("neu.wdu"));
    // The question flag is on and the mode varies, yet nothing is asked because no file is there.
    QVERIFY(Files_SaveUnit(path, true, mode));
    QVERIFY(readBytes(path).startsWith(quotedLines({ "v1.00", "i0;01.01.2020;5;02.02.2022" })));
    QCOMPARE(AppState.editor.props.Created, QStringLiteral("01.01.2020"));
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/neu.wdu")), 0);
    QVERIFY(env.prompter.messages.isEmpty());
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::writeFailureLeavesFile()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    UnitVocs = gapVocs();
    AppState.editor.props.Created = QStringLiteral("01.01.2020");
    AppState.editor.props.LastTest = QStringLiteral("00.00.0000");
    AppState.editor.changed = true;

    // A missing folder: reported, nothing written, editor state unchanged.
    QVERIFY(!Files_SaveUnit(annaPath(QStringLiteral("gone/x.wdu")), true, 0));
    QCOMPARE(env.reports.size(), 1);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler beim Speichern der Lektion.")));
    // The report holds the text of error 76.
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler 76: Pfad nicht gefunden")));
    QVERIFY(AppState.editor.changed);
    QVERIFY(AppState.editor.unitPath.isEmpty());
    // The writer does not create missing folders.
    QVERIFY(!QFileInfo::exists(annaPath(QStringLiteral("gone"))));

    // A target that cannot be replaced (a folder of that name, with content): the
    // progress of the unit is not reset either, because nothing was written.
    env.reports.clear();
    const QString dir = annaPath(QStringLiteral("blocked.wdu"));
    QDir().mkpath(dir + QStringLiteral("/inner"));
    AppState.tendencies = { { QStringLiteral("Anna/blocked.wdu"), { { 80, QStringLiteral("01.01.24 10:00") } } } };
    // No overwrite question, and mode 0, which would reset progress after a write.
    QVERIFY(!Files_SaveUnit(dir, false, 0));
    QCOMPARE(env.reports.size(), 1);
    // The log entry stays, because nothing was written.
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/blocked.wdu")), 0);
    QCOMPARE(AppState.editor.props.Created, QStringLiteral("01.01.2020"));
    // The blocking folder and its content stay in place.
    QVERIFY(QFileInfo(dir + QStringLiteral("/inner")).isDir());
    env.reports.clear();
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::unsafeCharactersStayOnTheirLine()
{
    // Line breaks never reach a record line (they would split it), bare LF breaks of the
    // notes become "#", and characters outside Windows-1252 become "?".
    std::vector<MainVoc> vocs { main(QStringLiteral("a\nb"), QStringLiteral("c\r\nd"), QString(),
                                     QStringLiteral("日本")),
                                main(QString(), QString()) };
    // The UnitProps fields go in order: description, intro, creation date, last test date.
    UnitProps props { QStringLiteral("eine\nZeile"), QStringLiteral("x\ny\r\nz"), QStringLiteral("01.01.2020"),
                      QStringLiteral("00.00.0000") };
    const QByteArray bytes = Unit_Serialize(vocs, props, QStringLiteral("1.00"));
    // In record fields and the description every break, LF or CRLF, becomes a space, while in the
    // intro both become '#'. Each of the two characters outside the code page becomes one '?'.
    QCOMPARE(bytes,
             quotedLines(
                 { "v1.00", "i0;01.01.2020;1;00.00.0000", "i1;eine Zeile", "i2;x#y#z", "1<;>M<;>a b<;>c d<;><;>??" }));
}

void TestUnitFile::headerReaders()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString example = testData("lessonfiles/example.wdu");
    QCOMPARE(FileWDU_GetFormatVersion(example), QStringLiteral("1.00"));
    QCOMPARE(FileWDU_GetPropDescription(example), QStringLiteral("Englisch: Dichtkunst und Analyse von Gedichten"));
    // The intro keeps its '#' form; the breaks are not turned back into CRLF.
    QCOMPARE(FileWDU_GetPropIntro(testData("lessonfiles/notes.wdu")),
             QStringLiteral("Erster Absatz über Übungen.##Zweiter Absatz: «Grüße»#"));

    // An old file: "0.00", and no description without a report.
    QCOMPARE(FileWDU_GetFormatVersion(testData("lessonfiles/old000.wdu")), QStringLiteral("0.00"));
    QCOMPARE(FileWDU_GetPropDescription(testData("lessonfiles/old000.wdu")), QString());
    // A newer format: no description either.
    const QString newer = annaPath(QStringLiteral("newer.wdu"));
    QVERIFY(writeBytes(newer, quotedLines({ "v1.01", "i0;01.02.2003;0;00.00.0000", "i1;x", "i2;y" })));
    QCOMPARE(FileWDU_GetPropIntro(newer), QString());
    // Placed here, the clean check covers the calls above, which must report nothing.
    WENDREL_VERIFY_CLEAN(env);

    // Failures are reported and give "".
    QCOMPARE(FileWDU_GetFormatVersion(annaPath(QStringLiteral("missing.wdu"))), QString());
    const QString empty = annaPath(QStringLiteral("empty.wdu"));
    QVERIFY(writeBytes(empty, QByteArray()));
    // An empty file gives "", and its report names the function and the path.
    QCOMPARE(FileWDU_GetFormatVersion(empty), QString());
    const QString short3 = annaPath(QStringLiteral("short.wdu"));
    QVERIFY(writeBytes(short3, quotedLines({ "v1.00", "i0;01.02.2003;0;00.00.0000", "i1;x" })));
    QCOMPARE(FileWDU_GetPropDescription(short3), QStringLiteral("x"));
    QCOMPARE(FileWDU_GetPropIntro(short3), QString());
    // Three reports in order: the missing file, the empty file and the missing intro line.
    QCOMPARE(env.reports.size(), 3);
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Ermitteln der Formatversion fehlgeschlagen.")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("besitzt ein ungültiges Format oder ist defekt.")));
    QVERIFY(env.reports[1].entry.contains(QStringLiteral("Module1_FileWDU_GetFormatVersion(") + empty));
    QVERIFY(env.reports[2].entry.contains(QStringLiteral("Fehler beim Auslesern der Dateibeschreibung.")));
    QVERIFY(env.reports[2].entry.contains(QStringLiteral("Module1_FileWDU_GetPropIntro(") + short3));
    // The expected reports are removed; no clean check follows.
    env.reports.clear();
}

void TestUnitFile::changeLastTest()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = annaPath(QStringLiteral("example.wdu"));
    const QByteArray before = readBytes(testData("lessonfiles/example.wdu"));
    QVERIFY(writeBytes(path, before));
    // The file is made read-only, and the date is still written.
    QFile::setPermissions(path, QFile::ReadOwner);
    FileWDU_ChangePropLastTest(path, QStringLiteral("24.12.2024"));
    QByteArray expected = before;
    expected.replace("i0;14.07.2002;4;14.07.2002", "i0;14.07.2002;4;24.12.2024");
    QCOMPARE(readBytes(path), expected);

    // A never-tested companion file gets its first date.
    const QString wd1 = annaPath(QStringLiteral("notes.wd1"));
    QVERIFY(QFile::copy(testData("lessonfiles/notes.wdu"), wd1));
    // The never-tested notes fixture, here under a ".wd1" name, gets its first date.
    FileWDU_ChangePropLastTest(wd1, QStringLiteral("01.03.2024"));
    QVERIFY(readBytes(wd1).startsWith(quotedLines({ "v1.00", "i0;03.02.2024;3;01.03.2024" })));
    // The file keeps its size, so the new date took exactly the place of the old one.
    QCOMPARE(readBytes(wd1).size(), readBytes(testData("lessonfiles/notes.wdu")).size());
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::changeLastTestWhereTheFieldStands_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("expected");
    QTest::addRow("written form") << "i0;14.07.2002;4;00.00.0000"
                                  << "i0;14.07.2002;4;24.12.2024";
    QTest::addRow("empty last test") << "i0;14.07.2002;1;"
                                     << "i0;14.07.2002;1;24.12.2024";
    QTest::addRow("short last test") << "i0;14.07.2002;12;1.1.03"
                                     << "i0;14.07.2002;12;24.12.2024";
    // A five-digit count moves the date further right, and the new date still lands in its place.
    QTest::addRow("long count") << "i0;14.07.2002;32767;01.01.2003"
                                << "i0;14.07.2002;32767;24.12.2024";
    QTest::addRow("short created") << "i0;;3;01.01.2003"
                                   << "i0;;3;24.12.2024";
    // Lines not of the written form: the date goes where the reader finds it, the last
    // ten characters of a line of the written length, the fourth field of a shorter one.
    QTest::addRow("long last test") << "i0;14.07.2002;4;01.01.2003 extra"
                                    << "i0;14.07.2002;4;01.01.24.12.2024";
    // A ';' inside the creation date makes an extra field, but the last ten characters are still
    // the date.
    QTest::addRow("separator in created") << "i0;14.07.20;2;4;01.01.2003"
                                          << "i0;14.07.20;2;4;24.12.2024";
    // On a shorter line the fourth field is replaced and what followed it, ";x", is dropped.
    QTest::addRow("short line, fifth field") << "i0;1.1.02;4;1.1.03;x"
                                             << "i0;1.1.02;4;24.12.2024";
    QTest::addRow("short line grows to written length") << "i0;14.07.2002;12;1.1;xx"
                                                        << "i0;14.07.2002;12;24.12.2024";
}

void TestUnitFile::changeLastTestWhereTheFieldStands()
{
    // Only the LastTest date changes, and the reader reads back the date written; when
    // the line's length changes it is rewritten, and every other byte of the file stays.
    QFETCH(QString, line2);
    QFETCH(QString, expected);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = annaPath(QStringLiteral("feld.wdu"));
    const QStringList rest
        = { QStringLiteral("i1;Beschreibung"), QStringLiteral("i2;"), QStringLiteral("1<;>M<;>a<;>b<;><;>") };
    QVERIFY(writeBytes(path, quotedLines(QStringList { QStringLiteral("v1.00"), line2 } + rest)));
    FileWDU_ChangePropLastTest(path, QStringLiteral("24.12.2024"));
    QCOMPARE(readBytes(path), quotedLines(QStringList { QStringLiteral("v1.00"), expected } + rest));
    // Reading back gives the new date, so the date goes where the reader looks for it.
    QCOMPARE(Unit_ReadFile(path, QStringLiteral("1.00")).props.LastTest, QStringLiteral("24.12.2024"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestUnitFile::changeLastTestRefusesDamagedFile()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString old = annaPath(QStringLiteral("old.wdu"));
    const QByteArray oldBytes = readBytes(testData("lessonfiles/old000.wdu"));
    QVERIFY(writeBytes(old, oldBytes));
    // An old-format file is left unchanged, and its report names the function with the path and
    // the date.
    FileWDU_ChangePropLastTest(old, QStringLiteral("24.12.2024"));
    QCOMPARE(readBytes(old), oldBytes);
    // A missing file is not created.
    FileWDU_ChangePropLastTest(annaPath(QStringLiteral("missing.wdu")), QStringLiteral("24.12.2024"));
    QVERIFY(!QFileInfo::exists(annaPath(QStringLiteral("missing.wdu"))));
    // A file larger than any unit is refused without being read whole.
    const QString huge = annaPath(QStringLiteral("huge.wdu"));
    {
        QFile f(huge);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(quotedLines({ QStringLiteral("v1.00"), QStringLiteral("i0;01.01.2020;1;01.01.2020;") })) > 0);
        // The file starts validly, then resize makes it larger than kUnitMaxFileBytes.
        QVERIFY(f.resize(kUnitMaxFileBytes + 1));
    }
    // The file is refused on its size alone; its size and start stay as they were.
    FileWDU_ChangePropLastTest(huge, QStringLiteral("24.12.2024"));
    QCOMPARE(QFileInfo(huge).size(), kUnitMaxFileBytes + 1);
    QVERIFY(readBytes(huge).startsWith(quotedLines({ QStringLiteral("v1.00"), QStringLiteral("i0;01.01.2020;1;01.01.2020;") })));
    // Three reports: the first for the old file and the last for the size.
    QCOMPARE(env.reports.size(), 3);
    QVERIFY(env.reports[2].entry.contains(QStringLiteral("größer als")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Fehler beim Aktualisieren der Datei.")));
    QVERIFY(env.reports[0].entry.contains(QStringLiteral("Module1_FileWDU_ChangePropLastTest(") + old
                                          + QStringLiteral(", 24.12.2024)")));
    env.reports.clear();
}

void TestUnitFile::rewriteSurvivesKill()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    const QString path = annaPath(QStringLiteral("big.wdu"));
    std::vector<MainVoc> vocs;
    // 20000 main entries with non-ASCII text, for a large file.
    for (int i = 0; i < 20000; ++i)
        vocs.push_back(main(QStringLiteral("Wort %1 mit Umlauten äöü").arg(i), QStringLiteral("word %1").arg(i)));
    UnitProps props { QString(), QString(), QStringLiteral("01.01.2020"), QStringLiteral("00.00.0000") };
    const QByteArray oldBytes = Unit_Serialize(vocs, props, QStringLiteral("1.00"));
    vocs[0].Foreign = QStringLiteral("geändert");
    const QByteArray newBytes = Unit_Serialize(vocs, props, QStringLiteral("1.00"));
    const QByteArray dated = QByteArray(oldBytes).replace("00.00.0000", "24.12.2024"); // only in line 2

    int keptOld = 0;
    // Each delay restores the old file and kills the save; the file must be all old or all new.
    // The same is then done for the date update.
    for (int delay : crashDelays()) {
        QVERIFY(writeBytes(path, oldBytes));
        UnitVocs = vocs;
        AppState.editor.props = props;
        QVERIFY(killDuring([&] { Files_SaveUnit(path, false, 1); }, delay));
        const QByteArray after = readBytes(path);
        QVERIFY2(after == oldBytes || after == newBytes, qPrintable(QStringLiteral("delay %1").arg(delay)));
        // Only printed: how many rounds keep the old file depends on timing.
        keptOld += after == oldBytes ? 1 : 0;

        QVERIFY(writeBytes(path, oldBytes));
        QVERIFY(killDuring([&] { FileWDU_ChangePropLastTest(path, QStringLiteral("24.12.2024")); }, delay));
        const QByteArray afterDate = readBytes(path);
        QVERIFY2(afterDate == oldBytes || afterDate == dated, qPrintable(QStringLiteral("delay %1").arg(delay)));
    }
    qInfo("unit rewrite killed before completion in %d of %d rounds", keptOld, int(crashDelays().size()));
    WENDREL_VERIFY_CLEAN(env);
}

// Builds main() with a QCoreApplication, so the cases run without a GUI application object.
QTEST_GUILESS_MAIN(TestUnitFile)
#include "tst_unitfile.moc"
