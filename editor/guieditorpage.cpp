/*
 * Builds and runs the editor page: two parallel sets of widgets (index 0 for the main grid, 1 for
 * the secondary grid), each a caption bar, palette button, grid, caption field and input line, all
 * wired through lambdas to the page's methods. InputMode is the state those callbacks share: -1
 * before the first mode change, 0 while the grids are edited directly, 1 while the active list's
 * input line is edited. Whether a unit is open is only whether picEditorGUI is shown; Editor_New
 * shows it and Editor_Close hides it. Every edit path sets AppState.editor.changed, and the
 * questions before new, load, close and leaving read that flag. The free functions at the end
 * forward the lesson manager's calls to the single page through g_editor.
 */
#include "editor/guieditorpage.h"

#include "exchange/frmfileexchange.h"
#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/lessonmanager.h"

#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/keys.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/status.h"
#include "editor/frmkeys.h"
#include "editor/guieditorkeyhelp.h"
#include "editor/guivocgrid.h"
#include "fonts/fonts.h"
#include "fonts/frmfontsettings.h"
#include "lessonfiles/unitfile.h"
#include "printing/frmprinter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

// The page itself: its editing area and buttons, its commands, opening and closing, the
// two modes, the palette, and what the lesson manager and the import windows ask of it.
// The grids' key rules and the input lines are guieditorkeys.cpp; filling the grids from
// the unit, writing them back and saving are guieditorunit.cpp.

namespace {

// Set by the constructor; as a QPointer it becomes null once the page is destroyed, so the free
// functions below then do nothing instead of calling a deleted page.
QPointer<EditorPage> g_editor;

// Background of the input line being edited in direct-input mode; list mode turns both lines back
// to white.
const QColor kLightGrey(224, 224, 224);

// The input line's background: its palette (what the widget reports) and its viewport,
// which paints it. The text is black on it, whatever the desktop's colours: a dark
// theme's light text would vanish on the light background.
void setBackground(QPlainTextEdit *w, const QColor &c)
{
    // Both the text edit and its viewport get the colour, since the viewport is the widget that
    // paints the background.
    for (QWidget *target : { static_cast<QWidget *>(w), w->viewport() }) {
        QPalette p = target->palette();
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Text, Qt::black);
        target->setPalette(p);
    }
}

} // namespace

// ---- The page ---------------------------------------------------------------------------

EditorPage::EditorPage(PageHost *host, QWidget *parent)
    : MainPage(QStringLiteral("Editor"), 0, host, parent)
{
    // Only one page is expected: a second EditorPage would take over g_editor and the lesson
    // manager hooks.
    g_editor = this;
    // The lesson manager fills and names the editor's unit through these.
    LessonManager_SetEditorHooks({ ::Editor_New, ::Editor_ArrayLoadToGUI, ::Editor_StatusOutPut_FileName });
    buildEditingArea();

    // index is the number runCommand receives, left is the button's x position in twips, and
    // enabled is the start state: the commands that need an open unit start disabled.
    struct Cmd {
        int index;
        const char *caption;
        const char *tip;
        int left;
        bool enabled;
    };
    // Page_BottomButtons returns the buttons in the order of this table, and the loop below pairs
    // buttons[i] with cmds[i], so reordering rows moves caption, tip and command together.
    static const Cmd cmds[] = {
        { 0, "&Neu", "Erstellt eine neue, leere Lektion.", 120, true },
        { 2, "&Laden...", "Laden einer Lektion.", 1440, true },
        { 1, "&Speichern...", "Speichern der geladenen Lektion.", 2760, false },
        { 14, "&Importieren...", "Importieren einer Lektion.", 4080, true },
        { 13, "E&xportieren...", "Exportieren der geladenen Lektion.", 5400, false },
        { 4, "&Drucken...", "Drucken der Lektion.", 6720, false },
        { 3, "Schließen...", "Schließen des Editors.", 8820, false },
    };
    QStringList captions;
    std::vector<int> lefts;
    for (const Cmd &c : cmds) {
        captions << QString::fromUtf8(c.caption);
        lefts.push_back(c.left);
    }
    const std::vector<QPushButton *> buttons = Page_BottomButtons(this, captions, lefts);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setToolTip(QString::fromUtf8(cmds[i].tip));
        buttons[i]->setEnabled(cmds[i].enabled);
        addCommand(cmds[i].index, buttons[i]);
    }

    // "Schließen..." has no letter of its own; the usual close keys (Ctrl+W, Ctrl+F4)
    // reach it from the keyboard, where Tab stays inside the grids while a unit is open.
    QPushButton *close = commands().at(3);
    // commands() is looked up by command index (at(13) exists with only seven buttons), so at(3)
    // is "Schließen...".
    auto *closeKeys = new QShortcut(QKeySequence::Close, close);
    // The shortcut clicks only while the button is enabled, that is, while a unit is open.
    connect(closeKeys, &QShortcut::activated, close, [close] {
        if (close->isEnabled())
            close->click();
    });

    buildSpeakButton();

    // Without a key-help bar from the host, m_keyHelp stays null and showKeyHelp does nothing.
    if (QWidget *bar = m_host->Page_KeyHelpBar())
        m_keyHelp = new KeyHelpBar(bar);

    // A unit of a newer format closes the editor without a question.
    Files_SetEditorCloseHook([this] { Editor_Close(false); });
}

