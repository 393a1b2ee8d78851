// The study window's run: starting it, showing one entry after another (the question,
// the remark or instruction in the status line, the translation when learning), judging
// the typed answer with its verdict, the statistics and the hint, and the review at the
// end of a unit.

#include "study/frmstudymain.h"

#include "base/guispeakbutton.h"
#include "base/guitwips.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "study/answerdiff.h"
#include "study/answerdiffwidget.h"
#include "study/frmresult.h"
#include "study/gaugebarwidget.h"
#include "study/missedvocs.h"
#include "study/studydue.h"
#include "study/studyflow.h"
#include "study/studyforms.h"
#include "study/studyprep.h"
#include "study/studyspeech.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Picture shown for a right answer; kCross is shown for both missing and wrong answers.
const QString kTick = QStringLiteral(":/pictures/study_right.svg");
const QString kCross = QStringLiteral(":/pictures/study_wrong.svg");

} // namespace

// Resets the run, then either shows the unit's intro and waits in the Notes state for cmdStart, or
// goes straight on. Study_GoToNextVoc(-1) shows the entry after the CurrentIndex the reset leaves.
void frmStudyMain::Study_Start()
{
    Study_RunReset();
    imgRepeat->hide();
    Study_StatsRefresh();
    Settings_SetFont();
    const StudySettings &study = AppState.study;
    // The intro appears only when the unit has intro text and the setting asks for it.
    if (!study.Props.Intro.isEmpty() && study.ShowUserIntro) {
        Study_ClearScreen();
        // The answer box is disabled so nothing can be typed under the intro; cmdStart_Click
        // enables it again.
        TXTTrans->setEnabled(false);
        picUserIntro->move(twips(150), twips(180));
        picUserIntro->show();
        txtUserInfo->setPlainText(study.Props.Intro);
        m_state = RunState::Notes;
        cmdStart->setFocus();
        return;
    }
    Study_GoToNextVoc(-1);
}

void frmStudyMain::cmdStart_Click()
{
    // Acts only while the intro is shown, so a stray click during a run does nothing.
    if (m_state != RunState::Notes)
        return;
    // Moved far off the card as well as hidden, so the intro panel cannot cover the card.
    picUserIntro->move(twips(7600), twips(7600));
    picUserIntro->hide();
    TXTTrans->setEnabled(true);
    Study_GoToNextVoc(-1);
}

void frmStudyMain::Study_GoToNextVoc(int VocIndex)
{
    // -1 advances to the next entry; any other value jumps straight to that index, as the repeat
    // phase does.
    StudyRun.CurrentIndex = VocIndex == -1 ? StudyRun.CurrentIndex + 1 : VocIndex;
    Study_ClearScreen();
    // The help flag belongs to one entry and starts clear for each.
    UserGotHelp = false;
    const StudyVoc &voc = Study_CurrentVoc();
    const int direction = AppState.study.Direction;
    Study_QuestionFormsGetAll(Study_QuestionField(voc, direction));
    // An entry without answer forms ends the run with a message instead of being shown.
    if (!Study_AnwserFormsGetAll(Study_AnswerField(voc, direction))) {
        MsgBox(Study_NoVocsMessage(), MsgButtons::OK, MsgIcon::Information);
        endRun();
        return;
    }
    // A test waits for a typed answer (Asking); learning shows the entry (Showing).
    m_state = isTest() ? RunState::Asking : RunState::Showing;
    Study_QuestionFormPrintAccToSettings();
    // In a test the translation stays hidden until the verdict.
    if (isTest())
        return;
    // Learning with hidden answers: the translation waits for cmdShowAnswer, which leads to
    // revealAnswer.
    if (m_hideAnswer) {
        m_answerHidden = true;
        cmdShowAnswer->show();
        return;
    }
    Study_ShowVocTranslation();
}

void frmStudyMain::revealAnswer()
{
    // Acts only while an answer is hidden during learning, so a second call does nothing.
    if (!m_answerHidden || m_state != RunState::Showing)
        return;
    m_answerHidden = false;
    cmdShowAnswer->hide();
    Study_ShowVocTranslation();
}

