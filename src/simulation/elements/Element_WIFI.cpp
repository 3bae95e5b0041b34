/*
 * Carries sparks between distant transmitters that share a channel. The temperature selects a pair
 * of flags in sim->wireless. While flag 0 is clear, a nearby spark raises flag 1; while flag 0 is
 * set, idle conductors nearby are sparked.
 */
#include "simulation/elements/Elements.h"

#include <cmath>

#include "simulation/elements/ElementCommon.h"

Element_WIFI::Element_WIFI()
{
	Identifier = "DEFAULT_PT_WIFI";
	Name = "WIFI";
	Colour = 0x40A060;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Wireless transmitter, color coded.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 15.0f;
	HighPressureTransition = PT_BRMT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_WIFI::update;
	Graphics = &Element_WIFI::graphics;
}

// The channel follows the temperature: 100 K per channel, 295.15 K on channel 3.
int Element_WIFI::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// 295.15 K gives 2.22 + 1 = 3.22, cut to channel 3; anything below 73.15 K ends up on channel
	// 0.
	float channel = (self.temp - 73.15f) * 0.01f + 1.0f;
	// Limited before the conversion, so any temperature a script sets names a real channel.
	if (!(channel >= 0.0f))
		channel = 0.0f;
	else if (channel > float(CHANNELS - 1))
		channel = float(CHANNELS - 1);
	// NaN fails the >= test above and becomes 0, so the index lies between 0 and CHANNELS - 1.
	self.tmp = int(channel);
	int32_t(&c)[2] = sim->wireless[self.tmp];

	ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		int const j = ID(r);
		Particle& p = parts[j];
		if (!c[0])
		{
			if (rt == PT_SPRK && p.ctype != PT_NSCN && p.life >= 3)
			{
				c[1] = 1;
				sim->wirelessPending = 2;
			}
		}
		else if ((rt == PT_PSCN || rt == PT_NSCN || rt == PT_INWR) && p.life == 0)
		{
			// The conductor's type is saved in ctype because its own type becomes PT_SPRK.
			p.ctype = rt;
			sim->ChangePartType(j, nx, ny, PT_SPRK);
			p.life = 4;
		}
		return false;
	});
	return 0;
}

int Element_WIFI::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// 0.0628 is about a hundredth of a full turn, and the offsets 2 and 4 spread the three
	// colours. Channel 3 gives q = 0.188 and red 151.
	float const q = float(cpart->tmp) * 0.0628f;
	*colR = int(std::sin(double(q)) * 127.0 + 128.0);
	*colG = int(std::sin(double(q + 2.0f)) * 127.0 + 128.0);
	*colB = int(std::sin(double(q + 4.0f)) * 127.0 + 128.0);
	*pixelMode |= EFFECT_DBGLINES;
	return 0;
}
