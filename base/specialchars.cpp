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

int mapAccent(const Accent &a, int code)
{
    for (int i = 0; a.from[i]; ++i) {
        if (a.from[i] == code)
            return Cp1252_Code(QChar(a.to[i]));
    }
    return code;
}

const Accent kTilde { "ANOano", u"ÃÑÕãñõ" };
const Accent kDiaeresis { "aeiouyAEIOUY", u"äëïöüÿÄËÏÖÜŸ" };
const Accent kLigature { "AaOo", u"ÆæŒœ" };
const Accent kCedilla { "cC", u"çÇ" };
const Accent kCrossedD { "dD", u"ðÐ" };
const Accent kSlash { "oO", u"øØ" };

} // namespace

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

QString Cp1252_Fit(const QString &text, bool *lost)
{
    bool anyLost = false;
    QString out;
    if (Cp1252_Fits(text)) {
        out = text;
    } else {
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
        return { 0, code == '\\' ? 0 : code };
    default:
        return { state, code };
    }
}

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

int AltNumpadEntry::altReleased()
{
    const bool complete = m_running && m_digits == 4 && m_value >= 1 && m_value <= 255;
    m_running = false;
    return complete ? m_value : 0;
}
