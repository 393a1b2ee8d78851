#pragma once
// Message boxes, the input box and the beep. All of the program's questions and notes
// go through MsgBox/InputBox/Beep; the GUI installs a prompter that shows Qt dialogs,
// tests install a scripted one that answers and records what was asked.

#include <QString>

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// SaveDiscardCancel is the question about unsaved changes: "Speichern", "Verwerfen",
// "Abbrechen".
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class MsgResult { OK, Cancel, Yes, No, Save, Discard };
// Which button Enter presses. A question whose "Ja" (or "OK") destroys something
// (overwrite, discard changes, delete) takes Negative, so that Enter keeps the data.
// For SaveDiscardCancel, Affirmative is "Speichern" and Negative "Abbrechen": Enter
// never discards.
enum class MsgDefault { Affirmative, Negative };

struct MsgRequest {
    QString text;
    QString title; // already resolved: the program's title when the caller gave none
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    MsgDefault defaultButton = MsgDefault::Affirmative;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
    bool masked = false; // typed text is hidden (passwords)
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgResult message(const MsgRequest &request) = 0;
    // Returns the typed text, or an empty text when the user cancels.
    virtual QString input(const InputRequest &request) = 0;
    virtual void beep() = 0;
};

// The program's title, used for boxes without a title of their own.
QString Prompter_DefaultTitle();

// Installs the prompter used from now on (not owned); nullptr restores the silent
// default, which answers every box with its first button and every input with "".
void Prompter_Install(Prompter *prompter);
Prompter *Prompter_Current();

MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString &title = QString(), MsgDefault defaultButton = MsgDefault::Affirmative);
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString(),
                 bool masked = false);
void Beep();
