/*
 * Builds small worlds, sets particle fields or air pressure, runs one particle's update, a whole
 * frame or a draw, and compares the resulting types, fields and colours. Tables of rows hold the
 * cases, and those that run updates build a new world for each row, so that pressure, maps and the
 * random seed start alike. A call to update runs one particle's function, so the melting of solids
 * and the flow of air are tested through step. Effects that depend on chance are repeated many
 * times and checked against a bound or a tolerance.
 */
#include "SolidsWorld.h"

#include <cmath>

// Metals, glass, quartz, titanium, INVS, FILT and brick.

TEST(Quartz, BreaksOnAPressureJumpAboveTemperatureOverSixty)
{
	struct Row
	{
		// The limit is temp / 60 in either direction: 295.15 K gives about 4.92, so 4.5 holds and
		// 5.0 breaks; 100 K gives about 1.67 and 1000 K about 16.7. The jumps lie closely on both
		// sides of these limits.
		float temp, jump;
		bool breaks;
	} const rows[] = {
		{295.15f, 5.0f, true},  {295.15f, 4.5f, false}, {295.15f, -5.0f, true}, {295.15f, -4.5f, false},
		{100.0f, 2.0f, true},   {100.0f, 1.5f, false},  {1000.0f, 16.0f, false}, {1000.0f, 17.0f, true},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const q = w.put(PT_QRTZ, 100, 100, row.temp); // remembers pressure 0 from creation
		// This has to come after put. A pressure already present at creation would be the
		// remembered one, and the update would see no jump.
		w.pressure(100, 100) = row.jump;
		w.update(q);
		EXPECT_EQ(w.part(q).type, row.breaks ? PT_PQRT : PT_QRTZ) << row.temp << " K, jump " << row.jump;
	}
}

TEST(Quartz, SlowPressureChangesNeverBreakIt)
{
	SolidsWorld w;
	int const q = w.put(PT_QRTZ, 100, 100);
	for (int k = 1; k <= 100; k++)
	{
		// The pressure climbs to 400, but by 4.0 a frame, which is less than the 4.5 that quartz
		// survives at 295.15 K in the table above. The remembered pressure must follow with each
		// update for this to hold.
		w.pressure(100, 100) = 4.0f * float(k);
		w.update(q);
	}
	EXPECT_EQ(w.part(q).type, PT_QRTZ);
}

TEST(Glass, ShattersOnAJumpOfMoreThanAQuarterEitherWay)
{
	struct Row
	{
		// The difference decides, not the level: 5.0 to 5.2 is a change of 0.2 and holds, while
		// 10.0 to 9.6 is a drop of 0.4 and shatters.
		float before, after;
		bool shatters;
	} const rows[] = {
		{0.0f, 0.3f, true}, {0.0f, -0.3f, true}, {5.0f, 5.2f, false}, {-2.0f, -2.2f, false}, {10.0f, 9.6f, true},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		w.pressure(100, 100) = row.before;
		int const g = w.put(PT_GLAS, 100, 100);
		w.update(g); // drawn into a pressurised cell it compares with the pressure at creation
		EXPECT_EQ(w.part(g).type, PT_GLAS);
		w.pressure(100, 100) = row.after;
		w.update(g);
		EXPECT_EQ(w.part(g).type, row.shatters ? PT_BGLA : PT_GLAS) << row.before << " -> " << row.after;
	}

	// Here the pressure ends at 40 in steps of 0.2. Glass that went on comparing with its pressure
	// at creation would shatter at the second step, when the difference reaches 0.4.
	SolidsWorld w;
	int const g = w.put(PT_GLAS, 100, 100);
	for (int k = 1; k <= 200; k++)
	{
		w.pressure(100, 100) = 0.2f * float(k);
		w.update(g);
	}
	EXPECT_EQ(w.part(g).type, PT_GLAS);
}

TEST(Glass, ShattersInTheFrameStepWhenThePressureJumps)
{
	SolidsWorld w;
	int const g = w.put(PT_GLAS, 100, 100);
	// A first frame at level pressure comes before the jump, so the change of 1.0 is met by glass
	// that has already been through a whole step.
	w.step();
	w.pressure(100, 100) = 1.0f;
	w.step();
	EXPECT_EQ(w.part(g).type, PT_BGLA);
}

