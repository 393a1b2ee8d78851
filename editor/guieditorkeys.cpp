#include "editor/guieditorpage.h"

#include "base/fileutil.h"
#include "base/guispeakbutton.h"
#include "base/keys.h"
#include "base/prompter.h"
#include "base/records.h"
#include "editor/editorlists.h"
#include "editor/frmkeys.h"
#include "editor/guivocgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>

// The editor's keys: the input lines under the grids, what a key or a typed character
// does in a grid (the cell moves of Enter, Backspace and Tab, the characters refused or
// replaced), the cell entry that follows the current cell, and the keys the page sees
// before any of its controls (Tab between columns, Shift+Tab between the grids, F2).

namespace {

QFont inputStartFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

} // namespace

// ---- Input line -------------------------------------------------------------------------

InputLine::InputLine(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    setFont(inputStartFont());
    setReadOnly(true);
    document()->setDocumentMargin(1);
    // Any change of the text (typing, clearing, a text set) ends the mirror shown.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_mirrorShown = false; });
}

void InputLine::pasteCleaned(const QString &text)
{
    bool lost = false;
    const QString cleaned = Input_CleanPaste(text, &lost);
    if (lost)
        Beep();
    textCursor().insertText(cleaned);
}

void InputLine::setMirror(const QString &text)
{
    // Entering a cell mirrors its text more than once (the cell move and the grid's focus
    // each ask): a text already shown unchanged is not set again.
    if (!m_mirrorShown || text != m_mirrored) {
        setWholeText(text, u"|");
        m_mirrored = text;
        m_mirrorShown = true;
    }
    moveCursor(QTextCursor::End);
}

void InputLine::setWholeText(const QString &text, QStringView end)
{
    std::optional<QString> pieces = Input_SplitLongText(text);
    m_split = pieces.has_value();
    if (m_split) {
        *pieces += end; // (the last piece may run a little over: it stays one paragraph)
        setPlainText(*pieces);
    } else {
        QString whole = text;
        whole += end;
        setPlainText(whole);
    }
    m_mirrorShown = false;
}

QString InputLine::wholeText() const
{
    if (!m_split)
        return toPlainText();
    // The raw text keeps the separators as they are (the plain text turns them into line
    // ends, and no-break spaces into blanks).
    QString text = document()->toRawText();
    text.remove(QChar::ParagraphSeparator);
    return text;
}

void InputLine::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        pasteCleaned(source->text());
}

void InputLine::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (gotFocus)
        gotFocus();
}

void InputLine::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The context menu's "Paste" must not bring in characters that break a unit file.
        QClipboard *clip = QGuiApplication::clipboard();
        if (Input_ClipboardIsRisky(clip->text()))
            clip->clear();
    }
    QPlainTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && leftClicked)
        leftClicked();
}

// ---- Keys the page sees first ----------------------------------------------------------

bool EditorPage::keyPreview(QKeyEvent *event)
{
    if (!isOpen())
        return false;
    bool native = false;
    if (Gui_IsSpeakKey(event, &native)) {
        if (!event->isAutoRepeat())
            speakRow(native);
        return true;
    }
    const int mask = Keys_ShiftMask(event->modifiers());
    const int list = AppState.editor.activeList;
    VocGrid *grid = FGList[size_t(list)];
    if (event->key() == Qt::Key_Tab && mask == 0) {
        if (grid->Col() >= 4)
            Beep();
        else
            grid->setCurrentCell({ grid->Row(), grid->Col() + 1 });
        // In direct-input mode the input line gets the Tab too and refuses it.
        return InputMode != 1;
    }
    if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && mask == ShiftMask)) {
        if (commands().at(1)->isEnabled()) {
            if (list == 0) {
                EditorLists_SubItems_Load();
                FGList[1]->setCurrentCell({ 1, 1 });
                FGList[1]->setFocus();
            } else {
                EditorLists_SubItems_Save();
                FGList[0]->setFocus();
            }
        }
        return true;
    }
    if (event->key() == Qt::Key_F2) {
        Editor_ChangeMode(0);
        return true;
    }
    return false;
}

