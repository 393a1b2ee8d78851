/*
 * The import/export dialog: it builds its controls in twips, fills the drive, folder and file
 * lists, and passes the chosen file or typed name to the exchange operations. Show creates the
 * dialog and calls Form_Load, which picks the starting folder, lists the drives and builds the
 * folder list. A drive choice goes through Drive_Change to Dir_Change, which rebuilds the folder
 * list and relists the files. Dir_Select only moves m_folder and relists the files. Button 1 runs
 * the import or the export, and its outcome decides whether the dialog closes. m_quiet stops the
 * list signals that fire while the window refills its own lists from acting as user choices.
 */
#include "exchange/frmfileexchange.h"

#include "base/errorreport.h"
#include "base/guipictures.h"
#include "base/guipropertiespanel.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "base/status.h"
#include "collection/frmimport.h"
#include "exchange/exchangehost.h"
#include "lessonfiles/unitfile.h"
#include "lessonmanager/foldertree.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>

namespace {

// The window's inner width and its two heights, with the properties hidden and shown.
constexpr int kWidth = 7065;
// Sizes are in twips and converted with twips(). kHeight ends below the buttons, which sit at 3840
// and are 375 high. kDetailsHeight also takes in the divider at 4260 and the panel at 4320, which
// is 1635 high.
constexpr int kHeight = 4665;
constexpr int kDetailsHeight = 6375;

// These placeholders are shown in an import when the chosen file offers no description or notes.
const QString kNoDescription = QStringLiteral("[Keine Beschreibung verfügbar.]");
const QString kNoNotes = QStringLiteral("[Kein Hinweis verfügbar.]");

// Notes are kept with CR LF breaks; the box shows them with plain LF.
QString notesForBox(const QString &notes)
{
    // Only CR LF pairs are changed; a lone CR stays. For example, "a\r\nb" becomes "a\nb".
    QString t = notes;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Existing CR LF pairs are first turned into LF, so the second replace does not make "\r\r\n". For
// example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString notesFromBox(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// A box's own light background, with black text on it whatever the desktop's colours.
void setBase(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

// The folder list: the chain of folders down to the current one and its subfolders,
// indented, all open, without the tree's branch marks.
class FolderList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // This draws nothing in the branch area. Together with the root not being decorated and items
    // not being expandable, the tree looks like a flat, indented list.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override { }
};

// The comparison is textual after cleanPath, which resolves "..", doubled "/" and a trailing "/".
// For example, "/home/x/" equals "/home/x". Case and symbolic links are not taken into account.
bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

// ---- The editor's entry points ------------------------------------------------------------

void Import_ShowDialogue(QWidget *parent, ExchangeHost *host)
{
    // The user is asked only when a host exists and reports changes. Cancel, or a save that fails,
    // returns before the editor is closed, so the editor stays as it was.
    if (host && host->Exchange_EditorHasChanges()) {
        // "Speichern" saves and goes on; a save that did not happen stops the import.
        switch (MsgBox(QStringLiteral("Beim Importieren einer Vokabeldatei wird eine neue Datei angelegt.\n"
                                      "Nicht gespeicherte Daten gehen dabei verloren!\n"
                                      "Sollen die Änderungen vorher gespeichert werden?"),
                       MsgButtons::SaveDiscardCancel, MsgIcon::Question, QStringLiteral("Importieren bestätigen"),
                       MsgDefault::Affirmative)) {
        case MsgResult::Save:
            if (!host->Exchange_SaveEditor())
                return;
            break;
        case MsgResult::Discard:
            break;
        default:
            return;
        }
    }
    // The editor is closed before the window opens, whether or not the import succeeds later.
    if (host)
        host->Exchange_CloseEditor();
    frmFileExchange::Show(parent, 0, host);
}

void Export_ShowDialogue(QWidget *parent, ExchangeHost *host)
{
    // The returned path is empty unless the export ended as Written.
    const QString written = frmFileExchange::Show(parent, 1, host);
    // The folder listing used the status line; the editor's file name comes back, or
    // the file just written is named, so the user knows where the export went.
    if (host)
        host->Exchange_ShowFileName();
    // The written file is named with native separators and replaces the file name the host has
    // just shown.
    if (!written.isEmpty())
        Status_OutPut(QStringLiteral("Lektion exportiert nach %1").arg(QDir::toNativeSeparators(written)));
}

// ---- The window ---------------------------------------------------------------------------

frmFileExchange::frmFileExchange(int tag, QWidget *parent, ExchangeHost *host)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_tag(tag == 1 ? 1 : 0)
    , m_host(host)
{
    // The dialog is modal and has a fixed size; setDetails changes only its height later.
    setObjectName(QStringLiteral("frmFileExchange"));
    setModal(true);
    setFont(Gui_ProgramFont());
    setFixedSize(twips(kWidth), twips(kHeight));
    buildControls();
    buildProperties();

    // Keyboard order runs through the lists, the name and the format, then button 1 (Import or
    // Export) before buttons 0, 2 and 3. On screen the buttons run left to right as 3, 1, 0, 2.
    // The two property boxes come last.
    setTabOrder(Drive, DirBox);
    setTabOrder(DirBox, lstFileList);
    setTabOrder(lstFileList, txtFileName);
    setTabOrder(txtFileName, cmbFormat);
    setTabOrder(cmbFormat, cmdButton[1]);
    setTabOrder(cmdButton[1], cmdButton[0]);
    setTabOrder(cmdButton[0], cmdButton[2]);
    setTabOrder(cmdButton[2], cmdButton[3]);
    setTabOrder(cmdButton[3], txtProperty0);
    setTabOrder(txtProperty0, txtProperty1);
}

QString frmFileExchange::Show(QWidget *parent, int tag, ExchangeHost *host)
{
    // The aside guard lasts for the whole function, so it also covers the collection window opened
    // after the dialog.
    FloatingWindowsAside aside;
    bool collection = false;
    QString written;
    {
        // The dialog lives in its own block. It is destroyed before Collection_OpenImport opens
        // the next window, so its results are copied out first.
        frmFileExchange dlg(tag, parent, host);
        dlg.Form_Load();
        dlg.exec();
        // The folder is remembered for a logged-in user however the dialog was closed, including
        // Cancel.
        if (User_IsLoggedIn())
            Exchange_RememberFolder(CurrentUser().name, dlg.folder());
        collection = dlg.collectionRequested();
        written = dlg.writtenPath();
    }
    if (collection)
        Collection_OpenImport(parent, host);
    return written;
}

void frmFileExchange::buildControls()
{
    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    // The frame and the buttons keep 60 twips (4 pixels) from both borders.
    placeTwips(Frame, 60, 0, 6945, 3735);

    Drive = new QComboBox(Frame);
    Drive->setObjectName(QStringLiteral("Drive"));
    Drive->setAccessibleName(QStringLiteral("Laufwerk"));
    // Coordinates are in twips relative to Frame, not to the dialog.
    placeTwips(Drive, 120, 240, 2535, 315);
    connect(Drive, &QComboBox::activated, this, &frmFileExchange::Drive_Change);

    DirBox = new FolderList(Frame);
    DirBox->setObjectName(QStringLiteral("DirBox"));
    DirBox->setAccessibleName(QStringLiteral("Ordner"));
    placeTwips(DirBox, 120, 600, 2535, 3015);
    DirBox->setHeaderHidden(true);
    DirBox->setRootIsDecorated(false);
    DirBox->setItemsExpandable(false);
    DirBox->setIndentation(10);
    DirBox->setSelectionMode(QAbstractItemView::SingleSelection);
    DirBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click, or Enter (see eventFilter), opens a folder, as in a folder list of
    // the system.
    connect(DirBox, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { Dir_Change(item->data(0, Qt::UserRole).toString()); });
    // A single click (or an arrow key) selects a folder: it is the folder from then on.
    connect(DirBox, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // fillDirBox sets m_quiet, so its own clear and setCurrentItem do not count as a choice of
        // folder.
        if (!m_quiet && item)
            Dir_Select(item->data(0, Qt::UserRole).toString());
    });
    DirBox->installEventFilter(this);

    lstFileList = new QListWidget(Frame);
    lstFileList->setObjectName(QStringLiteral("lstFileList"));
    lstFileList->setAccessibleName(QStringLiteral("Dateien"));
    placeTwips(lstFileList, 2760, 240, 4065, 2400);
    lstFileList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A file chosen with the mouse or the keys; the item the view makes current by
    // itself when it gets the focus is not chosen (it is not selected).
    connect(lstFileList, &QListWidget::itemSelectionChanged, this, [this] {
        // This is silenced while Files_FilesGetAll refills the list, so relisting does not fill
        // the name box.
        if (!m_quiet && !lstFileList->selectedItems().isEmpty())
            lstFileList_Click();
    });
    // A click on the item that is already selected changes no selection. This signal still copies
    // its name into the name box.
    connect(lstFileList, &QListWidget::itemClicked, this, [this] { lstFileList_Click(); });
    connect(lstFileList, &QListWidget::itemDoubleClicked, this, &frmFileExchange::lstFileList_DblClick);
    lstFileList->installEventFilter(this);
    lstFileList->viewport()->installEventFilter(this);

    lblFileName = new QLabel(QStringLiteral("Dateiname:"), Frame);
    placeTwips(lblFileName, 2760, 2700, 1200, 225);
    txtFileName = new QLineEdit(Frame);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    placeTwips(txtFileName, 2760, 2940, 4065, 315);
    lblFileName->setBuddy(txtFileName);
    // The Import/Export button is enabled only for a name that is not blank. In an import the box
    // is read-only, so only list choices fill it.
    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdButton[1]->setEnabled(!text.trimmed().isEmpty()); });

    cmbFormat = new QComboBox(Frame);
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    cmbFormat->setAccessibleName(QStringLiteral("Dateiformat"));
    placeTwips(cmbFormat, 2760, 3300, 4065, 315);
    // Each entry stores the format's enum value as an int; format() converts it back.
    for (ExchangeFormat f : { ExchangeFormat::Unit, ExchangeFormat::Csv, ExchangeFormat::Kvtml })
        cmbFormat->addItem(Exchange_FormatCaption(f), int(f));
    connect(cmbFormat, &QComboBox::activated, this, [this] {
        // m_folder is empty before Form_Load, so a format change before then lists nothing.
        if (!m_folder.isEmpty())
            FileList_Refresh();
    });

    struct Button {
        int index;
        const char *caption;
        int left;
        int width;
    };
    // The index is the slot in cmdButton that cmdButton_Click receives; the array order is the
    // left-to-right order on screen.
    static const Button buttons[] = {
        { 3, "Aus der &Vokabeldatenbank...", 60, 2475 },
        { 1, "&Importieren", 2910, 1335 },
        { 0, "Ab&brechen", 4290, 1335 },
        { 2, "&Details >>", 5670, 1335 },
    };
    for (const Button &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QStringLiteral("cmdButton_%1").arg(b.index));
        // Auto-default is turned off so that only button 1 reacts to Enter in the dialog. Enter in
        // the two lists is handled by eventFilter instead.
        button->setAutoDefault(false);
        placeTwips(button, b.left, 3840, b.width, 375);
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { cmdButton_Click(i); });
        cmdButton[size_t(b.index)] = button;
    }
    cmdButton[1]->setDefault(true);
    // Button 1 stays disabled until a name that is not blank is in the box.
    cmdButton[1]->setEnabled(false);
}

