#pragma once
// What the assistant window asks of the main window it floats above, so that assistant/
// needs nothing of the program's frame.

#include <QRect>

class AssistantHost {
public:
    virtual ~AssistantHost() = default;
    // The main window's panel on the screen; the assistant first stands beside it.
    virtual QRect Assistant_PanelRect() const = 0;
    // The assistant has opened: the settings page's "Assistent aktivieren" is ticked.
    virtual void Assistant_Opened() = 0;
};
