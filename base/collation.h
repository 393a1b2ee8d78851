#pragma once
// The order of every list a user reads (units and folders in the lesson manager, option
// sets, accounts in the login window): as a German reader expects it. Letters with
// umlauts stand beside their base letters ("Ärger" by "Abend"), case is ignored, and
// numbers inside a name count by their value ("Lektion 2" before "Lektion 10"). Names
// that differ only in case keep a fixed order among themselves, so the order never
// depends on the order the names came in.

#include <QString>
#include <QStringList>
#include <vector>

bool Text_NameLess(const QString &a, const QString &b);

// Sorts names in place by Text_NameLess.
void Text_SortNames(QStringList &names);

// The positions of `names` in the order of Text_NameLess. Each name's collation key is
// made once, so a long list costs a key per name and byte comparisons, not a collator
// comparison for every step of the sort.
std::vector<qsizetype> Text_NameOrder(const QStringList &names);
