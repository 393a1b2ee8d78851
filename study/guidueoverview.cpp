/*
 * Makes an existing overview dialog taller and fills the new space with a summary of due entries.
 * The unit is read and its entries turned into schedule keys, and the schedule store returns the
 * unit's counts, its 30-day recall and its forecast. These go into a new group box with two label
 * lines and a forecast chart. The button named cmdAction, when found, moves down by the added
 * height, and the box takes its old place.
 */
#include "study/guidueoverview.h"

#include "base/records.h"
#include "base/today.h"
#include "lessonfiles/schedule.h"
#include "lessonfiles/unitfile.h"
#include "study/forecastchartwidget.h"
#include "study/studydue.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void DueOverview_Attach(QDialog *window, const QString &relativeUnitPath)
{
    const QString unit = StudyDue_ScheduleUnit(relativeUnitPath);
    const UnitReadResult read = Unit_ReadFile(AppInfo.usersDir + QLatin1Char('/') + unit, AppInfo.unitFormatVersion);
    const std::vector<quint64> keys
        = read.status == UnitReadStatus::Ok ? Sched_UnitKeys(read.vocs) : std::vector<quint64>();
    const SchedUnitStats s = SchedStore_UnitStats(Sched_Store(), unit, keys, Today_Day());

    constexpr int kAdded = 178;
    QPushButton *close = window->findChild<QPushButton *>(QStringLiteral("cmdAction"));
    // Without a button named cmdAction, the box starts at the old bottom edge of the window.
    const int top = close ? close->y() - 6 : window->height();
    window->setFixedSize(window->width(), window->height() + kAdded);
    if (close)
        close->move(close->x(), close->y() + kAdded);

    auto *box = new QGroupBox(QStringLiteral("Fällige Vokabeln"), window);
    box->setObjectName(QStringLiteral("fraDue"));
    box->setGeometry(8, top, window->width() - 16, kAdded - 4);
    const auto line = [box](const QString &text, int y) {
        auto *l = new QLabel(text, box);
        l->setGeometry(10, y, box->width() - 20, 17);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    };
    line(QStringLiteral("Neu: %1   Lernend: %2   Gekonnt: %3").arg(s.fresh).arg(s.learning).arg(s.known), 18)
        ->setObjectName(QStringLiteral("lblDueCounts"));
    // With no answers yet, the percentage would divide by zero; otherwise 17 right of 20 shows 85
    // %.
    const QString retention = s.recallAnswers == 0
        ? QStringLiteral("Behaltensquote (30 Tage): noch keine fälligen Antworten")
        : QStringLiteral("Behaltensquote (30 Tage): %1 % (%2 von %3 richtig)")
              .arg(qRound(100.0 * s.recallRight / s.recallAnswers))
              .arg(s.recallRight)
              .arg(s.recallAnswers);
    line(retention, 36)->setObjectName(QStringLiteral("lblDueRetention"));
    auto *chart = new ForecastChartWidget(box);
    chart->setObjectName(QStringLiteral("picForecast"));
    chart->setGeometry(6, 56, box->width() - 12, box->height() - 62);
    chart->setForecast(s.forecast);
}
