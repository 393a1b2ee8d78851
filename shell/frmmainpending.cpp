// Stand-ins for the work of the subsystems that the main window's dispatchers call but
// that are built elsewhere (editor, lesson manager, study panes, option sets, update
// window, built-in collection). Each subsystem replaces its part of this file.

#include "shell/frmmain.h"

#include "shell/records.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

void FRMMain::Settings_ShowSelectedUnit()
{
    if (AppState.mode == 2) {
        const bool chosen = !LearnUnit.Path.isEmpty();
        lblLabel[3]->setText(chosen ? LearnUnit.Path : QStringLiteral("<keine ausgewählt>"));
        CMDAction[10]->setEnabled(chosen);
    } else if (AppState.mode == 3) {
        const bool chosen = !(TestUnits.size() == 1 && TestUnits[0].Path.isEmpty());
        lstListFiles[0]->clear();
        if (chosen) {
            for (const TestUnit &u : TestUnits)
                lstListFiles[0]->addItem(u.Path);
        } else {
            lstListFiles[0]->addItem(QStringLiteral("<keine ausgewählt>"));
            CMDAction[7]->setEnabled(true);
            CMDAction[19]->setEnabled(false);
        }
        CMDAction[6]->setEnabled(chosen);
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

void FRMMain::Editor_StatusOutPut_FileName()
{
}

void FRMMain::openUpdateWindow()
{
}

bool FRMMain::openCollectionImport()
{
    return false;
}

bool FRMMain::runPendingCommand(int)
{
    return false;
}
