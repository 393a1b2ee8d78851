// A wrong answer compared letter by letter: the edit script, the closest accepted form
// among several meanings and optional parts, and the kind of slip.

#include "study/answerdiff.h"

#include <QTest>

// Registers SlipKind with the meta-type system so it can be used as a data table column type.
Q_DECLARE_METATYPE(SlipKind)

namespace {

// Runs as one text: kept letters plain, "[-x]" deleted (typed, wrong), "[+x]" inserted
// (missing from the typed answer).
QString render(const std::vector<DiffRun> &runs)
{
    // Concatenates all runs in order. For runs "M", deleted "a", inserted "ä", "dchen" the result
    // is "M[-a][+ä]dchen".
    QString s;
    for (const DiffRun &r : runs) {
        if (r.kind == DiffRun::Kept)
            s += r.text;
        else
            s += (r.kind == DiffRun::Deleted ? QStringLiteral("[-") : QStringLiteral("[+")) + r.text + QLatin1Char(']');
    }
    return s;
}

} // namespace

class TestAnswerDiff : public QObject {
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void compare_data();
    void compare();
    void longTextsAreNotComparedLetterByLetter();
    void accessibleText();
};

void TestAnswerDiff::runs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("edits");
    QTest::addColumn<SlipKind>("slip");

    // The edit count is the number of letters in deleted and inserted runs: [-a][+ä] gives 2, and
    // [-ae][+ä] below gives 3.
    QTest::addRow("umlaut left out") << "Madchen"
                                     << "Mädchen"
                                     << "M[-a][+ä]dchen" << 2 << SlipKind::Accent;
    // Two letters written for one umlaut, like ss for ß, is a longer edit and is not a slip kind
    // of its own.
    QTest::addRow("umlaut spelt ae") << "Maedchen"
                                     << "Mädchen"
                                     << "M[-ae][+ä]dchen" << 3 << SlipKind::None;
    QTest::addRow("ss for ß") << "Strasse"
                              << "Straße"
                              << "Stra[-ss][+ß]e" << 3 << SlipKind::None;
    QTest::addRow("accent") << "cafe"
                            << "café"
                            << "caf[-e][+é]" << 2 << SlipKind::Accent;
    QTest::addRow("wrong accent") << "élève"
                                  << "élêve"
                                  << "él[-è][+ê]ve" << 2 << SlipKind::Accent;
    // A combining accent and the composed letter are one and the same letter.
    QTest::addRow("combining accent") << QStringLiteral("cafe\u0301") << "café"
                                      << "café" << 0 << SlipKind::None;
    QTest::addRow("case") << "haus"
                          << "Haus"
                          << "[-h][+H]aus" << 2 << SlipKind::Case;
    // Case is compared as typed and SS against ß changes the length, so only the S is kept. The 6
    // deleted and 5 inserted letters make 11 edits, with no single kind.
    QTest::addRow("case of ß word") << "STRASSE"
                                    << "Straße"
                                    << "S[-TRASSE][+traße]" << 11 << SlipKind::None;
    QTest::addRow("apostrophe missing") << "dont"
                                        << "don't"
                                        << "don[+']t" << 1 << SlipKind::Punctuation;
    QTest::addRow("hyphen added") << "to-day"
                                  << "today"
                                  << "to[--]day" << 1 << SlipKind::Punctuation;
    // A swap shows up as one letter deleted and the same letter inserted on the other side of its
    // neighbour, for 2 edits.
    QTest::addRow("swap") << "huose"
                          << "house"
                          << "h[-u]o[+u]se" << 2 << SlipKind::Swap;
    QTest::addRow("swap at the end") << "bodl"
                                     << "bold"
                                     << "bo[-d]l[+d]" << 2 << SlipKind::Swap;
    QTest::addRow("one letter wrong") << "hause"
                                      << "house"
                                      << "h[-a][+o]use" << 2 << SlipKind::OneLetter;
    QTest::addRow("one letter missing") << "hose"
                                        << "house"
                                        << "ho[+u]se" << 1 << SlipKind::OneLetter;
    QTest::addRow("one letter too many") << "housse"
                                         << "house"
                                         << "hous[-s]e" << 1 << SlipKind::OneLetter;
    QTest::addRow("two letters wrong") << "hoasa"
                                       << "house"
                                       << "ho[-a][+u]s[-a][+e]" << 4 << SlipKind::None;
    // Two different kinds of slip in one answer give no kind at all.
    QTest::addRow("case and accent") << "Cafe"
                                     << "café"
                                     << "[-C][+c]af[-e][+é]" << 4 << SlipKind::None;
    QTest::addRow("other word") << "Hund"
                                << "dog"
                                << "[-Hun]d[+og]" << 5 << SlipKind::None;
    // An empty answer is a single inserted run holding the whole expected text.
    QTest::addRow("nothing typed") << ""
                                   << "go"
                                   << "[+go]" << 2 << SlipKind::None;
    QTest::addRow("equal") << "go"
                           << "go"
                           << "go" << 0 << SlipKind::None;
    // Letters outside the basic plane are one letter each.
    QTest::addRow("emoji") << QStringLiteral("\U0001F600x") << QStringLiteral("\U0001F600y")
                           << QStringLiteral("\U0001F600[-x][+y]") << 2 << SlipKind::OneLetter;
}

