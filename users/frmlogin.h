#pragma once
// The login window: picks or creates an account, or ends the program. It is made anew
// each time it opens, so its list always shows the current accounts.

#include <QDialog>
#include <array>

class LoginHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FRMLogin : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the window the login belongs to; `host` is told about the login.
    FRMLogin(QWidget *mainWindow, LoginHost *host);

    // Load: GUI_Initialize, then "Login ausführen..." in the main window's status line.
    void Form_Load();
    void GUI_Initialize();
    // Shows account n (its name, "Passwort speichern", the saved password as a
    // placeholder), or for 0 an empty password with the box unticked.
    void Users_LoadUserSettings(int n);
    void Input_Check();
    // Checks the input; logs into an account or creates a new one. True on success.
    bool User_Valid();
    void cmdOK_Click();
    void cmdClose_Click();

    // The text the password box shows for a saved password (never the password).
    static QString savedPasswordPlaceholder();

    QLabel *ImgLogo = nullptr;
    std::array<QLabel *, 3> lblLabels {};
    QComboBox *cmbUser = nullptr;
    QLineEdit *txtPassword = nullptr;
    QCheckBox *chkPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void cmbUser_Change();

    LoginHost *m_host;
    int m_savedCredential = 0; // account whose saved password the box stands for
    bool m_loading = false;
    bool m_closing = false;
};
