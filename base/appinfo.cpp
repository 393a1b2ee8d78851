#include "base/appinfo.h"

#include "base/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString AppInfo_VersionText(int major, int minor, int revision)
{
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QString::number(revision);
}

void AppInfo_Init()
{
    AppInfo.version = AppInfo_VersionText(kVersionMajor, kVersionMinor, kVersionRevision);
    AppInfo.logFormatVersion = QStringLiteral("1.00");
    AppInfo.unitFormatVersion = QStringLiteral("1.00");
}

QString AppInfo_DataDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/Wendrel");
    QDir().mkpath(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

double Version_LeadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    bool seenPoint = false;
    while (end < t.size()) {
        const QChar c = t.at(end);
        if (c.isDigit() && c.unicode() < 128) {
            ++end;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

FormatCheck Startup_FormatCheck(const QString &recorded, const QString &current, int accountCount)
{
    const double rec = Version_LeadingNumber(recorded);
    const double cur = Version_LeadingNumber(current);
    if (rec < cur && accountCount > 0)
        return FormatCheck::AskConversion;
    if (rec > cur)
        return FormatCheck::VersionConflict;
    return FormatCheck::Nothing;
}

QString AppInfo_Homepage()
{
    return QStringLiteral("https://wendrel.example.org");
}

QString AppInfo_SupportAddress()
{
    return QStringLiteral("support@wendrel.example.org");
}
