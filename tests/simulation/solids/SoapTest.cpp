#include "SolidsWorld.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "client/GameSave.h"

// Soap: bubble particles, links, rings, springs, fading and oil.

namespace
{
constexpr int BUBBLE = 1, FORWARD = 2, BACKWARD = 4, RING = 7;

// A ring of SOAP members on the given pixels, each the forward partner of the one before.
std::vector<int> Ring(SolidsWorld& w, std::vector<std::pair<int, int>> const& pixels, int life = 0)
{
	std::vector<int> ids;
	for (auto const& [x, y] : pixels)
		ids.push_back(w.put(PT_SOAP, x, y));
	size_t const n = ids.size();
	for (size_t k = 0; k < n; k++)
	{
		Particle& p = w.part(ids[k]);
		p.ctype = RING;
		p.life = life;
		p.tmp = ids[(k + 1) % n];
		p.tmp2 = ids[(k + n - 1) % n];
	}
	return ids;
}

// Two SOAP particles linked one way: a's forward partner is b.
void Link(SolidsWorld& w, int a, int b)
{
	w.part(a).ctype |= FORWARD;
	w.part(a).tmp = b;
	w.part(b).ctype |= BACKWARD;
	w.part(b).tmp2 = a;
}

bool LinksBack(const Simulation& sim, int i, bool forward)
{
	Particle const& p = sim.parts[i];
	int const j = forward ? p.tmp : p.tmp2;
	if (j < 0 || j >= NPART || sim.parts[j].type != PT_SOAP)
		return false;
	Particle const& q = sim.parts[j];
	return forward ? (q.ctype & BACKWARD) && q.tmp2 == i : (q.ctype & FORWARD) && q.tmp == i;
}

// Every forward link of a SOAP particle points back; with backwardToo, every backward link too.
::testing::AssertionResult LinksMutual(const Simulation& sim, bool backwardToo)
{
	for (int i = 0; i <= sim.lastActiveIndex; i++)
	{
		Particle const& p = sim.parts[i];
		if (p.type != PT_SOAP)
			continue;
		if ((p.ctype & FORWARD) && !LinksBack(sim, i, true))
			return ::testing::AssertionFailure() << "forward link of " << i << " to " << p.tmp << " is one-sided";
		if (backwardToo && (p.ctype & BACKWARD) && !LinksBack(sim, i, false))
			return ::testing::AssertionFailure() << "backward link of " << i << " to " << p.tmp2 << " is one-sided";
	}
	return ::testing::AssertionSuccess();
}

// Members met following forward links from i until i comes round again; 0 when it never does.
int CycleLength(const Simulation& sim, int i)
{
	int j = i;
	for (int n = 1; n <= 1000; n++)
	{
		if (!(sim.parts[j].ctype & FORWARD))
			return 0;
		j = sim.parts[j].tmp;
		if (j < 0 || j >= NPART)
			return 0;
		if (j == i)
			return n;
	}
	return 0;
}
}

TEST(Soap, PressureJoltMakesABubbleParticle)
{
	struct Row
	{
		float pressure;
		bool bubble;
	} const rows[] = {{0.6f, true}, {-0.6f, true}, {0.5f, false}, {-0.5f, false}, {0.0f, false}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const s = w.put(PT_SOAP, 100, 100);
		int const partner = w.put(PT_SOAP, 200, 100);
		w.part(s).ctype = FORWARD | BACKWARD; // old values are dropped without touching the partner
		w.part(s).tmp = w.part(s).tmp2 = partner;
		w.part(partner).ctype = RING;
		w.part(partner).tmp = w.part(partner).tmp2 = s;
		w.pressure(100, 100) = row.pressure;
		w.update(s);
		EXPECT_EQ(w.part(s).ctype, row.bubble ? BUBBLE : FORWARD | BACKWARD) << row.pressure;
		EXPECT_EQ(w.part(s).life, row.bubble ? 10 : 0) << row.pressure;
		EXPECT_EQ(w.part(partner).ctype, RING);
	}
}

