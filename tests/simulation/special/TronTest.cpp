/*
 * Checks how a TRON particle scores free room, moves, turns, grows, ages and is drawn. Most
 * movement tests lay one head with Head(), call its update once by hand and look up its successor
 * with NewHead(), because a move makes a new particle and turns the old one into a tail segment.
 * The direct call leaves out the life that a frame takes away, so lives expected here differ from
 * those seen through step(). Flags, direction and hue are packed in tmp, while tmp2 holds the tail
 * length.
 */
#include "common/ColourSpace.h"
#include "simulation/special/SpecialWorld.h"

namespace
{
constexpr int X = 100, Y = 100;
// One bit each in the low five bits of tmp, so the mask 0x1F takes all the flags and nothing of
// the direction above them.
constexpr int HEAD = 1, NOGROW = 2, WAIT = 4, NODIE = 8, DEATH = 16;
// The values index DX and DY and are stored in bits 5 and 6 of tmp; y grows downwards, so UP is
// -1.
constexpr int LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3;
constexpr int DX[4] = {-1, 0, 1, 0};
constexpr int DY[4] = {0, -1, 0, 1};

int Direction(const Particle& p)
{
	return (p.tmp >> 5) & 3;
}

// A head at (x, y) facing d with tail length `length` and the given life; hue bits 11..15 = 9.
int Head(SpecialWorld& w, int x, int y, int d, int length = 4, int life = 5, int flags = 0)
{
	int const i = w.at(PT_TRON, x, y);
	Particle& p = w.part(i);
	// From bit 7 up this holds 9 * 16 + 3 = 147. The 3 lies below the hue bits, so a result equal
	// to 9 << 11 shows that a tail segment keeps only the coarse hue.
	p.tmp = HEAD | flags | d << 5 | 9 << 11 | 3 << 7;
	p.tmp2 = length;
	p.life = life;
	return i;
}

// The index of the TRON head other than i, -1 when there is none.
int NewHead(SpecialWorld& w, int i)
{
	// lastActiveIndex is itself a valid slot, hence the <=. The old particle also stays a TRON
	// after a move, so only the HEAD bit tells the two apart.
	for (int k = 0; k <= w.sim->lastActiveIndex; k++)
		if (k != i && w.part(k).type == PT_TRON && (w.part(k).tmp & HEAD))
			return k;
	return -1;
}
}

TEST(Tron, NewParticlesStartAsHeads)
{
	SpecialWorld w;
	int const i = w.at(PT_TRON, X, Y);
	Particle const& p = w.part(i);
	EXPECT_EQ(p.tmp & 0x1F, HEAD);
	// The value from bit 7 up is a hue in degrees, so it has to stay below a full circle.
	EXPECT_LT(p.tmp >> 7, 360);
	EXPECT_EQ(p.tmp2, 4);
	EXPECT_EQ(p.life, 5);
}

// The score adds up step by step. With length 4, r runs 3, 2, 1, 0, which gives 4 path pixels and
// 2 + 1 side pixels on each side, 10 in all. An obstacle on the path ends the count there: blocked
// two ahead leaves one path pixel and 2 on each side, 5. An obstacle at the side takes away only
// the pixels from it outwards, 10 - 2.
TEST(Tron, TryDirectionScoresTheFreeRoomAhead)
{
	struct Case
	{
		const char* name;
		int x, y, direction, length;
		int blockX, blockY; // one diamond, or -1
		int score;
	} const cases[] = {
		// Open space: the path plus up to r - 1 pixels on each side, r = length - step.
		{"open, length 4", X, Y, RIGHT, 4, -1, -1, 4 + 3 * 2},
		{"open, length 10", X, Y, UP, 10, -1, -1, 10 + 9 * 8},
		{"open, length 1", X, Y, LEFT, 1, -1, -1, 1},
		{"no length", X, Y, LEFT, 0, -1, -1, 0},
		{"blocked ahead", X, Y, RIGHT, 4, X + 1, Y, 0},
		{"blocked two ahead", X, Y, RIGHT, 4, X + 2, Y, 1 + 2 * 2},
		{"blocked beside the first step", X, Y, DOWN, 4, X + 1, Y + 1, 10 - 2},
		{"into the left margin", 5, Y, LEFT, 4, -1, -1, 0},
		{"along the left margin", 7, Y, LEFT, 10, -1, -1, 2 + 8 * 2 + 7 * 2},
		{"out of the world", 0, Y, LEFT, 4, -1, -1, 0},
		{"off the lower edge", X, YRES - 5, DOWN, 4, -1, -1, 0},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		if (c.blockX >= 0)
			w.at(PT_DMND, c.blockX, c.blockY);
		EXPECT_EQ(Element_TRON::TryDirection(w.sim.get(), c.x, c.y, c.direction, 0, c.length), c.score) << c.name;
	}
}

