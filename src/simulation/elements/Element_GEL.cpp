/*
 * A liquid that soaks up water, with its wetness kept in tmp from 0 to 100. For each occupied cell
 * within two pixels, update first lets the gel absorb or exchange water, then applies a clinging
 * force that draws the two together. Wetness feeds back into both: it lowers the odds of
 * absorbing, and at 100 it ends the pull. Graphics turns the same tmp into colour.
 */
#include "simulation/elements/Elements.h"

#include <algorithm>

#include "simulation/elements/ElementCommon.h"


Element_GEL::Element_GEL()
{
	Identifier = "DEFAULT_PT_GEL";
	Name = "GEL";
	Colour = 0xFF9900;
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
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Gel. A liquid with variable viscosity and heat conductivity";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_GEL::update;
	Graphics = &Element_GEL::graphics;
}

int Element_GEL::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (self.tmp > 100)
		self.tmp = 100;
	if (self.tmp < 0)
		self.tmp = 0;
	// The wetter the gel, the less it takes in.
	int const chance = self.tmp * 10 + 500;

	// The odds are fixed for the whole scan, but the tmp < 100 tests see each gain at once. At tmp
	// 0 (chance 500) plain water is taken every time; at 50 (chance 1000) half the time.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const e = pmap[ny][nx];
		if (!e)
			return false;
		int const rt = TYP(e), r = ID(e);
		Particle& n = parts[r];

		if ((rt == PT_WATR || rt == PT_DSTW || rt == PT_FRZW) && self.tmp < 100 && Rand() % chance < 500)
		{
			self.tmp++;
			sim->KillPart(r);
		}
		switch (rt)
		{
		case PT_PSTE:
			if (self.tmp < 100 && Rand() % chance < 20)
			{
				self.tmp++;
				sim->CreatePart(r, nx, ny, PT_CLST);
			}
			break;
		case PT_SLTW:
			if (self.tmp < 100 && Rand() % chance < 50)
			{
				self.tmp++;
				if ((Rand() & 3) == 0)
					sim->ChangePartType(r, nx, ny, PT_SALT);
				else
					sim->KillPart(r);
			}
			break;
		case PT_CBNW:
			if (self.tmp < 100 && Rand() % chance < 100)
			{
				self.tmp++;
				sim->ChangePartType(r, nx, ny, PT_CO2);
			}
			break;
		case PT_SPNG:
			// Each move passes one unit between gel and sponge, so the sum is kept. Gel 5 beside
			// sponge 2 becomes 4 and 3, then rests.
			if (self.tmp < 100 && self.tmp <= n.life)
			{
				self.tmp++;
				n.life--;
			}
			if (n.life < self.tmp - 1) // this way round a script's extreme life cannot overflow
			{
				n.life++;
				self.tmp--;
			}
			break;
		case PT_GEL:
			// A gap of 2 or more is needed, or a single unit would hop back and forth.
			if (n.tmp < self.tmp - 1)
			{
				n.tmp++;
				self.tmp--;
			}
			break;
		default:
			break;
		}

		// Clinging: a particle removed above still holds its position, and still pulls.
		float const dx = self.x - n.x;
		float const dy = self.y - n.y;
		float const d2 = dx * dx + dy * dy;
		// Leaving here for touching cells also avoids the zero divisor that d2 = 0.25 would give
		// below.
		if (d2 <= 1.5f)
			return false;
		// Falling elements are held only by direct neighbours; gel and the rest over the square.
		if (rt != PT_GEL && sim->elements[rt].Falldown != 0 && (rx == -2 || rx == 2 || ry == -2 || ry == 2))
			return false;
		float const ratio = (d2 - 0.5f) / (d2 + (d2 - 0.5f));
		// The ratio is below one half, so the force is negative and points towards the neighbour:
		// d2 of 4 gives about -0.17. The whole-number tmp / 100 keeps the factor at 5 up to 99 and
		// makes it 0 at 100.
		float force = float((double(ratio) - 0.5) * double(5 - (self.tmp / 100) * 5));
		if (sim->elements[rt].State == ST_LIQUID)
			force = float(double(force) * 0.1);
		self.vx += dx * force;
		self.vy += dy * force;
		if ((sim->elements[rt].Properties & TYPE_PART) || rt == PT_GOO)
		{
			n.vx -= dx * force;
			n.vy -= dy * force;
		}
		return false;
	});
	return 0;
}

// A tmp of 0 gives (255, 186, 0) and 100 gives (70, 71, 173). The clamp keeps the products inside
// an int.
int Element_GEL::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// Orange when dry, grey-blue when saturated.
	int const water = std::clamp(cpart->tmp, -100000, 100000); // a script may set any tmp
	*colR = water * -223 / 120 + 255;
	*colG = water * -138 / 120 + 186;
	*colB = water * 208 / 120;
	return 0;
}
