#pragma once
// Special-character input for the widgets that take vocabulary text: the editor's grids
// and input lines and the study window's answer box.
//
// CharComposer turns one key event into what it types: it runs Keys_DeadKeyCheck on
// every key-down, decodes Alt + four keypad digits, and tells which characters the key
// typed by itself and which the composition adds (¡, ¿). Typed characters then go through
// CharComposer::convert (the pending accent, and the Windows-1252 check: a character the
// unit files cannot hold is refused with a beep).
//
// SpecialCharFilter is the same for a text box (QLineEdit, QPlainTextEdit, QTextEdit):
// installed on the box, it composes the keys and inserts the result as the box's own
// input; the keyboard layout's dead keys and input methods keep working, their results
// checked the same way. The study window installs one on its answer box:
//     auto *filter = new SpecialCharFilter(answerBox);
//     filter->keyHook = [](QKeyEvent *e) { ... Enter ...; return false; };

#include "base/specialchars.h"

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

class CharComposer {
public:
    struct KeyInput {
        QString own; // what the key types by itself (empty for keys and chords that type nothing)
        QString added; // what the composition types after it (¡ or ¿)
        bool ctrlChord = false; // Ctrl held without Alt: the control's own shortcuts
        bool swallow = false; // the key belongs to an Alt + keypad entry or is an Alt chord
    };
    // A key went down.
    KeyInput keyPress(const QKeyEvent *event);
    // A key went up: the character of a finished Alt + keypad entry, else empty. A key
    // whose key-down never arrived was taken by an input method as the layout's dead key
    // (Ctrl+Alt+Shift+acute on a German layout is the layout's grave): when the keys held
    // at the last key-down seen make it one of the accent combinations, the combination
    // runs now, the input method's composition is dropped, and what the combination types
    // (¡, ¿) is returned. (The key-up alone cannot tell: the modifiers may be let go first.)
    QString keyRelease(const QKeyEvent *event);
    // A typed character after the pending accent: empty when dropped or refused; *refused
    // is set (and the beep sounds) when the code page cannot hold it.
    static QString convert(QChar c, bool *refused = nullptr);
    // Text an input method committed (a dead key of the layout and its letter) comes from
    // key-downs that never arrived: it is typed text, whatever modifiers the last key-down
    // seen had (a Ctrl shortcut before it does not make it a shortcut).
    static void committing();

private:
    AltNumpadEntry m_alt;
    int m_lastDown = 0; // virtual key and modifier mask of the last key-down seen
    int m_lastDownMask = 0;
};

class SpecialCharFilter : public QObject {
public:
    // Installs itself on `box` and lives as long as it.
    explicit SpecialCharFilter(QWidget *box);

    // Composition runs only while this says so (null: always).
    std::function<bool()> active;
    // The caller sees every key-down first; true means it handled the key.
    std::function<bool(QKeyEvent *)> keyHook;
    // The caller's rule for a typed character before the composition: the character to
    // go on with, or a null QChar to refuse it (with a beep).
    std::function<QChar(QChar)> charRule;
    // A typed character was inserted.
    std::function<void()> typed;

    // Inserts `text` into the box as typed input (replacing the selection).
    static void insert(QWidget *box, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The typed characters after the caller's rule and the composition.
    QString accept(const QString &typedText);
    // Inserts accepted text and tells the caller.
    void deliver(const QString &text);

    QWidget *m_box;
    CharComposer m_composer;
};
