/*
 * Expands one seed into this thread's two state words; each SplitMix call also advances the seed.
 */
#include "common/Random.h"

namespace fenmoss
{
namespace
{
uint64_t SplitMix(uint64_t& x)
{
	uint64_t z = (x += 0x9E3779B97F4A7C15ull);
	z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
	z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
	return z ^ (z >> 31);
}
}

void SeedRandom(uint64_t seed)
{
	randomState.s0 = SplitMix(seed);
	randomState.s1 = SplitMix(seed);
	// From an all-zero state the generator would return 0 forever.
	if (!randomState.s0 && !randomState.s1)
		randomState.s1 = 1;
}
}
