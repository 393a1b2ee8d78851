// The learning and test pages: the options' dependencies, the run settings they give,
// the start of a run, and the option sets (lists, loading, saving, deleting).

#include "../common/guitestsupport.h"
#include "studyguifixture.h"

#include "base/settings.h"

#include "lessonmanager/lessonmanager.h"
#include "optionsets/frmoptionhandler.h"
#include "study/frmresult.h"
#include "study/frmstudymain.h"
#include "study/guistudypages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

namespace {

using Fx = StudyFixture;

// A page of `Page` on a stand-in main window, entered in its mode.
template <typename Page> struct PageFixture : Fx {
    NoPageHost host;
    QWidget main;
    Page *page;
    explicit PageFixture(int mode)
        : page(new Page(&host, &main))
    {
        AppState.mode = mode;
        main.resize(700, 600);
        main.show();
        page->show();
        page->enter();
    }
    // Mode 3 takes the first combo box of `cmbOptionSheets` and any other mode the second; in
    // these tests, mode 3 goes with `TestPage` and mode 2 with `LearningPage`.
    QComboBox *list() const { return page->cmbOptionSheets[AppState.mode == 3 ? 0 : 1]; }
    // Collects the texts in display order, so tests can compare the whole list, including the two
    // fixed entries in front of the saved sets.
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < list()->count(); ++i)
            items << list()->itemText(i);
        return items;
    }
};

// The options folder of the user "Anna" under `AppInfo.usersDir`; tests write set files here
// directly and read back what the pages save. The trailing slash lets a file name be appended as
// it is.
QString optionsDir()
{
    return AppInfo.usersDir + QStringLiteral("/Anna/options/");
}

// The exact bytes, ending in CRLF, that a test-page set saved from a fresh page gives; tests also
// use it to seed valid set files.
const QByteArray kStandardTestLine
    = "#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,0,1,1,1,80,20,1,1\r\n";

// Saves the page's settings under `name` as soon as the option-set window opens.
void saveAs(QObject *context, const QString &name)
{
    // The handler must be registered before the command that opens the window runs, because that
    // window is modal and the command returns only once it closes.
    whenModal<frmOptionHandler>(context, [name](frmOptionHandler *w) {
        w->txtFileName->setText(name);
        w->cmdAction[0]->click();
    });
}

} // namespace

class TestGuiStudyPages : public QObject {
    Q_OBJECT
private slots:
    void testPageDependencies();
    void learningPageDependencies();
    void disabledSlidersLookDisabled();
    void settingsFromTheTestPage();
    void startRunsAndFreesMainWindow_data();
    void startRunsAndFreesMainWindow();
    void removeChosenUnits();
    void pagesInstallProgressOverview();
    void startWithDeletedUnit();
    void saveChooseAndChangeSet();
    void saveOverExistingAsksOnce();
    void damagedSetGivesStandard();
    void manageDeletesAndKeepsSelection();
    void kindsStayApart();
    void hideAnswerIsTheUsersChoice();
};

// Traces how the test page's controls lock and unlock one another, and how any change moves the
// set list away from "<Standard>".
void TestGuiStudyPages::testPageDependencies()
{
    PageFixture<TestPage> f(3);
    TestPage *p = f.page;
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Standard>"));
    // On a fresh page, command 5, the one that opens the save window, is off until a control
    // differs from the standard set.
    QVERIFY(!p->commands().at(5)->isEnabled());
    // Option 6 forces `chkCheck[0]` on and locks it; this first change also switches the list to
    // "<Benutzerdefiniert>" and enables command 5.
    p->OPTOption[6]->click();
    QVERIFY(p->chkCheck[0]->isChecked());
    QVERIFY(!p->chkCheck[0]->isEnabled());
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Benutzerdefiniert>"));
    QVERIFY(p->commands().at(5)->isEnabled());
    // Option 7 unlocks the check box but leaves it checked, so the user's earlier state is kept.
    p->OPTOption[7]->click();
    QVERIFY(p->chkCheck[0]->isEnabled());
    QVERIFY(p->chkCheck[0]->isChecked());
    QVERIFY(!p->Slider[0]->isEnabled());
    // `Slider[0]` follows option 9, and `Slider[1]` follows `chkCheck[2]`.
    p->OPTOption[9]->click();
    QVERIFY(p->Slider[0]->isEnabled());
    p->chkCheck[2]->click();
    QVERIFY(p->Slider[1]->isEnabled());
    p->Slider[1]->setValue(45);
    // The label shows the slider value with a unit suffix: 45 gives "45 (Sek.)".
    QCOMPARE(p->lblLabel[2]->text(), QStringLiteral("45 (Sek.)"));
    // "<Standard>" puts everything back and selects itself again.
    f.list()->setCurrentIndex(1);
    QVERIFY(!p->chkCheck[0]->isChecked());
    QVERIFY(!p->Slider[0]->isEnabled());
    QVERIFY(!p->Slider[1]->isEnabled());
    QCOMPARE(p->Slider[1]->value(), 20);
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Standard>"));
    WENDREL_VERIFY_CLEAN(f.env);
}

