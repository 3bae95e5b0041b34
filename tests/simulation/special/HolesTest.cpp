/*
 * Builds a small SpecialWorld for each case, places a hole, rubber, insulator or metal at a fixed
 * pixel, drives it and compares the outcome with a table row or a fixed rule. Three ways of
 * driving are used: update runs one particle's own routine, TryMove makes a single move, and step
 * runs whole frames so that movement, heat and pressure act together. The eraser icon tests at the
 * end need no world for drawing; they read the generated pixels directly and then check where the
 * generator gets installed.
 */
#include <memory>

#include "graphics/ElementIcons.h"
#include "graphics/PixelBuffer.h"
#include "simulation/AirField.h"
#include "simulation/special/SpecialWorld.h"

namespace
{
constexpr int X = 100, Y = 100;
}

TEST(Holes, BlackAndWhiteHolesChangeTheGravityMass)
{
	struct Case
	{
		int element, tmp;
		// The PT_NBHL rows fit 0.001 * tmp held between 0.1 and 51.2: tmp 50 would give 0.05 but
		// adds 0.1, 1000 adds 1.0, and 100000 would give 100 but stops at 51.2. PT_NWHL takes away
		// 0.1 whatever its tmp.
		float added;
	} const cases[] = {
		{PT_NBHL, 0, 0.1f},      {PT_NBHL, 50, 0.1f},   {PT_NBHL, 1000, 1.0f}, {PT_NBHL, 100000, 51.2f},
		{PT_NBHL, -70000, 0.1f}, {PT_NWHL, 0, -0.1f},   {PT_NWHL, 5000, -0.1f},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const h = w.at(c.element, X, Y);
		w.part(h).tmp = c.tmp;
		// This is a reference into the gravity map, so both updates below show through it.
		// Starting at 2.0 rather than 0 tells adding apart from overwriting.
		float& mass = CellAt(w.sim->gravityMass, X, Y);
		mass = 2.0f;
		w.update(h);
		EXPECT_FLOAT_EQ(mass, 2.0f + c.added) << c.element << " tmp " << c.tmp;
		// The second update must add the same amount again: with tmp 1000 the cell goes from 2 to
		// 3 to 4.
		w.update(h);
		EXPECT_FLOAT_EQ(mass, 2.0f + 2.0f * c.added) << c.element << " tmp " << c.tmp;
	}
}