// Every grown crystal costs one unit of absorbed salt water; stock moves but is never lost.
TEST(Quartz, AbsorbsSaltWaterAndGrowsCrystalsFromIt)
{
	SolidsWorld w;
	int const seed = w.put(PT_QRTZ, 100, 100);
	w.part(seed).tmp = 7;
	// The salt water forms a ring of 16 pixels two away from the seed. The eight pixels next to
	// the seed stay free, which leaves room for crystals to grow.
	for (int x = 98; x <= 102; x++)
		for (int y = 98; y <= 102; y++)
			if (x == 98 || x == 102 || y == 98 || y == 102)
				w.put(PT_SLTW, x, y);
	// The loop ends once half the ring is used up. Updates stop earlier if the seed breaks or its
	// ctype turns to -1, the mark of a finished crystal that absorbs nothing more. No other
	// crystal is updated, so each unit of salt water enters through the seed.
	for (int k = 0; k < 20000 && w.count(PT_SLTW) > 8; k++)
		if (w.part(seed).type == PT_QRTZ && w.part(seed).ctype != -1)
			w.update(seed);
	int const absorbed = 16 - w.count(PT_SLTW);
	ASSERT_GT(absorbed, 0);

	int grown = 0, stock = 0;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_QRTZ)
		{
			// A ctype of -1 is a mark and not a stock, so it counts as 0; adding it would make the
			// sum too low. With 8 units absorbed and 5 crystals grown, for example, 3 must still
			// be in stock.
			stock += w.part(i).ctype > 0 ? w.part(i).ctype : 0;
			if (i != seed)
			{
				grown++;
				EXPECT_EQ(w.part(i).tmp, 7) << "a crystal takes its grower's shade";
			}
		}
	EXPECT_GT(grown, 0);
	EXPECT_EQ(grown + stock, absorbed);
}

TEST(Quartz, FinishedCrystalNeverAbsorbs)
{
	SolidsWorld w;
	int const q = w.put(PT_QRTZ, 100, 100);
	w.part(q).ctype = -1;
	// The fill skips the pixel that the quartz holds, so the 25 pixels take 24 salt waters, and
	// all of them must still be there at the end.
	w.fill(PT_SLTW, 98, 98, 102, 102);
	for (int k = 0; k < 5000; k++)
		w.update(q);
	EXPECT_EQ(w.count(PT_SLTW), 24);
	EXPECT_EQ(w.part(q).ctype, -1);
}

TEST(Quartz, BrokenQuartzGrowsWholeQuartz)
{
	SolidsWorld w;
	int const p = w.put(PT_PQRT, 100, 100);
	w.part(p).ctype = 3;
	w.update(p);
	// One unit pays for one crystal, so the stock goes from 3 to 2. The new crystal is whole
	// although its grower is broken and stays so.
	EXPECT_EQ(w.part(p).ctype, 2);
	EXPECT_EQ(w.count(PT_QRTZ), 1);
	EXPECT_EQ(w.count(PT_PQRT), 1);
}

// A crystal boxed in by quartz cannot grow, so its stock goes to a neighbour.
TEST(Quartz, SharesHalfItsStockWithAPoorerNeighbour)
{
	struct Row
	{
		// The share is half, rounded down: 5 gives 2 and keeps 3. A stock of 1 would round to
		// nothing, yet it is handed over whole.
		int stock, kept, given;
		float jump; // a jump that breaks the crystal: it still shares with quartz this frame
	} const rows[] = {{5, 3, 2, 0.0f}, {1, 0, 1, 0.0f}, {8, 4, 4, 0.0f}, {5, 3, 2, 20.0f}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		// The block is filled first and the crystal picked from its middle, so that all eight
		// pixels around it are taken by quartz.
		w.fill(PT_QRTZ, 98, 98, 102, 102);
		int const q = w.indexAt(100, 100);
		w.part(q).ctype = row.stock;
		w.pressure(100, 100) = row.jump;
		w.update(q);
		EXPECT_EQ(w.part(q).type, row.jump > 0 ? PT_PQRT : PT_QRTZ);
		EXPECT_EQ(w.part(q).ctype, row.kept) << row.stock;
		// Which neighbour receives the share is left open, so the stock of all the others is
		// summed. They start without any, and the sum is therefore exactly what was given.
		int given = 0;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (i != q)
				given += w.part(i).ctype;
		EXPECT_EQ(given, row.given) << row.stock;
	}
}

