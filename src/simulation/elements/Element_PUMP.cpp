/*
 * Drives air pressure towards a value set by the particle's own temperature while it is powered.
 * Each update counts the power down, limits the temperature, eases five air cells towards the
 * target and then passes the power state to neighbouring pumps. The life field ties these steps
 * together: it gates the pumping and also sets the brightness of the drawn pixel.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_PUMP::Element_PUMP()
{
	Identifier = "DEFAULT_PT_PUMP";
	Name = "PUMP";
	Colour = 0x0A0A3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Changes pressure to its temp when activated. (use HEAT/COOL).";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_PUMP::update;
	Graphics = &Element_PUMP::graphics;
}

namespace
{
// The pump's temperature is its pressure target, kept within -256..256.
void ClampPumpTemperature(Particle& p)
{
	// With 273.15 as zero pressure, 529.15 gives 256 and 17.15 gives -256.
	if (p.temp >= 529.15f)
		p.temp = 529.15f;
	if (p.temp <= 17.15f)
		p.temp = 17.15f;
}
}

int Element_PUMP::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	CountDownPower(p);
	// Only the exact value 10 counts as on. The check follows the countdown, so it sees this
	// frame's value.
	if (p.life != 10)
		return 0;
	ClampPumpTemperature(p);
	for (int rx = -1; rx <= 1; rx++)
		for (int ry = -1; ry <= 1; ry++)
		{
			// Skips the diagonals, leaving the pump's own cell and the four beside it.
			if (rx && ry)
				continue;
			int const px = x + rx, py = y + ry;
			if (px < CELL || px >= XRES - CELL || py < CELL + 1 || py >= YRES - CELL)
				continue;
			// The offsets step whole air cells, not pixels. The border check above keeps the cell
			// index inside the grid.
			float& pressure = sim->airPressure[(y / CELL + ry) * XCELLS + x / CELL + rx];
			// Closes a tenth of the gap per update: at 373.15 the target is 100, so pressure 0
			// becomes 10, then 19.
			pressure += 0.1f * ((p.temp - 273.15) - pressure);
		}
	SpreadPower(sim, i, x, y, PT_PUMP);
	return 0;
}

int Element_PUMP::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*colB = sat_clamp(*colB + int64_t(std::min(cpart->life, 10)) * 19);
	return 0;
}
