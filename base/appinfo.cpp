/*
 * Start-up helpers: the version text and the format check, the data folder, the single-instance
 * lock with its error report, and the addresses the assistant quotes. The format check compares
 * only the leading decimal number of each version text.
 */
#include "base/appinfo.h"

#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/instancechannel.h"
#include "base/prompter.h"
#include "base/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <cerrno>

QString AppInfo_VersionText(int major, int minor, int revision)
{
    // No dot between minor and revision: 0.2.0 gives "0.20", and a two-digit revision as in 0.2.10
    // gives "0.210".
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
    // Fallback used when Qt reports no writable location.
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/Wendrel");
    // Done before the trailing "/" is added.
    Dir_MakePrivate(dir);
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
        // Only ASCII digits count, so digits of other scripts end the number; a second "." ends it
        // too, so "1.2.3" reads as 1.2.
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
    // An empty or unreadable prefix, as in "abc" or "+1", gives 0.
    return ok ? v : 0.0;
}

FormatCheck Startup_FormatCheck(const QString &recorded, const QString &current, int accountCount)
{
    const double rec = Version_LeadingNumber(recorded);
    const double cur = Version_LeadingNumber(current);
    // With recorded "1.00", current "1.10" and three accounts the result is AskConversion; with no
    // accounts there is nothing to convert and the result is Nothing.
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

StartLock Startup_TakeLock(QLockFile &lock, const QString &dataDir)
{
    // Cleared so that the value read below comes from this tryLock alone.
    errno = 0;
    // A zero timeout makes a held lock fail at once instead of waiting.
    if (lock.tryLock(0))
        return StartLock::Taken;
    const int savedErrno = errno;
    if (lock.error() == QLockFile::LockFailedError) {
        // The result is OtherInstance either way; the message appears only when the other instance
        // gives no answer.
        if (Instance_AskToShow(dataDir))
            return StartLock::OtherInstance;
        MsgBox(QStringLiteral("Eine Version von Wendrel läuft bereits."), MsgButtons::OK, MsgIcon::Exclamation);
        return StartLock::OtherInstance;
    }
    QString cause = QStringLiteral("Unbekannter Fehler");
    if (savedErrno != 0)
        cause = System_ErrorText(savedErrno);
    else if (lock.error() == QLockFile::PermissionError)
        cause = System_ErrorText(EACCES);
    // The trailing "/" is dropped for the message.
    const QString folder = dataDir.endsWith(QLatin1Char('/')) ? dataDir.chopped(1) : dataDir;
    // Non-fatal: the report returns unless the user ends the program from the error window, and
    // start-up then goes on with Failed.
    Error_Report(QStringLiteral("Kann das Datenverzeichnis von Wendrel nicht sperren."),
                 QStringLiteral("Main_Startup_TakeLock(") + folder + QLatin1Char(')'),
                 QStringLiteral("Ordner: ") + folder + QStringLiteral("\r\nGrund: ") + cause
                     + QStringLiteral("\r\nOhne die Sperre bemerkt Wendrel ein zweites laufendes Programm nicht; "
                                      "Lektionen und Einstellungen lassen sich in diesem Ordner möglicherweise "
                                      "nicht speichern."),
                 0);
    return StartLock::Failed;
}
