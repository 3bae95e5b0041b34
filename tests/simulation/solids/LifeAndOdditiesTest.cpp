/*
 * Covers the life element and several oddities through their visible effects: colours,
 * generations, presence flags, smoke and falling. A direct update call isolates one particle's
 * function, while step runs a whole frame. Life needs step, since PT_LIFE stores no update
 * function and its generations come from the simulation. The last test compares function pointers
 * and so fixes which elements share code.
 */
#include "SolidsWorld.h"

#include <set>
#include <utility>

// The Game-of-Life element, the hidden oddities, and which functions each element stores.

TEST(Life, ColourByTypeAndFadingState)
{
	struct Row
	{
		// The game type goes into ctype and the state into tmp. Type 1 has the same colour in
		// states 0 and 5, whereas types 19 to 23 pick a colour by state.
		int type, state;
		uint32_t colour;
	} const rows[] = {
		{0, 0, 0x0CAC00},  {0, 1, 0x0CAC00},  {1, 0, 0xFF0000},  {1, 5, 0xFF0000},  {12, 0, 0xFBEC7D},
		{18, 0, 0x0C3C00}, {19, 3, 0xFF0000}, {19, 2, 0xFF8000}, {19, 1, 0xFFFF00}, {20, 2, 0x006432},
		{20, 1, 0x00FF5A}, {21, 5, 0x000046}, {21, 4, 0x000080}, {21, 3, 0x000096}, {21, 2, 0x0000BE},
		{21, 1, 0x0000E6}, {22, 2, 0x006400}, {22, 1, 0x00FF00}, {23, 1, 0x969600}, {23, 2, 0xFFFF00},
		// Outside the table (a tool or script set it): the element's own colour, nothing read past it.
		{24, 0, 0x0CAC00}, {-1, 0, 0x0CAC00}, {1000000, 0, 0x0CAC00},
	};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		Particle p = Drawable(PT_LIFE);
		p.ctype = row.type;
		p.tmp = row.state;
		Look const d = Draw(*w.sim, p);
		EXPECT_EQ(d.result, 0);
		// The channels are packed without masking, so a value outside 0 to 255 would disturb its
		// neighbour and fail the comparison too.
		EXPECT_EQ(uint32_t(d.colR << 16 | d.colG << 8 | d.colB), row.colour) << row.type << "/" << row.state;
		EXPECT_EQ(d.colA, 255);
		EXPECT_EQ(d.pixelMode, PMODE_FLAT);
	}
}

TEST(Life, ColourTableIsFilledOnceForTheProcess)
{
	SolidsWorld w; // builds the element list
	uint32_t const kept = Element_LIFE::colourTable[3];
	// A marker: if building another Element_LIFE filled the table again, it would be overwritten.
	Element_LIFE::colourTable[3] = 0x123456;
	Element_LIFE again;
	EXPECT_EQ(Element_LIFE::colourTable[3], 0x123456u);
	// The table is static and outlives this test, so the marker must go before another test draws
	// life. EXPECT does not end the test, so this line runs even after a mismatch.
	Element_LIFE::colourTable[3] = kept;
}

TEST(Life, ToolTypeGivesTheCellItsTypeAndStates)
{
	SolidsWorld w;
	// The type argument carries the game type above its low eight bits, which hold the element. So
	// 21 lands in ctype, and the new cell starts in state 5.
	int const star = w.sim->CreatePart(-1, 100, 100, (21 << 8) | PT_LIFE);
	ASSERT_GE(star, 0);
	EXPECT_EQ(w.part(star).ctype, 21);
	EXPECT_EQ(w.part(star).tmp, 5);
	Look const d = Draw(*w.sim, w.part(star));
	// State 5 of type 21 is the dark blue 0x000046, and 0x46 is 70.
	EXPECT_EQ(d.colB, 70); // alive
}

