// The main window's mode dispatcher: buttons and pictures per mode, the leave rules,
// the homepage button, the end of use, the status line and the key rule.

#include "../common/guitestsupport.h"
#include "../common/testsupport.h"

#include "assistant/frmassist.h"
#include "collection/frmimport.h"
#include "base/appinfo.h"
#include "editor/guieditorpage.h"
#include "exchange/frmfileexchange.h"
#include "lessonmanager/frmfilehandler.h"
#include "shell/frmmain.h"
#include "shell/guiinfopages.h"
#include "shell/guisettingspage.h"
#include "study/guistudypages.h"
#include "base/guishell.h"
#include "shell/guisidebutton.h"
#include "base/records.h"
#include "study/studyrun.h"
#include "base/status.h"
#include "lessonfiles/unitfile.h"
#include "users/accounts.h"
#include "users/frmlogin.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A logged-in user on a fresh main window.
struct MainFixture {
    TestEnv env;
    FRMMain main;
    // Collects every argument handed to the shell open hook, so a test can see what would have
    // been opened without anything being launched.
    QStringList opened;
    MainFixture()
    {
        // The hook is set here and cleared in the destructor, so no later code appends to the list
        // of a fixture that is gone.
        Shell_SetOpenHook([this](const QString &a) { opened << a; });
        Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
        // The tests take index 1 to be the account just created; they read and write Users[1] as
        // the logged-in user.
        Users[1].isNew = false;
        AppState.userIndex = 1;
        // The size is set before Form_Load, so the checks that depend on layout, such as the frame
        // geometry and the caption widths, always start from this window size.
        main.resize(1024, 700);
        main.Form_Load();
    }
    ~MainFixture() { Shell_SetOpenHook(nullptr); }
    // Returns the index of the one visible frame among the six, -1 when none shows, and 99 when
    // more than one shows, so a test expecting a single page also fails if two pages are up
    // together.
    int visiblePage() const
    {
        int page = -1;
        for (int j = 0; j < 6; ++j) {
            // Visibility is judged relative to the main window, so the check also works in tests
            // that never show the window.
            if (main.frmFrame[size_t(j)]->isVisibleTo(&const_cast<FRMMain &>(main)))
                page = page == -1 ? j : 99;
        }
        return page;
    }
};

// Logs in through the login window as soon as one is open.
void loginWhenAsked(const QString &name, const QString &password)
{
    // The handler fills the login fields and presses OK once the login window opens modally. The
    // tests call this before the step that opens that window, which then blocks until the handler
    // has run.
    whenModal<FRMLogin>(qApp, [name, password](FRMLogin *login) {
        login->cmbUser->setEditText(name);
        login->txtPassword->setText(password);
        login->cmdOK->click();
    });
}

} // namespace

// Each private slot is one Qt Test case; each slot ending in _data fills the rows for the test of
// the same name.
class TestGuiMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void modeButtonsAndPictures_data();
    void modeButtonsAndPictures();
    void sideButtonsFromTheKeyboard();
    void sameModeAgainEmptiesEditorPath();
    void leavingSettingsTakesTheBoxes();
    void fontBoxesShowEveryKind_data();
    void fontBoxesShowEveryKind();
    void leavingStudyPagesForgetsUnits();
    void helpBoxesFollowTheUserSetting();
    void homepageButtonEndsOnCrosswordPage();
    void endOfUseReturnsToLoginAndReopensAssistant();
    void endOfUseKeepsTheDescriptions();
    void editorWithChangesAsksBeforeLeaving();
    void tickingAssistantOpensIt();
    void statusLine();
    void escapeNeverReachesControls();
    void commandsBelongToTheirPages();
    void captionsFitTheirPlaces();
    void commandsHideTheAssistant();
    void studyPagesOpenTheLessonManager_data();
    void studyPagesOpenTheLessonManager();
    void collectionImportIntoEditor_data();
    void collectionImportIntoEditor();
    void textBoxesReadableInADarkTheme();
};

