#pragma once
// Whole-number rounding as the trainer shows every percentage and count: to the nearest
// whole number, a tie going to the even number (2.5 -> 2, 3.5 -> 4, 37.5 -> 38).

#include <QtGlobal>

// num / den rounded, computed exactly on whole numbers so that a tie is recognised as
// one (100 / 24 * 3 would not be exactly 12.5 in floating point). den 0 gives 0.
int Round_HalfEven(qint64 num, qint64 den);

// part as a percentage of whole (100 / whole * part), rounded; 0 when whole is 0.
int Study_Percentage(qint64 part, qint64 whole);