TEST(Holes, RubberBlocksAirWhereItsBodyIsSolid)
{
	// Rubber placed at these offsets around the tested pixel; otherNeighbours is what the
	// update loop counts for that pixel (empty pixels included).
	struct Case
	{
		const char* shape;
		std::initializer_list<std::pair<int, int>> rubber;
		int tmp;
		bool blocks;
	} const cases[] = {
		{"lone speck", {}, 0, false},
		{"lone speck forced by tmp", {}, 1, true},
		{"end of a line", {{1, 0}}, 0, false},
		{"middle of a line", {{-1, 0}, {1, 0}}, 0, true},
		{"middle of a diagonal", {{-1, -1}, {1, 1}}, 0, false},
		{"corner of a square", {{1, 0}, {0, 1}, {1, 1}}, 0, true},
		{"edge of a body", {{-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}, 0, true},
		{"inside a body", {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}, 0, true},
		{"one foreign neighbour short of a body", {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}, 0,
			true},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const r = w.at(PT_RBER, X, Y);
		w.part(r).tmp = c.tmp;
		for (auto const& o : c.rubber)
			w.at(PT_RBER, X + o.first, Y + o.second);
		// Every neighbour that is not rubber counts as foreign, so the middle of a line, with two
		// rubber neighbours, passes 6 and the lone speck passes 8.
		int const foreign = 8 - int(c.rubber.size());
		// Both maps are cleared after the rubber is placed, so a 1 found below was written by the
		// update.
		w.sim->airField->blocksAir[Y / CELL][X / CELL] = 0;
		w.sim->airField->blocksHeat[Y / CELL][X / CELL] = 0;
		w.update(r, foreign);
		EXPECT_EQ(w.sim->airField->blocksAir[Y / CELL][X / CELL], c.blocks ? 1 : 0) << c.shape;
		EXPECT_EQ(w.sim->airField->blocksHeat[Y / CELL][X / CELL], c.blocks ? 1 : 0) << c.shape;
	}
}

TEST(Holes, ParticlesMovingIntoHolesAreSwallowed)
{
	struct Case
	{
		// With ctype 0 PT_VOID takes either mover; with a ctype set it takes only that element,
		// and tmp 1 turns the choice round. PT_PVOD also needs life: the same dust passes in at 10
		// and is refused at 0.
		int hole, holeCtype, holeTmp, holeLife, mover;
		bool swallowed;
	} const cases[] = {
		{PT_VOID, 0, 0, 0, PT_DUST, true},        {PT_VOID, 0, 0, 0, PT_WATR, true},
		{PT_VOID, PT_WATR, 0, 0, PT_WATR, true},  {PT_VOID, PT_WATR, 0, 0, PT_DUST, false},
		{PT_VOID, PT_WATR, 1, 0, PT_WATR, false}, {PT_VOID, PT_WATR, 1, 0, PT_DUST, true},
		{PT_PVOD, 0, 0, 10, PT_DUST, true},       {PT_PVOD, 0, 0, 0, PT_DUST, false},
		{PT_PVOD, PT_DUST, 0, 10, PT_DUST, true}, {PT_PVOD, PT_DUST, 1, 10, PT_DUST, false},
		{PT_BHOL, 0, 0, 0, PT_DUST, true},        {PT_NBHL, 0, 0, 0, PT_WATR, true},
		{PT_WHOL, 0, 0, 0, PT_DUST, false},       {PT_WHOL, 0, 0, 0, PT_ANAR, true},
		{PT_NWHL, 0, 0, 0, PT_ANAR, true},        {PT_INSL, 0, 0, 0, PT_DUST, false},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		int const h = w.at(c.hole, X, Y);
		w.part(h).ctype = c.holeCtype;
		w.part(h).tmp = c.holeTmp;
		w.part(h).life = c.holeLife;
		int const m = w.at(c.mover, X, Y - 1);
		w.sim->TryMove(m, X, Y - 1, X, Y);
		EXPECT_EQ(w.part(m).type == 0, c.swallowed) << c.hole << " (" << c.holeCtype << ", " << c.holeTmp << ", "
													<< c.holeLife << ") meets " << c.mover;
		// The hole must survive the meeting in every row, whether it took the mover or not.
		EXPECT_EQ(w.part(h).type, c.hole);
	}
}

TEST(Holes, VacuumAndVentTakeTheHeatOfWhatTheySwallow)
{
	struct Case
	{
		int hole;
		float holeTemp;
		int mover;
		float moverTemp;
		int legacy;
		// The vacuum rows gain half the mover's temperature: 365.15 + 150 = 515.15, while 9900 +
		// 500 is cut to 9999. The vent rows lose half of what the mover lacks to 9999: (9999 -
		// 9000) / 2 = 499.5, held at 0 from below. With legacy set to 1 the temperature stays as
		// it was.
		float after;
	} const cases[] = {
		{PT_BHOL, 365.15f, PT_DUST, 300.0f, 0, 515.15f},
		{PT_BHOL, 9900.0f, PT_DUST, 1000.0f, 0, 9999.0f},
		{PT_BHOL, 365.15f, PT_DUST, 300.0f, 1, 365.15f},
		{PT_NBHL, 295.15f, PT_WATR, 300.0f, 0, 445.15f},
		{PT_WHOL, 279.15f, PT_ANAR, 9000.0f, 0, 279.15f - 499.5f < 0 ? 0.0f : 279.15f - 499.5f},
		{PT_WHOL, 5000.0f, PT_ANAR, 9000.0f, 0, 4500.5f},
		{PT_WHOL, 5000.0f, PT_ANAR, 9000.0f, 1, 5000.0f},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		w.sim->legacyEnable = c.legacy;
		int const h = w.at(c.hole, X, Y);
		w.part(h).temp = c.holeTemp;
		int const m = w.at(c.mover, X, Y - 1);
		w.part(m).temp = c.moverTemp;
		w.sim->TryMove(m, X, Y - 1, X, Y);
		EXPECT_EQ(w.part(m).type, 0);
		EXPECT_FLOAT_EQ(w.part(h).temp, c.after) << c.hole << " " << c.mover << " legacy " << c.legacy;
	}
}

TEST(Holes, VacuumLowersAndVentRaisesThePressure)
{
	for (int hole : {PT_BHOL, PT_WHOL})
	{
		SpecialWorld w;
		w.at(hole, X, Y);
		w.step(10);
		// Only the sign is tested, with a margin of 0.01, so tuning the strength of either hole
		// does not break this.
		float const p = w.pressureAt(X, Y);
		if (hole == PT_BHOL)
			EXPECT_LT(p, -0.01f);
		else
			EXPECT_GT(p, 0.01f);
	}
}

TEST(Holes, VoidDrainsFallingParticlesThroughTheFrame)
{
	struct Case
	{
		int ctype, tmp, dropped;
		bool drained;
	} const cases[] = {
		{0, 0, PT_DUST, true},
		{PT_WATR, 0, PT_WATR, true},
		{PT_WATR, 0, PT_DUST, false},
		{PT_WATR, 1, PT_DUST, true},
		{PT_WATR, 1, PT_WATR, false},
	};
	for (Case const& c : cases)
	{
		SpecialWorld w;
		// The row is 21 pixels wide so that a particle drifting sideways on its way down still
		// lands on a void.
		for (int x = X - 10; x <= X + 10; x++)
		{
			int const v = w.at(PT_VOID, x, Y);
			w.part(v).ctype = c.ctype;
			w.part(v).tmp = c.tmp;
		}
		int const d = w.at(c.dropped, X, Y - 3);
		w.step(30);
		EXPECT_EQ(w.part(d).type == 0, c.drained) << c.ctype << " " << c.tmp << " " << c.dropped;
	}
}

TEST(Holes, InsulatorStopsHeatAndSparks)
{
	// Hot metal walled in by insulator keeps its heat, and the insulator stays cool.
	SpecialWorld w;
	int const hot = w.at(PT_METL, X, Y);
	w.part(hot).temp = 1000.0f;
	w.surround(PT_INSL, X, Y);
	w.step(30);
	EXPECT_FLOAT_EQ(w.part(hot).temp, 1000.0f);
	EXPECT_FLOAT_EQ(w.partAt(X + 1, Y).temp, 295.15f);

	// A spark jumps a one-pixel gap between conductors, but not an insulator in it.
	for (int gap : {0, int(PT_INSL)})
	{
		SpecialWorld s;
		int const a = s.at(PT_METL, X, Y);
		if (gap)
			s.at(gap, X + 1, Y);
		int const b = s.at(PT_METL, X + 2, Y);
		s.sim->CreatePart(-1, X, Y, PT_SPRK);
		ASSERT_EQ(s.part(a).type, PT_SPRK);
		bool sparked = false;
		for (int n = 0; n < 10; n++)
		{
			s.step();
			// The result is latched because a spark may come and go within the ten frames; looking
			// only after the last one could miss it.
			sparked = sparked || s.part(b).type == PT_SPRK;
		}
		EXPECT_EQ(sparked, gap == 0) << gap;
	}
}

TEST(Holes, HolesAndInsulatorsUseTheDefaultGraphics)
{
	for (int t : {PT_NONE, PT_VOID, PT_INSL, PT_BHOL, PT_WHOL, PT_NBHL, PT_NWHL, PT_RBER})
	{
		SpecialWorld w;
		EXPECT_EQ(w.sim->elements[t].Graphics, &Element::defaultGraphics) << t;
		// The other holes have no update routine, so their swallowing has to come from the move
		// itself, which is why the tests above use TryMove.
		bool const hasUpdate = t == PT_NBHL || t == PT_NWHL || t == PT_RBER;
		EXPECT_EQ(w.sim->elements[t].Update != nullptr, hasUpdate) << t;
	}
}

TEST(EraserIcon, RedCrossTwoPixelsThick)
{
	// The generator hands over a buffer that the caller must free, hence the unique_ptr.
	std::unique_ptr<PixelBuffer> icon(Element_NONE::IconGen(PT_NONE, 26, 14));
	ASSERT_EQ(icon->Width, 26);
	ASSERT_EQ(icon->Height, 14);
	for (int y = 0; y < 14; y++)
		for (int x = 0; x < 26; x++)
		{
			// Row 20 - a holds x = 26 - a, 27 - a, a - 1 and a, for a = 17 down to 10.
			int const a = 20 - y;
			// Row 3 gives a = 17 and marks 9, 10, 16 and 17; row 6 gives a = 14, where the two
			// bars meet and only 12, 13 and 14 remain.
			bool const marked = a >= 10 && a <= 17 && (x == 26 - a || x == 27 - a || x == a - 1 || x == a);
			EXPECT_EQ(icon->Buffer[y * 26 + x], marked ? 0xFE0000u : 0u) << x << "," << y;
		}
}

TEST(EraserIcon, NarrowAndTinyButtonsStayBlank)
{
	struct Case
	{
		int w, h;
	} const cases[] = {{11, 10}, {4, 4}, {0, 0}, {30, 5}};
	for (Case const& c : cases)
	{
		std::unique_ptr<PixelBuffer> icon(Element_NONE::IconGen(PT_NONE, c.w, c.h));
		int set = 0;
		// The icon's own size bounds the loop, so for the 0x0 button no pixel is read and the
		// count stays 0.
		for (int k = 0; k < icon->Width * icon->Height; k++)
			set += icon->Buffer[k] != 0;
		// Only the wide one has room for part of the cross, cut at its lower edge.
		if (c.w == 30) // rows 3 and 4
			EXPECT_GT(set, 0);
		else
			EXPECT_EQ(set, 0) << c.w << "x" << c.h;
	}
}

TEST(EraserIcon, TheRendererInstallsIt)
{
	SpecialWorld w;
	EXPECT_EQ(w.sim->elements[PT_NONE].IconGenerator, nullptr);
	InstallElementIcons(w.sim.get());
	EXPECT_EQ(w.sim->elements[PT_NONE].IconGenerator, &Element_NONE::IconGen);

	// A second world is needed because the first already has its generator; here the Renderer
	// constructor alone must install it.
	SpecialWorld r;
	Renderer ren(nullptr, r.sim.get());
	EXPECT_EQ(r.sim->elements[PT_NONE].IconGenerator, &Element_NONE::IconGen);
}