// ---- Cells and keys -----------------------------------------------------------------------

QString EditorPage::mirrorText(int i) const
{
    const VocGrid *g = FGList[size_t(i)];
    return g->grid()->TextMatrix(g->Row(), g->Col());
}

void EditorPage::cellEntry(int i)
{
    if (InputMode == 1)
        return;
    VocGrid *grid = FGList[size_t(i)];
    const GridCell at = grid->current();
    if (at.row < 1)
        return;
    if (i == 0 && AppState.editor.activeList == 1)
        EditorLists_SubItems_Save();
    Editor_SetFont(i);
    grid->grid()->setRedCell(at);
    TXTInput[size_t(i)]->setMirror(mirrorText(i));
    TXTCell[size_t(i)]->setText(Editor_CaptionText(at.row, at.col));
    if (at.row == grid->grid()->Rows() && !EditorLists_RowIsEmpty(at.row - 1, i))
        EditorLists_AddRow(i);
    if (m_palette && m_palette->isVisible() && !SubItemsAreLoading && AppState.editor.activeList != i)
        GUI_MoveFormToFGListPos(1 - i);
    if (i == 0 && !Form_IsLoaded(QStringLiteral("frmFileHandler")) && !Form_IsLoaded(QStringLiteral("frmFileExchange")))
        EditorLists_SubItems_Load();
}

void EditorPage::cellLeave(int i, GridCell cell)
{
    if (InputMode == 1)
        return;
    TXTCell[size_t(i)]->clear();
    VocGridModel *m = FGList[size_t(i)]->grid();
    if (m->redCell() == cell)
        m->setRedCell(GridCell());
}

void EditorPage::gridGotFocus(int i)
{
    if (InputMode == 1) {
        TXTInput[size_t(AppState.editor.activeList)]->setFocus();
        return;
    }
    cellEntry(i);
    AppState.editor.activeList = i;
    TXTInput[size_t(i)]->setMirror(mirrorText(i));
    TXTInput[size_t(1 - i)]->clear();
}

bool EditorPage::gridKey(int i, QKeyEvent *event)
{
    const CharComposer::KeyInput in = m_composers[size_t(i)].keyPress(event);
    VocGrid *grid = FGList[size_t(i)];
    const GridCell at = grid->current();
    switch (event->key()) {
    case Qt::Key_Backspace: {
        const QString text = grid->grid()->TextMatrix(at.row, at.col);
        if (!text.isEmpty()) {
            grid->grid()->setTextMatrix(at.row, at.col, text.left(text.size() - 1));
            TXTInput[size_t(i)]->setMirror(mirrorText(i));
            AppState.editor.changed = true;
        } else if (at.row >= 1) {
            grid->setCurrentCell(Editor_BackspaceMove(at));
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (at.row >= 1 && !EditorLists_RowIsEmpty(at.row, i))
            grid->setCurrentCell(Editor_EnterMove(at, grid->grid()->Rows()));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    for (QChar c : in.own + in.added)
        gridChar(i, c);
    return !in.own.isEmpty() || !in.added.isEmpty() || in.swallow || in.ctrlChord;
}

void EditorPage::gridChar(int i, QChar c)
{
    if (c == QLatin1Char('"'))
        c = QLatin1Char('\'');
    if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        Beep();
        return;
    }
    if (DeadKeyState == 2)
        return;
    const QString typed = CharComposer::convert(c);
    if (typed.isEmpty())
        return;
    if (InputMode == 1) {
        TXTInput[size_t(AppState.editor.activeList)]->textCursor().insertText(typed);
    } else {
        VocGrid *grid = FGList[size_t(i)];
        const GridCell at = grid->current();
        if (at.row < 1)
            return;
        grid->grid()->setTextMatrix(at.row, at.col, grid->grid()->TextMatrix(at.row, at.col) + typed);
        TXTInput[size_t(i)]->setMirror(mirrorText(i));
    }
    AppState.editor.changed = true;
}

void EditorPage::Input_ControlPaste(int index)
{
    TXTInput[size_t(index)]->pasteCleaned(QGuiApplication::clipboard()->text());
}
