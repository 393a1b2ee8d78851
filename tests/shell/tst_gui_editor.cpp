// (Lives with the shell tests: it drives the editor inside the real main window.)
// The editor page in the main window: new unit, filling and saving the grids, the key
// rules of grids and input lines, special characters, the palette and the settings page's font buttons.

#include "../common/guitestsupport.h"
#include "../common/testsupport.h"
#include "editorfixture.h"

#include "base/guiwindows.h"
#include "base/records.h"
#include "base/textfile.h"
#include "fonts/frmfontsettings.h"
#include "editor/frmkeys.h"
#include "lessonmanager/frmfilehandler.h"
#include "editor/guieditorpage.h"
#include "editor/guivocgrid.h"
#include "lessonfiles/unitfile.h"
#include "printing/frmprinter.h"
#include "shell/frmmain.h"
#include "shell/guisettingspage.h"
#include "users/accounts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

class TestGuiEditor : public QObject {
    Q_OBJECT
private slots:
    void newUnitOnClosedEditor();
    void typingBackspaceAndSpareRow();
    void backspaceAndEnterMoves();
    void refusedAndReplacedCharacters();
    void directInputMode();
    void pastingIntoInputLine();
    void secondaryGridSavedOnShiftTab();
    void loadFillsGridsAndSaveWritesThem();
    void closingAsksOnlyWithChanges();
    void saveAndLoadThroughTheLessonManager();
    void tabMovesColumns();
    void compositionInTheGrid();
    void altKeypadEntry();
    void paletteOverTheOtherGrid();
    void fontButtonsOfSettingsPage();
    void printButtonPrintsWhatTheGridsShow();
    void longTextsShownCut();
    void longTextLoadedEditedAndSaved();
    void everyChangeMarksTheUnit_data();
    void everyChangeMarksTheUnit();
    void loadedUnitTakesSecondaryEntries();
    void loadAsksOnlyForAnOpenUnit();
    void incompleteSecondaryRowsStayUntilSaved();
    void savingAUnitWhoseFileWasDeleted();
    void unsavedChangesAreSavedDiscardedOrKept();
    void rowsFollowTheFont();
};

