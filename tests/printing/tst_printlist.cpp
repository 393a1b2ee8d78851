// The print list and its pages: which entries are printed and in which direction, how
// the list is cut into pages, the lines-per-page field, and the drawing steps of a page.

#include "printing/printlist.h"
#include "printing/printpage.h"

#include <QtTest>

class TestPrintList : public QObject {
    Q_OBJECT
private slots:
    void collect_data();
    void collect();
    void paging_data();
    void paging();
    void changeCount_data();
    void changeCount();
    void countCheck();
    void texts();
    void pageSteps();
    void fontsOfTheLines();
};

namespace {

// A unit written as "foreign=native" texts, sub entries after ">" of their main entry:
// { "a=b", ">c=d", "=x" } is main a/b with sub c/d, then main with an empty foreign text.
std::vector<MainVoc> unit(const QStringList &entries)
{
    std::vector<MainVoc> vocs;
    // The entry is taken by value so the leading ">" can be removed from the copy.
    for (QString e : entries) {
        const bool sub = e.startsWith(QLatin1Char('>'));
        if (sub)
            e.remove(0, 1);
        // The text before the first "=" is foreign and everything after it is native, so "a=b=c"
        // gives the native text "b=c". Without "=" the native text is empty.
        const QString foreign = e.section(QLatin1Char('='), 0, 0);
        const QString native = e.section(QLatin1Char('='), 1);
        // A sub entry attaches to the last main entry, so every ">" entry must follow a main
        // entry.
        if (sub)
            vocs.back().SubItems.push_back(SubItem { foreign, native, QStringLiteral("p"), QStringLiteral("r") });
        else
            vocs.push_back(MainVoc { foreign, native, QStringLiteral("p"), QStringLiteral("r"), {} });
    }
    return vocs;
}

// The list as "left|right", a sub entry's line indented by two blanks.
QStringList shown(const std::vector<PrintLine> &list)
{
    QStringList out;
    for (const PrintLine &l : list)
        out << (l.isSub ? QStringLiteral("  ") : QString()) + l.left + QLatin1Char('|') + l.right;
    return out;
}

} // namespace

void TestPrintList::collect_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("foreignFirst");
    QTest::addColumn<QStringList>("expected");

    // ">=leer" has an empty foreign text and is dropped, while the other sub entries stay under
    // their main entry.
    const QStringList mixed = { "to go=gehen", ">went=ging", ">=leer", ">gone=gegangen", "house=Haus" };
    QTest::addRow("sub entries after their main entry")
        << mixed << true << QStringList { "to go|gehen", "  went|ging", "  gone|gegangen", "house|Haus" };
    // With native first, both texts swap for main and sub entries alike; the indentation is
    // unchanged.
    QTest::addRow("native on the left") << mixed << false
                                        << QStringList { "gehen|to go", "  ging|went", "  gegangen|gone",
                                                         "Haus|house" };
    // An empty main entry is dropped together with its complete sub entry, and no empty line is
    // left at the top.
    QTest::addRow("empty first main entry leaves no empty top line")
        << QStringList { "=", ">x=y", "dog=Hund" } << true << QStringList { "dog|Hund" };
    // A main entry missing either text drops all its sub entries, even complete ones, so only
    // "dog" and its sub entry remain.
    QTest::addRow("incomplete main entry takes its complete sub entries along")
        << QStringList { "cat=", ">kitten=Kätzchen", "=Maus", ">mice=Mäuse", "dog=Hund", ">puppy=Welpe" } << true
        << QStringList { "dog|Hund", "  puppy|Welpe" };
    // Blanks count as text, so " = " is printed and not treated as empty.
    QTest::addRow("blanks are text") << QStringList { " = " } << true << QStringList { " | " };
    // When nothing is printable the list still holds one empty line, so a page with a lone dash
    // can be printed.
    QTest::addRow("nothing printable: one empty line")
        << QStringList { "=", ">a=b", "only foreign=" } << true << QStringList { "|" };
    QTest::addRow("no entries at all") << QStringList {} << false << QStringList { "|" };
}

