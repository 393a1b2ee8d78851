#pragma once
// What the import/export window frmFileExchange does, without its widgets: the drives
// and the files it lists, the export's name and target rules, and the two operations,
// importing a file into the editor and exporting the editor's unit to a file.
//
// Both operations reach the editor only through its ExchangeHost (exchangehost.h): the
// import reads the file into memory and hands the unit to the host, the export asks the
// host for the grids' texts; so this code stays free of windows.

#include "exchange/exchange.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ExchangeHost;

// ---- Drives and files -----------------------------------------------------------------

struct ExchangeDrive {
    QString rootPath; // "/", "/media/anna/STICK", "/home/anna"
    QString caption; // as the drive list shows it
};
// The root "/" first, then the other mounted volumes that hold files (pseudo and
// system file systems left out), then the user's home folder.
std::vector<ExchangeDrive> Exchange_Drives();
// The index of the drive whose root holds `folder` most closely, -1 for none.
int Exchange_DriveOf(const std::vector<ExchangeDrive> &drives, const QString &folder);

// A file the import/export window lists: its name as shown (without the extension) and
// its name on disk (with the extension as it is written there, "VERBEN.WDU").
struct ExchangeFile {
    QString name;
    QString fileName;
};
// The visible files of `folder` that end with the format's extension in any mix of
// upper and lower case, sorted as the lesson manager sorts names. `eachFile` runs after
// each file (to let pending window events run).
std::vector<ExchangeFile> Exchange_ListFiles(const QString &folder, ExchangeFormat format,
                                             const std::function<void()> &eachFile = {});
// The names of Exchange_ListFiles alone.
QStringList Files_FilesGetAll(const QString &folder, ExchangeFormat format, const std::function<void()> &eachFile = {});

// The path of file `name` (without extension) in `folder`.
QString Exchange_FilePath(const QString &folder, const QString &name, ExchangeFormat format);

// ---- Export rules ---------------------------------------------------------------------

// The typed export name without the format's extension, when it was typed with it (in
// any case, and only when something is left).
QString Exchange_ExportName(const QString &typed, ExchangeFormat format);
// True when `folder` is the users folder or lies below it, its letters compared without
// regard to case, as a path (".." and doubled "/" resolved) and, for existing folders,
// after following symbolic links too.
bool Exchange_IsInUsersFolder(const QString &folder, const QString &usersDir);

// The folder an account's import/export window showed when it last closed in this run of
// the program, so that the next one opens there; empty before the first. The window's
// first folder is the current one.
QString Exchange_LastFolder(const QString &user);
void Exchange_RememberFolder(const QString &user, const QString &folder);
// Forgets every account's folder (the program's records are reset).
void Exchange_ResetRecords();

// ---- The operations -------------------------------------------------------------------

// The short description and the notes (line breaks as "#") a file offers before it is
// imported: a unit's header, a KVTML file's title and comment; nothing for a table.
void Exchange_FileProperties(const QString &path, ExchangeFormat format, QString *description, QString *notes);

// Reads a CSV or KVTML file: refuses a missing, unreadable or too large file with a
// message for the user.
ExchangeRead Exchange_ReadForeign(const QString &path, ExchangeFormat format);

// Reads the file into memory and hands it to `host`, which opens it in the editor as a
// new, untitled, unchanged unit. A file that cannot be read, or is no file of its format,
// is refused with a message before anything in the editor changes; characters the unit
// cannot hold are listed in one question first. True when the unit is in the editor.
bool Exchange_ImportToEditor(const QString &path, ExchangeFormat format, ExchangeHost *host);

enum class ExportOutcome { Written, Declined, Failed, Refused };
// Writes the editor's unit (UnitVocs and AppState.editor.props) to `path`. An existing
// file is overwritten only after the question of the unit writer ("Declined" when the
// answer is No); a unit file is then written with its progress reset. A failed write
// is reported and leaves any old file as it was.
ExportOutcome Exchange_WriteUnit(const QString &path, ExchangeFormat format);

// The export of the window's "&Exportieren": the typed name (its extension cut) checked,
// a target in the users folder refused (both with a warning; "Refused"), the two
// properties stored in AppState.editor.props, the editor's grids written back (by `host`)
// and the unit written to `folder`. The editor's unit path and changed flag stay as they
// were; the host shows its file name again.
ExportOutcome Export_Run(const QString &folder, const QString &typedName, ExchangeFormat format,
                         const QString &description, const QString &intro, ExchangeHost *host);
