// The login window, account creation with its confirmation, the password window and
// the deletion of an account.

#include "../common/guitestsupport.h"
#include "../common/testsupport.h"

#include "collection/frmimport.h"
#include "editor/guieditorpage.h"
#include "shell/frmmain.h"
#include "shell/guiinfopages.h"
#include "shell/guisettingspage.h"
#include "study/guistudypages.h"
#include "base/records.h"
#include "base/settings.h"
#include "users/accounts.h"
#include "users/frmlogin.h"
#include "users/frmnewpassword.h"
#include "base/password.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

// Answers the password confirmation window the next time it opens; an empty text
// cancels it.
void confirmWhenAsked(const QString &text)
{
    // The closure holds its own copy of text, because the window opens only later, when the test
    // clicks OK, after this function has returned; tying the handler to qApp keeps it alive until
    // then.
    whenModal<frmNewPassword>(qApp, [text](frmNewPassword *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Passwort bestätigen"));
        // The confirmation form shows a single password box, so only txtPassword[0] is filled and
        // the check fails if the form ever asks for two.
        QVERIFY(dlg->txtPassword[1]->isHidden());
        if (text.isEmpty()) {
            // cmdButton[1] is the cancelling button and cmdButton[0] the confirming one; the other
            // tests use the same indices.
            dlg->cmdButton[1]->click();
        } else {
            dlg->txtPassword[0]->setText(text);
            dlg->cmdButton[0]->click();
        }
    });
}

// Shared setup for every login test: three stored accounts, of which Anna and anna differ only in
// case, and a main window already loaded, so each FRMLogin can take it as owner and write to its
// status line.
struct LoginFixture {
    TestEnv env;
    FRMMain main;
    LoginFixture()
    {
        Account_Create(QStringLiteral("Anna"), QStringLiteral("geheim"), 0);
        // The third argument is 1 only for anna, the account whose login the tests later find with
        // the remember-password box ticked.
        Account_Create(QStringLiteral("anna"), QStringLiteral("klein"), 1);
        Account_Create(QStringLiteral("Bert"), QStringLiteral("bert1"), 0);
        // Accounts are numbered from 1 here, and userIndex 0 later means nobody is logged in;
        // clearing isNew keeps these three from getting the welcome question that
        // newAccountCreatedAfterConfirmation expects for a fresh account.
        for (int n = 1; n <= 3; ++n)
            Users[size_t(n)].isNew = false;
        // Anna alone gets help texts off, which logins checks against lblCaption[1] being hidden
        // after her login.
        Users[1].helpTextsActive = 0;
        main.resize(1024, 700);
        // Form_Load must run before any login form is built, since the forms read and set the main
        // window's labels.
        main.Form_Load();
    }
};

} // namespace

class TestGuiLogin : public QObject {
    Q_OBJECT
private slots:
    void layoutAndList();
    void lastUserBeyondCountPreselectsNothing();
    void savedPasswordIsAPlaceholder();
    void refusedCharactersBeepAndClipboardEmptied();
    void logins_data();
    void logins();
    void newAccountCreatedAfterConfirmation();
    void declinedCollectionNamesItsCommand();
    void confirmationDiffersOrCancelled_data();
    void confirmationDiffersOrCancelled();
    void invalidNewNameRefused();
    void nameTheFilesCannotHoldRefused_data();
    void nameTheFilesCannotHoldRefused();
    void quitAnsweredNo();
    void passwordChange();
    void deleteAccount();
    void accountWithoutFolderCanBeDeleted();
};

