/*
 * Checks how three types that share one set of functions use ctype as a colour set: drawing turns
 * it into colour and glow, entering a filter replaces it, and a change of state carries it along.
 * Dyeing works on another field, dcolour. Single calls to update, TryMove or Draw are enough for
 * these effects, except for the state changes, which need whole frames.
 */
#include "SolidsWorld.h"

// The three bizarre elements: colour sets, glow, dyeing and photons.

TEST(Bizarre, ColourAndGlowComeFromTheColourSet)
{
	struct Row
	{
		int ctype;
		float vx, vy;
		// Compared as the function leaves them: a value above 255, such as blue 288, is expected
		// and not cut to a byte.
		int r, g, b;
		bool glows;
		// Sideways motion at speed 1 lights a fifth of the colour, truncated: 48, 240 and 288 give
		// 9, 48 and 57. Vertical motion at speed 2 gives a faint 2 in each channel.
		int fr, fg, fb;
	} const rows[] = {
		{0x47FFFF, 0, 0, 48, 240, 288, false, 0, 0, 0},
		{0x47FFFF, 1, 0, 48, 240, 288, true, 9, 48, 57},
		{0x47FFFF, 0, -2, 48, 240, 288, true, 2, 2, 2},
		{0, 1, 0, 0, 0, 0, true, 0, 0, 0},
		{0x3FFFFFFF, 1, 0, 192, 192, 192, true, 38, 38, 38},
		{0x3FFFFFFF, -0.5f, 0.5f, 192, 192, 192, true, 19, 19, 19},
	};
	SolidsWorld w;
	for (int type : {PT_BIZR, PT_BIZRG, PT_BIZRS})
		for (Row const& row : rows)
		{
			Particle p = Drawable(type);
			p.ctype = row.ctype;
			p.vx = row.vx;
			p.vy = row.vy;
			Look const d = Draw(*w.sim, p);
			EXPECT_EQ(d.result, 0);
			EXPECT_EQ(d.colR, row.r) << type << " " << row.ctype;
			EXPECT_EQ(d.colG, row.g) << type << " " << row.ctype;
			EXPECT_EQ(d.colB, row.b) << type << " " << row.ctype;
			EXPECT_EQ(d.pixelMode, row.glows ? PMODE_FLAT | FIRE_ADD : PMODE_FLAT);
			EXPECT_EQ(d.fireA, row.glows ? 255 : 0);
			EXPECT_EQ(d.fireR, row.fr) << type << " " << row.ctype << " " << row.vx;
			EXPECT_EQ(d.fireG, row.fg) << type << " " << row.ctype << " " << row.vx;
			EXPECT_EQ(d.fireB, row.fb) << type << " " << row.ctype << " " << row.vx;
		}
}

TEST(Bizarre, NewParticlesCarryTheDefaultColourSet)
{
	SolidsWorld w;
	for (int type : {PT_BIZR, PT_BIZRG, PT_BIZRS})
		EXPECT_EQ(w.part(w.put(type, 100 + type, 100)).ctype, 0x47FFFF);
}

// Each byte of the neighbour's decoration moves 5% of the way, truncated, so it stalls short.
TEST(Bizarre, DyesItsNeighboursWithItsDecoration)
{
	SolidsWorld w;
	int const dye = w.put(PT_BIZR, 100, 100);
	int const plain = w.put(PT_BIZR, 200, 100);
	int const near = w.put(PT_DMND, 102, 99);
	int const nearPlain = w.put(PT_DMND, 201, 100);
	int const sibling = w.put(PT_BIZRS, 99, 101);
	// Three pixels away, one beyond the offset of 2 at which near is still dyed.
	int const far = w.put(PT_DMND, 103, 100);
	w.part(dye).dcolour = 0xFFFF0000;
	w.update(dye);
	w.update(plain);
	// 5% of 255 is 12.75, truncated to 12 or 0x0C; the top byte moves like the others.
	EXPECT_EQ(w.part(near).dcolour, 0x0C0C0000u);
	EXPECT_EQ(w.part(nearPlain).dcolour, 0u);
	EXPECT_EQ(w.part(sibling).dcolour, 0u);
	EXPECT_EQ(w.part(far).dcolour, 0u);
	// Sixty more updates make 61, just enough to climb to 236 or 0xEC. There 0.95 x 236 + 12.75 is
	// 236.95, which truncates back to 236, so the hundred updates after these change nothing.
	for (int k = 1; k < 61; k++)
		w.update(dye);
	EXPECT_EQ(w.part(near).dcolour, 0xECEC0000u);
	for (int k = 0; k < 100; k++)
		w.update(dye);
	EXPECT_EQ(w.part(near).dcolour, 0xECEC0000u);
}

TEST(Bizarre, APhotonOnItsPixelBecomesAnElectron)
{
	for (int type : {PT_BIZR, PT_BIZRG, PT_BIZRS})
	{
		SolidsWorld w;
		int const b = w.put(type, 100, 100);
		// The photon can share the pixel because it is entered in the energy map, not in the
		// particle map.
		int const photon = w.sim->CreatePart(-3, 100, 100, PT_PHOT);
		ASSERT_GE(photon, 0);
		EXPECT_EQ(w.update(b), 0);
		EXPECT_EQ(w.part(photon).type, PT_ELEC) << type;
		EXPECT_EQ(w.part(photon).ctype, 0);
		// A map entry packs index and type, so the change of type has to reach the map as well.
		EXPECT_EQ(w.energy(100, 100), PMAP(photon, PT_ELEC));
		EXPECT_EQ(w.part(b).type, type);
	}
}

// Moving into a filter, the liquid and the gas take the filter's band as their colour set.
TEST(Bizarre, TakesAFiltersColourSetOnEnteringIt)
{
	for (int type : {PT_BIZR, PT_BIZRG})
	{
		SolidsWorld w;
		int const b = w.put(type, 100, 100);
		int const filter = w.put(PT_FILT, 101, 100, 313.0f);
		EXPECT_EQ(w.sim->TryMove(b, 100, 100, 101, 100), 1);
		EXPECT_EQ(w.part(b).ctype, 0x3E) << type;
		Look const d = Draw(*w.sim, w.part(b));
		EXPECT_EQ(d.colR, 0);
		EXPECT_EQ(d.colG, 0);
		EXPECT_EQ(d.colB, 520);
		EXPECT_EQ(w.part(filter).type, PT_FILT);
	}
}

TEST(Bizarre, StateChangesRunBackwards)
{
	struct Row
	{
		int type;
		float temp;
		int becomes;
	} const rows[] = {
		{PT_BIZR, 401.0f, PT_BIZRS},  {PT_BIZR, 99.0f, PT_BIZRG},  {PT_BIZR, 295.15f, PT_BIZR},
		{PT_BIZRG, 101.0f, PT_BIZR},  {PT_BIZRG, 95.149994f, PT_BIZRG}, {PT_BIZRS, 399.0f, PT_BIZR},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const i = w.put(row.type, 100, 100, row.temp);
		for (int k = 0; k < 500 && w.part(i).type == row.type; k++)
		{
			// Heat and speed are pinned before each frame, so the particle keeps the tested
			// temperature and does not drift. Rows that expect no change run all 500 frames.
			w.part(i).temp = row.temp;
			w.part(i).vx = w.part(i).vy = 0.0f;
			w.step();
		}
		EXPECT_EQ(w.part(i).type, row.becomes) << row.type << " at " << row.temp;
		EXPECT_EQ(w.part(i).ctype, 0x47FFFF); // the colour set survives the change
	}
}
