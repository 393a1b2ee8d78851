/*
 * Reads every folder below a user's folder into a flat vector of nodes, each holding its name and
 * its parent's index, and rebuilds a node's relative path from those indices. FolderTree_Read
 * walks depth first with an explicit stack; for each folder it checks FolderTree_CanList and then
 * takes the sorted children from FolderTree_Subfolders. The first folder that cannot be listed
 * stops the walk and is recorded in the tree. Links are judged by their canonical paths, so that a
 * folder reached twice is entered at most once.
 */
#include "lessonmanager/foldertree.h"

#include "base/collation.h"

#include "lessonmanager/lessonmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// The added slash keeps "/a/bc" from counting as below "/a/b"; the folder itself counts as below.
bool isBelow(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

bool FolderTree_CanList(const QString &dir, FileFailure *failure)
{
    const QFileInfo fi(dir);
    if (!fi.isDir()) {
        *failure = { 76, QStringLiteral("Pfad nicht gefunden") };
        return false;
    }
    // A folder needs read permission to list its entries and execute permission to enter it, so
    // either one missing fails.
    if (!fi.isReadable() || !fi.isExecutable() || LessonManager_Fault(QStringLiteral("list"), dir)) {
        *failure = { 75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei") };
        return false;
    }
    return true;
}

bool FolderTree_NameLess(const QString &a, const QString &b)
{
    return Text_NameLess(a, b);
}

QStringList FolderTree_Subfolders(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Only the exact name "options" is dropped; the match is case sensitive.
    names.removeAll(QStringLiteral("options"));
    std::sort(names.begin(), names.end(), FolderTree_NameLess);
    return names;
}

FolderTree FolderTree_Read(const QString &usersDir, const QString &userName)
{
    FolderTree tree;
    const QString rootDir = usersDir + QLatin1Char('/') + userName;
    const QString rootReal = QFileInfo(rootDir).canonicalFilePath();

    // Depth first without recursion: the stack holds the folders still to visit, the next
    // one on top; a folder's node is added when it is visited, so every folder comes
    // before its subfolders.
    struct Pending {
        QString path; // absolute, as reached (through links)
        QString name;
        int parent;
        QStringList chain; // real paths of the folders from the root down to the parent
    };
    std::vector<Pending> stack { { rootDir, userName, -1, {} } };
    QSet<QString> enteredElsewhere;
    while (!stack.empty()) {
        // Copied, not referenced, because pop_back destroys the element.
        const Pending p = stack.back();
        stack.pop_back();
        const int node = int(tree.nodes.size());
        // The node is added before the checks below, so a link that is not entered or a folder
        // that fails still shows as a leaf.
        tree.nodes.push_back({ p.name, p.parent });

        const QFileInfo fi(p.path);
        const QString real = fi.canonicalFilePath();
        // The root is never treated as a link. For example, a link in the root pointing at the
        // root has real == rootReal and is skipped; an unresolvable link (empty real) is skipped
        // too.
        if (p.parent >= 0 && fi.isSymLink()) {
            if (real.isEmpty() || isBelow(real, rootReal) || p.chain.contains(real) || enteredElsewhere.contains(real))
                continue;
            enteredElsewhere.insert(real);
        } else if (p.chain.contains(real)) {
            continue; // a folder mounted inside itself
        }
        if (!FolderTree_CanList(p.path, &tree.failure)) {
            tree.failed = true;
            tree.failedDir = p.path;
            break;
        }
        // Each child gets its own copy of the chain, with this folder's real path added.
        QStringList chain = p.chain;
        chain.append(real);
        const QStringList subs = FolderTree_Subfolders(p.path);
        // Pushed in reverse, so the first name in order ends on top and is visited first.
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            stack.push_back({ p.path + QLatin1Char('/') + *it, *it, node, chain });
    }
    return tree;
}

QString FolderTree_Path(const FolderTree &tree, int node)
{
    QStringList names;
    // Walks up until the root's parent of -1, so the path always starts with the user's name.
    for (int n = node; n >= 0; n = tree.nodes[size_t(n)].parent)
        names.prepend(tree.nodes[size_t(n)].name);
    return names.join(QLatin1Char('/'));
}