TEST(Quartz, ShadeIsDrawnAsABrightnessOffset)
{
	struct Row
	{
		// Each step of tmp away from 5 is worth 16: tmp 2 gives (2 - 5) * 16 = -48 and tmp 7 gives
		// 32. Whole and broken quartz follow the same rule.
		int type, tmp, offset;
	} const rows[] = {{PT_QRTZ, 0, -80}, {PT_QRTZ, 5, 0}, {PT_QRTZ, 10, 80}, {PT_PQRT, 2, -48}, {PT_PQRT, 7, 32}};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(row.type);
		p.tmp = row.tmp;
		Look const d = Draw(*w.sim, p);
		uint32_t const c = w.sim->elements[row.type].Colour;
		// Draw presets result to 1, so a 0 can only have come from the graphics function itself.
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, int(c >> 16) + row.offset);
		EXPECT_EQ(d.colG, int(c >> 8 & 0xFF) + row.offset);
		EXPECT_EQ(d.colB, int(c & 0xFF) + row.offset);
	}
}

TEST(Iron, CorrodesByNeighbourAtItsOwnRate)
{
	// Expected chance per frame out of 32768, with one neighbour.
	struct Row
	{
		int neighbour, chance;
	} const rows[] = {{PT_SALT, 690}, {PT_SLTW, 480}, {PT_WATR, 25}, {PT_O2, 130}, {PT_LO2, 32768}, {PT_DUST, 0}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const iron = w.put(PT_IRON, 100, 100);
		w.put(row.neighbour, 101, 100);
		int const trials = 40000;
		int rusted = 0;
		for (int k = 0; k < trials; k++)
		{
			w.update(iron);
			if (w.part(iron).type == PT_BMTL)
			{
				rusted++;
				EXPECT_GE(w.part(iron).tmp, 20);
				EXPECT_LE(w.part(iron).tmp, 30);
				// The rusted particle is turned back in place, which keeps its index valid and
				// lets every trial start from iron.
				w.sim->ChangePartType(iron, 100, 100, PT_IRON);
			}
		}
		// For salt this is 40000 * 690 / 32768, about 842, with a tolerance of about 169. The
		// added 1.0 keeps the range from closing up when the expected count is 0.
		double const expected = double(trials) * row.chance / 32768.0;
		EXPECT_NEAR(rusted, expected, expected * 0.2 + 1.0) << "neighbour " << row.neighbour;
	}
}

TEST(Iron, SparkedIronDoesNotCorrode)
{
	SolidsWorld w;
	int const iron = w.put(PT_IRON, 100, 100);
	// Liquid oxygen corrodes iron in every frame, as the chance of 32768 in 32768 above shows, so
	// a single update is enough to tell whether a life above 0 holds corrosion off.
	w.put(PT_LO2, 101, 100);
	w.part(iron).life = 3;
	w.update(iron);
	EXPECT_EQ(w.part(iron).type, PT_IRON);
	w.part(iron).life = 0;
	w.update(iron);
	EXPECT_EQ(w.part(iron).type, PT_BMTL);
}

// The countdown drops by one a frame and by 0..4 at each hand-over; at 7 or less the chain stops.
TEST(BreakableMetal, PassesCorrosionOnWithAShrinkingCountdown)
{
	struct Row
	{
		// A countdown of 9 first drops to 8, and the neighbour gets 8 less 0..4, so 4 to 8. A
		// countdown of 8 drops to 7, where the chain ends, and both metals are left with 1.
		int tmp, ownAfter, neighbourMin, neighbourMax;
	} const rows[] = {{9, 8, 4, 8}, {20, 19, 15, 19}, {8, 1, 1, 1}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const b = w.put(PT_BMTL, 100, 100);
		int const iron = w.put(PT_IRON, 101, 100);
		int const metal = w.put(PT_METL, 99, 100);
		bool converted = false;
		for (int k = 0; k < 5000 && !converted; k++)
		{
			// The countdown is set anew before every update. Left alone, it would run down while
			// waiting for the random hand-over, and the expected ranges would no longer apply.
			w.part(b).tmp = row.tmp;
			w.update(b);
			for (int n : {iron, metal})
				if (w.part(n).type == PT_BMTL)
				{
					converted = true;
					EXPECT_GE(w.part(n).tmp, row.neighbourMin);
					EXPECT_LE(w.part(n).tmp, row.neighbourMax);
				}
			if (!converted)
			{
				// A frame without a hand-over costs just the one: in the last row tmp is then 7,
				// and the final 1 comes only together with the conversion.
				EXPECT_EQ(w.part(b).tmp, row.tmp - 1);
			}
		}
		ASSERT_TRUE(converted) << row.tmp;
		EXPECT_EQ(w.part(b).tmp, row.ownAfter) << row.tmp;
	}
}

