#pragma once
// optionsets/: named, saved sets of the study pages' settings. The folder owns the
// option-set files (this header) and the window (frmoptionhandler.h) that saves, loads and
// deletes them. It includes the ground (base/), studysettings/ for the pages' settings
// (studysettings.h) and lessonfiles/ for the wording of file failures. The learning and
// test pages of the main window call it through their option-set buttons.
//
// Option sets: the state of the test page's or the learning page's settings controls,
// saved under a name as a one-line file in the user's "options" folder, "<name>.wdo1"
// for the test page and "<name>.wdo2" for the learning page. The line is a record of
// comma-separated values as a quoting line writer puts it: #TRUE#/#FALSE# for option
// buttons, decimal numbers for check boxes and sliders, "#Empty#" for the six unused
// places of a learning set.

#include "base/textfile.h"
#include "studysettings/studysettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class OptionSetKind { Test, Learn };

// "wdo1" or "wdo2".
QString OptionSet_Extension(OptionSetKind kind);
// The kind of the current page: learning in mode 2, test otherwise.
OptionSetKind OptionSet_KindOfMode(int mode);

// The file line (with CR LF, Windows-1252) of a page's controls.
QByteArray OptionSet_TestLine(const TestPaneOptions &options);
QByteArray OptionSet_LearnLine(const LearnPaneOptions &options);

// Reads a file line. Values missing at the end take their standard values; a number
// outside its control's range is clamped into it. False, with readable error details
// ("Fehler <n>: ..."), for a value that cannot be converted; *options is then unchanged.
bool OptionSet_ParseTest(const QString &line, TestPaneOptions *options, QString *details);
bool OptionSet_ParseLearn(const QString &line, LearnPaneOptions *options, QString *details);

// The current user's options folder, with a trailing "/".
QString OptionSet_Dir();
QString OptionSet_Path(OptionSetKind kind, const QString &name);
// The name of a set given as a path or file name: the part after the last separator,
// without a trailing "." + extension of the kind.
QString OptionSet_NameOf(const QString &text, OptionSetKind kind);
// Names of the saved sets of a kind, in the order of the lists a user reads
// (Text_NameLess).
QStringList OptionSet_Names(OptionSetKind kind);

// Reads the first line of a set file and parses it (see above).
bool OptionSet_ReadTest(const QString &path, TestPaneOptions *options, QString *details);
bool OptionSet_ReadLearn(const QString &path, LearnPaneOptions *options, QString *details);
// Writes a set file, making an existing file writable first; the old file is replaced
// only by a complete new one.
TextFileResult OptionSet_Write(const QString &path, const QByteArray &line);
// Deletes a set file, making it writable first. False, with error details, on failure.
bool OptionSet_Delete(const QString &path, QString *details);

// The error reports of the option-set windows.
void OptionSets_ReportLoadFailure(const QString &details);
void OptionFile_ReportDeleteFailure(const QString &fileName, bool ask, const QString &details);
