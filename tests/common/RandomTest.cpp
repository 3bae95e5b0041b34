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
