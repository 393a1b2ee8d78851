// The accent-key composition, the Alt + keypad entry and the Windows-1252 character set.

#include "base/keys.h"
#include "base/records.h"
#include "base/specialchars.h"

#include <QtTest>

class TestSpecialChars : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void convert_data();
    void convert();
    void sequences_data();
    void sequences();
    void codePage();
    void fit_data();
    void fit();
    void altNumpad_data();
    void altNumpad();
    void panelCells_data();
    void panelCells();
};

// Rows give the state before, the virtual key and the modifier mask, then the state after and the
// code typed (0 for none). By the row names the mask bits are Shift 1, Ctrl 2 and Alt 4, so 7 is
// all three. A combination that composes nothing makes the mask itself the new state, so
// Ctrl+Alt+6 gives 6. States 10 to 16 are pending accents, and a modifier, a letter or a second
// combination leaves them in place.
void TestSpecialChars::check_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("typed");
    // Only two combinations type at once: ¡ returns state 0, while ¿ also leaves state 16 behind
    // for the backslash that DeadKey_Convert swallows.
    QTest::addRow("Ctrl+Alt+Shift+1 types ¡") << 0 << 49 << 7 << 0 << 161;
    QTest::addRow("Shift+1 alone nothing") << 0 << 49 << 1 << 1 << 0;
    QTest::addRow("Ctrl+Alt+Shift+6 ligature") << 0 << 54 << 7 << 12 << 0;
    QTest::addRow("Ctrl+Alt+6 not yet") << 0 << 54 << 6 << 6 << 0;
    QTest::addRow("Ctrl+Shift+7 slash") << 0 << 55 << 3 << 15 << 0;
    QTest::addRow("Ctrl+comma cedilla") << 0 << 188 << 2 << 13 << 0;
    QTest::addRow("Ctrl+Shift+comma nothing") << 0 << 188 << 3 << 3 << 0;
    QTest::addRow("Ctrl+Alt+period diaeresis") << 0 << 190 << 6 << 11 << 0;
    QTest::addRow("Ctrl+Alt+Shift+ß types ¿") << 0 << 219 << 7 << 16 << 191;
    QTest::addRow("Ctrl+Alt+Shift+acute crossed d") << 0 << 221 << 7 << 14 << 0;
    QTest::addRow("other key takes the mask") << 3 << 65 << 4 << 4 << 0;
    QTest::addRow("pending survives a modifier") << 11 << 16 << 1 << 11 << 0;
    QTest::addRow("pending survives the letter") << 10 << 78 << 1 << 10 << 0;
    QTest::addRow("second combination while pending ignored") << 11 << 190 << 6 << 11 << 0;
    // A pending accent also holds back the immediate ¡, so nothing is typed and the state stays
    // 13.
    QTest::addRow("¡ while pending not typed") << 13 << 49 << 7 << 13 << 0;
}

void TestSpecialChars::check()
{
    QFETCH(int, state);
    QFETCH(int, key);
    QFETCH(int, mask);
    QFETCH(int, after);
    QFETCH(int, typed);
    const DeadKeyStep r = DeadKey_Check(state, key, mask);
    QCOMPARE(r.state, after);
    QCOMPARE(r.typed, typed);
}

// Rows: the state before, the character typed, what comes out (empty when it is swallowed) and the
// state after.
void TestSpecialChars::convert_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out"); // empty: dropped
    QTest::addColumn<int>("after");
    // Every letter of every pending accent, and a letter the accent leaves alone.
    const struct {
        int state;
        const char *from;
        const char *to;
    } accents[] = {
        { 10, "ANOano", "ÃÑÕãñõ" }, { 11, "aeiouyAEIOUY", "äëïöüÿÄËÏÖÜŸ" },
        { 12, "AaOo", "ÆæŒœ" },     { 13, "cC", "çÇ" },
        { 14, "dD", "ðÐ" },         { 15, "oO", "øØ" },
    };
    // Each letter of from maps to the letter at the same index in to, and a composed letter
    // returns to state 0; x is a letter the accent does not cover, which passes through unchanged
    // but still ends the pending state.
    for (const auto &a : accents) {
        const QString from = QString::fromUtf8(a.from);
        const QString to = QString::fromUtf8(a.to);
        for (int i = 0; i < from.size(); ++i)
            QTest::addRow("%d %s", a.state, qPrintable(from.mid(i, 1)))
                << a.state << from.mid(i, 1) << to.mid(i, 1) << 0;
        QTest::addRow("%d x unchanged", a.state) << a.state << "x"
                                                 << "x" << 0;
    }
    // From state 6 a tilde is swallowed and becomes the tilde accent, state 10, while an ordinary
    // letter passes and leaves 6 as it was.
    QTest::addRow("tilde after Ctrl+Alt dropped") << 6 << "~"
                                                  << "" << 10;
    QTest::addRow("letter after Ctrl+Alt") << 6 << "n"
                                           << "n" << 6;
    QTest::addRow("backslash dropped once") << 16 << "\\"
                                            << "" << 0;
    QTest::addRow("other after ¿") << 16 << "a"
                                   << "a" << 0;
    QTest::addRow("no composition") << 0 << "e"
                                    << "e" << 0;
    QTest::addRow("Shift held") << 1 << "E"
                                << "E" << 1;
    // A pending diaeresis does not chain into the tilde accent: the tilde is typed and the state
    // falls back to 0.
    QTest::addRow("tilde while diaeresis pending typed") << 11 << "~"
                                                         << "~" << 0;
}

