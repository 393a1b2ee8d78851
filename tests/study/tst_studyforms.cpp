// Answer forms, checking and the texts derived from an entry.

#include "../common/testsupport.h"

#include "base/records.h"
#include "shell/programrecords.h"
#include "study/studyforms.h"
#include "study/studyrandom.h"

#include <QSet>
#include <QTest>

// Registers CheckVerdict, so checkAnswer_data can use it as a column type and checkAnswer can
// fetch it.
Q_DECLARE_METATYPE(CheckVerdict)

namespace {

// Forms as one text, "|" between them, for compact tables.
QString joined(const QStringList &list)
{
    // An empty list joins to an empty string, so rows expecting "" cover the case with no forms at
    // all.
    return list.join(QLatin1Char('|'));
}

} // namespace

class TestStudyForms : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before every test function, so each one starts from reset program records.
    // currentEntryCalls, for one, sets the run's options and entry list.
    void init() { Program_ResetRecords(); }

    void splitForms_data();
    void splitForms();
    void bracketPosition_data();
    void bracketPosition();
    void answerForms_data();
    void answerForms();
    void checkAnswer_data();
    void checkAnswer();
    void neededForms_data();
    void neededForms();
    void instruction_data();
    void instruction();
    void questionText();
    void remarkTexts_data();
    void remarkTexts();
    void hint_data();
    void hint();
    void maskFrom_data();
    void maskFrom();
    void currentEntryCalls();
};

// Study_SplitForms cuts at commas outside round brackets, trims blanks (not tabs) off each piece
// and drops blank pieces. Depth is not counted: in "((a), b)" the first ")" ends the bracket, so
// the comma after it splits the text into "((a)" and "b)". A bracket that is never closed does not
// shield its commas, and other separators stay part of the text.
void TestStudyForms::splitForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("forms");
    QTest::addRow("two forms") << "to determine (to do), beschließen"
                               << "to determine (to do)|beschließen";
    QTest::addRow("comma in brackets") << "a (b, c), d"
                                       << "a (b, c)|d";
    QTest::addRow("Ekel") << "Ekel (vor, gegen), Abscheu"
                          << "Ekel (vor, gegen)|Abscheu";
    QTest::addRow("nesting not tracked") << "((a), b)"
                                         << "((a)|b)";
    QTest::addRow("unclosed bracket splits") << "a (b, c"
                                             << "a (b|c";
    QTest::addRow("blank pieces dropped") << " , a,, ,b , "
                                          << "a|b";
    QTest::addRow("only commas and blanks") << " , ,  "
                                            << "";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("other separators are text") << "a;b / c"
                                               << "a;b / c";
    QTest::addRow("inner blanks kept") << "  to  go  "
                                       << "to  go";
    QTest::addRow("tab is not trimmed") << "a\t, b"
                                        << "a\t|b";
}

void TestStudyForms::splitForms()
{
    QFETCH(QString, text);
    QFETCH(QString, forms);
    QCOMPARE(joined(Study_SplitForms(text)), forms);
}

// Positions count from 1, so position 5 of "a (b, c)" is the comma. The rows fit this rule: a
// position is inside when the nearest bracket before it is "(" and a ")" comes after it. A
// position on a bracket, after a closed pair, or behind a bracket never closed is outside.
void TestStudyForms::bracketPosition_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("inside");
    QTest::addRow("inside") << "a (b, c)" << 5 << true;
    QTest::addRow("after the pair") << "a (b), c" << 6 << false;
    QTest::addRow("no bracket") << "a, b" << 2 << false;
    QTest::addRow("on the opening bracket") << "(a)" << 1 << false;
    QTest::addRow("on the closing bracket") << "(a)" << 3 << false;
    QTest::addRow("never closed") << "a (b, c" << 5 << false;
    QTest::addRow("inner pair decides") << "((a), b)" << 5 << false;
}

