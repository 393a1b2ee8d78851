// The study window's run: verdicts, hints, the time limit, the repeat phase, the notes,
// the special-character panel, learning runs, the review and tests over several units.

#include "../common/guitestsupport.h"
#include "studyguifixture.h"

#include "lessonfiles/tendencies.h"
#include "study/answerdiffwidget.h"
#include "study/frmresult.h"
#include "study/frmstudymain.h"
#include "study/gaugebarwidget.h"
#include "study/trendchartwidget.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QSet>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtMath>
#include <QtTest>

namespace {

using Fx = StudyFixture;

// A shown study window over the prepared run, its timers fast.
struct Window {
    // The window under test lives as long as this helper; each test that builds a second Window
    // (notes, learning without the hidden answer) gets a fresh frmStudyMain with its own timers
    // and state.
    frmStudyMain w;
    Window()
    {
        // Both timers tick every 5 ms instead of their normal rate, so time limits, self-advancing
        // learning cards and the remark's flashing end within the few seconds QTRY_* waits; a test
        // that must not run out of time sets TimerStudy back to 1000 after construction.
        w.TimerStudy->setInterval(5);
        w.TimerRemark->setInterval(5);
        w.resize(1000, 700);
        w.show();
        // Controls are set up before the run starts, and both happen in the constructor, so every
        // test finds the window already at the notes or at the first entry (or already Closed when
        // the unit is empty) when the constructor returns.
        w.GUI_Initialize();
        w.Study_Start();
    }
    void answer(const QString &text)
    {
        // The text goes straight to TXTTrans, whatever has the focus, and Return submits it, so
        // one call types and judges an answer; an empty string submits an empty answer.
        QTest::keyClicks(w.TXTTrans, text);
        QTest::keyClick(w.TXTTrans, Qt::Key_Return);
    }
    // Keys go to the widget that holds the focus, or to the window when none does, as a user's key
    // press would; this matters after a verdict, when TXTTrans is disabled and Return, Escape or
    // F3 must still reach the window's own handling.
    void key(Qt::Key k) { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, k); }
    // Verdict texts end with "\nWeiter mit <Enter>", so most checks compare the whole two-line
    // text.
    QString status() const { return w.lblStatus->text(); }
};

// Closes the next review with "&Schließen", keeping what it showed.
struct ReviewSeen {
    // Copied out while the modal review is open, because the dialog is closed again before the
    // test gets control back and its labels are gone by then.
    QString caption, count, right, grade, percent;
    // Stays 0 unless a review was shown; the number of steps in the review's trend chart.
    int chartSteps = 0;
    // Lets a test tell a review that never opened apart from one whose labels were empty.
    bool seen = false;
};
// Must be called before the key that opens the review: the review is modal, so the handler has to
// be registered beforehand or the key press would block. `seen` must outlive that key press.
void closeReviewWhenShown(QObject *context, ReviewSeen *seen)
{
    // The lambda holds only the pointer, so the ReviewSeen belongs to the test's stack frame and
    // is filled in while the dialog's modal loop runs.
    whenModal<frmResult>(context, [seen](frmResult *r) {
        seen->seen = true;
        // The caption reads "Lernerfolg (<user>/<subject>/<unit>)" for a test and "Übung (...)"
        // for a practice round, without the .wdu extension.
        seen->caption = r->Frame[0]->title();
        // lblLabel[1] holds the number of entries judged, for example "4", or "2 (von 3)" when a
        // run ended early; [3] holds the number right and [5] the grade.
        seen->count = r->lblLabel[1]->text();
        seen->right = r->lblLabel[3]->text();
        seen->grade = r->lblLabel[5]->text();
        // lblTendenz shows the share right as a percentage, for example 1 of 4 gives "25%".
        seen->percent = r->lblTendenz->text();
        seen->chartSteps = int(r->picScreen->steps().size());
        // Closing the dialog ends its modal loop, so the key press that opened the review returns
        // to the test.
        r->cmdAction->click();
    });
}

// Whether some pixel of the area satisfies `test` (anti-aliased lines spread a little).
template <typename Test> bool anyPixel(const QImage &image, const QRect &area, Test test)
{
    // Both loops include right() and bottom(), which QRect treats as the last pixel inside;
    // QRect(364, 21, 5, 6) therefore covers x 364 to 368 and y 21 to 26.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Stops at the first pixel that matches; an empty area never calls `test` and yields
            // false.
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

QString unitPath(const QString &name)
{
    // Side files such as the .wd1 list of entries not known are looked up beside the units, under
    // the users' folder for Anna and the subject Englisch.
    return AppInfo.usersDir + QStringLiteral("/Anna/Englisch/") + name;
}

} // namespace

// Every slot builds its own StudyFixture, so settings changed on AppState or Users in one test do
// not carry over, and ends with WENDREL_VERIFY_CLEAN on the fixture's environment.
class TestGuiStudyMain : public QObject {
    Q_OBJECT
private slots:
    void testWithEveryVerdictAndRepeat();
    void escapeBeforeAnyAnswerRecordsNothing();
    void escapeAsksAndRecordsPartialResult();
    void escapeInRepeatShowsReview();
    void wrongAnswerComparedLetterByLetter();
    void comparisonFitsLongAnswers();
    void reviewListsMissedAndPractisesThem();
    void learningHidesAnswerUntilAsked();
    void allRightEndsWithoutRepeat();
    void answerBoxTakesAltKeypadCodes();
    // QtTest calls this before timeOut and runs timeOut once for each row.
    void timeOut_data();
    void timeOut();
    void learningAdvancesByItself();
    void learningShowsAnswerAndComment();
    void notesComeFirst();
    void questionRemarkFlashes();
    void f2KeepsPanelOnForLaterEntries();
    void panelButtonsTypeIntoAnswer();
    void emptyUnitEndsRun();
    void oneSidedEntryIsLeftOut();
    void keyHelpTextsBreakAtBlanks();
    void secondUnitRunsInSameWindow();
    void deletedSecondUnitEndsTest();
    void windowManagerCloseEndsRun();
    void overview();
    void chartIsPainted();
    void gaugeFillsItsShare();
};

