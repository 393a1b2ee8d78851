#pragma once
// The white head area of the program's small dialogs: an icon, a bold heading and a
// smaller explanation beside it.

#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

struct HeadPanel {
    QWidget *panel = nullptr;
    QLabel *title = nullptr;
    QLabel *text = nullptr;
};

// Places the panel at the top left of `parent`, width x height pixels.
HeadPanel Gui_HeadPanel(QWidget *parent, int width, int height, const QIcon &icon, const QString &iconName,
                        const QString &title, const QString &text);