void TestStudyForms::bracketPosition()
{
    QFETCH(QString, content);
    QFETCH(int, pos);
    QFETCH(bool, inside);
    QCOMPARE(Study_FormsGetAll_FoundPosInBrackets(content, pos), inside);
}

// WithoutTo drops a leading lower-case "to " and stays empty when there is none or the option is
// off. WithoutBrackets lists the text with the first bracket pair cut out and, when "to " was
// dropped too, the text without both: "to determine (to do)" gives "to determine" and "determine".
// Only the first pair is cut and the blanks around it remain, so "go (home) now" gives "go  now".
// An unclosed "(" cuts to the end, and a form with nothing left, such as "(abc)", is not listed.
void TestStudyForms::answerForms_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("toOptional");
    QTest::addColumn<bool>("bracketsOptional");
    QTest::addColumn<QString>("withoutTo");
    QTest::addColumn<QString>("withoutBrackets");
    QTest::addRow("both options") << "to determine (to do)" << true << true << "determine (to do)"
                                  << "to determine|determine";
    QTest::addRow("bracket only form") << "sympathetic (to)" << true << true << ""
                                       << "sympathetic";
    QTest::addRow("to without brackets") << "to go" << true << true << "go"
                                         << "";
    QTest::addRow("to option only") << "to determine (to do)" << true << false << "determine (to do)"
                                    << "";
    QTest::addRow("bracket option only") << "to determine (to do)" << false << true << ""
                                         << "to determine";
    QTest::addRow("no options") << "to determine (to do)" << false << false << ""
                                << "";
    QTest::addRow("To is case-sensitive") << "To determine (to do)" << true << true << ""
                                          << "To determine";
    QTest::addRow("inner blanks stay") << "go (home) now" << true << true << ""
                                       << "go  now";
    QTest::addRow("first pair only") << "a (b) c (d)" << true << true << ""
                                     << "a  c (d)";
    QTest::addRow("unclosed bracket") << "a (b" << true << true << ""
                                      << "a";
    QTest::addRow("closing bracket before opening") << "a) b (c" << true << true << ""
                                                    << "a) b";
    QTest::addRow("all in brackets") << "(abc)" << true << true << ""
                                     << "";
}

void TestStudyForms::answerForms()
{
    QFETCH(QString, field);
    QFETCH(bool, toOptional);
    QFETCH(bool, bracketsOptional);
    QFETCH(QString, withoutTo);
    QFETCH(QString, withoutBrackets);
    // Each field here holds one form, so exactly one AnswerForm comes back, and it keeps the
    // field's full text.
    const std::vector<AnswerForm> forms = Study_BuildAnswerForms(field, toOptional, bracketsOptional);
    QCOMPARE(forms.size(), size_t(1));
    QCOMPARE(forms[0].Text, field);
    QCOMPARE(forms[0].WithoutTo, withoutTo);
    QCOMPARE(joined(forms[0].WithoutBrackets), withoutBrackets);
}

