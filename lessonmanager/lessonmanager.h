#pragma once
// The lesson manager: the window that browses the user's folder tree of units, chooses a
// unit for the editor, for learning or for a test, saves units under a name, and moves,
// copies, renames and deletes units and folders. It stands on the ground (base/) and the
// lesson files (lessonfiles/), and on the study settings (studysettings/) for the units
// it chooses for a run; it includes nothing of the program's frame, the editor or the
// study pages, which open it and install what it asks of them (the hooks below).
//
// How the pieces meet:
//  - foldertree.h reads the user's folder tree, unitlist.h the header values of the units
//    of one folder (converting old files on the way);
//  - fileops.h holds the file operations of the toolbar, each with its questions, messages,
//    error reports and the progress log following it;
//  - this header holds what the window does for each purpose once a unit is chosen
//    (loading for the editor or for learning, adding to the test list, saving the
//    editor's unit) and the program-wide values of the manager;
//  - frmfilehandler.h is the window, which keeps the procedures' names and hands their
//    work to the files above.
// AppState.loadPurpose says what the window is open for: 1 save the editor's unit, 2 load
// a unit into the editor, 3 add a unit to the test list, 4 choose the unit for learning.

#include "lessonfiles/unitfile.h"

#include <QString>
#include <functional>

// The manager's "details" pane was open when it last closed; kept until the next login.
extern bool DetailsAreShown;

// Puts the manager's program-wide values back to their start values.
void LessonManager_ResetRecords();

// What the manager asks of the editor. The editor installs these when it exists; until
// then loading for the editor fills only the records (UnitVocs, AppState.editor).
struct LessonManagerEditorHooks {
    std::function<void()> Editor_New; // an empty unit in the editor
    std::function<void()> Editor_ArrayLoadToGUI; // the editor's lists filled from UnitVocs
    std::function<void()> Editor_StatusOutPut_FileName; // the editor's file name shown
};
void LessonManager_SetEditorHooks(LessonManagerEditorHooks hooks);
// Runs the editor's file-name display (the window does so when it closes after saving or
// loading for the editor).
void LessonManager_ShowEditorFileName();

// The progress overview of a unit (the window's toolbar position 10) is a window of the
// study side, which stands above the manager: the study pages install it when they are
// built. Until then the button shows nothing. The path is relative to the users folder
// ("Anna/Englisch/Verben.wdu").
void LessonManager_SetProgressOverview(std::function<void(const QString &relativeUnitPath)> show);
void LessonManager_ShowProgressOverview(const QString &relativeUnitPath);

// ---- Names and paths ------------------------------------------------------------------

// A unit name as typed: a trailing ".wdu" (in any case) is cut off when something is left.
QString LessonManager_UnitName(const QString &typed);
// The absolute path of a folder given relative to the users folder ("Anna/Englisch").
QString LessonManager_FolderPath(const QString &folder);
// The absolute path of unit `name` (without extension) in `folder` (relative).
QString LessonManager_UnitPath(const QString &folder, const QString &name);

// The unit of `folder` that the typed `name` means: the name itself when such a unit
// exists or none matches, otherwise the existing unit whose name differs from it only in
// letter case (the first in name order). A name is one unit whatever its case, also
// where the file system tells the cases apart.
QString LessonManager_ExistingUnitName(const QString &folder, const QString &name);

// ---- The purposes ---------------------------------------------------------------------

// Purpose 1: copies the property boxes' texts into AppState.editor.props and writes the
// editor's unit (UnitVocs) to `target`, asking before it overwrites a file. `newTendency`
// (the box "Tendenz-Datei neu anlegen") resets the unit's progress when a file is
// overwritten. True when the file was written.
bool Files_SaveUnitForEditor(const QString &target, const QString &description, const QString &intro, bool newTendency);
// Purpose 2: an empty unit in the editor, `unit` read into UnitVocs and
// AppState.editor (path and properties), the editor's lists filled from it, nothing
// unsaved.
UnitLoad Files_LoadUnitForEditor(const QString &unit);
// Purpose 4: LearnUnit becomes the unit, or its companion file of unknown entries when
// `onlyUnknown`, and that file is read into UnitVocs and AppState.study.
UnitLoad Files_LoadUnitForLearning(const QString &unit, bool onlyUnknown);
// Purpose 3: the unit, or its companion file when `onlyUnknown`, appended to TestUnits
// (slot 0 while the list is empty). The same unit may be added more than once.
void Files_AddUnitForTest(const QString &unit, bool onlyUnknown);

// ---- Faults for tests ------------------------------------------------------------------

// Makes single steps of the manager's file work fail, so that tests can show what a
// failure in the middle of an operation leaves behind (the program runs as root in the
// tests, where permissions cannot make a step fail). `step` is "list", "copy", "remove",
// "rename" or "mkdir"; the hook returns true to make that step on `path` fail.
void LessonManager_SetFaultHook(std::function<bool(const QString &step, const QString &path)> hook);
bool LessonManager_Fault(const QString &step, const QString &path);
// Runs after each of those steps that succeeded, so that a test can end the program
// right behind any step (the kill test).
void LessonManager_SetStepHook(std::function<void(const QString &step, const QString &path)> hook);
void LessonManager_StepDone(const QString &step, const QString &path);