void frmFileExchange::buildProperties()
{
    // What the boxes take is what an import keeps of a file's description and notes.
    static_assert(kExchangeDescriptionLimit == PropertiesPanel::DescriptionLimit
                  && kExchangeNotesLimit == PropertiesPanel::NotesLimit);
    Line = Gui_EngravedDivider(this, 4260, kWidth);
    // The panel sits below the divider, at y 4320, and is visible only while the details are
    // shown.
    Frame1 = new PropertiesPanel(PropertiesPanel::Arrangement::Across, QRect(0, 4320, 7035, 1635), this);
    lblProperty = Frame1->labels;
    txtProperty0 = Frame1->description;
    txtProperty1 = Frame1->notes;
}

void frmFileExchange::setDetails(bool shown)
{
    m_details = shown;
    // Only the height changes; the width stays at kWidth.
    setFixedHeight(twips(shown ? kDetailsHeight : kHeight));
    Frame1->setVisible(shown);
    cmdButton[2]->setText(shown ? QStringLiteral("<< &Details") : QStringLiteral("&Details >>"));
}

// ---- Opening --------------------------------------------------------------------------------

void frmFileExchange::Form_Load()
{
    // GUI_Initialize runs first, so the format is reset to the first entry before any listing.
    GUI_Initialize();
    // The folder used last, while it is still there; else the current one.
    const QString last = User_IsLoggedIn() ? Exchange_LastFolder(CurrentUser().name) : QString();
    // The remembered folder is used only while it is still a directory; otherwise the process's
    // current folder is used.
    m_folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath();
    setDrives(Exchange_Drives());
    fillDirBox();
    Drive->setFocus();
}

