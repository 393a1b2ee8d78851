#pragma once
// The password window. In change mode (settings page) it takes the current password and
// a new one twice, and stores the new one for the current user; in confirmation mode (a new account at the login) it
// only hands the typed text back.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmNewPassword : public QDialog {
    Q_OBJECT
public:
    enum Mode { Change, Confirm };
    frmNewPassword(Mode mode, QWidget *parent = nullptr);

    // Load: GUI_Initialize, which centres the window and applies the mode's layout.
    void Form_Load();
    void GUI_Initialize();
    void cmdButton_Click(int index);

    // Confirmation mode: the typed text after "&Übernehmen", empty after "&Abbrechen".
    QString confirmedText() const { return m_confirmed; }

    std::array<QLabel *, 2> Label {};
    std::array<QLineEdit *, 2> txtPassword {};
    std::array<QPushButton *, 2> cmdButton {};
    // Change mode: the current password, asked before anything changes.
    QLabel *lblCurrent = nullptr;
    QLineEdit *txtCurrent = nullptr;

protected:
    void reject() override;

private:
    Mode m_mode;
    QString m_confirmed;
};