TEST(Soap, TwoFreeBubblesLinkBothWaysInOneFrame)
{
	SolidsWorld w;
	int const a = w.put(PT_SOAP, 100, 100);
	int const b = w.put(PT_SOAP, 101, 100);
	for (int i : {a, b})
	{
		w.part(i).ctype = BUBBLE;
		w.part(i).life = 5;
	}
	w.update(a);
	EXPECT_EQ(w.part(a).ctype, BUBBLE | FORWARD);
	EXPECT_EQ(w.part(a).tmp, b);
	EXPECT_EQ(w.part(b).ctype, BUBBLE | BACKWARD);
	EXPECT_EQ(w.part(b).tmp2, a);
	w.update(b);
	EXPECT_EQ(w.part(a).ctype, RING);
	EXPECT_EQ(w.part(b).ctype, RING);
	EXPECT_EQ(CycleLength(*w.sim, a), 2);
	EXPECT_TRUE(LinksMutual(*w.sim, true));

	// A ring of two cannot hold: at life 0 the first to update unlinks itself.
	w.part(a).life = 0;
	w.part(b).life = 0;
	w.update(a);
	EXPECT_FALSE(w.part(a).ctype & BUBBLE);
	EXPECT_FALSE(w.part(b).ctype & FORWARD);
	EXPECT_TRUE(LinksMutual(*w.sim, true));
}

TEST(Soap, EveryFreeBubbleNeighbourTakesTheParticleAsBackwardPartner)
{
	SolidsWorld w;
	int const centre = w.put(PT_SOAP, 100, 100);
	int const n1 = w.put(PT_SOAP, 98, 100);
	int const n2 = w.put(PT_SOAP, 100, 102);
	int const n3 = w.put(PT_SOAP, 101, 99);
	int const taken = w.put(PT_SOAP, 102, 102); // already has a backward partner
	int const plain = w.put(PT_SOAP, 99, 99);   // ordinary soap
	for (int i : {centre, n1, n2, n3, taken})
	{
		w.part(i).ctype = BUBBLE;
		w.part(i).life = 5;
	}
	w.part(taken).ctype |= BACKWARD;
	w.part(taken).tmp2 = 12345;
	w.update(centre);
	for (int n : {n1, n2, n3})
	{
		EXPECT_EQ(w.part(n).ctype, BUBBLE | BACKWARD);
		EXPECT_EQ(w.part(n).tmp2, centre);
	}
	EXPECT_EQ(w.part(centre).tmp, n3); // the last in scan order
	EXPECT_EQ(w.part(taken).tmp2, 12345);
	EXPECT_EQ(w.part(plain).ctype, 0);
}

TEST(Soap, RingMemberPopsOnContact)
{
	struct Row
	{
		const char* name;
		int neighbour; // 0: none
		uint8_t wall;  // in the cell to the left
		bool pops;
	} const rows[] = {
		{"water", PT_WATR, 0, true},        {"glass", PT_GLAS, 0, false},
		{"a gas", PT_O2, 0, false},         {"nothing", 0, 0, false},
		{"a fan", 0, WL_FAN, true},          {"a streamline", 0, WL_STREAMLINE, true},
		{"a wall", 0, WL_WALL, true},        {"ordinary soap", PT_SOAP, 0, false},
	};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		auto const ring = Ring(w, {{100, 100}, {102, 100}, {101, 102}});
		if (row.neighbour)
			w.put(row.neighbour, 98, 101);
		w.sim->wallMap[100 / CELL][96 / CELL] = row.wall;
		Particle& a = w.part(ring[0]);
		a.temp = 300.0f;
		w.update(ring[0]);
		if (row.pops)
		{
			EXPECT_EQ(a.ctype, 0) << row.name;
			EXPECT_FALSE(w.part(ring[1]).ctype & BACKWARD) << row.name; // its partners no longer point at it
			EXPECT_FALSE(w.part(ring[2]).ctype & FORWARD) << row.name;
		}
		else
		{
			EXPECT_EQ(a.ctype, RING) << row.name;
			EXPECT_EQ(CycleLength(*w.sim, ring[0]), 3) << row.name;
		}
		EXPECT_TRUE(LinksMutual(*w.sim, true)) << row.name;
	}
}

TEST(Soap, ColdBubblesNeitherPopNorSlow)
{
	SolidsWorld w;
	auto const ring = Ring(w, {{100, 100}, {102, 100}, {101, 102}});
	w.put(PT_WATR, 98, 101);
	w.part(ring[0]).temp = 0.0f;
	w.update(ring[0]);
	EXPECT_EQ(w.part(ring[0]).ctype, RING);

	struct Row
	{
		float temp, vx, vy;
	} const rows[] = {{300.0f, 0.5f, -0.05f}, {0.0f, 1.0f, 0.0f}};
	for (Row const& row : rows)
	{
		SolidsWorld v;
		int const s = v.put(PT_SOAP, 100, 100, row.temp);
		v.part(s).ctype = BUBBLE;
		v.part(s).life = 5;
		v.part(s).vx = 1.0f;
		v.update(s);
		EXPECT_FLOAT_EQ(v.part(s).vx, row.vx) << row.temp;
		EXPECT_FLOAT_EQ(v.part(s).vy, row.vy) << row.temp;
	}
}

