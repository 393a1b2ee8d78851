// The lesson manager's window: building it, opening and closing it, and its details pane.
// The folder tree and the unit list are filled in frmfilehandlerlists.cpp, the buttons
// and the toolbar run in frmfilehandlercommands.cpp.

#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/frmfilehandlerparts.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/guipictures.h"
#include "base/guipropertiespanel.h"
#include "base/guitwips.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/lessonmanager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The window's sizes are its outer sizes (9105 wide, 4485 high or, expanded, 6270 and the
// row of the language choices); the client area is what a fixed border and the caption
// leave of them.
constexpr int kClientWidth = 9105 - 30;
constexpr int kCollapsedHeight = 4485 - 405;
constexpr int kLanguageRow = 405;
constexpr int kExpandedHeight = 6270 + kLanguageRow - 405;

QIcon picture(const char *name, int size = 16)
{
    return QIcon(Gui_Picture(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)), QSize(size, size)));
}

} // namespace

frmFileHandler::frmFileHandler(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFileHandler"));
    setWindowTitle(QStringLiteral("Lektionen verwalten"));
    setModal(true);
    setFont(Gui_ProgramFont());
    setFixedSize(twips(kClientWidth), twips(kCollapsedHeight));
    m_folderIcon = picture("folder");
    m_unitIcon = picture("unit");

    buildToolBar();
    buildLists();
    buildProperties();

    setTabOrder(tvTreeView, lvFileList);
    setTabOrder(lvFileList, txtFileName);
    setTabOrder(txtFileName, CheckTendency);
    setTabOrder(CheckTendency, CheckOnlyUnknown);
    setTabOrder(CheckOnlyUnknown, cmdAction[0]);
    setTabOrder(cmdAction[0], cmdAction[1]);
    setTabOrder(cmdAction[1], cmdAction[2]);
    setTabOrder(cmdAction[2], txtProperty0);
    setTabOrder(txtProperty0, txtProperty1);
    setTabOrder(txtProperty1, cmbLanguage[0]);
    setTabOrder(cmbLanguage[0], cmbLanguage[1]);
}

frmFileHandler::~frmFileHandler()
{
    if (!m_unloaded)
        Form_Unload();
}

void frmFileHandler::Show(QWidget *parent)
{
    if (!User_IsLoggedIn())
        return;
    frmFileHandler dlg(parent);
    dlg.Form_Load();
    dlg.exec();
}

// ---- Building the window ----------------------------------------------------------------

void frmFileHandler::buildToolBar()
{
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setGeometry(0, 0, width(), twips(360));
    tbToolBar->setIconSize(QSize(20, 20));
    tbToolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 2px; padding: 0px; } QToolButton { padding: 0px; }"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button {
        int position;
        const char *picture;
        const char *tip;
    };
    static const Button buttons[] = {
        { 1, "tb_up", "Ins übergeordneten Verzeichnis wechseln" },
        { 2, "tb_newfolder", "Neues Verzeichnis erstellen" },
        { 4, "tb_cut", "Ausschneiden" },
        { 5, "tb_copy", "Kopieren" },
        { 6, "tb_paste", "Einfügen" },
        { 7, "tb_delete", "Löschen" },
        { 8, "tb_rename", "Umbenennen" },
        { 10, "tb_progress", "Lernfortschritt ansehen" },
    };
    int next = 1;
    for (const Button &b : buttons) {
        for (; next < b.position; ++next)
            tbButtons[size_t(next)] = tbToolBar->addSeparator();
        // The text is what a screen reader names the picture button by.
        QAction *a = tbToolBar->addAction(picture(b.picture, 20), QString::fromUtf8(b.tip));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setObjectName(QStringLiteral("tbButton_%1").arg(b.position));
        connect(a, &QAction::triggered, this, [this, p = b.position] { tbToolBar_ButtonClick(p); });
        tbButtons[size_t(b.position)] = a;
        next = b.position + 1;
    }
    for (int p : { 1, 4, 5, 6, 7, 8, 10 })
        tbButtons[size_t(p)]->setEnabled(false);
}

