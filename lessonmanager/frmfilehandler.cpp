#include "lessonmanager/frmfilehandler.h"

#include "study/frmresult.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/guipictures.h"
#include "base/guipropertyboxes.h"
#include "base/guitwips.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/status.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/foldertree.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanager/unitlist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The window's sizes are its outer sizes (9105 wide, 4485 or 6270 high); the client area
// is what a fixed border and the caption leave of them.
constexpr int kClientWidth = 9105 - 30;
constexpr int kCollapsedHeight = 4485 - 405;
constexpr int kExpandedHeight = 6270 - 405;
constexpr int kNotesLimit = 1000;

const QString kNoDescription = QStringLiteral("[Keine Beschreibung verfügbar.]");
const QString kNoNotes = QStringLiteral("[Kein Hinweis verfügbar.]");
const QString kDamaged = QStringLiteral("(Datei beschädigt)");

// Tree nodes and list items sort by their shown text, as every list a user reads
// (FolderTree_NameLess): case ignored, numbers by their value.
class NameItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return FolderTree_NameLess(text(column), other.text(column));
    }
};

QIcon picture(const char *name, int size = 16)
{
    return QIcon(Gui_Picture(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)), QSize(size, size)));
}

// Notes are kept with CR LF breaks; the box shows them with plain LF.
QString notesForBox(const QString &notes)
{
    QString t = notes;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace

// The window is disabled while it works (building the tree, listing, a button's action);
// its controls come back enabled with the focus where it was, without that counting as
// the user moving the focus.
class frmFileHandler::Busy {
public:
    explicit Busy(frmFileHandler *w)
        : m_w(w)
    {
        if (m_w->m_busy++ == 0) {
            m_focus = m_w->focusWidget();
            m_w->setEnabled(false);
        }
    }
    ~Busy()
    {
        if (--m_w->m_busy > 0)
            return;
        m_w->setEnabled(true);
        if (m_focus && m_focus->isVisibleTo(m_w) && m_focus->isEnabled()) {
            const bool quiet = m_w->m_quiet;
            m_w->m_quiet = true;
            m_focus->setFocus(Qt::OtherFocusReason);
            m_w->m_quiet = quiet;
        }
    }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    frmFileHandler *m_w;
    QPointer<QWidget> m_focus;
};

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
    placeTwips(lvFileList, 2280, 360, 6795, 2415);
    lvFileList->setColumnCount(4);
    lvFileList->setHeaderLabels(
        { QStringLiteral("Lektion"), QStringLiteral("Erstellt"), QStringLiteral("Abfrage"), QStringLiteral("Anzahl") });
    lvFileList->setRootIsDecorated(false);
    lvFileList->setUniformRowHeights(true);
    lvFileList->setAllColumnsShowFocus(true);
    lvFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFileList->setColumnWidth(0, 200);
    lvFileList->setColumnWidth(1, 80);
    lvFileList->setColumnWidth(2, 80);
    lvFileList->setColumnWidth(3, 60);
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
    placeTwips(txtFileName, 3300, 2940, 4320, 315);
    lblLabel[2]->setBuddy(txtFileName);
    connect(txtFileName, &QLineEdit::textChanged, this, &frmFileHandler::txtFileName_Change);
    connect(txtFileName, &QLineEdit::returnPressed, this, [this] {
        if (cmdAction[0]->isEnabled())
            cmdAction_Click(0);
    });

    CheckTendency = new QCheckBox(QStringLiteral("Tendenz-Datei neu anlegen (empfohlen)"), this);
    CheckTendency->setObjectName(QStringLiteral("CheckTendency"));
    placeTwips(CheckTendency, 3300, 3360, 4320, 240);
    CheckTendency->setChecked(true);
    CheckTendency->setEnabled(false);
    CheckOnlyUnknown = new QCheckBox(QStringLiteral("Nur ungekonnte Vokabeln der letzten Abfrage."), this);
    CheckOnlyUnknown->setObjectName(QStringLiteral("CheckOnlyUnknown"));
    placeTwips(CheckOnlyUnknown, 3300, 3600, 4320, 240);
    CheckOnlyUnknown->setEnabled(false);
    CheckOnlyUnknown->hide();

    static const char *const captions[] = { "&Laden", "&Abbrechen", "&Details >>" };
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        b->setAutoDefault(false);
        placeTwips(b, 7740, 2820 + 420 * i, 1335, 375);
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
    for (int i = 0; i < 2; ++i) {
        Line[size_t(i)] = new QFrame(this);
        Line[size_t(i)]->setObjectName(QStringLiteral("Line_%1").arg(i));
        placeTwips(Line[size_t(i)], 0, 4140 + 15 * i, kClientWidth, 15);
        Line[size_t(i)]->setAutoFillBackground(true);
        QPalette p = Line[size_t(i)]->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : QColor(255, 255, 255));
        Line[size_t(i)]->setPalette(p);
    }

    Frame1 = new QGroupBox(QStringLiteral("Eigenschaften"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 0, 4200, kClientWidth, 1635);
    Frame1->hide();

    lblLabel[0] = new QLabel(QStringLiteral("Kurzbeschreibung:"), Frame1);
    lblLabel[0]->setGeometry(8, 21, 96, 17);
    txtProperty0 = new QLineEdit(Frame1);
    txtProperty0->setObjectName(QStringLiteral("txtProperty_0"));
    txtProperty0->setGeometry(106, 19, Frame1->width() - 114, 21);
    txtProperty0->setMaxLength(100);
    lblLabel[0]->setBuddy(txtProperty0);

    lblLabel[1] = new QLabel(QStringLiteral("Benutzerhinweise:"), Frame1);
    lblLabel[1]->setGeometry(8, 47, 96, 17);
    txtProperty1 = new QPlainTextEdit(Frame1);
    txtProperty1->setObjectName(QStringLiteral("txtProperty_1"));
    txtProperty1->setGeometry(106, 45, 300, Frame1->height() - 53);
    txtProperty1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProperty1->setTabChangesFocus(true);
    lblLabel[1]->setBuddy(txtProperty1);

    Label1 = new QLabel(QStringLiteral("Die Benutzerhinweise sind der richtige Ort für Urheberrechts- und "
                                       "Quellenangaben zu dieser Lektion."),
                        Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(416, 45, Frame1->width() - 424, Frame1->height() - 53);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    new PropertyBoxGuard(txtProperty0, txtProperty1, kNotesLimit);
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
        txtProperty1->setPlainText(notesForBox(AppState.editor.props.Intro));
        CheckTendency->show();
    } else {
        cmdAction[0]->setText(QStringLiteral("&Laden"));
        txtFileName->setReadOnly(true);
        p.setColor(QPalette::Base, QColor(192, 192, 192));
        txtProperty0->setReadOnly(true);
        txtProperty1->setReadOnly(true);
        CheckTendency->hide();
        CheckOnlyUnknown->setVisible(purpose == 3 || purpose == 4);
    }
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

// ---- Tree and list -------------------------------------------------------------------------

QTreeWidgetItem *frmFileHandler::addFolderNode(QTreeWidgetItem *parent, const QString &name)
{
    auto *node = parent ? new NameItem(parent) : new NameItem(tvTreeView);
    node->setText(0, name);
    node->setIcon(0, m_folderIcon);
    return node;
}

QString frmFileHandler::selectedFolder() const
{
    QStringList names;
    for (const QTreeWidgetItem *n = tvTreeView->currentItem(); n; n = n->parent())
        names.prepend(n->text(0));
    return names.join(QLatin1Char('/'));
}

bool frmFileHandler::rootIsSelected() const
{
    const QTreeWidgetItem *n = tvTreeView->currentItem();
    return !n || !n->parent();
}

QString frmFileHandler::selectedUnitText() const
{
    const QTreeWidgetItem *item = lvFileList->currentItem();
    return item ? item->text(0) : QString();
}

QStringList frmFileHandler::listedUnits() const
{
    QStringList names;
    for (int i = 0; i < lvFileList->topLevelItemCount(); ++i)
        names << lvFileList->topLevelItem(i)->text(0);
    return names;
}

void frmFileHandler::FileStructure_Load()
{
    Busy busy(this);
    Status_OutPut(QStringLiteral("Lade Verzeichnislisten..."));
    m_quiet = true;
    tvTreeView->clear();
    lvFileList->clear();
    const FolderTree tree = FolderTree_Read(AppInfo.usersDir, CurrentUser().name);
    std::vector<QTreeWidgetItem *> nodes;
    for (const FolderNode &n : tree.nodes)
        nodes.push_back(addFolderNode(n.parent < 0 ? nullptr : nodes[size_t(n.parent)], n.name));
    if (tree.failed) {
        FileFailure failure = tree.failure;
        failure.description += QStringLiteral(" - \"") + tree.failedDir + QLatin1Char('"');
        Error_Report(QStringLiteral("Fehler beim Einlesen der Dateistruktur"),
                     QStringLiteral("frmFileHandler_Files_GetAll(") + LessonManager_FolderPath(CurrentUser().name)
                         + QStringLiteral("/)"),
                     failure.details(), 0);
    }
    tvTreeView->expandAll();
    Status_OutPut(QString());
    tvTreeView->setCurrentItem(nodes.front());
    m_quiet = false;
    Files_UnitsGetAll();
    tvTreeView->sortItems(0, Qt::AscendingOrder);
}

void frmFileHandler::Files_UnitsGetAll()
{
    tbButtons[4]->setEnabled(false);
    tbButtons[5]->setEnabled(false);
    m_quiet = true;
    lvFileList->clear();
    // The status line says when an old unit is converted, then shows what it showed before.
    const QString status = Status_Current();
    bool converted = false;
    // Pending events run while the units are read, every few milliseconds: a round of the
    // event loop before each of thousands of units would take longer than the reading.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const auto letEventsRun = [&sinceEvents] {
        QCoreApplication::processEvents();
        sinceEvents.restart();
    };
    // The first screenful of units is shown as soon as it is read, the rest in one go
    // when all are read.
    constexpr int kFirstRows = 30;
    QList<QTreeWidgetItem *> items;
    qsizetype shown = 0;
    const UnitListing listing = UnitList_Read(
        LessonManager_FolderPath(selectedFolder()),
        [&] {
            if (sinceEvents.elapsed() >= 10)
                letEventsRun();
        },
        [&converted] {
            converted = true;
            Status_OutPut(QStringLiteral("Konvertiere Datei..."));
        },
        [&](const UnitRow &row) {
            // A damaged unit is listed so that it can be renamed, moved or deleted; the
            // mark takes the place of its header values.
            auto *item = row.damaged
                ? new NameItem({ row.name, kDamaged, QString(), QString() })
                : new NameItem({ row.name, row.created, row.lastTest, QString::number(row.count) });
            item->setIcon(0, m_unitIcon);
            item->setData(0, Qt::UserRole, row.damaged);
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            items << item;
            if (items.size() == kFirstRows) {
                lvFileList->addTopLevelItems(items);
                shown = items.size();
                letEventsRun();
            }
        });
    if (converted)
        Status_OutPut(status);
    lvFileList->addTopLevelItems(items.mid(shown));
    if (listing.failed) {
        FileFailure failure = listing.failure;
        failure.description += QStringLiteral(" - \"") + listing.failedFile + QLatin1Char('"');
        if (listing.damagedCount > 1)
            failure.description
                += QStringLiteral(" (und %1 weitere beschädigte Lektionen)").arg(listing.damagedCount - 1);
        Error_Report(QStringLiteral("Fehler beim Konvertieren!"), QStringLiteral("frmFileHandler_Files_UnitsGetAll()"),
                     failure.details(), 0);
    }
    // The units come in the list's order, by name: no sorting needed.
    if (QTreeWidgetItem *first = lvFileList->topLevelItem(0))
        lvFileList->setCurrentItem(first);
    lvFileList->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_quiet = false;
    ToolBarAndButtons_Refresh(1);
}

