// The lesson manager's folder tree and unit list: building them, what a click or a move
// of the focus between them does, and the properties shown for the chosen unit.

#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/frmfilehandlerparts.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/records.h"
#include "base/status.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/foldertree.h"
#include "lessonmanager/lessonmanager.h"
#include "lessonmanager/unitlist.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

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

} // namespace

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
    const UnitDueCounter dueToday(selectedFolder());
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
            auto *item = row.damaged ? new NameItem({ row.name, kDamaged, QString(), QString(), QString() })
                                     : new NameItem({ row.name, row.created, row.lastTest, QString::number(row.count),
                                                      QString::number(dueToday.count(row.name)) });
            item->setIcon(0, m_unitIcon);
            item->setData(0, Qt::UserRole, row.damaged);
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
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
        Languages_ShowForSelected();
        return;
    }
    // A unit the listing found damaged is not read again: the listing reported it.
    const QTreeWidgetItem *item = lvFileList->currentItem();
    if (item && item->text(0) == name && item->data(0, Qt::UserRole).toBool()) {
        txtProperty0->setText(kDamaged);
        txtProperty1->setPlainText(kNoNotes);
        Languages_ShowForSelected();
        return;
    }
    const QString unit = LessonManager_UnitPath(selectedFolder(), name);
    const QString description = FileWDU_GetPropDescription(unit);
    // A unit that has gone since it was listed is reported once, by the first reader.
    const QString notes = QFileInfo(unit).isFile() ? Text_HashToBreaks(FileWDU_GetPropIntro(unit)) : QString();
    txtProperty0->setText(description.isEmpty() ? kNoDescription : description);
    txtProperty1->setPlainText(notes.isEmpty() ? kNoNotes : FileHandler_NotesForBox(notes));
    Languages_ShowForSelected();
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
