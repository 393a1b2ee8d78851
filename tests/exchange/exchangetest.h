#pragma once
// Helpers of the exchange tests: entries written compactly and compared as text.

#include "exchange/exchange.h"

#include <QStringList>

// "M foreign|native|pronunciation|remark" or "S ..." per entry.
inline QStringList entryLines(const std::vector<ExchangeEntry> &entries)
{
    QStringList out;
    for (const ExchangeEntry &e : entries)
        out << QStringLiteral("%1 %2|%3|%4|%5")
                   .arg(e.secondary ? QLatin1Char('S') : QLatin1Char('M'))
                   .arg(e.Foreign, e.Native, e.Pronun, e.Remark);
    return out;
}

// A unit of main entries with their secondary entries, from lines as entryLines gives
// them (an "S" line belongs to the "M" line before it).
inline std::vector<MainVoc> vocsOf(const QStringList &lines)
{
    std::vector<MainVoc> vocs;
    for (const QString &line : lines) {
        const QStringList f = line.mid(2).split(QLatin1Char('|'));
        if (line.startsWith(QLatin1Char('S'))) {
            SubItem s;
            s.Foreign = f.value(0);
            s.Native = f.value(1);
            s.Pronun = f.value(2);
            s.Remark = f.value(3);
            vocs.back().SubItems.push_back(s);
        } else {
            MainVoc m;
            m.Foreign = f.value(0);
            m.Native = f.value(1);
            m.Pronun = f.value(2);
            m.Remark = f.value(3);
            vocs.push_back(m);
        }
    }
    return vocs;
}