// Each row checks the rendered runs, the edit count, both reconstructed lines and the slip kind
// taken straight from the two texts.
void TestAnswerDiff::runs()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, runs);
    QFETCH(int, edits);
    QFETCH(SlipKind, slip);
    const std::vector<DiffRun> r = AnswerDiff_Runs(typed, expected);
    QCOMPARE(render(r), runs);
    QCOMPARE(AnswerDiff_Edits(r), edits);
    // Each line gives back its own text whole.
    QCOMPARE(AnswerDiff_TypedLine(r), typed.normalized(QString::NormalizationForm_C));
    QCOMPARE(AnswerDiff_ExpectedLine(r), expected);
    QCOMPARE(AnswerDiff_Slip(typed, expected), slip);
}

// slipText is the displayed name of the slip kind. The rows pair "Buchstabendreher" with swaps,
// "ein Buchstabe falsch" with one letter, "Groß-/Kleinschreibung" with case and "Akzent" with
// accents, and leave it empty where no single kind applies.
void TestAnswerDiff::compare_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("requiredMode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("closest");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("slipText");

    // Several meanings: the nearest one is shown, not the first.
    QTest::addRow("nearest meaning") << "brave, bold" << 1 << "blod"
                                     << "bold"
                                     << "b[-l]o[+l]d"
                                     << "Buchstabendreher";
    // A meaning already given is not what the wrong piece meant.
    QTest::addRow("given meaning left out") << "bold, bald" << 0 << "bold, bolt"
                                            << "bald"
                                            << "b[-o][+a]l[-t][+d]"
                                            << "";
    // The typed answer has no bracket part, so the closest form drops "(das)", and only the extra
    // e remains.
    QTest::addRow("bracket part optional") << "Haus (das)" << 1 << "Hause"
                                           << "Haus"
                                           << "Haus[-e]"
                                           << "ein Buchstabe falsch";
    // When a bracket part is typed, the closest form keeps it and the diff runs inside the
    // bracket.
    QTest::addRow("bracket part kept") << "Haus (das)" << 1 << "Haus (der)"
                                       << "Haus (das)"
                                       << "Haus (d[-er][+as])"
                                       << "";
    QTest::addRow("to optional") << "to go" << 1 << "goo"
                                 << "go"
                                 << "go[-o]"
                                 << "ein Buchstabe falsch";
    QTest::addRow("to kept") << "to go" << 1 << "to og"
                             << "to go"
                             << "to [-o]g[+o]"
                             << "Buchstabendreher";
    // Two wrong pieces with the same kind of slip still name that kind. Two pieces with different
    // kinds, as in the next row, give an empty name.
    QTest::addRow("two pieces, one kind") << "Haus, Heim" << 0 << "haus, heim"
                                          << "Haus, Heim"
                                          << "[-h][+H]aus, [-h][+H]eim"
                                          << "Groß-/Kleinschreibung";
    QTest::addRow("two pieces, two kinds") << "Haus, Heim" << 0 << "haus, Hiem"
                                           << "Haus, Heim"
                                           << "[-h][+H]aus, H[-i]e[+i]m"
                                           << "";
    QTest::addRow("umlaut in a comma field") << "Mädchen, Maid" << 1 << "Madchen"
                                             << "Mädchen"
                                             << "M[-a][+ä]dchen"
                                             << "Akzent";
    // Case and ss for ß together in one word give no single kind.
    QTest::addRow("ß") << "Straße" << 1 << "strasse"
                       << "Straße"
                       << "[-s][+S]tra[-ss][+ß]e"
                       << "";
}

