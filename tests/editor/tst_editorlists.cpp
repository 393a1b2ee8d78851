// The editor's rules without windows: sub entries from the secondary grid, captions,
// status text, the moves of Backspace and Enter and the cleaning of pasted text.

#include "editor/editorlists.h"

#include <QtTest>

// Each private slot runs as one test function; a slot ending in `_data` fills a table of rows, and
// its partner slot runs once per row, reading the row's columns with QFETCH.
class TestEditorLists : public QObject {
    Q_OBJECT
private slots:
    void subItemsFromRows();
    void incompleteSubItems();
    void captionAndStatus();
    void moves();
    void paste_data();
    void paste();
    void longTextSplit_data();
    void longTextSplit();
};

void TestEditorLists::subItemsFromRows()
{
    // Complete and incomplete rows stay, untrimmed and in order; rows of blanks go.
    const std::vector<GridRowTexts> rows = {
        { "a", "b", "p", "r" },          { "c", "", "", "" },    { "  ", "x", "", "" }, { "d ", "e", "", "" },
        { "", "", "", "only a remark" }, { " ", "  ", "", " " },
    };
    // Five of the six rows are kept: a row is dropped only when every column holds nothing but
    // blanks, so the last row goes while "  "/"x" stays with its blanks untouched.
    const std::vector<SubItem> items = EditorLists_SubItemsFromRows(rows);
    QCOMPARE(items.size(), size_t(5));
    QCOMPARE(items[0].Foreign, QStringLiteral("a"));
    QCOMPARE(items[0].Native, QStringLiteral("b"));
    QCOMPARE(items[0].Pronun, QStringLiteral("p"));
    QCOMPARE(items[0].Remark, QStringLiteral("r"));
    QCOMPARE(items[1].Foreign, QStringLiteral("c"));
    QCOMPARE(items[2].Foreign, QStringLiteral("  "));
    QCOMPARE(items[3].Foreign, QStringLiteral("d "));
    QCOMPARE(items[4].Remark, QStringLiteral("only a remark"));
    // A row is complete when both Foreign and Native hold non-blank text. Row 2 ("  ", "x") is
    // incomplete because its Foreign is only blanks, and the remark-only row is incomplete as
    // well; each kept row is exactly one of the two.
    const bool complete[5] = { true, false, false, true, false };
    for (size_t k = 0; k < 5; ++k) {
        QCOMPARE(EditorLists_SubIsComplete(items[k]), complete[k]);
        QCOMPARE(EditorLists_SubIsIncomplete(items[k]), !complete[k]);
    }

    // Nothing left: one empty sub entry, neither complete nor incomplete.
    const std::vector<SubItem> none = EditorLists_SubItemsFromRows({ {}, { " ", "", "", "" } });
    // An empty row and a row of blanks both vanish, so the result falls back to one all-empty sub
    // entry, which neither predicate claims.
    QCOMPARE(none.size(), size_t(1));
    QVERIFY(none[0].Foreign.isEmpty() && none[0].Native.isEmpty() && none[0].Remark.isEmpty());
    QVERIFY(!EditorLists_SubIsIncomplete(none[0]) && !EditorLists_SubIsComplete(none[0]));

    // A main row with only a remark counts as text, blanks too.
    QVERIFY(!EditorLists_TextsEmpty({ "", "", "", "r" }));
    // Unlike the sub entry rule above, a single blank counts as text here; only the empty list
    // counts as empty.
    QVERIFY(!EditorLists_TextsEmpty({ " ", "", "", "" }));
    QVERIFY(EditorLists_TextsEmpty({}));
}

void TestEditorLists::incompleteSubItems()
{
    // vocs[0] holds a complete and an incomplete sub entry, vocs[1] only a remark-only one, and
    // vocs[2] a complete one and a default-constructed empty one.
    std::vector<MainVoc> vocs(3);
    vocs[0].SubItems = { SubItem { "a", "b", "", "" }, SubItem { "c", "", "", "" } };
    vocs[1].SubItems = { SubItem { "", "", "", "r" } };
    vocs[2].SubItems = { SubItem { "d", "e", "", "" }, SubItem {} };
    // Places are (main index, sub index). The empty sub entry of vocs[2] is not listed because an
    // all-empty sub entry counts as neither complete nor incomplete.
    const std::vector<SubItemPlace> places = EditorLists_IncompleteSubItems(vocs);
    QCOMPARE(places.size(), size_t(2));
    QCOMPARE(places[0], (SubItemPlace { 0, 1 }));
    QCOMPARE(places[1], (SubItemPlace { 1, 0 }));
    // Dropping removes exactly the listed places, so vocs[0] keeps only its complete "a"/"b"
    // entry.
    EditorLists_DropIncompleteSubItems(vocs);
    QVERIFY(EditorLists_IncompleteSubItems(vocs).empty());
    QCOMPARE(vocs[0].SubItems.size(), size_t(1));
    QCOMPARE(vocs[0].SubItems[0].Native, QStringLiteral("b"));
    // A main entry left without sub entries keeps one empty one; the others are untouched.
    QCOMPARE(vocs[1].SubItems.size(), size_t(1));
    QVERIFY(vocs[1].SubItems[0].Remark.isEmpty());
    QCOMPARE(vocs[2].SubItems.size(), size_t(2));
}