// Four entries, each given a different verdict: right, incomplete, wrong, right with a hint; then
// the three that were not plainly right come back in the repeat phase.
void TestGuiStudyMain::testWithEveryVerdictAndRepeat()
{
    Fx f;
    // The third argument is shown after a verdict in brackets on the card's third line, here
    // "[breiv]".
    const QString unit
        = Fx::writeUnit(QStringLiteral("Mix"),
                        { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen"), QStringLiteral("breiv")),
                          Fx::voc(QStringLiteral("brave, bold"), QStringLiteral("tapfer")),
                          Fx::voc(QStringLiteral("house"), QStringLiteral("Haus")),
                          Fx::voc(QStringLiteral("dog"), QStringLiteral("Hund")) });
    Fx::prepareTest({ unit });
    Window r;
    // Tests show the native side and expect the foreign one: the card says "gehen", the answer is
    // "go".
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("gehen"));
    // The progress gauge counts judged entries against the unit's size, starting at 0 of 4.
    QCOMPARE(r.w.lblGaugeBar[0]->text(), QStringLiteral("Fortschritt (0 von 4)"));

    r.answer(QStringLiteral("go"));
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Verdict);
    QCOMPARE(r.status(), QStringLiteral("Absolut Richtig!\nWeiter mit <Enter>"));
    QCOMPARE(r.w.LBLCard[1]->text(), QStringLiteral("go"));
    QCOMPARE(r.w.LBLCard[2]->text(), QStringLiteral("[breiv]"));
    QCOMPARE(r.w.IMGResult->accessibleName(), QStringLiteral("Richtig"));
    QCOMPARE(r.w.lblGaugeBar[0]->text(), QStringLiteral("Fortschritt (1 von 4)"));
    // GaugeBar[1] is the success gauge: one right of four is 25.
    QCOMPARE(r.w.GaugeBar[1]->value(), 25);
    // Typing after the verdict reaches nothing; Enter moves on.
    QTest::keyClicks(&r.w, QStringLiteral("xyz"));
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("go"));
    r.key(Qt::Key_Return);

    r.answer(QStringLiteral("brave"));
    QCOMPARE(r.status(), QStringLiteral("Da fehlt noch etwas!\nWeiter mit <Enter>"));
    // For "brave" against "brave, bold" the box keeps what was typed and adds the missing part in
    // brackets, and it stays disabled until Enter.
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("brave   + [bold]"));
    QVERIFY(!r.w.TXTTrans->isEnabled());
    r.key(Qt::Key_Return);

    r.answer(QStringLiteral("mouse"));
    QCOMPARE(r.status(), QStringLiteral("Die Antwort ist falsch!\nWeiter mit <Enter>"));
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("mouse"));
    QCOMPARE(r.w.statusColor(), QColor(255, 0, 0));
    r.key(Qt::Key_Return);

    // F1 shows the whole answer as a hint; the entry still counts as not known and is put into the
    // repeat list.
    QTest::keyClick(r.w.TXTTrans, Qt::Key_F1);
    QCOMPARE(r.status(), QStringLiteral("Hinweis: \"dog\""));
    r.answer(QStringLiteral("dog"));
    QCOMPARE(r.status(),
             QStringLiteral("Zwar richtig, aber mit Hilfestellung. Vokabel wird wiederholt!\n"
                            "Weiter mit <Enter>"));
    // Only "go" counts; a hinted right answer adds nothing to RightCount.
    QCOMPARE(StudyRun.RightCount, 1);
    QCOMPARE(f.env.prompter.beeps, 2);

    // The repeat phase asks 2, 3 and 4 again; the gauges stand still meanwhile.
    r.key(Qt::Key_Return);
    // imgRepeat is shown once the first pass is over and the repeat list is being asked.
    QVERIFY(r.w.imgRepeat->isVisible());
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("tapfer"));
    // Parts may come in any order: "bold, brave" matches "brave, bold" fully.
    r.answer(QStringLiteral("bold, brave"));
    QCOMPARE(r.status(), QStringLiteral("Absolut Richtig!\nWeiter mit <Enter>"));
    // Answers in the repeat phase do not add to RightCount, so the result stays 1 of 4 and the
    // success label stays "1 Richtige".
    QCOMPARE(StudyRun.RightCount, 1);
    QCOMPARE(r.w.lblGaugeBar[1]->text(), QStringLiteral("Erfolg (1 Richtige)"));
    r.key(Qt::Key_Return);
    // A wrong answer in the repeat phase puts the entry behind the others, which is why "Haus" is
    // asked after "dog".
    r.answer(QStringLiteral("home")); // wrong again: asked once more at the end
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("dog"));
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("Haus"));
    r.answer(QStringLiteral("house"));

    ReviewSeen seen;
    closeReviewWhenShown(&r.w, &seen);
    r.key(Qt::Key_Return);
    QVERIFY(seen.seen);
    // The review appears on the Return after the last repeat; the numbers come from the first pass
    // only: 4 asked, 1 right, 25%.
    QCOMPARE(seen.caption, QStringLiteral("Lernerfolg (Anna/Englisch/Mix)"));
    QCOMPARE(seen.count, QStringLiteral("4"));
    QCOMPARE(seen.right, QStringLiteral("1"));
    QCOMPARE(seen.percent, QStringLiteral("25%"));
    QCOMPARE(seen.grade, QStringLiteral("ungenügend plus (6+)"));
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QVERIFY(!r.w.isVisible());

    // Recorded once: the log, the last-test date, the three entries not known.
    const int index = Tends_GetIndex(QStringLiteral("Anna/Englisch/Mix.wdu"));
    QVERIFY(index >= 0);
    QCOMPARE(int(AppState.tendencies[size_t(index)].Results.size()), 1);
    // Today's date, as Unit_Today gives it, closes a line of the unit file, between ";" and the
    // closing quote and CRLF.
    QVERIFY(readBytes(unit).contains(";" + Unit_Today().toLatin1() + "\"\r\n"));
    const QByteArray unknown = readBytes(unitPath(QStringLiteral("Mix.wd1")));
    // The .wd1 file lists the three entries not known in asking order, numbered from 1, each as
    // one quoted CRLF line.
    QVERIFY(unknown.contains("\"1<;>M<;>brave, bold<;>tapfer<;><;>\"\r\n\"2<;>M<;>house<;>Haus<;><;>\"\r\n"
                             "\"3<;>M<;>dog<;>Hund<;><;>\"\r\n"));
    WENDREL_VERIFY_CLEAN(f.env);
}

