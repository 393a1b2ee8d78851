#pragma once
// fonts/ owns the user's font settings for the four text kinds (this header) and the font
// dialog that changes them (frmfontsettings.h). It includes only the ground (base/); the
// editor, printing and the settings page stand above it and use it.
//
// The user's four fonts, one per text kind (foreign, native, pronunciation, remark), and
// their comparison with the standard font "Arial" 10 pt. The editor's grids, the study
// screen and printing show the texts in these fonts; the font dialog (frmfontsettings.h)
// changes them.

#include "base/records.h"

#include <array>

// True when any of the four fonts differs from the standard font in name, size, bold or
// italic (bold and italic compared as on/off).
bool Font_DiffersFromStandard(const std::array<FontSetting, 4> &fonts, const FontSetting &standard);
// The same for the current user (false while nobody is logged in).
bool Settings_Font_UserHasChanged();
// All four fonts of the current user become the standard font.
void Settings_Font_SetStandard();
// The current user's font of text kind `kind` (the standard font while nobody is logged in).
FontSetting Font_OfKind(int kind);
// Before the special-character palette opens: warns once when a font's name is not the
// standard font's (the palette's letters are checked against that font).
void Keys_FontCheck();
