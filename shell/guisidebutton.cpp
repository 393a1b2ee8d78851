/*
 * Paints one of three preloaded pictures, chosen by setLook, and draws a dotted yellow focus frame
 * over it while the button has focus. A left-button press or release is handed to onMouseDown or
 * onMouseUp with the button's index. A Space or Enter key counts as a whole click, and empty
 * callbacks are skipped.
 */
#include "shell/guisidebutton.h"

#include "base/guipictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SideButton::SideButton(int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("imgButton_%1").arg(index));
    resize(55, 55);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Each picture is stored at int(look), i.e. Normal 0, Pressed 1, Active 2, which is the index
    // paintEvent reads.
    for (SideLook look : { SideLook::Normal, SideLook::Pressed, SideLook::Active })
        m_pictures[int(look)] = Gui_Picture(QString::fromLatin1(SideButton_PictureFile(index, look)), size());
}

void SideButton::setLook(SideLook look)
{
    if (m_look == look)
        return;
    m_look = look;
    update();
}

void SideButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), m_pictures[int(m_look)]);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 0), 2, Qt::DotLine));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
    }
}

void SideButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onMouseDown)
        onMouseDown(m_index);
}

void SideButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onMouseUp)
        onMouseUp(m_index);
}

void SideButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Auto-repeats are ignored, so a held key clicks only once. The keypad modifier is masked out
    // so keypad Enter counts, while a key with any other modifier is passed on.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A key press is a whole click.
        if (onMouseDown)
            onMouseDown(m_index);
        if (onMouseUp)
            onMouseUp(m_index);
        return;
    }
    QWidget::keyPressEvent(event);
}

void SideButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints to draw the focus frame; focusOutEvent repaints to remove it.
    update();
}

void SideButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