// An Escape while the first entry is still unanswered, even with text typed, leaves no trace: no
// log entry, the unit file byte for byte, no .wd1.
void TestGuiStudyMain::escapeBeforeAnyAnswerRecordsNothing()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")) });
    const QByteArray before = readBytes(unit);
    Fx::prepareTest({ unit });
    Window r;
    QTest::keyClicks(r.w.TXTTrans, QStringLiteral("went"));
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::Yes);
    r.key(Qt::Key_Escape);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/A.wdu")), -1);
    QCOMPARE(readBytes(unit), before);
    QVERIFY(!QFile::exists(unitPath(QStringLiteral("A.wd1"))));
    WENDREL_VERIFY_CLEAN(f.env);
}

// Two units, so the test can also show that ending early drops the second unit.
void TestGuiStudyMain::escapeAsksAndRecordsPartialResult()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")),
                                         Fx::voc(QStringLiteral("dog"), QStringLiteral("Hund")) });
    const QString second
        = Fx::writeUnit(QStringLiteral("B"), { Fx::voc(QStringLiteral("cat"), QStringLiteral("Katze")) });
    // The entries not known from an earlier test: a test that did not ask every entry
    // leaves them as they are.
    const QByteArray earlierUnknown = readBytes(second);
    writeBytes(unitPath(QStringLiteral("A.wd1")), earlierUnknown);
    Fx::prepareTest({ unit, second });
    // The limit is set before the window starts the run; TimerStudy then goes back to one tick a
    // second so the limit does not run out while the test works.
    AppState.study.TimeLimit = 30;
    Window r;
    r.w.TimerStudy->setInterval(1000);
    r.answer(QStringLiteral("go"));
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("sea"));

    // "Nein" (the default) goes on where the run stood; the time limit stood still meanwhile.
    bool timerRanDuringQuestion = true;
    // Called while the question box is up; it records whether the time-limit timer was still
    // running. Each message overwrites the flag, so the value checked below comes from the second
    // Escape, asked while an entry was waiting for its answer.
    f.env.prompter.onMessage = [&](const MsgRequest &) { timerRanDuringQuestion = r.w.TimerStudy->isActive(); };
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::No);
    r.key(Qt::Key_Escape);
    QCOMPARE(f.env.prompter.messages.last().text, QStringLiteral("Abfrage beenden?"));
    QCOMPARE(f.env.prompter.messages.last().buttons, MsgButtons::YesNo);
    // The negative button is the default, so confirming the box without choosing keeps the run
    // going.
    QCOMPARE(f.env.prompter.messages.last().defaultButton, MsgDefault::Negative);
    // Answering "Nein" returns to the state the run was in: here the verdict for "sea".
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Verdict);
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("Hund"));
    QVERIFY(r.w.TimerStudy->isActive());
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::No);
    r.key(Qt::Key_Escape);
    QVERIFY(!timerRanDuringQuestion);
    QVERIFY(r.w.TimerStudy->isActive());
    // The timer was stopped while the box was open and runs again afterwards; the run is back at
    // asking for "Hund".
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);

    // "Ja": the review counts the two entries judged; the entry on the screen is not one.
    f.env.prompter.onMessage = nullptr;
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::Yes);
    ReviewSeen seen;
    closeReviewWhenShown(&r.w, &seen);
    r.key(Qt::Key_Escape);
    QVERIFY(seen.seen);
    // Two entries judged ("go" right, "sea" wrong) out of three; "Hund" was on screen but not
    // answered, so 1 of 2 gives 50%.
    QCOMPARE(seen.count, QStringLiteral("2 (von 3)"));
    QCOMPARE(seen.right, QStringLiteral("1"));
    QCOMPARE(seen.percent, QStringLiteral("50%"));
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    const int index = Tends_GetIndex(QStringLiteral("Anna/Englisch/A.wdu"));
    QVERIFY(index >= 0);
    QCOMPARE(AppState.tendencies[size_t(index)].Results.front().Score, 50);
    // The log keeps its line format.
    const QByteArray logBytes = readBytes(Tends_FilePath());
    // The log names the unit with backslashes inside a "[Unit:...]" header and starts the score
    // line with "#"; the line ends in CRLF.
    QVERIFY2(logBytes.contains("[Unit:Anna\\Englisch\\A.wdu]\r\n#50,"), logBytes.constData());
    // A test ended early leaves the earlier .wd1 untouched, since it did not ask every entry.
    QCOMPARE(readBytes(unitPath(QStringLiteral("A.wd1"))), earlierUnknown);
    // The test ended: its second unit is not asked.
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/B.wdu")), -1);
    WENDREL_VERIFY_CLEAN(f.env);
}

// "x" is wrong and "see" right, so the Return after "see" starts the repeat phase with "gehen" and
// Escape is pressed there.
void TestGuiStudyMain::escapeInRepeatShowsReview()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")) });
    const QString second
        = Fx::writeUnit(QStringLiteral("B"), { Fx::voc(QStringLiteral("cat"), QStringLiteral("Katze")) });
    Fx::prepareTest({ unit, second });
    Window r;
    r.answer(QStringLiteral("x"));
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("see"));
    r.key(Qt::Key_Return);
    QVERIFY(StudyRun.IsRepeating);
    ReviewSeen seen;
    closeReviewWhenShown(&r.w, &seen);
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::Yes);
    r.key(Qt::Key_Escape);
    QVERIFY(seen.seen);
    // Every entry was judged: the whole result, and the entries not known are saved.
    QCOMPARE(seen.count, QStringLiteral("2"));
    QCOMPARE(seen.percent, QStringLiteral("50%"));
    QVERIFY(QFile::exists(unitPath(QStringLiteral("A.wd1"))));
    // The test ends there: its second unit is not asked.
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/B.wdu")), -1);
    WENDREL_VERIFY_CLEAN(f.env);
}