void TestGuiMainWindow::startsEmpty()
{
    // The fixture only loads the form and chooses no mode. So no page shows, and every side button
    // has its resting picture 2*j; for example, button 3 shows picture 6.
    MainFixture f;
    QCOMPARE(f.visiblePage(), -1);
    QCOMPARE(f.main.lblUser->text(), QStringLiteral("<Login>"));
    // The assistant timer's interval is already set, but the timer has not started.
    QCOMPARE(f.main.TimerAssist->interval(), 1000);
    QVERIFY(!f.main.TimerAssist->isActive());
    QVERIFY(f.main.imgButton[5]->isHidden());
    for (int j = 1; j <= 8; ++j) {
        QCOMPARE(f.main.imgButton[size_t(j)]->pictureIndex(), 2 * j);
        QVERIFY(!f.main.imgButton[size_t(j)]->toolTip().isEmpty());
    }
    QCOMPARE(f.main.imgButton[7]->toolTip(), QStringLiteral("Homepage - Harlund's Homepage: Support zu Wendrel..."));
    QCOMPARE(f.main.frmFrame[4]->title(), QStringLiteral("Kreuzworträtsel"));
    QCOMPARE(f.main.CMDAction[6]->text(), QStringLiteral("S&tart"));
    QCOMPARE(f.main.CMDAction[19]->text(), QStringLiteral("&Entfernen"));
    // The geometry is compared against the 1024 by 700 window set in the fixture.
    QCOMPARE(f.main.frmFrame[0]->geometry(), QRect(80, 16, 681, 564));
}

void TestGuiMainWindow::modeButtonsAndPictures_data()
{
    QTest::addColumn<int>("mode");
    // One row for each of the six page modes; modes 7 and 8 do not map to a page and have their
    // own tests.
    for (int m = 1; m <= 6; ++m)
        QTest::addRow("mode %d", m) << m;
}

void TestGuiMainWindow::modeButtonsAndPictures()
{
    QFETCH(int, mode);
    MainFixture f;
    // Pressing shows the pressed picture 2*mode+1, and releasing switches the mode. For mode 3:
    // picture 7 while down, then mode 3, frame 2 visible and picture 20.
    f.main.imgButton_MouseDown(mode);
    QCOMPARE(f.main.imgButton[size_t(mode)]->pictureIndex(), 2 * mode + 1);
    f.main.imgButton_MouseUp(mode);
    QCOMPARE(AppState.mode, mode);
    QCOMPARE(f.visiblePage(), mode - 1);
    for (int j = 1; j <= 8; ++j) {
        const SideButton *b = f.main.imgButton[size_t(j)];
        // After the switch only the current mode's button has its selected picture j+17 and is
        // disabled; all other buttons, 7 and 8 included, are back at their resting pictures and
        // enabled.
        QCOMPARE(b->pictureIndex(), j == mode ? j + 17 : 2 * j);
        QCOMPARE(b->isEnabled(), j != mode);
    }
    // Only the info page of mode 6 is checked for the version label.
    if (mode == 6)
        QCOMPARE(f.main.infoPage()->lblInfo[1]->text(), QStringLiteral("Version ") + AppInfo.version);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::sideButtonsFromTheKeyboard()
{
    MainFixture f;
    f.main.show();
    f.main.activateWindow();
    // Key clicks reach focus handling only in an active window, so the test waits for activation
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&f.main));
    // Tab reaches the side buttons; Space and Enter press them.
    f.main.setFocus();
    // Starting from focus on the main window itself, the first Tab must land on the first side
    // button.
    QTest::keyClick(&f.main, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.main.imgButton[1]);
    QTest::keyClick(f.main.imgButton[1], Qt::Key_Space);
    QCOMPARE(AppState.mode, 1);
    QCOMPARE(f.visiblePage(), 0);
    // The button of the current mode cannot be pressed again: the focus moved on.
    QVERIFY(!f.main.imgButton[1]->isEnabled());
    QWidget *next = QApplication::focusWidget();
    // Disabling the pressed button pushed the focus on to the next side button, which Return must
    // press as well.
    QCOMPARE(next, f.main.imgButton[2]);
    QTest::keyClick(next, Qt::Key_Return);
    QCOMPARE(AppState.mode, 2);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::sameModeAgainEmptiesEditorPath()
{
    MainFixture f;
    // Calling Mode_Switch again with the current mode keeps page 0 but empties both the editor's
    // and the study's unit paths.
    f.main.Mode_Switch(1);
    AppState.editor.unitPath = QStringLiteral("Anna/Verben.wdu");
    AppState.study.UnitPath = QStringLiteral("Anna/x.wdu");
    f.main.Mode_Switch(1);
    QCOMPARE(f.visiblePage(), 0);
    QVERIFY(AppState.editor.unitPath.isEmpty());
    QVERIFY(AppState.study.UnitPath.isEmpty());
    QVERIFY(!f.main.imgButton[1]->isEnabled());
}