void frmFileExchange::GUI_Initialize()
{
    setDetails(false);
    centreOnScreen(this);
    cmbFormat->setCurrentIndex(0);
    const bool import = m_tag == 0;
    setWindowTitle(import ? QStringLiteral("Importieren einer Vokabeldatei")
                          : QStringLiteral("Exportieren einer Lektion"));
    cmdButton[1]->setText(import ? QStringLiteral("&Importieren") : QStringLiteral("&Exportieren"));
    Frame->setTitle(import ? QStringLiteral("Quelle suchen...") : QStringLiteral("Zieldatei bestimmen..."));
    txtProperty0->setReadOnly(import);
    txtProperty1->setReadOnly(import);
    txtFileName->setReadOnly(import);
    // In an import the name box is read-only and grey; in an export it is editable and white.
    setBase(txtFileName, import ? QColor(192, 192, 192) : QColor(255, 255, 255));
    if (!import) {
        // An export starts from the editor unit's own description and notes, with the notes
        // converted from CR LF to LF.
        txtProperty0->setText(AppState.editor.props.Description);
        txtProperty1->setPlainText(notesForBox(AppState.editor.props.Intro));
    }
}

void frmFileExchange::setDrives(const std::vector<ExchangeDrive> &drives)
{
    m_drives = drives;
    Drive->clear();
    for (const ExchangeDrive &d : m_drives)
        Drive->addItem(d.caption, d.rootPath);
    // Before a folder is set, the current folder decides the drive. With no matching drive the
    // index is -1, and the combo shows no choice.
    m_driveIndex = Exchange_DriveOf(m_drives, m_folder.isEmpty() ? QDir::currentPath() : m_folder);
    Drive->setCurrentIndex(m_driveIndex);
}

