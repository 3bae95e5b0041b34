#include <cstddef>

#include "simulation/materials/ReactionWorld.h"

TEST(PropertyFlood, SetsAFieldOverTheConnectedBodyOnly)
{
	ReactionWorld w;
	for (int dx = 0; dx < 6; dx++)
		for (int dy = 0; dy < 4; dy++)
			w.put(PT_IRON, 100 + dx, 100 + dy);
	int const touching = w.put(PT_METL, 106, 100);
	int const apart = w.put(PT_IRON, 108, 100);
	float const value = 500.0f;
	EXPECT_EQ(w.sim->FloodFillProperty(102, 101, offsetof(Particle, temp), &value, 4), 0);
	for (int dx = 0; dx < 6; dx++)
		for (int dy = 0; dy < 4; dy++)
			EXPECT_EQ(w.partAt(100 + dx, 100 + dy).temp, 500.0f);
	EXPECT_NE(w.part(touching).temp, 500.0f);
	EXPECT_NE(w.part(apart).temp, 500.0f);
}

TEST(PropertyFlood, FollowsALongWindingBodyAndWritesOnlyKnownTypes)
{
	ReactionWorld w;
	// A serpentine of one-pixel rows joined at alternating ends, over most of the world.
	int n = 0;
	for (int y = 6; y < 376; y += 2)
	{
		for (int x = 10; x < 600; x++)
			n += w.put(PT_BANG, x, y) >= 0;
		n += w.put(PT_BANG, ((y / 2) % 2) ? 599 : 10, y + 1) >= 0;
	}
	int const two = 2;
	w.sim->FloodFillProperty(10, 6, offsetof(Particle, tmp), &two, 2);
	int set = 0;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		set += w.part(i).type == PT_BANG && w.part(i).tmp == 2;
	EXPECT_EQ(set, n);

	int const seven = 7;
	w.sim->FloodFillProperty(10, 6, offsetof(Particle, tmp), &seven, 5); // a string: not written
	EXPECT_EQ(w.partAt(10, 6).tmp, 2);
	w.sim->FloodFillProperty(5, 5, offsetof(Particle, tmp), &seven, 2); // empty start
	EXPECT_EQ(w.partAt(10, 6).tmp, 2);
}

// The visited marks are kept between floods: each flood must still start with none set,
// also after their generation counter has wrapped.
TEST(PropertyFlood, EveryFloodReachesTheWholeBodyAgain)
{
	ReactionWorld w;
	for (int x = 100; x < 104; x++)
		w.put(PT_IRON, x, 100);
	for (int k = 0; k < 70000; k++)
	{
		int const value = k;
		w.sim->FloodFillProperty(100 + k % 4, 100, offsetof(Particle, tmp), &value, 2);
		int ok = 0;
		for (int x = 100; x < 104; x++)
			ok += w.partAt(x, 100).tmp == k;
		ASSERT_EQ(ok, 4) << "flood " << k;
	}
}