void TestSpecialChars::convert()
{
    QFETCH(int, state);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(int, after);
    // Characters travel as Windows-1252 codes, and a returned code of 0 means nothing is typed.
    const DeadKeyConversion r = DeadKey_Convert(state, Cp1252_Code(in[0]));
    QCOMPARE(r.code == 0 ? QString() : QString(Cp1252_Char(r.code)), out);
    QCOMPARE(r.state, after);
}

void TestSpecialChars::sequences_data()
{
    // Key-downs (virtual key, mask) and typed characters as they arrive: "k:vk:mask" or "c:x".
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("typed");
    QTest::addRow("Ctrl+Alt+period, e, e")
        << QStringList { "k:17:2", "k:18:6", "k:190:6", "k:69:0", "c:e", "k:69:0", "c:e" } << QStringLiteral("ëe");
    QTest::addRow("Ctrl+Alt+period, x ends it")
        << QStringList { "k:190:6", "k:88:0", "c:x", "k:69:0", "c:e" } << QStringLiteral("xe");
    QTest::addRow("Ctrl+Alt+plus, n") << QStringList { "k:187:6", "c:~", "k:78:0", "c:n" } << QStringLiteral("ñ");
    QTest::addRow("tilde while pending") << QStringList { "k:190:6", "k:187:6", "c:~", "k:65:0", "c:a" }
                                         << QStringLiteral("~a");
    QTest::addRow("Ctrl+Alt+Shift+ß, layout backslash")
        << QStringList { "k:219:7", "c:\\", "t:191" } << QStringLiteral("¿");
    QTest::addRow("Ctrl+Alt+Shift+1") << QStringList { "k:49:7", "t:161" } << QStringLiteral("¡");
    QTest::addRow("Shift+letter after ligature")
        << QStringList { "k:54:7", "k:16:1", "k:79:1", "c:O" } << QStringLiteral("Œ");
    QTest::addRow("Ctrl alone: not converted") << QStringList { "k:17:2", "k:65:2", "c:a" } << QStringLiteral("");
}

void TestSpecialChars::sequences()
{
    // Runs the procedures on DeadKeyState as a caller does: characters are not converted
    // (and, in the grid, not typed) while the state is 2.
    QFETCH(QStringList, events);
    QFETCH(QString, typed);
    // "t:code" is the character the last key-down typed by itself, arriving after any
    // character of the same key press.
    DeadKeyState = 0;
    QString out;
    int typedByKey = 0;
    for (const QString &e : events) {
        const QStringList p = e.split(QLatin1Char(':'));
        // Trace of the first row: Ctrl gives state 2, Ctrl+Alt 6, the period 11; the key-down for
        // e keeps 11, the character e becomes ë and resets the state to 0, so the second e passes
        // unchanged.
        if (p[0] == QLatin1String("k")) {
            typedByKey = Keys_DeadKeyCheck(p[1].toInt(), p[2].toInt());
        } else if (p[0] == QLatin1String("t")) {
            // The code a key typed by itself still goes through the conversion after that key's
            // own character, so in the ¿ row the backslash is swallowed first and ¿ is added
            // afterwards.
            QCOMPARE(p[1].toInt(), typedByKey);
            const int c = Keys_DeadKeyConvert(p[1].toInt());
            if (c)
                out += Cp1252_Char(c);
        } else if (DeadKeyState != 2) {
            const int c = Keys_DeadKeyConvert(Cp1252_Code(e.mid(2)[0]));
            if (c)
                out += Cp1252_Char(c);
        }
    }
    QCOMPARE(out, typed);
}

void TestSpecialChars::codePage()
{
    // Every code from 1 to 255 must map back to itself, except the five listed, which give a null
    // QChar.
    for (int code = 1; code < 256; ++code) {
        const QChar c = Cp1252_Char(code);
        if (code == 129 || code == 141 || code == 143 || code == 144 || code == 157) {
            QVERIFY(c.isNull());
            continue;
        }
        QCOMPARE(Cp1252_Code(c), code);
    }
    QCOMPARE(Cp1252_Char(128), QChar(0x20AC));
    QCOMPARE(Cp1252_Char(140), QChar(0x0152));
    QCOMPARE(Cp1252_Code(QChar(0x0101)), -1); // ā
    QCOMPARE(Cp1252_Code(QChar(0x0152)), 140);
}

