// The 5 x 5 pre-check answers exactly what the ordered scan would find, on every path: the
// vector test inside the world, the per-pixel test at the edges, with the particle's own
// element inside or outside the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/elements/ElementCommon.h"

namespace
{
using Map = uint32_t[YRES][XRES];
struct Grid
{
	Map m;
};

// What the scan itself sees: any visited pixel whose type byte is a member.
bool ScanFinds(const Map& pmap, int x, int y, const ElementSet& set)
{
	return ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) { return set.has[pmap[ny][nx] & 0xFF]; });
}

constexpr ElementSet SET = MakeElementSet(PT_SALT, PT_RBDM, PT_LRBD, PT_FIRE, PT_WATR, PT_PLNT, PT_SMKE, PT_CO2);

TEST(NeighbourPrecheck, AgreesWithTheScanOnSparseMixtures)
{
	auto grid = std::make_unique<Grid>();
	Map* const pmap = &grid->m;
	fenmoss::SeedRandom(77);
	// Mostly one element and holes, now and then a member or another element; ids vary so
	// that only the type byte may decide.
	static const int others[] = {PT_DSTW, PT_SLTW, PT_CBNW, PT_SALT, PT_FIRE, PT_WATR, PT_PLNT, PT_METL};
	int const own[] = {PT_DSTW, PT_WATR}; // outside and inside the set
	int checked = 0, found = 0;
	for (int o : own)
		for (int round = 0; round < 40; round++)
		{
			for (int y = 0; y < YRES; y++)
				for (int x = 0; x < XRES; x++)
				{
					int const d = Rand() % 200;
					int const type = d < 3 ? others[Rand() % 8] : (d < 20 ? 0 : o);
					(*pmap)[y][x] = type ? PMAP(Rand() % NPART, type) : 0;
				}
			// Every pixel near an edge, and a sample of the inside.
			for (int y = 0; y < YRES; y++)
				for (int x = 0; x < XRES; x++)
				{
					bool const edge = x < 4 || x >= XRES - 4 || y < 5 || y >= YRES - 4;
					if (!edge && Rand() % 16)
						continue;
					bool const want = ScanFinds(*pmap, x, y, SET);
					ASSERT_EQ(AnyNeighbourIn<2>(*pmap, x, y, SET), want) << "at " << x << "," << y << " own " << o;
					checked++;
					found += want;
				}
		}
	// Both answers were given many times.
	EXPECT_GT(found, checked / 10);
	EXPECT_LT(found, checked - checked / 10);
}

// A member only at the centre is the particle itself and not a neighbour; one at each
// corner and edge of the square is found.
TEST(NeighbourPrecheck, SeesEachPixelOfTheSquareButNotTheCentre)
{
	auto grid = std::make_unique<Grid>();
	Map* const pmap = &grid->m;
	for (int y : {3, 100, YRES - 3})
		for (int x : {2, 300, XRES - 3})
		{
			(*pmap)[y][x] = PMAP(5, PT_FIRE);
			EXPECT_FALSE(AnyNeighbourIn<2>(*pmap, x, y, SET)) << x << "," << y;
			for (int ry = -2; ry <= 2; ry++)
				for (int rx = -2; rx <= 2; rx++)
				{
					if (!rx && !ry)
						continue;
					(*pmap)[y + ry][x + rx] = PMAP(9, PT_SALT);
					EXPECT_TRUE(AnyNeighbourIn<2>(*pmap, x, y, SET)) << x << "," << y << " " << rx << "," << ry;
					(*pmap)[y + ry][x + rx] = 0;
				}
			(*pmap)[y][x] = 0;
		}
	// Row 0 is never scanned.
	(*pmap)[0][50] = PMAP(5, PT_SALT);
	EXPECT_FALSE(AnyNeighbourIn<2>(*pmap, 50, 1, SET));
	EXPECT_FALSE(AnyNeighbourIn<2>(*pmap, 50, 2, SET));
}

