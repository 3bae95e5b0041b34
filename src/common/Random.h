#pragma once

#include <cstdint>

// The simulation's random numbers: 0..32767 like the classic C runtime, because
// element rules such as rand() % 100000 < 9 or rand() < 16383 depend on that range.
// State is per thread so a simulation stepped on a worker never disturbs the game's.
namespace fenmoss
{
constexpr int RAND_LIMIT = 32767;

struct RandomState
{
	uint64_t s0; // xorshift128+ state; never both zero
	uint64_t s1;
};

inline thread_local RandomState randomState{0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};

// Seeds this thread's generator; the same seed gives the same sequence.
void SeedRandom(uint64_t seed);

// 0..32767.
inline int Rand()
{
	uint64_t x = randomState.s0;
	uint64_t const y = randomState.s1;
	randomState.s0 = y;
	x ^= x << 23;
	randomState.s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
	return int((randomState.s1 + y) >> 49); // top 15 bits
}
}

// Element code calls Rand() exactly where its rules draw a number.
using fenmoss::Rand;
