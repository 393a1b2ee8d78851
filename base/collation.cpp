#include "base/collation.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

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

void Text_SortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), Text_NameLess);
}