void TestGuiEditor::newUnitOnClosedEditor()
{
    EditorFixture f;
    f.newUnit();
    QVERIFY(f.page->isOpen());
    QCOMPARE(f.main.lblStatus->text(), QStringLiteral("> Lektion >> Unbenannt"));
    QCOMPARE(f.grid(0)->grid()->Rows(), 2);
    QCOMPARE(f.grid(1)->grid()->Rows(), 2);
    QCOMPARE(AppState.editor.props.Created, Unit_Today());
    QCOMPARE(AppState.editor.props.LastTest, QStringLiteral("00.00.0000"));
    QCOMPARE(f.page->InputMode, 0);
    QVERIFY(f.grid(0)->hasFocus());
    QCOMPARE(f.page->TXTCell[0]->text(), QStringLiteral("Fremdsprache  [1]:"));
    QCOMPARE(f.grid(0)->grid()->redCell(), (GridCell { 1, 1 }));
    for (int i : { 1, 3, 4, 13 })
        QVERIFY(f.main.CMDAction[size_t(i)]->isEnabled());
    QCOMPARE(f.grid(0)->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral(" Anmerkung"));
    // All five items of the key-help bar lie on the bar, none beyond its edges.
    for (int i = 0; i < 5; ++i) {
        auto *item = f.main.picButtonBar->findChild<QWidget *>(QStringLiteral("keyHelp_%1").arg(i));
        QVERIFY(item);
        QVERIFY2(f.main.picButtonBar->rect().contains(item->geometry()), qPrintable(QString::number(i)));
    }
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::typingBackspaceAndSpareRow()
{
    EditorFixture f;
    f.newUnit();
    QVERIFY(!AppState.editor.changed);
    f.type(0, QStringLiteral("ab"));
    f.key(f.grid(0), Qt::Key_Backspace);
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("a"));
    QCOMPARE(f.page->TXTInput[0]->toPlainText(), QStringLiteral("a|"));
    QVERIFY(AppState.editor.changed);

    // Entering the last row while the row above has text keeps a spare row ready.
    f.key(f.grid(0), Qt::Key_Down);
    QCOMPARE(f.grid(0)->grid()->Rows(), 3);
    QCOMPARE(f.grid(0)->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
    f.key(f.grid(0), Qt::Key_Down);
    QCOMPARE(f.grid(0)->Row(), 3);
    QCOMPARE(f.grid(0)->grid()->Rows(), 3); // row 2 is empty: no further row
    QCOMPARE(UnitVocs.size(), size_t(3));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::backspaceAndEnterMoves()
{
    EditorFixture f;
    f.newUnit();
    f.key(f.grid(0), Qt::Key_Backspace); // row 1, column 1, empty: nothing
    QCOMPARE(f.grid(0)->current(), (GridCell { 1, 1 }));
    f.key(f.grid(0), Qt::Key_Return); // empty row: stays
    QCOMPARE(f.grid(0)->current(), (GridCell { 1, 1 }));
    f.grid(0)->setCurrentCell({ 1, 3 });
    f.type(0, QStringLiteral("x"));
    f.key(f.grid(0), Qt::Key_Return); // text only in column 3: next row, column 1
    QCOMPARE(f.grid(0)->current(), (GridCell { 2, 1 }));
    f.key(f.grid(0), Qt::Key_Backspace); // empty, column 1, row 2: row above, column 4
    QCOMPARE(f.grid(0)->current(), (GridCell { 1, 4 }));
    f.key(f.grid(0), Qt::Key_Backspace);
    QCOMPARE(f.grid(0)->current(), (GridCell { 1, 3 }));
    QCOMPARE(f.page->TXTCell[0]->text(), QStringLiteral("Aussprache  [1]:"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::refusedAndReplacedCharacters()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("a\"b<c>"));
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("a'bc"));
    QCOMPARE(f.env.prompter.beeps, 2);
    QTest::keyClick(f.grid(0), Qt::Key_X, Qt::ControlModifier); // Ctrl held: not typed
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("a'bc"));
    // A character the unit file cannot hold is refused where it enters.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ā"));
    QApplication::sendEvent(f.grid(0), &press);
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("a'bc"));
    QCOMPARE(f.env.prompter.beeps, 3);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::directInputMode()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("house"));
    AppState.editor.changed = false;
    f.key(f.grid(0), Qt::Key_F2);
    QCOMPARE(f.page->InputMode, 1);
    InputLine *input = f.page->TXTInput[0];
    QCOMPARE(input->toPlainText(), QStringLiteral("house"));
    QVERIFY(input->hasFocus());
    QCOMPARE(input->palette().color(QPalette::Base), QColor(224, 224, 224));
    QTest::keyClicks(input, QStringLiteral("s\"<"));
    QCOMPARE(input->toPlainText(), QStringLiteral("houses'"));
    QCOMPARE(f.env.prompter.beeps, 1);
    QVERIFY(AppState.editor.changed);
    // The grid's current cell moves meanwhile; Enter still writes back into the cell edited.
    f.key(input, Qt::Key_Tab);
    QCOMPARE(f.grid(0)->Col(), 2);
    QCOMPARE(f.env.prompter.beeps, 2); // the input line refuses the Tab
    f.key(input, Qt::Key_Return);
    QCOMPARE(f.page->InputMode, 0);
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("houses'"));
    QCOMPARE(f.cell(0, 1, 2), QString());
    QCOMPARE(f.grid(0)->current(), (GridCell { 1, 1 }));
    QVERIFY(f.grid(0)->hasFocus());
    QCOMPARE(input->toPlainText(), QStringLiteral("houses'|"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::pastingIntoInputLine()
{
    EditorFixture f;
    f.newUnit();
    f.key(f.grid(0), Qt::Key_F2);
    QGuiApplication::clipboard()->setText(QStringLiteral("a<b>|c\r\nzweite Zeile"));
    QTest::keyClick(f.page->TXTInput[0], Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.page->TXTInput[0]->toPlainText(), QStringLiteral("a(b) c"));

    // A right click empties a clipboard that holds such characters.
    QGuiApplication::clipboard()->setText(QStringLiteral("x > y"));
    QTest::mouseClick(f.page->TXTInput[0]->viewport(), Qt::RightButton);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::secondaryGridSavedOnShiftTab()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("main"));
    f.key(f.grid(0), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.grid(1)->hasFocus());
    QCOMPARE(AppState.editor.activeList, 1);
    QCOMPARE(f.grid(1)->current(), (GridCell { 1, 1 }));
    const char *rows[4][2] = { { "a", "b" }, { "c", "" }, { "  ", "x" }, { "d", "e" } };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c) {
            f.grid(1)->setCurrentCell({ r + 1, c + 1 });
            f.type(1, QString::fromUtf8(rows[r][c]));
        }
    }
    f.key(f.grid(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.grid(0)->hasFocus());
    // The incomplete rows stay (until the unit is saved), in their places.
    const std::vector<SubItem> &subs = UnitVocs[0].SubItems;
    QCOMPARE(subs.size(), size_t(4));
    QCOMPARE(subs[1].Foreign + subs[2].Native + subs[3].Foreign + subs[3].Native, QStringLiteral("cxde"));
    // Back in the main grid the secondary grid shows the row's sub entries again; its
    // caption field no longer names the cell that was left.
    QCOMPARE(f.cell(1, 2, 1), QStringLiteral("c"));
    QCOMPARE(f.cell(1, 4, 2), QStringLiteral("e"));
    QVERIFY(f.page->TXTCell[1]->text().isEmpty());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::loadFillsGridsAndSaveWritesThem()
{
    EditorFixture f;
    f.page->Editor_New();
    UnitVocs = Unit_NewVocs();
    UnitVocs.resize(5);
    for (int k = 0; k < 5; ++k) {
        UnitVocs[size_t(k)].Foreign = QStringLiteral("f%1").arg(k);
        UnitVocs[size_t(k)].Native = QStringLiteral("n%1").arg(k);
        UnitVocs[size_t(k)].SubItems = { SubItem { QStringLiteral("s%1").arg(k), QStringLiteral("t"), {}, {} } };
    }
    AppState.editor.unitPath = QStringLiteral("Anna/Wörter.wdu");
    Editor_ArrayLoadToGUI();
    AppState.editor.changed = false;
    QCOMPARE(f.grid(0)->grid()->Rows(), 5);
    QCOMPARE(UnitVocs.size(), size_t(8)); // 5 loaded, 3 empty behind them
    QCOMPARE(f.cell(0, 5, 2), QStringLiteral("n4"));
    QCOMPARE(f.cell(1, 1, 1), QStringLiteral("s0")); // the secondary grid shows row 1's entries
    QCOMPARE(f.main.lblStatus->text(), QStringLiteral("> Lektion >> Anna/Wörter"));

    // Edits in the grids reach the file: the main grid through Editor_GridsToUnitVocs.
    f.grid(0)->setCurrentCell({ 2, 1 });
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(f.grid(0), &accented);
    Editor_GridsToUnitVocs();
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/Wörter.wdu");
    QVERIFY(Files_SaveUnit(path, false, 1));
    QString text;
    QVERIFY(TextFile_Read(path, &text, kUnitMaxFileBytes).ok);
    QVERIFY(text.contains(QStringLiteral("\"2<;>M<;>f1é<;>n1<;><;>\"")));
    QVERIFY(text.contains(QStringLiteral("\"2.0<;>S<;>s1<;>t<;><;>\"")));
    QVERIFY(!text.contains(QStringLiteral("\"6<;>")));
    QVERIFY(!AppState.editor.changed);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::closingAsksOnlyWithChanges()
{
    EditorFixture f;
    f.newUnit();
    f.main.CMDAction[3]->click(); // no changes: no question
    QVERIFY(!f.page->isOpen());
    // Ctrl+W closes it from the keyboard, also from the input line.
    f.newUnit();
    f.key(f.grid(0), Qt::Key_F2);
    f.key(f.page->TXTInput[0], Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!f.page->isOpen());
    QVERIFY(!f.main.CMDAction[1]->isEnabled());
    f.newUnit();
    f.type(0, QStringLiteral("x"));
    f.env.prompter.expectMessage(QStringLiteral("Beim Schließen des Editors"), MsgResult::Cancel);
    f.main.CMDAction[3]->click();
    QVERIFY(f.page->isOpen());
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("x"));
    QVERIFY(AppState.editor.changed);
    f.env.prompter.expectMessage(QStringLiteral("Das Erstellen eines neuen"), MsgResult::Cancel);
    f.newUnit();
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("x"));
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Löschen bestätigen"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::tabMovesColumns()
{
    EditorFixture f;
    f.newUnit();
    f.grid(0)->setCurrentCell({ 1, 2 });
    f.key(f.grid(0), Qt::Key_Tab);
    QCOMPARE(f.grid(0)->Col(), 3);
    QCOMPARE(f.page->TXTCell[0]->text(), QStringLiteral("Aussprache  [1]:"));
    f.key(f.grid(0), Qt::Key_Tab);
    f.key(f.grid(0), Qt::Key_Tab);
    QCOMPARE(f.grid(0)->Col(), 4);
    QCOMPARE(f.env.prompter.beeps, 1);
    f.key(f.grid(0), Qt::Key_Escape); // swallowed by the main window
    QVERIFY(f.page->isOpen());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::compositionInTheGrid()
{
    EditorFixture f;
    f.newUnit();
    VocGrid *g = f.grid(0);
    f.key(g, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
    f.type(0, QStringLiteral("ee"));
    f.key(g, Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier);
    f.type(0, QStringLiteral("n"));
    f.key(g, Qt::Key_Comma, Qt::ControlModifier);
    f.type(0, QStringLiteral("C"));
    f.key(g, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    f.key(g, Qt::Key_ssharp, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    f.key(g, Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
    f.type(0, QStringLiteral("o"));
    // The layout's own composed letters pass unchanged; the grid has to say that it takes
    // them, also after its current cell moved, or the dead keys of the layout type plain
    // letters: after a move of the cell, and after the focus came back from the input line.
    f.key(g, Qt::Key_Right);
    f.key(g, Qt::Key_Left);
    f.key(g, Qt::Key_F2);
    f.key(f.page->TXTInput[0], Qt::Key_F2);
    QVERIFY(g->hasFocus());
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(g, &query);
    QVERIFY(query.value(Qt::ImEnabled).toBool());
    auto commit = [g](const QString &text) {
        QInputMethodEvent im;
        im.setCommitString(text);
        QApplication::sendEvent(g, &im);
    };
    commit(QStringLiteral("é"));
    // A Ctrl shortcut before does not make the layout's next composed letter a shortcut.
    f.key(g, Qt::Key_C, Qt::ControlModifier);
    commit(QStringLiteral("ü"));
    // The layout's input method takes the key-down of Ctrl+Alt+Shift+acute as its dead
    // key (grave), and the modifiers are let go before the key: the key-up still starts
    // the crossed d. A dead key after the modifiers were let go stays the layout's.
    auto send = [g](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(type, key, mods);
        QApplication::sendEvent(g, &e);
    };
    // (A modifier key's own event carries the modifiers from before it, as X11 reports them.)
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_Shift, ctrlAlt);
    send(QEvent::KeyRelease, Qt::Key_Shift, ctrlAlt | Qt::ShiftModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, ctrlAlt);
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    send(QEvent::KeyRelease, Qt::Key_Dead_Grave, Qt::NoModifier);
    f.type(0, QStringLiteral("d"));
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Dead_Acute, Qt::NoModifier);
    f.type(0, QStringLiteral("d"));
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("ëeñÇ¡¿øéüðd"));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::altKeypadEntry()
{
    EditorFixture f;
    f.newUnit();
    // Raw events: QTest would press and release Alt around every digit.
    auto altEntry = [](QWidget *target, const std::vector<int> &keys) {
        auto send = [target](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text = QString()) {
            QKeyEvent e(type, key, mods, text);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        for (int k : keys) {
            const QString digit = k <= Qt::Key_9 ? QString(QChar(k)) : QString();
            send(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier, digit);
            send(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier, digit);
        }
        send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    };
    // In the grid (list mode) the character is typed when Alt is released.
    altEntry(f.grid(0), { Qt::Key_0, Qt::Key_2, Qt::Key_3, Qt::Key_3 });
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("é"));
    QVERIFY(AppState.editor.changed);

    AppState.editor.changed = false;
    f.key(f.grid(0), Qt::Key_F2);
    InputLine *input = f.page->TXTInput[0];
    altEntry(input, { Qt::Key_0, Qt::Key_1, Qt::Key_9, Qt::Key_7 });
    // Without NumLock the keypad reports Insert, End, ... : the same digits.
    altEntry(input, { Qt::Key_Insert, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Up });
    QCOMPARE(input->toPlainText(), QStringLiteral("éÅŠ"));
    QVERIFY(AppState.editor.changed);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::paletteOverTheOtherGrid()
{
    EditorFixture f;
    Users[1].fonts[3].name = QStringLiteral("DejaVu Serif");
    f.newUnit();
    f.key(f.grid(0), Qt::Key_Backtab, Qt::ShiftModifier); // work in the secondary grid
    f.env.prompter.expectMessage(QStringLiteral("Sonderzeichen-Tastatur"));
    f.page->cmdKeys[1]->click();
    FRMKeys *keys = f.page->palette();
    QVERIFY(keys && keys->isVisible());
    QCOMPARE(f.env.prompter.messages.size(), 1);
    QCOMPARE(f.env.prompter.messages.last().icon, MsgIcon::Critical);
    QCOMPARE(keys->parentWidget(), &f.main);
    QVERIFY(keys->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(keys->pos(), f.grid(0)->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(keys->cmdKeys[5]->toolTip(), QStringLiteral("Strg + Alt +  &, A"));
    QCOMPARE(keys->cmdKeys[54]->text(), QStringLiteral("Œ"));
    AppState.editor.changed = false;
    keys->cmdKeys[4]->click();
    QCOMPARE(f.cell(1, 1, 1), QStringLiteral("Å"));
    AppState.editor.changed = false;
    f.main.CMDAction[3]->click();
    QTRY_VERIFY(!f.page->palette());
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::fontButtonsOfSettingsPage()
{
    EditorFixture f;
    f.main.Mode_Switch(4);
    SettingsPage *s = f.main.settingsPage();
    QCOMPARE(s->lblFont[3]->text(), QStringLiteral("Arial"));
    // All standard: the warning first, then the dialog.
    f.env.prompter.expectMessage(QStringLiteral("Das Ändern der Schriftart kann Fehler zur Folge haben."));
    whenModal<frmFontSettings>(qApp, [](frmFontSettings *dlg) {
        QCOMPARE(dlg->Tag, 3);
        dlg->CmbList[1]->setCurrentText(QStringLiteral("14"));
        dlg->CheckFont[0]->setChecked(true);
        dlg->cmdAction[0]->click();
    });
    s->cmdFontChange[3]->click();
    QCOMPARE(Users[1].fonts[3].size, 14);
    QVERIFY(s->CheckFonts[6]->isChecked());
    // Now a font differs: no warning any more.
    whenModal<frmFontSettings>(qApp, [](frmFontSettings *dlg) { dlg->cmdAction[1]->click(); });
    s->cmdFontChange[0]->click();
    QCOMPARE(f.env.prompter.messages.size(), 1);
    // The warning names the button that undoes a font change, not a manual there is none of.
    QCOMPARE(f.env.prompter.messages[0].text,
             QStringLiteral("Das Ändern der Schriftart kann Fehler zur Folge haben.\n"
                            "Große oder breite Schriftarten passen womöglich nicht in jedes Feld.\n"
                            "Mit \"Standard\" stellen Sie die ursprünglichen Schriftarten wieder her."));
    QCOMPARE(s->cmdFontChange[4]->text(), QStringLiteral("Standard"));

    // The remark cells of the editor take the font at the next cell entry.
    f.main.Mode_Switch(1);
    f.newUnit();
    f.grid(0)->setCurrentCell({ 1, 4 });
    const QFont remark = f.grid(0)->grid()->data(f.grid(0)->model()->index(0, 3), Qt::FontRole).value<QFont>();
    QCOMPARE(remark.pointSize(), 14);
    QVERIFY(remark.bold());

    f.main.Mode_Switch(4);
    s->cmdFontChange[4]->click();
    QVERIFY(!s->CheckFonts[6]->isChecked());
    QCOMPARE(Users[1].fonts[3], StandardFont);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::saveAndLoadThroughTheLessonManager()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("Haus"));
    f.key(f.grid(0), Qt::Key_Tab);
    f.type(0, QStringLiteral("house"));
    // A unit with a path whose file is there: "&Ja" saves into the same file at once.
    AppState.editor.unitPath = QStringLiteral("Anna/Haus.wdu");
    QFile old(AppInfo.usersDir + QStringLiteral("/Anna/Haus.wdu"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    f.env.prompter.expectMessage(QStringLiteral("Sollen die Änderungen in derselben Datei gespeichert werden"),
                                 MsgResult::Yes);
    f.env.prompter.expectMessage(QStringLiteral("Sollen die benutzerspezifischen Tendenzwerte"), MsgResult::No);
    f.main.CMDAction[1]->click();
    QString text;
    QVERIFY(TextFile_Read(AppInfo.usersDir + QStringLiteral("/Anna/Haus.wdu"), &text, kUnitMaxFileBytes).ok);
    QVERIFY2(text.contains(QStringLiteral("<;>M<;>Haus<;>house<;>")), qPrintable(text));
    QVERIFY(!AppState.editor.changed);
    QCOMPARE(AppState.loadPurpose, 0);
    // Into the same file again, now that it exists: the user decides about its progress.
    f.type(0, QStringLiteral("s"));
    f.env.prompter.expectMessage(QStringLiteral("Sollen die Änderungen in derselben Datei gespeichert werden"),
                                 MsgResult::Yes);
    f.env.prompter.expectMessage(QStringLiteral("Sollen die benutzerspezifischen Tendenzwerte"), MsgResult::No);
    f.main.CMDAction[1]->click();
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Überschreiben bestätigen"));
    QVERIFY(TextFile_Read(AppInfo.usersDir + QStringLiteral("/Anna/Haus.wdu"), &text, kUnitMaxFileBytes).ok);
    QVERIFY2(text.contains(QStringLiteral("<;>M<;>Haus<;>houses<;>")), qPrintable(text));

    // "&Laden..." opens the lesson manager; choosing the unit fills the grids again.
    f.newUnit();
    f.loadThroughLessonManager(QStringLiteral("Haus"));
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("Haus"));
    QCOMPARE(f.cell(0, 1, 2), QStringLiteral("houses"));
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Haus.wdu"));
    QCOMPARE(AppState.loadPurpose, 0);
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::printButtonPrintsWhatTheGridsShow()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("house"));
    f.key(f.grid(0), Qt::Key_Tab);
    f.type(0, QStringLiteral("Haus"));
    QWidget floating;
    Gui_RegisterFloating(&floating);
    floating.show();
    const QString pdf = f.env.root() + QStringLiteral("/Liste.pdf");
    Printer_SetPdfFileChooser([&pdf](QWidget *, const QString &) { return pdf; });
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        f.env.prompter.expectMessage(QStringLiteral("Es ist kein Drucker installiert."));
    bool seen = false;
    whenModal<frmPrinter>(qApp, [&](frmPrinter *dlg) {
        seen = true;
        // The grids went into the unit before the dialog opened; the floating windows
        // step aside while it is open.
        QCOMPARE(UnitVocs[0].Foreign, QStringLiteral("house"));
        QCOMPARE(UnitVocs[0].Native, QStringLiteral("Haus"));
        QVERIFY(!floating.isVisible());
        dlg->cmbPrinters->setCurrentIndex(dlg->cmbPrinters->findText(QStringLiteral("PDF-Datei")));
        dlg->cmdOK->click();
    });
    f.main.CMDAction[4]->click();
    Printer_SetPdfFileChooser(nullptr);
    QVERIFY(seen);
    QVERIFY(floating.isVisible());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    QVERIFY(text.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("\\n\\s*house\\s+-\\s+Haus\\s*\\n"))));
    WENDREL_VERIFY_CLEAN(f.env);
}

void TestGuiEditor::longTextsShownCut()
{
    // A cell shows the start of a text of megabytes, cut with "…" (painting it whole took
    // seconds); editing, the input line and saving get the whole text.
    const QString longText = QStringLiteral("lang ").repeated(200000);
    VocGridModel m;
    GridRowTexts row;
    row[0] = longText;
    row[1] = QStringLiteral("kurz");
    m.setRows({ row });
    const QString shown = m.data(m.index(0, 0), Qt::DisplayRole).toString();
    QCOMPARE(shown, longText.left(1000) + QChar(0x2026));
    QCOMPARE(m.data(m.index(0, 0), Qt::EditRole).toString(), longText);
    QCOMPARE(m.TextMatrix(1, 1), longText);
    QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("kurz"));
}

void TestGuiEditor::longTextLoadedEditedAndSaved()
{
    // A unit with a text of 10 MB: its input line holds the whole text (in paragraphs of
    // their own, which no text of the unit gets); going through direct input and back
    // changes nothing, and after another cell is edited the file is written again with
    // the long text byte for byte.
    EditorFixture f;
    QByteArray longBytes;
    while (longBytes.size() < 10 * 1024 * 1024)
        longBytes += "ein sehr langer Text \xE4\xF6\xFC ";
    const QString longText = QString::fromLatin1(longBytes);
    std::vector<MainVoc> vocs = Unit_NewVocs();
    vocs[0].Foreign = longText;
    vocs[0].Native = QStringLiteral("kurz");
    vocs[1].Foreign = QStringLiteral("zwei");
    vocs[1].Native = QStringLiteral("two");
    const UnitProps props { QStringLiteral("Lang"), QString(), QStringLiteral("01.02.2024"),
                            QStringLiteral("00.00.0000") };
    const QByteArray before = Unit_Serialize(vocs, props, AppInfo.unitFormatVersion);
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/lang.wdu");
    QVERIFY(TextFile_WriteAll(path, before).ok);

    f.page->Editor_New();
    AppState.loadPurpose = 2;
    Files_LoadUnitToArray(path);
    Editor_ArrayLoadToGUI();
    AppState.editor.changed = false;
    InputLine *input = f.page->TXTInput[0];
    QVERIFY(input->document()->blockCount() > 1);
    QVERIFY(input->wholeText() == longText + QLatin1Char('|'));

    f.key(f.grid(0), Qt::Key_F2);
    QCOMPARE(f.page->InputMode, 1);
    QVERIFY(input->wholeText() == longText);
    QTest::keyClicks(input, QStringLiteral("!?"));
    QVERIFY(input->wholeText() == longText + QStringLiteral("!?"));
    f.key(input, Qt::Key_Backspace);
    f.key(input, Qt::Key_Backspace);
    f.key(input, Qt::Key_Return);
    QCOMPARE(f.page->InputMode, 0);
    QVERIFY(f.cell(0, 1, 1) == longText);
    QVERIFY(input->wholeText() == longText + QLatin1Char('|'));

    f.grid(0)->setCurrentCell({ 1, 2 });
    f.type(0, QStringLiteral("x"));
    QCOMPARE(input->toPlainText(), QStringLiteral("kurzx|"));
    Editor_GridsToUnitVocs();
    QVERIFY(Files_SaveUnit(path, false, 1));
    QByteArray expected = before;
    expected.replace("<;>kurz<;>", "<;>kurzx<;>");
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == expected);
    WENDREL_VERIFY_CLEAN(f.env);
}

// Every change of the unit's text, whatever its route, must bring the close question.
void TestGuiEditor::everyChangeMarksTheUnit_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("result");
    QTest::addRow("Ctrl+V in the input line") << 0 << "abX";
    QTest::addRow("context menu paste") << 1 << "abX";
    QTest::addRow("palette in direct input") << 2 << "abÅ";
    QTest::addRow("palette in list mode") << 3 << "abÅ";
    QTest::addRow("Backspace in the input line") << 4 << "a";
    QTest::addRow("Delete in the input line") << 5 << "b";
    QTest::addRow("cut in the input line") << 6 << "";
    QTest::addRow("dead key in the input line") << 7 << "abë";
    QTest::addRow("Backspace in the grid") << 8 << "a";
}

void TestGuiEditor::everyChangeMarksTheUnit()
{
    QFETCH(int, route);
    QFETCH(QString, result);
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("ab"));
    AppState.editor.changed = false; // as if just saved
    InputLine *input = f.page->TXTInput[0];
    if (route != 3 && route != 8)
        f.key(f.grid(0), Qt::Key_F2);
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    switch (route) {
    case 0:
        f.key(input, Qt::Key_V, Qt::ControlModifier);
        break;
    case 1:
        input->paste(); // what the context menu's "Paste" does
        break;
    case 2:
    case 3:
        f.page->Keys_Insert(QChar(0xC5));
        break;
    case 4:
        f.key(input, Qt::Key_Backspace);
        break;
    case 5:
        input->moveCursor(QTextCursor::Start);
        f.key(input, Qt::Key_Delete);
        break;
    case 6:
        input->selectAll();
        f.key(input, Qt::Key_X, Qt::ControlModifier);
        break;
    case 7:
        f.key(input, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
        f.key(input, Qt::Key_E);
        break;
    case 8:
        f.key(f.grid(0), Qt::Key_Backspace);
        break;
    }
    QVERIFY(AppState.editor.changed);
    f.env.prompter.expectMessage(QStringLiteral("Beim Schließen des Editors"), MsgResult::Cancel);
    f.main.CMDAction[3]->click();
    QVERIFY(f.page->isOpen());
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Schließen bestätigen..."));
    if (f.page->InputMode == 1)
        f.key(input, Qt::Key_Return);
    QCOMPARE(f.cell(0, 1, 1), result);
    WENDREL_VERIFY_CLEAN(f.env);
}

// Rows typed into the secondary grid straight after a load belong to main entry 1.
void TestGuiEditor::loadedUnitTakesSecondaryEntries()
{
    EditorFixture f;
    f.loadHausUnit();
    const QString path = f.annasUnit(QStringLiteral("Haus"));
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("Haus"));
    f.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.main));
    VocGrid *sub = f.grid(1);
    QTest::mouseClick(sub->viewport(), Qt::LeftButton, {}, sub->visualRect(sub->model()->index(0, 0)).center());
    QVERIFY(sub->hasFocus());
    f.type(1, QStringLiteral("klein"));
    f.key(sub, Qt::Key_Tab);
    f.type(1, QStringLiteral("small"));
    f.env.prompter.expectMessage(QStringLiteral("Sollen die Änderungen in derselben Datei gespeichert werden"),
                                 MsgResult::Yes);
    f.env.prompter.expectMessage(QStringLiteral("Sollen die benutzerspezifischen Tendenzwerte"), MsgResult::No);
    f.main.CMDAction[1]->click();
    QString text;
    QVERIFY(TextFile_Read(path, &text, kUnitMaxFileBytes).ok);
    QVERIFY2(text.contains(QStringLiteral("\"1.0<;>S<;>klein<;>small<;><;>\"")), qPrintable(text));
    WENDREL_VERIFY_CLEAN(f.env);
}

