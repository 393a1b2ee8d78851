#include "shell/guisidebutton.h"

#include "base/guipictures.h"

#include <QMouseEvent>
#include <QPainter>

SideButton::SideButton(int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("imgButton_%1").arg(index));
    resize(55, 55);
    setCursor(Qt::PointingHandCursor);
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