void TestGuiLogin::layoutAndList()
{
    LoginFixture f;
    // Accounts made later are listed in name order, not at the end.
    Account_Create(QStringLiteral("Zora 10"), QStringLiteral("z"), 0);
    // Zora 9 must come before Zora 10 and Ärzte between anna and Bert, so the list order compares
    // numbers by value and sorts the umlaut with A, not by raw character codes.
    Account_Create(QStringLiteral("Zora 9"), QStringLiteral("z"), 0);
    Account_Create(QStringLiteral("Ärzte"), QStringLiteral("a"), 0);
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    // The window keeps a fixed size of 258 by 211.
    QCOMPARE(login.size(), QSize(258, 211));
    QCOMPARE(login.windowTitle(), QStringLiteral("Anmeldung"));
    QStringList listed;
    for (int i = 0; i < login.cmbUser->count(); ++i)
        listed << login.cmbUser->itemText(i);
    QCOMPARE(listed, QStringList({ "Anna", "anna", "Ärzte", "Bert", "Zora 9", "Zora 10" }));
    QCOMPARE(login.txtPassword->echoMode(), QLineEdit::Password);
    // With no name chosen and an empty password the OK button starts disabled, yet it is the
    // default button, so Enter works once it is enabled.
    QVERIFY(!login.cmdOK->isEnabled());
    QVERIFY(login.cmdOK->isDefault());
    QCOMPARE(f.main.lblStatus->text(), QStringLiteral("> Login ausführen..."));
    // OK needs both texts.
    login.cmbUser->setEditText(QStringLiteral("Bert"));
    QVERIFY(!login.cmdOK->isEnabled());
    QTest::keyClicks(login.txtPassword, QStringLiteral("x"));
    QVERIFY(login.cmdOK->isEnabled());
    // Typing another name empties the password typed before.
    login.cmbUser->setEditText(QStringLiteral("Berta"));
    QVERIFY(login.txtPassword->text().isEmpty());
    QVERIFY(!login.cmdOK->isEnabled());
}

// LastUser 4 points past the three accounts: the form must preselect nothing rather than read
// beyond the list.
void TestGuiLogin::lastUserBeyondCountPreselectsNothing()
{
    LoginFixture f;
    LastUser = 4;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    QVERIFY(login.cmbUser->currentText().isEmpty());
    // Bert's stored flag is 0, so preselecting him leaves the password empty and the box
    // unchecked.
    LastUser = 3;
    FRMLogin again(&f.main, &f.main);
    again.Form_Load();
    QCOMPARE(again.cmbUser->currentText(), QStringLiteral("Bert"));
    QVERIFY(again.txtPassword->text().isEmpty());
    QVERIFY(!again.chkPassword->isChecked());
}

