#pragma once
// The program's pictures are SVG files in the resources (":/pictures/..."). They are
// rendered here at the size a control needs, sharp on high-DPI screens too.

#include <QPixmap>
#include <QSize>
#include <QString>

// The picture rendered at `size` (logical pixels); a transparent pixmap when the
// resource is missing.
QPixmap Gui_Picture(const QString &resource, QSize size);
