#pragma once
// How a unit's path (relative to the users folder) is shown: in the lists of chosen units,
// in the review's caption and in the study window's title.

#include <QString>

// Paths longer than 40 characters become "..." and their last 37 characters (characters
// counted as code points, so an emoji in a folder name is one and is never cut in half).
QString Study_ShortUnitPath(const QString &relativePath);
// A unit chosen for a test or for learning: shortened, without its extension, with "*"
// when only its unknown entries are studied.
QString Study_ChosenUnitName(const QString &relativePath, bool onlyUnknown);
// The review's unit name: shortened; ".wdu" dropped, ".wd1" replaced by "*".
QString Study_ResultUnitName(const QString &relativePath);
