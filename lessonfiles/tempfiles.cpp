/*
 * Walks each user's folder tree and deletes the files that interrupted rewrites of the program's
 * own files left behind, counting the ones removed; removeIn does the walk for one folder and
 * recurses into its subfolders.
 */
#include "lessonfiles/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

int removeIn(const QString &folder)
{
    // Matches e.g. "Verbs.wdu.aBcDeF" but not "Verbs.wdu" or "Verbs.wdu.abc12x": exactly six
    // letters after the final dot.
    static const QRegularExpression staleName(
        QStringLiteral("^(?:.+\\.(?:wdu|wd1|wdo1|wdo2)|DataTends\\.dat)\\.[A-Za-z]{6}$"));
    int removed = 0;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : files) {
        if (fi.isSymLink() || !fi.isFile() || !staleName.match(fi.fileName()).hasMatch())
            continue;
        if (QFile::remove(fi.filePath()))
            ++removed;
    }
    // NoSymLinks keeps the walk inside the user's own tree and out of link loops.
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &s : subs)
        removed += removeIn(dir.filePath(s));
    return removed;
}

} // namespace

int Files_RemoveStaleTemps(const QString &usersDir)
{
    // Only the users' folders: files lying in the users folder itself are none of the
    // program's.
    int removed = 0;
    const QDir root(usersDir);
    const QStringList users = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &u : users)
        removed += removeIn(root.filePath(u));
    return removed;
}