EditorPage::~EditorPage()
{
    // The hook's lambda captures this, so it must be removed before the page is gone.
    Files_SetEditorCloseHook(nullptr);
    // The palette's parent is the main window, not the page, so it would outlive the page; the
    // QPointer is null if the palette was already deleted.
    if (m_palette)
        delete m_palette.data();
}

void EditorPage::buildEditingArea()
{
    picEditorGUI = new QWidget(this);
    picEditorGUI->setObjectName(QStringLiteral("picEditorGUI"));
    placeTwips(picEditorGUI, 60, 360, 10095, 7440);
    picEditorGUI->hide();

    // Per-list geometry in twips: element 0 is the main grid's set, element 1 the secondary
    // grid's.
    static const int barTops[2] = { 120, 4560 };
    static const int gridTops[2] = { 600, 5040 };
    static const int gridHeights[2] = { 3255, 1695 };
    static const int lineTops[2] = { 3960, 6840 };
    static const int inputLefts[2] = { 2220, 2190 };
    for (int i = 0; i < 2; ++i) {
        auto *bar = new QLabel(i == 0 ? QStringLiteral("Hauptvokabelsatz") : QStringLiteral("Nebenvokabelsatz"),
                               picEditorGUI);
        placeTwips(bar, 120, barTops[i], 9000, 375);
        QFont barFont(QStringLiteral("Arial"));
        barFont.setPointSize(12);
        barFont.setBold(true);
        bar->setFont(barFont);
        bar->setIndent(6);
        bar->setStyleSheet(QStringLiteral("color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                          " stop:0 rgb(40,60,170), stop:1 rgb(0,0,128));"));

        cmdKeys[size_t(i)] = new QPushButton(QStringLiteral("Sonderzeichen"), picEditorGUI);
        placeTwips(cmdKeys[size_t(i)], 8820, barTops[i], 1275, 375);
        cmdKeys[size_t(i)]->setObjectName(QStringLiteral("cmdKeys_%1").arg(i));
        cmdKeys[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        connect(cmdKeys[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdKeys_Click(i); });

        auto *grid = new VocGrid(picEditorGUI);
        grid->setObjectName(QStringLiteral("FGList_%1").arg(i));
        placeTwips(grid, 120, gridTops[i], 10005, gridHeights[i]);
        grid->setLayoutWidth(10005);
        grid->setAccessibleName(i == 0 ? QStringLiteral("Hauptvokabelsatz") : QStringLiteral("Nebenvokabelsatz"));
        // Moves made by the program (m_quietCells) and moves during direct input are ignored; row
        // 0 is the header row, so only real rows are left or entered.
        grid->currentCellChanged = [this, i](GridCell from, GridCell to) {
            if (m_quietCells || InputMode == 1)
                return;
            if (from.row > 0)
                cellLeave(i, from);
            if (to.row > 0)
                cellEntry(i);
        };
        grid->gotFocus = [this, i] { gridGotFocus(i); };
        grid->clickedCell = [this, i] {
            if (InputMode != 1)
                cellEntry(i);
        };
        grid->keyHandler = [this, i](QKeyEvent *e) { return gridKey(i, e); };
        // Any change of a cell's text is a change of the unit, whatever route it took
        // (filling the grids replaces whole rows and does not come here).
        grid->grid()->textEdited = [] { AppState.editor.changed = true; };
        // Releasing Alt ends an Alt + keypad entry: its character is typed like any other.
        grid->keyReleased = [this, i](QKeyEvent *e) {
            // keyRelease yields the characters an Alt + keypad entry produced, possibly none.
            for (QChar c : m_composers[size_t(i)].keyRelease(e))
                gridChar(i, c);
        };
        grid->committedText = [this, i](const QString &text) {
            CharComposer::committing();
            for (QChar c : text)
                gridChar(i, c);
        };
        FGList[size_t(i)] = grid;

        auto *cell = new QLineEdit(picEditorGUI);
        cell->setObjectName(QStringLiteral("TXTCell_%1").arg(i));
        placeTwips(cell, 120, lineTops[i], 1995, 360);
        cell->setReadOnly(true);
        cell->setFocusPolicy(Qt::NoFocus);
        QFont cellFont(QStringLiteral("Arial"));
        cellFont.setPointSizeF(9.75);
        cellFont.setBold(true);
        cell->setFont(cellFont);
        cell->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(0,0,128); color: white; border: none; }"));
        TXTCell[size_t(i)] = cell;

        auto *input = new InputLine(picEditorGUI);
        input->setObjectName(QStringLiteral("TXTInput_%1").arg(i));
        placeTwips(input, inputLefts[i], lineTops[i], 7815, 480);
        // While one line is in direct input, focus landing on the other line is sent back to the
        // active one.
        input->gotFocus = [this, i] {
            if (InputMode == 1 && i != AppState.editor.activeList)
                TXTInput[size_t(AppState.editor.activeList)]->setFocus();
        };
        // In list mode the line is read-only, so a click on it returns focus to its grid.
        input->leftClicked = [this, i] {
            if (InputMode == 0)
                FGList[size_t(i)]->setFocus();
        };
        auto *filter = new SpecialCharFilter(input);
        // The filter works only in direct-input mode.
        filter->active = [this] { return InputMode == 1; };
        // Returning true consumes the key. Enter ends direct input: with InputMode 1,
        // Editor_ChangeMode(0) switches back to list mode. Tab only beeps, so focus cannot leave
        // the line. Exactly Ctrl+V pastes through Input_ControlPaste; Ctrl+Shift+V falls through.
        filter->keyHook = [this, i](QKeyEvent *e) {
            switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Editor_ChangeMode(0);
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                Beep();
                return true;
            case Qt::Key_V:
                if (Keys_ShiftMask(e->modifiers()) == CtrlMask) {
                    Input_ControlPaste(i);
                    return true;
                }
                return false;
            default:
                return false;
            }
        };
        // A typed double quote becomes a single quote, "<" and ">" give a null character, and
        // everything else passes unchanged.
        filter->charRule = [](QChar c) {
            if (c == QLatin1Char('"'))
                return QChar(u'\'');
            if (c == QLatin1Char('<') || c == QLatin1Char('>'))
                return QChar();
            return c;
        };
        filter->typed = [] { AppState.editor.changed = true; };
        // Every other change of the text being edited counts as well: pasting, cutting,
        // Backspace, Delete, the palette.
        connect(input, &QPlainTextEdit::textChanged, this, [this, i] {
            // Only the active line in direct input counts; texts set by the program under
            // m_quietInput, such as the mirror, do not.
            if (InputMode == 1 && i == AppState.editor.activeList && !m_quietInput)
                AppState.editor.changed = true;
        });
        TXTInput[size_t(i)] = input;
    }
}