ExchangeFormat frmFileExchange::format() const
{
    return ExchangeFormat(cmbFormat->currentData().toInt());
}

// ---- Drives and folders ---------------------------------------------------------------------

void frmFileExchange::Drive_Change(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || size_t(index) >= m_drives.size())
        return;
    const ExchangeDrive &drive = m_drives[size_t(index)];
    const QFileInfo root(drive.rootPath);
    const QStorageInfo volume(drive.rootPath);
    // A missing root, or a volume that is not valid or not ready, is refused. The combo then goes
    // back to the last accepted drive.
    if (!root.isDir() || !volume.isValid() || !volume.isReady()) {
        MsgBox(QStringLiteral("Das Medium ist nicht verfügbar (Disk nicht eingelegt?)"), MsgButtons::OK,
               MsgIcon::Exclamation);
        Drive->setCurrentIndex(m_driveIndex);
        return;
    }
    // Listing a folder needs read permission, and entering it needs execute permission.
    if (!root.isReadable() || !root.isExecutable()) {
        Error_Report(QStringLiteral("Zugriff verweigert"), QStringLiteral("frmFileExchange_Drive_Change()"),
                     drive.caption, 0);
        Drive->setCurrentIndex(m_driveIndex);
        return;
    }
    m_driveIndex = index;
    Dir_Change(drive.rootPath);
}

void frmFileExchange::Dir_Change(const QString &folder)
{
    const QFileInfo info(folder);
    // For a folder that has gone, the list is rebuilt so that it shows m_folder again.
    if (!info.isDir()) {
        MsgBox(QStringLiteral("Der Ordner \"%1\" ist nicht verfügbar.").arg(folder), MsgButtons::OK,
               MsgIcon::Exclamation);
        fillDirBox();
        return;
    }
    // The folder is stored absolute and cleaned, as Dir_Select and fillDirBox compare it.
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    const int drive = Exchange_DriveOf(m_drives, m_folder);
    // A one-element drive list returns 0 when the current drive holds the folder. The combo
    // switches only when the current drive does not hold it, or no drive is chosen. For example,
    // on "/" a move to "/home/anna/x" keeps "/".
    if (drive >= 0 && (m_driveIndex < 0 || Exchange_DriveOf({ m_drives[size_t(m_driveIndex)] }, m_folder) < 0)) {
        m_driveIndex = drive;
        Drive->setCurrentIndex(drive);
    }
    fillDirBox();
    FileList_Refresh();
}

