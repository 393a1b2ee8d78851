/*
 * Runs the login dialog: the constructor builds a fixed layout and routes the name box, the
 * password box and both buttons to the handlers, and Form_Load fills the name list and preselects
 * LastUser. Picking or typing a name calls Users_LoadUserSettings, which sets m_savedCredential
 * when that account keeps a saved password, so the box shows only a placeholder; typing into the
 * password box resets it to 0. cmdOK_Click checks the input through User_Valid, asks for a
 * confirmation for a new account, then loads the user's files and informs the host. Each way of
 * closing leads to cmdClose_Click's quit question unless m_closing was set first.
 */
#include "users/frmlogin.h"

#include "base/appinfo.h"
#include "base/collation.h"
#include "base/fileutil.h"
#include "base/guipictures.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "base/status.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/tendencies.h"
#include "lessonmanager/lessonmanager.h"
#include "users/accounts.h"
#include "users/frmnewpassword.h"
#include "users/loginhost.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The flags give a tool window whose title bar shows only the hints listed, not the default set.
FRMLogin::FRMLogin(QWidget *mainWindow, LoginHost *host)
    : QDialog(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("FRMLogin"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    setFixedSize(258, 211);
    setModal(true);
    setFont(Gui_ProgramFont());

    ImgLogo = new QLabel(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setGeometry(4, 4, 250, 40);
    ImgLogo->setPixmap(Gui_Picture(QStringLiteral(":/pictures/login.svg"), ImgLogo->size()));
    ImgLogo->setAccessibleName(QStringLiteral("Wendrel"));

    lblLabels[0] = new QLabel(QStringLiteral("&Benutzername:"), this);
    lblLabels[0]->setGeometry(16, 53, 80, 17);
    cmbUser = new QComboBox(this);
    cmbUser->setObjectName(QStringLiteral("cmbUser"));
    cmbUser->setGeometry(96, 52, 155, 21);
    cmbUser->setEditable(true);
    // NoInsert keeps typed names out of the list, and with no completer a half-typed name is never
    // filled in with an existing one.
    cmbUser->setInsertPolicy(QComboBox::NoInsert);
    cmbUser->setCompleter(nullptr);
    lblLabels[0]->setBuddy(cmbUser);

    lblLabels[1] = new QLabel(QStringLiteral("&Kennwort:"), this);
    lblLabels[1]->setGeometry(16, 78, 78, 17);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(96, 76, 155, 21);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblLabels[1]->setBuddy(txtPassword);

    chkPassword = new QCheckBox(QStringLiteral("Passwort speichern"), this);
    chkPassword->setObjectName(QStringLiteral("chkPassword"));
    chkPassword->setGeometry(96, 100, 155, 18);

    lblLabels[2] = new QLabel(QStringLiteral("Als neuer Benutzer geben Sie einfach einen Benutzernamen ein, wählen ein "
                                             "Passwort und klicken auf \"OK\"."),
                              this);
    lblLabels[2]->setGeometry(8, 124, 244, 38);
    lblLabels[2]->setWordWrap(true);
    lblLabels[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(4, 171, 250, 3);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(96, 180, 76, 26);
    cmdOK->setDefault(true);
    // OK starts disabled; Input_Check enables it once both the name and the password have text.
    cmdOK->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("Be&enden"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(176, 180, 76, 26);
    // Not auto-default, so Return in a field never triggers the quit question; cmdOK stays the
    // default button.
    cmdClose->setAutoDefault(false);

    setTabOrder(cmbUser, txtPassword);
    setTabOrder(txtPassword, chkPassword);
    setTabOrder(chkPassword, cmdOK);
    setTabOrder(cmdOK, cmdClose);

    // Nothing may be pasted into the name box: keys empty the clipboard first, and the
    // box has no context menu, takes no dropped text and ignores the middle button's
    // selection paste. The keys arrive at the combo box itself (its line edit has the
    // combo as focus proxy and gets them handed on without passing event filters); the
    // mouse goes to the line edit.
    cmbUser->installEventFilter(this);
    cmbUser->lineEdit()->installEventFilter(this);
    cmbUser->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    cmbUser->lineEdit()->setAcceptDrops(false);

    // Both editing the text and choosing an entry run cmbUser_Change, which looks the name up and
    // shows that account's settings.
    connect(cmbUser, &QComboBox::editTextChanged, this, &FRMLogin::cmbUser_Change);
    connect(cmbUser, &QComboBox::activated, this, &FRMLogin::cmbUser_Change);
    // textChanged also fires for text set in code, while textEdited below fires only for the
    // user's own typing, so writing the placeholder keeps m_savedCredential.
    connect(txtPassword, &QLineEdit::textChanged, this, &FRMLogin::Input_Check);
    // Typing into the box replaces the saved password it stood for.
    connect(txtPassword, &QLineEdit::textEdited, this, [this] { m_savedCredential = 0; });
    connect(cmdOK, &QPushButton::clicked, this, &FRMLogin::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FRMLogin::cmdClose_Click);
}

QString FRMLogin::savedPasswordPlaceholder()
{
    // Ten asterisks as display text only; User_Valid passes m_savedCredential alongside whatever
    // the box holds.
    return QString(10, QLatin1Char('*'));
}

void FRMLogin::Form_Load()
{
    GUI_Initialize();
    Status_OutPut(QStringLiteral("Login ausführen..."));
}

void FRMLogin::GUI_Initialize()
{
    centreOnScreen(this);
    // m_loading stays set while the list is filled, so the signals raised by addItems and
    // setEditText do not reach cmbUser_Change.
    m_loading = true;
    // The names in the order of the lists a user reads, not in the order the accounts
    // were made.
    QStringList names;
    // Accounts are numbered from 1 to Users_Count(); this dialog treats 0 as no account.
    for (int n = 1; n <= Users_Count(); ++n)
        names << Users[size_t(n)].name;
    Text_SortNames(names);
    cmbUser->addItems(names);
    // Index -1 and an empty edit text start with no name chosen, whatever addItems selected.
    cmbUser->setCurrentIndex(-1);
    cmbUser->setEditText(QString());
    m_loading = false;
    // Outside 1..Users_Count() nothing is preselected, so the fields stay empty and Input_Check
    // leaves OK disabled.
    if (LastUser >= 1 && LastUser <= Users_Count())
        Users_LoadUserSettings(LastUser);
    Input_Check();
}

void FRMLogin::Users_LoadUserSettings(int n)
{
    // Guards against setEditText re-entering this method through cmbUser_Change.
    m_loading = true;
    if (n != 0) {
        const UserRecord &u = Users[size_t(n)];
        // Setting the text only when it differs leaves the user's typing and cursor alone when the
        // text already matches.
        if (cmbUser->currentText() != u.name)
            cmbUser->setEditText(u.name);
        chkPassword->setChecked(u.savePassword == 1);
        // For example, picking account 3 with savePassword 1 shows ten asterisks and sets
        // m_savedCredential to 3.
        if (u.savePassword == 1) {
            txtPassword->setText(savedPasswordPlaceholder());
            m_savedCredential = n;
        } else {
            txtPassword->clear();
            m_savedCredential = 0;
        }
    } else {
        // For 0, such as a name with no account, the box is emptied for a fresh password.
        chkPassword->setChecked(false);
        txtPassword->clear();
        m_savedCredential = 0;
    }
    m_loading = false;
    // Called after m_loading is cleared, so OK reflects the fields as they now stand.
    Input_Check();
}

void FRMLogin::cmbUser_Change()
{
    // Ignores signals raised while the list or the fields are being set from code.
    if (m_loading)
        return;
    Users_LoadUserSettings(User_GetIndex(cmbUser->currentText()));
}

void FRMLogin::Input_Check()
{
    // Only emptiness is checked here; the name's validity and the password are judged in
    // User_Valid.
    cmdOK->setEnabled(!cmbUser->currentText().isEmpty() && !txtPassword->text().isEmpty());
}

bool FRMLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbUser || watched == cmbUser->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            // Each key press empties the clipboard, so a paste shortcut finds nothing to insert.
            QGuiApplication::clipboard()->clear();
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // A key yielding exactly one character that Name_IsForbiddenChar rejects is swallowed
            // with a beep; keys with no text or several characters pass through.
            if (text.size() == 1 && Name_IsForbiddenChar(text.at(0))) {
                Beep();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
            // Swallowing the middle button's release keeps the line edit from pasting the
            // selection.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool FRMLogin::User_Valid()
{
    int n = 0;
    // m_savedCredential is nonzero only while the box still holds the placeholder for that
    // account; Login_Check writes the matched account's index into n.
    switch (Login_Check(cmbUser->currentText(), txtPassword->text(), m_savedCredential, &n)) {
    case LoginCheck::LoggedIn:
        AppState.userIndex = n;
        // The checkbox is stored on the account at each successful login, so logging in with it
        // unticked sets savePassword to 0.
        Users[size_t(n)].savePassword = chkPassword->isChecked() ? 1 : 0;
        return true;
    case LoginCheck::WrongPassword:
        MsgBox(QStringLiteral("Das Passwort ist nicht korrekt!"), MsgButtons::OK, MsgIcon::Critical);
        return false;
    case LoginCheck::InvalidName:
        MsgBox(Account_InvalidNameMessage(Account_TrimmedName(cmbUser->currentText())), MsgButtons::OK,
               MsgIcon::Critical);
        return false;
    case LoginCheck::NewAccount:
        // A new name falls through to confirmation and creation below.
        break;
    }

    QString confirmation;
    {
        frmNewPassword dlg(frmNewPassword::Confirm, this);
        dlg.Form_Load();
        dlg.exec();
        confirmation = dlg.confirmedText();
    }
    // Cancelling the confirmation gives an empty text and is handled like a mismatch.
    if (confirmation.isEmpty() || confirmation != txtPassword->text()) {
        MsgBox(QStringLiteral("Das Passwort stimmt nicht mit dem vorherigen Passwort überein!\n"
                              "Bitte versuchen Sie es erneut!"),
               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    const int created = Account_Create(Account_TrimmedName(cmbUser->currentText()), txtPassword->text(),
                                       chkPassword->isChecked() ? 1 : 0);
    // Saved at once, before the login goes on to load the account's files.
    Settings_Save();
    AppState.userIndex = created;
    return true;
}

void FRMLogin::cmdOK_Click()
{
    // Checked again because this public slot can also be called directly, not only through the
    // enabled button.
    if (!cmdOK->isEnabled() || !User_Valid())
        return;
    // The next login window preselects this account.
    LastUser = AppState.userIndex;
    AppState.mode = 0;
    AppState.editor.activeList = 0;

    // Read after User_Valid has set AppState.userIndex, so it is the account just logged into or
    // created.
    const UserRecord &user = CurrentUser();
    if (m_host)
        m_host->Login_ShowUser(user);
    // A folder that cannot be made has been reported; the login goes on, so that the
    // account can still be used to delete itself.
    Users_CreateDir();
    // The schedule first: it finishes the moves of the journal that the log's load removes.
    Sched_Load();
    Tends_Load();
    DetailsAreShown = false;
    if (m_host && user.assistantActive == 1)
        m_host->Login_StartAssistantTimer();
    Status_OutPut(QString());
    // Set before accept, so the close that follows passes closeEvent without the quit question.
    m_closing = true;
    accept();
    // Runs after accept, so the welcome question appears once the login window is closed.
    if (m_host)
        m_host->Login_NewUserCheck();
}

void FRMLogin::cmdClose_Click()
{
    const MsgResult r = MsgBox(QStringLiteral("Wollen Sie Wendrel wirklich beenden?"), MsgButtons::YesNo,
                               MsgIcon::Question, QStringLiteral("Wendrel Bestätigung"));
    // Any answer but Yes leaves the login window open.
    if (r != MsgResult::Yes)
        return;
    // m_closing first, so done is not turned back into the quit question; Login_ProgramEnd then
    // runs with the dialog already rejected.
    m_closing = true;
    done(QDialog::Rejected);
    if (m_host)
        m_host->Login_ProgramEnd();
}

// Once m_closing is set, this is the plain dialog rejection; before that it asks the quit question
// instead.
void FRMLogin::reject()
{
    // Escape is the "Be&enden" button.
    if (m_closing)
        QDialog::reject();
    else
        cmdClose_Click();
}

// A close from the window system is refused and turned into the quit question, unless a handler
// above has set m_closing.
void FRMLogin::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    cmdClose_Click();
}
