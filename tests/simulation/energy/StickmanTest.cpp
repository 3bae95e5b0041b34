#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "EnergyWorld.h"

namespace
{
constexpr int KNEE1 = 0, FOOT1 = 4, KNEE2 = 8, FOOT2 = 12;

// A stickman above a diamond floor whose top row is y = 120.
struct StickmanWorld : EnergyWorld
{
	int body = -1;

	StickmanWorld(int x = 100, int y = 100, int type = PT_STKM)
	{
		fill(PT_DMND, 40, 120, 300, 124);
		body = put(type, x, y);
	}

	StickmanState& player() { return part(body).type == PT_STKM2 ? sim->player2 : sim->player1; }
	Particle& p() { return part(body); }

	// One run of the engine alone on the stickman, at its pixel.
	int run()
	{
		return Element_STKM::RunStickman(&player(), sim.get(), body, PixelOf(p().x), PixelOf(p().y), 0, 0,
			sim->parts, sim->partMap);
	}
};

// A stickman alone in empty space, for the engine's own rules.
struct LoneStickman : StickmanWorld
{
	LoneStickman() : StickmanWorld(100, 100) { sim->Clear(); body = put(PT_STKM, 100, 100); }
};
}

TEST(Stickman, StandsOnItsLegsOnTheFloor)
{
	StickmanWorld w;
	w.step(100);
	ASSERT_EQ(w.p().type, PT_STKM);
	EXPECT_EQ(w.p().life, 100);
	EXPECT_EQ(w.player().spawned, 1);
	// Feet on the floor, the body a leg's length above them, at rest.
	for (int foot : {FOOT1, FOOT2})
	{
		EXPECT_GT(w.player().legs[foot + 1], 117.0f);
		EXPECT_LT(w.player().legs[foot + 1], 120.0f);
	}
	EXPECT_GT(w.p().y, 104.0f);
	EXPECT_LT(w.p().y, 112.0f);
	EXPECT_NEAR(w.p().x, 100.0f, 1.0f);
	EXPECT_LT(std::fabs(w.p().vy), 0.5f);
	EXPECT_EQ(w.p().ctype, PT_DUST); // what it carries, mirrored for saving
}

TEST(Stickman, WalksLeftAndRightAndJumps)
{
	struct Case
	{
		uint8_t command;
		int dx; // sign of the expected horizontal move
	} const cases[] = {{STKM_LEFT, -1}, {STKM_RIGHT, 1}};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(int(c.command));
		StickmanWorld w(150, 100);
		w.step(60);
		float const x0 = w.p().x;
		w.player().command = c.command;
		w.step(20);
		ASSERT_EQ(w.p().type, PT_STKM);
		EXPECT_GT((w.p().x - x0) * c.dx, 10.0f);
	}

	StickmanWorld w;
	w.step(60);
	float const standing = w.p().y;
	w.player().command = STKM_UP;
	float highest = standing;
	for (int f = 0; f < 20; f++)
	{
		w.step();
		highest = std::min(highest, w.p().y);
	}
	EXPECT_LT(highest, standing - 3.0f);
}

TEST(Stickman, WithoutGravityCommandsPushNothing)
{
	// Every push of walking, jumping and spreading is a multiple of the gravity.
	for (int mode : {0, 1})
	{
		SCOPED_TRACE(mode);
		StickmanWorld w;
		w.step(60);
		w.sim->gravityMode = mode;
		w.player().command = STKM_LEFT | STKM_UP;
		w.run();
		float sum = 0.0f;
		for (float a : w.player().accelerations)
			sum += std::fabs(a);
		if (mode == 1)
		{
			EXPECT_EQ(sum, 0.0f);
		}
		else
		{
			EXPECT_GT(sum, 1.0f);
		}
	}
}

