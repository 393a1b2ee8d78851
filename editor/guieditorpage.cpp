#include "editor/guieditorpage.h"

#include "exchange/frmfileexchange.h"
#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/lessonmanager.h"

#include "base/fileutil.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/keys.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/status.h"
#include "fonts/fonts.h"
#include "fonts/frmfontsettings.h"
#include "editor/frmkeys.h"
#include "editor/guivocgrid.h"
#include "lessonfiles/unitfile.h"
#include "printing/frmprinter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

namespace {

QPointer<EditorPage> g_editor;

const QColor kLightGrey(224, 224, 224);

QFont inputStartFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

// The input line's background: its palette (what the widget reports) and its viewport,
// which paints it.
void setBackground(QPlainTextEdit *w, const QColor &c)
{
    for (QWidget *target : { static_cast<QWidget *>(w), w->viewport() }) {
        QPalette p = target->palette();
        p.setColor(QPalette::Base, c);
        target->setPalette(p);
    }
}

} // namespace

// ---- Key-help bar -----------------------------------------------------------------------

// The editor's items on the main window's key-help bar: pictures of keys and what they do.
class KeyHelpBar : public QWidget {
public:
    explicit KeyHelpBar(QWidget *bar)
        : QWidget(bar)
    {
        setObjectName(QStringLiteral("editorKeyHelp"));
        setGeometry(0, 0, bar->width(), bar->height());
        struct Item {
            QStringList keys;
            const char *label;
        };
        const Item items[5] = {
            { { QStringLiteral("←"), QStringLiteral("→"), QStringLiteral("Tab") }, "Wechsel zwischen den Spalten" },
            { { QStringLiteral("↑"), QStringLiteral("↓") }, "Wechsel zwischen den Zeilen" },
            { { QStringLiteral("Enter") }, "Vokabeleingabe akzeptieren, nächste Zeile" },
            { { QStringLiteral("Umschalt"), QStringLiteral("Tab") }, "Wechsel zwischen Haupt- und Nebenvokabelsatz" },
            { { QStringLiteral("F2") }, "Moduswechsel: Bearbeitung Vokabelliste / Vokabeleintrag" },
        };
        for (int i = 0; i < 5; ++i) {
            const Item &it = items[i];
            auto *item = new QWidget(this);
            item->setObjectName(QStringLiteral("keyHelp_%1").arg(i));
            int x = 0;
            for (const QString &k : it.keys) {
                auto *cap = new QLabel(k, item);
                cap->setAlignment(Qt::AlignCenter);
                cap->setStyleSheet(QStringLiteral("background: rgb(230,230,230); color: black; border: 1px solid gray;"
                                                  " border-radius: 3px; font: 8pt Arial;"));
                cap->setGeometry(x, 1, k.size() > 2 ? 8 + 7 * int(k.size()) : 20, 19);
                x += cap->width() + 3;
            }
            labels[size_t(i)] = new QLabel(QString::fromUtf8(it.label), item);
            labels[size_t(i)]->setStyleSheet(QStringLiteral("color: white;"));
            labels[size_t(i)]->move(x + 4, 2);
            keysWidth[size_t(i)] = x + 4;
            this->items[size_t(i)] = item;
        }
        layOut(bar->width());
        hide();
    }

    // Direct-input mode hides the column, row and list keys and changes what Enter does.
    void setDirectInput(bool direct)
    {
        for (int i : { 0, 1, 3 })
            items[size_t(i)]->setVisible(!direct);
        labels[2]->setText(direct ? QStringLiteral("Vokabeleingabe akzeptieren, Moduswechsel")
                                  : QStringLiteral("Vokabeleingabe akzeptieren, nächste Zeile"));
        labels[2]->adjustSize();
    }

