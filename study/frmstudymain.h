#pragma once
// The study window: one entry at a time on a card, the answer box of a test, the verdict
// with the translation, pronunciation and note, the progress, success and time gauges,
// the status line and the key-help bar. It runs a learning or test run over the unit in
// UnitVocs with the settings in AppState.study, repeats the entries not known at the end
// of a test and opens the review; a test over several units goes on in the same window.
//
// Keys: the window sees every key before its controls. Enter judges the answer, moves on
// after a verdict (or, when learning, to the next entry); Escape ends a learning run at
// once and a test after the question "Abfrage beenden?" (default "Nein"): the review of
// the unit follows, of the entries judged so far when some were not yet asked, and the
// test ends there; F1 gives a hint and F2 switches the special-character panel,
// both only while an answer is being typed. The time limit and the flashing of a remark
// run on the timers TimerStudy and TimerRemark, whose intervals tests may shorten.
//
// A wrong answer is shown letter by letter against the closest accepted form in place of
// the answer box (picAnswerDiff). When the user chose it on the learning page, a learning
// run hides the answer until Enter, the space bar, a click on the card or "Lösung zeigen"
// reveals it. The review may start a practice round over the missed entries in this
// window.

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class AnswerDiffWidget;
struct CheckResult;
class GaugeBarWidget;
class SpeakButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frmStudyMain : public QDialog {
    Q_OBJECT
public:
    enum class RunState { Idle, Notes, Asking, Showing, Verdict, Review, Closed };

    explicit frmStudyMain(QWidget *parent = nullptr);

    // Lays the window out for the current mode and unit.
    void GUI_Initialize();
    // Starts the run on the loaded unit: notes first when the unit has some, else the
    // first entry.
    void Study_Start();
    // Shows entry VocIndex of the run, or the next one for -1.
    void Study_GoToNextVoc(int VocIndex);
    void Study_ClearScreen();
    void Study_QuestionFormPrintAccToSettings();
    void Study_RepeatUnknownVocs();

    // Verdict and display steps.
    void Study_AllRightOutPut();
    void Study_IsMissingOutPut(const QString &IsMissing);
    void Study_MistakeOutPut(const QString &Mistake);
    void Study_PronunPrintOut(const QString &PronunTXT);
    void Study_NotesPrintOut();
    void Study_ShowVocTranslation();
    void Study_StatsRefresh();
    void Study_GiveHelp();
    // Reads the entry's foreign text (native: its native text) aloud.
    void Study_Speak(bool native);
    void Settings_SetFont();
    // Writes the status line: FontType 0 the standard font, 1..4 the user's fonts
    // (foreign, mother tongue, pronunciation, remark), two points larger; MSGColor 1 red,
    // 2 green, 3 light blue, else white.
    void Status_PrintOut(const QString &text, int FontType, int MSGColor);

    // "&Starten" under the unit's notes.
    void cmdStart_Click();
    // A button of the special-character panel.
    void cmdKeys_Click(int index);

    RunState state() const { return m_state; }
    // A learning run waits for the answer to be revealed.
    bool answerHidden() const { return m_answerHidden; }
    // Shows the hidden answer of a learning run.
    void revealAnswer();
    bool userGotHelp() const { return UserGotHelp; }
    bool keysTableIsLoaded() const { return KeysTableIsLoaded; }

    // Controls, named as the program's documentation names them.
    QWidget *picBackground = nullptr;
    QLabel *picCard = nullptr;
    std::array<QLabel *, 3> LBLCard {};
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QLineEdit *TXTTrans = nullptr;
    QLabel *IMGResult = nullptr;
    QLabel *imgRepeat = nullptr;
    // "Vorlesen", on the card while both sides of the entry are shown (F3, Shift+F3).
    SpeakButton *cmdSpeak = nullptr;
    QPlainTextEdit *TXTComment = nullptr;
    AnswerDiffWidget *picAnswerDiff = nullptr; // a wrong answer compared letter by letter
    QPushButton *cmdShowAnswer = nullptr; // "Lösung zeigen" on a learning card
    QLabel *IMGComment = nullptr;
    QWidget *picUserIntro = nullptr;
    QLabel *lblUserInfo = nullptr;
    QPlainTextEdit *txtUserInfo = nullptr;
    QPushButton *cmdStart = nullptr;
    QWidget *picKeys = nullptr;
    std::vector<QPushButton *> cmdKeys;
    std::array<QLabel *, 3> lblGaugeBar {};
    std::array<GaugeBarWidget *, 3> GaugeBar {};
    QLabel *lblStatus = nullptr;
    QTimer *TimerStudy = nullptr;
    QTimer *TimerRemark = nullptr;
    QLabel *lblUnitFileName = nullptr;
    QWidget *picButtonBar = nullptr;
    std::array<QLabel *, 4> lblbtnhelp {};
    std::array<QLabel *, 5> imgBtnHelp {}; // 0 F1, 1 F2, 2 Enter, 4 Escape

    // The status line's colour and weight as last set.
    QColor statusColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    bool isTest() const;
    // The window's key rules; true when the key was used.
    bool handleKey(QKeyEvent *event);
    // Enter on the answer box: the typed answer is judged.
    void TXTTrans_Enter();
    // Enter after a verdict, and Enter in a learning run.
    void continueTest();
    void continueLearning();
    void TimerStudy_Timer();
    void TimerRemark_Timer();
    // After a verdict: the translation, the pronunciation and the note.
    void showAnswer();
    void showReview();
    // A wrong answer: the comparison with the closest accepted form replaces the answer box.
    void showComparison(const CheckResult &result);
    // Escape in a test: asks before the run ends; the timers stand still meanwhile.
    void askEndTest();
    // A practice round over the entries missed in the review just closed.
    void startPractice();
    // The run is over: the window closes without recording anything more.
    void endRun();
    void stopTimers();
    void centreLayout();
    // Shows a picture of the resources in a label, scaled to it; empty clears the label.
    static void showPicture(QLabel *label, const QString &resource);
    void setStatusLook(const QColor &color, bool bold);

    RunState m_state = RunState::Idle;
    bool UserGotHelp = false;
    bool KeysTableIsLoaded = false;
    int RemarkLoopNo = 0;
    QFont m_statusFont;
    bool m_hideAnswer = false; // the user's choice for learning runs
    bool m_answerHidden = false;
};

// Shows the study window modally over the main window for the run prepared by the
// learning or test page, and returns when it has closed.
void frmStudyMain_Run();
