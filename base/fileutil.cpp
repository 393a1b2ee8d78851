#include "base/fileutil.h"

#include "base/errorreport.h"
#include "base/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QStringList g_fontFamilies;
std::function<bool(const QString &)> g_formLookup;

bool hasWildcards(const QString &s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}
} // namespace

bool File_Exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(path);
    if (hasWildcards(fi.fileName())) {
        QDir dir = fi.dir();
        return !dir.entryList({ fi.fileName() }, QDir::Files).isEmpty();
    }
    return fi.isFile() && !fi.fileName().startsWith(QLatin1Char('.'));
}

bool Dir_Exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return QFileInfo::exists(p);
}

bool System_CreateDir(const QString &parent, const QString &name)
{
    const QString module = QStringLiteral("Module1_System_CreateDir(%1, %2)").arg(parent, name);
    QFileInfo pi(parent);
    if (!pi.isDir()) {
        Error_Report(QStringLiteral("Hauptverzeichnis nicht gefunden"), module, QString(), 0);
        return false;
    }
    QDir dir(parent);
    if (name.isEmpty() || dir.exists(name) || !dir.mkdir(name)) {
        // Every failure here has a cause we can name, so it is always reported.
        Error_Report(QStringLiteral("Fehler in Funktion"), module, QString(), 0);
        return false;
    }
    return true;
}

void Fonts_SetInstalledFamilies(const QStringList &families)
{
    g_fontFamilies = families;
}

bool Font_IsInstalled(const QString &fontName)
{
    if (fontName == QLatin1String("Arial"))
        return true;
    return g_fontFamilies.contains(fontName, Qt::CaseSensitive);
}

void Forms_SetLookup(std::function<bool(const QString &)> lookup)
{
    g_formLookup = std::move(lookup);
}

bool Form_IsLoaded(const QString &windowName)
{
    return g_formLookup ? g_formLookup(windowName) : false;
}

bool Name_IsForbiddenChar(QChar c)
{
    static const QString refused = QStringLiteral("/\\*\"?<>:|");
    return refused.contains(c);
}

bool Name_IsValid(const QString &name)
{
    for (QChar c : name) {
        if (Name_IsForbiddenChar(c) || c.unicode() < 32)
            return false;
    }
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (!name.isEmpty() && name.trimmed().isEmpty())
        return false;
    return true;
}

bool File_DeactivateReadOnly(const QString &path)
{
    if (!File_Exists(path))
        return true;
    QFile f(path);
    const QFileDevice::Permissions perms = f.permissions();
    if (perms & QFileDevice::WriteOwner)
        return true;
    if (!f.setPermissions(perms | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(path)) {
            // Not allowed to change the attribute (foreign file, read-only medium): an
            // access failure, which the user gets as a plain message.
            MsgBox(QStringLiteral("Fehler beim Deaktivieren des Schreibschutzes in der Datei\n") + path, MsgButtons::OK,
                   MsgIcon::Critical);
        } else {
            // The file went away in between: an unexpected failure, reported.
            Error_Report(QStringLiteral("Fehler beim Deaktivieren des Schreibschutzes einer Datei."),
                         QStringLiteral("Module1_File_DeactivateReadOnly(") + path + QLatin1Char(')'),
                         Error_Details(53, QStringLiteral("Datei nicht gefunden")), 0);
        }
        return false;
    }
    return bool(QFile(path).permissions() & QFileDevice::WriteOwner);
}