bool EditorPage::isOpen() const
{
    // isHidden reflects only an explicit hide, so the answer stays right while the page itself is
    // not shown.
    return !picEditorGUI->isHidden();
}

void EditorPage::setButtonsOpen(bool open)
{
    // The four commands that need an open unit; New, Load and Import stay enabled.
    for (int i : { 1, 3, 4, 13 })
        commands().at(i)->setEnabled(open);
}

void EditorPage::showKeyHelp(bool directInput)
{
    if (m_keyHelp) {
        m_keyHelp->setDirectInput(directInput);
        m_keyHelp->show();
    }
}

// ---- Commands ---------------------------------------------------------------------------

bool EditorPage::leave(int)
{
    // A closed editor holds nothing, so switching away needs no question.
    if (!isOpen())
        return true;
    if (!unsavedChangesSettled(QStringLiteral("Wenn Sie jetzt in eine andere Kategorie wechseln,\n"
                                              "wird der Editor mitsamt seinen Daten geschlossen.\n"),
                               MsgIcon::Exclamation, QStringLiteral("Schließen bestätigen"))) {
        // Staying on the page: the status line gets the unit's name back.
        Editor_StatusOutPut_FileName();
        return false;
    }
    Editor_Close(false);
    return true;
}

bool EditorPage::runCommand(int index)
{
    switch (index) {
    case 0:
        if (!unsavedChangesSettled(QStringLiteral("Das Erstellen eines neuen, leeren Vokabelsatzes löscht alle nicht "
                                                  "gespeicherten Daten."),
                                   MsgIcon::Question, QStringLiteral("Löschen bestätigen")))
            return false;
        // The database is renewed before the grids are emptied by Editor_New.
        DataBase_New();
        Editor_New();
        FGList[0]->setFocus();
        return true;
    case 1:
        saveUnit();
        return true;
    case 2:
        loadUnit();
        break;
    case 3:
        Editor_Close(true);
        break;
    case 4:
        // The print takes what the grids show.
        Editor_GridsToUnitVocs();
        Printer_Show(window());
        return true;
    case 13:
        // With the secondary grid active, its rows go back into UnitVocs first so the export sees
        // them.
        if (AppState.editor.activeList == 1)
            EditorLists_SubItems_Save();
        Export_ShowDialogue(window(), this);
        // The import or export window may have closed the editor (Exchange_CloseEditor) or opened
        // a unit, so the result is read afterwards.
        return isOpen();
    case 14:
        Import_ShowDialogue(window(), this);
        return isOpen();
    default:
        break;
    }
    return false;
}

