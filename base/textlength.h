#pragma once
// Lengths of texts as the rules of the program count them: in characters, that is
// Unicode code points. A QString holds a character outside the Basic Multilingual Plane
// (an emoji, a rare CJK sign) as two UTF-16 units; counted here it is one character, and
// a text cut here never starts or ends with half of one. Every rule that limits, cuts or
// masks a text by a number of characters counts with these functions, not QString::size().

#include <QString>
#include <QStringView>

// How many UTF-16 units the character at `index` takes: 2 for a surrogate pair, else 1.
qsizetype Text_CharUnits(QStringView text, qsizetype index);
// The number of characters of the text.
qsizetype Text_CharCount(QStringView text);
// The last `count` characters of the text (the whole text when it is not longer).
QString Text_LastChars(const QString &text, qsizetype count);
