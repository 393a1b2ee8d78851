#include "base/guipictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

QPixmap Gui_Picture(const QString &resource, QSize size)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // Windows that open often (the study window at every start) ask for the same
    // pictures again: each is rendered once per size and kept in the pixmap cache.
    const QString key
        = QStringLiteral("Gui_Picture:%1:%2x%3@%4").arg(resource).arg(size.width()).arg(size.height()).arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap pm(size * dpr);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    if (svg.isValid()) {
        QPainter p(&pm);
        svg.render(&p);
    }
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}
