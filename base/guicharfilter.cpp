#include "base/guicharfilter.h"

#include "base/keys.h"
#include "base/prompter.h"
#include "base/records.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The digit of a keypad key, -1 for any other key. Without NumLock the keypad reports
// its second meanings (Insert for 0, End for 1, ...); the Alt entry takes both.
int keypadDigit(const QKeyEvent *e)
{
    // Only keypad keys qualify; the top-row digits give -1 and so cancel a running Alt entry.
    if (!(e->modifiers() & Qt::KeypadModifier))
        return -1;
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_Insert:
        return 0;
    case Qt::Key_End:
        return 1;
    case Qt::Key_Down:
        return 2;
    case Qt::Key_PageDown:
        return 3;
    case Qt::Key_Left:
        return 4;
    case Qt::Key_Clear:
        return 5;
    case Qt::Key_Right:
        return 6;
    case Qt::Key_Home:
        return 7;
    case Qt::Key_Up:
        return 8;
    case Qt::Key_PageUp:
        return 9;
    default:
        return -1;
    }
}

bool isPrintable(const QString &text)
{
    // Only the first character is tested: empty text, or text starting with a control character or
    // DEL, types nothing.
    return !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127;
}

} // namespace

CharComposer::KeyInput CharComposer::keyPress(const QKeyEvent *e)
{
    KeyInput in;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int vk = Keys_VirtualKey(e->key(), e->nativeScanCode());
    // Saved on every key-down for keyRelease, which treats a release of this same key as already
    // handled.
    m_lastDown = vk;
    m_lastDownMask = Keys_ShiftMask(mods);

    if (e->key() == Qt::Key_Alt) {
        if (!e->isAutoRepeat())
            m_alt.altPressed();
    } else if (alt && !ctrl && m_alt.running()) {
        const int d = keypadDigit(e);
        // A digit the entry refuses, or any non-keypad key, cancels the entry instead of being
        // swallowed.
        if (d >= 0 && m_alt.digit(d))
            in.swallow = true;
        else
            m_alt.cancel();
    }

    // Runs on every key-down, including Ctrl and Alt chords; a non-zero result is the
    // composition's character, kept in added apart from what the key itself types.
    if (const int typed = Keys_DeadKeyCheck(vk, Keys_ShiftMask(mods)))
        in.added = Cp1252_Char(typed);

    if (ctrl && alt) {
        // Ctrl+Alt stands for AltGr, as on Windows: the two keys of a German keyboard
        // whose AltGr character the composition expects type it here too.
        if (vk == VK::OemPlus && !shift)
            in.own = QStringLiteral("~");
        else if (vk == VK::Oem4 && !shift)
            in.own = QStringLiteral("\\");
        // Every Ctrl+Alt key is swallowed, even one that types nothing.
        in.swallow = true;
    } else if (ctrl) {
        in.ctrlChord = true;
    } else if (alt) {
        // Alt with a key types nothing (its mnemonics run before the key arrives here).
        if (isPrintable(e->text()))
            in.swallow = true;
    } else if (isPrintable(e->text())) {
        in.own = e->text();
    }
    return in;
}

QString CharComposer::keyRelease(const QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return QString();
    if (e->key() == Qt::Key_Alt) {
        const int code = m_alt.altReleased();
        const QChar c = Cp1252_Char(code);
        // An entry that gave no mappable code, or a code below 32, yields no text.
        return c.isNull() || code < 32 ? QString() : QString(c);
    }
    const int vk = Keys_VirtualKey(e->key(), e->nativeScanCode());
    const int mask = m_lastDownMask;
    const bool modifierKey = vk == VK::Shift || vk == VK::Control || vk == VK::Menu;
    // A release of the last key-down was already handled at key-down, and releases of modifier
    // keys never compose.
    if (vk == 0 || modifierKey || vk == m_lastDown)
        return QString();
    const DeadKeyStep step = DeadKey_Check(0, vk, mask);
    if (step.state < 10 && step.typed == 0)
        return QString(); // no combination: a dead key of its own, or a shortcut's key
    m_lastDown = vk;
    // Drops the input method's pending composition, so the layout's dead key does not also produce
    // a character.
    QGuiApplication::inputMethod()->reset();
    const int typed = Keys_DeadKeyCheck(vk, mask);
    return typed ? QString(Cp1252_Char(typed)) : QString();
}