TEST(Tron, WallsCountAsObstacles)
{
	SpecialWorld w;
	w.sim->wallMap[Y / CELL][(X + 4) / CELL] = WL_WALL;
	// X + 1 .. X + 3 lie before the wall's cell when X is a multiple of the cell size.
	EXPECT_EQ(Element_TRON::TryDirection(w.sim.get(), X, Y, RIGHT, 0, 4), 3 + 2 * 2 + 1 * 2);
	// The longer length widens the side search as well: r is 5, 4, 3 over the three free steps, so
	// the sides give 4, 3 and 2 each way, and the score is 21 against 9 above.
	EXPECT_EQ(Element_TRON::TryDirection(w.sim.get(), X, Y, RIGHT, 0, 6), 3 + 4 * 2 + 3 * 2 + 2 * 2);
}

// The direction is read back from the new head instead of being assumed, since a random turn is
// possible even in open space. The new head carries the old life plus 2 (5 + 2 = 7), and the
// segment left behind gets the tail length as its life.
TEST(Tron, HeadMovesOnAndLeavesATailSegment)
{
	SpecialWorld w;
	int const i = Head(w, X, Y, RIGHT);
	w.part(i).ctype = 42;
	w.update(i);
	int const q = NewHead(w, i);
	ASSERT_GE(q, 0);
	Particle const& head = w.part(q);
	Particle const& tail = w.part(i);
	int const d = Direction(head);
	EXPECT_EQ(PixelOf(head.x), X + DX[d]);
	EXPECT_EQ(PixelOf(head.y), Y + DY[d]);
	EXPECT_EQ(head.life, 7);
	EXPECT_EQ(head.tmp2, 4);
	EXPECT_EQ(head.ctype, 42);
	EXPECT_EQ(head.tmp & 0xF800, 9 << 11);
	EXPECT_EQ(head.tmp & 0x1F, HEAD | (q > i ? WAIT : 0));
	EXPECT_EQ(tail.tmp, 9 << 11);
	EXPECT_EQ(tail.life, 4);
}

TEST(Tron, HeadKeepsGoingStraightThroughOpenSpace)
{
	int straight = 0;
	for (unsigned seed = 1; seed <= 50; seed++)
	{
		SpecialWorld w(seed);
		int const i = Head(w, X, Y, UP);
		w.update(i);
		int const q = NewHead(w, i);
		ASSERT_GE(q, 0);
		straight += Direction(w.part(q)) == UP;
	}
	// A random turn comes 2 times in 340.
	EXPECT_GE(straight, 48);
}

// With the way ahead and the upper side both scoring 0, only DOWN has room. Many seeds are tried
// because the outcome must not depend on the draw.
TEST(Tron, HeadTurnsTowardsTheSideWithMoreRoom)
{
	for (unsigned seed = 1; seed <= 30; seed++)
	{
		SpecialWorld w(seed);
		int const i = Head(w, X, Y, RIGHT);
		w.at(PT_DMND, X + 1, Y); // ahead
		w.at(PT_DMND, X, Y - 1); // the upper side
		w.update(i);
		int const q = NewHead(w, i);
		ASSERT_GE(q, 0) << seed;
		EXPECT_EQ(Direction(w.part(q)), DOWN) << seed;
		EXPECT_EQ(PixelOf(w.part(q).y), Y + 1);
	}
}