// "Laden bestätigen" only while an open unit has changes.
void TestGuiEditor::loadAsksOnlyForAnOpenUnit()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("x"));
    f.env.prompter.expectMessage(QStringLiteral("Beim Schließen des Editors"), MsgResult::Discard);
    f.main.CMDAction[3]->click();
    QVERIFY(!f.page->isOpen());
    QVERIFY(AppState.editor.changed); // closing leaves the flag
    bool opened = false;
    whenModal<frmFileHandler>(&f.main, [&opened](frmFileHandler *w) {
        opened = true;
        w->reject();
    });
    f.main.CMDAction[2]->click();
    QVERIFY(opened);
    QCOMPARE(AppState.loadPurpose, 0);
    // An open unit with changes: the question, and "Abbrechen" keeps the unit.
    f.newUnit();
    f.type(0, QStringLiteral("y"));
    f.env.prompter.expectMessage(QStringLiteral("Das Laden einer neuen Lektion"), MsgResult::Cancel);
    f.main.CMDAction[2]->click();
    QCOMPARE(f.env.prompter.messages.last().title, QStringLiteral("Laden bestätigen"));
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("y"));
    WENDREL_VERIFY_CLEAN(f.env);
}

// Half-filled secondary rows are not written, but saving says so and can go back to them.
void TestGuiEditor::incompleteSecondaryRowsStayUntilSaved()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("eins"));
    f.key(f.grid(0), Qt::Key_Return);
    f.type(0, QStringLiteral("zwei"));
    f.key(f.grid(0), Qt::Key_Backtab, Qt::ShiftModifier);
    f.type(1, QStringLiteral("a"));
    f.key(f.grid(1), Qt::Key_Tab);
    f.type(1, QStringLiteral("b"));
    f.key(f.grid(1), Qt::Key_Return);
    f.type(1, QStringLiteral("nur eine Seite"));
    f.key(f.grid(1), Qt::Key_Return); // a row with text: Enter goes on, the row stays
    f.key(f.grid(1), Qt::Key_Backtab, Qt::ShiftModifier);
    f.key(f.grid(0), Qt::Key_Up);
    f.key(f.grid(0), Qt::Key_Down);
    QCOMPARE(f.cell(1, 2, 1), QStringLiteral("nur eine Seite"));

    // Saving tells, and "Nein" goes back to the incomplete row.
    f.env.prompter.expectMessage(QStringLiteral("Eine Nebenvokabel ist unvollständig"), MsgResult::No);
    {
        QObject watch; // the lesson manager must not open
        bool opened = false;
        whenModal<frmFileHandler>(&watch, [&opened](frmFileHandler *w) {
            opened = true;
            w->reject();
        });
        f.main.CMDAction[1]->click();
        QVERIFY(!opened);
    }
    QCOMPARE(f.env.prompter.messages.last().defaultButton, MsgDefault::Negative);
    QCOMPARE(f.grid(0)->current(), (GridCell { 2, 1 }));
    QCOMPARE(f.grid(1)->current(), (GridCell { 2, 1 }));
    QVERIFY(f.grid(1)->hasFocus());
    QCOMPARE(AppState.editor.activeList, 1);
    QCOMPARE(f.cell(1, 2, 1), QStringLiteral("nur eine Seite"));
    QVERIFY(AppState.editor.changed);

    // A second one in the first row; "Ja" saves without both, the lesson manager cancelled
    // first (nothing saved: the rows stay), then used.
    f.key(f.grid(1), Qt::Key_Backtab, Qt::ShiftModifier);
    f.key(f.grid(0), Qt::Key_Up);
    f.key(f.grid(0), Qt::Key_Backtab, Qt::ShiftModifier);
    f.key(f.grid(1), Qt::Key_Tab);
    f.type(1, QStringLiteral("one"));
    f.env.prompter.expectMessage(QStringLiteral("2 Nebenvokabeln sind unvollständig"), MsgResult::Yes);
    whenModal<frmFileHandler>(&f.main, [](frmFileHandler *w) { w->reject(); });
    f.main.CMDAction[1]->click();
    QCOMPARE(f.cell(1, 1, 2), QStringLiteral("one"));
    QCOMPARE(UnitVocs[1].SubItems.size(), size_t(2));
    QVERIFY(AppState.editor.changed);
    f.env.prompter.expectMessage(QStringLiteral("2 Nebenvokabeln sind unvollständig"), MsgResult::Yes);
    whenModal<frmFileHandler>(&f.main, [](frmFileHandler *w) {
        w->txtFileName->setText(QStringLiteral("Teile"));
        w->cmdAction_Click(0);
    });
    f.main.CMDAction[1]->click();
    QVERIFY(!AppState.editor.changed);
    QString text;
    QVERIFY(TextFile_Read(AppInfo.usersDir + QStringLiteral("/Anna/Teile.wdu"), &text, kUnitMaxFileBytes).ok);
    QVERIFY2(text.contains(QStringLiteral("\"2.0<;>S<;>a<;>b<;><;>\"")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("one")) && !text.contains(QStringLiteral("Seite")), qPrintable(text));
    // Saved: the grid shows what the file holds.
    QVERIFY(f.cell(1, 1, 2).isEmpty());
    WENDREL_VERIFY_CLEAN(f.env);
}