void TestEditorLists::captionAndStatus()
{
    // The first argument appears in the brackets. The second picks the caption and its spacing: 1
    // and 3 put two blanks before the bracket, and 4 gives a leading blank and a single blank.
    QCOMPARE(Editor_CaptionText(3, 1), QStringLiteral("Fremdsprache  [3]:"));
    QCOMPARE(Editor_CaptionText(12, 3), QStringLiteral("Aussprache  [12]:"));
    QCOMPARE(Editor_CaptionText(1, 4), QStringLiteral(" Anmerkung [1]:"));
    // A missing path shows as "Unbenannt"; otherwise the path is shown with its ".wdu" ending cut
    // off.
    QCOMPARE(Editor_StatusText(QString()), QStringLiteral("Lektion >> Unbenannt"));
    QCOMPARE(Editor_StatusText(QStringLiteral("Anna/Englisch/Verben.wdu")),
             QStringLiteral("Lektion >> Anna/Englisch/Verben"));
}

void TestEditorLists::moves()
{
    // Backspace lowers the second number by one. From 1 it wraps to 4 with the first number
    // lowered by one, and at {1, 1} it stays put.
    QCOMPARE(Editor_BackspaceMove({ 1, 1 }), (GridCell { 1, 1 }));
    QCOMPARE(Editor_BackspaceMove({ 4, 1 }), (GridCell { 3, 4 }));
    QCOMPARE(Editor_BackspaceMove({ 4, 3 }), (GridCell { 4, 2 }));
    // Enter goes to second number 1 of the next first number. The second argument is the last
    // first number (5), and from there Enter stays on it.
    QCOMPARE(Editor_EnterMove({ 2, 3 }, 5), (GridCell { 3, 1 }));
    QCOMPARE(Editor_EnterMove({ 5, 3 }, 5), (GridCell { 5, 1 }));
}

void TestEditorLists::paste_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("lost");
    // "<b>" becomes "(b)" and "|" a blank, and everything from the CR LF on is dropped, so only
    // the first line is pasted.
    QTest::addRow("two lines") << QStringLiteral("a<b>|c\r\nsecond") << QStringLiteral("a(b) c") << false;
    QTest::addRow("LF ends the line") << QStringLiteral("one\ntwo") << QStringLiteral("one") << false;
    QTest::addRow("quotes") << QStringLiteral("say \"hi\"") << QStringLiteral("say 'hi'") << false;
    QTest::addRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a b") << false;
    // "Ł" is dropped and "ź" becomes "z", and the flag reports that text was lost.
    QTest::addRow("outside the code page") << QStringLiteral("Łódź") << QStringLiteral("ódz") << true;
    QTest::addRow("empty first line") << QStringLiteral("\r\nx") << QString() << false;
}

void TestEditorLists::paste()
{
    QFETCH(QString, clip);
    QFETCH(QString, pasted);
    QFETCH(bool, lost);
    // The flag starts as the opposite of the expected value, so the comparison shows that
    // Input_CleanPaste sets it in every row.
    bool wasLost = !lost;
    QCOMPARE(Input_CleanPaste(clip, &wasLost), pasted);
    QCOMPARE(wasLost, lost);
    // These checks do not depend on the row: ">" makes clipboard text risky, while round brackets
    // do not.
    QVERIFY(Input_ClipboardIsRisky(QStringLiteral("a>b")));
    QVERIFY(!Input_ClipboardIsRisky(QStringLiteral("a(b)")));
}

void TestEditorLists::longTextSplit_data()
{
    // Above 10 characters the text is cut into pieces of at most 8 ("/" marks a cut).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pieces"); // empty: the text stays whole
    QTest::addRow("short") << QStringLiteral("kurz text") << QString();
    QTest::addRow("ten") << QStringLiteral("0123456789") << QString();
    // "ab cd efgh ij kl" has 16 characters, so it is cut after blanks: "ab cd " (6) and "efgh ij "
    // (8) stay within 8, leaving "kl".
    QTest::addRow("after blanks") << QStringLiteral("ab cd efgh ij kl") << QStringLiteral("ab cd /efgh ij /kl");
    QTest::addRow("no blank") << QStringLiteral("abcdefghijklmnopq") << QStringLiteral("abcdefgh/ijklmnop/q");
    // The only blank sits at index 1, so the cut falls at 8 characters as if there were none,
    // instead of leaving a 2-character piece.
    QTest::addRow("blank too early") << QStringLiteral("a bcdefghijk") << QStringLiteral("a bcdefg/hijk");
    // "abcdefg" is 7 UTF-16 units, and the emoji takes two. A cut at 8 would split the pair, so
    // the cut moves back to 7 and the pair starts the next piece.
    QTest::addRow("surrogate pair at the cut")
        << QStringLiteral("abcdefg\U0001F600hij") << QStringLiteral("abcdefg/\U0001F600hij");
    // Text that already holds a line break or a paragraph separator stays whole even above 10
    // characters.
    QTest::addRow("own line break") << QStringLiteral("abcdefghij\nklmnop") << QString();
    QTest::addRow("own paragraph end") << (QStringLiteral("abcdefghijkl") + QChar(0x2029)) << QString();
}

void TestEditorLists::longTextSplit()
{
    QFETCH(QString, text);
    QFETCH(QString, pieces);
    // The limits are 10 (longest text left whole) and 8 (longest piece). The result has a
    // QChar::ParagraphSeparator at each cut, or no value when the text stays whole.
    const std::optional<QString> split = Input_SplitLongText(text, 10, 8);
    QCOMPARE(split.has_value(), !pieces.isEmpty());
    if (!split)
        return;
    QString shown = *split;
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('/'));
    QCOMPARE(shown, pieces);
    QString joined = *split;
    // Removing the separators must give the input back, which shows that cutting only inserts
    // separators and drops no character.
    QCOMPARE(joined.remove(QChar::ParagraphSeparator), text);
}

QTEST_GUILESS_MAIN(TestEditorLists)
#include "tst_editorlists.moc"