void TestAnswerDiff::compare()
{
    QFETCH(QString, field);
    QFETCH(int, requiredMode);
    QFETCH(QString, typed);
    QFETCH(QString, closest);
    QFETCH(QString, runs);
    QFETCH(QString, slipText);
    const std::vector<AnswerForm> forms = Study_BuildAnswerForms(field, true, true);
    const CheckResult checked = Study_CheckAnswer(forms, typed, requiredMode);
    // Every row has to be judged wrong first, since only a wrong answer gets a comparison here.
    QCOMPARE(checked.verdict, CheckVerdict::Wrong);
    const AnswerComparison c = AnswerDiff_Compare(checked, forms);
    QCOMPARE(c.closest, closest);
    QCOMPARE(render(c.runs), runs);
    QCOMPARE(c.slipText, slipText);
    // The runs have to rebuild both sides: the typed line equals the comparison's typed text, and
    // the expected line equals the closest form.
    QCOMPARE(AnswerDiff_TypedLine(c.runs), c.typed);
    QCOMPARE(AnswerDiff_ExpectedLine(c.runs), closest);
    // The comparison only explains: the verdict of the same answer stays as it was.
    QCOMPARE(Study_CheckAnswer(forms, typed, requiredMode).verdict, CheckVerdict::Wrong);
}

void TestAnswerDiff::longTextsAreNotComparedLetterByLetter()
{
    // One letter over kDiffMaxChars is enough for the typed text to become one deleted run and the
    // expected text one inserted run, even though both contain an a.
    const QString typed(kDiffMaxChars + 1, QLatin1Char('a'));
    const std::vector<DiffRun> r = AnswerDiff_Runs(typed, QStringLiteral("ab"));
    QCOMPARE(render(r), QStringLiteral("[-%1][+ab]").arg(typed));

    // Nothing typed: nothing to compare.
    const std::vector<AnswerForm> forms = Study_BuildAnswerForms(u"go", false, false);
    // An empty answer yields an empty comparison, so there is nothing to show.
    QVERIFY(AnswerDiff_Compare(Study_CheckAnswer(forms, u"", 1), forms).isEmpty());
}

void TestAnswerDiff::accessibleText()
{
    const std::vector<AnswerForm> forms = Study_BuildAnswerForms(u"house", false, false);
    const AnswerComparison c = AnswerDiff_Compare(Study_CheckAnswer(forms, u"huose", 1), forms);
    // The spoken form names the answer, the correct form and, when one applies, the slip kind.
    QCOMPARE(AnswerDiff_AccessibleText(c),
             QStringLiteral("Ihre Antwort: huose. Richtig wäre: house. Fehlerart: Buchstabendreher."));
    const AnswerComparison other = AnswerDiff_Compare(Study_CheckAnswer(forms, u"Hund", 1), forms);
    // With no slip kind, as with "Hund" against "house", the sentence naming the kind is left out.
    QCOMPARE(AnswerDiff_AccessibleText(other), QStringLiteral("Ihre Antwort: Hund. Richtig wäre: house."));
}

QTEST_GUILESS_MAIN(TestAnswerDiff)
#include "tst_answerdiff.moc"