TEST(BreakableMetal, FullyCorrodedCrumblesAndMenuMetalNever)
{
	SolidsWorld w;
	int const rusty = w.put(PT_BMTL, 100, 100);
	// This one keeps the tmp it was created with and gets as many updates as the rusty one, so it
	// has the same number of chances to crumble.
	int const plain = w.put(PT_BMTL, 200, 100);
	w.part(rusty).tmp = 1;
	int frames = 0;
	while (w.part(rusty).type == PT_BMTL && frames < 30000)
	{
		w.update(rusty);
		w.update(plain);
		frames++;
	}
	EXPECT_EQ(w.part(rusty).type, PT_BRMT);
	EXPECT_EQ(w.part(rusty).tmp, 0);
	// At 1 in 1000 a frame, crumbling within 20 frames has a chance of about 2 percent, so a short
	// run points to a rate that is far too high.
	EXPECT_GT(frames, 20); // 1 in 1000 a frame
	EXPECT_EQ(w.part(plain).type, PT_BMTL);
	EXPECT_EQ(w.part(plain).tmp, 0);
}

TEST(Titanium, BlocksItsCellUnlessCrowdedByOtherElements)
{
	struct Row
	{
		const char* name;
		// A plain function pointer, so the lambdas below cannot capture anything and get their
		// world as an argument.
		void (*build)(SolidsWorld&);
		bool blocks;
	} const rows[] = {
		// Empty pixels count as other elements in the census, so a lone pixel does not block.
		{"alone in open air", [](SolidsWorld&) {}, false},
		{"inside a block of titanium", [](SolidsWorld& w) { w.fill(PT_TTAN, 99, 99, 101, 101); }, true},
		{"six titanium neighbours and two empty pixels",
			[](SolidsWorld& w) {
				w.fill(PT_TTAN, 99, 99, 101, 101);
				w.sim->KillPart(w.indexAt(99, 99));
				w.sim->KillPart(w.indexAt(101, 101));
			},
			true},
		{"eight sand neighbours", [](SolidsWorld& w) { w.fill(PT_SAND, 99, 99, 101, 101); }, false},
		{"seven sand neighbours",
			[](SolidsWorld& w) {
				w.fill(PT_SAND, 99, 99, 101, 101);
				w.sim->KillPart(w.indexAt(101, 101));
			},
			false},
		{"a line through sand",
			[](SolidsWorld& w) {
				// Order matters, since fill leaves taken pixels alone: the titanium line goes in
				// first and the sand then closes in above and below it.
				w.fill(PT_TTAN, 95, 100, 105, 100);
				w.fill(PT_SAND, 95, 99, 105, 101);
			},
			true},
		{"two diagonal titanium neighbours",
			[](SolidsWorld& w) {
				// This has two titanium and six other neighbours, just like the line through sand.
				// The line blocks because both of its titanium neighbours touch a side; here they
				// touch corners only.
				w.put(PT_TTAN, 99, 99);
				w.put(PT_TTAN, 101, 101);
			},
			false},
		{"one side and one diagonal titanium neighbour",
			[](SolidsWorld& w) {
				w.put(PT_TTAN, 101, 100);
				w.put(PT_TTAN, 101, 101);
			},
			false},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const t = w.put(PT_TTAN, 100, 100);
		row.build(w);
		// Both flags are cleared so that what is read below was set by this one update. Pixel 100
		// lies in cell 25.
		w.sim->airField->blocksAir[100 / CELL][100 / CELL] = 0;
		w.sim->airField->blocksHeat[100 / CELL][100 / CELL] = 0;
		w.update(t);
		EXPECT_EQ(w.sim->airField->blocksAir[25][25], row.blocks) << row.name;
		EXPECT_EQ(w.sim->airField->blocksHeat[25][25], row.blocks) << row.name;

		// A set tmp blocks whatever the neighbours.
		w.sim->airField->blocksAir[25][25] = 0;
		w.part(t).tmp = 1;
		w.update(t);
		EXPECT_EQ(w.sim->airField->blocksAir[25][25], 1) << row.name;
	}
}

