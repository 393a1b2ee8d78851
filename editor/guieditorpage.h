#pragma once
// editor/ owns the two-level vocabulary editor and its companions (special characters,
// fonts, printing, import and export, the built-in collection) and the editor page of the
// main window. It stands on base/ and the lesson files (lessonfiles/); the main window
// (shell/) hosts its page and hands it the page buttons.
//
// The editor page: the area of the editor's vocabulary grids (picEditorGUI, shown while a
// unit is open) and the row of file buttons CMDAction 0-4, 13 and 14. Leaving the editor
// with unsaved changes asks first.

#include "base/guipage.h"

class EditorPage : public MainPage {
    Q_OBJECT
public:
    EditorPage(PageHost *host, QWidget *parent);

    bool leave(int nextMode) override;
    bool runCommand(int index) override;

    // Closes the editor: its grids and the key-help bar disappear, nothing is unsaved.
    void Editor_Close(bool sendMsgBox);
    // Shows the open unit's file name in the status line.
    void Editor_StatusOutPut_FileName();

    QWidget *picEditorGUI = nullptr;
};
