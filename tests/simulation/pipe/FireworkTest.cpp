/*
 * Follows two kinds of rocket, FIRW and FWRK, from launch to burst. FIRW is lit by a neighbour and
 * steps its tmp from 0 to 1 in flight and 2 when due, bursting on the update after that. FWRK
 * launches by heat or by a ctype of 1 and bursts on its life alone. Both bursts go through
 * ExpectBurst, with a colour check passed in because the two colour their embers differently.
 * Launches and bursts draw random numbers, so many tests repeat over seeds and check ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "graphics/Renderer.h"
#include "simulation/elements/Elements.h"
#include "simulation/pipe/PipeWorld.h"

namespace
{
// The embers of a burst from a firework moving at (fvx, fvy): every one flies, glows and carries a
// colour that passes the check.
template <typename ColourCheck>
void ExpectBurst(PipeWorld& w, float fvx, float fvy, uint32_t dcolour, ColourCheck&& colourOk)
{
	int embers = 0;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
	{
		Particle const& e = w.part(i);
		if (e.type != PT_EMBR)
			continue;
		embers++;
		EXPECT_TRUE(colourOk(uint32_t(e.ctype))) << std::hex << e.ctype;
		EXPECT_EQ(e.tmp, 1);
		EXPECT_GE(e.life, 70);
		EXPECT_LT(e.life, 110);
		EXPECT_GE(e.temp, 5750.0f);
		EXPECT_LT(e.temp, 6250.0f);
		EXPECT_EQ(e.dcolour, dcolour);
		// Each ember starts with half the rocket's velocity, so that share comes off before its
		// own speed is measured. A rocket at vx = -3 gives every ember -1.5.
		float const speed = std::hypot(e.vx - 0.5f * fvx, e.vy - 0.5f * fvy);
		EXPECT_GE(speed, 1.99f);
		EXPECT_LE(speed, 4.96f);
	}
	EXPECT_EQ(embers, 40);
	EXPECT_FLOAT_EQ(w.pressureAt(200, 200), 8.0f);
}

// Tries all 200 entries, because an ember may carry any of them.
bool InRainbow(uint32_t c)
{
	for (int k = 0; k < 200; k++)
		if (Element_FIRW::BurstColour(k) == c)
			return true;
	return false;
}

// Dividing by a gravity of zero would leave an infinity or a NaN in the velocity, and moving would
// carry it into the position.
bool Finite(const Particle& p)
{
	return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.vx) && std::isfinite(p.vy);
}
}

TEST(Firework, RainbowRunsThroughItsTellingEntries)
{
	struct Case
	{
		int entry;
		uint32_t colour;
	};
	// The colours are 0xRRGGBB and run from magenta through blue, cyan, green and yellow to red.
	Case const cases[] = {{0, 0xFF00FF}, {20, 0x8700FF}, {40, 0x0100FF}, {60, 0x007CFF}, {80, 0x00FEFF},
		{100, 0x00FF80}, {120, 0x00FF00}, {140, 0x82FF00}, {160, 0xFFFD00}, {180, 0xFF7900}, {199, 0xFF0000}};
	for (Case const& c : cases)
		EXPECT_EQ(Element_FIRW::BurstColour(c.entry), c.colour) << c.entry;
	// Between them one channel changes at a time.
	for (int k = 1; k < 200; k++)
	{
		uint32_t const a = Element_FIRW::BurstColour(k - 1), b = Element_FIRW::BurstColour(k);
		int changed = 0;
		for (int shift : {0, 8, 16})
			changed += ((a >> shift) & 0xFF) != ((b >> shift) & 0xFF);
		// Two entries in a row may also be equal, so no change at all passes.
		EXPECT_LE(changed, 1) << k;
	}
}

TEST(Firework, FlameLaunchesItAgainstGravityThenItBurstsIntoColouredEmbers)
{
	for (uint64_t seed = 1; seed <= 20; seed++)
	{
		PipeWorld w(seed);
		w.sim->gravityMode = 0; // vertical: GravityAt gives (0, 0.1)
		int const firw = w.put(PT_FIRW, 200, 200);
		w.put(PT_FIRE, 199, 201);
		Particle& f = w.part(firw);
		f.vx = 0.5f;
		f.dcolour = 0xFF102030;
		EXPECT_EQ(w.update(firw), 0);
		EXPECT_EQ(f.tmp, 1);
		EXPECT_GE(f.life, 20);
		EXPECT_LE(f.life, 29);
		// One random life sets both the flight time and the speed: 20 gives 8 upwards, 29 gives
		// 9.8. Sideways speed is left as it was.
		EXPECT_NEAR(f.vy, -(f.life + 20) * 0.2f, 1e-4f);
		EXPECT_FLOAT_EQ(f.vx, 0.5f);

		f.flags = FLAG_STAGNANT;
		w.update(firw);
		EXPECT_EQ(f.flags, 0u); // flying
		// Cuts the flight short. The next update only moves tmp to 2 and returns 0, and the burst
		// takes one more.
		f.life = 0;
		EXPECT_EQ(w.update(firw), 0);
		EXPECT_EQ(f.tmp, 2);
		// Copied before the burst, which frees the rocket's slot: f may refer to an ember
		// afterwards.
		float const fvx = f.vx, fvy = f.vy;
		EXPECT_EQ(w.update(firw), 1);
		EXPECT_EQ(w.count(PT_FIRW), 0);
		ExpectBurst(w, fvx, fvy, 0xFF102030, InRainbow);
	}
}

TEST(Firework, OnlyFireDrawsItsLaunch)
{
	for (int neighbour : {PT_FIRE, PT_PLSM, PT_THDR, PT_SAND, PT_LAVA, PT_EMBR})
	{
		PipeWorld w;
		int const firw = w.put(PT_FIRW, 200, 200);
		w.put(neighbour, 201, 199);
		w.update(firw);
		// LAVA and EMBR are hot too but must not light it, any more than sand does.
		bool const lit = neighbour == PT_FIRE || neighbour == PT_PLSM || neighbour == PT_THDR;
		EXPECT_EQ(w.part(firw).tmp, lit ? 1 : 0) << neighbour;
	}
}

TEST(Firework, WithoutGravityItStillFliesAtItsSpeed)
{
	// No gravity mode, or a script's Gravity of 0: a random direction, never a division by zero.
	struct Case
	{
		int mode;
		float gravity;
	};
	Case const cases[] = {{1, 0.1f}, {1, 0.0f}, {0, 0.0f}, {2, 0.0f}};
	for (Case const& c : cases)
		for (uint64_t seed = 1; seed <= 10; seed++)
		{
			PipeWorld w(seed);
			w.sim->gravityMode = c.mode;
			w.sim->elements[PT_FIRW].Gravity = c.gravity;
			int const firw = w.put(PT_FIRW, 200, 200);
			w.put(PT_FIRE, 199, 201);
			w.update(firw);
			Particle const& f = w.part(firw);
			ASSERT_TRUE(Finite(f)) << c.mode << " " << c.gravity;
			// The direction is random here, so only the speed can be checked, by the same rule as
			// a launch against gravity.
			EXPECT_NEAR(std::hypot(f.vx, f.vy), (f.life + 20) * 0.2f, 1e-4f);
		}
}

TEST(Firework, ZeroGravityFireworksStayFiniteThroughTheirFlight)
{
	for (int type : {PT_FIRW, PT_FWRK})
	{
		PipeWorld w;
		w.sim->gravityMode = 0;
		w.sim->elements[type].Gravity = 0.0f;
		for (int x = 100; x < 500; x += 20)
		{
			int const i = w.put(type, x, 200);
			w.put(PT_FIRE, x + 1, 201);
			// FIRW is lit by the fire beside it, while FWRK needs this order to leave at once.
			w.part(i).ctype = 1; // FWRK's launch order
		}
		for (int frame = 0; frame < 60; frame++)
		{
			w.step();
			// Looks at every slot in use, so embers from a burst are checked as well as the
			// rockets.
			for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			{
				if (w.part(i).type)
				{
					ASSERT_TRUE(Finite(w.part(i))) << type << " frame " << frame;
				}
			}
		}
	}
}

TEST(Firework, GlowsOnceLit)
{
	PipeWorld w;
	Renderer ren;
	ren.sim = w.sim.get();
	Particle p{};
	p.type = PT_FIRW;
	for (int tmp : {0, 1, 2})
	{
		p.tmp = tmp;
		int mode = PMODE_FLAT, a, r, g, b, fa, fr, fg, fb;
		EXPECT_EQ(Element_FIRW::graphics(&ren, &p, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 0);
		EXPECT_EQ(mode, tmp ? PMODE_FLAT | PMODE_GLOW : PMODE_FLAT);
	}
}

TEST(OldFirework, NeverLaunchesByHeatAtRoomTemperature)
{
	PipeWorld w;
	int const fwrk = w.put(PT_FWRK, 200, 200);
	w.part(fwrk).temp = 300.0f;
	// Launching by heat is a matter of chance, so it takes many updates to show that it cannot
	// happen at 300.
	for (int k = 0; k < 3000; k++)
		w.update(fwrk);
	EXPECT_EQ(w.part(fwrk).life, 0);
}

TEST(OldFirework, HeatLaunchesItNowAndThen)
{
	PipeWorld w;
	w.sim->gravityMode = 0;
	int const fwrk = w.put(PT_FWRK, 200, 200);
	w.part(fwrk).temp = 9999.0f;
	int k = 0;
	// Ends as soon as a launch gives the rocket a life. The limit keeps the test finite if none
	// comes.
	while (k < 5000 && !w.part(fwrk).life)
	{
		w.update(fwrk);
		k++;
	}
	EXPECT_GE(w.part(fwrk).life, 18);
	EXPECT_LT(k, 5000);
}

TEST(OldFirework, LaunchOrderLaunchesAtOnceUnlessTheWayUpIsBlocked)
{
	for (uint64_t seed = 1; seed <= 20; seed++)
	{
		PipeWorld w(seed);
		w.sim->gravityMode = 0;
		int const fwrk = w.put(PT_FWRK, 200, 200);
		Particle& f = w.part(fwrk);
		f.ctype = 1;
		EXPECT_EQ(w.update(fwrk), 0);
		// A launch uses the order up. When the way is blocked, as below, the order stays at 1 and
		// the rocket remains unlit.
		EXPECT_EQ(f.ctype, 0);
		EXPECT_GE(f.life, 18);
		EXPECT_LE(f.life, 27);
		EXPECT_LT(f.vy, -8.9f); // 15 up, give or take the spread along and across gravity
		EXPECT_GT(f.vy, -19.0f);
		EXPECT_LT(std::fabs(f.vx), 9.5f);
	}
	PipeWorld w;
	w.sim->gravityMode = 0;
	int const fwrk = w.put(PT_FWRK, 200, 200);
	// One pixel straight up, against the vertical gravity, which is where the launch looks for
	// room.
	w.put(PT_DMND, 200, 199);
	w.part(fwrk).ctype = 1;
	w.update(fwrk);
	EXPECT_EQ(w.part(fwrk).life, 0);
	EXPECT_EQ(w.part(fwrk).ctype, 1);
}

TEST(OldFirework, WithoutGravityItLaunchesAtItsUsualSpeed)
{
	for (uint64_t seed = 1; seed <= 10; seed++)
	{
		PipeWorld w(seed);
		w.sim->elements[PT_FWRK].Gravity = 0.0f;
		int const fwrk = w.put(PT_FWRK, 200, 200);
		w.part(fwrk).ctype = 1;
		w.update(fwrk);
		Particle const& f = w.part(fwrk);
		ASSERT_TRUE(Finite(f));
		EXPECT_GE(f.life, 18);
		float const speed = std::hypot(f.vx, f.vy);
		// The same bounds as for a launch under gravity, but on the whole speed, since no
		// direction is favoured.
		EXPECT_GT(speed, 8.9f);
		EXPECT_LT(speed, 19.0f);
	}
}

TEST(OldFirework, BurstsAtLifeTwoOrOne)
{
	struct Case
	{
		int life;
		bool bursts;
		int lifeAfter;
	};
	// The update does not count the life down, so 3 and 44 stay as they are. At 45 it is reset to
	// 0 without a burst. For the bursting cases lifeAfter is not read, as the rocket is gone.
	Case const cases[] = {{2, true, 0}, {1, true, 0}, {3, false, 3}, {44, false, 44}, {45, false, 0}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const fwrk = w.put(PT_FWRK, 200, 200);
		w.part(fwrk).life = c.life;
		w.part(fwrk).dcolour = 0x80FFFFFF;
		w.part(fwrk).vx = -3.0f;
		EXPECT_EQ(w.update(fwrk), c.bursts ? 1 : 0) << c.life;
		if (c.bursts)
		{
			// These colours are random and not from the rainbow: each channel must be at least 11,
			// and nothing may be set above the 24 colour bits.
			ExpectBurst(w, -3.0f, 0.0f, 0x80FFFFFF, [](uint32_t colour) {
				for (int shift : {0, 8, 16})
					if (((colour >> shift) & 0xFF) < 11)
						return false;
				return colour <= 0xFFFFFF;
			});
		}
		else
			EXPECT_EQ(w.part(fwrk).life, c.lifeAfter) << c.life;
	}
}