void CharComposer::committing()
{
    // Only a state below 10 is cleared; higher states survive the commit.
    if (DeadKeyState < 10)
        DeadKeyState = 0;
}

QString CharComposer::convert(QChar c, bool *refused)
{
    if (refused)
        *refused = false;
    const int code = Cp1252_Code(c);
    if (code < 0) {
        Beep();
        if (refused)
            *refused = true;
        return QString();
    }
    // In state 2 the character passes unchanged once the code page check has accepted it.
    if (DeadKeyState == 2)
        return QString(c);
    const int converted = Keys_DeadKeyConvert(code);
    // A zero from the conversion drops the character.
    return converted ? QString(Cp1252_Char(converted)) : QString();
}

SpecialCharFilter::SpecialCharFilter(QWidget *box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
}

void SpecialCharFilter::insert(QWidget *box, const QString &text)
{
    if (text.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    // Marked so that the box's own filter lets it pass.
    box->setProperty("specialCharInserting", true);
    QCoreApplication::sendEvent(box, &commit);
    box->setProperty("specialCharInserting", false);
}

QString SpecialCharFilter::accept(const QString &typedText)
{
    QString out;
    for (QChar c : typedText) {
        if (charRule) {
            c = charRule(c);
            // A refused character beeps and is skipped; the rest of the text still goes through.
            if (c.isNull()) {
                Beep();
                continue;
            }
        }
        out += CharComposer::convert(c);
    }
    return out;
}

void SpecialCharFilter::deliver(const QString &text)
{
    insert(m_box, text);
    if (!text.isEmpty() && typed)
        typed();
}

bool SpecialCharFilter::eventFilter(QObject *watched, QEvent *event)
{
    // When active is set and returns false, every event passes to the box untouched.
    if (watched != m_box || (active && !active()))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (keyHook && keyHook(key))
            return true;
        const CharComposer::KeyInput in = m_composer.keyPress(key);
        // A Ctrl chord stays the box's own shortcut unless a state of 10 or more is pending or the
        // composition added a character.
        if (in.ctrlChord && DeadKeyState < 10 && in.added.isEmpty())
            return false; // the box's own shortcuts (copy, cut, select all)
        if (!in.swallow && in.own.isEmpty() && in.added.isEmpty() && !in.ctrlChord)
            return false; // arrows, Backspace, Enter, dead keys: the box's own keys
        deliver(accept(in.own + in.added));
        // Consumed even when accept returns nothing, so a swallowed Alt digit or a refused
        // character never reaches the box.
        return true;
    }
    case QEvent::KeyRelease: {
        deliver(accept(m_composer.keyRelease(static_cast<QKeyEvent *>(event))));
        // Releases are never consumed: any composed text is inserted and the release still reaches
        // the box.
        return false;
    }
    case QEvent::InputMethod: {
        if (m_box->property("specialCharInserting").toBool())
            return false;
        // Dead keys of the layout and input methods: their result is checked like a typed
        // character.
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->commitString().isEmpty())
            return false;
        CharComposer::committing();
        const QString text = accept(im->commitString());
        // The new event keeps the preedit, attributes and replacement range but carries only the
        // checked commit text; the original event is consumed.
        QInputMethodEvent checked(im->preeditString(), im->attributes());
        checked.setCommitString(text, im->replacementStart(), im->replacementLength());
        m_box->setProperty("specialCharInserting", true);
        QCoreApplication::sendEvent(m_box, &checked);
        m_box->setProperty("specialCharInserting", false);
        if (!text.isEmpty() && typed)
            typed();
        return true;
    }
    default:
        return false;
    }
}
