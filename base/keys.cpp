/*
 * Turns Qt key events into virtual-key codes in two steps: the native scan code is tried first,
 * for the keys whose character depends on the layout, and only when it maps to nothing does the Qt
 * key decide. Letters, F-keys and named keys therefore always come from the Qt key, because their
 * scan codes are not in the position table. Modifiers become the Shift/Ctrl/Alt bit mask, and one
 * predicate names the keys the main window keeps for itself.
 */
#include "base/keys.h"

namespace {

// XKB keycodes (Linux evdev code + 8) of the keys identified by their position.
int byPosition(quint32 scan)
{
    // XKB keycodes are evdev codes plus 8, so the top row's "1" (evdev 2) arrives as 10.
    switch (scan) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        // Scan 10 gives 48 + 10 − 9 = 49 ("1"), scan 18 gives 57 ("9").
        return VK::Key0 + int(scan) - 9; // 1..9
    case 19:
        // The 0 key lies after 9 on the row, so its keycode 19 maps back to 48.
        return VK::Key0;
    case 20:
        return VK::Oem4; // the key right of 0 (ß on a German keyboard)
    case 21:
        return VK::Oem6; // the next one (the accents)
    case 34:
        return VK::Oem1;
    case 35:
        return VK::OemPlus;
    case 47:
        return VK::Oem3;
    case 48:
        return VK::Oem7;
    case 49:
        return VK::Oem5;
    case 51:
        return VK::Oem2;
    case 59:
        return VK::OemComma;
    case 60:
        return VK::OemPeriod;
    case 61:
        return VK::OemMinus;
    case 94:
        return VK::Oem102;
    default:
        // Any unlisted keycode, and 0 (unknown), gives 0 here, so the caller falls back to the Qt
        // key.
        return 0;
    }
}

int byQtKey(int key)
{
    // Qt's letter, digit and F1–F12 codes are contiguous, so an offset suffices: Key_C gives 65 +
    // 2 = 67; F13 and above reach the switch and give 0.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return VK::KeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK::Key0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK::Back;
    case Qt::Key_Tab:
    // Backtab is Shift+Tab, still the Tab key.
    case Qt::Key_Backtab:
        return VK::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK::Return;
    case Qt::Key_Shift:
        return VK::Shift;
    case Qt::Key_Control:
        return VK::Control;
    case Qt::Key_Alt:
    // AltGr is reported as the same key as Alt.
    case Qt::Key_AltGr:
        return VK::Menu;
    case Qt::Key_Pause:
        return VK::Pause;
    case Qt::Key_CapsLock:
        return VK::Capital;
    case Qt::Key_Escape:
        return VK::Escape;
    case Qt::Key_Space:
        return VK::Space;
    case Qt::Key_PageUp:
        return VK::Prior;
    case Qt::Key_PageDown:
        return VK::Next;
    case Qt::Key_End:
        return VK::End;
    case Qt::Key_Home:
        return VK::Home;
    case Qt::Key_Left:
        return VK::Left;
    case Qt::Key_Up:
        return VK::Up;
    case Qt::Key_Right:
        return VK::Right;
    case Qt::Key_Down:
        return VK::Down;
    case Qt::Key_Insert:
        return VK::Insert;
    case Qt::Key_Delete:
        return VK::Delete;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VK::LWin;
    case Qt::Key_Super_R:
        return VK::RWin;
    case Qt::Key_Menu:
        return VK::Apps;
    // Without a scan code (offscreen, synthetic events) the characters of a German
    // keyboard stand for their keys.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
    case Qt::Key_AsciiTilde:
        return VK::OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon:
        return VK::OemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK::OemMinus;
    case Qt::Key_Period:
    case Qt::Key_Colon:
        return VK::OemPeriod;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe:
        return VK::Oem2;
    case Qt::Key_Odiaeresis:
        return VK::Oem3;
    case Qt::Key_ssharp:
    case Qt::Key_Question:
    case Qt::Key_Backslash:
        return VK::Oem4;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex:
    case Qt::Key_degree:
        return VK::Oem5;
    case Qt::Key_acute:
    case Qt::Key_Dead_Acute:
    case Qt::Key_QuoteLeft:
    case Qt::Key_Dead_Grave:
        return VK::Oem6;
    case Qt::Key_Adiaeresis:
        return VK::Oem7;
    case Qt::Key_Udiaeresis:
        return VK::Oem1;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar:
        return VK::Oem102;
    default:
        return 0;
    }
}

} // namespace

int Keys_VirtualKey(int qtKey, quint32 nativeScanCode)
{
    // A mapped position wins over the Qt key, so Shift+7 on a German layout (Qt key "/") still
    // gives 55.
    if (const int vk = byPosition(nativeScanCode))
        return vk;
    return byQtKey(qtKey);
}

int Keys_ShiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= AltMask;
    // AltGr adds both bits: alone it gives 6, with Shift 7.
    if (modifiers & Qt::GroupSwitchModifier)
        mask |= CtrlMask | AltMask;
    return mask;
}

bool Keys_IsSwallowedByMainWindow(int virtualKey)
{
    return virtualKey == VK::Escape || virtualKey == VK::LWin || virtualKey == VK::RWin;
}
