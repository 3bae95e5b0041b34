/*
 * Exercises reactions, motion and drawing by placing a few particles near (100, 100), running one
 * particle's update and reading the records back. A return of 1 from update means that the
 * particle is gone; 0 means that its slot is still in use, even if its type has changed. Random
 * reactions are repeated until they happen, or counted over many trials against a tolerance. Whole
 * frames are run for goo's countdown and for the transitions by temperature and pressure.
 */
#include "SolidsWorld.h"

// Acid, gel, glow, goo, liquid gas, molten rubber and the liquids without functions.

namespace
{
// A stand-in target whose acid resistance the test chooses: 1000 is always dissolved, 0 never.
constexpr int TARGET = PT_DUST;
}

TEST(Acid, HardnessDecidesAndStrengthSetsTheBoundaries)
{
	struct Row
	{
		const char* name;
		int life, hardness;
		bool acidSurvives, targetSurvives;
		// Compared only where the acid survives; the 0 in the other rows is a filler.
		int lifeAfter;
	} const rows[] = {
		{"strong acid dissolves", 75, 1000, true, false, 74},
		{"at 50 a successful roll still dissolves", 50, 1000, true, false, 49},
		{"below 50 it dies on contact", 49, 1000, false, true, 0},
		{"at 50 a failed roll kills it", 50, 0, false, true, 0},
		{"above 50 a failed roll does nothing", 51, 0, true, true, 51},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		w.sim->elements[TARGET].Hardness = row.hardness;
		int const acid = w.put(PT_ACID, 100, 100);
		// The offset (2, 1) shows that the acid reaches beyond its direct neighbours.
		int const target = w.put(TARGET, 102, 101);
		w.part(acid).life = row.life;
		float const temp = w.part(acid).temp;
		int const result = w.update(acid);
		EXPECT_EQ(result, row.acidSurvives ? 0 : 1) << row.name;
		EXPECT_EQ(w.part(acid).type, row.acidSurvives ? PT_ACID : 0) << row.name;
		EXPECT_EQ(w.part(target).type, row.targetSurvives ? TARGET : 0) << row.name;
		if (row.acidSurvives)
		{
			// Each dissolved particle costs one unit of strength, so 75 becomes 74.
			EXPECT_EQ(w.part(acid).life, row.lifeAfter) << row.name;
			EXPECT_EQ(w.part(acid).temp, temp) << row.name; // hardness 60 and more heats it not at all
		}
	}
}

TEST(Acid, ClonersKillWeakAcidAndAreNeverDissolved)
{
	for (int cloner : {PT_CLNE, PT_PCLN})
		for (int life : {50, 51})
		{
			SolidsWorld w;
			int const acid = w.put(PT_ACID, 100, 100);
			int const c = w.put(cloner, 101, 100);
			w.part(acid).life = life;
			// 50 and 51 straddle the limit: at 50 contact with a cloner is deadly, at 51 the acid
			// lives on.
			EXPECT_EQ(w.update(acid), life <= 50 ? 1 : 0);
			EXPECT_EQ(w.part(c).type, cloner);
		}
}

TEST(Acid, DissolvingStoneCostsStrengthAndHeatsTheAcid)
{
	SolidsWorld w;
	int const acid = w.put(PT_ACID, 100, 100);
	int const stone = w.put(PT_STNE, 101, 100);
	float const temp = w.part(acid).temp;
	int frames = 0;
	// The acid starts at 75, above 50, so failed rolls cost it nothing and the one unit lost at
	// the end comes from the single success. The bound keeps the loop finite; at 1 in 1000 a stone
	// would practically never last that long.
	while (w.part(stone).type == PT_STNE && frames < 100000)
	{
		w.update(acid);
		frames++;
	}
	ASSERT_EQ(w.part(stone).type, 0);
	EXPECT_GT(frames, 50); // 1 in 1000 per frame and position
	EXPECT_EQ(w.part(acid).life, 74);
	EXPECT_FLOAT_EQ(w.part(acid).temp, temp + 413.0f); // (60 - 1) x 7
}

TEST(Acid, AcidProofElementsAndGlassShields)
{
	SolidsWorld w;
	for (int type : {PT_GLAS, PT_DMND, PT_QRTZ, PT_VOID})
		EXPECT_EQ(w.sim->elements[type].Hardness, 0) << type;

	// With hardness 1000 the target would surely dissolve if reached, so its survival shows that
	// the glass in between blocks the acid.
	w.sim->elements[TARGET].Hardness = 1000;
	int const acid = w.put(PT_ACID, 100, 100);
	w.put(PT_GLAS, 101, 100);
	int const behind = w.put(TARGET, 102, 100);
	w.update(acid);
	EXPECT_EQ(w.part(behind).type, TARGET);
	EXPECT_EQ(w.part(acid).life, 75);
}

