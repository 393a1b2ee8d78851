/*
 * Reads and writes a unit's language file. Path_LanguagesForm gives its path, Serialize and Parse
 * convert between UnitLanguages and its text, and Read and Write join these with the file on disk.
 * A missing, unreadable or malformed file reads as no languages, and Write removes the file rather
 * than write one that holds no language.
 */
#include "lessonfiles/unitlanguages.h"

#include "base/records.h"
#include "base/speech.h"

#include <QFile>
#include <QFileInfo>

namespace {
// After trimming, the first line must equal this exactly, or Parse ignores the whole text.
const QString kVersion = QStringLiteral("v1.00");
const QString kForeign = QStringLiteral("foreign=");
const QString kNative = QStringLiteral("native=");
} // namespace

QString Path_LanguagesForm(const QString &unitPath)
{
    // Cuts off the last four characters and appends ".wdl", so "Verben.wdu" gives "Verben.wdl". A
    // path shorter than four characters comes back unchanged.
    if (unitPath.size() < 4)
        return unitPath;
    return unitPath.left(unitPath.size() - 4) + QStringLiteral(".wdl");
}

QByteArray UnitLanguages_Serialize(const UnitLanguages &languages)
{
    QString out = kVersion + QStringLiteral("\r\n");
    if (Speech_IsLanguageCode(languages.foreign))
        out += kForeign + languages.foreign + QStringLiteral("\r\n");
    if (Speech_IsLanguageCode(languages.native))
        out += kNative + languages.native + QStringLiteral("\r\n");
    return out.toLatin1();
}

UnitLanguages UnitLanguages_Parse(const QString &text)
{
    UnitLanguages languages;
    // Splitting on LF alone and then trimming each line also handles CR LF line ends.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != kVersion)
        return languages;
    // The version line is scanned too but matches no key. When a key appears on several lines, the
    // last accepted code wins. A refused code keeps the earlier value.
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        const auto take = [&line](const QString &key, QString *into) {
            if (line.startsWith(key) && Speech_IsLanguageCode(line.mid(key.size())))
                *into = line.mid(key.size());
        };
        take(kForeign, &languages.foreign);
        take(kNative, &languages.native);
    }
    return languages;
}

UnitLanguages UnitLanguages_Read(const QString &unitPath)
{
    const QString path = Path_LanguagesForm(unitPath);
    if (!QFileInfo(path).isFile())
        return {};
    QString text;
    if (!TextFile_Read(path, &text, kUnitLanguagesMaxBytes).ok)
        return {};
    return UnitLanguages_Parse(text);
}

TextFileResult UnitLanguages_Write(const QString &unitPath, const UnitLanguages &languages)
{
    const QString path = Path_LanguagesForm(unitPath);
    if (languages.isEmpty()) {
        const QFileInfo fi(path);
        // Having nothing to remove counts as success. A link that leads nowhere is not missing, so
        // it is removed like a file.
        if (!fi.exists() && !fi.isSymLink())
            return { true, QString() };
        QFile f(path);
        if (f.remove())
            return { true, QString() };
        return { false, f.errorString() };
    }
    return TextFile_WriteAll(path, UnitLanguages_Serialize(languages));
}

UnitLanguages UnitLanguages_OfUnit(const QString &relativeUnit)
{
    if (relativeUnit.isEmpty())
        return {};
    return UnitLanguages_Read(AppInfo.usersDir + QLatin1Char('/') + relativeUnit);
}