TEST(Soap, ChainEndGivesUpItsLink)
{
	SolidsWorld w;
	int const a = w.put(PT_SOAP, 100, 100, 300.0f);
	int const b = w.put(PT_SOAP, 130, 100);
	w.part(a).ctype = BUBBLE;
	w.part(b).ctype = BUBBLE;
	Link(w, a, b);
	w.update(a);
	EXPECT_EQ(w.part(a).ctype, 0);
	EXPECT_EQ(w.part(b).ctype, 0);

	// Reset to ordinary soap, it may still attach to a free bubble neighbour in the same frame.
	SolidsWorld v;
	int const c = v.put(PT_SOAP, 100, 100, 300.0f);
	int const d = v.put(PT_SOAP, 130, 100);
	int const free = v.put(PT_SOAP, 101, 100);
	v.part(c).ctype = BUBBLE;
	v.part(d).ctype = BUBBLE;
	v.part(free).ctype = BUBBLE;
	v.part(free).life = 5;
	Link(v, c, d);
	v.update(c);
	EXPECT_EQ(v.part(c).ctype, FORWARD);
	EXPECT_EQ(v.part(c).tmp, free);
	EXPECT_EQ(v.part(free).ctype, BUBBLE | BACKWARD);
	EXPECT_EQ(v.part(d).ctype, 0);
}

TEST(Soap, LinkedParticlesRestThreePixelsApart)
{
	struct Row
	{
		int distance;
		float push; // velocity the forward partner gets along +x
	} const rows[] = {{1, 0.4f}, {3, 0.0f}, {2, 2.0f * float(9.0 / 13.0 - 0.5)}, {20, float(9.0 / 409.0 - 0.5) * 20.0f}};
	for (Row const& row : rows)
	{
		SolidsWorld w;
		int const a = w.put(PT_SOAP, 100, 100, 0.0f); // at 0 K: no damping, only the spring
		int const b = w.put(PT_SOAP, 100 + row.distance, 100);
		w.part(a).ctype = BUBBLE;
		w.part(a).life = 5;
		w.part(b).ctype = BUBBLE;
		Link(w, a, b);
		w.update(a);
		EXPECT_NEAR(w.part(b).vx, row.push, 1e-6f) << row.distance;
		EXPECT_NEAR(w.part(a).vx, -row.push, 1e-6f) << row.distance;
	}
}

TEST(Soap, EveryOtherChainMemberRestsNinePixelsApart)
{
	SolidsWorld w;
	int const i = w.put(PT_SOAP, 100, 100, 0.0f);
	int const p = w.put(PT_SOAP, 103, 100);
	int const q = w.put(PT_SOAP, 106, 100);
	int const far = w.put(PT_SOAP, 130, 100);
	for (int k : {i, p, q, far})
	{
		w.part(k).ctype = BUBBLE;
		w.part(k).life = 5;
	}
	Link(w, i, p);
	Link(w, p, q);
	Link(w, q, far);
	w.update(i);
	// p and the particle two links beyond it (27 pixels apart) are pulled together.
	float const d = float(81.0 / (27.0 * 27.0 + 81.0) - 0.5);
	EXPECT_NEAR(w.part(far).vx, 27.0f * 0.5f * d, 1e-6f);
	EXPECT_NEAR(w.part(p).vx, -27.0f * 0.5f * d, 1e-6f);
	EXPECT_EQ(w.part(q).vx, 0.0f);
}

TEST(Soap, FreeBubbleJoinsARingAndTouchingRingsBecomeOne)
{
	SolidsWorld w;
	auto const ring = Ring(w, {{100, 100}, {102, 100}, {101, 102}});
	// Scanned after the ring's own members, so nothing later splits it off again.
	int const free = w.put(PT_SOAP, 102, 101);
	w.part(free).ctype = BUBBLE;
	w.part(ring[0]).temp = 300.0f;
	w.update(ring[0]);
	EXPECT_EQ(w.part(free).ctype, RING);
	EXPECT_EQ(w.part(ring[0]).tmp, free); // taken in right after the particle
	EXPECT_EQ(w.part(free).tmp, ring[1]);
	EXPECT_EQ(CycleLength(*w.sim, ring[0]), 4);
	EXPECT_TRUE(LinksMutual(*w.sim, true));

	SolidsWorld v;
	// The other ring is met in the last column of the scan, after this ring's own members.
	auto const first = Ring(v, {{100, 100}, {98, 100}, {99, 102}});
	auto const second = Ring(v, {{102, 99}, {104, 99}, {103, 97}});
	v.update(first[0]);
	EXPECT_EQ(CycleLength(*v.sim, first[0]), 6);
	EXPECT_TRUE(LinksMutual(*v.sim, true));
	for (int k : second)
		EXPECT_EQ(v.part(k).ctype, RING);
}

