/*
 * Takes a firework through stages held in tmp: 0 waits for a flame, 1 flies, 2 or more bursts.
 * Lighting it sets life as the fuse, which PROP_LIFE_DEC runs down, and kicks it against gravity.
 * When the fuse is out, tmp becomes 2 and the following update calls Burst, which throws embers
 * and removes the particle. The burst colours come from a table built at compile time, which
 * BurstColour also hands out by index.
 */
#include "simulation/elements/Elements.h"

#include <array>
#include <cmath>

#include "simulation/elements/ElementCommon.h"

Element_FIRW::Element_FIRW()
{
	Identifier = "DEFAULT_PT_FIRW";
	Name = "FIRW";
	Colour = 0xFFA040;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.2f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fireworks!";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_FIRW::update;
	Graphics = &Element_FIRW::graphics;
}

namespace
{
// The rainbow runs through these entries; between two of them one channel changes, linearly.
struct Anchor
{
	int entry;
	int r, g, b;
};
// Entries must rise strictly from 0 to 199. Two equal ones would make steps zero and divide by
// zero in Between, and a gap at either end would leave table entries at 0.
constexpr Anchor anchors[] = {{0, 255, 0, 255}, {20, 135, 0, 255}, {40, 1, 0, 255}, {41, 0, 0, 255},
	{60, 0, 124, 255}, {80, 0, 254, 255}, {81, 0, 255, 255}, {100, 0, 255, 128}, {120, 0, 255, 0},
	{140, 130, 255, 0}, {159, 255, 255, 0}, {160, 255, 253, 0}, {180, 255, 121, 0}, {199, 255, 0, 0}};

// Integer interpolation rounded to the nearest value; the negative case is mirrored because
// integer division cuts toward zero. From 255 to 135 in 20 steps, step 1 gives d = -120, then
// -(260 / 40) = -6, so 249.
constexpr int Between(int from, int to, int step, int steps)
{
	int const d = (to - from) * step;
	return from + (d >= 0 ? (2 * d + steps) / (2 * steps) : -((-2 * d + steps) / (2 * steps)));
}

constexpr std::array<uint32_t, 200> BuildRainbow()
{
	std::array<uint32_t, 200> table{};
	for (size_t a = 0; a + 1 < std::size(anchors); a++)
	{
		Anchor const& p = anchors[a];
		Anchor const& q = anchors[a + 1];
		int const steps = q.entry - p.entry;
		// Runs up to and including steps, so that entry 199 is filled. Inner anchors are written
		// twice, with the same value both times.
		for (int k = 0; k <= steps; k++)
			table[p.entry + k] = uint32_t(Between(p.r, q.r, k, steps) << 16 | Between(p.g, q.g, k, steps) << 8 |
				Between(p.b, q.b, k, steps));
	}
	return table;
}

constexpr std::array<uint32_t, 200> rainbow = BuildRainbow();

bool Ignites(int t)
{
	return t == PT_FIRE || t == PT_PLSM || t == PT_THDR;
}

// Kick against gravity with the given speed. Without any gravity (a script may set Gravity to
// 0) the random direction of the launch stands in, so the speed stays finite.
void Launch(Particle& p, float gx, float gy, float fallbackX, float fallbackY, float speed)
{
	float const length2 = gx * gx + gy * gy;
	if (length2 > 0.0f)
	{
		// Dividing by the length leaves only the direction of gravity, so strong gravity does not
		// launch faster. With gravity (0, 0.1) and speed 8, f is 80 and vy drops by 8.
		float const f = speed / std::sqrt(length2);
		p.vx -= gx * f;
		p.vy -= gy * f;
	}
	else
	{
		p.vx -= fallbackX * speed;
		p.vy -= fallbackY * speed;
	}
}
}

uint32_t Element_FIRW::BurstColour(int entry)
{
	// An index outside 0 to 199 gives 0 instead of a read past the table.
	return entry >= 0 && entry < 200 ? rainbow[entry] : 0;
}

int Element_FIRW::Burst(Simulation* sim, int i, int x, int y, uint32_t colour)
{
	Particle* const parts = sim->parts;
	for (int n = 0; n < 40; n++)
	{
		int const np = sim->CreatePart(-3, x, y, PT_EMBR);
		// An ember that could not be created is skipped, so a burst may have fewer than 40.
		if (np == -1)
			continue;
		Particle& e = parts[np];
		// Speeds run from 2.0 to 4.95 and angles over a full turn. Half the firework's own
		// velocity is added, so the burst drifts along its flight.
		float const speed = float(Rand() % 60 + 40) * 0.05f;
		float const angle = float(Rand() % 6284) * 0.001f;
		e.vx = std::cos(angle) * speed + 0.5f * parts[i].vx;
		e.vy = std::sin(angle) * speed + 0.5f * parts[i].vy;
		e.ctype = int32_t(colour);
		e.tmp = 1;
		e.life = Rand() % 40 + 70;
		e.dcolour = parts[i].dcolour;
		e.temp = float(Rand() % 500 + 5750);
	}
	CellAt(sim->airPressure, x, y) += 8.0f;
	// Must follow the loop, which still reads the velocity and dcolour of particle i.
	sim->KillPart(i);
	return 1;
}

int Element_FIRW::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (self.tmp >= 2)
		return Burst(sim, i, x, y, rainbow[Rand() % 200]);
	if (self.tmp == 1)
	{
		if (self.life <= 0)
			self.tmp = 2; // bursts at the next update
		else
			self.flags &= ~FLAG_STAGNANT;
		return 0;
	}

	bool const lit = ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		return r && Ignites(parts[ID(r)].type);
	});
	if (!lit)
		return 0;
	float const g = sim->elements[PT_FIRW].Gravity;
	float gx, gy;
	sim->GravityAt(x, y, g, 1.0f, gx, gy);
	float upX = 0.0f, upY = 1.0f;
	if (gx * gx + gy * gy < 0.001f)
	{
		// Hardly any gravity: a random direction, so fireworks still fly in zero gravity.
		float const a = float(Rand() % 6284) * 0.001f;
		upX = std::sin(a);
		upY = std::cos(a);
		gx += upX * 0.5f * g;
		gy += upY * 0.5f * g;
	}
	self.tmp = 1;
	int const m = Rand() % 10;
	self.life = m + 20;
	// The same draw sets fuse and speed, so a longer flight is also a faster one: m = 0 gives life
	// 20 and speed 8, m = 9 gives 29 and 9.8.
	Launch(self, gx, gy, upX, upY, float(m + 40) * 0.2f);
	return 0;
}

int Element_FIRW::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	if (cpart->tmp > 0)
		*pixelMode |= PMODE_GLOW;
	return 0;
}