void TestPrintList::collect()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, foreignFirst);
    QFETCH(QStringList, expected);
    QCOMPARE(shown(Printer_CollectList(unit(entries), foreignFirst)), expected);
}

void TestPrintList::paging_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QList<int>>("counts"); // lines of each page

    // Each page holds perPage lines except the last, which takes the rest: 120 at 50 gives 50, 50
    // and 20.
    QTest::addRow("120 at 50") << 120 << 50 << QList<int> { 50, 50, 20 };
    QTest::addRow("exactly 50") << 50 << 50 << QList<int> { 50 };
    QTest::addRow("51 at 50") << 51 << 50 << QList<int> { 50, 1 };
    QTest::addRow("one line") << 1 << 10 << QList<int> { 1 };
    QTest::addRow("100 at 10") << 100 << 10 << QList<int>(10, 10);
    // 37 lines at 17 give pages of 17 and 17, then 37 − 34 = 3.
    QTest::addRow("37 at 17") << 37 << 17 << QList<int> { 17, 17, 3 };
}

void TestPrintList::paging()
{
    QFETCH(int, lines);
    QFETCH(int, perPage);
    QFETCH(QList<int>, counts);
    // Page numbers start at 1. page.first is the 0-based index of the page's first line and must
    // follow on from the previous page. The counts must add up to all lines.
    const int pages = Printer_PageCount(lines, perPage);
    QCOMPARE(pages, int(counts.size()));
    int next = 0;
    for (int p = 1; p <= pages; ++p) {
        const PageLines page = Printer_PageLines(lines, perPage, p);
        QCOMPARE(page.first, next);
        QCOMPARE(page.count, counts[p - 1]);
        next += page.count;
    }
    QCOMPARE(next, lines);
}

void TestPrintList::changeCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("button"); // 0 "+", 1 "-"
    QTest::addColumn<QString>("expected");

    // "+" and "-" alike set an empty field, or one below 10, to 10, and a field above 50 to 50.
    // Only a value inside the range moves by one, and it stops at the bounds.
    QTest::addRow("+ on empty") << "" << 0 << "10";
    QTest::addRow("- on empty") << "" << 1 << "10";
    QTest::addRow("+ below the range") << "3" << 0 << "10";
    QTest::addRow("- above the range") << "99" << 1 << "50";
    QTest::addRow("+ above the range") << "51" << 0 << "50";
    QTest::addRow("+ at 50") << "50" << 0 << "50";
    QTest::addRow("- at 10") << "10" << 1 << "10";
    QTest::addRow("+ at 10") << "10" << 0 << "11";
    QTest::addRow("- at 50") << "50" << 1 << "49";
    // "09" is read as 9, which is below the range, so it becomes 10.
    QTest::addRow("leading zero") << "09" << 0 << "10";
}

void TestPrintList::changeCount()
{
    QFETCH(QString, text);
    QFETCH(int, button);
    QFETCH(QString, expected);
    QCOMPARE(Printer_ChangeCount(text, button), expected);
}

void TestPrintList::countCheck()
{
    // Printer_CountOf reads the leading digits: "07" gives 7, "12x" gives 12, and an empty text
    // gives 0, which is invalid.
    QCOMPARE(Printer_CountOf(QString()), 0);
    QCOMPARE(Printer_CountOf(QStringLiteral("07")), 7);
    QCOMPARE(Printer_CountOf(QStringLiteral("12x")), 12);
    QVERIFY(!Printer_CountIsValid(0));
    QVERIFY(!Printer_CountIsValid(9));
    // Valid counts run from 10 to 50 inclusive.
    QVERIFY(Printer_CountIsValid(10));
    QVERIFY(Printer_CountIsValid(50));
    QVERIFY(!Printer_CountIsValid(51));
}

