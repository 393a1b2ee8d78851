#include "study/studyrandom.h"

namespace {

QRandomGenerator &generator()
{
    // Seeding once and drawing from one sequence keeps the draws independent; seeding
    // from the clock before every draw would repeat a draw made within the same tick.
    static QRandomGenerator rng = QRandomGenerator::securelySeeded();
    return rng;
}

} // namespace

QRandomGenerator &Study_Random()
{
    return generator();
}

void Study_SeedRandom(quint32 seed)
{
    generator().seed(seed);
}

int Study_RandomIndex(QRandomGenerator &rng, int count)
{
    return count <= 1 ? 0 : int(rng.bounded(quint32(count)));
}
