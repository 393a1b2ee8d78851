#pragma once
// editor/ owns the two-level vocabulary editor, its special-character palette and the
// editor page of the main window. It stands above the windows it opens: import and export
// (exchange/, and through it the collection), printing (printing/) and the lesson manager
// (lessonmanager/), and on the fonts (fonts/), the lesson files (lessonfiles/) and base/.
// Nothing below includes it: the import windows hand their unit back through the host
// interfaces the page implements (exchange/exchangehost.h, collection/collectionhost.h),
// the lesson manager through its hooks. The main window (shell/) hosts the page and hands
// it the page buttons and, first of all, the keys.
//
// The page's code is in three files: guieditorpage.cpp (the page, its commands, opening
// and closing, the modes, the palette), guieditorkeys.cpp (the grids' key rules and the
// input lines) and guieditorunit.cpp (filling the grids from the unit, writing them back,
// loading and saving with the questions around them); the key-help bar is
// guieditorkeyhelp.h.
//
// The editor page: the editing area picEditorGUI (shown while a unit is open) with the
// main grid FGList(0) and the secondary grid FGList(1) (guivocgrid.h), their caption
// fields TXTCell and input lines TXTInput, the buttons of the special-character palette
// (frmkeys.h), and the row of file buttons CMDAction 0-4, 13 and 14. The main grid is the
// working copy of the main entries, the secondary grid that of the sub entries of one
// main entry (MainIndexofSubItems); both go back into UnitVocs before the unit is saved
// (Editor_GridsToUnitVocs). The rules without widgets are editorlists.h; the key-help bar
// under the main window's panel shows the editor's keys.
//
// The lesson manager reaches the editor through the free functions at the end.

#include "base/guicharfilter.h"
#include "base/guipage.h"
#include "base/prompter.h"
#include "editor/editorlists.h"
#include "exchange/exchangehost.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class VocGrid;
class FRMKeys;
class KeyHelpBar;
class SpeakButton;

// An input line TXTInput(i): a few lines with a scroll bar. Whatever is pasted or dropped
// into it is cleaned first (first line only, no quotes, "<", ">" or "|", nothing outside
// Windows-1252).
//
// A text of tens of thousands of characters and more (an imported field of megabytes) is
// held in paragraphs of a few thousand characters (Input_SplitLongText): the text edit
// lays out a paragraph whole, and only the paragraphs it shows, so that such a text
// appears at once instead of after seconds of laying out every line of it. The
// paragraphs' ends are no characters of the text: wholeText() gives the text without them.
class InputLine : public QPlainTextEdit {
public:
    explicit InputLine(QWidget *parent);
    // Inserts cleaned clipboard text in place of the selection.
    void pasteCleaned(const QString &text);
    // Mirror text: `text` followed by the end mark "|", the caret at the end.
    void setMirror(const QString &text);
    // Replaces the text by `text` followed by `end`, a long one split into paragraphs as
    // above.
    void setWholeText(const QString &text, QStringView end = {});
    // The text as set and edited since, without the ends of the paragraphs split off.
    QString wholeText() const;

    std::function<void()> gotFocus;
    std::function<void()> leftClicked;

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_split = false; // the text was set in paragraphs of its own
    QString m_mirrored; // the text last mirrored
    bool m_mirrorShown = false; // and shown unchanged since
};

class EditorPage : public MainPage, public ExchangeHost {
    Q_OBJECT
public:
    EditorPage(PageHost *host, QWidget *parent);
    ~EditorPage() override;

    bool leave(int nextMode) override;
    bool runCommand(int index) override;
    bool keyPreview(QKeyEvent *event) override;

    // A unit is open: the editing area is shown.
    bool isOpen() const;

