#pragma once
// lessonfiles/: the program's files of units. The folder owns the unit file reader and
// writer (this header), the conversion of files of the older format and its window
// (conversion.h, frmconvert.h), the progress log that follows units around
// (tendencies.h) and the classification of file failures (filefailure.h). It includes only
// the ground (base/). Everything that loads, saves or moves a unit calls it: the study runs
// (study/), the option sets (optionsets/, for their failure texts), the login (users/, the
// progress log), the lesson manager and the editor, and the program (shell/: the start-up's
// conversion, the main window's pages).
//
// How a unit lives on disk:
//
// A unit is one ".wdu" file in the user's folder tree ("Users/<name>/..."); a ".wd1" file
// of the same base name holds the entries missed in the unit's last test. Both are
// Windows-1252 text, one quoted line per record, CR LF line ends:
//   "v1.00"  "i0;<created>;<count>;<last test>"  "i1;<description>"  "i2;<notes, # = line break>"
//   then "n<;>M<;>foreign<;>native<;>pronunciation<;>remark" for a main entry and
//   "n.k<;>S<;>..." for its secondary entries.
//
// The reader fills the program-wide UnitVocs and stores the header where
// AppState.loadPurpose says; the writer takes UnitVocs (the editor copies its grids there
// before saving) and AppState.editor.props. Every procedure named like the unit-file
// procedures of the program (Files_*, FileWDU_*, Text_*, Path_*) is a thin wrapper: the
// work is done by the Unit_* functions below, which take their inputs as parameters and
// can be tested with plain values. Old files without header lines are converted by
// conversion.h; the progress log that follows units around is tendencies.h.

#include "base/records.h"
#include "base/textfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QDate;

// ---- Text and path helpers ------------------------------------------------------------

// "#" for every CR LF, and back. A lone CR or LF is left as it is.
QString Text_BreaksToHash(const QString &text);
QString Text_HashToBreaks(const QString &text);

// Paths relative to the users folder ("Name/Folder/Unit.wdu").
// Files_GetRelativeDir: a path that already starts with the current user's name + "/" is
// returned unchanged; an absolute path under the users folder loses the folder and its
// "/"; anything else gives "".
QString Files_GetRelativeDir(const QString &path);
// The path after the users folder (compared without regard to case) and its "/", or "".
QString Path_GetUserRelative(const QString &path);
QString Path_GetFileName(const QString &path); // everything after the last "/"
QString Path_AddBackslash(const QString &path); // appends "/" unless present

// Parameter-taking cores of the two relative-path helpers.
QString Unit_RelativeDir(const QString &path, const QString &usersDir, const QString &userName);
QString Unit_UserRelative(const QString &path, const QString &usersDir);
// The path of a unit's companion file of missed entries: the extension replaced by ".wd1".
QString Path_CompanionForm(const QString &path);
// Every companion file that goes where its unit goes (renamed, moved, copied and deleted
// with it): the file of missed entries (".wd1") and the languages of the unit (".wdl").
QStringList Path_CompanionForms(const QString &path);
// A date as DD.MM.YYYY, the date form of line 2, and today in that form.
QString Unit_DateText(const QDate &date);
QString Unit_Today();

// ---- In-memory unit -------------------------------------------------------------------

// A fresh unit: two empty main entries, each with two empty secondary slots.
std::vector<MainVoc> Unit_NewVocs();

// The unit being edited or studied; replaced at every load.
extern std::vector<MainVoc> UnitVocs;
// Puts UnitVocs back to a fresh unit.
void Unit_ResetRecords();
// Replaces UnitVocs by a fresh unit.
void DataBase_New();
// True when Foreign and Native of a main entry (MainOrSubList 1) or of one of its
// secondary entries (2) are both empty, or when the slot does not exist.
bool ArrayList_RowIsEmpty(int MainOrSubList, int MainVocsIndex, int SubItemsIndex);
bool Unit_RowIsEmpty(const std::vector<MainVoc> &vocs, int mainOrSubList, int mainIndex, int subIndex);

// More record lines than this do not fit the 16-bit counters of the format (and of the
// program that wrote it); such a unit is refused on reading and on writing.
constexpr int kUnitMaxEntries = 32767;
// No unit comes near this size (one of 30,000 entries has about 2 MB): a larger file is
// refused unread, by the reader and by the conversion of old files.
constexpr qint64 kUnitMaxFileBytes = 64 * 1024 * 1024;

// ---- Reading --------------------------------------------------------------------------