void frmFileExchange::Dir_Select(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir()) {
        MsgBox(QStringLiteral("Der Ordner \"%1\" ist nicht verfügbar.").arg(folder), MsgButtons::OK,
               MsgIcon::Exclamation);
        fillDirBox();
        return;
    }
    const QString chosen = QDir::cleanPath(info.absoluteFilePath());
    // Selecting the current folder again does not relist the files.
    if (chosen == m_folder)
        return;
    m_folder = chosen;
    FileList_Refresh();
}

void frmFileExchange::fillDirBox()
{
    // The flag stays set until the list is complete, so clear and setCurrentItem do not reach
    // Dir_Select.
    m_quiet = true;
    DirBox->clear();
    const QIcon icon(Gui_Picture(QStringLiteral(":/pictures/folder.svg"), QSize(16, 16)));
    // The chain of folders from the drive's root down to the folder, then its subfolders.
    const QString root = m_driveIndex >= 0 && Exchange_DriveOf({ m_drives[size_t(m_driveIndex)] }, m_folder) == 0
        ? m_drives[size_t(m_driveIndex)].rootPath
        : QStringLiteral("/");
    QStringList chain;
    QDir d(m_folder);
    // The loop climbs with cdUp, putting each folder in front, and stops at the root or when cdUp
    // fails at "/". For example, root "/media/anna/STICK" and folder ".../STICK/a/b" give STICK,
    // STICK/a, STICK/a/b.
    for (;;) {
        chain.prepend(d.absolutePath());
        if (samePath(d.absolutePath(), root) || !d.cdUp())
            break;
    }
    QTreeWidgetItem *parent = nullptr;
    for (const QString &path : std::as_const(chain)) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(DirBox);
        // The top item shows its full path; every item below it shows only its own name.
        item->setText(0, parent ? QFileInfo(path).fileName() : path);
        item->setData(0, Qt::UserRole, path);
        item->setIcon(0, icon);
        parent = item;
    }
    // Dirs without Hidden leaves hidden folders out. The list is then sorted with
    // FolderTree_NameLess, as the lesson manager sorts names.
    QStringList subfolders = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(subfolders.begin(), subfolders.end(), FolderTree_NameLess);
    for (const QString &name : std::as_const(subfolders)) {
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, name);
        item->setData(0, Qt::UserRole, Path_AddBackslash(m_folder) + name);
        item->setIcon(0, icon);
    }
    DirBox->expandAll();
    // The current item is the last one in the chain, the folder itself; its subfolders hang below
    // it.
    DirBox->setCurrentItem(parent);
    m_quiet = false;
}

// ---- The file list ------------------------------------------------------------------------

void frmFileExchange::FileList_Refresh()
{
    Status_OutPut(QStringLiteral("Lade Lektionenstruktur..."));
    // The window is disabled while it lists; the focus comes back where it was.
    const QPointer<QWidget> focus = focusWidget();
    // The window is disabled because events run after each file is listed, so a click cannot start
    // another action halfway through.
    setEnabled(false);
    Files_FilesGetAll();
    // Every relisting empties the name, so a name from another folder or format is not kept.
    txtFileName->clear();
    // In an export the boxes hold the unit's own description and notes, which a change
    // of folder must not wipe out; in an import they show the chosen file's.
    if (m_tag == 0) {
        txtProperty0->clear();
        txtProperty1->clear();
    }
    setEnabled(true);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    Status_OutPut(QString());
}

void frmFileExchange::Files_FilesGetAll()
{
    m_quiet = true;
    lstFileList->clear();
    const std::vector<ExchangeFile> files
        = Exchange_ListFiles(m_folder, format(), [] { QCoreApplication::processEvents(); });
    for (const ExchangeFile &f : files) {
        auto *item = new QListWidgetItem(f.name, lstFileList);
        item->setData(Qt::UserRole, f.fileName);
    }
    // No row is made current, so nothing counts as chosen after a relisting.
    lstFileList->setCurrentRow(-1);
    m_quiet = false;
}

void frmFileExchange::lstFileList_Click()
{
    QListWidgetItem *item = lstFileList->currentItem();
    if (lstFileList->count() == 0 || !item) {
        txtFileName->clear();
        return;
    }
    txtFileName->setText(item->text());
    // Only an import reads the chosen file's properties; an export keeps the unit's own properties
    // in the boxes.
    if (m_tag == 0)
        FileWDU_ShowProperties();
}