TEST(Stickman, LegAccelerationIsDampedByPointNineSquared)
{
	// Legs in a relaxed pose (shins 5, thighs 6 long), gravity off: a stored acceleration
	// moves its point by 0.81 of itself, and is consumed.
	LoneStickman w;
	w.sim->gravityMode = 1;
	StickmanState& s = w.player();
	float const pose[16] = {100, 106, 100, 106, 100, 111, 100, 111, 100, 106, 100, 106, 100, 111, 100, 111};
	std::copy(pose, pose + 16, s.legs);
	s.accelerations[2] = 0.1f; // foot 1, x
	w.run();
	EXPECT_NEAR(s.legs[FOOT1] - 100.0f, 0.081f, 0.002f);
	EXPECT_EQ(s.legs[FOOT1 + 2], 100.0f); // the previous position is where it was
	for (float a : s.accelerations)
		EXPECT_EQ(a, 0.0f);

	// Without acceleration a moving point keeps its speed: Verlet has no velocity damping.
	std::copy(pose, pose + 16, s.legs);
	for (int k : {KNEE1, FOOT1, KNEE2, FOOT2})
		s.legs[k + 2] -= 0.5f; // every point moving right at 0.5 per frame
	w.p().x = 100.0f;
	w.run();
	EXPECT_NEAR(s.legs[FOOT1], 100.5f, 0.01f);
	EXPECT_NEAR(s.legs[KNEE2], 100.5f, 0.01f);
}

TEST(Stickman, ColdHurtsAndWarmthHeals)
{
	struct Case
	{
		float temp;
		int life;
		float expectedTemp;
		int expectedLife;
	} const cases[] = {
		{200.0f, 50, 200.0f, 49},       // too cold: one life a frame
		{250.0f, 50, 251.0f, 50},       // warms by one a frame
		{309.7f, 50, 309.7f, 50},       // warm enough
		{242.9f, 100, 242.9f, 99},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.temp);
		LoneStickman w;
		w.p().temp = c.temp;
		w.p().life = c.life;
		EXPECT_EQ(w.run(), 0);
		EXPECT_EQ(w.p().life, c.expectedLife);
		EXPECT_FLOAT_EQ(w.p().temp, c.expectedTemp);
	}
}

TEST(Stickman, DiesOfColdOrPressureIntoARingOfItsElement)
{
	struct Case
	{
		float temp;
		int life;
		float pressure;
		int element;
		bool dies;
	} const cases[] = {
		{200.0f, 1, 0.0f, PT_DUST, true},    // the last life frozen away
		{300.0f, 0, 0.0f, PT_WATR, true},
		{300.0f, 100, 4.5f, PT_DUST, true},  // crushed
		{300.0f, 100, 4.4f, PT_DUST, false},
		{300.0f, 100, 6.0f, 236, false},     // air-push protects
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.life << " " << c.pressure << " " << c.element);
		LoneStickman w;
		w.p().temp = c.temp;
		w.p().life = c.life;
		w.p().ctype = c.element;
		w.player().element = c.element;
		w.pressureAt(100, 100) = c.pressure;
		EXPECT_EQ(w.run(), c.dies ? 1 : 0);
		EXPECT_EQ(w.p().type, c.dies ? 0 : PT_STKM);
		EXPECT_EQ(w.player().spawned, c.dies ? 0 : 1);
		if (c.dies && c.element != 236)
		{
			std::set<std::pair<int, int>> ring;
			for (int i = 0; i <= w.sim->lastActiveIndex; i++)
				if (w.part(i).type == c.element)
					ring.insert({PixelOf(w.part(i).x), PixelOf(w.part(i).y)});
			std::set<std::pair<int, int>> border;
			for (int dx = -2; dx <= 2; dx++)
				for (int dy = -2; dy <= 2; dy++)
					if (std::abs(dx) == 2 || std::abs(dy) == 2)
						border.insert({100 + dx, 100 + dy});
			EXPECT_EQ(ring, border);
		}
	}
}

