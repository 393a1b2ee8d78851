#pragma once
// A side button of the main window: a picture with three looks (normal, pressed,
// active), a hand-shaped pointer and mouse-down/mouse-up callbacks. Unlike a plain
// label it keeps its picture in colour while disabled, because the button of the
// current mode is disabled and shows its active look. It is reached with Tab as well and
// pressed with Space or Enter, so that the modes can be chosen without a mouse; a yellow
// frame shows the focus.

#include "shell/modes.h"

#include <QWidget>
#include <functional>

class SideButton : public QWidget {
public:
    SideButton(int index, QWidget *parent);

    void setLook(SideLook look);
    SideLook look() const { return m_look; }
    // The number of the shown picture in the buttons' picture list.
    int pictureIndex() const { return SideButton_PictureIndex(m_index, m_look); }

    std::function<void(int)> onMouseDown;
    std::function<void(int)> onMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_index;
    SideLook m_look = SideLook::Normal;
    QPixmap m_pictures[3];
};
