#pragma once
// The "Vorlesen" button: a loudspeaker picture that reads the foreign text of an entry
// aloud, or its native text when Shift is held. Its key is F3 (Shift+F3 for the native
// text), named in its tool tip; the window that shows the button handles the key.

#include <QPushButton>
#include <functional>

class QKeyEvent;

class SpeakButton : public QPushButton {
public:
    // `side` is the button's edge in pixels.
    SpeakButton(QWidget *parent, int side);
    // Called with true for the native text (Shift held while clicking).
    std::function<void(bool native)> speak;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_shift = false; // Shift held when the click ended
};

// True for the reading key (F3, with or without Shift); *native tells whether Shift was
// held.
bool Gui_IsSpeakKey(const QKeyEvent *event, bool *native);
