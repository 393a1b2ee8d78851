#pragma once
// Error_Report is the one channel for unexpected failures: it appends a dated entry to
// error-files/errors.txt and shows it in the error window, from which the user goes on
// or ends the program. The window is behind a hook so that core code never needs a
// widget and tests can take the reports themselves.

#include <QDateTime>
#include <QString>
#include <functional>

enum class ErrorChoice { Continue, End };

// Shows the error window for an entry and returns the user's choice. The GUI installs
// the real window; without a hook, non-fatal reports go on and fatal ones end.
using ErrorWindowHook = std::function<ErrorChoice(const QString &entryText, bool fatal)>;
void Error_SetWindowHook(ErrorWindowHook hook);

// Ends the program at once, without saving anything. Tests replace it.
using ProgramEndHook = std::function<void(int exitCode)>;
void Error_SetEndHook(ProgramEndHook hook);

// The six-line entry text, lines joined by CR LF.
QString Error_BuildEntry(const QString &message, const QString &module, const QString &details, const QDateTime &when);
// "Error(DD.MM.YYYY hh-mm-ss)"
QString Error_Identifier(const QDateTime &when);

// Appends the entry to the log and shows it. Returns when the user chose "&Weiter";
// "&Ende" ends the program through the end hook.
void Error_Report(const QString &message, const QString &module, const QString &details, int fatal);

// "Fehler <number>: <description>", the usual details of a caught failure.
QString Error_Details(int number, const QString &description);