void frmStudyMain::Study_ClearScreen()
{
    IMGResult->setPixmap(QPixmap());
    IMGResult->setAccessibleName(QString());
    cmdSpeak->hide();
    LBLCard[1]->clear();
    LBLCard[2]->clear();
    picKeys->setVisible(KeysTableIsLoaded);
    TXTTrans->clear();
    TXTTrans->setEnabled(true);
    // The comparison stands in for the answer box only after a wrong test answer. Hiding it brings
    // the box back, visible in a test and hidden when learning.
    if (picAnswerDiff->isVisibleTo(picCard)) {
        picAnswerDiff->hide();
        TXTTrans->setVisible(isTest());
    }
    m_answerHidden = false;
    cmdShowAnswer->hide();
    TXTComment->clear();
    TXTComment->hide();
    // With a time limit, the time gauge is shown and starts from zero for each entry.
    if (AppState.study.TimeLimit > 0) {
        lblGaugeBar[2]->show();
        GaugeBar[2]->show();
        GaugeBar[2]->setValue(0);
    }
    IMGComment->hide();
    Status_PrintOut(QString(), 0, 0);
}

void frmStudyMain::Study_QuestionFormPrintAccToSettings()
{
    LBLCard[0]->setText(Study_QuestionText());
    // Each entry restarts the countdown at TimeLimit seconds, with TimeIsUp cleared.
    if (AppState.study.TimeLimit > 0) {
        StudyRun.TimeIsUp = false;
        StudyRun.SecondsLeft = AppState.study.TimeLimit;
        TimerStudy->start();
    }
    // Learning has no typed answer, so no focus, remark or instruction is needed.
    if (!isTest())
        return;
    TXTTrans->setFocus();
    const QString remark = Study_CurrentVoc().Remark;
    // A question remark flashes through TimerRemark from loop 0. It takes the status line, so the
    // instruction is not shown for that entry.
    if (Study_HasQuestionRemark(remark)) {
        Status_PrintOut(Study_QuestionRemark(remark), 4, 3);
        RemarkLoopNo = 0;
        TimerRemark->start();
        return;
    }
    const QString instruction = Study_InstructionText();
    if (!instruction.isEmpty())
        Status_PrintOut(instruction, 2, 3);
}

void frmStudyMain::Study_RepeatUnknownVocs()
{
    // A negative index shows no entry; the repeat picture appears either way.
    const int index = Study_RepeatNext();
    imgRepeat->show();
    if (index >= 0)
        Study_GoToNextVoc(index);
}

// ---- Verdicts --------------------------------------------------------------------------

void frmStudyMain::TXTTrans_Enter()
{
    // One verdict per entry: only in the Asking state with the box still enabled.
    if (m_state != RunState::Asking || !TXTTrans->isEnabled())
        return;
    // Both timers stop first, so a time-out can never judge the entry a second time.
    stopTimers();
    // Set before anything is shown, so a second Enter is ignored.
    m_state = RunState::Verdict;
    const QString typed = TXTTrans->text();
    const CheckResult result = Study_CheckInput(typed);
    // The review lists each entry missed at its first miss, with what was typed.
    if (result.verdict != CheckVerdict::AllRight || UserGotHelp)
        Study_NoteMissed(typed, result.verdict == CheckVerdict::AllRight);
    // Counts only first answers, not repeats. askEndTest compares this count with VocCount.
    if (!StudyRun.IsRepeating)
        ++StudyRun.AnsweredCount;
    // A practice round after the review does not move the schedule: its entries were
    // answered in the test already.
    if (!StudyRun.Practising)
        StudyDue_RecordAnswer(AppState.study.UnitPath, Study_CurrentVoc(), result.verdict == CheckVerdict::AllRight,
                              UserGotHelp, StudyRun.TimeIsUp);
    // Only a wrong answer gets the letter-by-letter comparison; a missing part is appended to the
    // typed text instead.
    switch (result.verdict) {
    case CheckVerdict::AllRight:
        Study_AllRightOutPut();
        break;
    case CheckVerdict::Missing:
        Study_IsMissingOutPut(result.text);
        break;
    case CheckVerdict::Wrong:
        Study_MistakeOutPut(result.text);
        showComparison(result);
        break;
    }
    // Refreshed after the output, because Study_AllRightOutPut is what raises RightCount.
    Study_StatsRefresh();
    // Focus leaves the now disabled answer box for the window.
    setFocus();
    Study_SpeakAfterAnswer();
}

void frmStudyMain::showComparison(const CheckResult &result)
{
    const AnswerComparison comparison = AnswerDiff_Compare(result, CurrentForms.AnswerForms);
    // Nothing typed gives an empty comparison, and the answer box stays in place.
    if (comparison.isEmpty())
        return;
    picAnswerDiff->setComparison(comparison);
    // The comparison's top line is the typed answer: it takes the answer box's place.
    TXTTrans->hide();
    picAnswerDiff->show();
}

