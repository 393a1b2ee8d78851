#include "base/collation.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

// One collator per thread: a QCollator is not safe to share between threads, and making
// one for every comparison would cost more than the comparison.
const QCollator &collator()
{
    thread_local const QCollator c = [] {
        QCollator made { QLocale(QLocale::German, QLocale::Germany) };
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    return c;
}

} // namespace

bool Text_NameLess(const QString &a, const QString &b)
{
    const int c = collator().compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

std::vector<qsizetype> Text_NameOrder(const QStringList &names)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : names)
        keys.push_back(collator().sortKey(name));
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    return order;
}

void Text_SortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), Text_NameLess);
}
