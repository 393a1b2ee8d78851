#pragma once
// The main window, the frame of the program: full screen, black, with the centred
// 792 x 592 panel picBackground. On the panel: the eight side buttons imgButton(1..8)
// that choose the mode, the status line and the user's name at the top, the start page's
// mode descriptions, and the six mode pages frmFrame(0..5). Under the panel sits the
// editor's key-help bar picButtonBar.
//
// Each page is built by the subsystem that owns it (editor/, study/, and shell/ for the
// settings, crossword and info pages) as a MainPage (base/guipage.h). The frame runs the
// two dispatchers: the side buttons' mode dispatcher (imgButton_MouseDown/MouseUp,
// Mode_Switch) leaves one page and enters another; the command dispatcher
// (CMDAction_Click) hands each numbered page button to the page that owns it. Both keep
// the floating windows (the assistant and the special-character palette) out of the way
// while they work. The login window and the assistant reach the frame through LoginHost
// and AssistantHost, the pages through PageHost.
//
// shell/ is the program: main.cpp, the splash with the start sequence, this frame, the
// mode records (modes.h), the settings, crossword and info pages and the update window.
// It may include every folder; no folder outside shell/ includes this header (the build
// checks it).

#include "assistant/assistanthost.h"
#include "base/guipage.h"
#include "users/loginhost.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTimer;
class frmAssist;
class SideButton;
class EditorPage;
class LearningPage;
class TestPage;
class DueLine;
class SettingsPage;
class CrosswordPage;
class InfoPage;

class FRMMain : public QWidget, public LoginHost, public AssistantHost, public PageHost {
    Q_OBJECT
public:
    explicit FRMMain(QWidget *parent = nullptr);
    ~FRMMain() override;

    // Load event: caption, first status text, status sink, key-input state.
    void Form_Load();
    // Centres the panel, puts the key-help bar under it, hides all pages and shows
    // "<Login>" as the user.
    void GUI_Initialize();
    // Opens the login window modally.
    void LoginProcess_Begin();
    // End of use: empty main window, assistant closed, login window (modal).
    void UnloadProcess_Begin();

    // The side buttons' mouse handling; MouseUp is the mode dispatcher.
    void imgButton_MouseDown(int index);
    void imgButton_MouseUp(int index);
    // As if side button `mode` had been pressed and released.
    void Mode_Switch(int mode);
    // The page buttons' dispatcher.
    void CMDAction_Click(int index);

    // After a login: the welcome question for a new account.
    void NewUser_Check();

    // Opens the assistant (or brings it back when it is open).
    void Assistant_Open();
    frmAssist *assistant() const;

    // The program ends from the login window: Unload then runs Settings_Save.
    void Program_End();

    // The pages.
    EditorPage *editorPage() const { return m_editor; }
    LearningPage *learningPage() const { return m_learning; }
    TestPage *testPage() const { return m_test; }
    SettingsPage *settingsPage() const { return m_settings; }
    InfoPage *infoPage() const { return m_info; }

    // Controls (named and numbered as the program's documentation names them).
    QWidget *picBackground = nullptr;
    QWidget *picButtonBar = nullptr;
    std::array<SideButton *, 9> imgButton {}; // 1..8
    QLabel *lblStatus = nullptr;
    QLabel *lblUser = nullptr;
    std::array<QLabel *, 14> lblCaption {};
    std::array<MainPage *, 6> frmFrame {};
    // The pages' numbered buttons, gathered from the pages that own them.
    std::array<QPushButton *, 20> CMDAction {};
    QTimer *TimerAssist = nullptr;

    // What the login window, the assistant and the pages ask of the main window.
    void Login_ShowUser(const UserRecord &user) override;
    void Login_StartAssistantTimer() override;
    void Login_NewUserCheck() override;
    void Login_ProgramEnd() override;
    QRect Assistant_PanelRect() const override;
    void Assistant_Opened() override;
    void Page_OpenAssistant() override;
    QWidget *Page_Assistant() const override;
    void Page_EndOfUse() override;
    void Page_ShowKeyHelpBar(bool shown) override;
    QWidget *Page_KeyHelpBar() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSideButtons();
    void buildStartPage();
    void buildPages();
    void centrePanel();
    void showPage(int page);
    void hideAllPages();
    void TimerAssist_Timer();
    void setSideLooksFor(int mode);
    // The page of mode 1..6, else null.
    MainPage *pageOfMode(int mode) const;

    EditorPage *m_editor = nullptr;
    LearningPage *m_learning = nullptr;
    TestPage *m_test = nullptr;
    DueLine *m_due = nullptr; // the start page's "Heute fällig" line
    SettingsPage *m_settings = nullptr;
    CrosswordPage *m_crossword = nullptr;
    InfoPage *m_info = nullptr;
    std::array<MainPage *, 20> m_commandPage {}; // the page that owns CMDAction(i)

    QPointer<frmAssist> m_assist;
    bool m_unloaded = false;
    bool m_endRequested = false;
    int m_pressedButton = 0; // side button between its MouseDown and MouseUp
};
