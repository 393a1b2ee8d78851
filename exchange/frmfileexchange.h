#pragma once
// The import/export window frmFileExchange: in a frame, the drive list (Drive), the folder
// list of the chosen drive (DirBox), the files of the chosen format in the folder
// (lstFileList), the file name box and the format list; below it the buttons, and under
// an engraved divider the "Eigenschaften" frame with the unit's short description and
// notes, shown with "&Details >>". Tag 0 opens it for an import into the editor, 1 for
// an export of the editor's unit. The work is done by fileexchange.h.

#include "base/guipropertiespanel.h"
#include "exchange/fileexchange.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The editor's "&Importieren...": asks before unsaved changes are dropped, closes the
// editor and opens the window for an import.
void Import_ShowDialogue(QWidget *parent);
// The editor's "E&xportieren...": opens the window for an export.
void Export_ShowDialogue(QWidget *parent);

class frmFileExchange : public QDialog {
    Q_OBJECT
public:
    // `tag` 0: import, 1: export.
    frmFileExchange(int tag, QWidget *parent = nullptr);

    // Opens the window modally and, when "Aus der &Vokabeldatenbank..." closed it, the
    // collection's window after it. The floating windows stay aside throughout.
    static void Show(QWidget *parent, int tag);

    // Load event: the drives listed, the folder list on the process's current folder.
    void Form_Load();
    void GUI_Initialize();
    void FileList_Refresh();
    void Files_FilesGetAll();
    void FileWDU_ShowProperties();
    void Import_BeginProcess();
    void Export_BeginProcess();
    void cmdButton_Click(int index);
    // The drive list's choice of drive `index`; the folder list's change of folder.
    void Drive_Change(int index);
    void Dir_Change(const QString &folder);
    // Replaces the listed drives (the window lists the mounted volumes by itself).
    void setDrives(const std::vector<ExchangeDrive> &drives);

    int tag() const { return m_tag; }
    QString folder() const { return m_folder; }
    ExchangeFormat format() const;
    bool detailsShown() const { return m_details; }
    bool collectionRequested() const { return m_collection; }

    // Controls, named and numbered as the program's documentation names them.
    QGroupBox *Frame = nullptr;
    QComboBox *Drive = nullptr;
    QTreeWidget *DirBox = nullptr;
    QListWidget *lstFileList = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *txtFileName = nullptr;
    QComboBox *cmbFormat = nullptr;
    std::array<QPushButton *, 4> cmdButton {};
    std::array<QFrame *, 2> Line {};
    PropertiesPanel *Frame1 = nullptr; // "Eigenschaften"
    std::array<QLabel *, 2> lblProperty {};
    QLineEdit *txtProperty0 = nullptr; // "Kurzbeschreibung", one line
    QPlainTextEdit *txtProperty1 = nullptr; // "Benutzerhinweise", several lines

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildProperties();
    void fillDirBox();
    void setDetails(bool shown);
    void lstFileList_Click();
    void lstFileList_DblClick();

    int m_tag = 0;
    QString m_folder;
    std::vector<ExchangeDrive> m_drives;
    int m_driveIndex = -1;
    bool m_details = false;
    bool m_collection = false;
    bool m_quiet = false; // list changes made by the window itself
};
