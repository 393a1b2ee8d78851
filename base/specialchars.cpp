/*
 * Converts between QString text and Windows-1252 codes, composes accented letters from pending
 * accent keys, collects Alt+numpad codes and describes the special-character buttons.
 * DeadKey_Check runs on each key-down and can leave a pending accent (a state of 10 or more) in
 * the shared DeadKeyState through the Keys_ wrappers. The next typed character then goes through
 * DeadKey_Convert, which maps it with the matching letter pair and clears the state. The kKeys
 * table gives each button its code, its position and its tip text; SpecialChar_PanelCell turns
 * that position into a palette row and column.
 */
#include "base/specialchars.h"

#include "base/keys.h"
#include "base/records.h"

namespace {

// Unicode of the Windows-1252 codes 128..159; 0 marks the five unused codes.
const char16_t kHigh[32] = { 0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                             0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                             0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178 };

// Letter pairs of the pending accents: "from" characters and their results, position by
// position.
struct Accent {
    const char *from;
    const char16_t *to;
};

// Returns the Windows-1252 code of the result paired with `code`, or `code` unchanged when it is
// not among the "from" letters. For example, kTilde with 'n' finds it at index 4 and returns the
// code of 'ñ'. Codes above 127 never match, because every "from" string is plain ASCII.
int mapAccent(const Accent &a, int code)
{
    for (int i = 0; a.from[i]; ++i) {
        if (a.from[i] == code)
            return Cp1252_Code(QChar(a.to[i]));
    }
    return code;
}

// Each "from" letter and the "to" character at the same index form one pair, so both strings must
// keep the same length and order.
const Accent kTilde { "ANOano", u"ÃÑÕãñõ" };
const Accent kDiaeresis { "aeiouyAEIOUY", u"äëïöüÿÄËÏÖÜŸ" };
const Accent kLigature { "AaOo", u"ÆæŒœ" };
const Accent kCedilla { "cC", u"çÇ" };
const Accent kCrossedD { "dD", u"ðÐ" };
const Accent kSlash { "oO", u"øØ" };

// By index, as the buttons are numbered.
const SpecialCharKey kKeys[SpecialChar_KeyCount] = {
    { 192, 60, 60, "Umschalt + `, A" },
    { 193, 420, 60, "´, A" },
    { 194, 780, 60, "^, A" },
    { 195, 1140, 60, "Strg + Alt + ~, A" },
    { 197, 1500, 60, "Alt + 0197" },
    { 198, 1860, 60, "Strg + Alt +  &, A" },
    { 200, 2700, 60, "Umschalt + `, E" },
    { 224, 60, 420, "Umschalt + `, a" },
    { 225, 420, 420, "´, a" },
    { 226, 780, 420, "^, a" },
    { 227, 1140, 420, "Strg + Alt + ~, a" },
    { 229, 1500, 420, "Alt + 0229" },
    { 230, 1860, 420, "Strg + Alt +  &,  a" },
    { 201, 3060, 60, "´, E" },
    { 202, 3420, 60, "^, E" },
    { 203, 3780, 60, "Strg + Alt + :, E" },
    { 204, 4200, 60, "Umschalt + `, I" },
    { 205, 4560, 60, "´, I" },
    { 232, 2700, 420, "Umschalt + `, e" },
    { 233, 3060, 420, "´, e" },
    { 234, 3420, 420, "^, e" },
    { 235, 3780, 420, "Strg + Alt + :, e" },
    { 206, 4920, 60, "^, I" },
    { 207, 5280, 60, "Strg + Alt + :, I" },
    { 236, 4200, 420, "Umschalt + `, i" },
    { 237, 4560, 420, "´, i" },
    { 238, 4920, 420, "^, i" },
    { 239, 5280, 420, "Strg + Alt + :, i" },
    { 199, 2280, 60, "Strg + , [Komma], C" },
    { 231, 2280, 420, "Strg + , [Komma], c" },
    { 209, 5700, 60, "Strg + Alt + ~, N" },
    { 241, 5700, 420, "Strg + Alt + ~, n" },
    { 210, 60, 840, "Umschalt + `, O" },
    { 211, 420, 840, "´, O" },
    { 212, 780, 840, "^, O" },
    { 213, 1140, 840, "Strg + Alt + ~, O" },
    { 216, 1500, 840, "Strg + Umschalt + /, O" },
    { 217, 2700, 840, "Umschalt + `, U" },
    { 242, 60, 1200, "Umschalt + `, o" },
    { 243, 420, 1200, "´, o" },
    { 244, 780, 1200, "^, o" },
    { 245, 1140, 1200, "Strg + Alt + ~, o" },
    { 248, 1500, 1200, "Strg + Umschalt + /, o" },
    { 218, 3060, 840, "´, U" },
    { 219, 3420, 840, "^, U" },
    { 249, 2700, 1200, "Umschalt + `, u" },
    { 250, 3060, 1200, "´, u" },
    { 251, 3420, 1200, "^, u" },
    { 221, 3840, 840, "´, Y" },
    { 253, 3840, 1200, "´, y" },
    { 255, 4200, 1200, "Strg + Alt + :, y" },
    { 222, 5400, 840, "Alt + 0222" },
    { 161, 5040, 1200, "Strg + Alt + Umschalt + !" },
    { 191, 5040, 840, "Strg + Alt + Umschalt + ?" },
    { 140, 1860, 840, "Strg + Alt +  &, O" },
    { 156, 1860, 1200, "Strg + Alt +  &, o" },
    { 159, 4200, 840, "Strg + Alt + :, Y" },
    { 138, 2280, 840, "Alt + 0138" },
    { 154, 2280, 1200, "Alt + 0154" },
    { 240, 4620, 1200, "Strg + Alt + `, d" },
    { 208, 4620, 840, "Strg + Alt + `, D" },
    { 254, 5400, 1200, "Alt + 0254" },
};


} // namespace

