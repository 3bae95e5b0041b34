/*
 * Runs a liquid that dyes its surroundings and turns photons into electrons. The update spreads
 * dcolour to neighbours, then handles a photon on its own pixel; the drawing takes its colour from
 * ctype instead, so the two colours are independent. Heat leads to the solid and cold to the gas,
 * at limits that match those in the records of PT_BIZRS and PT_BIZRG.
 */
#include "simulation/elements/Elements.h"

#include <cmath>

#include "simulation/elements/ElementCommon.h"


Element_BIZR::Element_BIZR()
{
	Identifier = "DEFAULT_PT_BIZR";
	Name = "BIZR";
	Colour = 0x00FF77;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 295.15f;
	HeatConduct = 29;
	Description = "Bizarre... contradicts the normal state changes.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	// Above 400 it becomes the solid and below 100 the gas. Those two turn back at the same
	// figures, so a change to either number has to be made on both sides.
	HighTemperature = 400.0f;
	HighTemperatureTransition = PT_BIZRS;
	LowTemperature = 100.0f;
	LowTemperatureTransition = PT_BIZRG;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
}

namespace
{
// Keeps all three phases out of the dyeing, so touching bizarre matter does not blend its own
// colours together.
bool Bizarre(int t)
{
	return t == PT_BIZR || t == PT_BIZRG || t == PT_BIZRS;
}
}

int Element_BIZR::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	uint32_t const own = parts[i].dcolour;
	if (own)
	{
		// Dye the neighbours: each byte moves about 5% of the way towards our own.
		ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const e = pmap[ny][nx];
			if (!e || Bizarre(TYP(e)))
				return false;
			uint32_t& theirs = parts[ID(e)].dcolour;
			uint32_t mixed = 0;
			for (int shift = 0; shift < 32; shift += 8)
			{
				float const a = float((own >> shift) & 0xFF);
				float const b = float((theirs >> shift) & 0xFF);
				// From 0 towards 255 a byte first becomes 12, since 12.75 is truncated. Truncation
				// also stops the climb early: 236 gives 236.95 and stays 236. The weights add up
				// to one, so a result fits its byte and cannot spill into the next.
				mixed |= uint32_t(a * 0.050000012f + b * 0.95f) << shift;
			}
			theirs = mixed;
			return false;
		});
	}
	// A photon on our pixel turns into an electron.
	uint32_t photon = sim->energyMap[y][x];
	// The energy map is tried first and the ordinary map is the fallback, so a photon is found in
	// whichever of them holds it.
	if (TYP(photon) != PT_PHOT)
		photon = pmap[y][x];
	if (TYP(photon) == PT_PHOT)
	{
		sim->ChangePartType(ID(photon), x, y, PT_ELEC);
		// Cleared so that the electron does not carry over the value the photon had.
		parts[ID(photon)].ctype = 0;
	}
	return 0;
}

int Element_BIZR::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The colour comes from the colour set, not the element; moving particles glow in it.
	WavelengthColour(cpart->ctype, *colR, *colG, *colB);
	double const speedX = std::fabs(double(cpart->vx)), speedY = std::fabs(double(cpart->vy));
	// Sideways speed scales the colour while vertical speed adds the same amount to each channel:
	// with speeds 2 and 1, a red of 200 gives 2 * 40 + 1 = 81. At rest no fire is added.
	if (speedX + speedY > 0.0)
	{
		*fireA = 255;
		*fireR = TruncSat(speedX * (*colR / 5) + speedY);
		*fireG = TruncSat(speedX * (*colG / 5) + speedY);
		*fireB = TruncSat(speedX * (*colB / 5) + speedY);
		*pixelMode |= FIRE_ADD;
	}
	return 0;
}
