/*
 * Pure helpers that choose a side button's look and map a button and look to a picture-list
 * position or a resource path, plus the record changes made on entering a mode. Only Mode_Enter
 * touches shared state, namely AppState.
 */
#include "shell/modes.h"

#include "base/records.h"

#include <array>

SideLook SideButton_LookAfterSwitch(int button, int mode)
{
    // mode < 8 keeps button 8 from turning active: button 4 in mode 4 is Active, while button 8 in
    // mode 8 is Normal.
    return (button == mode && mode < 8) ? SideLook::Active : SideLook::Normal;
}

int SideButton_PictureIndex(int button, SideLook look)
{
    switch (look) {
    case SideLook::Normal:
        return 2 * button;
    case SideLook::Pressed:
        return 2 * button + 1;
    case SideLook::Active:
        // E.g. button 3 gives normal 6, pressed 7 and active 20.
        return button + 17;
    }
    // Reached only for a value outside the three looks.
    return 2 * button;
}

const char *SideButton_PictureFile(int button, SideLook look)
{
    static const std::array<std::array<const char *, 3>, 9> files { {
        { { "", "", "" } },
        { { ":/pictures/button1.svg", ":/pictures/button1_pressed.svg", ":/pictures/button1_active.svg" } },
        { { ":/pictures/button2.svg", ":/pictures/button2_pressed.svg", ":/pictures/button2_active.svg" } },
        { { ":/pictures/button3.svg", ":/pictures/button3_pressed.svg", ":/pictures/button3_active.svg" } },
        { { ":/pictures/button4.svg", ":/pictures/button4_pressed.svg", ":/pictures/button4_active.svg" } },
        { { ":/pictures/button5.svg", ":/pictures/button5_pressed.svg", ":/pictures/button5_active.svg" } },
        { { ":/pictures/button6.svg", ":/pictures/button6_pressed.svg", ":/pictures/button6_active.svg" } },
        { { ":/pictures/button7.svg", ":/pictures/button7_pressed.svg", ":/pictures/button7_active.svg" } },
        // Button 8 has no active look; it is never the button of a mode that stays.
        { { ":/pictures/button8.svg", ":/pictures/button8_pressed.svg", ":/pictures/button8.svg" } },
    } };
    // Row 0 and buttons outside 1..8 give an empty path; otherwise the row is the button and the
    // column is int(look).
    if (button < 1 || button > 8)
        return "";
    return files[size_t(button)][size_t(look)];
}

void Mode_Enter(int mode)
{
    AppState.mode = mode;
    AppState.editor.unitPath.clear();
    AppState.study.UnitPath.clear();
    if (mode == 3)
        AppState.study.UnitIndex = 0;
}