void frmStudyMain::Study_AllRightOutPut()
{
    TXTTrans->setEnabled(false);
    picKeys->hide();
    showAnswer();
    showPicture(IMGResult, kTick);
    IMGResult->setAccessibleName(QStringLiteral("Richtig"));
    StudyVerdict verdict = StudyVerdict::Right;
    // With help, a right answer still goes to the repeat list and counts as RightWithHelp, not in
    // RightCount. Repeats are never counted.
    if (UserGotHelp) {
        Study_VocAddToRepeat(StudyRun.CurrentIndex);
        verdict = StudyVerdict::RightWithHelp;
    } else if (!StudyRun.IsRepeating) {
        ++StudyRun.RightCount;
    }
    Status_PrintOut(Study_VerdictLine(verdict, StudyRun.TimeIsUp) + QLatin1Char('\n') + Study_ContinueLine(), 0, 2);
}

void frmStudyMain::Study_IsMissingOutPut(const QString &IsMissing)
{
    if (AppState.study.BeepOnMistake)
        Beep();
    picKeys->hide();
    // The missing part follows what was typed. For example, "Haus" with "das" missing becomes
    // "Haus   + [das]".
    TXTTrans->setText(TXTTrans->text() + QStringLiteral("   + [") + IsMissing + QLatin1Char(']'));
    TXTTrans->setEnabled(false);
    showAnswer();
    showPicture(IMGResult, kCross);
    IMGResult->setAccessibleName(QStringLiteral("Nicht richtig"));
    Study_VocAddToRepeat(StudyRun.CurrentIndex);
    Status_PrintOut(
        Study_VerdictLine(StudyVerdict::Missing, StudyRun.TimeIsUp) + QLatin1Char('\n') + Study_ContinueLine(), 0, 1);
}

void frmStudyMain::Study_MistakeOutPut(const QString &Mistake)
{
    if (AppState.study.BeepOnMistake)
        Beep();
    // The box shows the text Study_CheckInput returned for the mistake, in place of the typed
    // answer.
    TXTTrans->setText(Mistake);
    TXTTrans->setEnabled(false);
    picKeys->hide();
    showAnswer();
    showPicture(IMGResult, kCross);
    IMGResult->setAccessibleName(QStringLiteral("Nicht richtig"));
    // Missing and wrong answers both put the entry on the repeat list.
    Study_VocAddToRepeat(StudyRun.CurrentIndex);
    Status_PrintOut(
        Study_VerdictLine(StudyVerdict::Wrong, StudyRun.TimeIsUp) + QLatin1Char('\n') + Study_ContinueLine(), 0, 1);
}

// Used after a test verdict: it shows the note from Study_NoteText. Study_ShowVocTranslation shows
// Study_LearnCommentText when learning.
void frmStudyMain::showAnswer()
{
    LBLCard[1]->setText(Study_TranslationText());
    cmdSpeak->show();
    const StudyVoc &voc = Study_CurrentVoc();
    if (!voc.Pronun.isEmpty())
        Study_PronunPrintOut(voc.Pronun);
    Study_NotesPrintOut();
}

void frmStudyMain::Study_PronunPrintOut(const QString &PronunTXT)
{
    // The logged-in user's pronunciation font, otherwise the standard font.
    const QString font = User_IsLoggedIn() ? CurrentUser().fonts[Pronun].name : StandardFont.name;
    LBLCard[2]->setText(Study_PronunText(PronunTXT, font, StandardFont.name));
}

void frmStudyMain::Study_NotesPrintOut()
{
    const QString remark = Study_CurrentVoc().Remark;
    if (remark.isEmpty())
        return;
    const QString note = Study_NoteText(remark);
    TXTComment->setPlainText(note);
    // The comment box appears only for a note with non-blank text. The picture follows the box's
    // visibility relative to the card, which holds even before the window is shown.
    TXTComment->setVisible(!note.trimmed().isEmpty());
    IMGComment->setVisible(TXTComment->isVisibleTo(picCard));
}

