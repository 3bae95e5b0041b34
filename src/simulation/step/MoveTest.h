#pragma once

#include <array>
#include <cstdint>

#include "simulation/Simulation.h"

// The move test, inline for the movement code of the update loop, which asks it for every
// step of every moving particle. It only reads the world, so asking twice gives the same
// answer as asking once.
namespace loop
{
// Where in the wall map the row of cells of each pixel row starts: a table read instead of
// the multiply, for the cell test of every move tried.
inline constexpr std::array<uint16_t, YRES> wallRowStart = [] {
	std::array<uint16_t, YRES> start{};
	for (int y = 0; y < YRES; y++)
		start[y] = uint16_t(y / CELL * XCELLS);
	return start;
}();
static_assert((YCELLS - 1) * XCELLS < 65536);

// Table value 3: decided by the occupant's state (q its particle, o its element).
inline int ResolveDeferred(const Simulation& sim, int t, int o, const Particle& q, int x, int y)
{
	if ((t == PT_ELEC || t == PT_PHOT) && o == PT_LCRY)
		return q.life > 5 ? 2 : 0;
	if (o == PT_INVIS)
	{
		float const p = sim.airPressure[(unsigned(y) / CELL) * XCELLS + unsigned(x) / CELL];
		return (p > 4.0f || p < -4.0f) ? 2 : 0;
	}
	if (o == PT_PVOD)
	{
		if (q.life != 10)
			return 0; // unpowered
		return q.ctype == 0 ? 1 : ((t == q.ctype) ^ (q.tmp & 1));
	}
	if (o == PT_VOID)
		return q.ctype == 0 ? 1 : ((t == q.ctype) ^ (q.tmp & 1));
	return 3;
}

// What wall w of cell (cx, cy) leaves of the move value v.
inline int WallVeto(const Simulation& sim, int t, int o, int v, int w, int cx, int cy)
{
	Element const& mover = sim.elements[t];
	switch (w)
	{
	case WL_CONDUCTIVE_WALL:
	case WL_WALL:
	case WL_AIRONLY_WALL:
		return 0;
	case WL_EWALL:
		return sim.electricMap[cy][cx] ? v : 0;
	case WL_LIQUID_WALL:
		return mover.Falldown == 2 ? v : 0;
	case WL_POWDER_WALL:
		return mover.Falldown == 1 ? v : 0;
	case WL_EHOLE:
		if (sim.electricMap[cy][cx] || ((mover.Properties | sim.elements[o].Properties) & TYPE_SOLID))
			return v;
		return 2;
	case WL_GAS_WALL:
		return (mover.Properties & TYPE_GAS) ? v : 0;
	case WL_ENERGY_WALL:
		return (mover.Properties & TYPE_ENERGY) ? v : 0;
	default:
		return v;
	}
}

// Simulation::TestMoveRaw for a pixel (x, y) inside the world.
inline int MoveTest(const Simulation& sim, int t, int x, int y, uint32_t* out)
{
	uint32_t e = sim.partMap[y][x];
	if (e)
		e = (e & ~0xFFu) | uint32_t(sim.parts[ID(e)].type & 0xFF);
	if (out)
		*out = e;
	if (unsigned(t) >= unsigned(PT_NUM))
		return 0;
	int const o = TYP(e);
	int v = sim.moveRules[t][o];
	if (v == 3)
		v = ResolveDeferred(sim, t, o, sim.parts[ID(e)], x, y);
	// A pixel of the world: the division needs no sign fix, and the row of cells is the
	// table's.
	int const cx = unsigned(x) / CELL;
	if (int const w = (&sim.wallMap[0][0])[wallRowStart[y] + cx])
		return WallVeto(sim, t, o, v, w, cx, int(unsigned(y) / CELL));
	return v;
}


// The move test's answer is 0, for MoveRefused when the table alone does not decide it.
bool MoveTestRefuses(const Simulation& sim, int t, int x, int y);

// Whether the table row `rules` refuses the occupant of map entry e, by its element read from
// its record (not the map's type byte) as the move test does, without a branch on an empty
// pixel. This decides the move test in a cell without a wall.
inline bool TableRefuses(const Simulation& sim, const uint8_t* rules, uint32_t e)
{
	int const o = sim.parts[ID(e)].type & 0xFF & -int(e != 0);
	return !rules[o];
}

// Whether the move test answers 0 for element t (0 < t < PT_NUM, its row of the table
// given) at (x, y) inside the world. Most often the table refuses outright in a cell without
// a wall.
inline bool MoveRefused(const Simulation& sim, const uint8_t* rules, int t, int x, int y)
{
	if (TableRefuses(sim, rules, sim.partMap[y][x]) && !(&sim.wallMap[0][0])[wallRowStart[y] + unsigned(x) / CELL])
		return true;
	return MoveTestRefuses(sim, t, x, y);
}

// The same for any t, for movers whose tries are often allowed (beside space or other
// matter): in a cell without a wall the table decides either way, unless its value waits for
// the occupant's state (3).
inline bool MoveRefused(const Simulation& sim, int t, int x, int y)
{
	if (unsigned(t) >= unsigned(PT_NUM))
		return true;
	uint32_t const e = sim.partMap[y][x];
	int const v = sim.moveRules[t][sim.parts[ID(e)].type & 0xFF & -int(e != 0)];
	if (!(&sim.wallMap[0][0])[wallRowStart[y] + unsigned(x) / CELL] && v != 3)
		return v == 0;
	return MoveTestRefuses(sim, t, x, y);
}
}