// The unit's file deleted meanwhile: saving makes a new file, without "existiert bereits".
void TestGuiEditor::savingAUnitWhoseFileWasDeleted()
{
    EditorFixture f;
    f.newUnit();
    f.type(0, QStringLiteral("Weg"));
    const QString path = AppInfo.usersDir + QStringLiteral("/Anna/Weg.wdu");
    Editor_GridsToUnitVocs();
    QVERIFY(Files_SaveUnit(path, false, 1));
    QCOMPARE(AppState.editor.unitPath, QStringLiteral("Anna/Weg.wdu"));
    QVERIFY(QFile::remove(path));
    f.type(0, QStringLiteral("e"));
    bool asked = false;
    whenModal<frmFileHandler>(&f.main, [&asked](frmFileHandler *w) {
        asked = true;
        QCOMPARE(AppState.loadPurpose, 1);
        w->txtFileName->setText(QStringLiteral("Weg"));
        w->cmdAction_Click(0);
    });
    f.main.CMDAction[1]->click();
    QVERIFY(asked);
    QString text;
    QVERIFY(TextFile_Read(path, &text, kUnitMaxFileBytes).ok);
    QVERIFY2(text.contains(QStringLiteral("<;>M<;>Wege<;>")), qPrintable(text));
    QVERIFY(!AppState.editor.changed);
    WENDREL_VERIFY_CLEAN(f.env);
}