// requiredMode 0 needs every form, 1 needs one, and any other value is a percentage of the forms.
// The typed text is split like the field, and each piece is trimmed, but case and inner blanks
// count. A wrong piece makes the verdict Wrong, and the text then lists the wrong pieces in input
// order. Otherwise too few right pieces give Missing, with the forms not given listed in field
// order. A piece typed twice counts once, and an empty answer is Wrong with no text.
void TestStudyForms::checkAnswer_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("requiredMode");
    QTest::addColumn<CheckVerdict>("verdict");
    QTest::addColumn<QString>("text");
    const CheckVerdict right = CheckVerdict::AllRight;
    const CheckVerdict missing = CheckVerdict::Missing;
    const CheckVerdict wrong = CheckVerdict::Wrong;
    const QString tm = QStringLiteral("tapfer, mutig");

    QTest::addRow("any order") << tm << "mutig, tapfer" << 0 << right << "";
    QTest::addRow("one of two, all needed") << tm << "tapfer" << 0 << missing << "mutig";
    QTest::addRow("extra piece is wrong") << tm << "tapfer, mutig, kühn" << 0 << wrong << "kühn";
    QTest::addRow("same form twice") << tm << "tapfer, tapfer" << 0 << missing << "mutig";
    QTest::addRow("one needed") << tm << "tapfer" << 1 << right << "";
    QTest::addRow("wrong piece wins") << tm << "tapfer, kühn" << 1 << wrong << "kühn";
    QTest::addRow("wrong pieces in input order") << tm << "x, tapfer, y" << 1 << wrong << "x, y";
    QTest::addRow("nothing given, one needed") << "a, b, c"
                                               << "" << 1 << wrong << "";
    QTest::addRow("empty answer") << tm << "" << 0 << wrong << "";
    QTest::addRow("only commas and blanks") << tm << " , , " << 0 << wrong << "";
    QTest::addRow("case counts") << "tapfer"
                                 << "Tapfer" << 0 << wrong << "Tapfer";
    QTest::addRow("pieces are trimmed") << "tapfer"
                                        << " tapfer " << 0 << right << "";
    QTest::addRow("inner blanks count") << "to go"
                                        << "to  go" << 0 << wrong << "to  go";
    // checkAnswer builds the forms with both options on, so "to" and brackets may be left out.
    // "To" does not match "to", and a "to" is never added.
    QTest::addRow("to left out") << "to determine (to do)"
                                 << "determine (to do)" << 0 << right << "";
    QTest::addRow("To is not to") << "to determine (to do)"
                                  << "To determine (to do)" << 0 << wrong << "To determine (to do)";
    QTest::addRow("to never added") << "go"
                                    << "to go" << 0 << wrong << "to go";
    QTest::addRow("brackets left out") << "sympathetic (to)"
                                       << "sympathetic" << 0 << right << "";
    QTest::addRow("brackets given") << "sympathetic (to)"
                                    << "sympathetic (to)" << 0 << right << "";
    QTest::addRow("to and brackets left out") << "to determine (to do)"
                                              << "determine" << 0 << right << "";
    // The typed text is split with the bracket rule too, so "Ekel (vor, gegen)" stays one piece
    // and matches the first form.
    QTest::addRow("comma inside typed brackets") << "Ekel (vor, gegen), Abscheu"
                                                 << "Ekel (vor, gegen)" << 1 << right << "";
    QTest::addRow("missing in answer order") << "a, b, c, d"
                                             << "c" << 0 << missing << "a, b, d";
    // 80% of four forms is 3.2, so three are needed. Two given leaves c and d missing; three given
    // in any order are right.
    QTest::addRow("80 percent of four: two missing") << "a, b, c, d"
                                                     << "a, b" << 80 << missing << "c, d";
    QTest::addRow("80 percent of four: three right") << "a, b, c, d"
                                                     << "d, a, b" << 80 << right << "";
    // 50% of five is 2.5 and rounds to two, so "a, e" is enough, while "a" alone leaves four
    // missing.
    QTest::addRow("50 percent of five: two") << "a, b, c, d, e"
                                             << "a, e" << 50 << right << "";
    QTest::addRow("50 percent of five: one") << "a, b, c, d, e"
                                             << "a" << 50 << missing << "b, c, d, e";
    QTest::addRow("50 percent of three: two needed") << "a, b, c"
                                                     << "a" << 50 << missing << "b, c";
    // 10% of one form is 0.1, which Study_NeededForms rounds to zero (see neededForms_data). The
    // one form given is right, and an empty answer is still Wrong.
    QTest::addRow("10 percent of one raised to one") << "a"
                                                     << "a" << 10 << right << "";
    QTest::addRow("10 percent of one, nothing given") << "a"
                                                      << "" << 10 << wrong << "";
    QTest::addRow("100 percent of two") << "a, b"
                                        << "b" << 100 << missing << "a";
}

void TestStudyForms::checkAnswer()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, requiredMode);
    QFETCH(CheckVerdict, verdict);
    QFETCH(QString, text);
    const CheckResult r = Study_CheckAnswer(Study_BuildAnswerForms(field, true, true), typed, requiredMode);
    QCOMPARE(int(r.verdict), int(verdict));
    QCOMPARE(r.text, text);
}

