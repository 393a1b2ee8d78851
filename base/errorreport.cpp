#include "base/errorreport.h"

#include "base/records.h"
#include "base/textfile.h"

#include <cstdlib>

namespace {
ErrorWindowHook g_windowHook;
ProgramEndHook g_endHook;
} // namespace

void Error_SetWindowHook(ErrorWindowHook hook)
{
    g_windowHook = std::move(hook);
}

void Error_SetEndHook(ProgramEndHook hook)
{
    g_endHook = std::move(hook);
}

QString Error_Identifier(const QDateTime &when)
{
    return QStringLiteral("Error(") + when.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ')
        + when.toString(QStringLiteral("HH-mm-ss")) + QLatin1Char(')');
}

QString Error_BuildEntry(const QString &message, const QString &module, const QString &details, const QDateTime &when)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("ID: ") + Error_Identifier(when) + crlf + message + crlf + QStringLiteral("Fehler im Modul: ")
        + module + crlf + QStringLiteral("Beschreibung: ") + details + crlf + QStringLiteral("Programmversion: ")
        + AppInfo.version + crlf + QStringLiteral("WDU-Formatversion: ") + AppInfo.unitFormatVersion;
}

QString Error_Details(int number, const QString &description)
{
    return QStringLiteral("Fehler %1: %2").arg(number).arg(description);
}

void Error_Report(const QString &message, const QString &module, const QString &details, int fatal)
{
    const QString entry = Error_BuildEntry(message, module, details, QDateTime::currentDateTime());

    // The record is what a quoting line writer makes of the entry plus a blank line:
    // '"' entry CR LF CR LF '"' CR LF. When the log cannot be written (missing or
    // read-only folder) the report is still shown; nothing else depends on the log.
    if (!AppInfo.errorDir.isEmpty())
        TextFile_Append(AppInfo.errorDir + QStringLiteral("/errors.txt"),
                        Text_QuotedLine(entry + QStringLiteral("\r\n\r\n")));

    ErrorChoice choice = fatal ? ErrorChoice::End : ErrorChoice::Continue;
    if (g_windowHook)
        choice = g_windowHook(entry, fatal != 0);
    if (fatal)
        choice = ErrorChoice::End;
    if (choice == ErrorChoice::End) {
        if (g_endHook)
            g_endHook(fatal ? 1 : 0);
        else
            std::_Exit(fatal ? 1 : 0);
    }
}
