/*
 * Builds the names under which units are shown. A path of more than 40 characters keeps only its
 * last 37, behind "...". The last four characters are removed, and a star marks a unit studied for
 * its unknown entries.
 */
#include "studysettings/unitnames.h"

#include "base/textlength.h"

QString Study_ShortUnitPath(const QString &relativePath)
{
    if (Text_CharCount(relativePath) > 40)
        return QLatin1String("...") + Text_LastChars(relativePath, 37);
    return relativePath;
}

QString Study_ChosenUnitName(const QString &relativePath, bool onlyUnknown)
{
    QString name = Study_ShortUnitPath(relativePath);
    name.chop(4);
    if (onlyUnknown)
        name += QLatin1Char('*');
    return name;
}

QString Study_ResultUnitName(const QString &relativePath)
{
    QString name = Study_ShortUnitPath(relativePath);
    // Only a ".wd1" ending gets the star; a path with any other ending keeps it in the name.
    if (name.endsWith(QLatin1String(".wdu"))) {
        name.chop(4);
    } else if (name.endsWith(QLatin1String(".wd1"))) {
        name.chop(4);
        name += QLatin1Char('*');
    }
    return name;
}