TEST(Acid, ExplosivesSetAcidAndThemselvesOnFire)
{
	for (int explosive : {PT_GUNP, PT_NITR, PT_PLEX, PT_RBDM, PT_LRBD})
	{
		SolidsWorld w;
		int const acid = w.put(PT_ACID, 100, 100);
		int const e = w.put(explosive, 99, 100);
		EXPECT_EQ(w.update(acid), 0);
		EXPECT_EQ(w.part(acid).type, PT_FIRE);
		EXPECT_EQ(w.part(acid).life, 4);
		EXPECT_EQ(w.part(e).type, PT_FIRE);
		EXPECT_EQ(w.part(e).life, 4);
	}

	// The former acid, now weak, dies at the next contact later in the same scan.
	SolidsWorld w;
	int const acid = w.put(PT_ACID, 100, 100);
	// The sides matter: the scan meets the gunpowder on the left first, which turns the acid into
	// fire with life 4, and then the stone on the right, where a life below 50 is deadly.
	w.put(PT_GUNP, 99, 100);
	w.put(PT_STNE, 101, 100);
	EXPECT_EQ(w.update(acid), 1);
	EXPECT_EQ(w.part(acid).type, 0);
}

TEST(Acid, SteamTurnsItCaustic)
{
	SolidsWorld w;
	int const acid = w.put(PT_ACID, 100, 100);
	int const steam = w.put(PT_WTRV, 101, 100);
	int frames = 0;
	while (w.part(acid).type == PT_ACID && frames < 20000)
	{
		w.update(acid);
		frames++;
	}
	ASSERT_EQ(w.part(acid).type, PT_CAUS);
	// The loop ends with the update that changes the type, so this is the life given at the
	// change, a value from a range rather than the acid's 75.
	EXPECT_GE(w.part(acid).life, 25);
	EXPECT_LE(w.part(acid).life, 74);
	EXPECT_EQ(w.part(steam).type, 0);
}

TEST(Acid, StrengthFlowsToWeakerAcid)
{
	SolidsWorld w;
	int const strong = w.put(PT_ACID, 100, 100);
	int const weak = w.put(PT_ACID, 101, 100);
	w.part(weak).life = 40;
	// The transfer is random, so the loop ends at the first one. It moves half the difference,
	// truncated: (75 - 40) / 2 is 17, which gives 58 and 57 and keeps the total of 115.
	for (int k = 0; k < 1000 && w.part(weak).life == 40; k++)
		w.update(strong);
	EXPECT_EQ(w.part(strong).life, 58);
	EXPECT_EQ(w.part(weak).life, 57);
}

TEST(Acid, StrongerAcidIsDrawnBrighterAndBlurred)
{
	struct Row
	{
		// s is three times the strength above 49, with strength capped at 75 and s at least 1: 75
		// gives 78, 60 gives 33 and 49 gives 1.
		int life, s;
	} const rows[] = {{75, 78}, {100, 78}, {60, 33}, {49, 1}, {0, 1}};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(PT_ACID);
		p.life = row.life;
		Look const d = Draw(*w.sim, p);
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT | PMODE_BLUR);
		// The sum is not cut to a byte: at full strength red is 237 + 312 = 549.
		EXPECT_EQ(d.colR, 0xED + 4 * row.s) << row.life;
		EXPECT_EQ(d.colG, 0x55 + row.s) << row.life;
		EXPECT_EQ(d.colB, 0xFF + 2 * row.s) << row.life;
	}
}

TEST(Gel, SoaksUpWaterLessReadilyAsItFills)
{
	struct Row
	{
		int tmp;
		// The chance falls as 1 - tmp / 100 and stays between 0 and 1 for levels outside 0 to 100.
		double chance;
	} const rows[] = {{0, 1.0}, {50, 0.5}, {100, 0.0}, {150, 0.0}, {-20, 1.0}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const gel = w.put(PT_GEL, 100, 100);
		int taken = 0;
		int const trials = 2000;
		for (int k = 0; k < trials; k++)
		{
			int const water = w.put(PT_WATR, 102, 100);
			// Taking water fills the gel, so the level is set again before each trial to keep the
			// chance constant.
			w.part(gel).tmp = row.tmp;
			w.update(gel);
			if (w.part(water).type == 0)
				taken++;
			else
				w.sim->KillPart(water);
		}
		// The tolerance is 100 of 2000 trials. At a chance of one half the standard deviation is
		// about 22, so chance alone hardly ever fails the test.
		EXPECT_NEAR(taken, trials * row.chance, trials * 0.05) << row.tmp;
	}
}