void TestGuiLogin::savedPasswordIsAPlaceholder()
{
    LoginFixture f;
    // anna is the one account stored with a saved password.
    LastUser = 2;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    QCOMPARE(login.cmbUser->currentText(), QStringLiteral("anna"));
    QVERIFY(login.chkPassword->isChecked());
    // The box shows neither the password nor its hash, and OK works at once.
    QCOMPARE(login.txtPassword->text(), FRMLogin::savedPasswordPlaceholder());
    QVERIFY(!login.txtPassword->text().contains(QStringLiteral("klein")));
    QVERIFY(login.cmdOK->isEnabled());
    login.cmdOK->click();
    // Clicking OK with the placeholder untouched logs in as account 2, anna.
    QCOMPARE(AppState.userIndex, 2);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    WENDREL_VERIFY_CLEAN(f.env);

    // Editing the box means typing the password again.
    FRMLogin second(&f.main, &f.main);
    second.Form_Load();
    // A single Backspace alters the placeholder, so the box no longer counts as the saved password
    // and is checked as typed text, which is wrong.
    QTest::keyClick(second.txtPassword, Qt::Key_Backspace);
    f.env.prompter.expectMessage(QStringLiteral("Das Passwort ist nicht korrekt!"));
    second.cmdOK->click();
    // Either outcome means the login was refused: the form is still shown or it did not end
    // accepted.
    QVERIFY(!second.isHidden() || second.result() != int(QDialog::Accepted));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiLogin::refusedCharactersBeepAndClipboardEmptied()
{
    LoginFixture f;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    // Typed keys arrive at the combo box, which has the focus, not at its line edit.
    QGuiApplication::clipboard()->setText(QStringLiteral("a/b"));
    QTest::keyClicks(login.cmbUser, QStringLiteral("C*l/a:r<a>?\"\\|"));
    QCOMPARE(login.cmbUser->currentText(), QStringLiteral("Clara"));
    QCOMPARE(f.env.prompter.beeps, 9);
    // The clipboard held "a/b" before the typing and is empty afterwards.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // A paste finds the clipboard emptied by the key press that asks for it.
    QGuiApplication::clipboard()->setText(QStringLiteral("x/y"));
    // Ctrl+V pastes nothing, so the name stays "Clara" although "x/y" was put on the clipboard.
    QTest::keyClick(login.cmbUser, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(login.cmbUser->currentText(), QStringLiteral("Clara"));
    // Drops are turned off too, so refused characters cannot be dragged into the box.
    QVERIFY(!login.cmbUser->lineEdit()->acceptDrops());
}

// Each row gives a name and password and the account number expected to log in, or 0 for a
// refusal.
void TestGuiLogin::logins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("account"); // 0: refused with the wrong-password message
    QTest::addRow("exact") << "Anna"
                           << "geheim" << 1;
    // The trailing blank is trimmed, so "Anna " still logs into account 1.
    QTest::addRow("trailing blank") << "Anna "
                                    << "geheim" << 1;
    // Names are matched case-sensitively: "anna" reaches account 2, not Anna's account 1.
    QTest::addRow("lower-case account") << "anna"
                                        << "klein" << 2;
    // anna's password does not open Anna's account, nor does an upper-cased password open Bert's.
    QTest::addRow("password of the other case") << "Anna"
                                                << "klein" << 0;
    QTest::addRow("wrong case of password") << "Bert"
                                            << "BERT1" << 0;
}

void TestGuiLogin::logins()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, account);
    LoginFixture f;
    // Only account 1 has the assistant switched on, so TimerAssist must run after her login and
    // not after anna's.
    Users[1].assistantActive = 1;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    // The form is shown so that its visibility afterwards tells a refusal, which keeps it open,
    // from a login, which hides it.
    login.show();
    login.cmbUser->setEditText(name);
    login.txtPassword->setText(password);
    // With the box ticked, the successful login stores savePassword as 1 for that account.
    login.chkPassword->setChecked(true);
    if (account == 0)
        f.env.prompter.expectMessage(QStringLiteral("Das Passwort ist nicht korrekt!"));
    login.cmdOK->click();
    WENDREL_VERIFY_CLEAN(f.env);
    // A refused login keeps the form open and leaves userIndex at 0.
    if (account == 0) {
        QVERIFY(login.isVisible());
        QCOMPARE(AppState.userIndex, 0);
        return;
    }
    QVERIFY(!login.isVisible());
    QCOMPARE(AppState.userIndex, account);
    // The account just logged in becomes LastUser, which the next login form preselects.
    QCOMPARE(LastUser, account);
    QCOMPARE(Users[size_t(account)].savePassword, 1);
    QCOMPARE(f.main.lblUser->text(), Users[size_t(account)].name);
    QCOMPARE(f.main.windowTitle(), Users[size_t(account)].name + QStringLiteral(" - ") + AppInfo.caption);
    QCOMPARE(f.main.lblCaption[1]->isHidden(), Users[size_t(account)].helpTextsActive == 0);
    QCOMPARE(f.main.TimerAssist->isActive(), account == 1);
    // Logging in creates the account's options folder under the users' directory.
    QVERIFY(
        QDir(AppInfo.usersDir + QLatin1Char('/') + Users[size_t(account)].name + QStringLiteral("/options")).exists());
    QVERIFY(f.main.lblStatus->text().isEmpty());
}