TEST(Stickman, TouchingThingsChangesWhatItCarriesAndItsHealth)
{
	struct Case
	{
		int neighbour;
		int life;
		int expectedElement;
		int expectedLife;
		bool eaten;
	} const cases[] = {
		{PT_WATR, 100, PT_WATR, 100, false}, // liquids are picked up
		{PT_SAND, 100, PT_SAND, 100, false}, // powders too
		{PT_DMND, 100, PT_DUST, 100, false}, // solids are not
		{PT_LIGH, 100, PT_LIGH, 100, false},
		{PT_TESC, 100, PT_LIGH, 100, false}, // a Tesla coil gives lightning
		{PT_PLNT, 50, PT_DUST, 55, true},    // a plant heals by five...
		{PT_PLNT, 97, PT_DUST, 100, true},   // ...up to 100
		{PT_PLNT, 100, PT_DUST, 100, false}, // and is left alone at full health
		{PT_NEUT, 100, PT_NEUT, 99, true},   // (102 - 100) / 2
		{PT_NEUT, 50, PT_NEUT, 24, true},    // (102 - 50) / 2
		{PT_NEUT, 150, PT_NEUT, 135, true},  // a tenth above 100
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.neighbour << " " << c.life);
		LoneStickman w;
		w.sim->gravityMode = 1; // keep the legs where they are
		w.p().life = c.life;
		int const o = w.put(c.neighbour, 102, 99);
		ASSERT_GE(o, 0);
		w.run();
		EXPECT_EQ(w.player().element, c.expectedElement);
		EXPECT_EQ(w.p().ctype, c.expectedElement);
		EXPECT_EQ(w.p().life, c.expectedLife);
		EXPECT_EQ(w.part(o).type == 0, c.eaten);
	}

	// A fan wall cell makes it carry the air push.
	LoneStickman w;
	w.sim->wallMap[99 / CELL][103 / CELL] = WL_FAN;
	w.run();
	EXPECT_EQ(w.player().element, 236);
}

TEST(Stickman, WhatItsFeetStandInHurtsOrSwallowsIt)
{
	struct Case
	{
		int touched;
		float temp;  // of the touched particle; 0 for its default
		int ctype, tmp;
		int lifeLost;  // -1: the stickman is gone
	} const cases[] = {
		{PT_DMND, 0.0f, 0, 0, 0},
		{PT_METL, 400.0f, 0, 0, 2},   // hot conductor of heat
		{PT_METL, 200.0f, 0, 0, 2},   // cold one
		{PT_METL, 300.0f, 0, 0, 0},
		{PT_ACID, 0.0f, 0, 0, 5},     // deadly, and acid five times so
		{PT_URAN, 300.0f, 0, 0, 1},   // radioactive
		{PT_VOID, 0.0f, 0, 0, -1},
		{PT_VOID, 0.0f, PT_DUST, 0, 0},   // a void for dust only
		{PT_VOID, 0.0f, PT_STKM, 0, -1},  // a void for stickmen
		{PT_VOID, 0.0f, PT_STKM, 1, 0},   // a void for everything but stickmen
		{PT_BHOL, 300.0f, 0, 0, -1},      // vacuum swallows it
		{PT_NBHL, 0.0f, 0, 0, -1},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << c.touched << " " << c.temp << " " << c.ctype);
		LoneStickman w;
		int const o = w.put(c.touched, 60, 60);
		ASSERT_GE(o, 0);
		if (c.temp > 0.0f)
			w.part(o).temp = c.temp;
		w.part(o).ctype = c.ctype;
		w.part(o).tmp = c.tmp;
		float const holeTemp = w.part(o).temp;
		Element_STKM::InteractChecked(w.sim.get(), &w.player(), w.body, 60, 60);
		if (c.lifeLost < 0)
		{
			EXPECT_EQ(w.p().type, 0);
			if (c.touched == PT_BHOL)
			{
				EXPECT_FLOAT_EQ(w.part(o).temp, holeTemp + 309.75f / 2);
			}
		}
		else
		{
			EXPECT_EQ(w.p().type, PT_STKM);
			EXPECT_EQ(w.p().life, 100 - c.lifeLost);
		}
	}

	// A spark costs 32 to 52.
	LoneStickman w;
	int const metal = w.put(PT_METL, 60, 60);
	w.sim->CreatePart(-1, 60, 60, PT_SPRK);
	ASSERT_EQ(w.part(metal).type, PT_SPRK);
	w.part(metal).temp = 300.0f;
	Element_STKM::InteractChecked(w.sim.get(), &w.player(), w.body, 60, 60);
	EXPECT_GE(w.p().life, 48);
	EXPECT_LE(w.p().life, 68);

	// Outside the world nothing is touched.
	Element_STKM::InteractChecked(w.sim.get(), &w.player(), w.body, -1, 60);
	Element_STKM::InteractChecked(w.sim.get(), &w.player(), w.body, 60, YRES);
}

