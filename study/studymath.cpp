/*
 * Rounds integer quotients to the nearest whole number, a tie going to the even one; a percentage
 * is 100 * part rounded over whole.
 */
#include "study/studymath.h"

int Round_HalfEven(qint64 num, qint64 den)
{
    if (den == 0)
        return 0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    qint64 q = num / den;
    qint64 r = num % den;
    if (r < 0) { // floor division for negative values
        --q;
        r += den;
    }
    const qint64 twice = 2 * r;
    // Example 5/2 gives q 2, r 1, twice 2 == den with q even, so 2; 7/2 gives 4; -5/2 floors to
    // -3, r 1, so -2.
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return int(q);
}

int Study_Percentage(qint64 part, qint64 whole)
{
    return Round_HalfEven(100 * part, whole);
}
