#pragma once
// The editor's items on the main window's key-help bar: pictures of keys and what they
// do. The editor page puts them on the bar the main window lends it and shows them while
// a unit is open.

#include <QWidget>
#include <array>

class QLabel;

class KeyHelpBar : public QWidget {
public:
    // Fills `bar`, hidden until the editor shows it.
    explicit KeyHelpBar(QWidget *bar);

    // Direct-input mode hides the column, row and list keys and changes what Enter does.
    void setDirectInput(bool direct);

    std::array<QWidget *, 5> items {};
    std::array<QLabel *, 5> labels {};

private:
    // The items flow in two rows across the bar, in their order. The labels are bold
    // 9.75 point; where the system's substitute for the narrow standard font is too wide
    // for two rows, the labels get a little smaller rather than a row falling off the
    // bar. The label of item 2 is measured with its longer direct-input text, so that
    // nothing moves when the mode changes.
    void layOut(int barWidth);

    std::array<int, 5> keysWidth {};
};