// Needed forms are forms × percent / 100, rounded half to even. 4 × 80% = 3.2 gives 3, 2.5 gives
// 2, 1.5 gives 2 and 3.5 gives 4. 0.1 and 0.5 both give 0, so a percentage can need no form at
// all.
void TestStudyForms::neededForms_data()
{
    QTest::addColumn<int>("forms");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("needed");
    QTest::addRow("3.2") << 4 << 80 << 3;
    QTest::addRow("2.5 to even") << 5 << 50 << 2;
    QTest::addRow("1.5 to even") << 3 << 50 << 2;
    QTest::addRow("3.5 to even") << 7 << 50 << 4;
    QTest::addRow("0.1") << 1 << 10 << 0;
    QTest::addRow("0.9") << 1 << 90 << 1;
    QTest::addRow("0.5 to even") << 1 << 50 << 0;
}

void TestStudyForms::neededForms()
{
    QFETCH(int, forms);
    QFETCH(int, percent);
    QFETCH(int, needed);
    QCOMPARE(Study_NeededForms(forms, percent), needed);
}

// Mode 0 asks for all forms, in the singular for one form, and mode 1 asks for at least one. A
// percentage asks for Study_NeededForms' count, so 80% of four asks for 3. When that count comes
// to one, as with 90% of one (0.9) or 50% of two, the text is empty.
void TestStudyForms::instruction_data()
{
    QTest::addColumn<int>("forms");
    QTest::addColumn<int>("requiredMode");
    QTest::addColumn<QString>("text");
    QTest::addRow("one form, all") << 1 << 0 << "Bitte geben Sie die Bedeutung ein!";
    QTest::addRow("three forms, all") << 3 << 0 << "Bitte geben Sie alle 3 Bedeutungen ein!";
    QTest::addRow("twelve forms, all") << 12 << 0 << "Bitte geben Sie alle 12 Bedeutungen ein!";
    QTest::addRow("one needed") << 5 << 1 << "Bitte geben Sie mind. eine Bedeutung ein!";
    QTest::addRow("one needed of one") << 1 << 1 << "Bitte geben Sie mind. eine Bedeutung ein!";
    QTest::addRow("80 percent of four") << 4 << 80 << "Bitte geben Sie mind. 3 Bedeutungen ein!";
    QTest::addRow("50 percent of three") << 3 << 50 << "Bitte geben Sie mind. 2 Bedeutungen ein!";
    QTest::addRow("90 percent of one: none") << 1 << 90 << "";
    QTest::addRow("50 percent of two rounds to one: none") << 2 << 50 << "";
}

void TestStudyForms::instruction()
{
    QFETCH(int, forms);
    QFETCH(int, requiredMode);
    QFETCH(QString, text);
    QCOMPARE(Study_InstructionText(forms, requiredMode), text);
}

void TestStudyForms::questionText()
{
    const QStringList forms { QStringLiteral("mutig"), QStringLiteral("tapfer"), QStringLiteral("kühn") };
    // Mode 0 gives all forms joined by ", ", mode 1 the first form and mode 2 a form drawn with
    // the generator; no forms give an empty text in every mode. Seeding with 7 makes the draws the
    // same on every run.
    QRandomGenerator rng(7);
    QCOMPARE(Study_QuestionText(forms, 0, rng), QStringLiteral("mutig, tapfer, kühn"));
    QCOMPARE(Study_QuestionText(forms, 1, rng), QStringLiteral("mutig"));
    for (int mode = 0; mode < 3; ++mode)
        QCOMPARE(Study_QuestionText(QStringList(), mode, rng), QString());

    // A random meaning: every form comes up, nothing else does.
    QSet<QString> seen;
    // 200 draws from three forms must give exactly the set of forms, so a draw outside the list,
    // or a form never drawn, fails.
    for (int i = 0; i < 200; ++i)
        seen.insert(Study_QuestionText(forms, 2, rng));
    QCOMPARE(seen, QSet<QString>(forms.begin(), forms.end()));
}

