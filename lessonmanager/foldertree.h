#pragma once
// The folder tree of the lesson manager: every folder below the user's folder, read depth
// first, each folder before its subfolders, the children of a folder in name order.
// Folders named "options" (the user's program data) are left out at any depth; hidden
// folders are shown.
//
// Symbolic links to folders are shown like folders. A link to a folder inside the user's
// folder (an ancestor above all) is not entered: that folder appears at its own place,
// and entering it would repeat the tree or never end. A link to a folder elsewhere is
// entered, but each such folder only once.

#include "lessonfiles/filefailure.h"

#include <QString>
#include <vector>

struct FolderNode {
    QString name; // the folder's name; the root's is the user's name
    int parent = -1; // index of the parent node, -1 for the root
};

struct FolderTree {
    std::vector<FolderNode> nodes; // nodes[0] is the root, the user's folder
    // A folder that could not be listed ends the walk; the nodes read so far stay.
    bool failed = false;
    QString failedDir; // absolute path of that folder
    FileFailure failure;
};

// Reads the tree below usersDir/userName.
FolderTree FolderTree_Read(const QString &usersDir, const QString &userName);

// A node's full path: the names from the root down to it joined by "/", which is the
// folder's path relative to the users folder.
QString FolderTree_Path(const FolderTree &tree, int node);

// The order of folder names in the tree and of unit names in the list: the order of the
// lists a user reads (Text_NameLess).
bool FolderTree_NameLess(const QString &a, const QString &b);

// True when the folder can be listed; otherwise *failure says why (76: it is gone, 75: it
// cannot be read).
bool FolderTree_CanList(const QString &dir, FileFailure *failure);

// The folders directly inside `dir`: real folders and links to folders, hidden ones
// included, "options" left out, in name order.
QStringList FolderTree_Subfolders(const QString &dir);