void frmStudyMain::Study_ShowVocTranslation()
{
    LBLCard[1]->setText(Study_TranslationText());
    cmdSpeak->show();
    const StudyVoc &voc = Study_CurrentVoc();
    if (!voc.Pronun.isEmpty())
        Study_PronunPrintOut(voc.Pronun);
    // The pronunciation label stays hidden for entries without pronunciation.
    LBLCard[2]->setVisible(!LBLCard[2]->text().isEmpty());
    if (voc.Remark.isEmpty())
        return;
    const QString comment = Study_LearnCommentText(voc.Remark);
    TXTComment->setPlainText(comment);
    TXTComment->setVisible(!comment.trimmed().isEmpty());
    IMGComment->setVisible(TXTComment->isVisibleTo(picCard));
}

void frmStudyMain::Study_Speak(bool native)
{
    // Speaks only while the speak button shows, that is, after the answer is on the card.
    if (cmdSpeak->isVisibleTo(picCard))
        Study_SpeakCurrent(native);
}

void frmStudyMain::Study_StatsRefresh()
{
    // The gauges stand still during the repeat phase.
    if (StudyRun.IsRepeating)
        return;
    const StudyStats s = Study_Stats(StudyRun);
    lblGaugeBar[0]->setText(s.progressCaption);
    GaugeBar[0]->setValue(s.progress);
    lblGaugeBar[1]->setText(s.successCaption);
    GaugeBar[1]->setValue(s.success);
}

void frmStudyMain::Study_GiveHelp()
{
    // Marks this entry: a right answer after help counts as RightWithHelp and is repeated.
    UserGotHelp = true;
    // The hint replaces a flashing remark for good.
    TimerRemark->stop();
    // Without a login, all four font slots use the standard font.
    const std::array<FontSetting, 4> fonts = User_IsLoggedIn()
        ? CurrentUser().fonts
        : std::array<FontSetting, 4> { StandardFont, StandardFont, StandardFont, StandardFont };
    const StudyHint hint = Study_HintLine(Study_HintText(), AppState.study.Direction, fonts, StandardFont);
    Status_PrintOut(hint.text, hint.fontType, 3);
}

// ---- End of a unit ---------------------------------------------------------------------

void frmStudyMain::showReview()
{
    // Guards against a second review, or a review after the run closed.
    if (m_state == RunState::Review || m_state == RunState::Closed)
        return;
    // Timers stop so that no time-out fires while the review is open.
    stopTimers();
    m_state = RunState::Review;
    picButtonBar->hide();
    switch (frmResult_RunReview()) {
    // NextUnit and Practise both keep this window: it is re-initialised and a new run starts. Only
    // End closes the run.
    case ReviewOutcome::NextUnit:
        // The next unit of the test is loaded: it runs in this window.
        m_state = RunState::Idle;
        GUI_Initialize();
        Study_Start();
        return;
    case ReviewOutcome::Practise:
        m_state = RunState::Idle;
        GUI_Initialize();
        startPractice();
        return;
    case ReviewOutcome::End:
        break;
    }
    endRun();
}

void frmStudyMain::startPractice()
{
    Study_PracticeReset();
    // The file name is marked as a practice round for as long as it lasts.
    lblUnitFileName->setText(lblUnitFileName->text() + QStringLiteral(" [Übung]"));
    imgRepeat->hide();
    Study_StatsRefresh();
    Settings_SetFont();
    Study_GoToNextVoc(-1);
}

void frmStudyMain::askEndTest()
{
    // The time limit and the flashing stand still while the question is open, so that
    // no time-out judges the entry behind it.
    const bool timing = TimerStudy->isActive();
    const bool flashing = TimerRemark->isActive();
    stopTimers();
    if (MsgBox(Study_EndTestQuestion(), MsgButtons::YesNo, MsgIcon::Question, QString(), MsgDefault::Negative)
        != MsgResult::Yes) {
        if (timing)
            TimerStudy->start();
        if (flashing)
            TimerRemark->start();
        return;
    }
    // Nothing judged yet: there is no result to record.
    if (StudyRun.AnsweredCount == 0) {
        // Nothing was judged, so the run ends without a review.
        endRun();
        return;
    }
    // The test ends with this unit's review. Once every entry was judged (the repeat
    // phase, or the verdict of the last entry) its result is the whole one; before that
    // it counts the entries judged.
    StudyRun.StopAfterUnit = true;
    // EndedEarly holds when fewer entries were answered than the unit has; for example, 7 answered
    // of 20.
    StudyRun.EndedEarly = StudyRun.AnsweredCount < StudyRun.VocCount;
    showReview();
}
