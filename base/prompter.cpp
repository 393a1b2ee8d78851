/*
 * Sends every box, input and beep through one installed Prompter, falling back to a file-local
 * silent one so the current pointer is never null. MsgBox and InputBox put the program's title in
 * when the caller gives none, then hand the filled request on.
 */
#include "base/prompter.h"

namespace {

class SilentPrompter : public Prompter {
public:
    MsgResult message(const MsgRequest &request) override
    {
        // Answers with the affirmative button whatever defaultButton says: OK, Yes or Save.
        switch (request.buttons) {
        case MsgButtons::OK:
        case MsgButtons::OKCancel:
            return MsgResult::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::SaveDiscardCancel:
            return MsgResult::Save;
        }
        // Reached only for a value outside the enum's listed ones.
        return MsgResult::OK;
    }
    QString input(const InputRequest &) override { return QString(); }
    void beep() override { }
};

SilentPrompter g_silent;
Prompter *g_current = &g_silent;

} // namespace

QString Prompter_DefaultTitle()
{
    return QStringLiteral("Harlund's Wendrel");
}

void Prompter_Install(Prompter *prompter)
{
    // nullptr restores the silent prompter.
    g_current = prompter ? prompter : &g_silent;
}

Prompter *Prompter_Current()
{
    return g_current;
}

MsgResult MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title, MsgDefault defaultButton)
{
    MsgRequest r;
    r.text = text;
    r.title = title.isEmpty() ? Prompter_DefaultTitle() : title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return g_current->message(r);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, bool masked)
{
    InputRequest r;
    r.prompt = prompt;
    r.title = title.isEmpty() ? Prompter_DefaultTitle() : title;
    r.defaultText = defaultText;
    r.masked = masked;
    return g_current->input(r);
}

void Beep()
{
    g_current->beep();
}