// Three entries with RepeatUnknown off, so no repeat phase follows the three verdicts.
void TestGuiStudyMain::wrongAnswerComparedLetterByLetter()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"),
                                       { Fx::voc(QStringLiteral("house, home"), QStringLiteral("Haus")),
                                         Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("brave, bold"), QStringLiteral("tapfer")) });
    Fx::prepareTest({ unit });
    AppState.study.RequiredMode = 1;
    AppState.study.RepeatUnknown = false;
    Window r;
    // "huose" is compared letter by letter against "house", the first of the two alternatives.
    r.answer(QStringLiteral("huose"));
    QCOMPARE(r.status(), QStringLiteral("Die Antwort ist falsch!\nWeiter mit <Enter>"));
    // The answer box keeps its text; the comparison takes its place on the card.
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("huose"));
    QVERIFY(!r.w.TXTTrans->isVisible());
    QVERIFY(r.w.picAnswerDiff->isVisible());
    QCOMPARE(r.w.picAnswerDiff->accessibleName(),
             QStringLiteral("Ihre Antwort: huose. Richtig wäre: house. Fehlerart: Buchstabendreher."));

    // Painted: black letters, the wrong "u" in red, the missing one in green.
    const QImage image = r.w.picAnswerDiff->grab().toImage();
    const QRect all = image.rect().adjusted(0, 0, -1, -1);
    // A tolerance of 40 per channel allows for anti-aliased edges, which mix the letter colour
    // with the background.
    const auto near = [](const QColor &c, const QColor &want) {
        return qAbs(c.red() - want.red()) < 40 && qAbs(c.green() - want.green()) < 40
            && qAbs(c.blue() - want.blue()) < 40;
    };
    QVERIFY(anyPixel(image, all, [&](const QColor &c) { return near(c, AnswerDiffWidget::wrongColor()); }));
    QVERIFY(anyPixel(image, all, [&](const QColor &c) { return near(c, AnswerDiffWidget::missingColor()); }));
    QVERIFY(anyPixel(image, all, [&](const QColor &c) { return near(c, QColor(Qt::black)); }));
    QCOMPARE(StudyRun.RightCount, 0);

    // The next entry has its answer box back; nothing typed has nothing to compare.
    r.key(Qt::Key_Return);
    QVERIFY(r.w.TXTTrans->isVisible());
    QVERIFY(!r.w.picAnswerDiff->isVisible());
    // An empty answer is wrong but has nothing to compare, so the box stays and the comparison
    // stays hidden.
    r.answer(QString());
    QVERIFY(r.w.TXTTrans->isVisible());
    QVERIFY(!r.w.picAnswerDiff->isVisible());
    r.key(Qt::Key_Return);
    // Something missing is not a wrong answer: no comparison.
    AppState.study.RequiredMode = 0;
    r.answer(QStringLiteral("brave"));
    QCOMPARE(r.status(), QStringLiteral("Da fehlt noch etwas!\nWeiter mit <Enter>"));
    QVERIFY(!r.w.picAnswerDiff->isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

// No window here: the forms, the check and the comparison are built directly, and the widget is
// drawn at 449 by 70 pixels in 14.25 pt Arial.
void TestGuiStudyMain::comparisonFitsLongAnswers()
{
    const std::vector<AnswerForm> forms = Study_BuildAnswerForms(
        u"to look forward with great pleasure to something happening soon, to anticipate", true, true);
    const CheckResult checked
        = Study_CheckAnswer(forms, u"to look forwart with grate pleasure to somthing hapening soon", 1);
    AnswerDiffWidget w;
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    w.setFont(f);
    w.resize(449, 70);
    w.setComparison(AnswerDiff_Compare(checked, forms));
    const QImage image = w.grab().toImage();
    // The answer font shrinks until both lines fit: the right edge stays empty.
    const QRect rightEdge(image.width() - 3, 0, 3, image.height());
    QVERIFY(!anyPixel(image, rightEdge, [](const QColor &c) { return c != QColor(Qt::white); }));
    // At least one strongly red pixel shows that the wrong letters are still drawn after the font
    // shrinks.
    QVERIFY(anyPixel(image, image.rect().adjusted(0, 0, -1, -1),
                     [](const QColor &c) { return c.red() > 150 && c.green() < 80; }));
    // Screen readers get the comparison as one static text.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::StaticText);
    QCOMPARE(a->text(QAccessible::Name),
             QStringLiteral("Ihre Antwort: to look forwart with grate pleasure to somthing hapening soon. "
                            "Richtig wäre: to look forward with great pleasure to something happening soon."));
}

// Four entries: right, wrong, right with a hint, empty; with RepeatUnknown off the review comes
// straight after the fourth answer.
void TestGuiStudyMain::reviewListsMissedAndPractisesThem()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")),
                                         Fx::voc(QStringLiteral("dog"), QStringLiteral("Hund")),
                                         Fx::voc(QStringLiteral("cat"), QStringLiteral("Katze")) });
    Fx::prepareTest({ unit });
    AppState.study.RepeatUnknown = false;
    Window r;
    r.answer(QStringLiteral("go"));
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("sea"));
    r.key(Qt::Key_Return);
    QTest::keyClick(r.w.TXTTrans, Qt::Key_F1);
    r.answer(QStringLiteral("dog"));
    r.key(Qt::Key_Return);
    r.answer(QString());

    QList<QStringList> rows;
    bool practiseOffered = false;
    // Each row of lstMissed shows the question, the right answer and what was typed; a hint adds
    // "(mit Hinweis)" and an empty answer shows "(keine Eingabe)".
    whenModal<frmResult>(&r.w, [&](frmResult *review) {
        for (int i = 0; i < review->lstMissed->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = review->lstMissed->topLevelItem(i);
            rows.append({ item->text(0), item->text(1), item->text(2) });
        }
        practiseOffered = review->cmdPractise->isVisible();
        // The practice button closes the review and starts a round over the three missed entries
        // in the same window.
        review->cmdPractise->click();
    });
    r.key(Qt::Key_Return);
    QCOMPARE(rows,
             QList<QStringList>({ { "sehen", "see", "sea" },
                                  { "Hund", "dog", "dog (mit Hinweis)" },
                                  { "Katze", "cat", "(keine Eingabe)" } }));
    QVERIFY(practiseOffered);
    // The test's own result and entries not known were recorded before the practice.
    const int index = Tends_GetIndex(QStringLiteral("Anna/Englisch/A.wdu"));
    QVERIFY(index >= 0);
    const QByteArray unknown = readBytes(unitPath(QStringLiteral("A.wd1")));
    QVERIFY(unknown.contains("<;>M<;>see<;>sehen<;>"));

    // The practice round asks the missed entries in their order, in the same window.
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);
    // The unit label ends with "[Übung]" during practice, and the progress gauge restarts at 0 of
    // 3.
    QVERIFY(r.w.lblUnitFileName->text().endsWith(QStringLiteral("[Übung]")));
    QCOMPARE(r.w.lblGaugeBar[0]->text(), QStringLiteral("Fortschritt (0 von 3)"));
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("sehen"));
    r.answer(QStringLiteral("see"));
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("dog"));
    r.key(Qt::Key_Return);
    r.answer(QStringLiteral("cat"));
    ReviewSeen seen;
    bool listShown = true;
    whenModal<frmResult>(&r.w, [&](frmResult *review) {
        listShown = review->fraMissed->isVisible();
        seen.caption = review->Frame[0]->title();
        seen.percent = review->lblTendenz->text();
        seen.seen = true;
        review->cmdAction->click();
    });
    r.key(Qt::Key_Return);
    QVERIFY(seen.seen);
    QCOMPARE(seen.caption, QStringLiteral("Übung (Anna/Englisch/A)"));
    QCOMPARE(seen.percent, QStringLiteral("100%"));
    // With all three right, the review of the practice hides the list of missed entries and shows
    // 100%.
    QVERIFY(!listShown);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    // The practice recorded nothing: one result, the same file of entries not known.
    QCOMPARE(int(AppState.tendencies[size_t(index)].Results.size()), 1);
    QCOMPARE(readBytes(unitPath(QStringLiteral("A.wd1"))), unknown);
    WENDREL_VERIFY_CLEAN(f.env);
}