// ---- Opening and closing ------------------------------------------------------------------

void EditorPage::Editor_New()
{
    picEditorGUI->show();
    setButtonsOpen(true);
    EditorLists_Clear();
    // m_quietInput keeps the clearing from counting as a change.
    m_quietInput = true;
    TXTInput[0]->clear();
    TXTInput[1]->clear();
    m_quietInput = false;
    AppState.editor.unitPath.clear();
    AppState.editor.props.Description.clear();
    AppState.editor.props.Intro.clear();
    AppState.editor.props.Created = Unit_Today();
    // A fixed placeholder for a unit never tested.
    AppState.editor.props.LastTest = QStringLiteral("00.00.0000");
    AppState.editor.activeList = 0;
    // The secondary grid belongs to no main entry yet, so nothing is written back from it.
    MainIndexofSubItems = -1;
    Editor_StatusOutPut_FileName();
    const bool keyHelp = User_IsLoggedIn() && CurrentUser().buttonHelpActive == 1;
    m_host->Page_ShowKeyHelpBar(keyHelp);
    DeadKeyState = 0;
    // With InputMode -1, Editor_ChangeMode(1) switches to list mode without
    // Editor_SaveDirectInput, which would otherwise write an input line into a stale
    // LastListRow/LastListCol of the emptied grid.
    InputMode = -1;
    Editor_ChangeMode(1);
}