void frmFileHandler::FileList_Refresh()
{
    Status_OutPut(QStringLiteral("Lade Lektionenstruktur..."));
    {
        Busy busy(this);
        Files_UnitsGetAll();
    }
    Status_OutPut(QString());
    ToolBarAndButtons_Refresh(0);
}

void frmFileHandler::FileList_GotoUpperDir()
{
    QTreeWidgetItem *node = tvTreeView->currentItem();
    if (!node || !node->parent())
        return;
    m_quiet = true;
    tvTreeView->setCurrentItem(node->parent());
    m_quiet = false;
    FileList_Refresh();
}

void frmFileHandler::ToolBarAndButtons_Refresh(int ElementID)
{
    const bool sourceMarked = !SourceFile.SourcePath.isEmpty();
    if (ElementID == 0) {
        cmdAction[0]->setEnabled(false);
        CheckTendency->setEnabled(false);
        CheckOnlyUnknown->setEnabled(false);
        txtFileName->clear();
        if (AppState.loadPurpose != 1)
            FileWDU_ShowProperties();
        const bool root = rootIsSelected();
        tbButtons[1]->setEnabled(!root);
        tbButtons[2]->setEnabled(true);
        for (int p : { 4, 5, 10 })
            tbButtons[size_t(p)]->setEnabled(false);
        tbButtons[6]->setEnabled(sourceMarked);
        tbButtons[7]->setEnabled(!root);
        tbButtons[8]->setEnabled(!root);
        return;
    }
    const bool filled = lvFileList->topLevelItemCount() > 0;
    for (int p : { 4, 5, 7, 8, 10 })
        tbButtons[size_t(p)]->setEnabled(filled);
    tbButtons[6]->setEnabled(sourceMarked);
    cmdAction[0]->setEnabled(filled);
    if (filled) {
        txtFileName->setText(selectedUnitText());
        if (AppState.loadPurpose == 1) {
            CheckTendency->setEnabled(true);
            CheckTendency->setChecked(true);
        }
    } else {
        CheckTendency->setEnabled(false);
    }
}

