#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simulation/Simulation.h"

// A simulation to test against; the object is far too big for the stack. The helpers below
// are what the test binaries' own worlds share; each adds what only its tests need.
struct World
{
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();

	// Creates an element the ordinary way; returns its index or -1.
	int put(int type, int x, int y) { return sim->CreatePart(-1, x, y, type); }
	void step(int frames = 1)
	{
		for (int k = 0; k < frames; k++)
			sim->Step();
	}
	Particle& part(int i) { return sim->parts[i]; }
	uint32_t map(int x, int y) const { return sim->partMap[y][x]; }
	uint32_t energy(int x, int y) const { return sim->energyMap[y][x]; }

	// A particle of element t at (x, y); fails the test when it cannot be made.
	int at(int t, int x, int y)
	{
		int const i = put(t, x, y);
		EXPECT_GE(i, 0) << "element " << t << " at " << x << "," << y;
		return i;
	}
	// A conductor of element ct at (x, y) carrying a spark of this life.
	int spark(int ct, int x, int y, int life)
	{
		int const i = at(ct, x, y);
		sim->ChangePartType(i, x, y, PT_SPRK);
		part(i).ctype = ct;
		part(i).life = life;
		return i;
	}
	// Every pixel of the rectangle (x0, y0)..(x1, y1), corners included, row by row.
	void fill(int type, int x0, int y0, int x1, int y1)
	{
		for (int y = y0; y <= y1; y++)
			for (int x = x0; x <= x1; x++)
				put(type, x, y);
	}

	int typeAt(int x, int y) const { return TYP(map(x, y)); }
	Particle& partAt(int x, int y) { return part(ID(map(x, y))); }
	// The pressure of the cell holding pixel (x, y).
	float& pressureAt(int x, int y) { return sim->airPressure[(y / CELL) * XCELLS + x / CELL]; }
	// Live particles of element t.
	int count(int t) const
	{
		int n = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			n += sim->parts[i].type == t;
		return n;
	}

	// The eight-neighbour census the update loop hands an update function; a neighbour
	// outside the world counts as empty.
	void census(int x, int y, int t, int& empty, int& other) const
	{
		empty = 0;
		other = 0;
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
			{
				if (!dx && !dy)
					continue;
				int const nx = x + dx, ny = y + dy;
				uint32_t const e = (nx >= 0 && nx < XRES && ny >= 0 && ny < YRES) ? sim->partMap[ny][nx] : 0;
				if (!e)
					empty++;
				if (TYP(e) != t)
					other++;
			}
	}
	// Runs update function fn (particle i's own when null) once on particle i, as the update
	// loop would, with the given neighbour counts; fails the test when there is none.
	int runUpdate(int i, int emptyNeighbours, int otherNeighbours, UpdateFunc fn = nullptr)
	{
		Particle& p = part(i);
		if (!fn)
			fn = sim->elements[p.type].Update;
		EXPECT_NE(fn, nullptr) << "element " << p.type << " has no update function";
		if (!fn)
			return 0;
		return fn(sim.get(), i, PixelOf(p.x), PixelOf(p.y), emptyNeighbours, otherNeighbours, sim->parts, sim->partMap);
	}
	// Particle i's update with empty neighbour counts, so each rule is seen on its own.
	int update(int i, int otherNeighbours = 0) { return runUpdate(i, 0, otherNeighbours); }
	// Particle i's update (or fn) with the census the update loop would hand it.
	int updateCounted(int i, UpdateFunc fn = nullptr)
	{
		Particle& p = part(i);
		int empty, other;
		census(PixelOf(p.x), PixelOf(p.y), p.type, empty, other);
		return runUpdate(i, empty, other, fn);
	}
};

// Every live particle in the world sits in the map it belongs to, under its own index.
inline ::testing::AssertionResult MapsMatchParticles(const Simulation& sim)
{
	for (int i = 0; i <= sim.lastActiveIndex; i++)
	{
		Particle const& p = sim.parts[i];
		if (!p.type)
			continue;
		int const x = PixelOf(p.x), y = PixelOf(p.y);
		bool const energy = sim.elements[p.type].Properties & TYPE_ENERGY;
		uint32_t const entry = energy ? sim.energyMap[y][x] : sim.partMap[y][x];
		if (entry != PMAP(i, p.type))
			return ::testing::AssertionFailure() << "particle " << i << " of type " << p.type << " has entry "
												 << entry;
	}
	return ::testing::AssertionSuccess();
}

// Every entry of both maps names a live particle of the entry's type on that pixel. Some
// removals (the life pass, a portal swallowing a moving particle, a few elements ending
// themselves) only empty the slot in place and leave its entry and the slot for the next map
// rebuild: such an entry may name an empty slot on its pixel, but never a slot that creation
// could hand out again. Fire melting snow or ice changes only the record in the same way.
inline int lastX, lastY; // the pixel of the last entry found wrong
inline ::testing::AssertionResult MapEntriesNameLiveParticles(const Simulation& sim)
{
	std::vector<bool> free(NPART, false);
	for (int i = sim.freeIndex, n = 0; i >= 0 && i < NPART && n < NPART; i = sim.parts[i].life, n++)
		free[size_t(i)] = true;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			for (uint32_t const entry : {sim.partMap[y][x], sim.energyMap[y][x]})
			{
				if (!entry)
					continue;
				int const i = ID(entry);
				if (i >= NPART)
					return ::testing::AssertionFailure() << "entry " << entry << " at " << x << "," << y;
				Particle const& p = sim.parts[i];
				bool const emptiedInPlace = p.type == 0 && !free[size_t(i)];
				// Fire melts snow and ice in the record only.
				bool const meltedInPlace = p.type == PT_WATR && (TYP(entry) == PT_SNOW || TYP(entry) == PT_ICEI);
				if ((p.type != TYP(entry) && !emptiedInPlace && !meltedInPlace) || PixelOf(p.x) != x ||
					PixelOf(p.y) != y)
					return lastX = x, lastY = y, ::testing::AssertionFailure()
						<< "entry at " << x << "," << y << " names particle " << i << " of type " << TYP(entry)
						<< ", which is of type " << p.type << " at " << PixelOf(p.x) << "," << PixelOf(p.y)
						<< (free[size_t(i)] ? ", a free slot" : "");
			}
	return ::testing::AssertionSuccess();
}
