/*
 * Builds the settings page at fixed coordinates and wires its controls to the current user's
 * record. Entering the page runs Settings_LoadToGUI and the due box's load, and reads the
 * read-aloud flag. Leaving it writes only the three help flags back, while the read-aloud box
 * writes the record at once on each toggle. The font rows only show the stored font; the "..." and
 * "Standard" buttons run cmdFontChange_Click and reload the rows afterwards. The account buttons
 * run their dialogs with the assistant hidden, and a confirmed deletion ends the use through the
 * host.
 */
#include "shell/guisettingspage.h"

#include "shell/guiduesettings.h"

#include "base/prompter.h"
#include "base/records.h"
#include "base/settings.h"
#include "fonts/frmfontsettings.h"
#include "shell/frmupdate.h"
#include "users/accounts.h"
#include "users/frmnewpassword.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

SettingsPage::SettingsPage(PageHost *host, QWidget *parent)
    : MainPage(QStringLiteral("Einstellungen"), 3, host, parent)
{
    QGroupBox *help = Page_Group(this, QStringLiteral("Benutzerhilfe"), 8, 24, 321, 93);
    chkCheck2[0] = Page_Check(help, QStringLiteral("Assistent aktivieren"), 12, 18, 300);
    chkCheck2[2] = Page_Check(help, QStringLiteral("Hilfetexte aktivieren"), 12, 38, 300);
    // The longest caption does not fit the box's width in one line at the page's font:
    // it takes two lines, and screen readers read it as one.
    const QString keysCaption = QStringLiteral("Tastenfunktionen anzeigen (Editor, Abfrage- und Lern-Modus)");
    chkCheck2[3]
        = Page_Check(help, QStringLiteral("Tastenfunktionen anzeigen (Editor, Abfrage- und\nLern-Modus)"), 12, 58, 305);
    // 30 pixels high so that both lines of the caption fit.
    chkCheck2[3]->resize(305, 30);
    chkCheck2[3]->setAccessibleName(keysCaption);

    QGroupBox *fonts = Page_Group(this, QStringLiteral("Schriftarten"), 8, 124, 321, 141);
    static const char *const kinds[] = { "Fremdsprache:", "Muttersprache:", "Aussprache:", "Anmerkung:" };
    for (int k = 0; k < 4; ++k) {
        const int y = 20 + 24 * k;
        QLabel *kind = Page_Label(fonts, QString::fromUtf8(kinds[k]), 12, y + 1, 84, 17);
        kind->setFont(Page_Font(8.25, true));
        // Settings_LoadToGUI replaces this text with the stored font's name.
        lblFont[size_t(k)] = Page_Label(fonts, QStringLiteral("Schriftart"), 96, y + 1, 88, 17);
        lblFont[size_t(k)]->setFont(Page_Font(8.25, false, true));
        for (int j = 0; j < 2; ++j) {
            QCheckBox *c = Page_Check(fonts, j == 0 ? QStringLiteral("Fett") : QStringLiteral("Kursiv"), 186 + 46 * j,
                                      y, j == 0 ? 44 : 56);
            // Display only: the fonts are changed with the "..." buttons.
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
            c->setFocusPolicy(Qt::NoFocus);
            // Stored at 2k + j: bold of row k at the even place, italic at the odd one, e.g. the
            // italic box of the third row (k = 2) is CheckFonts[5].
            CheckFonts[size_t(2 * k + j)] = c;
        }
        cmdFontChange[size_t(k)] = Page_Button(fonts, QStringLiteral("..."), 292, y - 1, 21, 20);
        cmdFontChange[size_t(k)]->setToolTip(QStringLiteral("Schriftart ändern"));
    }
    // Index 4, after the four "..." buttons, so the loop below wires all five to
    // cmdFontChange_Click with their own index.
    cmdFontChange[4] = Page_Button(fonts, QStringLiteral("Standard"), 232, 114, 81, 21);
    for (int i = 0; i < 5; ++i) {
        cmdFontChange[size_t(i)]->setObjectName(QStringLiteral("cmdFontChange_%1").arg(i));
        connect(cmdFontChange[size_t(i)], &QPushButton::clicked, this, [this, i] {
            cmdFontChange_Click(i, window());
            // Reloads the rows so that names and bold/italic boxes show whatever the user record
            // holds after the click.
            Settings_LoadToGUI();
        });
    }

    // The notes beside the buttons.
    auto note = [](QWidget *box, const QString &text, int x, int y) {
        // The label starts 3 pixels above the button and is 29 pixels high, so a two-line note
        // sits centred beside a 23-pixel button. Its width runs to x = 317, e.g. 183 pixels for x
        // = 134.
        QLabel *l = Page_Label(box, text, x, y - 3, 317 - x, 29);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    QGroupBox *data = Page_Group(this, QStringLiteral("Benutzerdaten"), 348, 24, 321, 77);
    cmdUserDatas[0] = Page_Button(data, QStringLiteral("&Passwort ändern..."), 12, 18, 115, 23);
    note(data, QStringLiteral("Um Ihr Passwort zu ändern..."), 134, 18);
    cmdUserDatas[1] = Page_Button(data, QStringLiteral("&Benutzer löschen..."), 12, 46, 115, 23);
    note(data, QStringLiteral("Um Ihr Konto zu löschen (!)"), 134, 46);

    m_due = new DueSettingsBox(this);
    m_due->setGeometry(348, 108, 321, 77);

    // Reading aloud after each answer is the user's own choice, not an option of a test.
    QGroupBox *speech = Page_Group(this, QStringLiteral("Vorlesen"), 348, 192, 321, 39);
    chkSpeakAfterAnswer = Page_Check(speech, QStringLiteral("Nach jeder Antwort vorlesen"), 12, 16);
    chkSpeakAfterAnswer->setObjectName(QStringLiteral("chkSpeakAfterAnswer"));
    chkSpeakAfterAnswer->setToolTip(
        QStringLiteral("Liest in einer Abfrage nach jeder geprüften Antwort die richtige Fremdsprache vor "
                       "(in der Sprache der Lektion)."));
    // Writes the record on every toggle, including a change made by enter(), which writes back the
    // value just read. Without a logged-in user nothing is written.
    connect(chkSpeakAfterAnswer, &QCheckBox::toggled, this, [](bool on) {
        if (User_IsLoggedIn())
            CurrentUser().speakAfterAnswer = on ? 1 : 0;
    });

    // The update note is the longest: its button is as wide as its caption needs, so the
    // note stays on one line.

    QGroupBox *updates = Page_Group(this, QStringLiteral("Updates"), 352, 504, 321, 49);
    cmdUserDatas[2] = Page_Button(updates, QStringLiteral("Updatekontrolle..."), 12, 18, 99, 23);
    note(updates, QStringLiteral("Um Online-Aktualisierungen zu suchen..."), 116, 18);

    // Boxes 1 and 4 belong to the learning page, so only 0, 2 and 3 are named and connected here.
    for (int i : { 0, 2, 3 }) {
        chkCheck2[size_t(i)]->setObjectName(QStringLiteral("chkCheck2_%1").arg(i));
        connect(chkCheck2[size_t(i)], &QCheckBox::stateChanged, this, [this, i] { chkCheck2_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        cmdUserDatas[size_t(i)]->setObjectName(QStringLiteral("cmdUserDatas_%1").arg(i));
        connect(cmdUserDatas[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdUserDatas_Click(i); });
    }
}

void SettingsPage::enter()
{
    Settings_LoadToGUI();
    m_due->load();
    // Shown unchecked when nobody is logged in; CurrentUser() is not read then.
    chkSpeakAfterAnswer->setChecked(User_IsLoggedIn() && CurrentUser().speakAfterAnswer != 0);
}

bool SettingsPage::leave(int)
{
    // Takes back only the three help flags; the fonts, the due box and the read-aloud flag are not
    // written here. Always returns true.
    Settings_SaveFromGUI();
    return true;
}

void SettingsPage::Settings_LoadToGUI()
{
    const UserRecord &user = CurrentUser();
    // Only the stored value 1 checks a flag box; any other value shows it unchecked.
    chkCheck2[0]->setChecked(user.assistantActive == 1);
    chkCheck2[2]->setChecked(user.helpTextsActive == 1);
    chkCheck2[3]->setChecked(user.buttonHelpActive == 1);
    for (int k = 0; k < 4; ++k) {
        const FontSetting &f = user.fonts[size_t(k)];
        lblFont[size_t(k)]->setText(f.name);
        CheckFonts[size_t(2 * k)]->setChecked(f.bold != 0);
        CheckFonts[size_t(2 * k + 1)]->setChecked(f.italic != 0);
    }
}

void SettingsPage::Settings_SaveFromGUI()
{
    UserRecord &user = CurrentUser();
    user.assistantActive = chkCheck2[0]->isChecked() ? 1 : 0;
    user.helpTextsActive = chkCheck2[2]->isChecked() ? 1 : 0;
    user.buttonHelpActive = chkCheck2[3]->isChecked() ? 1 : 0;
}

void SettingsPage::chkCheck2_Click(int index)
{
    // Only ticking the assistant box opens the assistant; unticking it, and boxes 2 and 3, do
    // nothing here.
    if (index == 0 && chkCheck2[0]->isChecked())
        m_host->Page_OpenAssistant();
}

void SettingsPage::cmdUserDatas_Click(int index)
{
    // The assistant steps aside while a dialog of the page is open.
    QPointer<QWidget> assist = m_host->Page_Assistant();
    // A QPointer, so an assistant destroyed while a dialog runs reads as null and is not shown
    // again.
    const bool assistWasOpen = assist && assist->isVisible();
    if (assistWasOpen)
        assist->hide();
    bool deleted = false;
    switch (index) {
    case 0: {
        frmNewPassword dlg(frmNewPassword::Change, window());
        dlg.Form_Load();
        dlg.exec();
        break;
    }
    case 1:
        deleted = User_Delete();
        break;
    case 2: {
        frmUpdate update(window());
        update.exec();
        break;
    }
    default:
        break;
    }
    // After a deletion the assistant stays hidden, because the host ends the use instead.
    if (deleted) {
        m_host->Page_EndOfUse();
        return;
    }
    if (assistWasOpen && assist)
        assist->show();
}

bool SettingsPage::User_Delete()
{
    const QString typed = InputBox(QStringLiteral("Wollen Sie Ihr Benutzerkonto wirklich löschen?\n"
                                                  "Bitte bestätigen Sie dies mit der Eingabe Ihres Passworts.\n"
                                                  "Andernfalls wählen Sie bitte \"Abbrechen\"."),
                                   QStringLiteral("Löschen des Kontos bestätigen"), QString(), true);
    // When the typed text does not confirm the deletion, nothing changes and false is returned.
    if (!Account_DeletionConfirmed(CurrentUser(), typed))
        return false;
    // The lessons stay; the note says where, so that they can be found again.
    const QString lessons = QDir::toNativeSeparators(AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name);
    Account_Delete(AppState.userIndex);
    // Stored before the note waits for OK: a kill meanwhile leaves the deletion done.
    Settings_Save();
    MsgBox(QStringLiteral("Ihr Benutzerkonto wurde gelöscht!\nIhre Vokabellektionen werden aber aus "
                          "Sicherheitsgründen weiterhin auf der Festplatte verwahrt:\n")
               + lessons,
           MsgButtons::OK, MsgIcon::Information);
    return true;
}
