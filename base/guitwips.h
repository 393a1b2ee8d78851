#pragma once
// Window layouts are specified in twips (1/1440 inch) or in pixels at 96 dpi; 15 twips
// make one pixel. Qt's high-DPI scaling takes care of larger screens.

#include <QRect>
#include <QWidget>

constexpr int twips(int t)
{
    return (t + 7) / 15;
}

inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// Centres a top-level window on the screen it is on.
void centreOnScreen(QWidget *w);