// The name is typed with blanks on both sides; the account is created as "Clara", trimmed, and
// only after the confirmation window gets the same password.
void TestGuiLogin::newAccountCreatedAfterConfirmation()
{
    LoginFixture f;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    login.show();
    login.cmbUser->setEditText(QStringLiteral("  Clara  "));
    login.txtPassword->setText(QStringLiteral("x"));
    confirmWhenAsked(QStringLiteral("x"));
    f.env.prompter.expectMessage(QStringLiteral("Herzlich willkommen, Clara!"), MsgResult::Yes);
    // "&Ja" opens the collection, for the new account, over the main window.
    QString collectionFor;
    // The handler notes who is logged in when the collection opens, proving the new account is
    // already current, and clicks cmdAction[2] so the modal window returns and the login can
    // finish.
    whenModal<frmImport>(this, [&](frmImport *w) {
        collectionFor = CurrentUser().name;
        QCOMPARE(w->parentWidget(), &f.main);
        w->cmdAction[2]->click();
    });
    login.cmdOK->click();
    QCOMPARE(collectionFor, QStringLiteral("Clara"));
    WENDREL_VERIFY_CLEAN(f.env);
    QCOMPARE(f.env.prompter.messages[0].title, QStringLiteral("Lektionen aus der Datenbank importieren"));
    QCOMPARE(f.env.prompter.messages[0].text,
             QStringLiteral("Herzlich willkommen, Clara!\n\nAls neuer Benutzer haben Sie noch keine "
                            "Vokabellektionen gespeichert.\nMöchten Sie jetzt vorgefertigte Lektionen aus der "
                            "Datenbank übernehmen?"));
    // The new account is appended as number 4 and becomes the current user, even though the list
    // shows accounts in name order.
    QCOMPARE(Users_Count(), 4);
    QCOMPARE(AppState.userIndex, 4);
    QCOMPARE(Users[4].name, QStringLiteral("Clara"));
    QVERIFY(!Users[4].isNew);
    QVERIFY(!f.main.TimerAssist->isActive()); // new accounts start with the assistant off
    QVERIFY(QDir(AppInfo.usersDir + QStringLiteral("/Clara/options")).exists());

    // Stored at once, and only as a hash.
    QSettings s(f.env.configFile(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Users/Count")).toString(), QStringLiteral("4"));
    QCOMPARE(s.value(QStringLiteral("Users/User#4.Name")).toString(), QStringLiteral("Clara"));
    // The stored password is a hash, not the typed "x".
    QVERIFY(Password_IsHash(s.value(QStringLiteral("Users/User#4.Password")).toString()));

    // The next login of the same account asks nothing.
    FRMLogin again(&f.main, &f.main);
    again.Form_Load();
    again.cmbUser->setEditText(QStringLiteral("Clara"));
    again.txtPassword->setText(QStringLiteral("x"));
    again.cmdOK->click();
    // Still only the welcome message: the account is no longer new, so a second login asks
    // nothing.
    QCOMPARE(f.env.prompter.messages.size(), 1);
    WENDREL_VERIFY_CLEAN(f.env);
}

// Declining the collection tells where to find it later, by the captions the editor's
// commands really carry.
void TestGuiLogin::declinedCollectionNamesItsCommand()
{
    LoginFixture f;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    login.show();
    login.cmbUser->setEditText(QStringLiteral("Clara"));
    login.txtPassword->setText(QStringLiteral("x"));
    confirmWhenAsked(QStringLiteral("x"));
    // Answering No to the welcome is followed by a note telling where the collection can be found
    // later.
    f.env.prompter.expectMessage(QStringLiteral("Herzlich willkommen, Clara!"), MsgResult::No);
    f.env.prompter.expectMessage(QStringLiteral("Zukünftig erreichen Sie die Datenbank"));
    login.cmdOK->click();
    WENDREL_VERIFY_CLEAN(f.env);
    QCOMPARE(f.env.prompter.messages.size(), 2);
    QCOMPARE(f.env.prompter.messages[1].text,
             QStringLiteral("Zukünftig erreichen Sie die Datenbank im Editor über die Befehle \"Importieren\" > "
                            "\"Aus der Vokabeldatenbank...\"!"));
}

// The confirmation must match exactly: "y", "X" against "x", and an empty text that cancels the
// window all refuse the account.
void TestGuiLogin::confirmationDiffersOrCancelled_data()
{
    QTest::addColumn<QString>("confirmation");
    QTest::addRow("differs") << "y";
    QTest::addRow("differs in case") << "X";
    QTest::addRow("cancelled") << "";
}

void TestGuiLogin::confirmationDiffersOrCancelled()
{
    QFETCH(QString, confirmation);
    LoginFixture f;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    login.show();
    login.cmbUser->setEditText(QStringLiteral("Clara"));
    login.txtPassword->setText(QStringLiteral("x"));
    confirmWhenAsked(confirmation);
    f.env.prompter.expectMessage(QStringLiteral("Das Passwort stimmt nicht mit dem vorherigen Passwort überein!\n"
                                                "Bitte versuchen Sie es erneut!"));
    login.cmdOK->click();
    WENDREL_VERIFY_CLEAN(f.env);
    // No account is added and the form stays open, with the refusal shown as a critical message.
    QCOMPARE(Users_Count(), 3);
    QVERIFY(login.isVisible());
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Critical);
}

void TestGuiLogin::invalidNewNameRefused()
{
    LoginFixture f;
    // "..", blanks only and a tab contain none of the listed characters, yet each is refused with
    // the same message; every name gets a fresh form.
    for (const QString &name : { QStringLiteral(".."), QStringLiteral("   "), QStringLiteral("a\tb") }) {
        FRMLogin login(&f.main, &f.main);
        login.Form_Load();
        login.cmbUser->setEditText(name);
        login.txtPassword->setText(QStringLiteral("x"));
        f.env.prompter.expectMessage(QStringLiteral("Der Name enthält ein oder mehrere unzulässige Zeichen:\n"
                                                    "/ \\ * \" ? | < > :"));
        login.cmdOK->click();
        WENDREL_VERIFY_CLEAN(f.env);
        QCOMPARE(Users_Count(), 3);
    }
}

void TestGuiLogin::nameTheFilesCannotHoldRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The files cannot store Ł or an emoji; the message names the character and its code point.
    QTest::addRow("polish L") << QStringLiteral("Łukasz")
                              << QStringLiteral("Der Name enthält das Zeichen „Ł“ (U+0141), das Wendrel in seinen "
                                                "Dateien nicht speichern kann.\nBitte wählen Sie einen anderen "
                                                "Namen!");
    QTest::addRow("emoji") << QStringLiteral("Anna 😀")
                           << QStringLiteral("Der Name enthält das Zeichen „😀“ (U+1F600), das Wendrel in seinen "
                                             "Dateien nicht speichern kann.\nBitte wählen Sie einen anderen Namen!");
    // 200 copies of ß stay under 255 characters, but each ß counts twice, giving 400, so the name
    // is too long.
    QTest::addRow("too long") << QString(200, QChar(0xDF))
                              << QStringLiteral("Der Name ist zu lang!\nEr darf höchstens 255 Zeichen umfassen; "
                                                "Umlaute und andere Sonderzeichen zählen dabei doppelt oder "
                                                "dreifach.");
}

