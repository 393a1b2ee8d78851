#pragma once
// The special-character palette FRMKeys: 62 buttons of accented letters and marks, each
// telling in its tool tip how to type the character. It floats above the main window
// (transient to it and always on top), over the grid the user is not working in; a click
// puts the button's character where the editor takes input, and the keyboard stays with
// the main window (the palette takes no focus). It steps aside while a dialog
// is open (base/guiwindows.h) and closes with the editor.

#include <QWidget>
#include <array>
#include <functional>

class QPushButton;

class FRMKeys : public QWidget {
    Q_OBJECT
public:
    explicit FRMKeys(QWidget *mainWindow);

    std::array<QPushButton *, 62> cmdKeys {};
    // Set by the editor: a button was clicked; the palette is being activated (return
    // false to close it); the palette closed.
    std::function<void(QChar)> clicked;
    std::function<bool()> mayStay;
    std::function<void()> closed;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