TEST(Stickman, EntersAPortalAndStaysSpawned)
{
	LoneStickman w;
	int const portal = w.put(PT_PRTI, 60, 60);
	w.part(portal).temp = 323.15f; // channel 3
	Element_STKM::InteractChecked(w.sim.get(), &w.player(), w.body, 60, 60);
	EXPECT_EQ(w.p().type, 0);
	EXPECT_EQ(w.part(portal).tmp, 3);
	EXPECT_EQ(w.sim->portalParticles[3][1][0].type, PT_STKM);
	EXPECT_EQ(w.player().spawned, 1); // held inside the portal
	EXPECT_EQ(w.put(PT_STKM, 200, 200), -1);

	// A full channel leaves it where it is.
	LoneStickman full;
	int const p2 = full.put(PT_PRTI, 60, 60);
	full.part(p2).temp = 323.15f;
	for (int k = 0; k < PORTAL_SLOTS; k++)
		full.sim->portalParticles[3][1][k].type = PT_DUST;
	Element_STKM::InteractChecked(full.sim.get(), &full.player(), full.body, 60, 60);
	EXPECT_EQ(full.p().type, PT_STKM);
}

TEST(Stickman, EmitsWhatItCarries)
{
	StickmanWorld w;
	w.step(60);
	EXPECT_EQ(w.count(PT_DUST), 0);
	w.player().command = STKM_DOWN;
	w.step(10);
	EXPECT_GT(w.count(PT_DUST), 0);

	// Touching water makes it carry and throw water.
	StickmanWorld wet;
	wet.step(60);
	wet.put(PT_WATR, PixelOf(wet.p().x) + 2, PixelOf(wet.p().y));
	wet.step();
	EXPECT_EQ(wet.player().element, PT_WATR);
	wet.player().command = STKM_DOWN;
	int const before = wet.count(PT_WATR);
	wet.step(10);
	EXPECT_GT(wet.count(PT_WATR), before);
}

TEST(Stickman, BlowsAirOrSparksSolidsInsteadOfEmitting)
{
	{
		LoneStickman w;
		w.sim->gravityMode = 1;
		w.player().element = 236;
		w.p().ctype = 236;
		w.player().previousCommand = STKM_RIGHT;
		w.player().command = STKM_DOWN;
		w.player().frames = 10;
		int const last = w.sim->lastActiveIndex;
		w.run();
		// The pseudo-type acts only where its element slot is enabled: not by default.
		EXPECT_EQ(w.pressureAt(106, 98), 0.0f);
		w.sim->elements[236].Enabled = 1;
		w.player().frames = 10;
		w.run();
		// Centred six pixels ahead: three for the emission point, three more for the blow.
		EXPECT_GT(w.pressureAt(106, 98), 0.3f);
		EXPECT_EQ(w.pressureAt(94, 98), 0.0f);
		EXPECT_EQ(w.player().frames, 11); // blowing does not count as an emission
		EXPECT_EQ(w.sim->lastActiveIndex, last);
	}
	{
		// A solid at the emission point is sparked (a conductor takes it).
		LoneStickman w;
		w.sim->gravityMode = 1;
		w.player().previousCommand = STKM_RIGHT;
		w.player().command = STKM_DOWN;
		w.player().frames = 10;
		int const a = w.put(PT_METL, 103, 99);
		int const b = w.put(PT_METL, 103, 97);
		w.run();
		EXPECT_EQ(w.player().frames, 0);
		EXPECT_EQ((w.part(a).type == PT_SPRK) + (w.part(b).type == PT_SPRK), 1);
		EXPECT_EQ(w.count(PT_DUST), 0);
	}
}

