#include "base/guispeakbutton.h"

#include "base/guipictures.h"

#include <QKeyEvent>
#include <QMouseEvent>

SpeakButton::SpeakButton(QWidget *parent, int side)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("cmdSpeak"));
    setFixedSize(side, side);
    const int picture = side - 8;
    setIcon(QIcon(Gui_Picture(QStringLiteral(":/pictures/speak.svg"), QSize(picture, picture))));
    setIconSize(QSize(picture, picture));
    setAccessibleName(QStringLiteral("Vorlesen"));
    setToolTip(QStringLiteral("Vorlesen (F3); mit Umschalt (Umschalt+F3) die Muttersprache"));
    // The key reaches it from anywhere in its window; the focus stays where the user types.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (speak)
            speak(m_shift);
    });
}

void SpeakButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click's own Shift, not the keyboard's state: a click through a screen reader
    // or from the program has none.
    m_shift = event->modifiers().testFlag(Qt::ShiftModifier);
    QPushButton::mouseReleaseEvent(event);
    m_shift = false;
}

bool Gui_IsSpeakKey(const QKeyEvent *event, bool *native)
{
    if (event->key() != Qt::Key_F3)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    *native = mods == Qt::ShiftModifier;
    return true;
}