void frmFileHandler::FileWDU_ShowProperties()
{
    const QString name = txtFileName->text();
    if (name.trimmed().isEmpty()) {
        txtProperty0->clear();
        txtProperty1->clear();
        return;
    }
    // A unit the listing found damaged is not read again: the listing reported it.
    const QTreeWidgetItem *item = lvFileList->currentItem();
    if (item && item->text(0) == name && item->data(0, Qt::UserRole).toBool()) {
        txtProperty0->setText(kDamaged);
        txtProperty1->setPlainText(kNoNotes);
        return;
    }
    const QString unit = LessonManager_UnitPath(selectedFolder(), name);
    const QString description = FileWDU_GetPropDescription(unit);
    // A unit that has gone since it was listed is reported once, by the first reader.
    const QString notes = QFileInfo(unit).isFile() ? Text_HashToBreaks(FileWDU_GetPropIntro(unit)) : QString();
    txtProperty0->setText(description.isEmpty() ? kNoDescription : description);
    txtProperty1->setPlainText(notes.isEmpty() ? kNoNotes : notesForBox(notes));
}

void frmFileHandler::FileWDU_CheckIfWD1Available()
{
    const bool available = File_Exists(LessonManager_FolderPath(selectedFolder()) + QLatin1Char('/')
                                       + txtFileName->text() + QStringLiteral(".wd1"));
    CheckOnlyUnknown->setEnabled(available);
    if (!available)
        CheckOnlyUnknown->setChecked(false);
}