void TestGuiLogin::nameTheFilesCannotHoldRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    LoginFixture f;
    // The handler lives only as long as scope; if a confirmation opened, its cancellation would
    // add a second message and the count of 1 below would fail.
    QObject scope; // a confirmation window that should not open is cancelled
    whenModal<frmNewPassword>(&scope, [](frmNewPassword *dlg) { dlg->cmdButton[1]->click(); });
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    login.show();
    login.cmbUser->setEditText(name);
    login.txtPassword->setText(QStringLiteral("x"));
    f.env.prompter.expectMessage(message);
    login.cmdOK->click();
    WENDREL_VERIFY_CLEAN(f.env);
    QCOMPARE(f.env.prompter.messages.size(), 1);
    QCOMPARE(f.env.prompter.messages[0].text, message);
    QCOMPARE(f.env.prompter.messages[0].icon, MsgIcon::Critical);
    QCOMPARE(Users_Count(), 3);
    QVERIFY(login.isVisible());
}

void TestGuiLogin::quitAnsweredNo()
{
    LoginFixture f;
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    login.show();
    f.env.prompter.expectMessage(QStringLiteral("Wollen Sie Wendrel wirklich beenden?"), MsgResult::No);
    // Escape asks whether to quit the program; answering No keeps the login form open.
    QTest::keyClick(&login, Qt::Key_Escape);
    WENDREL_VERIFY_CLEAN(f.env);
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Wendrel Bestätigung"));
    QVERIFY(login.isVisible());
}

