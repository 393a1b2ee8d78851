/*
 * Centres a window on its own screen's full geometry, falling back to the primary screen, and does
 * nothing when no screen exists.
 */
#include "base/guitwips.h"

#include <QGuiApplication>
#include <QScreen>

void centreOnScreen(QWidget *w)
{
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->geometry();
    w->move(avail.left() + (avail.width() - w->width()) / 2, avail.top() + (avail.height() - w->height()) / 2);
}
