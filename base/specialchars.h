#pragma once
// Special characters: the accent-key composition shared by the editor's grids and input
// lines and the study window's answer box, the Alt + four keypad digits entry, and the
// Windows-1252 character set that every vocabulary text must fit (the unit files are
// Windows-1252; a character outside it is stopped where it enters, never written as "?").
//
// Codes are Windows-1252 codes throughout (Œ is 140, Ÿ is 159). The composition state is
// the program-wide DeadKeyState (base/records.h): 0-7 the modifier mask of the last
// key-down, 10-16 a pending accent. Keys_DeadKeyCheck runs on every key-down of a
// vocabulary text box, Keys_DeadKeyConvert on every character typed into it (unless the
// state is 2, Ctrl alone). The DeadKey_* functions are the same rules with the state as a
// parameter. base/guicharfilter.h applies all of this to a text box.

#include <QChar>
#include <QString>

// Windows-1252 code of a character, -1 when the code page cannot hold it. Codes below 32
// (control characters) map to themselves.
int Cp1252_Code(QChar c);
// The character of a Windows-1252 code; a null QChar for the five unused codes (129,
// 141, 143, 144, 157) and for codes outside 0..255.
QChar Cp1252_Char(int code);
// True when every character of `text` fits Windows-1252.
bool Cp1252_Fits(const QString &text);
// `text` made to fit Windows-1252: composed forms first (a pasted "e" + combining acute
// becomes "é"), then a character the code page lacks becomes its base letter when it has
// one that fits ("ő" -> "o"), else it is dropped. *lost (when given) tells whether any
// character had to be replaced or dropped.
QString Cp1252_Fit(const QString &text, bool *lost = nullptr);

// The 62 characters of the special-character palette (and of the study window's panel),
// by button index: the Windows-1252 code, the button's place on the palette (left, top in
// twips) and the tool tip that tells how to type the character.
struct SpecialCharKey {
    int code;
    int left;
    int top;
    const char *tip;
};
constexpr int SpecialChar_KeyCount = 62;
const SpecialCharKey &SpecialChar_Key(int index);
QChar SpecialChar_KeyChar(int index);
QString SpecialChar_KeyTip(int index);
// The study window's panel is narrower than the palette: each of the palette's four rows
// folds into two rows of at most eight buttons, and a row of capitals stays above its row
// of small letters (À over à), so the panel has eight rows of eight columns.
struct SpecialCharCell {
    int row;
    int column;
};
SpecialCharCell SpecialChar_PanelCell(int index);

struct DeadKeyStep {
    int state = 0;
    int typed = 0; // a character the key combination types by itself (161 or 191), else 0
};
struct DeadKeyConversion {
    int state = 0;
    int code = 0; // the converted character; 0 = dropped
};

// The key-down rule: the modifier mask becomes the state unless an accent is pending, and
// the accent combinations start their composition.
DeadKeyStep DeadKey_Check(int state, int keyCode, int mask);
// The character rule: a pending accent is applied to `code` and ends.
DeadKeyConversion DeadKey_Convert(int state, int code);

// The same on DeadKeyState. Keys_DeadKeyCheck returns the character the combination types
// (161, 191) or 0; the caller delivers it to the focused control.
int Keys_DeadKeyCheck(int keyCode, int mask);
int Keys_DeadKeyConvert(int code);

// Alt held, four digits on the numeric keypad, Alt released: the Windows-1252 character
// of that code ("Alt + 0197" gives Å). Digits typed with Alt held are swallowed; any other
// key in between cancels the entry.
class AltNumpadEntry {
public:
    // Alt went down (the entry starts empty).
    void altPressed();
    // A keypad digit while Alt is held; false when no entry is running.
    bool digit(int value);
    // Any other key while Alt is held ends the entry without a character.
    void cancel();
    // Alt went up: the code typed (1..255 with four digits given), 0 for none.
    int altReleased();
    bool running() const { return m_running; }

private:
    bool m_running = false;
    int m_digits = 0;
    int m_value = 0;
};