// The question about unsaved changes offers "Speichern", "Verwerfen", "Abbrechen";
// "Speichern" saves and goes on, a save that does not happen keeps the editor open.
void TestGuiEditor::unsavedChangesAreSavedDiscardedOrKept()
{
    EditorFixture f;
    f.loadHausUnit();
    const QString path = f.annasUnit(QStringLiteral("Haus"));
    f.grid(0)->setFocus();
    f.grid(0)->setCurrentCell({ 1, 4 });
    f.type(0, QStringLiteral("neu"));

    // "Speichern": written into its file, then the editor closes.
    f.env.prompter.expectMessage(QStringLiteral("Beim Schließen des Editors gehen alle nicht gespeicherten Daten "
                                                "verloren.\nSollen die Änderungen vorher gespeichert werden?"),
                                 MsgResult::Save);
    f.env.prompter.expectMessage(QStringLiteral("Sollen die Änderungen in derselben Datei gespeichert werden"),
                                 MsgResult::Yes);
    f.env.prompter.expectMessage(QStringLiteral("Sollen die benutzerspezifischen Tendenzwerte"), MsgResult::No);
    f.main.CMDAction[3]->click();
    QVERIFY(!f.page->isOpen());
    const MsgRequest asked = f.env.prompter.messages.first();
    QCOMPARE(asked.buttons, MsgButtons::SaveDiscardCancel);
    QCOMPARE(asked.defaultButton, MsgDefault::Affirmative); // Enter saves, never discards
    QString text;
    QVERIFY(TextFile_Read(path, &text, kUnitMaxFileBytes).ok);
    QVERIFY2(text.contains(QStringLiteral("<;>neu")), qPrintable(text));

    // A new unit whose save is cancelled in the lesson manager: nothing is left behind.
    f.newUnit();
    f.type(0, QStringLiteral("x"));
    f.env.prompter.expectMessage(QStringLiteral("Das Laden einer neuen Lektion"), MsgResult::Save);
    bool loadOpened = false;
    whenModal<frmFileHandler>(&f.main, [&loadOpened](frmFileHandler *w) {
        loadOpened = AppState.loadPurpose == 2;
        w->reject();
    });
    f.main.CMDAction[2]->click();
    QVERIFY(!loadOpened);
    QVERIFY(f.page->isOpen());
    QCOMPARE(f.cell(0, 1, 1), QStringLiteral("x"));
    QVERIFY(AppState.editor.changed);

    // "Verwerfen" goes on without saving.
    f.env.prompter.expectMessage(QStringLiteral("Das Erstellen eines neuen"), MsgResult::Discard);
    f.newUnit();
    QVERIFY(f.cell(0, 1, 1).isEmpty());
    WENDREL_VERIFY_CLEAN(f.env);
}

// Rows are as tall as the tallest font the cells show: letters at 16 points keep their tails.
void TestGuiEditor::rowsFollowTheFont()
{
    EditorFixture f;
    f.newUnit();
    QCOMPARE(f.grid(0)->rowHeight(0), 18);
    Users[1].fonts[0] = FontSetting { QStringLiteral("Arial"), 0, 0, 16 };
    f.newUnit();
    f.grid(0)->setCurrentCell({ 1, 1 });
    const QFont big = f.grid(0)->grid()->data(f.grid(0)->model()->index(0, 0), Qt::FontRole).value<QFont>();
    QCOMPARE(big.pointSize(), 16);
    const int needed = QFontMetrics(big).height();
    for (int row : { 0, 1 })
        QVERIFY2(f.grid(0)->rowHeight(row) > needed, qPrintable(QString::number(f.grid(0)->rowHeight(row))));
    // A new, empty unit starts at the grid's own height again.
    Users[1].fonts.fill(StandardFont);
    f.newUnit();
    QCOMPARE(f.grid(0)->rowHeight(0), 18);
    WENDREL_VERIFY_CLEAN(f.env);
}

QTEST_MAIN(TestGuiEditor)
#include "tst_gui_editor.moc"