// Learning shows the foreign side first ("go"), unlike a test, which shows "gehen".
void TestGuiStudyMain::learningHidesAnswerUntilAsked()
{
    Fx f;
    const QString unit
        = Fx::writeUnit(QStringLiteral("L"),
                        { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen"), QString(), QStringLiteral("Achtung")),
                          Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")),
                          Fx::voc(QStringLiteral("dog"), QStringLiteral("Hund")) });
    Fx::prepareLearning(unit);
    // With hideLearnAnswer set, each card first shows only its question; the answer line and the
    // comment stay empty until revealed.
    Users[1].hideLearnAnswer = 1;
    Window r;
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("go"));
    QVERIFY(r.w.answerHidden());
    QVERIFY(r.w.LBLCard[1]->text().isEmpty());
    QVERIFY(!r.w.TXTComment->isVisible());
    QVERIFY(r.w.cmdShowAnswer->isVisible());
    QCOMPARE(r.w.cmdShowAnswer->text(), QStringLiteral("Lösung zeigen"));
    // Enter first reveals, then moves on.
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.LBLCard[1]->text(), QStringLiteral("gehen"));
    QVERIFY(r.w.TXTComment->isVisible());
    QVERIFY(!r.w.cmdShowAnswer->isVisible());
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("see"));
    QVERIFY(r.w.LBLCard[1]->text().isEmpty());
    // The space bar, the button and a click on the card reveal as well.
    r.key(Qt::Key_Space);
    QCOMPARE(r.w.LBLCard[1]->text(), QStringLiteral("sehen"));
    r.key(Qt::Key_Return);
    // A click at (20, 20) inside picCard reveals the answer just like Space and the button.
    QTest::mouseClick(r.w.picCard, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(r.w.LBLCard[1]->text(), QStringLiteral("Hund"));
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);

    // Without the choice the answer shows at once.
    Users[1].hideLearnAnswer = 0;
    // The same unit is prepared once more; the second Window starts a fresh learning run with the
    // setting off.
    Fx::prepareLearning(unit);
    Window plain;
    QVERIFY(!plain.w.answerHidden());
    QCOMPARE(plain.w.LBLCard[1]->text(), QStringLiteral("gehen"));
    QVERIFY(!plain.w.cmdShowAnswer->isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::allRightEndsWithoutRepeat()
{
    Fx f;
    // A single entry answered right gives 100%.
    const QString unit = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    // A file of unknown entries from an earlier test goes away with its history.
    writeBytes(unitPath(QStringLiteral("A.wd1")), readBytes(unit));
    Fx::prepareTest({ unit });
    Window r;
    r.answer(QStringLiteral("go"));
    ReviewSeen seen;
    closeReviewWhenShown(&r.w, &seen);
    r.key(Qt::Key_Return);
    QVERIFY(seen.seen);
    // 1 of 1 right gives the top grade "sehr gut plus (1+)", and no repeat phase starts.
    QCOMPARE(seen.grade, QStringLiteral("sehr gut plus (1+)"));
    QVERIFY(!StudyRun.IsRepeating);
    QVERIFY(!QFile::exists(unitPath(QStringLiteral("A.wd1"))));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::answerBoxTakesAltKeypadCodes()
{
    // The answer box composes like the editor: Alt held + 0 2 3 3 types "é".
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("café"), QStringLiteral("Café")) });
    Fx::prepareTest({ unit });
    Window r;
    // Raw key events are sent because the digits must arrive with both Alt and Keypad set and with
    // their text, and the Alt release must come last to finish the code.
    auto send = [&r](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text = QString()) {
        QKeyEvent e(type, key, mods, text);
        QApplication::sendEvent(r.w.TXTTrans, &e);
    };
    QTest::keyClicks(r.w.TXTTrans, QStringLiteral("caf"));
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (int k : { Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_3 }) {
        send(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(k)));
        send(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(k)));
    }
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("café"));
    // Closed by hand, since the answer is never submitted and no review follows.
    r.w.close();
}

void TestGuiStudyMain::timeOut_data()
{
    // Each row gives the text typed before the limit runs out and the first line of the verdict
    // that follows.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    // An answer that is right so far but incomplete gets "Die Zeit ist abgelaufen!"; nothing
    // typed, or a part that matches nothing ("good"), is judged wrong.
    QTest::addRow("incomplete") << "brave"
                                << "Die Zeit ist abgelaufen!";
    QTest::addRow("nothing") << ""
                             << "Die Antwort ist falsch!";
    QTest::addRow("wrong piece") << "brave, good"
                                 << "Die Antwort ist falsch!";
}

