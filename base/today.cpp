/*
 * Gives today, from WENDREL_TODAY when it holds a valid ISO date, else from the system clock.
 */
#include "base/today.h"

#include <QString>

QDate Today_Date()
{
    const QByteArray set = qgetenv("WENDREL_TODAY");
    if (!set.isEmpty()) {
        // Whitespace around the value is trimmed before parsing.
        const QDate d = QDate::fromString(QString::fromLatin1(set.trimmed()), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    return QDate::currentDate();
}

qint64 Today_Day()
{
    return Today_Date().toJulianDay();
}