    std::array<QWidget *, 5> items {};
    std::array<QLabel *, 5> labels {};

private:
    // The items flow in two rows across the bar, in their order. The labels are bold
    // 9.75 point; where the system's substitute for the narrow standard font is too wide
    // for two rows, the labels get a little smaller rather than a row falling off the
    // bar. The label of item 2 is measured with its longer direct-input text, so that
    // nothing moves when the mode changes.
    void layOut(int barWidth)
    {
        static const int gap = 14;
        const QString longest = QStringLiteral("Vokabeleingabe akzeptieren, Moduswechsel");
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        std::array<int, 5> widths {};
        std::array<QPoint, 5> places {};
        for (qreal size = 9.75; size >= 7.0; size -= 0.25) {
            font.setPointSizeF(size);
            const QFontMetrics fm(font);
            int left = 8;
            int top = 3;
            for (int i = 0; i < 5; ++i) {
                const int text = std::max(fm.horizontalAdvance(labels[size_t(i)]->text()),
                                          i == 2 ? fm.horizontalAdvance(longest) : 0);
                widths[size_t(i)] = keysWidth[size_t(i)] + text + 4;
                if (left + widths[size_t(i)] > barWidth - 4 && left > 8) {
                    left = 8;
                    top += 25;
                }
                places[size_t(i)] = QPoint(left, top);
                left += widths[size_t(i)] + gap;
            }
            if (top <= 28)
                break;
        }
        for (int i = 0; i < 5; ++i) {
            labels[size_t(i)]->setFont(font);
            labels[size_t(i)]->adjustSize();
            items[size_t(i)]->setGeometry(QRect(places[size_t(i)], QSize(widths[size_t(i)], 22)));
        }
    }

    std::array<int, 5> keysWidth {};
};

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
    setPlainText(text + QLatin1Char('|'));
    moveCursor(QTextCursor::End);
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

// ---- The page ---------------------------------------------------------------------------

EditorPage::EditorPage(PageHost *host, QWidget *parent)
    : MainPage(QStringLiteral("Editor"), 0, host, parent)
{
    g_editor = this;
    // The lesson manager fills and names the editor's unit through these.
    LessonManager_SetEditorHooks({ ::Editor_New, ::Editor_ArrayLoadToGUI, ::Editor_StatusOutPut_FileName });
    Exchange_SetEditorHooks(
        { ::Editor_New, ::Editor_ArrayLoadToGUI, ::Editor_StatusOutPut_FileName, ::Editor_GridsToUnitVocs });
    buildEditingArea();

    struct Cmd {
        int index;
        const char *caption;
        const char *tip;
        int left;
        bool enabled;
    };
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
    auto *closeKeys = new QShortcut(QKeySequence::Close, close);
    connect(closeKeys, &QShortcut::activated, close, [close] {
        if (close->isEnabled())
            close->click();
    });

    if (QWidget *bar = m_host->Page_KeyHelpBar())
        m_keyHelp = new KeyHelpBar(bar);

    // A unit of a newer format closes the editor without a question.
    Files_SetEditorCloseHook([this] { Editor_Close(false); });
}

EditorPage::~EditorPage()
{
    Files_SetEditorCloseHook(nullptr);
    if (m_palette)
        delete m_palette.data();
}

void EditorPage::buildEditingArea()
{
    picEditorGUI = new QWidget(this);
    picEditorGUI->setObjectName(QStringLiteral("picEditorGUI"));
    placeTwips(picEditorGUI, 60, 360, 10095, 7440);
    picEditorGUI->hide();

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
        input->gotFocus = [this, i] {
            if (InputMode == 1 && i != AppState.editor.activeList)
                TXTInput[size_t(AppState.editor.activeList)]->setFocus();
        };
        input->leftClicked = [this, i] {
            if (InputMode == 0)
                FGList[size_t(i)]->setFocus();
        };
        auto *filter = new SpecialCharFilter(input);
        filter->active = [this] { return InputMode == 1; };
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
            if (InputMode == 1 && i == AppState.editor.activeList && !m_quietInput)
                AppState.editor.changed = true;
        });
        TXTInput[size_t(i)] = input;
    }
}

