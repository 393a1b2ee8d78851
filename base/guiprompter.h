#pragma once
// The prompter of the running program: Qt message boxes with German buttons, an input
// dialog and the system beep. This is the only file that uses QMessageBox.

#include "base/prompter.h"

#include <QPixmap>

class GuiPrompter : public Prompter {
public:
    MsgResult message(const MsgRequest &request) override;
    QString input(const InputRequest &request) override;
    void beep() override;
};

// The logical size of the message boxes' icons, in pixels.
constexpr int kMessageIconSize = 32;

// The picture of a message box's icon, `size` logical pixels square, rendered for a screen
// of `devicePixelRatio`: the installed icon theme's dialog-error, dialog-warning,
// dialog-question and dialog-information when the theme has all four, else the program's
// own four pictures, so that the boxes never mix the two kinds. Null for MsgIcon::None.
QPixmap Gui_MessageIcon(MsgIcon icon, int size, qreal devicePixelRatio);