void TestPrintList::texts()
{
    // Without a unit path the footer names the unit "Unbenannt" with the user's name in brackets.
    // With a path it shows the path as given.
    QCOMPARE(Printer_FooterText(QString(), QStringLiteral("Anna")), QStringLiteral("Lektion: Unbenannt (Anna)"));
    QCOMPARE(Printer_FooterText(QStringLiteral("Anna/Englisch/Verben.wdu"), QStringLiteral("Anna")),
             QStringLiteral("Lektion: Anna/Englisch/Verben.wdu"));
    QCOMPARE(Printer_TitleText(QStringLiteral("https://x.example")),
             QStringLiteral("https://x.example - kostenloser Vokabeltrainer für Linux"));
    QCOMPARE(Printer_PageNumberText(2, 3), QStringLiteral("Seite 2/3"));
}

namespace {

// The page is 11400 × 16350 twips, with Arial 10 as the standard font and four user fonts. Foreign
// and Native pick the bold serif and the italic mono font in fontsOfTheLines.
PrintSetup a4Setup()
{
    PrintSetup s;
    s.width = 11400;
    s.height = 16350;
    s.standardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 10 };
    s.userFonts = { FontSetting { QStringLiteral("Liberation Serif"), 1, 0, 12 },
                    FontSetting { QStringLiteral("Liberation Mono"), 0, 1, 9 },
                    FontSetting { QStringLiteral("Pron"), 0, 0, 8 }, FontSetting { QStringLiteral("Rem"), 0, 0, 8 } };
    s.title = QStringLiteral("Titel");
    s.footer = QStringLiteral("Fuß");
    return s;
}

std::vector<PrintLine> numberedLines(int count)
{
    std::vector<PrintLine> list;
    // Line i has the texts "Li" and "Ri", and every third line (3, 6, …) is a sub entry.
    for (int i = 1; i <= count; ++i)
        list.push_back({ QStringLiteral("L%1").arg(i), QStringLiteral("R%1").arg(i), i % 3 == 0 });
    return list;
}

// Returns the first text step with exactly this text, or null. The checks rely on each vocabulary
// text appearing once per page.
const PrintStep *textStep(const std::vector<PrintStep> &steps, const QString &text)
{
    for (const PrintStep &s : steps) {
        if (s.kind == PrintStep::Kind::Text && s.text == text)
            return &s;
    }
    return nullptr;
}

} // namespace

