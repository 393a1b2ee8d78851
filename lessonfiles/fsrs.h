#pragma once
// The memory model that schedules each entry of a test: FSRS-6 with its 21 published
// default weights. Pure rules, no files: a memory state, a rating and the days since the
// last review go in, the new state and the days to the next review come out.
//
// Stability S is the number of days after which the chance of recall has fallen to 90 %;
// difficulty D lies between 1 and 10. The chance of recall t days after a review is
// R(t, S) = (1 + f * t / S)^-w20, with f chosen so that R(S, S) = 0.9.

#include <array>

enum class FsrsRating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct FsrsState {
    double stability = 0;
    double difficulty = 0;
};

using FsrsWeights = std::array<double, 21>;
// The published default weights of FSRS-6.
const FsrsWeights &Fsrs_DefaultWeights();

// The rating of a test's first answer to an entry: wrong or timed out is "Again", right
// after a hint "Hard", right "Good". The student never rates by hand, so "Easy" is not
// given.
FsrsRating Fsrs_RatingFromAnswer(bool right, bool gotHint, bool timedOut);

// The state after the first review of a new entry.
FsrsState Fsrs_First(FsrsRating rating, const FsrsWeights &w = Fsrs_DefaultWeights());
// The state after a review `elapsedDays` whole days after the last one (0: the same day).
FsrsState Fsrs_Next(const FsrsState &state, FsrsRating rating, int elapsedDays,
                    const FsrsWeights &w = Fsrs_DefaultWeights());

// The chance of recall `elapsedDays` after the last review of an entry of stability S.
double Fsrs_Retrievability(double stability, double elapsedDays, const FsrsWeights &w = Fsrs_DefaultWeights());
// Whole days until the chance of recall falls to `retention` (0.7 to 0.97): rounded, at
// least 1, at most 36,500.
int Fsrs_IntervalDays(double stability, double retention, const FsrsWeights &w = Fsrs_DefaultWeights());
