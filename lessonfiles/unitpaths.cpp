// Text and path helpers of the unit files: line breaks in the notes, and unit paths
// relative to the users folder.

#include "lessonfiles/unitfile.h"
#include "lessonfiles/unitlanguages.h"

#include <QDate>

QString Text_BreaksToHash(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("#"));
    return out;
}

QString Text_HashToBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('#'), QStringLiteral("\r\n"));
    return out;
}

QString Unit_RelativeDir(const QString &path, const QString &usersDir, const QString &userName)
{
    if (!userName.isEmpty() && path.startsWith(userName + QLatin1Char('/'), Qt::CaseSensitive))
        return path;
    // Only a path below the users folder has a relative form; cutting a fixed number of
    // characters off any other path (an export target, say) would give a wrong path.
    const QString prefix = Path_AddBackslash(usersDir);
    if (path.size() > prefix.size() && path.startsWith(prefix, Qt::CaseSensitive))
        return path.mid(prefix.size());
    return QString();
}

QString Unit_UserRelative(const QString &path, const QString &usersDir)
{
    // The users folder must be followed by "/": "Users2/x" is not below "Users".
    const QString prefix = Path_AddBackslash(usersDir);
    if (usersDir.isEmpty() || !path.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    return path.mid(prefix.size());
}

QString Files_GetRelativeDir(const QString &path)
{
    return Unit_RelativeDir(path, AppInfo.usersDir, User_IsLoggedIn() ? CurrentUser().name : QString());
}

QString Path_GetUserRelative(const QString &path)
{
    return Unit_UserRelative(path, AppInfo.usersDir);
}

QString Path_GetFileName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString Path_AddBackslash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString Path_CompanionForm(const QString &path)
{
    if (path.size() < 4)
        return path;
    return path.left(path.size() - 4) + QStringLiteral(".wd1");
}

QStringList Path_CompanionForms(const QString &path)
{
    return { Path_CompanionForm(path), Path_LanguagesForm(path) };
}

QString Unit_DateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Unit_Today()
{
    return Unit_DateText(QDate::currentDate());
}