bool EditorPage::Editor_Close(bool sendMsgBox)
{
    if (sendMsgBox
        && !unsavedChangesSettled(QStringLiteral("Beim Schließen des Editors gehen alle nicht gespeicherten Daten "
                                                 "verloren."),
                                  MsgIcon::Exclamation, QStringLiteral("Schließen bestätigen...")))
        return false;
    // Closing hides and disables only; grids, UnitVocs and the changed flag stay until the next
    // Editor_New.
    picEditorGUI->hide();
    setButtonsOpen(false);
    if (m_palette)
        m_palette->close();
    AppState.editor.unitPath.clear();
    Status_OutPut(QString());
    m_host->Page_ShowKeyHelpBar(false);
    return true;
}

void EditorPage::Editor_StatusOutPut_FileName()
{
    Status_OutPut(isOpen() ? Editor_StatusText(AppState.editor.unitPath) : QString());
}

// ---- Modes --------------------------------------------------------------------------------

void EditorPage::Editor_ChangeMode(int forcedMode)
{
    // Only 0 and 1 do anything. forcedMode 1 always goes to list mode. forcedMode 0 toggles: from
    // 0 to direct input, from 1 to list mode. From -1, forcedMode 0 changes nothing.
    const int a = AppState.editor.activeList;
    const bool toList = forcedMode == 1 || (forcedMode == 0 && InputMode == 1);
    const bool toDirect = forcedMode == 0 && InputMode == 0;
    if (toDirect) {
        InputMode = 1;
        // The cell being edited is remembered, so Editor_SaveDirectInput writes back to it even if
        // the grid's current cell moves meanwhile.
        LastListRow = FGList[size_t(a)]->Row();
        LastListCol = FGList[size_t(a)]->Col();
        InputLine *input = TXTInput[size_t(a)];
        input->setReadOnly(false);
        setBackground(input, kLightGrey);
        QString text = input->wholeText();
        // The mirror ends with the mark "|" (setMirror); it is removed before editing, so "Haus|"
        // is edited as "Haus".
        if (text.endsWith(QLatin1Char('|')))
            text.chop(1);
        m_quietInput = true;
        input->setWholeText(text);
        m_quietInput = false;
        showKeyHelp(true);
        input->moveCursor(QTextCursor::End);
        input->setFocus();
    } else if (toList) {
        if (InputMode != -1)
            Editor_SaveDirectInput();
        InputMode = 0;
        for (InputLine *input : TXTInput) {
            input->setReadOnly(true);
            setBackground(input, Qt::white);
        }
        showKeyHelp(false);
        // While a modal window has disabled the main window, the grid does not take focus.
        if (window()->isEnabled())
            FGList[size_t(a)]->setFocus();
        // Focus that is already in the grid brings no new cell entry: the mirror follows
        // the cell's new text here.
        if (FGList[size_t(a)]->hasFocus() || !window()->isEnabled())
            cellEntry(a);
    }
}

void EditorPage::Editor_SaveDirectInput()
{
    const int a = AppState.editor.activeList;
    VocGrid *grid = FGList[size_t(a)];
    // The grid's current cell goes back to the remembered one before its text is replaced with the
    // whole input line, paragraph splits removed.
    grid->setCurrentCell({ LastListRow, LastListCol });
    grid->grid()->setTextMatrix(LastListRow, LastListCol, TXTInput[size_t(a)]->wholeText());
}

// ---- Fonts --------------------------------------------------------------------------------

