#include <gtest/gtest.h>

#include <thread>

#include "common/Clock.h"
#include "common/FloatMode.h"
#include "common/Random.h"

TEST(Random, StaysInFifteenBitsAndCoversTheRange)
{
	fenmoss::SeedRandom(1);
	int lo = 1 << 20, hi = -1;
	long sum = 0;
	constexpr int N = 200000;
	for (int i = 0; i < N; i++)
	{
		int r = Rand();
		ASSERT_GE(r, 0);
		ASSERT_LE(r, 32767);
		lo = std::min(lo, r);
		hi = std::max(hi, r);
		sum += r;
	}
	EXPECT_EQ(lo, 0);
	EXPECT_EQ(hi, 32767);
	EXPECT_NEAR(double(sum) / N, 16383.5, 150.0);
}

TEST(Random, SameSeedSameSequenceAndThreadsAreIndependent)
{
	fenmoss::SeedRandom(42);
	int a[8];
	for (int& v : a)
		v = Rand();
	fenmoss::SeedRandom(42);
	// Draws on another thread must not advance this thread's sequence.
	std::thread([] { for (int i = 0; i < 100; i++) Rand(); }).join();
	for (int v : a)
		EXPECT_EQ(Rand(), v);
}

// The sequence itself, as first drawn: saves and determinism fingerprints depend on every
// draw, so a faster generator must give exactly these numbers and leave exactly this state.
TEST(Random, KnownSequencePerSeed)
{
	struct Case
	{
		uint64_t seed;
		int first[4];    // the first four draws
		long long sum;   // of the next 100000 draws
		uint64_t s0, s1; // the state after them
	};
	constexpr Case cases[] = {
		{0ull, {32687, 11865, 15227, 26614}, 1637628328, 0xfda24f5f093fc803ull, 0x7d86c6e081e37edcull},
		{1ull, {19528, 18640, 27122, 11688}, 1634788846, 0xadc32cfd8ebd2fceull, 0x3b7ddf4f8f60d20full},
		{42ull, {22415, 24228, 17989, 10780}, 1641876185, 0x2fd595ac8b8bbf02ull, 0xb127180189074b78ull},
		{~0ull, {20533, 4546, 7913, 16499}, 1642978716, 0x716ae128c2b436e4ull, 0xae359294a28b4852ull},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.seed);
		fenmoss::SeedRandom(c.seed);
		for (int v : c.first)
			EXPECT_EQ(Rand(), v);
		long long sum = 0;
		for (int i = 0; i < 100000; i++)
			sum += Rand();
		EXPECT_EQ(sum, c.sum);
		EXPECT_EQ(fenmoss::randomState.s0, c.s0);
		EXPECT_EQ(fenmoss::randomState.s1, c.s1);
	}
}

TEST(FloatMode, DenormalsFlushToZero)
{
	fenmoss::SetFlushToZero();
	volatile float tiny = 1e-38f;
	volatile float r = tiny * 1e-3f;
	EXPECT_EQ(r, 0.0f);
}

TEST(Clock, SourceCanBeReplacedAndRestored)
{
	fenmoss::SetMillisecondSource([]() -> uint64_t { return 1234; });
	EXPECT_EQ(fenmoss::Milliseconds(), 1234u);
	fenmoss::SetMillisecondSource(nullptr);
	uint64_t a = fenmoss::Milliseconds();
	EXPECT_GE(fenmoss::Milliseconds(), a);
}