void TestSpecialChars::fit_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("lost");
    QTest::addRow("fits") << QStringLiteral("Straße, Œuvre, 5 €") << QStringLiteral("Straße, Œuvre, 5 €") << false;
    QTest::addRow("decomposed accent composed") << QStringLiteral("e\u0301t\u00e9") << QStringLiteral("été") << false;
    // Ź, ő and ā fall back to their base letters and Ł disappears, and this sets the loss flag,
    // while composing e and a combining acute into é in the row above counts as no loss.
    QTest::addRow("base letters") << QStringLiteral("Łódź ő ā") << QStringLiteral("ódz o a") << true;
    QTest::addRow("no base letter dropped") << QStringLiteral("日本 x") << QStringLiteral(" x") << true;
    QTest::addRow("emoji dropped") << QStringLiteral("a\U0001F600b") << QStringLiteral("ab") << true;
}

void TestSpecialChars::fit()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(bool, lost);
    // wasLost starts opposite to the expected value, so the check fails if Cp1252_Fit never writes
    // it.
    bool wasLost = !lost;
    QCOMPARE(Cp1252_Fit(in, &wasLost), out);
    QCOMPARE(wasLost, lost);
    // Whatever Cp1252_Fit returns must itself pass Cp1252_Fits.
    QVERIFY(Cp1252_Fits(out));
}

void TestSpecialChars::altNumpad_data()
{
    QTest::addColumn<QList<int>>("digits");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("code");
    // Only the four-digit rows with a value up to 255 give a code; three or five digits, a value
    // such as 300, or another key in between give 0.
    QTest::addRow("0197 Å") << QList<int> { 0, 1, 9, 7 } << false << 197;
    QTest::addRow("0138 Š") << QList<int> { 0, 1, 3, 8 } << false << 138;
    QTest::addRow("three digits") << QList<int> { 1, 9, 7 } << false << 0;
    QTest::addRow("five digits") << QList<int> { 0, 0, 1, 9, 7 } << false << 0;
    QTest::addRow("beyond 255") << QList<int> { 0, 3, 0, 0 } << false << 0;
    QTest::addRow("other key between") << QList<int> { 0, 1, 9, 7 } << true << 0;
}

void TestSpecialChars::altNumpad()
{
    QFETCH(QList<int>, digits);
    QFETCH(bool, cancelled);
    QFETCH(int, code);
    AltNumpadEntry entry;
    QVERIFY(!entry.digit(1)); // without Alt nothing runs
    entry.altPressed();
    for (int d : digits)
        QVERIFY(entry.digit(d));
    if (cancelled)
        entry.cancel();
    // The code comes out on the Alt release, not on the fourth digit, so a cancel between the
    // digits and the release still wipes it.
    QCOMPARE(entry.altReleased(), code);
    QCOMPARE(entry.altReleased(), 0); // one character per entry
}

// The index and the panel position do not run in step: index 6, È, ends row 0 at column 7 while
// index 7, à, starts row 1, and ¡ at index 52 sits in row 7 below ¿ at index 53 in row 6.
void TestSpecialChars::panelCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addRow("À first") << 0 << QStringLiteral("À") << 0 << 0;
    QTest::addRow("à under À") << 7 << QStringLiteral("à") << 1 << 0;
    QTest::addRow("È ends the first row") << 6 << QStringLiteral("È") << 0 << 7;
    QTest::addRow("É starts the third row") << 13 << QStringLiteral("É") << 2 << 0;
    QTest::addRow("ñ under Ñ") << 31 << QStringLiteral("ñ") << 3 << 7;
    QTest::addRow("Ò starts the second half") << 32 << QStringLiteral("Ò") << 4 << 0;
    QTest::addRow("¿ in the seventh row") << 53 << QStringLiteral("¿") << 6 << 5;
    QTest::addRow("¡ under ¿") << 52 << QStringLiteral("¡") << 7 << 5;
    QTest::addRow("þ last") << 61 << QStringLiteral("þ") << 7 << 6;
}

void TestSpecialChars::panelCells()
{
    QFETCH(int, index);
    QFETCH(QString, character);
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(QString(SpecialChar_KeyChar(index)), character);
    const SpecialCharCell cell = SpecialChar_PanelCell(index);
    QCOMPARE(cell.row, row);
    QCOMPARE(cell.column, column);
}

QTEST_GUILESS_MAIN(TestSpecialChars)
#include "tst_specialchars.moc"