TEST(Life, ABlinkerBlinksAndCools)
{
	// Pixels of live cells, read from the records: the map catches up at the next rebuild.
	auto cells = [](SolidsWorld& w) {
		// A set of pixels leaves out the slot numbers, so the comparison does not depend on where
		// births are stored.
		std::set<std::pair<int, int>> at;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_LIFE)
				at.insert({PixelOf(w.part(i).x), PixelOf(w.part(i).y)});
		return at;
	};
	// The middle cell has two neighbours and lives, each end has one and dies, and the pixels
	// above and below the middle have three and are born. The row becomes a column, and the same
	// rule turns it back.
	std::set<std::pair<int, int>> const across{{99, 100}, {100, 100}, {101, 100}};
	std::set<std::pair<int, int>> const down{{100, 99}, {100, 100}, {100, 101}};
	SolidsWorld w;
	for (auto const& [x, y] : across)
		w.sim->CreatePart(-1, x, y, PT_LIFE);
	// Relies on the first particle of an empty world taking slot 0.
	float const temp = w.part(0).temp;
	w.step(); // one generation a frame
	EXPECT_EQ(cells(w), down);
	w.step();
	EXPECT_EQ(cells(w), across);
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_LIFE)
		{
			// This includes cells born on the way: after two generations both ends of the row are
			// new.
			EXPECT_LT(w.part(i).temp, temp);
		}
}

TEST(Brian, CannotBeDrawn)
{
	SolidsWorld w;
	// Neither of these two creation modes may place the type; a refusal returns -1.
	EXPECT_EQ(w.sim->CreatePart(-1, 100, 100, PT_146), -1);
	EXPECT_EQ(w.sim->CreatePart(-2, 100, 100, PT_146), -1);
}

TEST(LoveAndLolz, ReportThatTheyExist)
{
	SolidsWorld w;
	int const love = w.put(PT_LOVE, 100, 100);
	int const lolz = w.put(PT_LOLZ, 200, 100);
	// Cleared by hand, so that only the updates below can raise the flags.
	w.sim->lovePresent = 0;
	w.sim->lolzPresent = 0;
	// A copy, not a reference; otherwise the checks after the update would compare the particle
	// with itself.
	Particle const before = w.part(love);
	w.update(love);
	EXPECT_EQ(w.sim->lovePresent, 1);
	EXPECT_EQ(w.sim->lolzPresent, 0);
	w.update(lolz);
	EXPECT_EQ(w.sim->lolzPresent, 1);
	EXPECT_EQ(w.part(love).x, before.x);
	EXPECT_EQ(w.part(love).life, before.life);
}

TEST(LoveAndLolz, RemovedBeforeThePatternPassLeaveNothingToRedraw)
{
	SolidsWorld w;
	int const love = w.put(PT_LOVE, 20, 20);
	w.step(); // the update raises the flag
	EXPECT_EQ(w.sim->lovePresent, 1);
	// The particle goes after its update has raised the flag. The next frame must cope with that
	// and not bring a PT_LOVE back.
	w.sim->KillPart(love);
	w.step();
	EXPECT_EQ(w.count(PT_LOVE), 0);
}

TEST(SteamTrain, SmokesAboveItselfWhenThereIsRoom)
{
	struct Row
	{
		int y;
		bool blocked;
		// No smoke is due when the pixel above is taken, or when there is none because the
		// particle sits in the top row.
		int smoke;
	} const rows[] = {{100, false, 1}, {100, true, 0}, {0, false, 0}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const m = w.sim->CreatePart(-3, 100, row.y, PT_MORT);
		if (row.blocked)
			w.put(PT_DMND, 100, row.y - 1);
		EXPECT_EQ(w.update(m), 0);
		EXPECT_EQ(w.count(PT_SMKE), row.smoke) << row.y;
		if (row.smoke)
		{
			EXPECT_EQ(w.typeAt(100, row.y - 1), PT_SMKE);
		}
	}
}

TEST(SteamTrain, KeepsMovingAndLeavesSmokeBehind)
{
	SolidsWorld w;
	int const m = w.put(PT_MORT, 100, 200);
	EXPECT_EQ(w.part(m).vx, 2.0f);
	// Ten frames at speed 2 carry it 20 pixels. One puff a frame would make ten, and the test asks
	// for only five of them to be present at the end.
	w.step(10);
	EXPECT_NEAR(w.part(m).x, 120.0f, 2.0f);
	EXPECT_GE(w.count(PT_SMKE), 5);
}

