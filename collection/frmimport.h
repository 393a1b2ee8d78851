#pragma once
// The collection's window, "Import aus Vokabeldatenbank": in the frame "Datenbank" the
// tree of the collection (categories with a folder picture, lessons with a lesson
// picture), the credits of the chosen lesson in txtInfo and the link to the homepage's
// archive of further lessons (lblInfo(0)); below, the two imports and "&Schließen".
// A lesson goes into the user's folder (the window stays open for more) or into the
// editor (the main window changes to the editor, the window closes). The rules are
// collection.h; this window only asks them. A lesson for the editor is read into memory
// and handed to the window's host (collectionhost.h), which opens it there.

#include "base/guiwindows.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <array>
#include <memory>

class CollectionHost;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmImport : public QDialog {
    Q_OBJECT
public:
    // `host` takes a lesson imported into the editor; without one (null) a lesson can only
    // go into the user's folder.
    explicit frmImport(QWidget *parent = nullptr, CollectionHost *host = nullptr);
    ~frmImport() override;

    // Load event: centred, the tree built, the floating windows put aside until the
    // window closes.
    void Form_Load();
    void TreeView_LoadDatabase();
    // The information field for the node of that key (empty for a category).
    void File_ShowInfo(const QString &NodeName);
    void File_ImportToEditor();
    void File_ImportToUserDir();
    void cmdAction_Click(int index);
    void lblInfo_Click(int index);

    // The selected node's key, empty when none is selected.
    QString selectedKey() const;
    // The keys of the selected lessons, in the tree's order (categories left out).
    QStringList selectedLessons() const;
    // Selects the node of that key as a click would.
    void selectNode(const QString &key);

    // Controls, named and numbered as the program's documentation names them.
    QGroupBox *Frame = nullptr;
    QLabel *lblHint = nullptr;
    QTreeWidget *TreeView = nullptr;
    QLabel *lblInfoCaption = nullptr;
    QPlainTextEdit *txtInfo = nullptr;
    QLabel *lblArchive = nullptr;
    std::array<QLabel *, 1> lblInfo {};
    std::array<QPushButton *, 3> cmdAction {};

public slots:
    // Every way of closing ends here: the floating windows come back.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TreeView_NodeClick(QTreeWidgetItem *node);
    void updateButtons();
    QString userDir() const;

    CollectionHost *m_host = nullptr;
    QIcon m_pictures[3]; // 1 category, 2 lesson
    std::unique_ptr<FloatingWindowsAside> m_aside;
};

// Opens the collection's window modally over `parent` for the logged-in user, `host`
// taking a lesson imported into the editor; false when nothing was opened (nobody is
// logged in).
bool Collection_OpenImport(QWidget *parent, CollectionHost *host);
