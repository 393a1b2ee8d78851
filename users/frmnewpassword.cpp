/*
 * Builds the password dialog in the change-mode layout; GUI_Initialize, reached through Form_Load
 * before exec, rearranges it for confirmation mode, widens it for its title and sets the focus.
 * cmdButton_Click handles both buttons and Escape: in confirmation mode it stores the typed text,
 * or nothing, in m_confirmed and closes. In change mode it has Password_CheckChange judge the
 * three fields against CurrentUser() and, on Ok, stores the new password and saves the settings.
 * Each refusal keeps the dialog open with a message, clearing the fields for a wrong current
 * password or a mismatch.
 */
#include "users/frmnewpassword.h"

#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "users/accounts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmNewPassword::frmNewPassword(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("frmNewPassword"));
    setWindowTitle(QStringLiteral("Passwort ändern"));
    setFixedSize(214, 229);
    setModal(true);
    setFont(Gui_ProgramFont());

    // Change mode begins with the current password; the other fields stand below it.
    lblCurrent = new QLabel(QStringLiteral("Bitte geben Sie zuerst Ihr bisheriges Passwort ein:"), this);
    lblCurrent->setGeometry(4, 4, 205, 29);
    lblCurrent->setWordWrap(true);
    lblCurrent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtCurrent = new QLineEdit(this);
    txtCurrent->setObjectName(QStringLiteral("txtCurrent"));
    txtCurrent->setGeometry(4, 40, 173, 21);
    txtCurrent->setEchoMode(QLineEdit::Password);
    txtCurrent->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblCurrent->setBuddy(txtCurrent);
    // Offset placing the new-password part below the current-password field; for example the first
    // new box sits at y 64 + 40 = 104.
    constexpr int below = 64;

    Label[0] = new QLabel(QStringLiteral("Um Ihr Passwort zu ändern, geben Sie bitte das neue Passwort ein:"), this);
    Label[0]->setGeometry(4, below + 4, 205, 29);
    Label[1] = new QLabel(QStringLiteral("Zur Bestätigung des neuen Passworts, wiederholen Sie dies bitte:"), this);
    Label[1]->setGeometry(4, below + 68, 205, 29);
    for (int i = 0; i < 2; ++i) {
        Label[size_t(i)]->setWordWrap(true);
        Label[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        txtPassword[size_t(i)] = new QLineEdit(this);
        txtPassword[size_t(i)]->setObjectName(QStringLiteral("txtPassword_%1").arg(i));
        txtPassword[size_t(i)]->setGeometry(4, below + (i == 0 ? 40 : 104), 173, 21);
        txtPassword[size_t(i)]->setEchoMode(QLineEdit::Password);
        txtPassword[size_t(i)]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        Label[size_t(i)]->setBuddy(txtPassword[size_t(i)]);
    }
    cmdButton[0] = new QPushButton(QStringLiteral("&Übernehmen"), this);
    cmdButton[0]->setGeometry(40, below + 136, 85, 25);
    cmdButton[0]->setDefault(true);
    cmdButton[1] = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdButton[1]->setGeometry(128, below + 136, 85, 25);
    cmdButton[1]->setAutoDefault(false);
    for (int i = 0; i < 2; ++i) {
        cmdButton[size_t(i)]->setObjectName(QStringLiteral("cmdButton_%1").arg(i));
        // Each button passes its index: 0 for "&Übernehmen", 1 for "&Abbrechen".
        connect(cmdButton[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    // txtCurrent stays in the tab order in confirmation mode, where it is hidden and so skipped.
    setTabOrder(txtCurrent, txtPassword[0]);
    setTabOrder(txtPassword[0], txtPassword[1]);
    setTabOrder(txtPassword[1], cmdButton[0]);
    setTabOrder(cmdButton[0], cmdButton[1]);
}

void frmNewPassword::Form_Load()
{
    GUI_Initialize();
}

void frmNewPassword::GUI_Initialize()
{
    // Confirmation hides the current-password field and the second new box, moves the remaining
    // box and the buttons to the top and shrinks the window to 127 pixels high.
    if (m_mode == Confirm) {
        setWindowTitle(QStringLiteral("Passwort bestätigen"));
        Label[0]->setText(QStringLiteral("Bitte bestätigen Sie Ihr Passwort durch erneute Eingabe:"));
        lblCurrent->hide();
        txtCurrent->hide();
        Label[0]->move(4, 4);
        txtPassword[0]->move(4, 40);
        Label[1]->hide();
        txtPassword[1]->hide();
        cmdButton[0]->move(40, 72);
        cmdButton[1]->move(128, 72);
        setFixedSize(214, 127);
    }
    // Widened for its title: the buttons stay at the right edge, the texts use the room.
    Gui_FitTitle(this);
    // How far the window now exceeds 214 pixels; for example, a width of 244 moves the buttons to
    // x 70 and 158 and widens the labels to 235.
    const int extra = width() - 214;
    cmdButton[0]->move(40 + extra, cmdButton[0]->y());
    cmdButton[1]->move(128 + extra, cmdButton[1]->y());
    for (QLabel *l : { lblCurrent, Label[0], Label[1] })
        l->resize(205 + extra, l->height());
    // Centred only once the final size is known.
    centreOnScreen(this);
    (m_mode == Confirm ? txtPassword[0] : txtCurrent)->setFocus();
}

void frmNewPassword::cmdButton_Click(int index)
{
    if (m_mode == Confirm) {
        // Only the accept button yields text; cancel leaves m_confirmed empty, which FRMLogin
        // handles as a failed confirmation.
        m_confirmed = index == 0 ? txtPassword[0]->text() : QString();
        done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // In change mode, cancel closes without touching the account.
    if (index != 0) {
        done(QDialog::Rejected);
        return;
    }
    // Every refusal below returns with the dialog still open for another try.
    switch (Password_CheckChange(CurrentUser(), txtCurrent->text(), txtPassword[0]->text(), txtPassword[1]->text())) {
    case PasswordChange::WrongCurrent:
        MsgBox(QStringLiteral("Das bisherige Passwort ist nicht korrekt!"), MsgButtons::OK, MsgIcon::Critical);
        txtCurrent->clear();
        txtCurrent->setFocus();
        return;
    case PasswordChange::TooShort:
        // Too short leaves both new fields as typed so they can be corrected.
        MsgBox(QStringLiteral("Das Passwort sollte mind. 3 Stellen besitzen!"), MsgButtons::OK, MsgIcon::Critical);
        return;
    case PasswordChange::Mismatch:
        MsgBox(QStringLiteral("Das untere Passwort (Bestätigung) stimmt nicht mit dem obigen überein!\n"
                              "Bitte versuchen Sie es erneut!"),
               MsgButtons::OK, MsgIcon::Critical);
        // A mismatch clears both new fields and puts the focus back on the first.
        txtPassword[0]->clear();
        txtPassword[1]->clear();
        txtPassword[0]->setFocus();
        return;
    case PasswordChange::Ok:
        break;
    }
    // The password is stored and the settings saved before the dialog closes as accepted.
    Account_SetPassword(CurrentUser(), txtPassword[0]->text());
    Settings_Save();
    done(QDialog::Accepted);
}

// Escape takes the cancel branch, so in confirmation mode it also leaves m_confirmed empty.
void frmNewPassword::reject()
{
    // Escape is "&Abbrechen".
    cmdButton_Click(1);
}