void frmFileHandler::tvTreeView_NodeClick()
{
    FileList_Refresh();
}

void frmFileHandler::lvFileList_ItemClick()
{
    ToolBarAndButtons_Refresh(1);
    const int purpose = AppState.loadPurpose;
    if (purpose != 1)
        FileWDU_ShowProperties();
    if (purpose == 3 || purpose == 4)
        FileWDU_CheckIfWD1Available();
}

void frmFileHandler::txtFileName_Change()
{
    const QString text = txtFileName->text();
    cmdAction[0]->setEnabled(!text.isEmpty());
    if (AppState.loadPurpose == 1 && lvFileList->topLevelItemCount() > 0) {
        // The box can be switched off only when the name overwrites an existing unit (in
        // any case, with or without the extension typed).
        const bool existing = listedUnits().contains(LessonManager_UnitName(text), Qt::CaseInsensitive);
        CheckTendency->setEnabled(existing);
        CheckTendency->setChecked(true);
    }
}


bool frmFileHandler::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!txtProperty1) // still being built
        return QDialog::eventFilter(watched, event);
    if (type == QEvent::FocusIn && (watched == tvTreeView || watched == lvFileList)) {
        // Coming back to the window (after a message box, from another program) is no move
        // of the focus between the panes.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (!m_quiet && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            FocusedElement = watched == tvTreeView ? 0 : 1;
            ToolBarAndButtons_Refresh(FocusedElement);
        }
    } else if (type == QEvent::MouseButtonPress) {
        if (watched == tvTreeView->viewport())
            tvTreeView->setProperty("handled", false);
        else if (watched == lvFileList->viewport())
            lvFileList->setProperty("handled", false);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The buttons -----------------------------------------------------------------------

void frmFileHandler::cmdAction_Click(int index)
{
    Busy busy(this);
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (index == 2) {
        setExpanded(!m_expanded);
        return;
    }
    const QString folder = selectedFolder();
    switch (AppState.loadPurpose) {
    case 1: {
        if (!Name_IsValid(txtFileName->text())) {
            MsgBox(QStringLiteral("Der Name enthält ein oder mehrere unzulässige Zeichen:\n/ \\ * \" ? | < > :"),
                   MsgButtons::OK, MsgIcon::Critical);
            return;
        }
        // A name that differs from an existing unit only in case is that unit: the save
        // goes to its file, after the overwrite question.
        const QString name = LessonManager_ExistingUnitName(folder, LessonManager_UnitName(txtFileName->text()));
        // Taken before the box shows the name: a change of its text ticks it again.
        const bool newTendency = CheckTendency->isChecked();
        if (name != txtFileName->text())
            txtFileName->setText(name);
        Files_SaveUnitForEditor(LessonManager_UnitPath(folder, name), txtProperty0->text(), txtProperty1->toPlainText(),
                                newTendency);
        break;
    }
    case 2:
        Files_LoadUnitForEditor();
        break;
    case 3:
        Files_AddUnitForTest(LessonManager_UnitPath(folder, txtFileName->text()), CheckOnlyUnknown->isChecked());
        break;
    case 4:
        Files_LoadUnitForLearning();
        break;
    default:
        break;
    }
    done(QDialog::Accepted);
}

void frmFileHandler::Files_LoadUnitForEditor()
{
    ::Files_LoadUnitForEditor(LessonManager_UnitPath(selectedFolder(), LessonManager_UnitName(txtFileName->text())));
}

void frmFileHandler::Files_LoadUnitForLearning()
{
    ::Files_LoadUnitForLearning(LessonManager_UnitPath(selectedFolder(), LessonManager_UnitName(txtFileName->text())),
                                CheckOnlyUnknown->isChecked());
}

void frmFileHandler::Tends_Show()
{
    // The review window's overview mode shows the logged results of the selected unit.
    Study_ShowProgressOverview(selectedFolder() + QLatin1Char('/') + selectedUnitText() + QStringLiteral(".wdu"));
}

// ---- The toolbar ---------------------------------------------------------------------------

void frmFileHandler::tbToolBar_ButtonClick(int position)
{
    if (position < 1 || position > 10 || !tbButtons[size_t(position)]->isEnabled() || m_busy > 0)
        return;
    Busy busy(this);
    switch (position) {
    case 1:
        FileList_GotoUpperDir();
        break;
    case 2:
        Files_CreateDir();
        break;
    case 4:
        Files_CutSelectedFile();
        break;
    case 5:
        Files_CopySelectedFile();
        break;
    case 6:
        Files_PasteSourceFile();
        break;
    case 7:
        Files_KillFileOrDir();
        break;
    case 8:
        Files_RenameFileOrDir();
        break;
    case 10:
        Tends_Show();
        break;
    default:
        break;
    }
}

void frmFileHandler::Files_CreateDir()
{
    const QString name = FileOps_CreateDir(selectedFolder());
    if (name.isEmpty())
        return;
    QTreeWidgetItem *node = addFolderNode(tvTreeView->currentItem(), name);
    node->setExpanded(true);
    m_quiet = true;
    tvTreeView->setCurrentItem(node);
    lvFileList->clear();
    m_quiet = false;
    tvTreeView->sortItems(0, Qt::AscendingOrder);
    // Another folder is selected: the folder buttons follow it (going up is possible now),
    // and the unit buttons the empty list when the list has the focus.
    ToolBarAndButtons_Refresh(0);
    if (FocusedElement == 1)
        ToolBarAndButtons_Refresh(1);
}

void frmFileHandler::Files_CutSelectedFile()
{
    QTreeWidgetItem *item = lvFileList->currentItem();
    if (!item)
        return;
    SourceFile = { selectedFolder() + QLatin1Char('/') + item->text(0) + QStringLiteral(".wdu"), false };
    m_quiet = true;
    delete item;
    m_quiet = false;
    ToolBarAndButtons_Refresh(1);
}

void frmFileHandler::Files_CopySelectedFile()
{
    const QString unit = selectedUnitText();
    if (!unit.isEmpty())
        SourceFile = { selectedFolder() + QLatin1Char('/') + unit + QStringLiteral(".wdu"), true };
}

void frmFileHandler::Files_PasteSourceFile()
{
    if (FileOps_Paste(SourceFile, selectedFolder(), listedUnits()) != FileOpResult::Cancelled)
        FileList_Refresh();
}

void frmFileHandler::Files_KillFileOrDir()
{
    const QString folder = selectedFolder();
    if (FocusedElement == 0) {
        if (FileOps_KillDir(folder) == FileOpResult::Cancelled)
            return;
        FileStructure_Load();
    } else {
        const QString unit = selectedUnitText();
        if (unit.isEmpty() || FileOps_KillUnit(folder, unit) == FileOpResult::Cancelled)
            return;
        FileList_Refresh();
    }
    SourceFile.SourcePath.clear();
    ToolBarAndButtons_Refresh(0);
}

void frmFileHandler::Files_RenameFileOrDir()
{
    const QString folder = selectedFolder();
    QString newName;
    FileOpResult result = FileOpResult::Cancelled;
    if (FocusedElement == 0) {
        result = FileOps_RenameDir(folder, &newName);
        if (result == FileOpResult::Done) {
            QTreeWidgetItem *node = tvTreeView->currentItem();
            node->setText(0, newName);
            FileOps_FollowRename(SourceFile, folder, selectedFolder());
            node->parent()->sortChildren(0, Qt::AscendingOrder);
        }
    } else {
        const QString unit = selectedUnitText();
        if (unit.isEmpty())
            return;
        result = FileOps_RenameUnit(folder, unit, &newName);
        if (result == FileOpResult::Done) {
            lvFileList->currentItem()->setText(0, newName);
            txtFileName->setText(newName);
            FileOps_FollowRename(SourceFile, folder + QLatin1Char('/') + unit + QStringLiteral(".wdu"),
                                 folder + QLatin1Char('/') + newName + QStringLiteral(".wdu"));
        }
    }
    // A failed rename closes the window.
    if (result == FileOpResult::Failed)
        closeAtOnce();
}
