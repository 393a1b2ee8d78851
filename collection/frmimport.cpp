/*
 * Builds the modal window for importing from the built-in collection: a tree filled from
 * Collection_Nodes, a read-only field with the current node's credits, a homepage link and three
 * buttons. Selection changes run updateButtons, which enables the editor import for exactly one
 * selected lesson and the folder import for one or more. A caller constructs the window, calls
 * Form_Load (which centres it, fills the tree and moves the floating windows aside) and then runs
 * exec, as Collection_OpenImport does; done brings those windows back. The editor import loads the
 * lesson through a temporary file and hands it to the CollectionHost, while the folder import
 * passes every selected key to Collection_ImportAllToUserDir.
 */
#include "collection/frmimport.h"

#include "base/appinfo.h"
#include "base/guipictures.h"
#include "base/guishell.h"
#include "base/guitwips.h"
#include "base/records.h"
#include "collection/collection.h"
#include "collection/collectionhost.h"
#include "lessonfiles/unitfile.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <map>

namespace {

// The window's inner size: 6555 x 6195 twips.
constexpr int kWidth = 6555;
constexpr int kHeight = 6195;

// Each item carries its node's key and picture value under these roles; selectedLessons,
// selectNode and selectedKey read them back.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

// The position and size are in twips relative to `parent`, converted by placeTwips.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    placeTwips(l, left, top, width, height);
    return l;
}

} // namespace

// With a null host, the load step of the editor import returns false, so the lesson never reaches
// an editor.
frmImport::frmImport(QWidget *parent, CollectionHost *host)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import aus Vokabeldatenbank"));
    setModal(true);
    setFont(Gui_ProgramFont());
    setFixedSize(twips(kWidth), twips(kHeight));
    // The indices 1 and 2 match the node picture values that TreeView_LoadDatabase uses to pick an
    // icon.
    m_pictures[1] = QIcon(Gui_Picture(QStringLiteral(":/pictures/folder.svg"), QSize(16, 16)));
    m_pictures[2] = QIcon(Gui_Picture(QStringLiteral(":/pictures/unit.svg"), QSize(16, 16)));

    Frame = new QGroupBox(QStringLiteral("Datenbank"), this);
    Frame->setObjectName(QStringLiteral("Frame"));
    placeTwips(Frame, 60, 60, 6435, 5490);

    lblHint = label(Frame,
                    QStringLiteral("Klicken Sie auf eine Lektion, die Sie importieren wollen. Sie starten den "
                                   "Vorgang mit einem Klick auf \"Importieren\"."),
                    120, 240, 6195, 420);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);

    TreeView = new QTreeWidget(Frame);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setAccessibleName(QStringLiteral("Datenbank"));
    placeTwips(TreeView, 30, 690, 6375, 3135);
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    // Several lessons can go into the user's folder at once (Ctrl or Shift with a click).
    TreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeView->setToolTip(QStringLiteral("Mehrere Lektionen wählen Sie mit gedrückter Strg- oder Umschalttaste."));
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setIndentation(16);
    // A click, or a move with the keys, chooses a node.
    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { TreeView_NodeClick(current); });
    // Clicking the item that is already current does not change it, so this second connection
    // still refreshes the info.
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { TreeView_NodeClick(node); });
    // A Ctrl or Shift click can change the selection without changing the current item; this
    // connection keeps the buttons in step.
    connect(TreeView, &QTreeWidget::itemSelectionChanged, this, &frmImport::updateButtons);

    lblInfoCaption = label(Frame, QStringLiteral("Lektionsinformationen:"), 120, 3870, 6195, 225);
    txtInfo = new QPlainTextEdit(Frame);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    placeTwips(txtInfo, 30, 4110, 6375, 855);
    txtInfo->setReadOnly(true);
    // Tab goes on to the buttons; the field holds no tabs.
    txtInfo->setTabChangesFocus(true);
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    {
        QPalette p = txtInfo->palette();
        // The read-only field takes the window's colour, so it does not look editable.
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        txtInfo->setPalette(p);
    }
    lblInfoCaption->setBuddy(txtInfo);

    lblArchive = label(Frame,
                       QStringLiteral("Weitere aktuelle Lektionen gibt es im Online-Vokabelarchiv der "
                                      "Wendrel-Homepage:"),
                       120, 5010, 6195, 225);
    lblInfo[0] = label(Frame, AppInfo_Homepage(), 120, 5235, 6195, 225);
    lblInfo[0]->setObjectName(QStringLiteral("lblInfo_0"));
    {
        QFont f = lblInfo[0]->font();
        f.setBold(true);
        f.setUnderline(true);
        lblInfo[0]->setFont(f);
        QPalette p = lblInfo[0]->palette();
        // The desktop's link colour: blue on a light window, a light blue on a dark one.
        p.setColor(QPalette::WindowText, p.color(QPalette::Link));
        lblInfo[0]->setPalette(p);
    }
    lblInfo[0]->setCursor(Qt::PointingHandCursor);
    lblInfo[0]->setToolTip(AppInfo_Homepage());
    // As wide as the address, so that only the address is the link.
    lblInfo[0]->resize(lblInfo[0]->sizeHint().width(), lblInfo[0]->height());
    // Clicks on the address are handled in eventFilter.
    lblInfo[0]->installEventFilter(this);

    static const char *const captions[]
        = { "&Importieren (in den Editor)", "&Importieren (in das Benutzerverzeichnis)", "&Schließen" };
    // One row under the frame, as wide as the frame; each button as wide as its caption needs.
    static const int lefts[] = { 60, 2190, 5400 };
    // The row spans the frame exactly: 60 + 2070 = 2130, then a gap of 60 to 2190; 2190 + 3150 =
    // 5340, then a gap to 5400; and 5400 + 1095 = 6495, which is the frame's right edge (60 +
    // 6435).
    static const int widths[] = { 2070, 3150, 1095 };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        placeTwips(b, lefts[i], 5655, widths[i], 375);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction[size_t(i)] = b;
    }
    cmdAction[0]->setDefault(true);
    // Both imports stay disabled until updateButtons sees a selected lesson.
    cmdAction[0]->setEnabled(false);
    cmdAction[1]->setEnabled(false);

    setTabOrder(TreeView, txtInfo);
    setTabOrder(txtInfo, cmdAction[0]);
    setTabOrder(cmdAction[0], cmdAction[1]);
    setTabOrder(cmdAction[1], cmdAction[2]);
}