void TestGuiStudyMain::timeOut()
{
    QFETCH(QString, typed);
    QFETCH(QString, line);
    Fx f;
    const QString unit
        = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("brave, bold"), QStringLiteral("tapfer")) });
    Fx::prepareTest({ unit });
    // A limit of 2 with the 5 ms timer runs out quickly; beeping is off for this test.
    AppState.study.TimeLimit = 2;
    AppState.study.BeepOnMistake = false;
    Window r;
    // GaugeBar[2] is the time gauge, shown when a limit is set; it stands at 100 once the time is
    // up.
    QVERIFY(r.w.GaugeBar[2]->isVisible());
    QTest::keyClicks(r.w.TXTTrans, typed);
    // QTRY_COMPARE polls, so the test waits until the timer has run out and judged the answer.
    QTRY_COMPARE(r.w.state(), frmStudyMain::RunState::Verdict);
    QCOMPARE(r.status(), line + QStringLiteral("\nWeiter mit <Enter>"));
    QCOMPARE(r.w.GaugeBar[2]->value(), 100);
    QVERIFY(!r.w.TimerStudy->isActive());
    // The entry goes into the repeat list once; the time-up verdict does not judge it a second
    // time.
    QCOMPARE(int(StudyRun.RepeatList.size()), 1); // judged once
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::learningAdvancesByItself()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("L"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")),
                                         Fx::voc(QStringLiteral("eat"), QStringLiteral("essen")) });
    Fx::prepareLearning(unit);
    // In a learning run the time limit moves on to the next card by itself; the answer box and the
    // success gauge are hidden.
    AppState.study.TimeLimit = 5;
    Window r;
    QVERIFY(!r.w.TXTTrans->isVisible());
    QVERIFY(!r.w.GaugeBar[1]->isVisible());
    QStringList shown;
    // Connected after the run started, so the first card shown is picked up at the first tick; a
    // card that stays for several ticks is recorded once.
    QObject::connect(r.w.TimerStudy, &QTimer::timeout, &r.w, [&] {
        if (shown.isEmpty() || shown.last() != r.w.LBLCard[0]->text())
            shown << r.w.LBLCard[0]->text();
    });
    QTRY_COMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QCOMPARE(shown, QStringList({ "go", "see", "eat" }));
    // Learning records nothing in the log.
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/L.wdu")), -1);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::learningShowsAnswerAndComment()
{
    Fx f;
    // The comment "Achtung # Perfekt" has two parts: learning shows both with the part after "#"
    // first ("Perfekt\n\nAchtung"), while a test shows "Perfekt" as the remark before the answer
    // and "Achtung" after it.
    const QString unit = Fx::writeUnit(
        QStringLiteral("L"),
        { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen"), QString(), QStringLiteral("Achtung # Perfekt")),
          Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")) });
    Fx::prepareLearning(unit);
    Window r;
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("go"));
    QCOMPARE(r.w.LBLCard[1]->text(), QStringLiteral("gehen"));
    QCOMPARE(r.w.TXTComment->toPlainText(), QStringLiteral("Perfekt\n\nAchtung"));
    QVERIFY(r.w.IMGComment->isVisible());
    // F1 and F2 do nothing when learning; Enter moves on and, after the last, closes.
    r.key(Qt::Key_F1);
    r.key(Qt::Key_F2);
    QVERIFY(!r.w.picKeys->isVisible());
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("see"));
    QVERIFY(!r.w.TXTComment->isVisible());
    QCOMPARE(r.w.lblGaugeBar[0]->text(), QStringLiteral("Fortschritt (1 von 2)"));
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::notesComeFirst()
{
    Fx f;
    // The third argument is the unit's notes; they come in with CRLF and are shown with plain line
    // breaks.
    const QString unit = Fx::writeUnit(QStringLiteral("N"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) },
                                       QStringLiteral("Zeile 1\r\nZeile 2"));
    Fx::prepareTest({ unit });
    {
        Window r;
        QCOMPARE(r.w.state(), frmStudyMain::RunState::Notes);
        QVERIFY(r.w.picUserIntro->isVisible());
        QVERIFY(!r.w.TXTTrans->isEnabled());
        QCOMPARE(r.w.txtUserInfo->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
        r.key(Qt::Key_Return);
        QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);
        QVERIFY(!r.w.picUserIntro->isVisible());
        QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("gehen"));
    }
    // With ShowUserIntro off the run skips the notes and starts asking at once.
    AppState.study.ShowUserIntro = false;
    Window r;
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::questionRemarkFlashes()
{
    Fx f;
    const QString unit = Fx::writeUnit(
        QStringLiteral("R"),
        { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen"), QString(), QStringLiteral("Achtung # Perfekt")) });
    Fx::prepareTest({ unit });
    Window r;
    // Before any answer the part after "#" appears as a remark in the status line, and TimerRemark
    // makes it flash.
    QCOMPARE(r.status(), QStringLiteral("Perfekt"));
    QVERIFY(r.w.TimerRemark->isActive());
    QTRY_VERIFY(!r.w.TimerRemark->isActive());
    // Two flashes later the remark stands in light blue, in its own weight.
    QCOMPARE(r.w.statusColor(), QColor(140, 173, 227));
    QVERIFY(!r.w.lblStatus->font().bold());
    r.answer(QStringLiteral("go"));
    QCOMPARE(r.w.TXTComment->toPlainText(), QStringLiteral("Achtung"));
    QVERIFY(r.w.TXTComment->isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::f2KeepsPanelOnForLaterEntries()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("K"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")) });
    Fx::prepareTest({ unit });
    Window r;
    // F2 is sent to the answer box while the first entry is asked, which shows the
    // special-character panel.
    QTest::keyClick(r.w.TXTTrans, Qt::Key_F2);
    QVERIFY(r.w.picKeys->isVisible());
    r.answer(QStringLiteral("go"));
    QVERIFY(!r.w.picKeys->isVisible()); // hidden while the verdict is shown
    r.key(Qt::Key_F2); // no effect after a verdict
    r.key(Qt::Key_Return);
    // The panel stays chosen: it comes back for the next entry, and a second F2 hides it and
    // unloads its table.
    QVERIFY(r.w.picKeys->isVisible());
    QTest::keyClick(r.w.TXTTrans, Qt::Key_F2);
    QVERIFY(!r.w.picKeys->isVisible());
    QVERIFY(!r.w.keysTableIsLoaded());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::panelButtonsTypeIntoAnswer()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("K"),
                                       { Fx::voc(QStringLiteral("España"), QStringLiteral("Spanien")),
                                         Fx::voc(QStringLiteral("Œuvre"), QStringLiteral("Werk")) });
    Fx::prepareTest({ unit });
    Window r;
    QTest::keyClick(r.w.TXTTrans, Qt::Key_F2);
    // The palette's 62 characters, each on a button of its own inside the panel.
    QCOMPARE(int(r.w.cmdKeys.size()), 62);
    QSet<QString> captions;
    QRegion taken;
    for (QPushButton *b : r.w.cmdKeys) {
        // Every button must lie inside the panel and must not overlap any earlier one; `taken`
        // collects the geometries checked so far.
        QVERIFY2(r.w.picKeys->rect().contains(b->geometry()), qPrintable(b->text()));
        QVERIFY2(!taken.intersects(b->geometry()), qPrintable(b->text()));
        taken += b->geometry();
        captions.insert(b->text());
        QCOMPARE(b->accessibleName(), b->text());
    }
    QCOMPARE(captions.size(), 62);
    // Button 31 types "ñ"; its tooltip names the key combination that types the same letter.
    QCOMPARE(r.w.cmdKeys[31]->text(), QStringLiteral("ñ"));
    QCOMPARE(r.w.cmdKeys[31]->toolTip(), QStringLiteral("Strg + Alt + ~, n"));

    // A click types at the cursor; the answer box keeps the focus for the next letters.
    QTest::keyClicks(r.w.TXTTrans, QStringLiteral("Espa"));
    QTest::mouseClick(r.w.cmdKeys[31], Qt::LeftButton);
    // After the click the focus is back in TXTTrans, so typing "a" continues the word: "Espa" +
    // "ñ" + "a".
    QCOMPARE(r.w.focusWidget(), r.w.TXTTrans);
    QTest::keyClicks(r.w.TXTTrans, QStringLiteral("a"));
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("España"));
    QTest::keyClick(r.w.TXTTrans, Qt::Key_Return);
    QCOMPARE(r.status(), QStringLiteral("Absolut Richtig!\nWeiter mit <Enter>"));
    // After the verdict the buttons type nothing.
    r.w.cmdKeys[31]->click();
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("España"));

    // A click replaces the selection.
    r.key(Qt::Key_Return);
    QTest::keyClicks(r.w.TXTTrans, QStringLiteral("Ouvre"));
    // The "O" is selected, and button 54 replaces it, turning "Ouvre" into "Œuvre".
    r.w.TXTTrans->setSelection(0, 1);
    QTest::mouseClick(r.w.cmdKeys[54], Qt::LeftButton);
    QCOMPARE(r.w.TXTTrans->text(), QStringLiteral("Œuvre"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::emptyUnitEndsRun()
{
    Fx f;
    // The only entry has both sides empty, so there is nothing to ask.
    const QString unit = Fx::writeUnit(QStringLiteral("E"), { Fx::voc(QString(), QString()) });
    Fx::prepareTest({ unit });
    // Expected before the Window is built, since the message appears inside Study_Start; the
    // window then closes before the constructor returns and nothing is recorded.
    f.env.prompter.expectMessage(QStringLiteral("Es sind keine Vokabeln in der Lektion vorhanden"));
    Window r;
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/E.wdu")), -1);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::oneSidedEntryIsLeftOut()
{
    // The entry with nothing to answer is not asked; the review counts the two others.
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("H"),
                                       { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")),
                                         Fx::voc(QString(), QStringLiteral("nur Deutsch")),
                                         Fx::voc(QStringLiteral("house"), QStringLiteral("Haus")) });
    // The entry with an empty foreign side is skipped; "go" and "house" are asked one after the
    // other and the review counts 2 of 2.
    Fx::prepareTest({ unit });
    Window r;
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);
    r.answer(QStringLiteral("go"));
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);
    r.answer(QStringLiteral("house"));
    ReviewSeen review;
    closeReviewWhenShown(&r.w, &review);
    r.key(Qt::Key_Return);
    QVERIFY(review.seen);
    QCOMPARE(review.count, QStringLiteral("2"));
    QCOMPARE(review.right, QStringLiteral("2"));
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::keyHelpTextsBreakAtBlanks()
{
    // Laid out at their labels' width, the key-help texts fit their labels and never
    // split a word after a "/" ("ein/aus").
    Fx f;
    Fx::prepareTest({ Fx::writeUnit(QStringLiteral("K"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) }) });
    Window r;
    for (QLabel *label : r.w.lblbtnhelp) {
        // As the label lays it out: a line break in the text is a forced break.
        QString text = label->text();
        // QTextLayout ignores "\n", so forced breaks are turned into line separators as the label
        // would treat them.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, label->font());
        layout.beginLayout();
        int height = 0;
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line is laid out at the label's width; line heights are rounded up and added,
            // then compared with the label's height.
            line.setLineWidth(label->width());
            height += qCeil(line.height());
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // A line ending in "/" would mean a word such as "ein/aus" was broken after the slash.
        for (const QString &l : std::as_const(lines))
            QVERIFY2(!l.endsWith(QLatin1Char('/')), qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY2(height <= label->height(), qPrintable(lines.join(QLatin1Char('|'))));
    }
    // The accessible name keeps the two blanks of the label text.
    QCOMPARE(r.w.lblbtnhelp[3]->accessibleName(), QStringLiteral("Sonderzeichen-Tastatur  ein/aus"));
    r.w.close();
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::secondUnitRunsInSameWindow()
{
    Fx f;
    const QString a = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    const QString b = Fx::writeUnit(QStringLiteral("B"), { Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")) });
    // A appears twice in the list, so the run goes A, B, A in one window, with a review after each
    // unit.
    Fx::prepareTest({ a, b, a });
    Window r;
    QCOMPARE(r.w.lblUnitFileName->text(), QStringLiteral("Anna/Englisch/A"));
    r.answer(QStringLiteral("go"));
    ReviewSeen first;
    closeReviewWhenShown(&r.w, &first);
    r.key(Qt::Key_Return);
    QVERIFY(first.seen);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Asking);
    QCOMPARE(r.w.lblUnitFileName->text(), QStringLiteral("Anna/Englisch/B"));
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("sehen"));
    // The success gauge starts over for each unit: "0 Richtige" at B's first entry.
    QCOMPARE(r.w.lblGaugeBar[1]->text(), QStringLiteral("Erfolg (0 Richtige)"));
    r.answer(QStringLiteral("see"));
    ReviewSeen second;
    closeReviewWhenShown(&r.w, &second);
    r.key(Qt::Key_Return);
    QCOMPARE(second.caption, QStringLiteral("Lernerfolg (Anna/Englisch/B)"));
    // The same unit twice in the list is tested twice.
    QCOMPARE(r.w.LBLCard[0]->text(), QStringLiteral("gehen"));
    // The third unit, A again, is ended with Escape before its first answer, so nothing more is
    // recorded.
    f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::Yes);
    r.key(Qt::Key_Escape);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::deletedSecondUnitEndsTest()
{
    Fx f;
    const QString a = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    const QString b = Fx::writeUnit(QStringLiteral("B"), { Fx::voc(QStringLiteral("see"), QStringLiteral("sehen")) });
    const QString c = Fx::writeUnit(QStringLiteral("C"), { Fx::voc(QStringLiteral("eat"), QStringLiteral("essen")) });
    Fx::prepareTest({ a, b, c });
    // B is removed after the test list was prepared; when the run reaches it, a message naming B
    // appears and the whole test ends, so C is never asked and only A has a result.
    QFile::remove(b);
    Window r;
    r.answer(QStringLiteral("go"));
    f.env.prompter.expectMessage(QStringLiteral("Anna/Englisch/B"));
    ReviewSeen seen;
    closeReviewWhenShown(&r.w, &seen);
    r.key(Qt::Key_Return);
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/B.wdu")), -1);
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/C.wdu")), -1);
    QVERIFY(Tends_GetIndex(QStringLiteral("Anna/Englisch/A.wdu")) >= 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::windowManagerCloseEndsRun()
{
    Fx f;
    const QString unit = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    Fx::prepareTest({ unit });
    AppState.study.TimeLimit = 30;
    Window r;
    QVERIFY(r.w.TimerStudy->isActive());
    // Closing through the window stops the timer and ends the run without recording anything.
    r.w.close();
    QCOMPARE(r.w.state(), frmStudyMain::RunState::Closed);
    QVERIFY(!r.w.TimerStudy->isActive());
    QCOMPARE(Tends_GetIndex(QStringLiteral("Anna/Englisch/A.wdu")), -1);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::overview()
{
    Fx f;
    // With no results for the unit, the overview gives this message with an exclamation icon and
    // shows no review.
    f.env.prompter.expectMessage(QStringLiteral("Diese Lektion wurde noch nicht abgefragt!"));
    Study_ShowProgressOverview(QStringLiteral("Anna/Englisch/A.wdu"));
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Exclamation);

    TendencyEntry e;
    e.Unit = QStringLiteral("Anna/Englisch/A.wdu");
    // The first result in the list is the one shown: "75%" with its date.
    e.Results = { TendencyResult { 75, QStringLiteral("14.07.02 18:55") },
                  TendencyResult { 50, QStringLiteral("10.07.02 10:00") } };
    AppState.tendencies = { e };
    frmResult w(QStringLiteral("1"));
    // Returns true here, where the log holds results for the unit; the overview hides the grade
    // label and only shows the chart.
    QVERIFY(w.GUI_PrintResultsWithoutSavingNew(e.Unit));
    QCOMPARE(w.Frame[0]->title(), QStringLiteral("Lernerfolg (Anna/Englisch/A)"));
    QCOMPARE(w.lblTendenz->text(), QStringLiteral("75%"));
    QCOMPARE(w.lblDate->text(), QStringLiteral("14.07.02 18:55"));
    QVERIFY(w.lblLabel[5]->isHidden());
    QVERIFY(!w.picScreen->steps().empty());
    // Closing the overview adds no result: the two results stay two.
    w.cmdAction_Click();
    QCOMPARE(int(AppState.tendencies.front().Results.size()), 2); // nothing recorded
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyMain::chartIsPainted()
{
    const std::vector<TendencyResult> results { TendencyResult { 90, QStringLiteral("14.07.02 18:55") },
                                                TendencyResult { 10, QStringLiteral("10.07.02 10:00") } };
    TrendChartWidget chart;
    chart.resize(370, 133);
    chart.setSteps(Results_TrendChart(results), QStringLiteral("90%"));
    // The chart is drawn into an image of its own size, so pixels can be checked without showing
    // it.
    QImage image(chart.size(), QImage::Format_RGB32);
    chart.render(&image);
    // The rising line ends at the top right (90 % is y 360 twips, 24 px) in teal; the
    // average of 50 % is a red line across.
    QVERIFY(anyPixel(image, QRect(364, 21, 5, 6), [](const QColor &c) { return c.green() > 60 && c.red() < 100; }));
    // A one-pixel-wide column at x 200, y 64 to 68, lies near the middle of the 133-pixel height,
    // where the 50% average is drawn.
    QVERIFY(anyPixel(image, QRect(200, 64, 1, 5), [](const QColor &c) { return c.red() > 200 && c.green() < 100; }));
    // Nothing teal far below the line, at its start the flat piece of the oldest score.
    QVERIFY(!anyPixel(image, QRect(300, 100, 5, 5), [](const QColor &c) { return c != Qt::white; }));
}

void TestGuiStudyMain::gaugeFillsItsShare()
{
    GaugeBarWidget g;
    g.resize(100, 17);
    g.setBackColor(QColor(255, 0, 0));
    g.setBarColor(QColor(0, 192, 0));
    for (int value : { 0, 40, 100 }) {
        g.setValue(value);
        QImage image(g.size(), QImage::Format_RGB32);
        g.render(&image);
        // Column 0 is bar-coloured as soon as the value is above 0, and column 99 only at 100; at
        // 40 the bar fills about the left 40 columns, so column 99 still shows the red back.
        QCOMPARE(image.pixelColor(0, 1), value == 0 ? QColor(255, 0, 0) : QColor(0, 192, 0));
        QCOMPARE(image.pixelColor(99, 1), value == 100 ? QColor(0, 192, 0) : QColor(255, 0, 0));
    }
    // Values above 100 are clamped: 140 reads back as 100.
    g.setValue(140);
    QCOMPARE(g.value(), 100);
}

// QTEST_MAIN creates the application object and runs every private slot of TestGuiStudyMain in
// order.
QTEST_MAIN(TestGuiStudyMain)
#include "tst_gui_studymain.moc"