// Codes 0..127 and 160..255 stand for the same Unicode value; 128..159 are found by searching
// kHigh, skipping its zero entries. -1 means the character has no Windows-1252 code.
int Cp1252_Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128 || (u >= 160 && u <= 255))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] && kHigh[i] == u)
            return 128 + i;
    }
    return -1;
}

QChar Cp1252_Char(int code)
{
    if (code < 0 || code > 255)
        return QChar();
    if (code >= 128 && code < 160)
        return kHigh[code - 128] ? QChar(kHigh[code - 128]) : QChar();
    return QChar(char16_t(code));
}

bool Cp1252_Fits(const QString &text)
{
    for (QChar c : text) {
        if (Cp1252_Code(c) < 0)
            return false;
    }
    return true;
}

// Text that already fits is returned untouched. Otherwise each character without a code is dropped
// or replaced by its base letter: 'ő' has no code, decomposes to 'o' plus a combining mark, and
// becomes 'o'. `lost` is set to whether anything changed.
QString Cp1252_Fit(const QString &text, bool *lost)
{
    bool anyLost = false;
    QString out;
    if (Cp1252_Fits(text)) {
        out = text;
    } else {
        // Composing first turns a letter with a separate combining mark into one character, so 'e'
        // plus an acute mark is kept as 'é' instead of being reduced to 'e'.
        const QString composed = text.normalized(QString::NormalizationForm_C);
        out.reserve(composed.size());
        for (qsizetype i = 0; i < composed.size(); ++i) {
            const QChar c = composed[i];
            if (Cp1252_Code(c) >= 0) {
                out += c;
                continue;
            }
            anyLost = true;
            if (c.isHighSurrogate() && i + 1 < composed.size())
                ++i; // a character outside the basic plane has no base letter here
            else if (const QString base = QString(c).normalized(QString::NormalizationForm_D);
                     base.size() > 1 && Cp1252_Code(base[0]) >= 32)
                out += base[0];
        }
    }
    if (lost)
        *lost = anyLost;
    return out;
}

// Any state below 10 is replaced by the current modifier mask, so only a pending accent (10 or
// more) carries over from the previous key. The listed keys with the right mask start a pending
// accent; two of them type a character at once and report it in `typed`.
DeadKeyStep DeadKey_Check(int state, int keyCode, int mask)
{
    DeadKeyStep r { state, 0 };
    // A pending composition survives the key-downs of the modifiers and of the letter
    // that completes it.
    if (r.state < 10)
        r.state = mask;
    switch (keyCode) {
    case VK::Key0 + 1:
        if (r.state == 7) {
            r.state = 0;
            r.typed = 161; // ¡
        }
        break;
    case VK::Key0 + 6:
        if (r.state == 7)
            r.state = 12;
        break;
    case VK::Key0 + 7:
        if (r.state == 3)
            r.state = 15;
        break;
    case VK::OemComma:
        if (r.state == 2)
            r.state = 13;
        break;
    case VK::OemPeriod:
        if (r.state == 6)
            r.state = 11;
        break;
    case VK::Oem4:
        if (r.state == 7) {
            r.state = 16;
            r.typed = 191; // ¿
        }
        break;
    case VK::Oem6:
        if (r.state == 7)
            r.state = 14;
        break;
    default:
        break;
    }
    return r;
}

