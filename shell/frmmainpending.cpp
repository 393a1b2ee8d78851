// The main window's calls into the work of other subsystems: the unit display of the
// study pages and the update window, and stand-ins for what is still to come (editor,
// lesson manager, option-set lists, the study run, the built-in collection). Each
// subsystem replaces its stand-in here.

#include "shell/frmmain.h"

#include "shell/frmupdate.h"
#include "base/records.h"
#include "study/studysettings.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

void FRMMain::Settings_ShowSelectedUnit()
{
    if (AppState.mode == 2) {
        lblLabel[3]->setText(LearnUnit_DisplayText());
        CMDAction[10]->setEnabled(!LearnUnit.Path.isEmpty());
    } else if (AppState.mode == 3) {
        lstListFiles[0]->clear();
        lstListFiles[0]->addItems(TestUnits_DisplayLines());
        const bool chosen = !TestUnits_IsEmpty();
        CMDAction[6]->setEnabled(chosen);
        if (!chosen) {
            CMDAction[7]->setEnabled(true);
            CMDAction[19]->setEnabled(false);
        }
    }
}

void FRMMain::General_OptionSheetsLoadList(const QString &selectText)
{
    QComboBox *list = AppState.mode == 3 ? cmbOptionSheets[0] : cmbOptionSheets[1];
    list->clear();
    list->addItem(QStringLiteral("<Benutzerdefiniert>"));
    list->addItem(QStringLiteral("<Standard>"));
    const int at = list->findText(selectText);
    list->setCurrentIndex(at >= 0 ? at : 0);
}

void FRMMain::OptionSheets_GetRightListItem()
{
    if (AppState.mode == 3)
        cmbOptionSheets[0]->setCurrentIndex(0);
    else if (AppState.mode == 2)
        cmbOptionSheets[1]->setCurrentIndex(0);
}

void FRMMain::Editor_Close(bool)
{
    picEditorGUI->hide();
    picButtonBar->hide();
    AppState.editor.changed = false;
}

void FRMMain::Editor_StatusOutPut_FileName() { }

void FRMMain::openUpdateWindow()
{
    frmUpdate window(this);
    window.exec();
}

bool FRMMain::openCollectionImport()
{
    return false;
}

bool FRMMain::runPendingCommand(int)
{
    return false;
}
