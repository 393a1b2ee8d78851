/*
 * Compares the current user's four fonts with the standard font, resets them to it, and hands out
 * one font by kind. Every function falls back to the standard font or does nothing while nobody is
 * logged in. Keys_FontCheck walks the four kinds through Font_OfKind, so it checks the standard
 * font itself when no user is logged in.
 */
#include "fonts/fonts.h"

#include "base/prompter.h"

namespace {
bool sameFont(const FontSetting &a, const FontSetting &b)
{
    // Bold and italic are compared as on/off, so stored values 1 and 2 count as equal.
    return a.name == b.name && a.size == b.size && (a.bold != 0) == (b.bold != 0) && (a.italic != 0) == (b.italic != 0);
}
} // namespace

bool Font_DiffersFromStandard(const std::array<FontSetting, 4> &fonts, const FontSetting &standard)
{
    for (const FontSetting &f : fonts) {
        if (!sameFont(f, standard))
            return true;
    }
    return false;
}

bool Settings_Font_UserHasChanged()
{
    return User_IsLoggedIn() && Font_DiffersFromStandard(CurrentUser().fonts, StandardFont);
}

void Settings_Font_SetStandard()
{
    if (!User_IsLoggedIn())
        return;
    for (FontSetting &f : CurrentUser().fonts)
        f = StandardFont;
}

FontSetting Font_OfKind(int kind)
{
    // Kinds outside 0..3 never index the four-element array; they get the standard font instead.
    if (!User_IsLoggedIn() || kind < 0 || kind > 3)
        return StandardFont;
    return CurrentUser().fonts[size_t(kind)];
}

void Keys_FontCheck()
{
    for (int k = 0; k < 4; ++k) {
        if (Font_OfKind(k).name != StandardFont.name) {
            MsgBox(QStringLiteral("Die ordnungsgemäße Funktion der Sonderzeichen-Tastatur kann nur gewährleistet "
                                  "werden,\nwenn die Systemschriftart \"Arial\" eingestellt ist!"),
                   MsgButtons::OK, MsgIcon::Critical);
            // Stops at the first differing name, so the message appears at most once per call.
            return;
        }
    }
}
