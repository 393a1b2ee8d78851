#pragma once
// The prompter of the running program: Qt message boxes with German buttons, an input
// dialog and the system beep. This is the only file that uses QMessageBox/QInputDialog.

#include "base/prompter.h"

class GuiPrompter : public Prompter {
public:
    MsgResult message(const MsgRequest &request) override;
    QString input(const InputRequest &request) override;
    void beep() override;
};