void frmFileHandler::buildLists()
{
    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setAccessibleName(QStringLiteral("Ordner"));
    placeTwips(tvTreeView, 0, 360, 2235, 3675);
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setColumnCount(1);
    tvTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    tvTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTreeView->setIndentation(14);

    lvFileList = new QTreeWidget(this);
    lvFileList->setObjectName(QStringLiteral("lvFileList"));
    lvFileList->setAccessibleName(QStringLiteral("Lektionen"));
    // The list and the buttons keep 120 twips (8 pixels) from the right border.
    placeTwips(lvFileList, 2280, 360, 6675, 2415);
    lvFileList->setColumnCount(5);
    lvFileList->setHeaderLabels(
        { QStringLiteral("Lektion"), QStringLiteral("Erstellt"), QStringLiteral("Abfrage"), QStringLiteral("Anzahl"),
          QStringLiteral("Fällig") });
    lvFileList->setRootIsDecorated(false);
    lvFileList->setUniformRowHeights(true);
    lvFileList->setAllColumnsShowFocus(true);
    lvFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFileList->setColumnWidth(0, 160); // all five columns fit beside a vertical scroll bar
    lvFileList->setColumnWidth(1, 80);
    lvFileList->setColumnWidth(2, 80);
    lvFileList->setColumnWidth(3, 55);
    lvFileList->setColumnWidth(4, 50);
    QHeaderView *header = lvFileList->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    // A click on a column sorts by it, always ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        lvFileList->sortItems(column, Qt::AscendingOrder);
        lvFileList->header()->setSortIndicator(column, Qt::AscendingOrder);
    });

    for (QTreeWidget *pane : { tvTreeView, lvFileList }) {
        pane->installEventFilter(this);
        pane->viewport()->installEventFilter(this);
        addShortcuts(pane);
    }
    onChoice(tvTreeView, &frmFileHandler::tvTreeView_NodeClick);
    onChoice(lvFileList, &frmFileHandler::lvFileList_ItemClick);
    // Enter or a double click on a unit does what the first button does.
    connect(lvFileList, &QTreeWidget::itemActivated, this, [this] {
        if (cmdAction[0]->isEnabled())
            cmdAction_Click(0);
    });

    lblLabel[2] = new QLabel(QStringLiteral("Dateiname:"), this);
    placeTwips(lblLabel[2], 2280, 2970, 1000, 255);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    placeTwips(txtFileName, 3300, 2940, 4200, 315);
    lblLabel[2]->setBuddy(txtFileName);
    connect(txtFileName, &QLineEdit::textChanged, this, &frmFileHandler::txtFileName_Change);
    connect(txtFileName, &QLineEdit::returnPressed, this, [this] {
        if (cmdAction[0]->isEnabled())
            cmdAction_Click(0);
    });

    CheckTendency = new QCheckBox(QStringLiteral("Tendenz-Datei neu anlegen (empfohlen)"), this);
    CheckTendency->setObjectName(QStringLiteral("CheckTendency"));
    placeTwips(CheckTendency, 3300, 3360, 4200, 240);
    CheckTendency->setChecked(true);
    CheckTendency->setEnabled(false);
    CheckOnlyUnknown = new QCheckBox(QStringLiteral("Nur ungekonnte Vokabeln der letzten Abfrage."), this);
    CheckOnlyUnknown->setObjectName(QStringLiteral("CheckOnlyUnknown"));
    placeTwips(CheckOnlyUnknown, 3300, 3600, 4200, 240);
    CheckOnlyUnknown->setEnabled(false);
    CheckOnlyUnknown->hide();

    static const char *const captions[] = { "&Laden", "&Abbrechen", "&Details >>" };
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        b->setAutoDefault(false);
        placeTwips(b, 7620, 2820 + 420 * i, 1335, 375);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction[size_t(i)] = b;
    }
}

void frmFileHandler::onChoice(QTreeWidget *pane, void (frmFileHandler::*handler)())
{
    // A click, or a move of the current item with the keys, is the NodeClick / ItemClick.
    // The change of the current item during a mouse press and the click that follows are
    // one click (the press clears "handled", see eventFilter).
    connect(pane, &QTreeWidget::currentItemChanged, this, [this, pane, handler](QTreeWidgetItem *current) {
        if (!m_quiet && current) {
            pane->setProperty("handled", true);
            (this->*handler)();
        }
    });
    connect(pane, &QTreeWidget::itemClicked, this, [this, pane, handler] {
        if (!pane->property("handled").toBool())
            (this->*handler)();
        pane->setProperty("handled", false);
    });
}

void frmFileHandler::addShortcuts(QWidget *pane)
{
    struct Key {
        int position;
        QKeySequence keys;
    };
    const Key keys[] = {
        { 1, QKeySequence(Qt::Key_Backspace) },    { 2, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N) },
        { 4, QKeySequence(Qt::CTRL | Qt::Key_X) }, { 5, QKeySequence(Qt::CTRL | Qt::Key_C) },
        { 6, QKeySequence(Qt::CTRL | Qt::Key_V) }, { 7, QKeySequence(Qt::Key_Delete) },
        { 8, QKeySequence(Qt::Key_F2) },
    };
    for (const Key &k : keys) {
        auto *a = new QAction(pane);
        a->setShortcut(k.keys);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, p = k.position] { tbToolBar_ButtonClick(p); });
        pane->addAction(a);
    }
}