// The first "#" splits the remark. The text after it, with leading blanks cut but trailing ones
// kept, is the question remark. The text before it, with trailing blanks cut, is the note; without
// a "#" the whole remark is the note. The learn comment is the question remark, a blank line (two
// CRLFs) and then the note, or just the note when there is no "#".
void TestStudyForms::remarkTexts_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("hasQuestionRemark");
    QTest::addColumn<QString>("questionRemark");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("learnComment");
    QTest::addRow("empty") << "" << false << ""
                           << ""
                           << "";
    QTest::addRow("note and remark") << "Achtung # Perfekt" << true << "Perfekt"
                                     << "Achtung"
                                     << "Perfekt\r\n\r\nAchtung";
    QTest::addRow("note only") << "nur Notiz " << false << ""
                               << "nur Notiz "
                               << "nur Notiz ";
    QTest::addRow("remark only") << "#  nur Frage " << true << "nur Frage "
                                 << ""
                                 << "nur Frage \r\n\r\n";
    QTest::addRow("first hash splits") << " a#b#c" << true << "b#c"
                                       << " a"
                                       << "b#c\r\n\r\n a";
}

void TestStudyForms::remarkTexts()
{
    QFETCH(QString, remark);
    QFETCH(bool, hasQuestionRemark);
    QFETCH(QString, questionRemark);
    QFETCH(QString, note);
    QFETCH(QString, learnComment);
    QCOMPARE(Study_HasQuestionRemark(remark), hasQuestionRemark);
    QCOMPARE(Study_QuestionRemark(remark), questionRemark);
    QCOMPARE(Study_NoteText(remark), note);
    QCOMPARE(Study_LearnCommentText(remark), learnComment);
}

// The rows fit this rule: in the first form each blank-separated word keeps its first three
// characters, every blank is doubled and a leading blank is dropped. After the first comma, all
// characters but brackets, commas and blanks become "*". So "to determine (to do)" keeps "to",
// "det", "(to" and "do)".
void TestStudyForms::hint_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("hint");
    QTest::addRow("two meanings") << "tapfer, mutig"
                                  << "tap***, *****";
    QTest::addRow("words two blanks apart") << "to determine (to do)"
                                            << "to  det******  (to  do)";
    QTest::addRow("one long word") << "self-centred"
                                   << "sel*********";
    QTest::addRow("short word stays") << "dog"
                                      << "dog";
    QTest::addRow("trailing comma") << "abcd,"
                                    << "abc*,";
    QTest::addRow("brackets and commas stay in the tail") << "a, b (c, d)"
                                                          << "a, * (*, *)";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("blanks inside stay") << "ab  cdef"
                                        << "ab    cde*";
    QTest::addRow("field ending in a blank") << "dog "
                                             << "dog  ";
    QTest::addRow("field ending in two blanks") << "go  "
                                                << "go    ";
    QTest::addRow("leading blank") << " tapfer"
                                   << "tap***";
    // An emoji is one character: it counts once and becomes one "*".
    QTest::addRow("emoji counts once") << QString::fromUtf8("\U0001F600bcd") << QString::fromUtf8("\U0001F600bc*");
    // An emoji takes two UTF-16 units in a QString but counts as one character here, so "ab" plus
    // an emoji is three characters and stays whole.
    QTest::addRow("three characters with an emoji stay")
        << QString::fromUtf8("ab\U0001F600") << QString::fromUtf8("ab\U0001F600");
    QTest::addRow("emoji in the masked tail") << QString::fromUtf8("a, \U0001F600x") << "a, **";
}

void TestStudyForms::hint()
{
    QFETCH(QString, field);
    QFETCH(QString, hint);
    QCOMPARE(Study_HintText(field), hint);
}

