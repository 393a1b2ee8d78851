#pragma once
// Windows virtual-key codes and the modifier mask, the key language of the editor, the
// study window and the main window's key rule. Qt key events are mapped here, in one
// place: letters and the named keys by their Qt key, and the keys whose character
// depends on the keyboard layout (digits, comma, period, plus, ß, acute) by their
// physical position (the native scan code, an XKB keycode on X11 and Wayland), so that
// Shift+7 is still "7" and the German key combinations work on any layout.

#include <Qt>
#include <QtGlobal>

namespace VK {
enum : int {
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18, // Alt
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33,
    Next = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Key0 = 48, // '0'..'9' are 48..57
    KeyA = 65, // 'A'..'Z' are 65..90
    LWin = 91,
    RWin = 92,
    Apps = 93,
    F1 = 112, // F1..F12 are 112..123
    F2 = 113,
    OemPlus = 187, // German layout: + * ~
    OemComma = 188,
    OemMinus = 189,
    OemPeriod = 190,
    Oem2 = 191, // German layout: # '
    Oem3 = 192, // German layout: Ö
    Oem4 = 219, // German layout: ß ? backslash
    Oem5 = 220, // German layout: ^ °
    Oem6 = 221, // German layout: acute and grave accents
    Oem7 = 222, // German layout: Ä
    Oem1 = 186, // German layout: Ü
    Oem102 = 226, // German layout: < > |
};
}

// Modifier mask of key events: Shift 1, Ctrl 2, Alt 4.
enum KeyShift : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// The virtual-key code of a key event, 0 when the key has none. `nativeScanCode` is
// QKeyEvent::nativeScanCode() (0 when unknown, as on the offscreen platform; the Qt key
// is used then).
int Keys_VirtualKey(int qtKey, quint32 nativeScanCode);
// The modifier mask; AltGr (reported by Qt as the group-switch modifier) counts as
// Ctrl+Alt, as it does on Windows.
int Keys_ShiftMask(Qt::KeyboardModifiers modifiers);

// True for the keys the main window keeps from its controls: Escape and the two Windows
// keys.
bool Keys_IsSwallowedByMainWindow(int virtualKey);