// The marked pixels, visited in bit order, are exactly the pixels the ordered scan would
// visit holding a member, in the same order: inside the world by vectors (by member or by
// each element present), at the edges pixel by pixel.
TEST(NeighbourPrecheck, MarksTheMembersInScanOrder)
{
	auto grid = std::make_unique<Grid>();
	Map* const pmap = &grid->m;
	fenmoss::SeedRandom(91);
	static const int kinds[] = {0, 0, PT_DSTW, PT_WATR, PT_SALT, PT_FIRE, PT_SLTW, PT_METL, PT_PLNT, PT_CO2};
	using Pixels = std::vector<std::pair<int, int>>;
	int checked = 0, marked = 0;
	for (int round = 0; round < 6; round++)
	{
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				int const type = kinds[Rand() % 10];
				(*pmap)[y][x] = type ? PMAP(Rand() % NPART, type) : 0;
			}
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				bool const edge = x < 4 || x >= XRES - 4 || y < 5 || y >= YRES - 4;
				if (!edge && Rand() % 32)
					continue;
				Pixels want, got;
				ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
					if (SET.has[(*pmap)[ny][nx] & 0xFF])
						want.emplace_back(nx, ny);
					return false;
				});
				uint64_t const m = precheck::SquareInside(x, y) ? precheck::MarkInSquare(*pmap, x, y, SET)
																: MarkMembersNearEdge(*pmap, x, y, SET);
				VisitMarkedEntries(m, *pmap, x, y, [&](uint32_t entry, int nx, int ny, int rx, int ry) {
					EXPECT_EQ(entry, (*pmap)[ny][nx]);
					EXPECT_EQ(nx - x, rx);
					EXPECT_EQ(ny - y, ry);
					got.emplace_back(nx, ny);
					return false;
				});
				ASSERT_EQ(got, want) << "at " << x << "," << y;
				if (precheck::SquareInside(x, y))
				{
					// The same by asking each element present once.
					got.clear();
					VisitMarkedEntries(precheck::MarkByElement(*pmap, x, y, [](int t) { return SET.has[t]; }), *pmap, x,
						y, [&](uint32_t, int nx, int ny, int, int) {
							got.emplace_back(nx, ny);
							return false;
						});
					ASSERT_EQ(got, want) << "by element at " << x << "," << y;
				}
				checked++;
				marked += !got.empty();
			}
	}
	EXPECT_GT(marked, checked / 2);
}

// The record types of the 24 neighbours come from the records the entries point to, never
// from the entries' type bytes; empty pixels count as the particle's own record and the
// centre is left out. Each element is reported once by AnyOtherThan, the own one never,
// and MarkOtherThan marks the accepted ones on their pixels.
TEST(NeighbourPrecheck, RecordTypesAreReadFromTheRecords)
{
	auto grid = std::make_unique<Grid>();
	Map* const pmap = &grid->m;
	std::vector<Particle> parts(512);
	fenmoss::SeedRandom(23);
	static const int kinds[] = {0, PT_FIRE, PT_FIRE, PT_FIRE, PT_OIL, PT_GAS, PT_WOOD, PT_SMKE, PT_GUNP, 255};
	for (int round = 0; round < 200; round++)
	{
		for (Particle& p : parts)
			p.type = kinds[Rand() % 10];
		int const x = 2 + Rand() % (XRES - 4), y = 3 + Rand() % (YRES - 5);
		int const self = Rand() % 512;
		for (int ry = -2; ry <= 2; ry++)
			for (int rx = -2; rx <= 2; rx++)
			{
				// A type byte that often disagrees with the record; now and then an empty pixel.
				int const d = Rand() % 4;
				(*pmap)[y + ry][x + rx] = d == 0 ? 0 : PMAP(Rand() % 512, d == 1 ? PT_FIRE : Rand() % 256);
			}
		int want[256] = {};
		for (int ry = -2; ry <= 2; ry++)
			for (int rx = -2; rx <= 2; rx++)
				if (rx || ry)
				{
					uint32_t const e = (*pmap)[y + ry][x + rx];
					want[parts[e ? ID(e) : self].type]++;
				}
		precheck::NeighbourRecordTypes const types(parts.data(), *pmap, x, y, self);
		int const own = parts[self].type;
		std::vector<int> visited;
		EXPECT_FALSE(types.AnyOtherThan(own, [&](int t) {
			visited.push_back(t);
			return false;
		}));
		std::vector<int> others;
		for (int t = 0; t < 256; t++)
		{
			ASSERT_EQ(std::popcount(types.Of(t)), want[t]) << "element " << t << " round " << round;
			if (want[t] && t != own)
				others.push_back(t);
		}
		std::sort(visited.begin(), visited.end());
		EXPECT_EQ(visited, others) << "round " << round;

		// MarkOtherThan puts each accepted neighbour on its own square bit, so a scan over
		// the marks visits exactly those pixels in scan order.
		auto wanted = [](int t) { return t == PT_OIL || t == PT_WOOD || t == PT_GUNP || t == 255; };
		uint64_t wantMarks = 0;
		for (int ry = -2; ry <= 2; ry++)
			for (int rx = -2; rx <= 2; rx++)
			{
				uint32_t const e = (*pmap)[y + ry][x + rx];
				int const t = parts[e ? ID(e) : self].type;
				if ((rx || ry) && t != own && wanted(t))
					wantMarks |= 1ull << SquareBit(rx, ry);
			}
		EXPECT_EQ(types.MarkOtherThan(own, wanted), wantMarks) << "round " << round;
	}
}
}
