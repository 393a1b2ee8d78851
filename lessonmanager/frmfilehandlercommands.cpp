// The lesson manager's buttons and toolbar: the purpose's action ("&Laden", "&Speichern"),
// the details switch, and the file operations, each handing its work to fileops.h.

#include "lessonmanager/frmfilehandler.h"
#include "lessonmanager/frmfilehandlerparts.h"

#include "base/fileutil.h"
#include "base/prompter.h"
#include "base/records.h"
#include "lessonmanager/lessonmanager.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

void frmFileHandler::cmdAction_Click(int index)
{
    // While busy lives, tbToolBar_ButtonClick and reject check m_busy and ignore input, so no
    // second action starts during this one.
    Busy busy(this);
    // Index 1 cancels, index 2 only toggles the details pane and keeps the window open, and every
    // other index runs the purpose's action and closes.
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (index == 2) {
        setExpanded(!m_expanded);
        return;
    }
    // Read once before the action, so every case below builds its path from the same folder.
    const QString folder = selectedFolder();
    switch (AppState.loadPurpose) {
    case 1: {
        // An invalid name shows the message and returns without closing, so the user can correct
        // it.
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
        // The box is rewritten only when the case differs, to avoid a needless textChanged.
        if (name != txtFileName->text())
            txtFileName->setText(name);
        const QString target = LessonManager_UnitPath(folder, name);
        // The languages are written only when the save succeeds; the window closes as accepted
        // either way.
        if (Files_SaveUnitForEditor(target, txtProperty0->text(), txtProperty1->toPlainText(), newTendency))
            Languages_Write(target);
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
    // Any other purpose does nothing, but the window still closes as accepted.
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
    LessonManager_ShowProgressOverview(selectedFolder() + QLatin1Char('/') + selectedUnitText()
                                       + QStringLiteral(".wdu"));
}

// ---- The toolbar ---------------------------------------------------------------------------

void frmFileHandler::tbToolBar_ButtonClick(int position)
{
    // Positions outside 1..10 return before tbButtons, which has 11 entries, is indexed. The
    // keyboard shortcuts end here too, so a disabled button or a running action blocks them as
    // well.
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
    // An empty name means no folder was made.
    if (name.isEmpty())
        return;
    // The new node goes under the selected tree item, which is the folder it was created in.
    QTreeWidgetItem *node = addFolderNode(tvTreeView->currentItem(), name);
    node->setExpanded(true);
    // m_quiet keeps the change of the current item from running NodeClick, and the list is cleared
    // directly because the new folder holds no units.
    m_quiet = true;
    tvTreeView->setCurrentItem(node);
    lvFileList->clear();
    m_quiet = false;
    // Sorted after the insert, so the new folder takes its place in name order.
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
    // The second value is false for a cut and true for a copy. Only the list row goes; the file
    // stays where it is until the paste.
    SourceFile = { selectedFolder() + QLatin1Char('/') + item->text(0) + QStringLiteral(".wdu"), false };
    // Deleting the current row moves the current item, which would otherwise run ItemClick.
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
    // The list is refreshed after a success and after a failure alike, only a cancel leaves it as
    // it is.
    if (FileOps_Paste(SourceFile, selectedFolder(), listedUnits()) != FileOpResult::Cancelled)
        FileList_Refresh();
}

void frmFileHandler::Files_KillFileOrDir()
{
    const QString folder = selectedFolder();
    // FocusedElement 0 deletes the selected folder and rebuilds the whole tree, while 1 deletes
    // the selected unit and refreshes only the list.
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
    // The remembered cut or copy is dropped after any delete, since its file may have been among
    // what was deleted.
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
            // The node's text must change before selectedFolder is called again, because that call
            // builds the new path from the node names.
            node->setText(0, newName);
            FileOps_FollowRename(SourceFile, folder, selectedFolder());
            // Re-sorts the renamed folder among its siblings.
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
            // A remembered cut or copy of this unit follows it to its new name.
            FileOps_FollowRename(SourceFile, folder + QLatin1Char('/') + unit + QStringLiteral(".wdu"),
                                 folder + QLatin1Char('/') + newName + QStringLiteral(".wdu"));
        }
    }
    // A failed rename closes the window.
    if (result == FileOpResult::Failed)
        closeAtOnce();
}