TEST(Soap, WashesDecorationOffEverythingButSoap)
{
	SolidsWorld w;
	int const s = w.put(PT_SOAP, 100, 100);
	int const dust = w.put(PT_DUST, 102, 101);
	int const other = w.put(PT_SOAP, 99, 100);
	int const away = w.put(PT_DUST, 103, 100);
	for (int i : {dust, other, away})
		w.part(i).dcolour = 0xFF804020;
	w.update(s);
	EXPECT_EQ(w.part(dust).dcolour, 0xD86C361Bu);
	EXPECT_EQ(w.part(other).dcolour, 0xFF804020u);
	EXPECT_EQ(w.part(away).dcolour, 0xFF804020u);
}

TEST(Soap, OrdinarySoapFloatsWithOilAndBubblesIgnoreIt)
{
	SolidsWorld w;
	int const s = w.put(PT_SOAP, 100, 100);
	int const oil = w.put(PT_OIL, 101, 102);
	w.part(oil).vx = 1.0f;
	w.part(oil).vy = 0.5f;
	w.part(s).vx = -2.0f;
	w.update(s);
	EXPECT_EQ(w.part(s).vx, w.part(oil).vx);
	EXPECT_EQ(w.part(s).vy, w.part(oil).vy);

	SolidsWorld v;
	int const b = v.put(PT_SOAP, 100, 100, 0.0f);
	int const o = v.put(PT_OIL, 101, 102);
	v.part(b).ctype = BUBBLE;
	v.part(b).life = 5;
	v.part(o).vx = 1.0f;
	v.update(b);
	EXPECT_EQ(v.part(b).vx, 0.0f);
	EXPECT_EQ(v.part(o).vx, 1.0f);
}

TEST(Soap, DrawnWithLinesAndKeptPerElement)
{
	SolidsWorld w;
	Particle p = Drawable(PT_SOAP);
	Look const d = Draw(*w.sim, p);
	EXPECT_EQ(d.result, 1);
	EXPECT_EQ(d.pixelMode, PMODE_FLAT | EFFECT_LINES);
}

// A blob of soap jolted by pressure: bubble particles link into chains, chains close into rings
// or come apart, and every link the soap follows stays mutual.
TEST(Soap, BubblesFormAndTheirLinksStayMutual)
{
	for (uint64_t seed : {1, 2, 3})
	{
		SolidsWorld w(seed);
		w.fill(PT_SOAP, 200, 150, 215, 165);
		for (int y = 148; y <= 168; y += 4)
			for (int x = 196; x <= 220; x += 4)
				w.pressure(x, y) = 1.0f;
		w.step();
		for (int y = 140; y <= 176; y += 4)
			for (int x = 188; x <= 228; x += 4)
				w.pressure(x, y) = 0.0f;
		int linked = 0;
		for (int f = 0; f < 60; f++)
		{
			w.step();
			ASSERT_TRUE(LinksMutual(*w.sim, f > 20)) << "seed " << seed << ", frame " << f;
			if (f == 3)
				for (int i = 0; i <= w.sim->lastActiveIndex; i++)
					linked += w.part(i).type == PT_SOAP && w.part(i).ctype == RING;
		}
		EXPECT_GT(linked, 50) << seed;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_SOAP && w.part(i).ctype == RING)
			{
				EXPECT_GT(CycleLength(*w.sim, i), 2) << seed;
			}
		EXPECT_EQ(w.count(PT_SOAP), 256);
	}
}

