/*
 * Runs a cellular automaton in lockstep. Each update reads the current states in tmp and writes
 * the next state to its own ctype, so the order in which wires are updated does not matter. PSCN
 * sparks feed heads in, and heads spark neighbouring NSCN.
 */
#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"

Element_WIRE::Element_WIRE()
{
	Identifier = "DEFAULT_PT_WIRE";
	Name = "WIRE";
	Colour = 0xFFCC00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 250;
	Description = "WireWorld wires.";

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

	Update = &Element_WIRE::update;
	Graphics = &Element_WIRE::graphics;
}

// WireWorld: tmp is this generation's state (0 conductor, 1 head, 2 tail); ctype collects the
// next one, which the update loop copies into tmp before the next frame's updates.
int Element_WIRE::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& w = parts[i];
	// A head becomes a tail; a tail or a conductor gets 0, which the rules below may raise to 1.
	w.ctype = w.tmp == 1 ? 2 : 0;
	int heads = 0;
	bool const stop = ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = pmap[ny][nx];
		// For an empty pixel this refers to parts[0], but q is read only in the SPRK and WIRE
		// cases.
		Particle const& q = parts[ID(r)];
		switch (TYP(r))
		{
		case PT_SPRK:
			if (q.life == 3 && q.ctype == PT_PSCN)
			{
				// Overrides the rule for any state. Returning true ends the scan, so later
				// neighbours are not visited.
				w.ctype = 1;
				return true;
			}
			break;
		case PT_NSCN:
			if (w.tmp == 1)
				sim->CreatePart(-1, nx, ny, PT_SPRK);
			break;
		case PT_WIRE:
			// Counted for a conductor only, so heads stays 0 for a head or a tail.
			if (q.tmp == 1 && w.tmp == 0)
				heads++;
			break;
		default:
			break;
		}
		return false;
	});
	if (!stop && (heads == 1 || heads == 2))
		w.ctype = 1;
	return 0;
}

int Element_WIRE::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Drawn from ctype, the next state, rather than from tmp.
	switch (cpart->ctype)
	{
	case 0:
		*colR = 255;
		*colG = 204;
		*colB = 0;
		break;
	case 1:
		*colR = 50;
		*colG = 100;
		*colB = 255;
		break;
	case 2:
		*colR = 255;
		*colG = 100;
		*colB = 50;
		break;
	default:
		break;
	}
	return 0;
}
