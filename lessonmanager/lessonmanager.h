#pragma once
// The lesson manager: the window that browses the user's folder tree of units, chooses a
// unit for the editor, for learning or for a test, saves units under a name, and moves,
// copies, renames and deletes units and folders. It stands on the ground (base/) and the
// lesson files (lessonfiles/) and includes nothing of the program's frame; the editor and
// study pages open it.

// The manager's "details" pane was open when it last closed; kept until the next login.
extern bool DetailsAreShown;

// Puts the manager's program-wide values back to their start values.
void LessonManager_ResetRecords();