bool EditorPage::isOpen() const
{
    return !picEditorGUI->isHidden();
}

void EditorPage::setButtonsOpen(bool open)
{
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
    if (!isOpen())
        return true;
    if (AppState.editor.changed) {
        const MsgResult r = MsgBox(QStringLiteral("Wenn Sie jetzt in eine andere Kategorie wechseln,\n"
                                                  "wird der Editor mitsamt seinen Daten geschlossen.\n"
                                                  "Dabei gehen die noch nicht gespeicherten Daten verloren!\n"
                                                  "\n"
                                                  "Soll der Editor wirklich geschlossen werden?"),
                                   MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Schließen bestätigen"), MsgDefault::Negative);
        if (r != MsgResult::Yes) {
            Editor_StatusOutPut_FileName();
            return false;
        }
    }
    Editor_Close(false);
    return true;
}

bool EditorPage::runCommand(int index)
{
    switch (index) {
    case 0:
        if (isOpen() && AppState.editor.changed
            && MsgBox(QStringLiteral("Das Erstellen eines neuen, leeren Vokabelsatzes löscht alle nicht gespeicherten "
                                     "Daten.\nSoll ein neuer Vokabelsatz angelegt werden?"),
                      MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Löschen bestätigen"), MsgDefault::Negative)
                != MsgResult::Yes)
            return false;
        DataBase_New();
        Editor_New();
        FGList[0]->setFocus();
        return true;
    case 1:
        saveUnit();
        return true;
    case 2:
        AppState.loadPurpose = 2;
        // A closed editor holds nothing that loading could lose.
        if (!isOpen() || !AppState.editor.changed
            || MsgBox(QStringLiteral("Das Laden einer neuen Lektion löscht alle nicht gespeicherten Daten.\n"
                                     "Soll eine neue Lektion geladen werden?"),
                      MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Laden bestätigen"), MsgDefault::Negative)
                == MsgResult::Yes)
            frmFileHandler::Show(window());
        AppState.loadPurpose = 0;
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
        if (AppState.editor.activeList == 1)
            EditorLists_SubItems_Save();
        Export_ShowDialogue(window());
        return isOpen();
    case 14:
        Import_ShowDialogue(window());
        return isOpen();
    default:
        break;
    }
    return false;
}

void EditorPage::saveUnit()
{
    // The file always holds what the grids show.
    Editor_GridsToUnitVocs();
    if (!incompleteRowsConfirmed())
        return;
    // The incomplete sub entries are not written; they come back should the unit not be
    // saved after all (the lesson manager cancelled, a failed write).
    std::vector<std::pair<size_t, std::vector<SubItem>>> incomplete;
    for (const SubItemPlace &at : EditorLists_IncompleteSubItems(UnitVocs)) {
        if (incomplete.empty() || incomplete.back().first != size_t(at.main))
            incomplete.emplace_back(size_t(at.main), UnitVocs[size_t(at.main)].SubItems);
    }
    EditorLists_DropIncompleteSubItems(UnitVocs);
    const bool wasChanged = AppState.editor.changed;
    AppState.editor.changed = true; // a save, and only a save, clears it

    AppState.loadPurpose = 1;
    const QString path = AppState.editor.unitPath;
    // A file deleted meanwhile (in the lesson manager) is not there to be overwritten:
    // the unit is saved as a new one.
    const bool fileExists = !path.isEmpty() && QFileInfo::exists(AppInfo.usersDir + QLatin1Char('/') + path);
    const bool sameFile = fileExists
        && MsgBox(QStringLiteral("Die Lektion\n\"") + path
                      + QStringLiteral("\"\nexistiert bereits.\n\nSollen die Änderungen in derselben Datei "
                                       "gespeichert werden (JA) oder in einer neuen Datei (NEIN)?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Speichern bestätigen"))
            == MsgResult::Yes;
    if (sameFile) {
        // The same file: the user is asked whether its progress goes too.
        if (Files_SaveUnit(AppInfo.usersDir + QLatin1Char('/') + path, false, 2))
            Editor_StatusOutPut_FileName();
    } else {
        frmFileHandler::Show(window());
    }
    AppState.loadPurpose = 0;

    const bool saved = !AppState.editor.changed;
    if (!saved) {
        AppState.editor.changed = wasChanged;
        for (auto &[main, subs] : incomplete) {
            if (main < UnitVocs.size())
                UnitVocs[main].SubItems = std::move(subs);
        }
    } else if (!incomplete.empty() && MainIndexofSubItems >= 0) {
        // The secondary grid shows what was written.
        EditorLists_SubItems_Load();
    }
    FGList[0]->setFocus();
}

bool EditorPage::incompleteRowsConfirmed()
{
    const std::vector<SubItemPlace> places = EditorLists_IncompleteSubItems(UnitVocs);
    if (places.empty())
        return true;
    const int n = int(places.size());
    const QString count = n == 1 ? QStringLiteral("Eine Nebenvokabel ist unvollständig (Fremdsprache oder "
                                                  "Muttersprache fehlt) und wird nicht gespeichert.")
                                 : QStringLiteral("%1 Nebenvokabeln sind unvollständig (Fremdsprache oder "
                                                  "Muttersprache fehlt) und werden nicht gespeichert.")
                                       .arg(n);
    if (MsgBox(count
                   + QStringLiteral("\n\nSoll die Lektion trotzdem gespeichert werden?\n"
                                    "Wählen Sie \"Nein\", um zur ersten unvollständigen Zeile zurückzukehren."),
               MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Speichern bestätigen"), MsgDefault::Negative)
        == MsgResult::Yes)
        return true;
    // Back to the first incomplete row: its main row, then the row in the secondary grid.
    if (InputMode == 1)
        Editor_ChangeMode(1);
    const SubItemPlace first = places.front();
    FGList[0]->setCurrentCell({ first.main + 1, 1 });
    EditorLists_SubItems_Load();
    FGList[1]->setCurrentCell({ first.sub + 1, 1 });
    FGList[1]->setFocus();
    AppState.editor.activeList = 1;
    return false;
}

bool EditorPage::keyPreview(QKeyEvent *event)
{
    if (!isOpen())
        return false;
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

// ---- Opening, closing, filling ------------------------------------------------------------

void EditorPage::Editor_New()
{
    picEditorGUI->show();
    setButtonsOpen(true);
    EditorLists_Clear();
    m_quietInput = true;
    TXTInput[0]->clear();
    TXTInput[1]->clear();
    m_quietInput = false;
    AppState.editor.unitPath.clear();
    AppState.editor.props.Description.clear();
    AppState.editor.props.Intro.clear();
    AppState.editor.props.Created = Unit_Today();
    AppState.editor.props.LastTest = QStringLiteral("00.00.0000");
    AppState.editor.activeList = 0;
    MainIndexofSubItems = -1;
    Editor_StatusOutPut_FileName();
    const bool keyHelp = User_IsLoggedIn() && CurrentUser().buttonHelpActive == 1;
    m_host->Page_ShowKeyHelpBar(keyHelp);
    DeadKeyState = 0;
    InputMode = -1;
    Editor_ChangeMode(1);
}

bool EditorPage::Editor_Close(bool sendMsgBox)
{
    if (sendMsgBox && AppState.editor.changed
        && MsgBox(QStringLiteral("Soll der Editor wirklich geschlossen werden?\n"
                                 "Dabei gehen alle nicht gespeicherten Daten verloren!"),
                  MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Schließen bestätigen..."),
                  MsgDefault::Negative)
            != MsgResult::Yes)
        return false;
    picEditorGUI->hide();
    setButtonsOpen(false);
    if (m_palette)
        m_palette->close();
    AppState.editor.unitPath.clear();
    Status_OutPut(QString());
    m_host->Page_ShowKeyHelpBar(false);
    return true;
}

void EditorPage::EditorLists_Clear()
{
    EditorLists_ClearList(0);
    EditorLists_ClearList(1);
}

void EditorPage::EditorLists_ClearList(int listIndex)
{
    VocGrid *grid = FGList[size_t(listIndex)];
    // The cell the caption field named is gone with the rows.
    TXTCell[size_t(listIndex)]->clear();
    m_quietCells = true;
    grid->grid()->clearList();
    grid->setCurrentCell({ 1, 1 });
    m_quietCells = false;
}

void EditorPage::EditorLists_AddRow(int listIndex)
{
    FGList[size_t(listIndex)]->grid()->addRow();
    if (listIndex == 0) {
        UnitVocs.push_back(Unit_NewVocs().front());
    } else {
        const int main = FGList[0]->Row() - 1;
        if (main >= 0 && size_t(main) < UnitVocs.size())
            UnitVocs[size_t(main)].SubItems.emplace_back();
    }
}

bool EditorPage::EditorLists_RowIsEmpty(int row, int listIndex) const
{
    if (row < 1)
        return false; // the header row
    const VocGridModel *m = FGList[size_t(listIndex)]->grid();
    return row > m->Rows() || EditorLists_TextsEmpty(m->rowTexts(row));
}

namespace {
// The user's fonts for the four columns, when they are not all the standard font.
std::optional<std::array<QFont, 4>> userColumnFonts()
{
    if (!Settings_Font_UserHasChanged())
        return std::nullopt;
    std::array<QFont, 4> fonts;
    for (int k = 0; k < 4; ++k)
        fonts[size_t(k)] = Font_FromSetting(Font_OfKind(k));
    return fonts;
}
} // namespace

void EditorPage::Editor_ArrayLoadToGUI()
{
    // The secondary grid shows nothing of the new unit yet: it must not be written back.
    MainIndexofSubItems = -1;
    std::vector<GridRowTexts> rows;
    rows.reserve(UnitVocs.size());
    for (const MainVoc &m : UnitVocs)
        rows.push_back(EditorLists_RowOf(m));
    // Every row appended beyond the first two has its (empty) entry behind the unit's.
    const size_t loaded = UnitVocs.size();
    for (size_t k = 2; k < loaded; ++k)
        UnitVocs.push_back(Unit_NewVocs().front());
    VocGridModel *m = FGList[0]->grid();
    m_quietCells = true;
    m->setRows(std::move(rows));
    if (const auto fonts = userColumnFonts())
        m->setFilledFonts(*fonts);
    m_quietCells = false;
    // The first row becomes current as after a fresh start: its sub entries are shown.
    FGList[0]->setCurrentCell({ 1, 1 });
    if (InputMode != 1)
        cellEntry(0);
    // The cell entry leaves the secondary grid alone while the lesson manager or the
    // import window is open; it must belong to row 1 all the same, or whatever is typed
    // into it would belong to no main entry.
    if (MainIndexofSubItems != 0)
        EditorLists_SubItems_Load();
    Editor_StatusOutPut_FileName();
}

void EditorPage::EditorLists_SubItems_Load()
{
    SubItemsAreLoading = true;
    MainIndexofSubItems = FGList[0]->Row() - 1;
    EditorLists_ClearList(1);
    if (MainIndexofSubItems >= 0 && size_t(MainIndexofSubItems) < UnitVocs.size()) {
        std::vector<GridRowTexts> rows;
        for (const SubItem &s : UnitVocs[size_t(MainIndexofSubItems)].SubItems)
            rows.push_back(EditorLists_RowOf(s));
        VocGridModel *m = FGList[1]->grid();
        m_quietCells = true;
        m->setRows(std::move(rows));
        if (const auto fonts = userColumnFonts())
            m->setFilledFonts(*fonts);
        FGList[1]->setCurrentCell({ 1, 1 });
        m_quietCells = false;
    }
    SubItemsAreLoading = false;
}

void EditorPage::EditorLists_SubItems_Save()
{
    if (MainIndexofSubItems < 0 || size_t(MainIndexofSubItems) >= UnitVocs.size())
        return;
    UnitVocs[size_t(MainIndexofSubItems)].SubItems = EditorLists_SubItemsFromRows(FGList[1]->grid()->rows());
}

void EditorPage::EditorLists_AllSave()
{
    const std::vector<GridRowTexts> &rows = FGList[0]->grid()->rows();
    const size_t n = std::min(rows.size(), UnitVocs.size());
    for (size_t k = 0; k < n; ++k) {
        MainVoc &m = UnitVocs[k];
        m.Foreign = rows[k][0];
        m.Native = rows[k][1];
        m.Pronun = rows[k][2];
        m.Remark = rows[k][3];
    }
    EditorLists_SubItems_Save();
}

void EditorPage::Editor_GridsToUnitVocs()
{
    if (InputMode == 1)
        Editor_SaveDirectInput();
    // The secondary grid holds the current texts only while it is being worked in; else
    // its entry already has them.
    const int active = AppState.editor.activeList;
    if (active == 0) {
        const int keep = MainIndexofSubItems;
        MainIndexofSubItems = -1;
        EditorLists_AllSave();
        MainIndexofSubItems = keep;
    } else {
        EditorLists_AllSave();
    }
}

void EditorPage::Editor_StatusOutPut_FileName()
{
    Status_OutPut(isOpen() ? Editor_StatusText(AppState.editor.unitPath) : QString());
}

// ---- Modes --------------------------------------------------------------------------------

void EditorPage::Editor_ChangeMode(int forcedMode)
{
    const int a = AppState.editor.activeList;
    const bool toList = forcedMode == 1 || (forcedMode == 0 && InputMode == 1);
    const bool toDirect = forcedMode == 0 && InputMode == 0;
    if (toDirect) {
        InputMode = 1;
        LastListRow = FGList[size_t(a)]->Row();
        LastListCol = FGList[size_t(a)]->Col();
        InputLine *input = TXTInput[size_t(a)];
        input->setReadOnly(false);
        setBackground(input, kLightGrey);
        QString text = input->toPlainText();
        if (text.endsWith(QLatin1Char('|')))
            text.chop(1);
        m_quietInput = true;
        input->setPlainText(text);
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
    grid->setCurrentCell({ LastListRow, LastListCol });
    grid->grid()->setTextMatrix(LastListRow, LastListCol, TXTInput[size_t(a)]->toPlainText());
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

// ---- Fonts --------------------------------------------------------------------------------

void EditorPage::Editor_SetFont(int listIndex)
{
    VocGrid *grid = FGList[size_t(listIndex)];
    const GridCell at = grid->current();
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
    if (!m_palette) {
        m_palette = new FRMKeys(window());
        m_palette->clicked = [this](QChar c) { Keys_Insert(c); };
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
    if (InputMode == 0) {
        VocGrid *grid = FGList[size_t(a)];
        const GridCell at = grid->current();
        grid->grid()->setTextMatrix(at.row, at.col, grid->grid()->TextMatrix(at.row, at.col) + c);
        window()->activateWindow();
        grid->setFocus();
        TXTInput[size_t(a)]->setMirror(mirrorText(a));
    } else if (InputMode == 1) {
        TXTInput[size_t(a)]->textCursor().insertText(QString(c));
        window()->activateWindow();
        TXTInput[size_t(a)]->setFocus();
    }
}

// ---- What the lesson manager calls ----------------------------------------------------------

EditorPage *Editor_Page()
{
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
    return m_palette.data();
}
