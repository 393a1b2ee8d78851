// FSRS-6: the formulas of the published scheduler, with its clamps (stability at least
// 0.001 days and at most 36,500; difficulty from 1 to 10).

#include "lessonfiles/fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
// Intervals stop at the same 36,500 days as stability.
constexpr int kMaxInterval = 36500;

double clampStability(double s)
{
    return std::clamp(s, kMinStability, kMaxStability);
}

double clampDifficulty(double d)
{
    return std::clamp(d, 1.0, 10.0);
}

double grade(FsrsRating r)
{
    // The rating's numeric value, from Again 1 to Easy 4, is the G of the formulas.
    return double(int(r));
}

// D0(G) = w4 - e^(w5 (G - 1)) + 1, unclamped (the mean reversion uses D0(Easy) as it is).
double initialDifficulty(FsrsRating r, const FsrsWeights &w)
{
    // With the default weights, D0(Good) is about 2.12 and D0(Easy) about -4.77; Fsrs_First clamps
    // the latter to 1, but nextDifficulty uses it as it is.
    return w[4] - std::exp(w[5] * (grade(r) - 1)) + 1;
}

double decay(const FsrsWeights &w)
{
    return -w[20];
}

double factor(const FsrsWeights &w)
{
    // This solves (1 + f)^decay = 0.9, so that R(S, S) is 0.9; with the default w20 of 0.1542, f
    // is about 0.98.
    return std::pow(0.9, 1 / decay(w)) - 1;
}

double nextDifficulty(double d, FsrsRating r, const FsrsWeights &w)
{
    const double delta = -w[6] * (grade(r) - 3);
    // Again raises difficulty by 2 times w6, Good leaves it, and Easy lowers it; the step shrinks
    // as d nears 10, so a difficulty of 10 gains nothing more before the mean reversion.
    const double damped = d + delta * (10 - d) / 9;
    return clampDifficulty(w[7] * initialDifficulty(FsrsRating::Easy, w) + (1 - w[7]) * damped);
}

double recallStability(double d, double s, double r, FsrsRating rating, const FsrsWeights &w)
{
    const double hardPenalty = rating == FsrsRating::Hard ? w[15] : 1;
    const double easyBonus = rating == FsrsRating::Easy ? w[16] : 1;
    // Growth is larger for lower difficulty, lower stability and lower retrievability; Hard scales
    // it by w15 and Easy by w16.
    return s
        * (1
           + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) * hardPenalty
               * easyBonus);
}

double forgetStability(double d, double s, double r, const FsrsWeights &w)
{
    const double longTerm = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    // A lapse never leaves the entry more stable than a same-day "Again" would.
    return std::min(longTerm, s / std::exp(w[17] * w[18]));
}

double sameDayStability(double s, FsrsRating rating, const FsrsWeights &w)
{
    // Good and Easy never lower stability on the same day, while Again and Hard may.
    double increase = std::exp(w[17] * (grade(rating) - 3 + w[18])) * std::pow(s, -w[19]);
    if (rating == FsrsRating::Good || rating == FsrsRating::Easy)
        increase = std::max(increase, 1.0);
    return s * increase;
}

} // namespace

const FsrsWeights &Fsrs_DefaultWeights()
{
    static const FsrsWeights w { 0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                                 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542 };
    return w;
}

FsrsRating Fsrs_RatingFromAnswer(bool right, bool gotHint, bool timedOut)
{
    if (!right || timedOut)
        return FsrsRating::Again;
    return gotHint ? FsrsRating::Hard : FsrsRating::Good;
}

FsrsState Fsrs_First(FsrsRating rating, const FsrsWeights &w)
{
    // The initial stability is the weight at the rating's place: with the defaults, 0.212 days for
    // Again and 2.3065 for Good.
    return { clampStability(w[size_t(int(rating) - 1)]), clampDifficulty(initialDifficulty(rating, w)) };
}

FsrsState Fsrs_Next(const FsrsState &state, FsrsRating rating, int elapsedDays, const FsrsWeights &w)
{
    const double s = clampStability(state.stability);
    const double d = clampDifficulty(state.difficulty);
    double next;
    // Zero and negative day counts both take the same-day formula.
    if (elapsedDays < 1) {
        next = sameDayStability(s, rating, w);
    } else {
        const double r = Fsrs_Retrievability(s, elapsedDays, w);
        next = rating == FsrsRating::Again ? forgetStability(d, s, r, w) : recallStability(d, s, r, rating, w);
    }
    return { clampStability(next), nextDifficulty(d, rating, w) };
}

double Fsrs_Retrievability(double stability, double elapsedDays, const FsrsWeights &w)
{
    const double s = clampStability(stability);
    // Negative elapsed time counts as 0, which gives a chance of 1.
    return std::pow(1 + factor(w) * std::max(0.0, elapsedDays) / s, decay(w));
}

int Fsrs_IntervalDays(double stability, double retention, const FsrsWeights &w)
{
    const double r = std::clamp(retention, 0.7, 0.97);
    // This inverts the recall formula for t: with a retention of 0.9 the interval equals the
    // stability, so S = 10 gives 10 days.
    const double days = clampStability(stability) / factor(w) * (std::pow(r, 1 / decay(w)) - 1);
    return int(std::clamp(std::round(days), 1.0, double(kMaxInterval)));
}
