#pragma once
// The entries missed in a test, for the review: each entry once, with the correct answer
// and what was typed at its first miss, and a practice round over them that starts at once
// from the review. A practice round is a test over the missed entries that records
// nothing: no progress log, no last-test date, no file of unknown entries. A test ended
// early with Escape counts only the entries judged so far.

#include "study/studyrun.h"

#include <QString>
#include <QStringList>
#include <vector>

// Notes a miss of `voc`: added once, at its first miss; later misses of the same entry
// (in the repeat phase) change nothing.
void Study_NoteMissed(std::vector<MissedVoc> &missed, const StudyVoc &voc, const QString &expected,
                      const QString &typed, bool withHint);
// What the review shows as the typed answer: the text as typed, "(keine Eingabe)" for
// nothing, and " (mit Hinweis)" after a right answer given with a hint.
QString Study_MissedTypedText(const QString &typed, bool withHint);

// The question asked for a missed entry in the run's direction.
QString Study_MissedQuestion(const MissedVoc &missed, int direction);

// The entries a result counts: all of the run, or those judged before Escape.
int Study_CountedEntries(const StudyRunRecord &run);

// The question before Escape ends a test.
QString Study_EndTestQuestion();

// A practice round over `missed`: the run's entries become the missed ones in their
// order, counters start afresh, the practice flag is set; StopAfterUnit is carried over
// so that a test ended early still ends after the practice.
void Study_PracticeReset(const std::vector<MissedVoc> &missed, StudyRunRecord &run, std::vector<StudyVoc> &vocs);

// ---- The study window's calls on the current run -------------------------------------

void Study_NoteMissed(const QString &typed, bool withHint);
// Starts a practice round over MissedList (which is emptied for the round's own misses).
void Study_PracticeReset();
