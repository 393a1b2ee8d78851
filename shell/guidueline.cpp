/*
 * A flat, yellow, left-aligned button that shows today's due line and stays hidden until refresh()
 * finds a logged-in user; refresh() also stores the plan that a click hands on, so the count shown
 * and the units tested come from the same plan.
 */
#include "shell/guidueline.h"

#include "base/guipage.h"
#include "base/records.h"

DueLine::DueLine(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("cmdDueToday"));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Page_Font(12, true));
    setStyleSheet(QStringLiteral("QPushButton { color: rgb(255,255,0); background: transparent; border: none; "
                                 "text-align: left; }"
                                 "QPushButton:disabled { color: rgb(200,200,200); }"
                                 "QPushButton:focus { text-decoration: underline; }"));
    hide();
}

void DueLine::refresh()
{
    if (!User_IsLoggedIn()) {
        m_plan = DuePlan();
        hide();
        return;
    }
    m_plan = StudyDue_PlanToday();
    const int n = m_plan.count();
    const int m = int(m_plan.units.size());
    setText(StudyDue_TodayLine(n, m));
    setToolTip(n > 0 ? QStringLiteral("Startet die Abfrage der heute fälligen Vokabeln") : QString());
    // With nothing due, the line is still shown, greyed out, but it cannot be clicked.
    setEnabled(n > 0);
    show();
}
