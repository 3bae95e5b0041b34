/*
 * Drives a free-flying particle that changes the matter next to it. The update scans the
 * neighbours and, by their type, slows the neutron, splits or converts the neighbour, or lets the
 * neutron be absorbed; fission also runs the fire element's update on it. Deuterium bursts go
 * through CreateRandomAround, which fills particle slots directly and so has to keep the free
 * list, maps and type counts right itself.
 */
#include "simulation/elements/Elements.h"

#include <cstdint>

#include "common/Maths.h"
#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_NEUT::Element_NEUT()
{
	Identifier = "DEFAULT_PT_NEUT";
	Name = "NEUT";
	Colour = 0x20E0FF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Neutrons. Interact with matter in odd ways.";

	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_NEUT::update;
	Graphics = &Element_NEUT::graphics;
}

namespace
{
// The fire element's update, run on the neutron itself after a fission: it sets its
// flammable neighbours alight. Reached through the element table, so it is whatever
// the fire element does.
inline void Burn(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	// An element may have a null Update, so it is tested before the call.
	if (UpdateFunc const fire = sim->elements[PT_FIRE].Update)
		fire(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
}
}

int Element_NEUT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	// Read once before the scan, so pressure added by a fission does not raise the odds for the
	// neighbours that follow in this pass.
	int const pressure = sat_int(CellAt(sim->airPressure, x, y));
	bool killed = false;
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const j = ID(r);
		int const t = TYP(r);
		Particle& o = parts[j];
		// Water and ice moderate the neutron.
		if (t == PT_WATR || t == PT_ICEI || t == PT_SNOW)
		{
			// Applied per neighbour: eight of them leave about 96% of the speed. There is no
			// return here, so water goes on to the switch as well.
			p.vx *= 0.995f;
			p.vy *= 0.995f;
		}
		// At pressure 0 the chance is 3 in 1000, at 97 it is 100 in 1000, and at -3 or below it is
		// nil.
		if (t == PT_PLUT && Rand() % 1000 < pressure + 3)
		{
			// Fission: the plutonium splits into uranium or molten plutonium, or becomes
			// another neutron carried along.
			if (Rand() % 100 < 33)
			{
				bool const uranium = Rand() % 3 == 0;
				sim->CreatePart(j, nx, ny, uranium ? PT_URAN : PT_LAVA);
				// o refers to slot j, so from here on it is the newly created particle that is
				// being changed.
				o.temp = MAX_TEMP;
				if (!uranium)
				{
					o.tmp = 100;
					// Records what the lava is made of, so that it can freeze back into plutonium.
					o.ctype = PT_PLUT;
				}
			}
			else
			{
				sim->CreatePart(j, nx, ny, PT_NEUT);
				// Must follow CreatePart: it scales the velocity slot j has now and adds this
				// neutron's own.
				o.vx = 0.25f * o.vx + p.vx;
				o.vy = 0.25f * o.vy + p.vy;
			}
			CellAt(sim->airPressure, x, y) += 10.0f;
			Burn(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
			return false;
		}
		// Stored life raises the odds: life 500 at pressure 0 gives 5 + 0 + 4, or 9 in 1000.
		if (t == PT_DEUT && Rand() % 1000 < o.life / 100 + pressure + 4)
		{
			// The product is taken in 64 bits because a large life times 500 would overflow an
			// int. Life 2 adds 1000 to the temperature.
			float const temp = clamp_float(float(int64_t(o.life) * 500) + o.temp, MIN_TEMP, MAX_TEMP);
			// Life and temperature are used before KillPart gives the slot up. The deuterium goes
			// even when fewer neutrons than asked for could be made.
			CreateRandomAround(sim, o.life, nx, ny, 0.0f, 0.0f, temp, PT_NEUT);
			sim->KillPart(j);
			return false;
		}
		if (t == PT_GUNP && Rand() % 1000 < 15)
		{
			sim->ChangePartType(j, nx, ny, PT_DUST);
			return false;
		}
		if (t == PT_DYST)
		{
			if (Rand() % 1000 < 15)
				sim->ChangePartType(j, nx, ny, PT_YEST);
			return false;
		}
		if (t == PT_YEST)
		{
			// Certain on contact, while the way back from PT_DYST has a chance of 15 in 1000.
			sim->ChangePartType(j, nx, ny, PT_DYST);
			return false;
		}
		// t was read before any change, so a neighbour moves one step per visit: PT_NITR becomes
		// PT_DESL now, and PT_GAS at a later one at the earliest.
		switch (t)
		{
		case PT_WATR:
			if (Rand() % 100 < 15)
				sim->ChangePartType(j, nx, ny, PT_DSTW);
			break;
		case PT_PLEX:
			if (Rand() % 1000 < 15)
				sim->ChangePartType(j, nx, ny, PT_GOO);
			break;
		case PT_NITR:
			if (Rand() % 1000 < 15)
				sim->ChangePartType(j, nx, ny, PT_DESL);
			break;
		case PT_DESL:
			if (Rand() % 1000 < 15)
				sim->ChangePartType(j, nx, ny, PT_GAS);
			break;
		case PT_PLNT:
		case PT_COAL:
			if (Rand() % 100 < 5)
				sim->CreatePart(j, nx, ny, PT_WOOD);
			break;
		case PT_DUST:
			if (Rand() % 100 < 5)
				sim->ChangePartType(j, nx, ny, PT_FWRK);
			break;
		case PT_FWRK:
			// A firework told to launch.
			if (Rand() % 100 < 5)
				o.ctype = PT_DUST;
			break;
		case PT_ACID:
			if (Rand() % 100 < 5)
				sim->CreatePart(j, nx, ny, PT_ISOZ);
			break;
		case PT_TTAN:
			if (Rand() % 100 < 5)
			{
				sim->KillPart(i);
				// Carries the neutron's death out of the lambda, so that update can return 1.
				killed = true;
				return true;
			}
			break;
		case PT_EXOT:
			if (Rand() % 100 < 5)
				o.life = 1500;
			break;
		default:
			break;
		}
		return false;
	});
	return killed ? 1 : 0;
}