// Splits one record line (quoted or not) into its six fields. A line with more than five
// separators keeps the rest of the line, separators included, in the last field.
void Files_ParseLineContent(const QString &LineContent, std::array<QString, 6> &ConPos);

// TooLarge: more than kUnitMaxEntries record lines, or a file of more than
// kUnitMaxFileBytes (then `entries` is 0). ReadError includes running out of memory.
enum class UnitReadStatus { Ok, FormatConflict, TooLarge, ReadError };

struct UnitReadResult {
    UnitReadStatus status = UnitReadStatus::Ok;
    std::vector<MainVoc> vocs; // a fresh unit unless status is Ok
    UnitProps props; // Created/LastTest/Description/Intro as found in the file
    int entries = 0; // record lines read
    TextFileResult read; // the failed read of a ReadError or a file too large
};

// Builds a unit from the file's text, or from its lines. supportedVersion is the newest
// unit format this program reads ("1.00"). A main entry read holds exactly the secondary
// entries its lines give it (the two slots of a fresh unit keep theirs until filled).
UnitReadResult Unit_ParseText(QStringView text, const QString &supportedVersion);
UnitReadResult Unit_ParseLines(const QStringList &lines, const QString &supportedVersion);
// Reads the file (at most kUnitMaxFileBytes) and builds the unit; never throws.
UnitReadResult Unit_ReadFile(const QString &path, const QString &supportedVersion);

enum class UnitLoad { Loaded, FormatConflict, Refused, Failed };

// Reads the unit into `unit` and tells the user about a file it cannot load (as
// Files_LoadUnit does, a unit of a newer format closing the editor and the lesson manager);
// UnitVocs and the properties stay as they are. The import windows read this way and hand
// the unit to the editor.
UnitLoad Files_ReadUnit(const QString &fileName, UnitReadResult *unit);
// A unit taken in from outside the user's folders starts anew: created today, never tested.
void Unit_MakeNew(UnitProps *props);
// Fills UnitVocs and the properties selected by AppState.loadPurpose.
UnitLoad Files_LoadUnit(const QString &fileName);
void Files_LoadUnitToArray(const QString &fileName);

// What happens when a unit of a newer format is opened: the window that tells the user
// (the update window, installed by the GUI; without it a plain message box), then the
// editor is closed without a question and the lesson manager window is closed. The
// editor and the lesson manager install their hooks when they exist.
void Files_SetFormatConflictWindow(std::function<void(const QString &title, const QString &text)> showWindow);
void Files_SetEditorCloseHook(std::function<void()> editorCloseWithoutQuestion);
void Files_SetLessonManagerCloseHook(std::function<void()> closeLessonManager);
extern const char *const kFormatConflictTitle;
extern const char *const kFormatConflictText;

// ---- Writing --------------------------------------------------------------------------

// Number of record lines a unit gives: main entries with any text, plus their secondary
// entries with a foreign or native text.
int Unit_CountEntries(const std::vector<MainVoc> &vocs);
int Editor_CountVocs();
// The complete file: header and record lines, rows numbered by their position.
QByteArray Unit_Serialize(const std::vector<MainVoc> &vocs, const UnitProps &props, const QString &formatVersion);

// Writes the editor's unit (UnitVocs + AppState.editor.props) to FileName. Asks before
// overwriting when OverWriteQuestion is set; OverWriteTendDataMode 0 resets the unit's
// progress (log entries, Created, LastTest), 1 keeps it, 2 asks. Returns true when the
// file was written; then AppState.editor.unitPath is set and the changed flag cleared.
bool Files_SaveUnit(const QString &FileName, bool OverWriteQuestion, int OverWriteTendDataMode);

// ---- Header readers and the last-test date --------------------------------------------

// "1.00" style version of line 1, "0.00" for a file without version line, "" on failure.
QString FileWDU_GetFormatVersion(const QString &path);
QString FileWDU_GetPropDescription(const QString &path);
QString FileWDU_GetPropIntro(const QString &path); // "#" still in place of line breaks

// Replaces the LastTest date (DD.MM.YYYY) in line 2 of the file itself, where the reader
// takes it from: the last ten characters of the line, or in a line shorter than the
// written form its fourth field (with the rest of the line; an empty or short field makes
// the line longer). Every other byte of the file stays as it is.
void FileWDU_ChangePropLastTest(const QString &path, const QString &date);
// Parameter-taking core: the new file bytes, or false (with *error) for a file whose
// line 2 is not an "i0" line.
bool Unit_ReplaceLastTest(const QByteArray &file, const QString &date, QByteArray *out, QString *error);