// States 10..15 map the character through their letter pairs and end the composition. State 6
// holds back only '~', which becomes the pending tilde. Any other state passes the character
// through unchanged.
DeadKeyConversion DeadKey_Convert(int state, int code)
{
    switch (state) {
    case 6:
        // Ctrl+Alt+plus types "~" (AltGr on a German keyboard): it becomes the pending
        // tilde instead.
        if (code == '~')
            return { 10, 0 };
        return { 6, code };
    case 10:
        return { 0, mapAccent(kTilde, code) };
    case 11:
        return { 0, mapAccent(kDiaeresis, code) };
    case 12:
        return { 0, mapAccent(kLigature, code) };
    case 13:
        return { 0, mapAccent(kCedilla, code) };
    case 14:
        return { 0, mapAccent(kCrossedD, code) };
    case 15:
        return { 0, mapAccent(kSlash, code) };
    case 16:
        // After the pending state 16 a backslash is swallowed (0) and every other character
        // passes; either way the state goes back to 0.
        return { 0, code == '\\' ? 0 : code };
    default:
        return { state, code };
    }
}

// The two Keys_ functions run the pure steps against the shared DeadKeyState, so the editor and
// the answer box continue one composition in common.
int Keys_DeadKeyCheck(int keyCode, int mask)
{
    const DeadKeyStep r = DeadKey_Check(DeadKeyState, keyCode, mask);
    DeadKeyState = r.state;
    return r.typed;
}

int Keys_DeadKeyConvert(int code)
{
    const DeadKeyConversion r = DeadKey_Convert(DeadKeyState, code);
    DeadKeyState = r.state;
    return r.code;
}

void AltNumpadEntry::altPressed()
{
    m_running = true;
    m_digits = 0;
    m_value = 0;
}

bool AltNumpadEntry::digit(int value)
{
    if (!m_running)
        return false;
    ++m_digits;
    m_value = m_value * 10 + value;
    return true;
}

void AltNumpadEntry::cancel()
{
    m_running = false;
}

// Only exactly four digits with a value of 1..255 count: Alt+0197 gives 197, while Alt+197 (three
// digits) and Alt+0000 give 0. The entry always ends here.
int AltNumpadEntry::altReleased()
{
    const bool complete = m_running && m_digits == 4 && m_value >= 1 && m_value <= 255;
    m_running = false;
    return complete ? m_value : 0;
}

// The index is clamped, so any index out of range returns the first or the last button instead of
// reading outside the table.
const SpecialCharKey &SpecialChar_Key(int index)
{
    return kKeys[qBound(0, index, SpecialChar_KeyCount - 1)];
}

QChar SpecialChar_KeyChar(int index)
{
    return Cp1252_Char(SpecialChar_Key(index).code);
}

QString SpecialChar_KeyTip(int index)
{
    return QString::fromUtf8(SpecialChar_Key(index).tip);
}

// Each table row (top 60, 420, 840, 1200) is split into blocks of eight buttons, and the blocks of
// rows 0/1 and 2/3 alternate. For example, the button at top 60, left 3060 has eight buttons to
// its left: column 8 gives cell row 0*4 + 1*2 + 0 = 2, cell column 0.
SpecialCharCell SpecialChar_PanelCell(int index)
{
    const SpecialCharKey &key = SpecialChar_Key(index);
    // The button's column on the palette: how many buttons of its row stand left of it.
    int column = 0;
    for (int i = 0; i < SpecialChar_KeyCount; ++i) {
        if (kKeys[i].top == key.top && kKeys[i].left < key.left)
            ++column;
    }
    // Any top other than 60, 420 or 840 is taken as the fourth row.
    const int paletteRow = key.top == 60 ? 0 : key.top == 420 ? 1 : key.top == 840 ? 2 : 3;
    return SpecialCharCell { (paletteRow / 2) * 4 + (column / 8) * 2 + paletteRow % 2, column % 8 };
}