// Makes a burst of particles on one pixel, about one for each 50 of c. Returns -1 for a bad
// position or type, and also when the slots run out midway, in which case those already made stay.
int Element_NEUT::CreateRandomAround(Simulation* sim, int c, int x, int y, float vx, float vy, float temp, int type)
{
	if (x < 0 || y < 0 || x >= XRES || y >= YRES || type < 1 || type > 255 || !sim->elements[type].Enabled)
		return -1;
	int n = c / 50;
	if (n < 1)
		n = 1;
	// The count stays within 1 and 340: c of 20 gives 1, 500 gives 10, and 17000 or more gives
	// 340.
	if (n > 340)
		n = 340;
	bool const energy = sim->elements[type].Properties & TYPE_ENERGY;
	for (int k = 0; k < n; k++)
	{
		int const i = sim->freeIndex;
		if (i < 0 || i >= NPART)
			return -1;
		Particle& p = sim->parts[i];
		// A free slot's life holds the index of the next free one, so the list head must move on
		// before life is overwritten below.
		sim->freeIndex = p.life;
		// Keeps lastActiveIndex at or above each slot in use.
		if (i > sim->lastActiveIndex)
			sim->lastActiveIndex = i;

		p.x = float(x);
		p.y = float(y);
		p.type = type;
		p.life = Rand() % 480 + 480;
		float const angle = (Rand() % 360) * 0.01745328f;
		// Speeds run from about 1.008 to 2.008, in a direction picked in whole degrees.
		float const speed = (Rand() % 128 + 128) * 0.007874016f;
		SetPolarVelocity(p, speed, angle);
		p.ctype = 0;
		p.temp = temp;
		p.tmp = 0;
		// A free slot keeps what its last particle left there.
		p.tmp2 = 0;
		p.flags = 0;
		p.dcolour = 0;
		p.pressureMemory[0] = 0.0f;
		p.pressureMemory[1] = 0.0f;
		if (energy)
		{
			// The map names one particle per pixel, so the first of the burst is entered and the
			// rest share the pixel unlisted.
			if (!sim->energyMap[y][x])
				sim->energyMap[y][x] = PMAP(i, type);
		}
		else if (type != PT_STKM && type != PT_STKM2 && !sim->partMap[y][x])
			sim->partMap[y][x] = PMAP(i, type);
		sim->typeCounts[type]++;
		// Added per particle, so a burst of 10 raises the pressure by 60.
		CellAt(sim->airPressure, x, y) += 6.0f;
	}
	return 0;
}

int Element_NEUT::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Nothing is read from cpart, so the glow is the same for each neutron.
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 120, 10, 80, 120);
	return 1;
}
