#pragma once
// The lesson manager's window, "Lektionen verwalten": the user's folder tree on the left
// (tvTreeView), the units of the selected folder on the right (lvFileList, a report with
// the columns "Lektion", "Erstellt", "Abfrage", "Anzahl"), the file name box, the purpose's
// check boxes and buttons, and below an engraved divider the "Eigenschaften" frame with
// the unit's description and notes and the languages of its two sides for reading aloud,
// shown when the window is expanded ("&Details >>").
//
// It is opened modally for AppState.loadPurpose (lessonmanager.h lists the purposes) and
// closes once its action is done. The toolbar tbToolBar has ten positions: 1 up to the
// parent folder, 2 new folder, 4 cut, 5 copy, 6 paste, 7 delete, 8 rename, 10 progress
// overview; 3 and 9 are separators. The file operations act on the pane that last had the
// focus (FocusedElement: 0 the tree's folder, 1 the list's unit) and are reached from the
// keyboard too: in the tree and the list, Backspace goes up, Ctrl+Shift+N makes a folder,
// Ctrl+X/C/V cut, copy and paste, Delete deletes and F2 renames; Enter (or a double
// click) on a unit does what the window's first button does.

#include "lessonfiles/unitlanguages.h"
#include "lessonmanager/fileops.h"

#include "base/guipropertiespanel.h"
#include "base/guiwindows.h"

#include <QDialog>
#include <QIcon>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmFileHandler : public QDialog {
    Q_OBJECT
public:
    explicit frmFileHandler(QWidget *parent = nullptr);
    ~frmFileHandler() override;

    // Opens the window modally for AppState.loadPurpose and returns once it has closed.
    static void Show(QWidget *parent);

    // Load event: size by DetailsAreShown, set-up for the purpose, floating windows put
    // aside, the tree built and the root folder listed.
    void Form_Load();
    void GUI_Initialize();
    void FileStructure_Load();
    void Files_UnitsGetAll();
    void FileList_Refresh();
    void FileList_GotoUpperDir();
    void ToolBarAndButtons_Refresh(int ElementID);
    void FileWDU_ShowProperties();
    void FileWDU_CheckIfWD1Available();
    void Files_LoadUnitForEditor();
    void Files_LoadUnitForLearning();
    void Tends_Show();

    // The file operations of the toolbar.
    void Files_CreateDir();
    void Files_CutSelectedFile();
    void Files_CopySelectedFile();
    void Files_PasteSourceFile();
    void Files_KillFileOrDir();
    void Files_RenameFileOrDir();

    void cmdAction_Click(int index);
    // Runs toolbar position 1..10 as a click would, when it is enabled.
    void tbToolBar_ButtonClick(int position);

    // The selected node's full path (relative to the users folder) and whether it is the
    // root, the user's own folder.
    QString selectedFolder() const;
    bool rootIsSelected() const;
    bool isExpanded() const { return m_expanded; }

    // Controls, named and numbered as the program's documentation names them.
    QToolBar *tbToolBar = nullptr;
    std::array<QAction *, 11> tbButtons {}; // positions 1..10; 3 and 9 are separators
    QTreeWidget *tvTreeView = nullptr;
    QTreeWidget *lvFileList = nullptr;
    std::array<QLabel *, 3> lblLabel {};
    QLineEdit *txtFileName = nullptr;
    QCheckBox *CheckTendency = nullptr;
    QCheckBox *CheckOnlyUnknown = nullptr;
    std::array<QPushButton *, 3> cmdAction {};
    std::array<QFrame *, 2> Line {}; // the engraved divider: grey, then white
    PropertiesPanel *Frame1 = nullptr; // "Eigenschaften"
    QLineEdit *txtProperty0 = nullptr; // "Kurzbeschreibung", one line
    QPlainTextEdit *txtProperty1 = nullptr; // "Benutzerhinweise", several lines
    QLabel *Label1 = nullptr;
    // "Sprache Fremdsprache", "Sprache Muttersprache": "keine" and the engine's languages.
    std::array<QComboBox *, 2> cmbLanguage {};

    int FocusedElement = 0;
    SourceFileRecord SourceFile;

public slots:
    // Every way of closing ends here, with Form_Unload.
    void done(int result) override;
    // Escape and the window's close button, ignored while the window works.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Busy;
    void buildToolBar();
    void buildLists();
    void buildProperties();
    void addShortcuts(QWidget *pane);
    void onChoice(QTreeWidget *pane, void (frmFileHandler::*handler)());
    void setExpanded(bool expanded);
    void Form_Unload();
    // Closes the window whatever it is doing (a unit of a newer format was opened).
    void closeAtOnce();

    void tvTreeView_NodeClick();
    void lvFileList_ItemClick();
    void txtFileName_Change();

    // The language lists (frmfilehandlerlanguages.cpp). When saving, they show the
    // editor's unit and their choice is written beside the saved unit; otherwise they show
    // the selected unit's languages and a change is written beside it at once.
    void Languages_Fill();
    void Languages_Show(const UnitLanguages &languages, bool enabled);
    UnitLanguages Languages_Chosen() const;
    void Languages_ShowForSelected();
    void Languages_Changed();
    // Writes the chosen languages beside the unit at `unitPath`; a failure is told.
    void Languages_Write(const QString &unitPath);
    QString m_languagesUnit; // the unit whose languages the lists show, "" for none

    QTreeWidgetItem *addFolderNode(QTreeWidgetItem *parent, const QString &name);
    QString selectedUnitText() const;
    QStringList listedUnits() const;

    bool m_expanded = false;
    bool m_unloaded = false;
    int m_busy = 0; // depth of the spans in which the window is disabled
    bool m_quiet = false; // selection changes made by the program itself
    std::optional<FloatingWindowsAside> m_aside;
    QIcon m_folderIcon;
    QIcon m_unitIcon;
};