TEST(SharedVelocityTest, FallsLikeAPowder)
{
	SolidsWorld w;
	w.sim->gravityMode = 0;
	int const e = w.put(PT_116, 100, 100);
	w.step(40);
	// y grows downwards, so a fall raises it; 40 frames must bring more than 15 pixels.
	EXPECT_GT(w.part(e).y, 115.0f);
}

// Which functions each record stores: shared bodies are the same pointers.
TEST(Records, StoreTheirUpdateAndGraphicsFunctions)
{
	// Default drawing is stored as a real pointer, whereas a missing update is stored as null.
	GraphicsFunc const flat = &Element::defaultGraphics;
	struct Row
	{
		int type;
		UpdateFunc update;
		GraphicsFunc graphics;
	} const rows[] = {
		{PT_DMND, nullptr, flat},
		{PT_DRIC, nullptr, flat},
		{PT_BMTL, &Element_BMTL::update, flat},
		{PT_IRON, &Element_IRON::update, flat},
		{PT_GLAS, &Element_GLAS::update, flat},
		{PT_TTAN, &Element_TTAN::update, flat},
		{PT_BRCK, nullptr, &Element_BRCK::graphics},
		{PT_FILT, nullptr, &Element_FILT::graphics},
		{PT_INVIS, &Element_INVIS::update, &Element_INVIS::graphics},
		{PT_QRTZ, &Element_QRTZ::update, &Element_QRTZ::graphics},
		{PT_PQRT, &Element_QRTZ::update, &Element_QRTZ::graphics},
		{PT_OIL, nullptr, flat},
		{PT_WAX, nullptr, flat},
		{PT_MWAX, nullptr, flat},
		{PT_DESL, nullptr, flat},
		{PT_PSTE, nullptr, flat},
		{PT_PSTS, nullptr, flat},
		{PT_ACID, &Element_ACID::update, &Element_ACID::graphics},
		{PT_GEL, &Element_GEL::update, &Element_GEL::graphics},
		{PT_GLOW, &Element_GLOW::update, &Element_GLOW::graphics},
		{PT_GOO, &Element_GOO::update, flat},
		{PT_LGAS, &Element_LGAS::update, flat},
		{PT_MRBR, &Element_MRBR::update, flat},
		{PT_PLNT, &Element_PLNT::update, &Element_PLNT::graphics},
		{PT_VINE, &Element_VINE::update, flat},
		{PT_SPNG, &Element_SPNG::update, &Element_SPNG::graphics},
		{PT_WOOD, nullptr, &Element_WOOD::graphics},
		{PT_SOAP, &Element_SOAP::update, &Element_SOAP::graphics},
		{PT_BIZR, &Element_BIZR::update, &Element_BIZR::graphics},
		{PT_BIZRG, &Element_BIZR::update, &Element_BIZR::graphics},
		{PT_BIZRS, &Element_BIZR::update, &Element_BIZR::graphics},
		{PT_SHLD1, &Element_SHLD1::update, flat},
		{PT_SHLD2, &Element_SHLD2::update, flat},
		{PT_SHLD3, &Element_SHLD3::update, flat},
		{PT_SHLD4, &Element_SHLD4::update, flat},
		{PT_SPAWN, &Element_SPAWN::update, flat},
		{PT_SPAWN2, &Element_SPAWN2::update, flat},
		{PT_LIFE, nullptr, &Element_LIFE::graphics},
		{PT_146, nullptr, flat},
		{PT_LOVE, &Element_LOVE::update, flat},
		{PT_LOLZ, &Element_LOLZ::update, flat},
		{PT_116, nullptr, flat},
		{PT_MORT, &Element_MORT::update, flat},
	};
	SolidsWorld w;
	for (Row const& row : rows)
	{
		// Identity is what counts: PT_PQRT must hold the very functions of Element_QRTZ, and a
		// separate copy that behaves alike would fail.
		EXPECT_EQ(w.sim->elements[row.type].Update, row.update) << row.type;
		EXPECT_EQ(w.sim->elements[row.type].Graphics, row.graphics) << row.type;
	}
}
