#pragma once
// collection/: the built-in collection of prepared lessons ("Import aus
// Vokabeldatenbank"). Seven complete unit files (lessons/E001.wdu ... E007.wdu, written
// by make_lessons.py) are carried inside the core library as Qt resources, each named by
// its key in the collection's fixed tree. This header is the part without widgets: the
// tree, the file name and credit text of each lesson, the lesson's bytes, and the two
// imports (into the user's folder, and through a temporary file into the editor). The
// window that offers them is frmimport.h; it is opened by the welcome question of a new
// account (shell/) and by the import/export dialog (exchange/). The collection stands on
// base/ and the lesson files (lessonfiles/); it never reaches into the program (shell/)
// or the editor (editor/): what it needs of the main window is handed to it
// (Collection_SetModeSwitch), and a lesson for the editor goes back to the window's host
// (collectionhost.h) as a unit in memory.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One node of the collection's tree: a category (picture 1, shown expanded) or a lesson
// (picture 2, whose resource and key are the same).
struct CollectionNode {
    QString key;
    QString parent; // empty for the root
    QString caption;
    int picture = 1;
    QString fileName; // the name a lesson gets in the user's folder, without ".wdu"
};

// The tree in the order its nodes are added.
const std::vector<CollectionNode> &Collection_Nodes();
// The node of that key, or null.
const CollectionNode *Collection_Node(const QString &key);

// The file name of a lesson (without extension); "file from wendrel-database" for any
// key that is not a lesson.
QString FileName_Get(const QString &TVKey);
// What the information field shows for a node: the lesson's credits (who made it, the
// homepage and the contact address), lines joined by "\n"; empty for a category.
QString Collection_Credits(const QString &key);

// The lesson's complete unit file, byte for byte; false when there is no such lesson.
bool Collection_LessonBytes(const QString &key, QByteArray *bytes);

// ---- The imports -------------------------------------------------------------------------
// Both report every failure themselves: Error_Report with "Fehler beim Importieren aus
// Vokabeldatenbank!", the procedure as module ("frmImport.File_ImportToUserDir()" or
// "frmImport.File_ImportToEditor()"), and as details the target path, the failure
// ("Fehler <number>: <description>"), a line break and "ResFile: <key>, DestFile: <path>".
// Every write replaces its file in one step, so a failed one leaves no half file and an
// overwritten lesson stays as it was until its new copy is complete.

enum class CollectionImport {
    Done, // the lesson is in the user's folder, or in the editor
    Declined, // the user kept the existing file
    Failed, // reported
};

// Saves the lesson as "<FileName_Get(key)>.wdu" in userDir, asking first (critical icon,
// Yes/No) when that file exists; tells the user where it went.
CollectionImport Collection_ImportToUserDir(const QString &key, const QString &userDir);
// Several lessons in one go: each as above, with its own question before an existing file
// is replaced, and one note at the end that lists every file written (none when nothing
// was). Returns how many were written.
int Collection_ImportAllToUserDir(const QStringList &keys, const QString &userDir);

// The temporary copy of a lesson that the editor loads: "wdu_tmp_<key>.wdu" in userDir.
// A left-over of that name (same bytes) is replaced; a different file of that name is the
// user's own and stays, and the copy takes the next free name "wdu_tmp_<key>_2.wdu" ...
QString Collection_TempPath(const QString &userDir, const QString &key, const QByteArray &bytes);

// Writes the lesson into its temporary file, runs `load` with its path and removes the
// file afterwards, whether the load went well or not. Done when `load` returned true;
// Failed when the file could not be written (reported; `load` is not run) or `load`
// returned false (which reports its own failure).
CollectionImport Collection_ImportThroughTempFile(const QString &key, const QString &userDir,
                                                  const std::function<bool(const QString &path)> &load);

// The main window's mode switch (Mode_Switch), installed by the program; the import into
// the editor brings the main window to the editor with it.
void Collection_SetModeSwitch(std::function<void(int mode)> modeSwitch);
void Collection_SwitchMode(int mode);

// Parameter-taking core of the details text.
QString Collection_FailureDetails(const QString &key, const QString &target, const QString &failure);
