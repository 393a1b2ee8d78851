#pragma once
// The one random source of learning and test runs (random order, random meaning).
// It is seeded once, from the system's entropy source, the first time it is used;
// tests seed it with a fixed value to get a repeatable sequence.

#include <QRandomGenerator>

QRandomGenerator &Study_Random();
void Study_SeedRandom(quint32 seed);

// A uniformly drawn index 0..count-1 (count >= 1).
int Study_RandomIndex(QRandomGenerator &rng, int count);