frmImport::~frmImport() = default;

void frmImport::Form_Load()
{
    // Must run before exec, because the constructor leaves the tree empty.
    centreOnScreen(this);
    TreeView_LoadDatabase();
    // The assistant and the palette step aside while the window is open (when the
    // import/export dialog opened it, they are aside already and stay so).
    if (!m_aside)
        m_aside = std::make_unique<FloatingWindowsAside>();
}

void frmImport::done(int result)
{
    // The guard is released before closing, so accept, reject and the close button all bring the
    // floating windows back.
    m_aside.reset();
    QDialog::done(result);
}

void frmImport::TreeView_LoadDatabase()
{
    // Clearing first means that loading again does not duplicate the nodes.
    TreeView->clear();
    std::map<QString, QTreeWidgetItem *> byKey;
    for (const CollectionNode &node : Collection_Nodes()) {
        // A root's parent is empty, and no key is empty, so the lookup fails and the item goes to
        // the top level. A child listed before its parent would land there too.
        auto parent = byKey.find(node.parent);
        QTreeWidgetItem *item
            = parent == byKey.end() ? new QTreeWidgetItem(TreeView) : new QTreeWidgetItem(parent->second);
        item->setText(0, node.caption);
        item->setIcon(0, m_pictures[node.picture == 2 ? 2 : 1]);
        item->setData(0, kKeyRole, node.key);
        item->setData(0, kPictureRole, node.picture);
        byKey[node.key] = item;
    }
    // The categories are shown open.
    for (const auto &[key, item] : byKey) {
        if (item->data(0, kPictureRole).toInt() == 1)
            item->setExpanded(true);
    }
}

void frmImport::TreeView_NodeClick(QTreeWidgetItem *node)
{
    // currentItemChanged passes null when the tree loses its current item, for example on clear.
    if (!node)
        return;
    File_ShowInfo(node->data(0, kKeyRole).toString());
    updateButtons();
}

void frmImport::updateButtons()
{
    // The editor takes one lesson; the user's folder any number of them.
    const qsizetype lessons = selectedLessons().size();
    cmdAction[0]->setEnabled(lessons == 1);
    cmdAction[1]->setEnabled(lessons >= 1);
}