TEST(Gel, EvensOutWithGelAndSponge)
{
	struct Row
	{
		// Gel keeps its water in tmp, sponge in life. An update moves one unit, and only between
		// levels more than one apart; otherwise 10 and 9 would just swap back and forth. Gel gives
		// to gel but does not take, so 10 and 12 stay, while with sponge water goes both ways.
		int neighbour, gelBefore, otherBefore, gelAfter, otherAfter;
	} const rows[] = {
		{PT_GEL, 10, 8, 9, 9},   {PT_GEL, 10, 9, 10, 9}, {PT_GEL, 10, 12, 10, 12},
		{PT_SPNG, 10, 20, 11, 19}, {PT_SPNG, 30, 10, 29, 11}, {PT_SPNG, 11, 10, 11, 10},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const gel = w.put(PT_GEL, 100, 100);
		int const other = w.put(row.neighbour, 101, 100);
		w.part(gel).tmp = row.gelBefore;
		(row.neighbour == PT_GEL ? w.part(other).tmp : w.part(other).life) = row.otherBefore;
		w.update(gel);
		EXPECT_EQ(w.part(gel).tmp, row.gelAfter) << row.neighbour << " " << row.gelBefore << "/" << row.otherBefore;
		EXPECT_EQ(row.neighbour == PT_GEL ? w.part(other).tmp : w.part(other).life, row.otherAfter);
	}
}

TEST(Gel, ClingsToNeighboursUntilSaturated)
{
	struct Row
	{
		int neighbour, dx, dy, tmp;
		bool pulled; // the gel moves towards the neighbour
		bool pullsBack; // the neighbour moves towards the gel
	} const rows[] = {
		{PT_DMND, 2, 0, 0, true, false},   {PT_DMND, 2, 0, 100, false, false}, // saturated: no force
		{PT_DMND, 1, 0, 0, false, false},  // too close
		{PT_DUST, 1, 1, 0, true, true},    // powders are pulled back
		{PT_DUST, 2, 1, 0, false, false},  // falling elements only as direct neighbours
		{PT_GOO, 2, 2, 0, true, true},     {PT_GEL, 2, 2, 0, true, false},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const gel = w.put(PT_GEL, 100, 100);
		int const n = w.put(row.neighbour, 100 + row.dx, 100 + row.dy);
		w.part(gel).tmp = row.tmp;
		w.part(n).tmp = 100; // a gel neighbour stays out of the water exchange
		w.update(gel);
		Particle const& g = w.part(gel);
		Particle const& o = w.part(n);
		// The neighbour lies on the side given by dx, so a positive product means that the gel
		// heads for it, and a negative one below that the neighbour heads for the gel. This needs
		// a dx other than 0, which each row has.
		EXPECT_EQ(g.vx * row.dx > 0.0f, row.pulled) << row.neighbour << " at " << row.dx << "," << row.dy;
		EXPECT_EQ(o.vx * row.dx < 0.0f, row.pullsBack) << row.neighbour << " at " << row.dx << "," << row.dy;
		if (!row.pulled)
		{
			EXPECT_EQ(g.vx, 0.0f);
		}
	}
}

TEST(Gel, LiquidsPullATenthAsHard)
{
	float vx[2];
	int const neighbours[2] = {PT_DMND, PT_OIL};
	for (int k = 0; k < 2; k++)
	{
		SolidsWorld w;
		int const gel = w.put(PT_GEL, 100, 100);
		// Both neighbours sit at the same offset, so distance acts alike in the two worlds and the
		// ratio shows the liquid's factor alone.
		w.put(neighbours[k], 101, 101);
		w.update(gel);
		vx[k] = w.part(gel).vx;
	}
	// Without this check two zero velocities would satisfy the ratio below.
	EXPECT_GT(vx[0], 0.0f);
	EXPECT_NEAR(vx[1], vx[0] * 0.1f, 1e-6f);
}

