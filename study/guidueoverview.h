#pragma once
// The progress view's part on due entries: how many of the unit's entries are new,
// learning and known, the retention reached over the last 30 days and the forecast of
// the next 14 days. Added below the trend chart of the overview window.

#include <QString>

class QDialog;

void DueOverview_Attach(QDialog *window, const QString &relativeUnitPath);
