/*
 * Counts and cuts texts by code points, stepping over each surrogate pair as one character.
 */
#include "base/textlength.h"

qsizetype Text_CharUnits(QStringView text, qsizetype index)
{
    if (index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate())
        return 2;
    return 1;
}

qsizetype Text_CharCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += Text_CharUnits(text, i))
        ++count;
    return count;
}

QString Text_LastChars(const QString &text, qsizetype count)
{
    qsizetype begin = text.size();
    for (qsizetype n = 0; n < count && begin > 0; ++n) {
        --begin;
        // A low surrogate after a high one closes a pair, so both units are taken: for "a😀" with
        // count 1, begin goes from 3 to 1.
        if (begin > 0 && text[begin].isLowSurrogate() && text[begin - 1].isHighSurrogate())
            --begin;
    }
    return text.mid(begin);
}