TEST(Stickman, LightningOnlyEveryThirtyFrames)
{
	LoneStickman w;
	w.sim->gravityMode = 1;
	w.player().element = PT_LIGH;
	w.p().ctype = PT_LIGH;
	w.player().command = STKM_DOWN;
	int bolts = 0;
	for (int f = 0; f < 61; f++)
	{
		w.run();
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_LIGH)
			{
				EXPECT_EQ(w.part(i).tmp2, 1);
				EXPECT_GE(w.part(i).life, 14);
				EXPECT_LE(w.part(i).life, 21);
				EXPECT_FLOAT_EQ(w.part(i).temp, w.part(i).life * 40.0f);
				w.sim->KillPart(i);
				bolts++;
			}
		w.p().x = 100.0f;
		w.p().y = 100.0f;
	}
	EXPECT_EQ(bolts, 2); // at frames 30 and 60
}

TEST(Stickman, PhotonsFlyAtThreeOrVanish)
{
	LoneStickman w;
	w.sim->gravityMode = 1;
	w.player().element = PT_PHOT;
	w.p().ctype = PT_PHOT;
	w.player().previousCommand = STKM_RIGHT;
	w.player().command = STKM_DOWN;
	int made = 0, kept = 0;
	for (int f = 0; f < 600; f++)
	{
		w.run();
		if (w.player().frames == 0)
			made++;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_PHOT)
			{
				EXPECT_EQ(w.part(i).vx, 3.0f);
				EXPECT_EQ(w.part(i).vy, 0.0f);
				w.sim->KillPart(i);
				kept++;
			}
		w.p().x = 100.0f;
		w.p().y = 100.0f;
		w.p().vx = w.p().vy = 0.0f;
	}
	ASSERT_EQ(made, 600);
	EXPECT_GT(kept, 340); // about two in three survive
	EXPECT_LT(kept, 460);
}

TEST(Stickman, SecondPlayerUsesItsOwnRecord)
{
	StickmanWorld w(100, 100, PT_STKM2);
	ASSERT_GE(w.body, 0);
	EXPECT_EQ(w.sim->player2.spawned, 1);
	EXPECT_EQ(w.sim->player1.spawned, 0);
	w.step(60);
	float const x0 = w.p().x;
	w.sim->player2.command = STKM_RIGHT;
	w.step(20);
	EXPECT_GT(w.p().x - x0, 10.0f);
	Look const look(*w.sim, w.p());
	EXPECT_EQ(look.pixelMode, PSPEC_STICKMAN);
	EXPECT_EQ(look.colA | look.colR | look.colG | look.colB, 0);
	EXPECT_EQ(look.cacheable, 1);
}

namespace
{
// A fighter at (100, 100) in its standing pose: feet at (97, 112) and (103, 112).
struct FighterWorld : EnergyWorld
{
	int fighter;
	FighterWorld() { fighter = put(PT_FIGH, 100, 100); }
	StickmanState& record() { return sim->fighters[part(fighter).tmp]; }
	// A player whose previous knee-1 point is at (x, y).
	void target(StickmanState& s, float x, float y)
	{
		s.spawned = 1;
		s.legs[2] = x;
		s.legs[3] = y;
	}
	void steer()
	{
		Element_FIGH::update(sim.get(), fighter, 100, 100, 0, 0, sim->parts, sim->partMap);
	}
};
}

