#pragma once
// The program's idea of today, from one place: the system date, or the date in the
// environment variable WENDREL_TODAY (YYYY-MM-DD), so that tests and demonstrations can
// try a run some days later without touching the clock. A variable that is no valid date
// is ignored.

#include <QDate>
#include <QtGlobal>

QDate Today_Date();
// Today as a day number (QDate's Julian day), the unit of every schedule's day.
qint64 Today_Day();