void TestPrintList::pageSteps()
{
    const PrintSetup setup = a4Setup();
    const std::vector<PrintLine> list = numberedLines(120);
    // Page 3 of 120 lines at 50 lines per page.
    const std::vector<PrintStep> steps = Printer_PageSteps(setup, list, 50, 3);

    // Head: logo, title, page number and the rule under them.
    QCOMPARE(steps.front().kind, PrintStep::Kind::Logo);
    QCOMPARE(steps.front().rect, QRect(10, 200, 2055, 240));
    const PrintStep *title = textStep(steps, QStringLiteral("Titel"));
    QVERIFY(title);
    // The title is bold Arial, one point above the standard size of 10, at y 450. The page number
    // sits at the same y, 2200 twips from the right edge.
    QCOMPARE(title->pos, QPoint(0, 450));
    QCOMPARE(title->font, (FontSetting { QStringLiteral("Arial"), 1, 0, 11 }));
    const PrintStep *number = textStep(steps, QStringLiteral("Seite 3/3"));
    QVERIFY(number);
    QCOMPARE(number->pos, QPoint(11400 - 2200, 450));
    QCOMPARE(number->font, (FontSetting { QStringLiteral("Arial"), 0, 0, 11 }));

    QList<QLine> rules;
    for (const PrintStep &s : steps) {
        if (s.kind == PrintStep::Kind::Rule)
            rules << s.line;
    }
    // There are two rules: one under the head at y 750 and one above the footer, 1450 twips from
    // the bottom (14900). The footer text sits 50 twips lower, at 14950.
    QCOMPARE(rules, (QList<QLine> { QLine(0, 750, 11400, 750), QLine(0, 16350 - 1450, 11400, 16350 - 1450) }));
    const PrintStep *foot = textStep(steps, QStringLiteral("Fuß"));
    QVERIFY(foot);
    QCOMPARE(foot->pos, QPoint(0, 16350 - 1400));

    // Page 3 holds lines 101 to 120, 280 twips apart; sub entries (every third) indented.
    QVERIFY(!textStep(steps, QStringLiteral("L100")));
    for (int i = 101; i <= 120; ++i) {
        const int y = 900 + 280 * (i - 101);
        const PrintStep *left = textStep(steps, QStringLiteral("L%1").arg(i));
        const PrintStep *right = textStep(steps, QStringLiteral("R%1").arg(i));
        QVERIFY(left && right);
        // Main entries start at x 560 and sub entries 200 twips further in, at 760. Right texts
        // start at 6200.
        QCOMPARE(left->pos, QPoint(i % 3 == 0 ? 760 : 560, y));
        QCOMPARE(right->pos, QPoint(6200, y));
    }
    // Each printed line gets one dash at x 6000, in line order, so page 3 has 20 of them.
    int dashes = 0;
    for (const PrintStep &s : steps) {
        if (s.kind == PrintStep::Kind::Text && s.text == QLatin1String("-")) {
            QCOMPARE(s.pos, QPoint(6000, 900 + 280 * dashes));
            ++dashes;
        }
    }
    QCOMPARE(dashes, 20);

    // A unit with nothing to print: one page whose only line is the "-".
    const std::vector<PrintStep> empty = Printer_PageSteps(setup, { PrintLine {} }, 50, 1);
    QVERIFY(textStep(empty, QStringLiteral("Seite 1/1")));
    const PrintStep *dash = textStep(empty, QStringLiteral("-"));
    QVERIFY(dash);
    // A list of one empty PrintLine, as Printer_CollectList returns for a unit with nothing
    // printable, still prints its dash at the first line's place.
    QCOMPARE(dash->pos, QPoint(6000, 900));
}

void TestPrintList::fontsOfTheLines()
{
    PrintSetup setup = a4Setup();
    const std::vector<PrintLine> list = { { QStringLiteral("links"), QStringLiteral("rechts"), false } };
    // The left column takes the font of whichever language is printed first, and the dash takes
    // the left column's font. The footer always uses the standard font.
    const FontSetting serifBold = setup.userFonts[Foreign];
    const FontSetting monoItalic = setup.userFonts[Native];
    const FontSetting standard { QStringLiteral("Arial"), 0, 0, 10 };

    struct Case {
        bool foreignFirst;
        bool userFonts;
        FontSetting left;
        FontSetting right;
    };
    const Case cases[] = {
        { true, true, serifBold, monoItalic },
        { false, true, monoItalic, serifBold },
        { true, false, standard, standard },
        { false, false, standard, standard },
    };
    for (const Case &c : cases) {
        setup.foreignFirst = c.foreignFirst;
        setup.useUserFonts = c.userFonts;
        const std::vector<PrintStep> steps = Printer_PageSteps(setup, list, 10, 1);
        QCOMPARE(textStep(steps, QStringLiteral("links"))->font, c.left);
        QCOMPARE(textStep(steps, QStringLiteral("-"))->font, c.left);
        QCOMPARE(textStep(steps, QStringLiteral("rechts"))->font, c.right);
        QCOMPARE(textStep(steps, QStringLiteral("Fuß"))->font, standard);
    }

    // Without the user's fonts the standard font is printed regular, whatever it says.
    setup.useUserFonts = false;
    setup.standardFont = FontSetting { QStringLiteral("Arial"), 1, 1, 10 };
    // The standard font's bold and italic flags (1,1) are dropped, which gives the regular Arial
    // 10.
    QCOMPARE(textStep(Printer_PageSteps(setup, list, 10, 1), QStringLiteral("links"))->font, standard);
}

QTEST_GUILESS_MAIN(TestPrintList)
#include "tst_printlist.moc"
