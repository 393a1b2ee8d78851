#pragma once
// The main window: full screen, black, with the centred 792 x 592 panel picBackground.
// On the panel: the eight side buttons imgButton(1..8) that choose the mode, the status
// line and the user's name at the top, the start page's mode descriptions, and the six
// mode pages frmFrame(0..5) (editor, learning, test, settings, crossword, info). Under
// the panel sits the editor's key-help bar picButtonBar.
//
// The side buttons run the mode dispatcher (imgButton_MouseDown/MouseUp, Mode_Switch);
// the page buttons CMDAction(0..19) run the command dispatcher (CMDAction_Click), which
// hands each command to the subsystem that owns it. Both keep the floating windows (the
// assistant and the special-character palette) out of the way while they work.

#include "assistant/assistanthost.h"
#include "users/loginhost.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class frmAssist;
class SideButton;

class FRMMain : public QWidget, public LoginHost, public AssistantHost {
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
    // The settings page's "Benutzerdaten" and "Updates" buttons.
    void cmdUserDatas_Click(int index);

    // Settings page: the current user's flags and fonts into the pane, and the flags back.
    void Settings_LoadToGUI();
    void Settings_SaveFromGUI();
    void chkCheck2_Click(int index);

    // After a login: the welcome question for a new account.
    void NewUser_Check();
    // Deletes the current account after its password was typed; true when deleted.
    bool User_Delete();

    // Opens the assistant (or brings it back when it is open).
    void Assistant_Open();
    frmAssist *assistant() const;

    // The program ends from the login window: Unload then runs Settings_Save.
    void Program_End();

    // Work of other subsystems that the dispatchers call. Each is a small stand-in until
    // its subsystem provides it (see frmmainpending.cpp).
    void Settings_ShowSelectedUnit();
    void General_OptionSheetsLoadList(const QString &selectText);
    void OptionSheets_GetRightListItem();
    void Editor_Close(bool sendMsgBox);
    void Editor_StatusOutPut_FileName();
    void openUpdateWindow();
    // The commands of CMDAction that other subsystems carry out; true when the focus is
    // to go to the editor's main grid afterwards.
    bool runPendingCommand(int index);
    // Opens the built-in collection's import window; false while it does not exist.
    bool openCollectionImport();

    // Controls (named and numbered as the program's documentation names them).
    QWidget *picBackground = nullptr;
    QWidget *picButtonBar = nullptr;
    std::array<SideButton *, 9> imgButton {}; // 1..8
    QLabel *lblStatus = nullptr;
    QLabel *lblUser = nullptr;
    std::array<QLabel *, 14> lblCaption {};
    std::array<QGroupBox *, 6> frmFrame {};
    std::array<QPushButton *, 20> CMDAction {};
    QTimer *TimerAssist = nullptr;

    // Editor page
    QWidget *picEditorGUI = nullptr;

    // Learning and test pages
    std::array<QRadioButton *, 10> OPTOption {};
    std::array<QRadioButton *, 9> OPTOption2 {};
    std::array<QCheckBox *, 7> chkCheck {};
    std::array<QCheckBox *, 5> chkCheck2 {}; // 0, 2, 3 on the settings page; 1, 4 on the learning page
    std::array<QSlider *, 3> Slider {};
    std::array<QLabel *, 5> lblLabel {};
    std::array<QListWidget *, 1> lstListFiles {};
    std::array<QComboBox *, 2> cmbOptionSheets {}; // 0 test, 1 learning
    std::array<QGroupBox *, 2> fraHelp {}; // the "Hilfe" boxes: 0 test, 1 learning

    // Settings page
    std::array<QLabel *, 4> lblFont {};
    std::array<QCheckBox *, 8> CheckFonts {};
    std::array<QPushButton *, 5> cmdFontChange {};
    std::array<QPushButton *, 3> cmdUserDatas {};

    // Info page
    std::array<QLabel *, 5> lblInfo {};
    std::array<QLabel *, 2> imgInfo {};

    int InputMode = -1;

    // What the login window and the assistant ask of the main window.
    void Login_ShowUser(const UserRecord &user) override;
    void Login_StartAssistantTimer() override;
    void Login_NewUserCheck() override;
    void Login_ProgramEnd() override;
    QRect Assistant_PanelRect() const override;
    void Assistant_Opened() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSideButtons();
    void buildStartPage();
    void buildPages();
    void buildEditorPage(QGroupBox *page);
    void buildLearningPage(QGroupBox *page);
    void buildTestPage(QGroupBox *page);
    void buildSettingsPage(QGroupBox *page);
    void buildCrosswordPage(QGroupBox *page);
    void buildInfoPage(QGroupBox *page);
    void centrePanel();
    void showPage(int page);
    void hideAllPages();
    void TimerAssist_Timer();
    void setSideLooksFor(int mode);

    QPointer<frmAssist> m_assist;
    bool m_unloaded = false;
    bool m_endRequested = false;
    int m_pressedButton = 0; // side button between its MouseDown and MouseUp
};
