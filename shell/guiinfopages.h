#pragma once
// The crossword page (a place for a later game; its buttons do nothing yet) and the info
// page (program name, version, a few words about it and the homepage address, which opens
// in the browser when clicked).

#include "base/guipage.h"

#include <array>

class QLabel;

class CrosswordPage : public MainPage {
    Q_OBJECT
public:
    CrosswordPage(PageHost *host, QWidget *parent);
};

class InfoPage : public MainPage {
    Q_OBJECT
public:
    InfoPage(PageHost *host, QWidget *parent);
    // Shows the program's version.
    void enter() override;

    std::array<QLabel *, 5> lblInfo {};
    std::array<QLabel *, 2> imgInfo {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
