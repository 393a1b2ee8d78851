#include "base/guiheadpanel.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

HeadPanel Gui_HeadPanel(QWidget *parent, int width, int height, const QIcon &icon, const QString &iconName,
                        const QString &title, const QString &text)
{
    HeadPanel h;
    h.panel = new QWidget(parent);
    // Never wider than the window, whose inner width may be a pixel less than the panel's.
    h.panel->setGeometry(0, 0, std::min(width, parent->width()), height);
    h.panel->setAutoFillBackground(true);
    QPalette white = h.panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    h.panel->setPalette(white);

    auto *picture = new QLabel(h.panel);
    picture->setGeometry(8, 8, 32, 32);
    picture->setPixmap(icon.pixmap(QSize(32, 32), picture->devicePixelRatioF()));
    picture->setAccessibleName(iconName);

    // The texts start right of the icon and keep a margin of 16 to the window's edge.
    const int textWidth = h.panel->width() - 48 - 16;
    h.title = new QLabel(title, h.panel);
    QFont bold = h.title->font();
    bold.setBold(true);
    h.title->setFont(bold);
    h.title->setGeometry(48, 6, textWidth, 18);

    h.text = new QLabel(text, h.panel);
    h.text->setWordWrap(true);
    h.text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    h.text->setGeometry(48, 24, textWidth, height - 26);
    QFont small = h.text->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    h.text->setFont(small);
    return h;
}
