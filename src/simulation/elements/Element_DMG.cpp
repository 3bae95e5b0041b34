/*
 * Implements a charge that waits until a particle it does not ignore comes within two cells, then
 * removes itself and strikes a disc of radius 25. Particles in the disc are thrown outwards
 * together with the air, and those with a broken form are turned into it or removed. Inert filters
 * the trigger, while BrokenForm helps choose the result.
 */
#include "simulation/elements/Elements.h"

#include <cmath>

#include "simulation/elements/ElementCommon.h"

Element_DMG::Element_DMG()
{
	Identifier = "DEFAULT_PT_DMG";
	Name = "DMG";
	Colour = 0x88FF88;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "DMG.";

	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_DMG::update;
	Graphics = &Element_DMG::graphics;
}

namespace
{
// What a blast breaks a material into when the material has no pressure transition of its own.
int BrokenForm(int t)
{
	switch (t)
	{
	case PT_BMTL: return PT_BRMT;
	case PT_GLAS: return PT_BGLA;
	case PT_COAL: return PT_BCOL;
	case PT_QRTZ: return PT_PQRT;
	// An unlisted type comes back unchanged, which the blast reads as nothing to break.
	default: return t;
	}
}

bool Inert(int t)
{
	// Consulted for the trigger alone; the blast still pushes these types.
	return t == PT_EMBR || t == PT_DMG || t == PT_DMND || t == PT_CLNE || t == PT_PCLN || t == PT_BCLN;
}
}

int Element_DMG::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	bool const triggered = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		return r && !Inert(TYP(r));
	});
	if (!triggered)
		return 0;

	sim->KillPart(i);
	for (int ry = -25; ry <= 25; ry++)
		for (int rx = -25; rx <= 25; rx++)
		{
			int const nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
				continue;
			// The distance is cut to a whole number first, so (25, 7) at 25.96 is still inside
			// while (10, 24) at exactly 26 is out.
			if (int(std::sqrt(double(rx * rx + ry * ry))) > 25)
				continue;
			uint32_t const r = pmap[ny][nx];
			if (!r)
				continue;
			int const j = ID(r);
			Particle& p = parts[j];
			// The push has the same strength at any distance: at offset (3, 4) it adds 4.2 to vx
			// and 5.6 to vy.
			float const a = float(std::atan2(double(ry), double(rx)));
			float const c = std::cos(a), s = std::sin(a);
			p.vx += c * 7.0f;
			p.vy += s * 7.0f;
			CellAt(sim->airVelocityX, nx, ny) += c * 7.0f;
			CellAt(sim->airVelocityY, nx, ny) += s * 7.0f;
			CellAt(sim->airPressure, nx, ny) += 1.0f;

			int const t = TYP(r);
			if (!t)
				continue;
			// No pressure is compared here, so one blast applies the transition at once. A value
			// of 0 is accepted and means removal; one outside the element range falls back to
			// BrokenForm.
			int const h = sim->elements[t].HighPressureTransition;
			int const to = h >= 0 && h < PT_NUM ? h : BrokenForm(t);
			if (to == t)
				continue;
			// A transition to nothing (or to an element that is switched off) removes the
			// particle; changing its type to 0 would leave a dead entry in the map.
			if (!to || !sim->elements[to].Enabled)
				sim->KillPart(j);
			else
				sim->ChangePartType(j, nx, ny, to);
		}
	return 1;
}

int Element_DMG::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*pixelMode |= PMODE_FLARE;
	return 1;
}
