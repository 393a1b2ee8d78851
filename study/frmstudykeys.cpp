// The study window's keys: Enter, Escape, F1 and F2 in each state of the run, the
// special-character panel's buttons, and the time limit, which ends an entry as Enter
// would.

#include "study/frmstudymain.h"

#include "base/guispeakbutton.h"
#include "base/keys.h"
#include "base/records.h"
#include "study/gaugebarwidget.h"
#include "study/studyflow.h"
#include "study/studyprep.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

bool frmStudyMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    // A click on the card reveals a hidden answer.
    if (event->type() == QEvent::MouseButtonPress && m_answerHidden && watched != cmdShowAnswer
        && (watched == picCard || picCard->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
        revealAnswer();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmStudyMain::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

bool frmStudyMain::handleKey(QKeyEvent *event)
{
    bool native = false;
    if (Gui_IsSpeakKey(event, &native)) {
        if (!event->isAutoRepeat())
            Study_Speak(native);
        return true;
    }
    const int key = Keys_VirtualKey(event->key(), event->nativeScanCode());
    // The space bar reveals a hidden answer, as Enter does.
    if (m_answerHidden && event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            revealAnswer();
        return true;
    }
    if (key != VK::Return && key != VK::Escape && key != VK::F1 && key != VK::F2)
        return false;
    // A held key would race through the run; each press counts once.
    if (event->isAutoRepeat())
        return true;
    const bool test = isTest();
    switch (m_state) {
    case RunState::Notes:
        if (key == VK::Return)
            cmdStart_Click();
        else if (key == VK::Escape)
            endRun();
        return true;
    case RunState::Asking:
    case RunState::Showing:
    case RunState::Verdict:
        break;
    default:
        return true;
    }
    if (key == VK::Escape) {
        if (test)
            askEndTest();
        else
            endRun();
    } else if (key == VK::Return) {
        if (!test)
            continueLearning();
        else if (m_state == RunState::Asking)
            TXTTrans_Enter();
        else
            continueTest();
    } else if (test && m_state == RunState::Asking && TXTTrans->isEnabled()) {
        if (key == VK::F1) {
            Study_GiveHelp();
        } else {
            picKeys->setVisible(!picKeys->isVisibleTo(picBackground));
            KeysTableIsLoaded = picKeys->isVisibleTo(picBackground);
        }
    }
    return true;
}

void frmStudyMain::cmdKeys_Click(int index)
{
    if (index < 0 || size_t(index) >= cmdKeys.size() || !TXTTrans->isEnabled())
        return;
    TXTTrans->insert(cmdKeys[size_t(index)]->text());
    TXTTrans->setFocus();
}

void frmStudyMain::continueTest()
{
    if (m_state != RunState::Verdict)
        return;
    switch (Study_AfterVerdict(StudyRun, int(ArrayVocsFinal.size()) - 1, AppState.study.RepeatUnknown)) {
    case StudyNext::NextVoc:
        Study_GoToNextVoc(-1);
        break;
    case StudyNext::Repeat:
        Study_RepeatUnknownVocs();
        break;
    case StudyNext::Review:
        showReview();
        break;
    }
}

void frmStudyMain::continueLearning()
{
    if (m_state != RunState::Showing)
        return;
    if (m_answerHidden) {
        revealAnswer();
        return;
    }
    stopTimers();
    if (StudyRun.CurrentIndex >= int(ArrayVocsFinal.size()) - 1) {
        endRun();
        return;
    }
    Study_StatsRefresh();
    Study_GoToNextVoc(-1);
}

// ---- The time limit --------------------------------------------------------------------

void frmStudyMain::TimerStudy_Timer()
{
    StudyRunRecord &run = StudyRun;
    if (run.SecondsLeft != 1) {
        --run.SecondsLeft;
        GaugeBar[2]->setValue(Study_TimeGaugeValue(AppState.study.TimeLimit, run.SecondsLeft));
        return;
    }
    GaugeBar[2]->setValue(100);
    run.TimeIsUp = true;
    TimerStudy->stop();
    // The answer as typed so far is judged; a learning run moves on, or first shows a
    // hidden answer for another span of the time limit.
    if (isTest()) {
        TXTTrans_Enter();
    } else if (m_answerHidden) {
        revealAnswer();
        run.TimeIsUp = false;
        run.SecondsLeft = AppState.study.TimeLimit;
        GaugeBar[2]->setValue(0);
        TimerStudy->start();
    } else {
        continueLearning();
    }
}