// A slider that cannot be moved looks so: the style alone draws a disabled slider's
// groove and handle as light as an enabled one's; on the dark page they are dimmed.
void TestGuiStudyPages::disabledSlidersLookDisabled()
{
    PageFixture<TestPage> f(3);
    // Counts pixels whose gray value is above 190, the measure used for "light".
    const auto lightPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) > 190 ? 1 : 0;
        }
        return n;
    };
    // Both sliders start disabled on a fresh test page, so each one is grabbed first disabled,
    // then enabled.
    for (QSlider *slider : { f.page->Slider[0], f.page->Slider[1] }) {
        QVERIFY(!slider->isEnabled());
        const int disabled = lightPixels(slider->grab().toImage());
        slider->setEnabled(true);
        const int enabled = lightPixels(slider->grab().toImage());
        // The slider is disabled again, so the page is back as it was for the next slider and the
        // final check.
        slider->setEnabled(false);
        // The enabled grab must have over 100 light pixels, and the disabled one fewer than a
        // quarter of that: with 400 enabled, at most 99 disabled pass.
        QVERIFY2(enabled > 100 && disabled * 4 < enabled,
                 qPrintable(QStringLiteral("%1 light pixels enabled, %2 disabled").arg(enabled).arg(disabled)));
    }
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::learningPageDependencies()
{
    PageFixture<LearningPage> f(2);
    LearningPage *p = f.page;
    // On the learning page, option 1 of the second group is the default.
    QVERIFY(p->OPTOption2[1]->isChecked());
    // Option 6 locks `chkCheck2[1]` on, and `Slider[2]` stays off until option 7 is chosen.
    p->OPTOption2[6]->click();
    QVERIFY(p->chkCheck2[1]->isChecked());
    QVERIFY(!p->chkCheck2[1]->isEnabled());
    QVERIFY(!p->Slider[2]->isEnabled());
    p->OPTOption2[7]->click();
    QVERIFY(p->Slider[2]->isEnabled());
    p->Slider[2]->setValue(5);
    // `Study_GetSettings` copies the controls into `AppState.study`; the slider value 5 arrives as
    // `TimeLimit` 5.
    p->Study_GetSettings();
    QCOMPARE(AppState.study.TimeLimit, 5);
    QCOMPARE(AppState.study.OrderMode, 1);
    QCOMPARE(AppState.study.Direction, 1);
    QCOMPARE(AppState.study.RequiredMode, 1);
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Benutzerdefiniert>"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::settingsFromTheTestPage()
{
    PageFixture<TestPage> f(3);
    TestPage *p = f.page;
    // The value is set while its check box is off, so `TimeLimit` must come out 0 rather than 50.
    p->Slider[1]->setValue(50); // the check box is off: no time limit
    // Option 9 enables `Slider[0]`, whose value 70 then arrives as `RequiredMode`.
    p->OPTOption[9]->click();
    p->Slider[0]->setValue(70);
    p->OPTOption[1]->click();
    p->chkCheck[4]->click();
    p->Study_GetSettings();
    QCOMPARE(AppState.study.TimeLimit, 0);
    QCOMPARE(AppState.study.RequiredMode, 70);
    QCOMPARE(AppState.study.Direction, 1);
    QVERIFY(!AppState.study.ToIsOptional);
    QVERIFY(AppState.study.BracketsAreOptional);
    WENDREL_VERIFY_CLEAN(f.env);
}

// One row for each way a run can end; the value picks the branch inside the modal handler.
void TestGuiStudyPages::startRunsAndFreesMainWindow_data()
{
    QTest::addColumn<int>("end");
    QTest::addRow("Escape, the end confirmed") << 0;
    QTest::addRow("closed by the window manager") << 1;
    QTest::addRow("answered, review closed") << 2;
}

void TestGuiStudyPages::startRunsAndFreesMainWindow()
{
    QFETCH(int, end);
    PageFixture<TestPage> f(3);
    // A unit with a single card, so the first question shown is predictable.
    const QString unit = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    TestUnits = { TestUnit { unit, false } };
    // Refreshes the page from `TestUnits`; only then is Start, command 6, enabled.
    f.page->Settings_ShowSelectedUnit();
    QPushButton *start = f.page->commands().at(6);
    QVERIFY(start->isEnabled());
    bool mainWasDisabled = false;
    bool disabledDuringReview = false;
    QString question;
    // Runs while the run window is modal, recording whether the main window was disabled and which
    // side of the card is asked.
    whenModal<frmStudyMain>(&f.main, [&](frmStudyMain *w) {
        mainWasDisabled = !f.main.isEnabled();
        question = w->LBLCard[0]->text();
        if (end == 0) {
            QTest::keyClick(w, Qt::Key_Escape);
        } else if (end == 1) {
            w->close();
        } else {
            // The review window also opens modally inside the run, so its handler is registered
            // before the answer is typed. The typed answer and the Return keys are expected to
            // bring it up, and closing it ends the run.
            whenModal<frmResult>(&f.main, [&](frmResult *r) {
                disabledDuringReview = !f.main.isEnabled();
                r->cmdAction->click();
            });
            QTest::keyClicks(w->TXTTrans, QStringLiteral("go"));
            QTest::keyClick(w->TXTTrans, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Return);
        }
    });
    // Escape asks for confirmation, and the prompter answers Yes. The expectation is set before
    // the command, because the command blocks until the run is over.
    if (end == 0)
        f.env.prompter.expectMessage(QStringLiteral("Abfrage beenden?"), MsgResult::Yes);
    f.page->runCommand(6);
    QVERIFY(mainWasDisabled);
    // The main window counts as disabled during review only in the row that answers the card.
    QCOMPARE(disabledDuringReview, end == 2);
    QCOMPARE(question, QStringLiteral("gehen"));
    QVERIFY(f.main.isEnabled());
    // The main window has the keyboard again without a click.
    QTRY_COMPARE(QApplication::activeWindow(), &f.main);
    QCOMPARE(AppState.loadPurpose, 0);
    // The unit path is kept relative to the users folder.
    QCOMPARE(AppState.study.UnitPath, QStringLiteral("Anna/Englisch/A.wdu"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::removeChosenUnits()
{
    PageFixture<TestPage> f(3);
    const QString a = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    const QString b = Fx::writeUnit(QStringLiteral("B"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    // Unit `a` is listed twice; each entry gets its own row, so removal goes by position, not by
    // path.
    TestUnits = { TestUnit { a, false }, TestUnit { b, false }, TestUnit { a, false } };
    f.page->Settings_ShowSelectedUnit();
    QListWidget *list = f.page->lstListFiles[0];
    QPushButton *remove = f.page->commands().at(19);
    QCOMPARE(list->count(), 3);
    QVERIFY(!remove->isEnabled());

    // The second unit, chosen with the arrow keys, leaves; the later one moves up.
    list->setFocus();
    // Two Down keys make the second row current; only then is Remove, command 19, enabled.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(remove->isEnabled());
    f.page->runCommand(19);
    QCOMPARE(TestUnits.size(), size_t(2));
    // The third entry moved up to index 1. With no selection left, Remove is off again.
    QCOMPARE(TestUnits[1].Path, a);
    QCOMPARE(list->count(), 2);
    QVERIFY(!remove->isEnabled());

    // Clicks remove the rest; the empty list shows its placeholder and "S&tart" is off.
    for (int left = 1; left >= 0; --left) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(remove->isEnabled());
        f.page->runCommand(19);
        QCOMPARE(TestUnits_IsEmpty(), left == 0);
        QCOMPARE(list->count(), 1);
    }
    QCOMPARE(list->item(0)->text(), QStringLiteral("<keine ausgewählt>"));
    QVERIFY(!remove->isEnabled());
    QVERIFY(!f.page->commands().at(6)->isEnabled());
    // A click on the placeholder enables nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(!remove->isEnabled());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::pagesInstallProgressOverview()
{
    // The lesson manager's progress button reaches the review window only through what
    // the study pages install: before a page exists nothing opens, afterwards a unit
    // never tested gets the overview's warning.
    LessonManager_SetProgressOverview(nullptr);
    Fx f;
    const QString unit = QStringLiteral("Anna/Englisch/A.wdu");
    LessonManager_ShowProgressOverview(unit);
    NoPageHost host;
    QWidget main;
    // Only building the page installs the handler; the page is neither shown nor entered.
    LearningPage page(&host, &main);
    f.env.prompter.expectMessage(QStringLiteral("Diese Lektion wurde noch nicht abgefragt!"));
    LessonManager_ShowProgressOverview(unit);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::startWithDeletedUnit()
{
    PageFixture<TestPage> f(3);
    const QString unit = Fx::writeUnit(QStringLiteral("A"), { Fx::voc(QStringLiteral("go"), QStringLiteral("gehen")) });
    TestUnits = { TestUnit { unit, false } };
    // The unit is deleted after it was chosen, so Start finds it missing. The message names the
    // path without its ending.
    QFile::remove(unit);
    f.env.prompter.expectMessage(QStringLiteral("Die Lektion \"Anna/Englisch/A\" wurde nicht gefunden"));
    f.page->runCommand(6);
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Critical);
    // No run window opened, so the main window was never disabled.
    QVERIFY(f.main.isEnabled());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::saveChooseAndChangeSet()
{
    PageFixture<TestPage> f(3);
    TestPage *p = f.page;
    // A name typed with the kind's ending saves under the name without it.
    saveAs(&f.main, QStringLiteral("Vokabeltest.wdo1"));
    f.page->runCommand(5);
    QCOMPARE(readBytes(optionsDir() + QStringLiteral("Vokabeltest.wdo1")), kStandardTestLine);
    QCOMPARE(f.listItems(), QStringList({ "<Benutzerdefiniert>", "<Standard>", "Vokabeltest" }));
    QCOMPARE(f.list()->currentText(), QStringLiteral("Vokabeltest"));

    // These two clicks change the saved line against the standard one: the third and fourth fields
    // swap and the last goes from 1 to 0.
    p->OPTOption[3]->click();
    p->chkCheck[1]->click();
    saveAs(&f.main, QStringLiteral("erste"));
    f.page->runCommand(5);
    QCOMPARE(readBytes(optionsDir() + QStringLiteral("erste.wdo1")),
             QByteArray("#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,0,1,1,1,80,"
                        "20,1,0\r\n"));
    // Saved sets follow the two fixed entries in name order with case ignored: "erste" comes
    // before "Vokabeltest", though 'e' sorts after 'V' by code.
    QCOMPARE(f.listItems(), QStringList({ "<Benutzerdefiniert>", "<Standard>", "erste", "Vokabeltest" }));

    // Choosing a set puts its values into the controls; a change shows "<Benutzerdefiniert>".
    f.list()->setCurrentIndex(1);
    QVERIFY(p->OPTOption[2]->isChecked());
    f.list()->setCurrentIndex(f.list()->findText(QStringLiteral("erste")));
    QVERIFY(p->OPTOption[3]->isChecked());
    QVERIFY(!p->chkCheck[1]->isChecked());
    QCOMPARE(f.list()->currentText(), QStringLiteral("erste"));
    // The click switches the list to "<Benutzerdefiniert>" and clears the box, which the set
    // "erste" had on; the other controls keep that set's values.
    p->chkCheck[5]->click();
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Benutzerdefiniert>"));
    QVERIFY(!p->chkCheck[5]->isChecked());
    QVERIFY(p->OPTOption[3]->isChecked());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::saveOverExistingAsksOnce()
{
    PageFixture<TestPage> f(3);
    // An existing set with other content, so the final bytes show it was overwritten.
    writeBytes(optionsDir() + QStringLiteral("alt.wdo1"), "#FALSE#\r\n");
    f.env.prompter.expectMessage(QStringLiteral("Eine Datei mit dem Namen \"alt\" existiert bereits."), MsgResult::No);
    bool stayedOpen = false;
    // The first click is answered No and must leave the window open. The second asks again, is
    // answered Yes, and saves.
    whenModal<frmOptionHandler>(&f.main, [&](frmOptionHandler *w) {
        w->txtFileName->setText(QStringLiteral("alt"));
        w->cmdAction[0]->click();
        stayedOpen = w->isVisible();
        w->cmdAction[0]->click();
    });
    f.env.prompter.expectMessage(QStringLiteral("existiert bereits"), MsgResult::Yes);
    f.page->runCommand(5);
    QVERIFY(stayedOpen);
    // One prompt per click, two in all.
    QCOMPARE(f.env.prompter.messages.size(), 2);
    QCOMPARE(f.env.prompter.messages.first().title, QStringLiteral("Bestätigung"));
    QCOMPARE(readBytes(optionsDir() + QStringLiteral("alt.wdo1")), kStandardTestLine);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::damagedSetGivesStandard()
{
    PageFixture<TestPage> f(3);
    // 17 values: the two missing ones take their standard values.
    writeBytes(optionsDir() + QStringLiteral("kurz.wdo1"),
               "#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,0,1,1,1,80,20\r\n");
    // Too short and not numeric, so loading it must fail.
    writeBytes(optionsDir() + QStringLiteral("kaputt.wdo1"), "#TRUE#,abc\r\n");
    f.page->General_OptionSheetsLoadList(QStringLiteral("kurz"));
    QVERIFY(f.page->OPTOption[1]->isChecked());
    QVERIFY(f.page->chkCheck[6]->isChecked());
    QVERIFY(f.page->chkCheck[1]->isChecked());
    // A control is changed first, so falling back to the standard set has something to reset.
    f.page->OPTOption[3]->click();
    f.list()->setCurrentIndex(f.list()->findText(QStringLiteral("kaputt")));
    // The failed load gives exactly one report naming the loading function; the list returns to
    // "<Standard>" with its values.
    QCOMPARE(f.env.reports.size(), 1);
    QVERIFY(f.env.reports.first().entry.contains(QStringLiteral("Optionssätze konnten nicht geladen werden!")));
    QVERIFY(f.env.reports.first().entry.contains(QStringLiteral("FRMMain_General_OptionSheetsLoad()")));
    f.env.reports.clear();
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Standard>"));
    QVERIFY(f.page->OPTOption[2]->isChecked());
    QVERIFY(f.page->OPTOption[0]->isChecked());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::manageDeletesAndKeepsSelection()
{
    PageFixture<TestPage> f(3);
    // "a" is loaded as the current set, so it can be checked that deleting another set keeps it
    // chosen.
    writeBytes(optionsDir() + QStringLiteral("a.wdo1"), kStandardTestLine);
    writeBytes(optionsDir() + QStringLiteral("B.wdo1"), kStandardTestLine);
    f.page->General_OptionSheetsLoadList(QStringLiteral("a"));
    f.env.prompter.expectMessage(QStringLiteral("Wollen Sie den Optionssatz \"B\" wirklich löschen?"), MsgResult::Yes);
    bool nameBoxOff = false;
    whenModal<frmOptionHandler>(&f.main, [&](frmOptionHandler *w) {
        // Command 8 opens the handler for managing, with the name box off and its own title.
        nameBoxOff = !w->txtFileName->isEnabled() && w->windowTitle() == QStringLiteral("Optionssätze verwalten");
        // Chosen with the keyboard: End selects the last set in name order, case ignored.
        QVERIFY(!w->cmdAction[1]->isEnabled());
        // The list takes the focus once the window is active; the key goes in after that,
        // since gaining the focus makes the first set current.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->lstOptionFiles->setFocus();
        QTRY_VERIFY(w->lstOptionFiles->hasFocus());
        // End goes to "B", the last of "a" and "B" when case is ignored. This enables Delete and
        // leaves `cmdAction[0]` off.
        QTest::keyClick(w->lstOptionFiles, Qt::Key_End);
        QCOMPARE(w->txtFileName->text(), QStringLiteral("B"));
        QVERIFY(w->cmdAction[1]->isEnabled());
        QVERIFY(!w->cmdAction[0]->isEnabled());
        w->cmdAction[1]->click();
        QCOMPARE(w->lstOptionFiles->count(), 1);
        // After the delete one set is left; `cmdAction[2]` closes the window.
        w->cmdAction[2]->click();
    });
    f.page->runCommand(8);
    QVERIFY(nameBoxOff);
    QVERIFY(!QFile::exists(optionsDir() + QStringLiteral("B.wdo1")));
    QCOMPARE(f.list()->currentText(), QStringLiteral("a"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::kindsStayApart()
{
    PageFixture<LearningPage> f(2);
    // A test-kind set is present beforehand; the learning page's list must not show it.
    writeBytes(optionsDir() + QStringLiteral("test.wdo1"), kStandardTestLine);
    saveAs(&f.main, QStringLiteral("lernen"));
    // Command 12 saves from the learning page, with the ".wdo2" ending and its own line layout.
    f.page->runCommand(12);
    QCOMPARE(readBytes(optionsDir() + QStringLiteral("lernen.wdo2")),
             QByteArray("#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,20,\"#Empty#\","
                        "\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",1\r\n"));
    QCOMPARE(f.listItems(), QStringList({ "<Benutzerdefiniert>", "<Standard>", "lernen" }));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiStudyPages::hideAnswerIsTheUsersChoice()
{
    PageFixture<LearningPage> f(2);
    QVERIFY(!f.page->chkHideAnswer->isChecked());
    // The click is stored right away in the current user's `hideLearnAnswer`.
    f.page->chkHideAnswer->click();
    QCOMPARE(CurrentUser().hideLearnAnswer, 1);
    // Not an option of the run: the list keeps its set, and a saved set is the same line.
    QCOMPARE(f.list()->currentText(), QStringLiteral("<Standard>"));
    saveAs(&f.main, QStringLiteral("lernen"));
    f.page->runCommand(12);
    // The same line as a set saved with the box off, so the box is not part of a set.
    QCOMPARE(readBytes(optionsDir() + QStringLiteral("lernen.wdo2")),
             QByteArray("#FALSE#,#TRUE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#TRUE#,0,20,\"#Empty#\","
                        "\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",\"#Empty#\",1\r\n"));

    // Kept with the account across a start, and shown when the page is entered again.
    QVERIFY(Settings_Save());
    // The value is reset in memory, so only the load can bring the 1 back.
    Users[1].hideLearnAnswer = 0;
    Settings_Load();
    QCOMPARE(Users[1].hideLearnAnswer, 1);
    {
        // Blocking the box's signals keeps this uncheck from writing 0 back to the user; `enter`
        // must then restore the box from the user's value.
        const QSignalBlocker quiet(f.page->chkHideAnswer);
        f.page->chkHideAnswer->setChecked(false);
    }
    f.page->enter();
    QVERIFY(f.page->chkHideAnswer->isChecked());
    WENDREL_VERIFY_CLEAN(f.env);
}

// `QTEST_MAIN` creates the application and runs each private slot. The moc file is included
// because the `Q_OBJECT` class is declared in this .cpp.
QTEST_MAIN(TestGuiStudyPages)
#include "tst_gui_studypages.moc"