TEST(Gel, ColourRunsFromOrangeToGreyBlue)
{
	struct Row
	{
		// Each channel runs in a straight line with the water level: red has fallen by 111 at 60
		// and by 185 at 100, which is 1.85 a unit.
		int tmp, r, g, b;
	} const rows[] = {{0, 255, 186, 0}, {60, 144, 117, 104}, {100, 70, 71, 173}};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(PT_GEL);
		p.tmp = row.tmp;
		Look const d = Draw(*w.sim, p);
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, row.r);
		EXPECT_EQ(d.colG, row.g);
		EXPECT_EQ(d.colB, row.b);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT);
	}
}

TEST(Glow, RecordsPressureAndMotion)
{
	struct Row
	{
		float pressure, vx, vy, airX, airY;
		// ctype is the pressure times 16 with its sign: -1.5 gives -24. tmp adds up motion without
		// sign, 64 for a unit of the particle's own and 16 for the air's: 0.75 x 64 is 48, and 1.5
		// x 16 adds 24 to make 72.
		int ctype, tmp;
	} const rows[] = {
		{2.0f, 0, 0, 0, 0, 32, 0},
		{-1.5f, 0, 0, 0, 0, -24, 0},
		{0.0f, 0.5f, 0.25f, 0, 0, 0, 48},
		{0.0f, -0.5f, -0.25f, 1.0f, 0.5f, 0, 72},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const g = w.put(PT_GLOW, 100, 100);
		w.pressure(100, 100) = row.pressure;
		// The air maps hold one value for each 4 x 4 pixel cell, row by row, so pixel (100, 100)
		// belongs to column 25 of row 25.
		w.sim->airVelocityX[25 * XCELLS + 25] = row.airX;
		w.sim->airVelocityY[25 * XCELLS + 25] = row.airY;
		w.part(g).vx = row.vx;
		w.part(g).vy = row.vy;
		EXPECT_EQ(w.update(g), 0);
		EXPECT_EQ(w.part(g).ctype, row.ctype);
		EXPECT_EQ(w.part(g).tmp, row.tmp);
	}
}

TEST(Glow, DiesTurningWaterIntoDeuterium)
{
	SolidsWorld w;
	int const g = w.put(PT_GLOW, 100, 100);
	int const water = w.put(PT_WATR, 101, 101);
	int result = 0, frames = 0;
	while (!result && frames < 100000)
	{
		result = w.update(g);
		frames++;
	}
	EXPECT_EQ(result, 1);
	EXPECT_GT(frames, 20); // 5 in 2000 per frame
	EXPECT_EQ(w.part(g).type, 0);
	// The dead glow has to leave the map as well, while the water changes type in its own slot.
	EXPECT_EQ(w.map(100, 100), 0u);
	EXPECT_EQ(w.part(water).type, PT_DEUT);
	EXPECT_EQ(w.part(water).life, 10);
}

TEST(Glow, GlowsWithHeatPressureAndMotion)
{
	struct Row
	{
		float temp;
		int ctype, tmp;
		// Green is 64 + ctype and blue 64 + tmp, the two values the update records, held within 0
		// to 255: a ctype of 32 gives 96, 200 gives 255 and -100 gives 0. Red rises with
		// temperature within the same limits.
		int r, g, b, fr, fg, fb;
	} const rows[] = {
		{315.15f, 32, 0, 72, 96, 64, 0, 0, 0},
		{1000.0f, 200, 100, 255, 255, 164, 2, 2, 2},
		{200.0f, -100, 0, 0, 0, 64, 0, 0, 0},
	};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(PT_GLOW);
		p.temp = row.temp;
		p.ctype = row.ctype;
		p.tmp = row.tmp;
		Look const d = Draw(*w.sim, p);
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT | FIRE_ADD);
		EXPECT_EQ(d.colR, row.r) << row.temp;
		EXPECT_EQ(d.colG, row.g) << row.temp;
		EXPECT_EQ(d.colB, row.b) << row.temp;
		EXPECT_EQ(d.fireR, row.fr) << row.temp;
		EXPECT_EQ(d.fireG, row.fg) << row.temp;
		EXPECT_EQ(d.fireB, row.fb) << row.temp;
		EXPECT_EQ(d.colA, 255);
		EXPECT_EQ(d.fireA, 0);
	}
}

