/*
 * Eats into neighbours up to two pixels away, with life serving as the acid's strength. An update
 * scans them first and then, if the acid survived, passes strength on to weaker acid; the drawing
 * turns the same life into brightness. Some neighbours change the acid itself into another
 * element. The update returns 1 only when the scan has killed the particle.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"


Element_ACID::Element_ACID()
{
	Identifier = "DEFAULT_PT_ACID";
	Name = "ACID";
	Colour = 0xED55FF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 40;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 10;

	Temperature = 295.15f;
	HeatConduct = 34;
	Description = "Dissolves almost everything.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_DEADLY;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_ACID::update;
	Graphics = &Element_ACID::graphics;
}

int Element_ACID::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// The scan keeps judging with the acid's rules even after it has turned into FIRE or CAUS.
	bool const removed = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const e = pmap[ny][nx];
		if (!e)
			return false;
		int const rt = TYP(e), r = ID(e);
		switch (rt)
		{
		case PT_ACID:
		case PT_CAUS:
			return false;
		case PT_GUNP:
		case PT_NITR:
		case PT_PLEX:
		case PT_RBDM:
		case PT_LRBD:
			// Life drops to 4 here, so the next neighbour in this scan to reach the hardness test
			// kills the particle whichever way the roll goes.
			sim->ChangePartType(i, x, y, PT_FIRE);
			self.life = 4;
			sim->ChangePartType(r, nx, ny, PT_FIRE);
			parts[r].life = 4;
			return false;
		case PT_WTRV:
			if (Rand() % 250 == 0)
			{
				sim->ChangePartType(i, x, y, PT_CAUS);
				self.life = Rand() % 50 + 25;
				sim->KillPart(r);
			}
			return false;
		case PT_CLNE:
		case PT_PCLN:
			if (self.life <= 50)
			{
				sim->KillPart(i);
				return true;
			}
			return false;
		default:
			break;
		}
		int const hardness = sim->elements[rt].Hardness;
		// Hardness is a chance in a thousand: 30 succeeds in about 3% of tries, 0 in none. Below
		// life 50 the acid dies on either outcome; at exactly 50 a winning roll can still dissolve
		// the neighbour, while a losing one kills the acid.
		if (Rand() % 1000 < hardness)
		{
			if (self.life < 50)
			{
				sim->KillPart(i);
				return true;
			}
			// Glass midway shields what lies behind it.
			if (sim->TypeBetween(i, r, PT_GLAS) == PT_GLAS)
				return false;
			self.life = sat_sub(self.life, 1);
			// Hardness 30 heats the acid by (60 - 30) * 7 = 210, and 60 or more adds nothing. The
			// 64-bit arithmetic keeps extreme values from overflowing.
			self.temp += float(std::max<int64_t>(0, (60 - int64_t(hardness)) * 7)); // a script may set any hardness
			sim->KillPart(r);
		}
		else if (self.life <= 50)
		{
			sim->KillPart(i);
			return true;
		}
		return false;
	});
	if (removed)
		return 1;

	// Strength flows to weaker acid nearby, two tries a frame.
	for (int k = 0; k < 2; k++)
	{
		int nx, ny;
		if (!RandomNeighbour<2>(x, y, nx, ny))
			continue;
		uint32_t const e = pmap[ny][nx];
		if (TYP(e) != PT_ACID)
			continue;
		Particle& other = parts[ID(e)];
		if (other.life < self.life && self.life > 0)
			ShareDifference(self.life, other.life);
	}
	return 0;
}

int Element_ACID::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Stronger acid is drawn brighter.
	int s = 3 * (std::min(std::max(cpart->life, 49), 75) - 49);
	// Life 49 or less gives zero, raised to 1 so that spent acid still gets a slight tint. Life 60
	// gives 3 * 11 = 33, and 75 or more stops at 78.
	if (!s)
		s = 1;
	*colR += 4 * s;
	*colG += s;
	*colB += 2 * s;
	*pixelMode |= PMODE_BLUR;
	return 0;
}