// The pixel behind the first head stays free, which shows that a head does not turn back on
// itself. Being stuck drops HEAD and the direction, keeps NODIE, and replaces the life of 30 by
// the tail length of 4.
TEST(Tron, HeadWithNowhereToGoIsStuckAndFades)
{
	SpecialWorld w;
	int const i = Head(w, X, Y, RIGHT, 4, 30, NODIE);
	w.at(PT_DMND, X + 1, Y);
	w.at(PT_DMND, X, Y - 1);
	w.at(PT_DMND, X, Y + 1);
	w.update(i);
	EXPECT_EQ(NewHead(w, i), -1);
	EXPECT_EQ(w.count(PT_TRON), 1);
	EXPECT_EQ(w.part(i).tmp, DEATH | NODIE | 9 << 11);
	EXPECT_EQ(w.part(i).life, 4);

	// Through the frame: the stuck segment is gone once its life runs out.
	SpecialWorld f;
	int const s = Head(f, X, Y, RIGHT);
	for (auto const& o : {std::pair{X + 1, Y}, std::pair{X, Y - 1}, std::pair{X, Y + 1}, std::pair{X - 1, Y}})
		f.at(PT_DMND, o.first, o.second);
	// The first frame only marks the head as stuck and gives it 4 lives; the next four use them
	// up.
	f.step(1);
	EXPECT_EQ(f.part(s).type, PT_TRON);
	EXPECT_TRUE(f.part(s).tmp & DEATH);
	f.step(4);
	EXPECT_EQ(f.part(s).type, 0);
}

// Growth needs a life of at least 100. At 100 the length goes from 4 to 5 and the life restarts at
// 5, then gains the usual 2, hence 7; at 99 it just becomes 101.
TEST(Tron, TailGrowsWhenAnOldHeadMovesUnlessTold)
{
	struct Case
	{
		int life, flags, length, newLife;
	} const cases[] = {
		{100, 0, 5, 7},       // grows, and the life restarts at 5
		{100, NOGROW, 4, 7},  // restarts without growing
		{99, 0, 4, 101},      // not old enough yet
		{250, 0, 5, 7},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const i = Head(w, X, Y, UP, 4, c.life, c.flags);
		w.update(i);
		int const q = NewHead(w, i);
		ASSERT_GE(q, 0);
		EXPECT_EQ(w.part(q).tmp2, c.length) << c.life << " " << c.flags;
		EXPECT_EQ(w.part(q).life, c.newLife) << c.life << " " << c.flags;
		EXPECT_EQ(w.part(q).tmp & NOGROW, c.flags & NOGROW);
		// The segment left behind lives as long as the tail is.
		EXPECT_EQ(w.part(i).life, c.length);
	}
}

TEST(Tron, SegmentsAgeUnlessToldAndWaitingHeadsSkipAFrame)
{
	SpecialWorld w;
	int const ageless = w.at(PT_TRON, X, Y);
	w.part(ageless).tmp = NODIE;
	w.part(ageless).life = 3;
	w.update(ageless);
	// The update adds the one life that the frame would take, so in a running simulation the
	// segment stays level. The plain segment below gets nothing back.
	EXPECT_EQ(w.part(ageless).life, 4);

	int const plain = w.at(PT_TRON, X + 10, Y);
	w.part(plain).tmp = 0;
	w.part(plain).life = 3;
	w.update(plain);
	EXPECT_EQ(w.part(plain).life, 3);

	int const waiting = Head(w, X + 20, Y, UP, 4, 5, WAIT);
	w.update(waiting);
	// Waiting uses up the update: only the WAIT bit is cleared, while direction, hue and life stay
	// and no new head appears.
	EXPECT_EQ(w.part(waiting).tmp, HEAD | UP << 5 | 9 << 11 | 3 << 7);
	EXPECT_EQ(w.part(waiting).life, 5);
	EXPECT_EQ(w.count(PT_TRON), 3);
}

TEST(Tron, HeadMadeAtALowerIndexMovesInTheSameFrame)
{
	SpecialWorld w;
	int const filler = w.at(PT_DUST, 10, 10);
	int const i = Head(w, X, Y, UP);
	ASSERT_GT(i, filler);
	// Freeing the slot forces the new head below the old one. A walk in rising index order would
	// come to a higher slot later in the same pass, which is why only the head in the second world
	// carries WAIT.
	w.sim->KillPart(filler); // the next particle takes the lower slot
	w.update(i);
	int const q = NewHead(w, i);
	ASSERT_EQ(q, filler);
	EXPECT_EQ(w.part(q).tmp & WAIT, 0);

	SpecialWorld h;
	int const j = Head(h, X, Y, UP);
	h.update(j);
	int const r = NewHead(h, j);
	ASSERT_GT(r, j);
	EXPECT_EQ(h.part(r).tmp & WAIT, WAIT);
}