QStringList frmImport::selectedLessons() const
{
    QStringList keys;
    // The iterator walks the tree in display order, so keys come in tree order rather than click
    // order; selected categories are skipped.
    for (QTreeWidgetItemIterator it(TreeView, QTreeWidgetItemIterator::Selected); *it; ++it) {
        if ((*it)->data(0, kPictureRole).toInt() == 2)
            keys << (*it)->data(0, kKeyRole).toString();
    }
    return keys;
}

void frmImport::File_ShowInfo(const QString &NodeName)
{
    txtInfo->setPlainText(Collection_Credits(NodeName));
}

QString frmImport::selectedKey() const
{
    const QTreeWidgetItem *item = TreeView->currentItem();
    // The current item can be a category; with no current item the result is empty.
    return item ? item->data(0, kKeyRole).toString() : QString();
}

void frmImport::selectNode(const QString &key)
{
    // The "*" wildcard with recursion matches every caption, so all nodes are searched by key. For
    // an unknown key, nothing changes.
    const QList<QTreeWidgetItem *> all
        = TreeView->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *item : all) {
        if (item->data(0, kKeyRole).toString() == key) {
            TreeView->setCurrentItem(item);
            TreeView_NodeClick(item);
            return;
        }
    }
}

QString frmImport::userDir() const
{
    return AppInfo.usersDir + QLatin1Char('/') + CurrentUser().name;
}

void frmImport::File_ImportToEditor()
{
    const QStringList lessons = selectedLessons();
    // The key stays empty unless exactly one lesson is selected.
    const QString key = lessons.size() == 1 ? lessons.front() : QString();
    if (key.isEmpty() || !User_IsLoggedIn())
        return;
    const CollectionImport result = Collection_ImportThroughTempFile(key, userDir(), [this](const QString &path) {
        // The main window changes to the editor first; the lesson, read into memory, is
        // then a new, untitled and unchanged unit there, whatever the editor held before.
        if (AppState.mode != 1)
            Collection_SwitchMode(1);
        // The mode is checked again because the switch may be missing or may not happen; false
        // then still removes the temporary file.
        if (AppState.mode != 1 || !m_host)
            return false;
        UnitReadResult lesson;
        if (Files_ReadUnit(path, &lesson) != UnitLoad::Loaded)
            return false;
        // Marks the props as a new unit, so the editor treats the lesson as untitled rather than
        // as the temporary file.
        Unit_MakeNew(&lesson.props);
        m_host->Collection_TakeUnit(std::move(lesson.vocs), lesson.props);
        return true;
    });
    // Only a successful editor import closes the window; a failure leaves it open so another
    // choice can be made.
    if (result == CollectionImport::Done)
        accept();
}

void frmImport::File_ImportToUserDir()
{
    const QStringList lessons = selectedLessons();
    if (lessons.isEmpty() || !User_IsLoggedIn())
        return;
    // The window stays open afterwards, so further lessons can be imported.
    Collection_ImportAllToUserDir(lessons, userDir());
}

void frmImport::cmdAction_Click(int index)
{
    switch (index) {
    case 0:
        // The enabled state is checked again, so an action runs only in a state that updateButtons
        // allowed.
        if (cmdAction[0]->isEnabled())
            File_ImportToEditor();
        break;
    case 1:
        if (cmdAction[1]->isEnabled())
            File_ImportToUserDir();
        break;
    case 2:
        reject();
        break;
    default:
        break;
    }
}

void frmImport::lblInfo_Click(int index)
{
    if (index == 0)
        Shell_Open(AppInfo_Homepage());
}

bool frmImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblInfo[0] && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the label does not count, so pressing on the address and dragging away
        // cancels the click.
        if (mouse->button() == Qt::LeftButton && lblInfo[0]->rect().contains(mouse->position().toPoint())) {
            lblInfo_Click(0);
            // Returning true consumes the release, so the label does no further handling of it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool Collection_OpenImport(QWidget *parent, CollectionHost *host)
{
    // With no user logged in, no window is shown and the result is false. Otherwise the result is
    // true, whatever happened inside the window.
    if (!User_IsLoggedIn())
        return false;
    frmImport dlg(parent, host);
    dlg.Form_Load();
    dlg.exec();
    return true;
}