TEST(Titanium, CountsATitaniumNeighbourInTheTopRow)
{
	SolidsWorld w;
	// Both titanium neighbours touch a side, one of them in row 0. If the update passed over that
	// row, a single side neighbour would be left, too few to block.
	int const t = w.put(PT_TTAN, 100, 1);
	w.put(PT_TTAN, 100, 0);
	w.put(PT_TTAN, 101, 1);
	w.fill(PT_SAND, 99, 0, 101, 2);
	w.update(t);
	EXPECT_EQ(w.sim->airField->blocksAir[0][25], 1);
}

TEST(Titanium, AWallOfItHoldsPressureBack)
{
	SolidsWorld w;
	// The constructor's mode 4 keeps pressure where it is put, so air has to be switched to a mode
	// in which it spreads before a wall can be tested.
	w.sim->airField->airMode = 0;
	w.fill(PT_TTAN, 300, 100, 303, 300);
	for (int k = 0; k < 30; k++)
	{
		// The source is renewed in every frame, one point per cell along the full height of the
		// wall.
		for (int y = 100; y <= 300; y += 4)
			w.pressure(280, y) = 20.0f;
		w.step();
	}
	// Pressure must have arrived in front of the wall; otherwise the low value behind it would
	// prove nothing.
	EXPECT_GT(w.pressure(290, 200), 5.0f);
	EXPECT_LT(std::abs(w.pressure(320, 200)), 0.5f);
}

TEST(Invisible, RecordsWhetherItsCellIsUnderPressure)
{
	struct Row
	{
		// The limit of 4 is itself still inside, and it counts in both directions: 4.0 and -4.0
		// give 0, while 4.01 and -4.01 give 1.
		float pressure;
		int tmp;
	} const rows[] = {{0.0f, 0}, {4.0f, 0}, {4.01f, 1}, {-4.0f, 0}, {-4.01f, 1}, {100.0f, 1}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const v = w.put(PT_INVIS, 100, 100);
		w.pressure(100, 100) = row.pressure;
		w.update(v);
		EXPECT_EQ(w.part(v).tmp, row.tmp) << row.pressure;
	}
}

TEST(Invisible, DrawnAsABlendOnlyUnderPressure)
{
	SolidsWorld w;
	Particle p = Drawable(PT_INVIS);
	Look d = Draw(*w.sim, p);
	EXPECT_EQ(d.pixelMode, PMODE_FLAT);
	EXPECT_EQ(d.colR, 0x00);
	EXPECT_EQ(d.colG, 0xCC);
	EXPECT_EQ(d.colB, 0xCC);
	// Set by hand in place of the update that records the pressure, since drawing looks at tmp and
	// this particle is in no cell of the world.
	p.tmp = 1;
	d = Draw(*w.sim, p);
	EXPECT_EQ(d.result, 0);
	EXPECT_EQ(d.pixelMode, PMODE_BLEND);
	EXPECT_EQ(d.colA, 100);
	EXPECT_EQ(d.colR, 15);
	EXPECT_EQ(d.colG, 0);
	EXPECT_EQ(d.colB, 150);
}