TEST(Fighter, SteersTowardsTheNearerStickman)
{
	struct Case
	{
		const char* name;
		float tx;           // target's x (y 100)
		bool floor;         // solid ground under and ahead of the feet
		bool obstacle;      // something four pixels ahead of a foot
		int element;        // what the fighter carries
		uint8_t before;     // its command from the last frame
		uint8_t expected;
	} const cases[] = {
		{"left over a drop: turn round, and the landing is free", 20, false, false, PT_DUST, 0, STKM_RIGHT | STKM_UP},
		{"left on the floor", 20, true, false, PT_DUST, 0, STKM_LEFT},
		{"left at an obstacle", 20, true, true, PT_DUST, 0, STKM_LEFT | STKM_UP},
		{"right on the floor", 180, true, false, PT_DUST, 0, STKM_RIGHT},
		{"right over a drop", 180, false, false, PT_DUST, 0, STKM_LEFT | STKM_UP},
		{"near with neutrons: attack", 110, true, false, PT_NEUT, STKM_LEFT, STKM_LEFT | STKM_DOWN},
		{"near with lava: attack", 110, true, false, PT_LAVA, 0, STKM_DOWN},
		{"near with acid: attack", 110, true, false, PT_ACID, 0, STKM_DOWN},
		{"near with dust: keep going", 110, true, false, PT_DUST, STKM_LEFT, STKM_LEFT},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		FighterWorld w;
		if (c.floor)
			w.fill(PT_DMND, 60, 113, 140, 125);
		if (c.obstacle)
			w.put(PT_DMND, 93, 111);
		w.target(w.sim->player1, c.tx, 100);
		w.record().element = c.element;
		w.part(w.fighter).ctype = c.element;
		w.record().command = c.before;
		w.steer();
		EXPECT_EQ(int(w.record().command), int(c.expected));
		EXPECT_EQ(w.record().previousCommand, w.record().command);
		EXPECT_EQ(w.part(w.fighter).tmp2, 1);
	}
}

TEST(Fighter, PicksTheNearerPlayerAndIdlesWithout)
{
	FighterWorld w;
	w.fill(PT_DMND, 60, 113, 140, 125);
	w.target(w.sim->player1, 200, 100);
	w.target(w.sim->player2, 40, 100);
	w.steer();
	EXPECT_EQ(int(w.record().command), STKM_LEFT);

	w.sim->player2.legs[2] = 300; // now player 1 is nearer
	w.steer();
	EXPECT_EQ(int(w.record().command), STKM_RIGHT);

	w.sim->player1.spawned = 0;
	w.sim->player2.spawned = 0;
	w.record().command = STKM_LEFT;
	w.steer();
	EXPECT_EQ(int(w.record().command), 0);
	EXPECT_EQ(int(w.record().previousCommand), 0);
	EXPECT_EQ(w.part(w.fighter).tmp2, 0);
}

TEST(Fighter, WalksUpToTheStickman)
{
	EnergyWorld w;
	w.fill(PT_DMND, 40, 120, 300, 124);
	int const man = w.put(PT_STKM, 200, 100);
	int const fighter = w.put(PT_FIGH, 100, 100);
	ASSERT_GE(man, 0);
	ASSERT_GE(fighter, 0);
	float closest = 100.0f;
	for (int f = 0; f < 100; f++)
	{
		w.step();
		ASSERT_EQ(w.part(fighter).type, PT_FIGH);
		EXPECT_EQ(w.part(fighter).tmp2, 1);
		closest = std::min(closest, std::fabs(w.part(man).x - w.part(fighter).x));
	}
	EXPECT_LT(closest, 25.0f);
}

TEST(Fighter, WithoutARecordOfItsOwnItIsRemovedAndOthersAreUntouched)
{
	struct Case
	{
		int tmp;
		const char* why;
	} const cases[] = {
		{300, "index beyond the records (its low byte names record 44)"},
		{-1, "negative index"},
		{5, "record not in use"},
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.why);
		EnergyWorld w;
		int const real = w.put(PT_FIGH, 50, 50);
		ASSERT_EQ(w.part(real).tmp, 0);
		// Another fighter's record at 44, as a fighter made earlier would hold it.
		w.sim->fighters[44].spawned = 1;
		w.sim->fighters[44].command = STKM_LEFT;
		w.sim->fighterCount = 2;

		int const stray = w.put(PT_DUST, 100, 100);
		w.part(stray).tmp = c.tmp;
		w.sim->ChangePartType(stray, 100, 100, PT_FIGH);
		EXPECT_EQ(w.update(stray), 1);
		EXPECT_EQ(w.part(stray).type, 0);
		EXPECT_EQ(w.sim->partMap[100][100], 0u);
		EXPECT_EQ(w.sim->fighters[44].spawned, 1);
		EXPECT_EQ(w.sim->fighters[44].command, STKM_LEFT);
		EXPECT_EQ(w.sim->fighters[0].spawned, 1);
		EXPECT_EQ(w.sim->fighterCount, 2);
		EXPECT_EQ(w.part(real).type, PT_FIGH);
	}
}