void frmFileHandler::buildProperties()
{
    Line = Gui_EngravedDivider(this, 4140, kClientWidth);
    Frame1 = new PropertiesPanel(PropertiesPanel::Arrangement::BesideHintWithLanguages,
                                 QRect(0, 4200, kClientWidth, 1635 + kLanguageRow), this);
    lblLabel[0] = Frame1->labels[0];
    lblLabel[1] = Frame1->labels[1];
    txtProperty0 = Frame1->description;
    txtProperty1 = Frame1->notes;
    Label1 = Frame1->hint;
    cmbLanguage = Frame1->languages;
    for (QComboBox *box : cmbLanguage)
        connect(box, &QComboBox::activated, this, [this] { Languages_Changed(); });
}

void frmFileHandler::setExpanded(bool expanded)
{
    m_expanded = expanded;
    setFixedHeight(twips(expanded ? kExpandedHeight : kCollapsedHeight));
    Frame1->setVisible(expanded);
    cmdAction[2]->setText(expanded ? QStringLiteral("<< &Details") : QStringLiteral("&Details >>"));
}

// ---- Opening and closing -------------------------------------------------------------------

void frmFileHandler::Form_Load()
{
    {
        Busy busy(this);
        setExpanded(DetailsAreShown);
        GUI_Initialize();
        m_aside.emplace();
        Files_SetLessonManagerCloseHook([this] { closeAtOnce(); });
        SourceFile = SourceFileRecord();
        FileStructure_Load();
        txtFileName->clear();
    }
    // The list is where the focus goes first, and its first unit is chosen with it.
    m_quiet = true;
    lvFileList->setFocus(Qt::OtherFocusReason);
    m_quiet = false;
    FocusedElement = 1;
    ToolBarAndButtons_Refresh(1);
    // Saving starts in the name box, empty: the user types the new name at once (the
    // unit list stays the pane the file operations act on). No name is proposed, so that
    // Enter pressed at once cannot aim at an existing unit; a click on a unit still puts
    // its name there.
    if (AppState.loadPurpose == 1) {
        txtFileName->clear();
        txtFileName_Change();
        txtFileName->setFocus(Qt::OtherFocusReason);
    }
}

void frmFileHandler::GUI_Initialize()
{
    centreOnScreen(this);
    const int purpose = AppState.loadPurpose;
    QPalette p = txtFileName->palette();
    if (purpose == 1) {
        cmdAction[0]->setText(QStringLiteral("&Speichern"));
        txtFileName->setReadOnly(false);
        p.setColor(QPalette::Base, Qt::white);
        txtProperty0->setText(AppState.editor.props.Description);
        txtProperty1->setPlainText(FileHandler_NotesForBox(AppState.editor.props.Intro));
        CheckTendency->show();
        Languages_Fill();
        Languages_Show(UnitLanguages_OfUnit(AppState.editor.unitPath), true);
    } else {
        cmdAction[0]->setText(QStringLiteral("&Laden"));
        txtFileName->setReadOnly(true);
        p.setColor(QPalette::Base, QColor(192, 192, 192));
        txtProperty0->setReadOnly(true);
        txtProperty1->setReadOnly(true);
        CheckTendency->hide();
        CheckOnlyUnknown->setVisible(purpose == 3 || purpose == 4);
        Languages_Fill();
        Languages_Show({}, false);
    }
    // Black on the box's own light background, whatever the desktop's colours.
    p.setColor(QPalette::Text, Qt::black);
    txtFileName->setPalette(p);
    cmdAction[0]->setEnabled(false);
}

void frmFileHandler::Form_Unload()
{
    m_unloaded = true;
    Files_SetLessonManagerCloseHook(nullptr);
    if (AppState.loadPurpose == 1 || AppState.loadPurpose == 2)
        LessonManager_ShowEditorFileName();
    DetailsAreShown = m_expanded;
    m_aside.reset();
}

void frmFileHandler::done(int result)
{
    // A unit of a newer format closes the window from inside a button's action, which
    // then ends as well.
    if (m_unloaded)
        return;
    Form_Unload();
    QDialog::done(result);
}

void frmFileHandler::reject()
{
    // Escape closes the window like "&Abbrechen", but not while it works.
    if (m_busy == 0)
        done(QDialog::Rejected);
}

void frmFileHandler::closeAtOnce()
{
    done(QDialog::Rejected);
}
