#pragma once
// The start page's line "Heute fällig: N Vokabeln in M Lektionen": what a test over the
// entries due today would ask in the units the user has begun (those the schedule
// holds). A click starts that test.

#include "study/studydue.h"

#include <QPushButton>

class DueLine : public QPushButton {
    Q_OBJECT
public:
    explicit DueLine(QWidget *parent);
    // Counts again for the logged-in user; hidden while nobody is.
    void refresh();
    const DuePlan &plan() const { return m_plan; }

private:
    DuePlan m_plan;
};
