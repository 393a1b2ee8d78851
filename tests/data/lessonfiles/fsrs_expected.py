#!/usr/bin/env python3
# Expected figures for tst_fsrs: the FSRS-6 formulas as published, written out here
# apart from the program's code. Each history is a list of (rating, days since the
# previous review); the first review's days are ignored. Prints stability, difficulty
# and the interval at 90 % and at 80 % after the last review.
import math

W = [0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666,
     0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542]
DECAY = -W[20]
FACTOR = 0.9 ** (1 / DECAY) - 1


def d0(g):
    return W[4] - math.exp(W[5] * (g - 1)) + 1


def retrievability(t, s):
    return (1 + FACTOR * t / s) ** DECAY


def review(state, g, t):
    if state is None:
        return W[g - 1], min(max(d0(g), 1), 10)
    s, d = state
    if t == 0:
        sinc = math.exp(W[17] * (g - 3 + W[18])) * s ** -W[19]
        if g >= 3:
            sinc = max(sinc, 1)
        ns = s * sinc
    else:
        r = retrievability(t, s)
        if g == 1:
            ns = W[11] * d ** -W[12] * ((s + 1) ** W[13] - 1) * math.exp(W[14] * (1 - r))
            ns = min(ns, s / math.exp(W[17] * W[18]))
        else:
            hard = W[15] if g == 2 else 1
            easy = W[16] if g == 4 else 1
            ns = s * (1 + math.exp(W[8]) * (11 - d) * s ** -W[9] * (math.exp(W[10] * (1 - r)) - 1) * hard * easy)
    nd = d + (-W[6] * (g - 3)) * (10 - d) / 9
    nd = W[7] * d0(4) + (1 - W[7]) * nd
    return min(max(ns, 0.001), 36500), min(max(nd, 1), 10)


def interval(s, retention):
    return max(1, min(36500, round(s / FACTOR * (retention ** (1 / DECAY) - 1))))


HISTORIES = {
    "good once": [(3, 0)],
    "again once": [(1, 0)],
    "hard once": [(2, 0)],
    "good good on time": [(3, 0), (3, 2)],
    "good good late": [(3, 0), (3, 10)],
    "good then again": [(3, 0), (1, 3)],
    "again hard good": [(1, 0), (2, 1), (3, 2)],
    "same day again": [(3, 0), (1, 0)],
    "same day good": [(3, 0), (3, 0)],
    "long run": [(3, 0), (3, 2), (3, 7), (3, 20), (1, 60), (3, 1), (3, 4)],
}

for name, history in HISTORIES.items():
    state = None
    for g, t in history:
        state = review(state, g, t)
    s, d = state
    print(f'{name:20s} S={s:.6f} D={d:.6f} I90={interval(s, 0.9)} I80={interval(s, 0.8)}')