void frmFileExchange::lstFileList_DblClick()
{
    if (lstFileList->count() == 0 || !lstFileList->currentItem())
        return;
    txtFileName->setText(lstFileList->currentItem()->text());
    // This goes through the button's enabled state, so a blank name does not start the action.
    if (cmdButton[1]->isEnabled())
        cmdButton_Click(1);
}

void frmFileExchange::FileWDU_ShowProperties()
{
    const QString name = txtFileName->text();
    if (name.trimmed().isEmpty()) {
        txtProperty0->clear();
        txtProperty1->clear();
        return;
    }
    QString description;
    QString notes;
    // The path comes from chosenPath, so a listed file is read under its name as written on disk.
    Exchange_FileProperties(chosenPath(), format(), &description, &notes);
    txtProperty0->setText(description.isEmpty() ? kNoDescription : description);
    // The notes go through Text_BreaksToHash and back through Text_HashToBreaks before they are
    // shown. An empty result shows the placeholder.
    const QString shown = Text_HashToBreaks(Text_BreaksToHash(notes));
    txtProperty1->setPlainText(shown.isEmpty() ? kNoNotes : notesForBox(shown));
}

// ---- Buttons ------------------------------------------------------------------------------

void frmFileExchange::cmdButton_Click(int index)
{
    switch (index) {
    case 0:
        reject();
        break;
    case 1:
        if (m_tag == 0)
            Import_BeginProcess();
        else
            Export_BeginProcess();
        break;
    case 2:
        setDetails(!m_details);
        break;
    case 3:
        // The flag is set before reject, so Show opens the collection's window after this dialog
        // is gone.
        m_collection = true;
        reject();
        break;
    default:
        break;
    }
}

QString frmFileExchange::chosenPath() const
{
    const QString name = txtFileName->text();
    const QListWidgetItem *item = lstFileList->currentItem();
    // The stored on-disk name is used only when the box holds exactly the current item's text. For
    // example, "VERBEN" listed as "VERBEN.WDU" gives the folder plus "VERBEN.WDU".
    if (item && item->text() == name)
        return Path_AddBackslash(m_folder) + item->data(Qt::UserRole).toString();
    // A typed name that matches no current item gets the format's extension from
    // Exchange_FilePath.
    return Exchange_FilePath(m_folder, name, format());
}

void frmFileExchange::Import_BeginProcess()
{
    const QString path = chosenPath();
    // The window is disabled during the import, so a second click cannot start another.
    setEnabled(false);
    const bool imported = Exchange_ImportToEditor(path, format(), m_host);
    setEnabled(true);
    // A refused or failed import leaves the window open for another choice.
    if (imported)
        accept();
}

void frmFileExchange::Export_BeginProcess()
{
    const ExportOutcome outcome = Export_Run(m_folder, txtFileName->text(), format(), txtProperty0->text(),
                                             notesFromBox(txtProperty1->toPlainText()), m_host);
    // The path is rebuilt with Exchange_ExportName, so a typed extension is not doubled. For
    // example, "verben.wdu" becomes "verben" plus the extension again.
    if (outcome == ExportOutcome::Written)
        m_written = Exchange_FilePath(m_folder, Exchange_ExportName(txtFileName->text(), format()), format());
    // Declined closes the window like Written does; Failed and Refused keep it open.
    if (outcome == ExportOutcome::Written || outcome == ExportOutcome::Declined)
        accept();
}

// ---- Events -------------------------------------------------------------------------------

bool frmFileExchange::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the folder list opens the folder, in the file list it does what a double
    // click does; either way the key is used up, so that the default button does not act
    // a second time.
    if ((watched == DirBox || watched == lstFileList) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Keys other than Return and Enter reach the list as usual.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (watched == DirBox) {
            if (QTreeWidgetItem *item = DirBox->currentItem())
                Dir_Change(item->data(0, Qt::UserRole).toString());
        } else {
            lstFileList_DblClick();
        }
        return true;
    }
    // The event filter returns false here, so the list still handles its own click.
    if (watched == lstFileList->viewport()) {
        // A click into an empty list empties the file name.
        if (event->type() == QEvent::MouseButtonRelease && lstFileList->count() == 0)
            txtFileName->clear();
        return false;
    }
    return false;
}