TEST(Goo, StaysIntactUpToPressureOneThenDriftsAndDies)
{
	SolidsWorld w;
	// With a wind of 1, each drifting update adds a tenth of it, 0.1, to the velocity.
	w.sim->airVelocityX[25 * XCELLS + 25] = 1.0f;
	int const goo = w.put(PT_GOO, 100, 100);
	w.pressure(100, 100) = 1.0f;
	w.update(goo);
	EXPECT_EQ(w.part(goo).life, 0);
	EXPECT_EQ(w.part(goo).vx, 0.0f); // intact goo ignores the wind

	// Just over the limit, since at exactly 1 the goo stayed intact. A life above 0 marks goo that
	// is dying.
	w.pressure(100, 100) = 1.01f;
	w.update(goo);
	EXPECT_GE(w.part(goo).life, 300);
	EXPECT_LE(w.part(goo).life, 379);
	EXPECT_FLOAT_EQ(w.part(goo).vx, 0.1f);
	w.pressure(100, 100) = 0.0f;
	w.update(goo); // once dying, it keeps drifting
	EXPECT_FLOAT_EQ(w.part(goo).vx, 0.2f);
}

TEST(Goo, IsGoneWhenItsCountdownRunsOut)
{
	SolidsWorld w;
	int const goo = w.put(PT_GOO, 100, 100);
	w.pressure(100, 100) = 2.0f;
	w.step(2);
	ASSERT_GT(w.part(goo).life, 0);
	// 400 frames outlast the longest countdown of 379. The assertion before makes sure that a
	// countdown was running at all.
	w.step(400);
	EXPECT_EQ(w.count(PT_GOO), 0);
}

TEST(LiquidGasAndMoltenRubber, TurnIntoFumeAndSmokeInPlace)
{
	struct Row
	{
		int type, becomes;
	} const rows[] = {{PT_LGAS, PT_FUME}, {PT_MRBR, PT_SMKE}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const i = w.put(row.type, 100, 100, 350.0f);
		int const trials = 50000;
		int changed = 0;
		for (int k = 0; k < trials; k++)
		{
			EXPECT_EQ(w.update(i), 0);
			if (w.part(i).type == row.becomes)
			{
				changed++;
				// The new particle has its own element's creation values, in the same slot.
				EXPECT_EQ(w.part(i).temp, w.sim->elements[row.becomes].Temperature);
				EXPECT_EQ(w.map(100, 100), PMAP(i, row.becomes));
				// Puts the original type back into the same slot, so that the next trial starts
				// from it again.
				w.sim->CreatePart(i, 100, 100, row.type);
			}
		}
		// 1 in 1000 gives about 50 changes with a standard deviation near 7, so the margin of 20
		// is almost three deviations wide.
		EXPECT_NEAR(changed, trials / 1000, 20) << row.type;
	}
}

TEST(Liquids, TransitionsOfTheRowsAlone)
{
	struct Row
	{
		int type;
		float temp, pressure;
		// Rows straddle the limits: wax melts at 320 but not at 318, and PT_PSTS turns back at
		// pressure 0.4 but not at 0.6.
		int becomes;
	} const rows[] = {
		{PT_WAX, 320.0f, 0, PT_MWAX},   {PT_WAX, 318.0f, 0, PT_WAX},     {PT_MWAX, 317.0f, 0, PT_WAX},
		{PT_MWAX, 674.0f, 0, PT_FIRE},  {PT_OIL, 334.0f, 0, PT_GAS},     {PT_DESL, 336.0f, 0, PT_FIRE},
		{PT_DESL, 295.15f, 5.5f, PT_FIRE}, {PT_PSTE, 293.15f, 0.6f, PT_PSTS}, {PT_PSTS, 293.15f, 0.4f, PT_PSTE},
		{PT_PSTS, 293.15f, 0.6f, PT_PSTS}, {PT_PSTE, 748.0f, 0, PT_BRCK},    {PT_LGAS, 295.15f, 31.0f, PT_FIRE},
		{PT_MRBR, 400.0f, 0, PT_RBER},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const i = w.put(row.type, 100, 100, row.temp);
		w.pressure(100, 100) = row.pressure;
		// Ends at the first change, so what the product turns into later is not followed.
		for (int k = 0; k < 2000 && w.part(i).type == row.type; k++)
		{
			// Heat is pinned against conduction, and speed is cleared so that the particle does
			// not leave the cell whose pressure was set.
			w.part(i).temp = row.temp;
			w.part(i).vx = w.part(i).vy = 0.0f;
			w.step();
		}
		EXPECT_EQ(w.part(i).type, row.becomes) << row.type << " at " << row.temp << " K, " << row.pressure;
	}
}