TEST(Tron, LightCycleRunsThroughTheFrame)
{
	SpecialWorld w;
	Head(w, X, 200, RIGHT);
	w.step(30);
	int heads = 0, segments = 0, maxLength = 0;
	for (int k = 0; k <= w.sim->lastActiveIndex; k++)
		if (w.part(k).type == PT_TRON)
		{
			(w.part(k).tmp & HEAD ? heads : segments)++;
			maxLength = std::max(maxLength, w.part(k).tmp2);
		}
	// A second head would mean that a move had left the HEAD bit on the old particle.
	EXPECT_EQ(heads, 1);
	// One pixel a frame, the tail as long as tmp2 (4) or one shorter between frames.
	EXPECT_GE(segments, 3);
	EXPECT_LE(segments, 4);
	EXPECT_EQ(maxLength, 4);

	// The head gains a life a frame and grows the tail once it passed 99.
	w.step(120); // 150 frames in all
	// From 5, one life a frame reaches 100 after about 95 frames. The restart then leaves too few
	// of the 150 frames for a second growth, so the length is 5 and not 6.
	int length = 0;
	for (int k = 0; k <= w.sim->lastActiveIndex; k++)
		if (w.part(k).type == PT_TRON && (w.part(k).tmp & HEAD))
			length = w.part(k).tmp2;
	EXPECT_EQ(length, 5);
}

// A segment is opaque while its life is at least tmp2; below that its alpha is life / tmp2 * 255,
// so 2 of 4 gives 127. In the last row both values are negative and the quotient would be 2.5, yet
// the alpha has to be 0.
TEST(Tron, DrawnInItsHueFadingAlongTheTail)
{
	int r, g, b;
	hsv_to_rgb(9 * 16, 255, 255, &r, &g, &b);
	struct Case
	{
		int tmp, life, tmp2;
		int mode, alpha, fireA;
	} const cases[] = {
		{HEAD | 9 << 11, 5, 4, PMODE_FLAT | PMODE_GLOW, 255, 0},
		{9 << 11, 4, 4, PMODE_FLAT, 255, 0},
		{9 << 11, 2, 4, PMODE_BLEND, int(2.0f / 4.0f * 255.0f), 0},
		{9 << 11, 1, 3, PMODE_BLEND, int(1.0f / 3.0f * 255.0f), 0},
		{DEATH | 9 << 11, 4, 4, PMODE_FLAT | PMODE_FLARE | FIRE_ADD, 255, 255},
		{9 << 11, -1, 0, PMODE_BLEND, 0, 0},   // no tail length: never divided by
		{9 << 11, -5, -2, PMODE_BLEND, 0, 0},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const i = w.at(PT_TRON, X, Y);
		Particle& p = w.part(i);
		p.tmp = c.tmp;
		p.life = c.life;
		p.tmp2 = c.tmp2;
		Look const l = LookOf(w.sim.get(), p);
		EXPECT_EQ(l.pixelMode, c.mode) << c.tmp << " " << c.life << "/" << c.tmp2;
		EXPECT_EQ(l.a, c.alpha) << c.tmp << " " << c.life << "/" << c.tmp2;
		EXPECT_EQ(l.r, r);
		EXPECT_EQ(l.g, g);
		EXPECT_EQ(l.b, b);
		EXPECT_EQ(l.fireA, c.fireA);
		if (c.fireA)
		{
			EXPECT_EQ(l.fireR, r);
		}
		// The look depends on life and tmp of the single particle, so it must not be cached for
		// the whole element.
		EXPECT_EQ(l.cacheable, 0);
	}
}

// From k = 23 on, k * 16 passes 360 (368). The expected colour comes from the same conversion, so
// the test does not rely on how such hues turn out.
TEST(Tron, HueSelectsOneOfThirtyTwoColours)
{
	SpecialWorld w;
	int const i = w.at(PT_TRON, X, Y);
	for (int k = 0; k < 32; k++)
	{
		w.part(i).tmp = HEAD | k << 11;
		int r, g, b;
		hsv_to_rgb(k * 16, 255, 255, &r, &g, &b);
		Look const l = LookOf(w.sim.get(), w.part(i));
		EXPECT_EQ(l.r << 16 | l.g << 8 | l.b, r << 16 | g << 8 | b) << k;
	}
}