    void Editor_New();
    // Closes the editing area, asking first when `sendMsgBox` is set and there are unsaved
    // changes; false when the user kept it open.
    bool Editor_Close(bool sendMsgBox);
    void EditorLists_Clear();
    void EditorLists_ClearList(int listIndex);
    void EditorLists_AddRow(int listIndex);
    bool EditorLists_RowIsEmpty(int row, int listIndex) const;
    void EditorLists_SubItems_Load();
    void EditorLists_SubItems_Save();
    void EditorLists_AllSave();
    void Editor_ChangeMode(int forcedMode);
    void Editor_SaveDirectInput();
    void Editor_StatusOutPut_FileName();
    // Fills the main grid from UnitVocs (after a load or an import).
    void Editor_ArrayLoadToGUI();
    // The main grid's texts (and the secondary grid, when it is being worked in) into
    // UnitVocs, so that the unit writer writes what the editor shows.
    void Editor_GridsToUnitVocs();
    // The current cell of grid `listIndex` and its input line take the user's font of the
    // cell's column.
    void Editor_SetFont(int listIndex);
    // Pastes the clipboard into input line `index`.
    void Input_ControlPaste(int index);

    // The special-character palette.
    void cmdKeys_Click(int index);
    // A palette button was clicked: its character goes where the user works.
    void Keys_Insert(QChar c);
    // Puts the palette over grid `listIndex`.
    void GUI_MoveFormToFGListPos(int listIndex);
    FRMKeys *palette() const;

    // What the import/export window and the collection's window ask (ExchangeHost): an
    // imported unit opened as a new, untitled, unchanged unit, the grids written back
    // before an export, the editor closed before an import.
    void Collection_TakeUnit(std::vector<MainVoc> vocs, const UnitProps &props) override;
    bool Exchange_EditorHasChanges() const override;
    bool Exchange_SaveEditor() override;
    void Exchange_CloseEditor() override;
    void Exchange_GridsToUnitVocs() override;
    void Exchange_ShowFileName() override;

    QWidget *picEditorGUI = nullptr;
    std::array<QPushButton *, 2> cmdKeys {};
    std::array<VocGrid *, 2> FGList {};
    std::array<QLineEdit *, 2> TXTCell {};
    std::array<InputLine *, 2> TXTInput {};
    // "Vorlesen" (F3, Shift+F3): the selected row of the grid being worked in, read aloud.
    SpeakButton *cmdSpeak = nullptr;

    int InputMode = -1;
    int LastListRow = 0;
    int LastListCol = 0;
    int MainIndexofSubItems = -1; // -1: the secondary grid shows no entry's sub entries
    bool SubItemsAreLoading = false;

private:
    void buildEditingArea();
    void cellEntry(int i);
    void cellLeave(int i, GridCell cell);
    void gridGotFocus(int i);
    bool gridKey(int i, QKeyEvent *event);
    // The grid key table for one typed character.
    void gridChar(int i, QChar c);
    QString mirrorText(int i) const;
    void setButtonsOpen(bool open);
    // "&Speichern...": the unit into its own file or, through the lesson manager, into a
    // new one.
    // True when the unit was written.
    bool saveUnit();
    // Asks what becomes of unsaved changes before `situation` (a sentence on what is about
    // to happen): "Speichern" saves and goes on, "Verwerfen" goes on, "Abbrechen" and a
    // failed save stay. True when the caller may go on.
    bool unsavedChangesSettled(const QString &situation, MsgIcon icon, const QString &title);
    // "&Laden...": asks before unsaved changes go, then the lesson manager loads a unit.
    void loadUnit();
    // Before saving: true to go on; false when the user went back to the first of the
    // incomplete sub entries, which are not written.
    bool incompleteRowsConfirmed();
    void showKeyHelp(bool directInput);
    // The "Vorlesen" button beside the main grid's caption (guieditorspeech.cpp).
    void buildSpeakButton();
    // Reads the foreign text (native: the native text) of the current row aloud.
    void speakRow(bool native);

    std::array<CharComposer, 2> m_composers;
    bool m_quietCells = false; // moves of the current cell that are not the user's
    bool m_quietInput = false; // input-line texts the program sets while it is being edited
    QPointer<FRMKeys> m_palette;
    KeyHelpBar *m_keyHelp = nullptr;
};

// ---- What the lesson manager calls ------------------------------------------------------

// The open editor page (null before the main window exists).
EditorPage *Editor_Page();
// Loading a unit for editing: Editor_New(), then the unit read into UnitVocs, then
// Editor_ArrayLoadToGUI() (which also shows the unit's name in the status line), then the
// changed flag cleared.
void Editor_New();
void Editor_ArrayLoadToGUI();
// Before Files_SaveUnit writes the editor's unit.
void Editor_GridsToUnitVocs();
void Editor_StatusOutPut_FileName();