void TestGuiMainWindow::leavingSettingsTakesTheBoxes()
{
    MainFixture f;
    Users[1].helpTextsActive = 1;
    Users[1].buttonHelpActive = 1;
    // The fonts entry of kind 2 is set to bold and italic, so after entering the page
    // CheckFonts[4] and [5] are ticked, while CheckFonts[0], for kind 0 that was left as it was,
    // stays clear.
    Users[1].fonts[2] = FontSetting { QStringLiteral("Arial"), 1, 1, 12 };
    // Entering the settings page copies the user's values into its boxes.
    f.main.Mode_Switch(4);
    QVERIFY(f.main.settingsPage()->chkCheck2[2]->isChecked());
    QCOMPARE(f.main.settingsPage()->lblFont[2]->text(), QStringLiteral("Arial"));
    QVERIFY(f.main.settingsPage()->CheckFonts[4]->isChecked());
    QVERIFY(f.main.settingsPage()->CheckFonts[5]->isChecked());
    QVERIFY(!f.main.settingsPage()->CheckFonts[0]->isChecked());

    // Boxes 2 and 3 are cleared; after the page is left for mode 6, both helpTextsActive and
    // buttonHelpActive are 0.
    f.main.settingsPage()->chkCheck2[2]->setChecked(false);
    f.main.settingsPage()->chkCheck2[3]->setChecked(false);
    QCOMPARE(Users[1].helpTextsActive, 1); // memory changes only when the page is left
    f.main.Mode_Switch(6);
    QCOMPARE(Users[1].helpTextsActive, 0);
    QCOMPARE(Users[1].buttonHelpActive, 0);
    QCOMPARE(Users[1].assistantActive, 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

// Each kind's "Fett" and "Kursiv" show that kind's flags, however many kinds have them.
void TestGuiMainWindow::fontBoxesShowEveryKind_data()
{
    // Each list holds one flag for each of the four font kinds, in the order of Users[1].fonts.
    QTest::addColumn<QList<int>>("bold");
    QTest::addColumn<QList<int>>("italic");
    QTest::addRow("all bold and italic") << QList<int> { 1, 1, 1, 1 } << QList<int> { 1, 1, 1, 1 };
    QTest::addRow("none") << QList<int> { 0, 0, 0, 0 } << QList<int> { 0, 0, 0, 0 };
    // Mixed rows catch a box that reads the flags of a different kind: here kind 2 is both bold
    // and italic, so boxes 4 and 5 must be ticked and box 0 must not.
    QTest::addRow("two bold, three italic") << QList<int> { 1, 0, 1, 0 } << QList<int> { 0, 1, 1, 1 };
    QTest::addRow("one of each") << QList<int> { 0, 0, 0, 1 } << QList<int> { 1, 0, 0, 0 };
}

void TestGuiMainWindow::fontBoxesShowEveryKind()
{
    QFETCH(QList<int>, bold);
    QFETCH(QList<int>, italic);
    MainFixture f;
    for (int k = 0; k < 4; ++k)
        Users[1].fonts[size_t(k)] = FontSetting { QStringLiteral("Arial"), bold[k], italic[k], 10 };
    f.main.Mode_Switch(4);
    for (int k = 0; k < 4; ++k) {
        // Kind k owns two boxes: bold at 2k and italic at 2k+1.
        QCOMPARE(f.main.settingsPage()->CheckFonts[size_t(2 * k)]->isChecked(), bold[k] == 1);
        QCOMPARE(f.main.settingsPage()->CheckFonts[size_t(2 * k + 1)]->isChecked(), italic[k] == 1);
    }
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::leavingStudyPagesForgetsUnits()
{
    MainFixture f;
    f.main.Mode_Switch(3);
    // The units are put in place only after the test page is entered, so the test sees what later
    // switches do to them.
    TestUnits.assign(2, TestUnit { QStringLiteral("/x/Anna/a.wdu"), false });
    f.main.Mode_Switch(3); // staying keeps them
    QCOMPARE(int(TestUnits.size()), 2);
    f.main.Mode_Switch(2);
    // Leaving the study pages shrinks TestUnits to a single entry with an empty path rather than
    // to an empty list.
    QCOMPARE(int(TestUnits.size()), 1);
    QVERIFY(TestUnits[0].Path.isEmpty());
    LearnUnit = TestUnit { QStringLiteral("/x/Anna/b.wd1"), true };
    // A switch from the learning page to the settings page empties LearnUnit, clears its
    // OnlyUnknown flag and resets UnitIndex to 0.
    f.main.Mode_Switch(4);
    QVERIFY(LearnUnit.Path.isEmpty());
    QVERIFY(!LearnUnit.OnlyUnknown);
    QCOMPARE(AppState.study.UnitIndex, 0);
}

void TestGuiMainWindow::helpBoxesFollowTheUserSetting()
{
    MainFixture f;
    Users[1].helpTextsActive = 0;
    // The help frames follow helpTextsActive as it stands when the page is entered, so the flag is
    // changed before each switch.
    f.main.Mode_Switch(2);
    QVERIFY(f.main.learningPage()->fraHelp[1]->isHidden());
    Users[1].helpTextsActive = 1;
    f.main.Mode_Switch(3);
    QVERIFY(!f.main.testPage()->fraHelp[0]->isHidden());
    // The first option sheet box starts on its default entry.
    QCOMPARE(f.main.testPage()->cmbOptionSheets[0]->currentText(), QStringLiteral("<Standard>"));
}

void TestGuiMainWindow::homepageButtonEndsOnCrosswordPage()
{
    MainFixture f;
    f.main.Mode_Switch(6);
    // Mode 7 is the homepage button. It passes the homepage to the open hook once and then lands
    // on the crossword page, mode 5 and frame 4.
    f.main.Mode_Switch(7);
    QCOMPARE(f.opened, QStringList { AppInfo_Homepage() });
    QCOMPARE(AppState.mode, 5);
    QCOMPARE(f.visiblePage(), 4);
    // Button 7 keeps its selected picture 7+17 = 24, while buttons 1 to 6, including button 5 of
    // the mode now shown, are enabled and at rest.
    QCOMPARE(f.main.imgButton[7]->pictureIndex(), 7 + 17);
    for (int j = 1; j <= 6; ++j) {
        QVERIFY(f.main.imgButton[size_t(j)]->isEnabled());
        QCOMPARE(f.main.imgButton[size_t(j)]->pictureIndex(), 2 * j);
    }
    // The crossword page's buttons do nothing.
    f.main.CMDAction[15]->click();
    f.main.CMDAction[16]->click();
    QCOMPARE(f.visiblePage(), 4);
    QVERIFY(!f.main.CMDAction[17]->isEnabled());
    QVERIFY(!f.main.CMDAction[18]->isEnabled());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::endOfUseReturnsToLoginAndReopensAssistant()
{
    MainFixture f;
    f.main.show();
    f.main.Mode_Switch(4);
    f.main.settingsPage()->chkCheck2[2]->setChecked(false);
    f.main.Assistant_Open();
    QVERIFY(f.main.assistant() && f.main.assistant()->isVisible());
    // Topic 0 is chosen before the end of use, and topic() must read 0 again once the assistant
    // has come back.
    f.main.assistant()->cmbTopics_Click(0);

    // This must be registered before Mode_Switch(8), because the end of use opens the login window
    // modally.
    loginWhenAsked(QStringLiteral("Anna"), QStringLiteral("pw"));
    // Mode 8 is the end of use: the settings boxes are taken, the login window runs, and the
    // window returns to mode 0 with no page shown.
    f.main.Mode_Switch(8);
    // The settings page's boxes were taken before the end of use.
    QCOMPARE(Users[1].helpTextsActive, 0);
    QCOMPARE(AppState.mode, 0);
    QCOMPARE(f.visiblePage(), -1);
    QCOMPARE(f.main.lblUser->text(), QStringLiteral("Anna"));
    // After the login all eight side buttons, including the end-of-use button itself, are enabled
    // and show their resting pictures.
    for (int j = 1; j <= 8; ++j) {
        QVERIFY(f.main.imgButton[size_t(j)]->isEnabled());
        QCOMPARE(f.main.imgButton[size_t(j)]->pictureIndex(), 2 * j);
    }
    for (QLabel *l : f.main.lblCaption)
        QVERIFY(l->isHidden()); // help texts are off now
    // The assistant that was open comes back, on its start page.
    QVERIFY(f.main.assistant() && f.main.assistant()->isVisible());
    QCOMPARE(f.main.assistant()->topic(), 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::endOfUseKeepsTheDescriptions()
{
    // From a page back to the start page: behind the login window and after it, the
    // start page shows the descriptions of the modes.
    MainFixture f;
    Users[1].helpTextsActive = 1;
    f.main.show();
    // Showing the user first makes the start page captions reflect helpTextsActive = 1 before any
    // page is entered.
    f.main.Login_ShowUser(Users[1]);
    f.main.Mode_Switch(1);
    QList<bool> behindLogin;
    // The handler reads the captions while the login window is still open, so behindLogin records
    // the start page as it looks behind that window.
    whenModal<FRMLogin>(qApp, [&](FRMLogin *login) {
        for (QLabel *l : f.main.lblCaption)
            behindLogin << l->isVisible();
        login->cmbUser->setEditText(QStringLiteral("Anna"));
        login->txtPassword->setText(QStringLiteral("pw"));
        login->cmdOK->click();
    });
    f.main.Mode_Switch(8);
    QCOMPARE(f.visiblePage(), -1);
    // One true entry is expected for each caption label.
    QCOMPARE(behindLogin, QList<bool>(int(f.main.lblCaption.size()), true));
    for (QLabel *l : f.main.lblCaption)
        QVERIFY(l->isVisible());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::editorWithChangesAsksBeforeLeaving()
{
    MainFixture f;
    f.main.show();
    f.main.Mode_Switch(1);
    // The editor surface is shown and the changed flag is set, so the switch below has to ask
    // before leaving.
    f.main.editorPage()->picEditorGUI->show();
    AppState.editor.changed = true;
    // The prompter answers the next message with this text by cancelling; the expected title and
    // icon are checked after the switch.
    f.env.prompter.expectMessage(QStringLiteral("wird der Editor mitsamt seinen Daten geschlossen."),
                                 MsgResult::Cancel);
    f.main.Mode_Switch(3);
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Schließen bestätigen"));
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Exclamation);
    // Cancelling keeps everything: mode 1, frame 0, the changed flag, the selected picture 1+17 =
    // 18 on button 1, and the resting picture 6 on button 3.
    QCOMPARE(AppState.mode, 1);
    QCOMPARE(f.visiblePage(), 0);
    QVERIFY(AppState.editor.changed);
    QCOMPARE(f.main.imgButton[1]->pictureIndex(), 18);
    QVERIFY(!f.main.imgButton[1]->isEnabled());
    QVERIFY(f.main.imgButton[3]->isEnabled());
    QCOMPARE(f.main.imgButton[3]->pictureIndex(), 6);

    // The same question answered with Discard lets the switch go through, and it hides the editor
    // surface.
    f.env.prompter.expectMessage(QStringLiteral("wird der Editor mitsamt seinen Daten geschlossen."),
                                 MsgResult::Discard);
    f.main.Mode_Switch(3);
    QCOMPARE(AppState.mode, 3);
    QVERIFY(f.main.editorPage()->picEditorGUI->isHidden());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::tickingAssistantOpensIt()
{
    MainFixture f;
    f.main.show();
    f.main.Mode_Switch(4);
    QVERIFY(!f.main.assistant());
    // Ticking the assistant box opens the window at once, without waiting for the page to be left.
    f.main.settingsPage()->chkCheck2[0]->setChecked(true);
    QVERIFY(f.main.assistant() && f.main.assistant()->isVisible());
    f.main.assistant()->close();
    // The assistant pointer may clear only after pending events have run, so QTRY_VERIFY polls
    // until it is null.
    QTRY_VERIFY(!f.main.assistant());
    QCOMPARE(Users[1].assistantActive, 0); // closing leaves the setting alone
    f.main.settingsPage()->chkCheck2[0]->setChecked(false);
    QVERIFY(!f.main.assistant()); // unticking opens nothing

    // Entering the page with the user's flag on ticks the box and so opens it.
    f.main.Mode_Switch(6);
    Users[1].assistantActive = 1;
    f.main.Mode_Switch(4);
    QVERIFY(f.main.assistant() && f.main.assistant()->isVisible());
}

void TestGuiMainWindow::statusLine()
{
    MainFixture f;
    // Non-empty text gets the prefix "> ", so "Lade Lektion..." is shown as "> Lade Lektion...".
    Status_OutPut(QStringLiteral("Lade Lektion..."));
    QCOMPARE(f.main.lblStatus->text(), QStringLiteral("> Lade Lektion..."));
    // An empty string empties the label instead of leaving the prefix alone.
    Status_OutPut(QString());
    QCOMPARE(f.main.lblStatus->text(), QString());
}

void TestGuiMainWindow::escapeNeverReachesControls()
{
    MainFixture f;
    f.main.show();
    f.main.Mode_Switch(3);
    // clicks counts every press of the test page's start button, whichever way the press arrives.
    QPushButton *start = f.main.CMDAction[7];
    int clicks = 0;
    connect(start, &QPushButton::clicked, [&clicks] { ++clicks; });
    start->setFocus();
    QCheckBox *box = f.main.testPage()->chkCheck[0];
    box->setFocus();
    // Neither Escape nor the Super key may tick the focused box or press the start button.
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Super_L);
    QVERIFY(!box->isChecked());
    // Other keys still arrive.
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QCOMPARE(clicks, 0);
}

void TestGuiMainWindow::commandsHideTheAssistant()
{
    MainFixture f;
    f.main.show();
    f.main.Assistant_Open();
    frmAssist *a = f.main.assistant();
    // The assistant is moved to topic 0 and then one page on, so topic() and page() both read 1;
    // the title shows page() 1 as Seite 2.
    a->cmbTopics_Click(0);
    a->cmdNavigation_Click(0);
    // While a command or a mode change runs, the assistant steps aside; it comes back on
    // the page it showed.
    bool shownDuringCommand = true;
    // The handler notes whether the assistant was visible while the exchange window was open, then
    // presses that window's first button, which ends the modal loop.
    whenModal<frmFileExchange>(this, [&](frmFileExchange *w) {
        shownDuringCommand = a->isVisible();
        w->cmdButton_Click(0);
    });
    // Button 14 opens the file exchange window modally.
    f.main.CMDAction[14]->click();
    QVERIFY(!shownDuringCommand);
    QVERIFY(a->isVisible());
    // A mode change also hides the assistant for a while; afterwards it shows again on the same
    // topic and page.
    f.main.Mode_Switch(2);
    QVERIFY(a->isVisible());
    QCOMPARE(a->topic(), 1);
    QCOMPARE(a->page(), 1);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 2/12)"));
}

void TestGuiMainWindow::commandsBelongToTheirPages()
{
    // Every numbered button exists once, sits on the page of its mode and is named by
    // its number.
    MainFixture f;
    // Index i gives the frame that button i belongs to: for example, 5 to 8 and 19 on frame 2, and
    // 15 to 18 on frame 4, the crossword page.
    static const int pageOf[20] = { 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 4, 4, 4, 4, 2 };
    for (int i = 0; i < 20; ++i) {
        QPushButton *b = f.main.CMDAction[size_t(i)];
        QVERIFY2(b, qPrintable(QString::number(i)));
        QCOMPARE(b->objectName(), QStringLiteral("CMDAction_%1").arg(i));
        // isAncestorOf tests only that the button sits inside that frame, at any depth.
        QVERIFY(f.main.frmFrame[size_t(pageOf[i])]->isAncestorOf(b));
    }
}

void TestGuiMainWindow::captionsFitTheirPlaces()
{
    // No caption on any page is cut, squeezed or wrapped: check boxes, option buttons
    // and one-line labels are as wide as their text needs, and the settings page's notes
    // stay on one line.
    MainFixture f;
    QStringList problems;
    // Every widget on each of the six frames is checked, and all problems are gathered, so a
    // single failure lists all of them.
    for (MainPage *page : f.main.frmFrame) {
        const auto widgets = page->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            auto *button = qobject_cast<QAbstractButton *>(w);
            auto *label = qobject_cast<QLabel *>(w);
            // Push buttons, labels that wrap and picture labels are not treated as captions; their
            // widths follow the layout and not the text.
            const bool caption = (button && !qobject_cast<QPushButton *>(w)) || (label && !label->wordWrap()
                                                                                && label->pixmap().isNull());
            if (caption && w->sizeHint().width() > w->width())
                problems << QStringLiteral("%1: needs %2, has %3")
                                .arg(button ? button->text() : label->text())
                                .arg(w->sizeHint().width())
                                .arg(w->width());
            // Any letter spacing other than zero counts as squeezed text, for every kind of
            // widget.
            if (w->font().letterSpacing() != 0.0)
                problems << QStringLiteral("squeezed: ") + (button ? button->text() : label ? label->text() : QString());
            // On the settings page a wrapping label may be at most one line spacing plus 2 pixels
            // high at its current width; anything higher counts as wrapped.
            if (label && label->wordWrap() && f.main.settingsPage()->isAncestorOf(label)
                && label->heightForWidth(label->width()) > label->fontMetrics().lineSpacing() + 2)
                problems << QStringLiteral("wraps: ") + label->text();
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestGuiMainWindow::studyPagesOpenTheLessonManager_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("purpose");
    // Each row gives the mode, the button clicked on its page and the loadPurpose the lesson
    // manager must see: button 9 on the learning page expects 4, and button 7 on the test page
    // expects 3.
    QTest::addRow("learning: load") << 2 << 9 << 4;
    QTest::addRow("test: add") << 3 << 7 << 3;
}

void TestGuiMainWindow::studyPagesOpenTheLessonManager()
{
    // "&Laden..." and "&Hinzu..." open the lesson manager over the main window for their
    // purpose, with the assistant out of the way; the chosen unit shows on the page.
    QFETCH(int, mode);
    QFETCH(int, command);
    QFETCH(int, purpose);
    MainFixture f;
    // The unit file is created in the user's folder before the lesson manager opens, and its path
    // is the one the page must hold afterwards.
    QDir().mkpath(AppInfo.usersDir + QStringLiteral("/Anna"));
    QFile unit(AppInfo.usersDir + QStringLiteral("/Anna/Farben.wdu"));
    QVERIFY(unit.open(QIODevice::WriteOnly));
    // The bytes are written exactly as they stand into the file that is then chosen.
    unit.write("\"v1.00\"\r\n\"i0;01.02.2024;1;00.00.0000\"\r\n\"i1;\"\r\n\"i2;\"\r\n\"1<;>M<;>rot<;>red<;><;>\"\r\n");
    unit.close();
    f.main.show();
    f.main.Mode_Switch(mode);
    f.main.Assistant_Open();
    int seenPurpose = -1;
    bool assistantShown = true;
    QWidget *parent = nullptr;
    // The handler records the purpose, whether the assistant is visible and the parent of the
    // lesson manager while it is open, then clicks the first action button to end it.
    whenModal<frmFileHandler>(this, [&](frmFileHandler *w) {
        seenPurpose = AppState.loadPurpose;
        assistantShown = f.main.assistant()->isVisible();
        parent = w->parentWidget();
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
    });
    f.main.CMDAction[size_t(command)]->click();
    QCOMPARE(seenPurpose, purpose);
    QVERIFY(!assistantShown);
    QCOMPARE(parent, &f.main);
    // Once the lesson manager has closed, loadPurpose is back at 0 and the assistant shows again.
    QCOMPARE(AppState.loadPurpose, 0);
    QVERIFY(f.main.assistant()->isVisible());
    // Learning keeps the chosen unit in LearnUnit, and the test page keeps it as the first entry
    // of TestUnits.
    const QString chosen = mode == 2 ? LearnUnit.Path : TestUnits.front().Path;
    QCOMPARE(chosen, AppInfo.usersDir + QStringLiteral("/Anna/Farben.wdu"));
    // The chosen unit enables the next step on the page, which is button 10 on the learning page
    // and button 6 on the test page.
    QVERIFY(f.main.CMDAction[mode == 2 ? 10 : 6]->isEnabled());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiMainWindow::collectionImportIntoEditor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("unsavedUnit");
    // Row 0 skips Mode_Switch, so the import starts with no page shown.
    QTest::addRow("from the start page, as after the welcome question") << 0 << false;
    QTest::addRow("from the settings page") << 4 << false;
    QTest::addRow("over an unsaved unit in the editor") << 1 << true;
}

void TestGuiMainWindow::collectionImportIntoEditor()
{
    // A lesson of the collection imported into the editor: the main window changes to the
    // editor first (asking nothing about a unit there), the lesson becomes a new,
    // untitled and unchanged unit, and its temporary copy is gone.
    QFETCH(int, mode);
    QFETCH(bool, unsavedUnit);
    MainFixture f;
    const QString userDir = AppInfo.usersDir + QStringLiteral("/Anna");
    // The options folder is created, and the entryList check below lists only files, so the folder
    // itself does not count as a leftover.
    QDir().mkpath(userDir + QStringLiteral("/options"));
    f.main.show();
    if (mode != 0)
        f.main.Mode_Switch(mode);
    if (unsavedUnit) {
        // An unsaved, changed unit is set up in the editor; the import must still go through
        // without the prompter being asked anything.
        Editor_New();
        AppState.editor.unitPath = QStringLiteral("Anna/Farben.wdu");
        AppState.editor.changed = true;
    }
    f.main.Assistant_Open();

    bool assistantShown = true;
    whenModal<frmImport>(this, [&](frmImport *w) {
        assistantShown = f.main.assistant()->isVisible();
        // The collection item is found anywhere in the tree and clicked at the centre of its row,
        // then the first action button is pressed.
        const auto item
            = w->TreeView->findItems(QStringLiteral("General words #1"), Qt::MatchExactly | Qt::MatchRecursive);
        QTest::mouseClick(w->TreeView->viewport(), Qt::LeftButton, {},
                          w->TreeView->visualItemRect(item.first()).center());
        QTest::mouseClick(w->cmdAction[0], Qt::LeftButton);
    });
    QVERIFY(Collection_OpenImport(&f.main, f.main.editorPage()));
    QVERIFY(!assistantShown);
    QVERIFY(f.main.assistant()->isVisible());
    // Every modal window has closed once the import returns.
    QVERIFY(!QApplication::activeModalWidget());

    QCOMPARE(AppState.mode, 1);
    QCOMPARE(f.visiblePage(), 0);
    QVERIFY(f.main.editorPage()->isOpen());
    int filled = 0;
    for (const MainVoc &m : UnitVocs)
        filled += m.Foreign.isEmpty() ? 0 : 1;
    // 64 of the vocabulary rows have a foreign word, so the whole lesson arrived.
    QCOMPARE(filled, 64);
    QCOMPARE(AppState.editor.props.Description, QStringLiteral("Englisch: Allgemeinvokabular"));
    QCOMPARE(AppState.editor.props.Created, Unit_Today());
    // The last test date comes back as the zero date, and the created date is today, so the unit
    // is new and not a copy of the lesson file's history.
    QCOMPARE(AppState.editor.props.LastTest, QStringLiteral("00.00.0000"));
    QVERIFY(AppState.editor.unitPath.isEmpty());
    QVERIFY(!AppState.editor.changed);
    QVERIFY2(f.main.lblStatus->text().contains(QStringLiteral("Unbenannt")), qPrintable(f.main.lblStatus->text()));
    // Hidden files are listed too, so no temporary copy can remain unseen in the user's folder.
    QCOMPARE(QDir(userDir).entryList(QDir::Files | QDir::Hidden), QStringList());
    WENDREL_VERIFY_CLEAN(f.env);
}

// With a dark desktop palette every text box keeps its text readable: a box that paints
// its own light background paints its text in a fixed dark colour too.
void TestGuiMainWindow::textBoxesReadableInADarkTheme()
{
    // The palette is saved first and restored after the block below, once the fixture and its
    // windows have been destroyed.
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    QStringList faults;
    // Only line edits and plain text edits are checked; any box whose text and base lightness
    // differ by less than 100 is reported.
    const auto check = [&faults](QWidget *window, const QString &name) {
        for (QWidget *box : window->findChildren<QWidget *>()) {
            if (!qobject_cast<QLineEdit *>(box) && !qobject_cast<QPlainTextEdit *>(box))
                continue;
            // Polishing first makes the palette read next the one the style would actually use.
            box->ensurePolished();
            const QPalette p = box->palette();
            const int text = p.color(QPalette::Text).lightness();
            const int base = p.color(QPalette::Base).lightness();
            // For example, a box that paints its own white base (lightness 255) but keeps the dark
            // palette's text (230) differs by only 25 and is reported.
            if (std::abs(text - base) < 100)
                faults << QStringLiteral("%1: %2 (text %3 on %4)").arg(name, box->objectName()).arg(text).arg(base);
        }
    };
    {
        MainFixture f;
        f.main.show();
        f.main.Mode_Switch(1);
        // The editor page's first command is clicked, and then the input line is shown, so the
        // editor's text boxes exist before they are checked.
        f.main.CMDAction[0]->click();
        f.main.editorPage()->Editor_ChangeMode(1); // the input line in use
        check(&f.main, QStringLiteral("editor"));
        for (int purpose : { 1, 2 }) {
            // loadPurpose is set before Form_Load, so the lesson manager is built once for each of
            // purposes 1 and 2; it is set back to 0 afterwards.
            AppState.loadPurpose = purpose;
            frmFileHandler files(&f.main);
            files.Form_Load();
            check(&files, QStringLiteral("lesson manager %1").arg(purpose));
        }
        AppState.loadPurpose = 0;
        for (int tag : { 0, 1 }) {
            // The exchange window is built once with each of the two tags it is given here.
            frmFileExchange exchange(tag, &f.main);
            exchange.Form_Load();
            check(&exchange, QStringLiteral("exchange %1").arg(tag));
        }
    }
    QApplication::setPalette(before);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestGuiMainWindow)
#include "tst_gui_mainwindow.moc"