void EditorPage::Editor_SetFont(int listIndex)
{
    VocGrid *grid = FGList[size_t(listIndex)];
    const GridCell at = grid->current();
    // Column 0 has no font kind; columns 1 to 4 use kinds 0 to 3, so column 2 takes kind 1.
    if (at.col < 1)
        return;
    const QFont f = Font_FromSetting(Font_OfKind(at.col - 1));
    grid->grid()->setCellFont(at.row, at.col, f);
    TXTInput[size_t(listIndex)]->setFont(f);
}

// ---- Palette ------------------------------------------------------------------------------

void EditorPage::cmdKeys_Click(int)
{
    Keys_FontCheck();
    // The palette is created once and placed over the grid not being worked in (active list 0 puts
    // it over grid 1), so it does not cover the active grid; later clicks show it where it was
    // left.
    if (!m_palette) {
        m_palette = new FRMKeys(window());
        m_palette->clicked = [this](QChar c) { Keys_Insert(c); };
        // mayStay lets the palette ask whether the editor is still open.
        m_palette->mayStay = [this] { return isOpen(); };
        m_palette->closed = [this] {
            if (isOpen())
                FGList[size_t(AppState.editor.activeList)]->setFocus();
        };
        GUI_MoveFormToFGListPos(AppState.editor.activeList == 0 ? 1 : 0);
    }
    m_palette->show();
    m_palette->raise();
}

void EditorPage::GUI_MoveFormToFGListPos(int listIndex)
{
    if (m_palette)
        m_palette->move(FGList[size_t(listIndex)]->mapToGlobal(QPoint(0, 0)));
}

void EditorPage::Keys_Insert(QChar c)
{
    const int a = AppState.editor.activeList;
    // In list mode the character is appended to the end of the current cell's text, not at a
    // caret, and the mirror line is refreshed. In direct input it goes in at the caret. At
    // InputMode -1 nothing is inserted.
    if (InputMode == 0) {
        VocGrid *grid = FGList[size_t(a)];
        const GridCell at = grid->current();
        grid->grid()->setTextMatrix(at.row, at.col, grid->grid()->TextMatrix(at.row, at.col) + c);
        // A palette click left the palette window active, so the main window is activated again
        // before focus goes back.
        window()->activateWindow();
        grid->setFocus();
        TXTInput[size_t(a)]->setMirror(mirrorText(a));
    } else if (InputMode == 1) {
        TXTInput[size_t(a)]->textCursor().insertText(QString(c));
        window()->activateWindow();
        TXTInput[size_t(a)]->setFocus();
    }
}

// ---- The import windows' host -----------------------------------------------------------

bool EditorPage::Exchange_EditorHasChanges() const
{
    // A closed editor reports no changes, whatever the flag says.
    return isOpen() && AppState.editor.changed;
}

bool EditorPage::Exchange_SaveEditor()
{
    return saveUnit();
}

void EditorPage::Exchange_CloseEditor()
{
    Editor_Close(false);
}

void EditorPage::Exchange_ShowFileName()
{
    Editor_StatusOutPut_FileName();
}

// ---- What the lesson manager calls ----------------------------------------------------------

EditorPage *Editor_Page()
{
    // Null before the page exists and after it is destroyed.
    return g_editor.data();
}

void Editor_New()
{
    if (g_editor)
        g_editor->Editor_New();
}

void Editor_ArrayLoadToGUI()
{
    if (g_editor)
        g_editor->Editor_ArrayLoadToGUI();
}

void Editor_GridsToUnitVocs()
{
    if (g_editor)
        g_editor->Editor_GridsToUnitVocs();
}

void Editor_StatusOutPut_FileName()
{
    if (g_editor)
        g_editor->Editor_StatusOutPut_FileName();
}

FRMKeys *EditorPage::palette() const
{
    // Null until the palette is first opened, and again once it is deleted.
    return m_palette.data();
}