// Masking starts at the given character position, counted from 1, and turns every character from
// there on into "*" except brackets, commas and blanks; a start past the end changes nothing.
// Positions and masks count an emoji as one character, so two emoji followed by "abc", masked from
// 3, mask only "abc".
void TestStudyForms::maskFrom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("masked");
    QTest::addRow("whole text") << "a (bc), d" << 1 << "* (**), *";
    QTest::addRow("from the fourth") << "abcdef" << 4 << "abc***";
    QTest::addRow("start beyond the end") << "abc" << 5 << "abc";
    QTest::addRow("empty") << "" << 1 << "";
    QTest::addRow("emoji before the start")
        << QString::fromUtf8("\U0001F600\U0001F600abc") << 3 << QString::fromUtf8("\U0001F600\U0001F600***");
    QTest::addRow("emoji masked as one") << QString::fromUtf8("a\U0001F600 (b)") << 1 << "** (*)";
}

void TestStudyForms::maskFrom()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, masked);
    QCOMPARE(Text_MaskFrom(text, start), masked);
}

void TestStudyForms::currentEntryCalls()
{
    // The window's calls read the run's options and entry.
    AppState.study.ToIsOptional = false;
    // Direction 1 asks the foreign text "brave" and expects the native meanings, which are two
    // forms. RequiredMode 0 asks for both, and brackets may be left out.
    AppState.study.BracketsAreOptional = true;
    AppState.study.RequiredMode = 0;
    AppState.study.Direction = 1;
    ArrayVocsFinal
        = { StudyVoc { QStringLiteral("brave"), QStringLiteral("tapfer, mutig (sehr)"), QString(), QString() } };
    StudyRun.CurrentIndex = 0;
    const StudyVoc &voc = Study_CurrentVoc();

    Study_QuestionFormsGetAll(Study_QuestionField(voc, AppState.study.Direction));
    QCOMPARE(CurrentForms.QuestionForms, QStringList { QStringLiteral("brave") });
    QVERIFY(Study_AnwserFormsGetAll(Study_AnswerField(voc, AppState.study.Direction)));
    QCOMPARE(CurrentForms.AnswerForms.size(), size_t(2));
    QCOMPARE(Study_QuestionText(), QStringLiteral("brave"));
    QCOMPARE(Study_InstructionText(), QStringLiteral("Bitte geben Sie alle 2 Bedeutungen ein!"));
    QCOMPARE(Study_TranslationText(), QStringLiteral("tapfer, mutig (sehr)"));
    QCOMPARE(Study_HintText(), QStringLiteral("tap***, ***** (****)"));

    // Typed "mutig" matches the second form (index 1, counting from 0) through its variant without
    // "(sehr)", so "tapfer" is still missing.
    const CheckResult r = Study_CheckInput(QStringLiteral("mutig"));
    QCOMPARE(int(r.verdict), int(CheckVerdict::Missing));
    QCOMPARE(r.text, QStringLiteral("tapfer"));
    QCOMPARE(r.inputs.size(), size_t(1));
    QCOMPARE(r.inputs[0].MatchIndex, 1);

    // An entry that has only its question text has no answer: the caller ends the run.
    AppState.study.Direction = 0;
    // In direction 0 the answer comes from the foreign text, which is empty here, so no forms are
    // built and the call returns false. A field of only a comma and blanks does the same.
    QVERIFY(!Study_AnwserFormsGetAll(Study_AnswerField(StudyVoc { QString(), QStringLiteral("nur"), {}, {} }, 0)));
    QVERIFY(CurrentForms.AnswerForms.empty());
    QVERIFY(!Study_AnwserFormsGetAll(QStringLiteral(" , ")));
    QCOMPARE(Study_NoVocsMessage(), QStringLiteral("Es sind keine Vokabeln in der Lektion vorhanden"));

    StudyRun.CurrentIndex = 5; // outside the list: a blank entry, no crash
    QCOMPARE(Study_CurrentVoc(), StudyVoc());
}

QTEST_GUILESS_MAIN(TestStudyForms)
#include "tst_studyforms.moc"
