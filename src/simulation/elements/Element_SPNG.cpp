/*
 * Soaks up watery neighbours and stores them as a count in the particle's life. Each update first
 * soaks or leaks, then evens the count out with another sponge nearby, and last lets fire or heat
 * turn stored water into steam. The steps share life and run in that order, so water taken in this
 * frame can already boil off. The graphics method reads the same count to darken the colour.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "simulation/elements/ElementCommon.h"


Element_SPNG::Element_SPNG()
{
	Identifier = "DEFAULT_PT_SPNG";
	Name = "SPNG";
	Colour = 0xFFBE30;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "A sponge, absorbs water.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 2730.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SPNG::update;
	Graphics = &Element_SPNG::graphics;
}

int Element_SPNG::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	int const held = self.life;
	float const pressure = CellAt(sim->airPressure, x, y);

	// A sponge holding 50 or more takes the other branch even in calm, cool air, so it leaks
	// whenever there is room.
	if (held < 50 && pressure >= -3.0f && pressure <= 3.0f && self.temp <= 374.0f)
	{
		// Soak: the fuller the sponge, the smaller the chance.
		// 64 bits: a script may have set any life; 200 x held + 500 is never 0.
		int64_t const odds = int64_t(held) * 10000 / 50 + 500;
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const e = pmap[ny][nx];
			// life grows during this scan while odds stays fixed, so the limit is tested again for
			// each neighbour.
			if (!e || self.life > 49)
				return false;
			int const r = ID(e);
			switch (TYP(e))
			{
			case PT_WATR:
			case PT_DSTW:
			case PT_FRZW:
				// A dry sponge has odds 500 and always absorbs; at 49 held they are 10300, about
				// one chance in 20.
				if (Rand() % odds < 500)
				{
					self.life++;
					sim->KillPart(r);
				}
				break;
			case PT_SLTW:
				if (Rand() % odds < 50)
				{
					self.life++;
					// Three times in four the salt is lost with the water, otherwise it stays
					// behind as a particle.
					if (Rand() & 3)
						sim->KillPart(r);
					else
						sim->ChangePartType(r, nx, ny, PT_SALT);
				}
				break;
			case PT_CBNW:
				if (Rand() % odds < 100)
				{
					self.life++;
					sim->ChangePartType(r, nx, ny, PT_CO2);
				}
				break;
			case PT_PSTE:
				if (Rand() % odds < 20)
				{
					self.life++;
					sim->CreatePart(r, nx, ny, PT_CLST);
				}
				break;
			default:
				break;
			}
			return false;
		});
	}
	else
	{
		// Full, squeezed or hot: give water back into free space.
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			// CreatePart comes last in the test, so water is made only if some is held, and paid
			// for only if it appeared.
			if (!pmap[ny][nx] && self.life > 0 && sim->CreatePart(-1, nx, ny, PT_WATR) >= 0)
				self.life--;
			return false;
		});
	}

	for (int k = 0; k < 9; k++)
	{
		int nx, ny;
		if (!RandomNeighbour<2>(x, y, nx, ny))
			continue;
		uint32_t const e = pmap[ny][nx];
		if (TYP(e) != PT_SPNG)
			continue;
		Particle& other = parts[ID(e)];
		// Only the wetter sponge starts an exchange, and the break allows it one per frame.
		if (other.life < self.life && self.life > 0)
		{
			ShareDifference(self.life, other.life);
			break;
		}
	}

	// Fire around a wet sponge burns down and boils water off.
	int surplus = 0;
	int fires = 0;
	if (self.life > 0)
	{
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const e = pmap[ny][nx];
			if (TYP(e) != PT_FIRE)
				return false;
			fires++;
			Particle& fire = parts[ID(e)];
			if (fire.life > 60)
				fire.life -= fire.life / 60;
			else if (fire.life > 2)
				fire.life--;
			return false;
		});
		if (fires > 0)
		{
			// Integer division: 30 becomes 20, while 3 or less is left for the steam step.
			if (self.life > 3)
				self.life -= self.life / 3;
			surplus = fires == 1 ? 1 : fires / 2;
		}
	}
	if (!fires && self.temp < 374.0f)
		return 0;

	// Steam, 20 K cooler for every particle given off.
	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		// Heat is not tested again inside the scan: at 400 K with three free pixels and enough
		// water, the steam leaves at 400, 380 and 360 K.
		if (pmap[ny][nx] || self.life <= 0)
			return false;
		int const j = sim->CreatePart(-1, nx, ny, PT_WTRV);
		if (j >= 0)
		{
			self.life--;
			parts[j].temp = self.temp;
			self.temp -= 20.0f;
			surplus--;
		}
		return false;
	});
	// Water the fire should have driven off but that found no free pixel is lost without steam.
	if (surplus > 0)
		self.life = std::max(0, self.life - surplus);
	return 0;
}

int Element_SPNG::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Darker the wetter.
	int const water = std::clamp(cpart->life, -100000, 100000); // a script may set any life
	*colR = std::max(*colR - 15 * water, 50);
	*colG = std::max(*colG - 15 * water, 50);
	*colB = std::max(*colB - 15 * water, 20);
	return 0;
}