void TestGuiLogin::passwordChange()
{
    LoginFixture f;
    // The change is made for account 3, Bert, whose password is "bert1".
    AppState.userIndex = 3;
    frmNewPassword dlg(frmNewPassword::Change, &f.main);
    dlg.Form_Load();
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Passwort ändern"));
    QCOMPARE(dlg.focusWidget(), dlg.txtCurrent);

    // Nothing changes without the current password, however good the new one is.
    for (const QString &current : { QString(), QStringLiteral("bert") }) {
        dlg.txtCurrent->setText(current);
        dlg.txtPassword[0]->setText(QStringLiteral("abc"));
        dlg.txtPassword[1]->setText(QStringLiteral("abc"));
        f.env.prompter.expectMessage(QStringLiteral("Das bisherige Passwort ist nicht korrekt!"));
        dlg.cmdButton[0]->click();
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.txtCurrent->text().isEmpty());
        QVERIFY(Password_Verify(Users[3].password, QStringLiteral("bert1")));
    }
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Critical);

    dlg.txtCurrent->setText(QStringLiteral("bert1"));
    // With the current password right, "ab" is refused for having fewer than 3 characters.
    dlg.txtPassword[0]->setText(QStringLiteral("ab"));
    dlg.txtPassword[1]->setText(QStringLiteral("ab"));
    f.env.prompter.expectMessage(QStringLiteral("Das Passwort sollte mind. 3 Stellen besitzen!"));
    dlg.cmdButton[0]->click();
    QVERIFY(dlg.isVisible());

    dlg.txtPassword[0]->setText(QStringLiteral("abc"));
    // Differing new passwords are refused and both new boxes are emptied, still without changing
    // the stored password.
    dlg.txtPassword[1]->setText(QStringLiteral("abd"));
    f.env.prompter.expectMessage(QStringLiteral("Das untere Passwort (Bestätigung) stimmt nicht mit dem obigen "
                                                "überein!\nBitte versuchen Sie es erneut!"));
    dlg.cmdButton[0]->click();
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.txtPassword[0]->text().isEmpty());
    QVERIFY(dlg.txtPassword[1]->text().isEmpty());
    QVERIFY(Password_Verify(Users[3].password, QStringLiteral("bert1")));

    dlg.txtPassword[0]->setText(QStringLiteral("abc"));
    dlg.txtPassword[1]->setText(QStringLiteral("abc"));
    // Accepted: the dialog closes and "abc" is verified both in memory and in the saved
    // configuration.
    dlg.cmdButton[0]->click();
    QVERIFY(!dlg.isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
    QVERIFY(Password_Verify(Users[3].password, QStringLiteral("abc")));
    QSettings s(f.env.configFile(), QSettings::IniFormat);
    QVERIFY(Password_Verify(s.value(QStringLiteral("Users/User#3.Password")).toString(), QStringLiteral("abc")));
    // The plain password does not appear as a line of its own in the configuration file.
    QVERIFY(!readBytes(f.env.configFile()).contains("abc\n"));
}