// A closed ring in open air floats, keeps its shape and washes the colour off the gas inside.
TEST(Soap, RingHoldsInOpenAirAndPopsAtAWall)
{
	SolidsWorld w;
	auto const ring = Ring(w, {{303, 200}, {302, 202}, {300, 203}, {298, 202}, {297, 200}, {298, 198}, {300, 197},
								  {302, 198}});
	int const gas = w.put(PT_O2, 300, 200);
	w.part(gas).dcolour = 0xFF804020;
	float const startY = w.part(ring[0]).y;
	for (int f = 0; f < 200; f++)
	{
		w.step();
		for (int k : ring)
		{
			ASSERT_EQ(w.part(k).ctype, RING) << "frame " << f;
			Particle const& p = w.part(k);
			Particle const& q = w.part(p.tmp);
			EXPECT_LT(std::hypot(p.x - q.x, p.y - q.y), 6.0f);
		}
	}
	EXPECT_EQ(CycleLength(*w.sim, ring[0]), 8);
	EXPECT_LT(w.part(ring[0]).y, startY); // bubbles rise
	EXPECT_LT(w.part(gas).dcolour >> 24, 0x20u);

	// A wall across its way pops the ring.
	int const y = PixelOf(w.part(ring[0]).y) - 8;
	for (int x = 240; x < 360; x += CELL)
		w.sim->wallMap[y / CELL][x / CELL] = WL_WALL;
	w.step(100);
	int members = 0;
	for (int k : ring)
		members += w.part(k).type == PT_SOAP && w.part(k).ctype == RING;
	EXPECT_LT(members, 8);
	EXPECT_TRUE(LinksMutual(*w.sim, false));
}

// Partner indices come from saves and scripts: one that leaves the array, names another element
// or does not link back is no link, and nothing is read or changed through it.
TEST(Soap, LinksThatDoNotPointBackAreNoLinks)
{
	struct Row
	{
		const char* name;
		int partnerType; // 0: no partner particle, tmp and tmp2 are out of range
		int tmpValue;
		bool partnerLinksBack;
	} const rows[] = {
		{"index below the array", 0, -5, false},
		{"index past the array", 0, NPART + 3, false},
		{"another element with link-like fields", PT_DUST, 0, false},
		{"soap that links elsewhere", PT_SOAP, 0, false},
	};
	for (Row const& row : rows)
		for (int ctype : {RING, BUBBLE | FORWARD, BUBBLE | BACKWARD})
		{
			SolidsWorld w;
			int const s = w.put(PT_SOAP, 100, 100, 300.0f);
			int partner = -1;
			int const bystander = w.put(PT_SOAP, 150, 100);
			if (row.partnerType)
			{
				partner = w.put(row.partnerType, 101, 100);
				Particle& q = w.part(partner);
				q.ctype = RING;
				q.tmp = q.tmp2 = bystander; // points elsewhere
				q.vx = 0.25f;
			}
			Particle& p = w.part(s);
			p.ctype = ctype;
			p.tmp = p.tmp2 = row.partnerType ? partner : row.tmpValue;
			p.life = 0;
			w.update(s);
			if (partner >= 0)
			{
				EXPECT_EQ(w.part(partner).ctype, RING) << row.name << " " << ctype;
				EXPECT_EQ(w.part(partner).tmp, bystander) << row.name << " " << ctype;
				EXPECT_EQ(w.part(partner).tmp2, bystander) << row.name << " " << ctype;
				EXPECT_EQ(w.part(partner).vx, 0.25f) << row.name << " " << ctype; // no spring through it
			}
			EXPECT_EQ(w.part(bystander).ctype, 0);
			w.sim->KillPart(s); // unlinking on removal follows the same rule
			if (partner >= 0)
			{
				EXPECT_EQ(w.part(partner).ctype, RING) << row.name << " " << ctype;
			}
		}
}

// A save placed into a world that already holds particles keeps its partner indices as they
// were in the save, so they name the wrong slots; stepping it must stay safe and local.
TEST(Soap, RingsPlacedFromASaveWithStaleIndicesStaySafe)
{
	SolidsWorld source;
	Ring(source, {{103, 100}, {102, 102}, {100, 103}, {98, 102}, {97, 100}, {98, 98}, {100, 97}, {102, 98}});
	std::unique_ptr<GameSave> save = source.sim->SaveWhole();

	SolidsWorld w;
	std::vector<int> bystanders;
	for (int k = 0; k < 20; k++)
	{
		bystanders.push_back(w.put(PT_DMND, 20 + k, 300));
		w.part(bystanders.back()).ctype = RING;
		w.part(bystanders.back()).tmp = 3;
	}
	w.sim->Load(save.get());
	w.step(50);
	for (int b : bystanders)
	{
		EXPECT_EQ(w.part(b).type, PT_DMND);
		EXPECT_EQ(w.part(b).ctype, RING);
		EXPECT_EQ(w.part(b).tmp, 3);
		EXPECT_EQ(w.part(b).vx, 0.0f);
	}
	EXPECT_EQ(w.count(PT_SOAP), 8);
}
