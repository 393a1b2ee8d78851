#pragma once
// The import/export window frmFileExchange: in a frame, the drive list (Drive), the folder
// list of the chosen drive (DirBox), the files of the chosen format in the folder
// (lstFileList), the file name box and the format list; below it the buttons, and under
// an engraved divider the "Eigenschaften" frame with the unit's short description and
// notes, shown with "&Details >>". Tag 0 opens it for an import into the editor, 1 for
// an export of the editor's unit. The work is done by fileexchange.h; what the window
// needs of the editor it asks of its host (exchangehost.h), which the editor page is.

#include "base/guipropertiespanel.h"
#include "exchange/fileexchange.h"

#include <QDialog>
#include <array>
#include <vector>

class ExchangeHost;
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
// editor and opens the window for an import into it.
void Import_ShowDialogue(QWidget *parent, ExchangeHost *host);
// The editor's "E&xportieren...": opens the window for an export of its unit.
void Export_ShowDialogue(QWidget *parent, ExchangeHost *host);

class frmFileExchange : public QDialog {
    Q_OBJECT
public:
    // `tag` 0: import, 1: export. `host` is the editor the import fills and the export
    // writes; without one (null) an import reaches no editor and an export writes
    // UnitVocs as it is.
    frmFileExchange(int tag, QWidget *parent = nullptr, ExchangeHost *host = nullptr);

    // Opens the window modally and, when "Aus der &Vokabeldatenbank..." closed it, the
    // collection's window after it, on the same host. The floating windows stay aside
    // throughout. Returns the path of the file an export wrote ("" when none).
    static QString Show(QWidget *parent, int tag, ExchangeHost *host);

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
    // The folder list's selection of `folder` (a click or the arrow keys): it becomes the
    // folder files are listed from and exported to, without opening it in the list.
    void Dir_Select(const QString &folder);
    // Replaces the listed drives (the window lists the mounted volumes by itself).
    void setDrives(const std::vector<ExchangeDrive> &drives);

    int tag() const { return m_tag; }
    QString folder() const { return m_folder; }
    ExchangeFormat format() const;
    bool detailsShown() const { return m_details; }
    bool collectionRequested() const { return m_collection; }
    QString writtenPath() const { return m_written; }
    // The file the name box names: the listed file (with its extension as on disk) when
    // the name is a listed one, else the name with the format's extension.
    QString chosenPath() const;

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
    ExchangeHost *m_host = nullptr;
    QString m_folder;
    std::vector<ExchangeDrive> m_drives;
    int m_driveIndex = -1;
    bool m_details = false;
    bool m_collection = false;
    bool m_quiet = false; // list changes made by the window itself
    QString m_written; // the file an export wrote
};