void TestGuiLogin::deleteAccount()
{
    LoginFixture f;
    // anna, account 2, is deleted while also being LastUser; saving first puts all three accounts
    // in the configuration.
    AppState.userIndex = 2;
    LastUser = 2;
    Settings_Save();
    // The wrong password "x" refuses the deletion and keeps all three accounts; the prompt hides
    // what is typed.
    f.env.prompter.expectInput(QStringLiteral("Wollen Sie Ihr Benutzerkonto wirklich löschen?"), QStringLiteral("x"));
    QVERIFY(!f.main.settingsPage()->User_Delete());
    QCOMPARE(Users_Count(), 3);
    QVERIFY(f.env.prompter.inputs.last().masked);
    QCOMPARE(f.env.prompter.inputs.last().title, QStringLiteral("Löschen des Kontos bestätigen"));

    f.env.prompter.expectInput(QStringLiteral("Bitte bestätigen Sie dies mit der Eingabe Ihres Passworts."),
                               QStringLiteral("klein"));
    f.env.prompter.expectMessage(QStringLiteral("Ihr Benutzerkonto wurde gelöscht!\nIhre Vokabellektionen werden "
                                                "aber aus Sicherheitsgründen weiterhin auf der Festplatte verwahrt:"));
    // While the note waits for OK the store must already be complete: a kill then
    // leaves the deletion done and no account without a name.
    QByteArray storeAtNote;
    // The snapshot is taken while the final note waits for OK, so it shows what a kill at that
    // moment would leave on disk.
    f.env.prompter.onMessage = [&](const MsgRequest &) { storeAtNote = readBytes(f.env.configFile()); };
    QVERIFY(f.main.settingsPage()->User_Delete());
    f.env.prompter.onMessage = nullptr;
    // The note names the folder where the lessons stay.
    QVERIFY(f.env.prompter.messages.last().text.endsWith(
        QStringLiteral("verwahrt:\n") + QDir::toNativeSeparators(AppInfo.usersDir + QStringLiteral("/anna"))));
    {
        // The snapshot goes to a separate file so QSettings can read it.
        writeBytes(f.env.root() + QStringLiteral("/atnote.ini"), storeAtNote);
        QSettings atNote(f.env.root() + QStringLiteral("/atnote.ini"), QSettings::IniFormat);
        // Bert has already moved from number 3 to 2, leaving no gap and no third entry.
        QCOMPARE(atNote.value(QStringLiteral("Users/Count")).toString(), QStringLiteral("2"));
        QCOMPARE(atNote.value(QStringLiteral("Users/User#1.Name")).toString(), QStringLiteral("Anna"));
        QCOMPARE(atNote.value(QStringLiteral("Users/User#2.Name")).toString(), QStringLiteral("Bert"));
        QVERIFY(!atNote.contains(QStringLiteral("Users/User#3.Name")));
    }
    WENDREL_VERIFY_CLEAN(f.env);
    QCOMPARE(Users_Count(), 2);
    QCOMPARE(Users[2].name, QStringLiteral("Bert"));
    // LastUser keeps the number 2, which now belongs to Bert.
    QCOMPARE(LastUser, 2);
    QSettings s(f.env.configFile(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Users/Count")).toString(), QStringLiteral("2"));
    QVERIFY(!s.contains(QStringLiteral("Users/User#3.Name")));

    // The login that follows preselects the account that moved into the number.
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    QCOMPARE(login.cmbUser->currentText(), QStringLiteral("Bert"));
}

void TestGuiLogin::accountWithoutFolderCanBeDeleted()
{
    // A stored account whose folder cannot be made (its name is longer than a folder
    // name may be): the login reports it without ending the program and goes on, so
    // that the account can be deleted.
    LoginFixture f;
    // A 300-character name is too long for the login to create, so it is made through
    // Account_Create directly.
    const QString longName = QString(300, QLatin1Char('L'));
    Account_Create(longName, QStringLiteral("lang1"), 0);
    Users[4].isNew = false;
    Settings_Save();
    FRMLogin login(&f.main, &f.main);
    login.Form_Load();
    login.show();
    login.cmbUser->setEditText(longName);
    login.txtPassword->setText(QStringLiteral("lang1"));
    login.cmdOK->click();
    // The failed folder is reported once, not as fatal, and the program does not end; the login
    // still completes as account 4.
    QCOMPARE(f.env.reports.size(), 1);
    QVERIFY(!f.env.reports[0].fatal);
    QVERIFY(f.env.reports[0].entry.contains(QStringLiteral("Kann Benutzerverzeichnis nicht erstellen!")));
    // The report is emptied once checked.
    f.env.reports.clear();
    QCOMPARE(f.env.programEnds, 0);
    QVERIFY(!login.isVisible());
    QCOMPARE(AppState.userIndex, 4);

    // Answering the first prompt with the account's password "lang1" lets the deletion go ahead.
    f.env.prompter.expectInput(QStringLiteral("Wollen Sie Ihr Benutzerkonto wirklich löschen?"),
                               QStringLiteral("lang1"));
    f.env.prompter.expectMessage(QStringLiteral("Ihr Benutzerkonto wurde gelöscht!"));
    QVERIFY(f.main.settingsPage()->User_Delete());
    WENDREL_VERIFY_CLEAN(f.env);
    QCOMPARE(Users_Count(), 3);
    QSettings s(f.env.configFile(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Users/Count")).toString(), QStringLiteral("3"));
    // After the deletion the configuration holds three accounts and no trace of the long name.
    QVERIFY(!readBytes(f.env.configFile()).contains(longName.toUtf8()));
}

QTEST_MAIN(TestGuiLogin)
#include "tst_gui_login.moc"
