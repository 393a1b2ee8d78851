#pragma once
// The modes of the main window and what changing between them does to the program-wide
// records. The window (shell/frmmain.*) runs the side buttons; the record work and the
// choice of the buttons' pictures are here.
//
// Modes: 0 start page, 1 editor, 2 learning, 3 test, 4 settings, 5 crossword page,
// 6 info; side button 7 opens the homepage and ends in mode 5, button 8 ends the use.

enum class SideLook { Normal, Pressed, Active };

// The picture a side button shows after the dispatcher has switched to `mode`: the
// active look for the button of the mode (buttons 1..7), else the normal one.
SideLook SideButton_LookAfterSwitch(int button, int mode);
// The number of a look in the buttons' picture list: 2i normal, 2i+1 pressed, i+17 active.
int SideButton_PictureIndex(int button, SideLook look);
// The file of a picture in the program's resources.
const char *SideButton_PictureFile(int button, SideLook look);

// Entering a mode: AppState.mode is set and the editor's and the study's unit paths are
// forgotten; the test mode starts again with the first unit.
void Mode_Enter(int mode);