// Drawing a filter rewrites its band from its temperature: 40 K a wavelength bit from 273 K.
TEST(Filter, BandFollowsTemperature)
{
	struct Row
	{
		// The band is five bits wide and moves up one bit per full 40 K above 273: 633 K is 360
		// above, so 9 bits. It stops at 25 bits, which is why 1313 K and 9999 K agree, and colder
		// than 273 K counts as 0.
		float temp;
		int band, r, g, b;
	} const rows[] = {
		{100.0f, 0x1F, 0, 0, 520},
		{273.0f, 0x1F, 0, 0, 520},
		{312.9f, 0x1F, 0, 0, 520},
		{313.0f, 0x3E, 0, 0, 520},
		{633.0f, 0x1F << 9, 0, 345, 207}, // bits 9..11 count for green and blue, 12..13 for green
		{1272.9f, 0x1F << 24, 520, 0, 0},
		{1313.0f, 0x3E000000, 520, 0, 0},
		{9999.0f, 0x3E000000, 520, 0, 0},
	};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(PT_FILT);
		p.temp = row.temp;
		// A leftover value that matches no row, so the check below passes only if drawing replaced
		// it.
		p.ctype = 12345;
		Look const d = Draw(*w.sim, p);
		EXPECT_EQ(p.ctype, row.band) << row.temp; // written into the live particle
		EXPECT_EQ(d.result, 0);
		EXPECT_EQ(d.colR, row.r) << row.temp;
		EXPECT_EQ(d.colG, row.g) << row.temp;
		EXPECT_EQ(d.colB, row.b) << row.temp;
		EXPECT_EQ(d.colA, 127);
		EXPECT_EQ(d.pixelMode, PMODE_BLEND);
	}
}

TEST(Filter, KeepsTheOptionAndEffectBitsOfThePixelMode)
{
	SolidsWorld w;
	Particle p = Drawable(PT_FILT);
	p.temp = 295.15f;
	// Draw starts from PMODE_FLAT alone, so the function is called directly here with more bits
	// set. The two pixel modes must give way to PMODE_BLEND and the other three flags must
	// survive.
	int mode = PMODE_FLAT | PMODE_GLOW | NO_DECO | FIRE_ADD | EFFECT_LINES;
	int a = 255, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0;
	w.sim->elements[PT_FILT].Graphics(nullptr, &p, 100, 100, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb);
	EXPECT_EQ(mode, PMODE_BLEND | NO_DECO | FIRE_ADD | EFFECT_LINES);
}

TEST(Brick, GlowsOnlyWithTmpOne)
{
	SolidsWorld w;
	Particle p = Drawable(PT_BRCK);
	p.tmp = 1;
	Look d = Draw(*w.sim, p);
	EXPECT_EQ(d.result, 0);
	EXPECT_EQ(d.pixelMode, PMODE_FLAT | FIRE_ADD);
	// Blue is raised from 128 to 228, and the fire colour takes the raised value too.
	EXPECT_EQ(d.colB, 0x80 + 100);
	EXPECT_EQ(d.fireA, 40);
	EXPECT_EQ(d.fireR, 0x80);
	EXPECT_EQ(d.fireG, 0x80);
	EXPECT_EQ(d.fireB, 0x80 + 100);
	p.tmp = 2;
	d = Draw(*w.sim, p);
	EXPECT_EQ(d.pixelMode, PMODE_FLAT);
	EXPECT_EQ(d.colB, 0x80);
	EXPECT_EQ(d.fireA, 0);
}

TEST(Solids, MeltIntoLavaWhenHot)
{
	struct Row
	{
		int type;
		// Iron and titanium each have a row on both sides of their melting point. Diamond is the
		// control that must outlast all 3000 frames.
		float temp;
		int becomes;
	} const rows[] = {
		{PT_IRON, 1700.0f, PT_LAVA}, {PT_IRON, 1600.0f, PT_IRON}, {PT_TTAN, 1950.0f, PT_LAVA},
		{PT_TTAN, 1900.0f, PT_TTAN}, {PT_GLAS, 2000.0f, PT_LAVA}, {PT_QRTZ, 2600.0f, PT_LAVA},
		{PT_DRIC, 200.0f, PT_CO2},   {PT_DMND, 9999.0f, PT_DMND},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const i = w.put(row.type, 100, 100, row.temp);
		// Poor conductors pass the heat gate, and so reach their transitions, only now and then.
		for (int k = 0; k < 3000 && w.part(i).type == row.type; k++)
		{
			// Reset before each frame, because heat exchanged during a step could carry the
			// particle away from the temperature under test.
			w.part(i).temp = row.temp;
			w.step();
		}
		EXPECT_EQ(w.part(i).type, row.becomes) << row.type << " at " << row.temp;
	}
}
