#include "simulation/Simulation.h"

#include "common/Random.h"

// The old phase rules of the water family, oil, gas and diesel, run after the element's
// own update while legacy mode is on. The rule set follows the element the particle had on
// entry, even after the particle has changed.
int Element::legacyUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	if (!InWorld(x, y))
		return 0;
	int const t = parts[i].type;
	float const pressure = sim->airPressure[(y / CELL) * XCELLS + x / CELL];

	// The 5 x 5 block column by column, own pixel and pixel row 0 left out.
	auto forEachNeighbour = [&](auto&& visit) {
		for (int dx = -2; dx <= 2; dx++)
			for (int dy = -2; dy <= 2; dy++)
			{
				if (!dx && !dy)
					continue;
				int const nx = x + dx, ny = y + dy;
				if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				uint32_t const r = pmap[ny][nx];
				if (r)
					visit(r, nx, ny);
			}
	};

	switch (t)
	{
	case PT_WATR:
	case PT_DSTW:
		forEachNeighbour([&](uint32_t r, int, int) {
			if ((TYP(r) == PT_FIRE || TYP(r) == PT_LAVA) && Rand() % 10 == 0)
				sim->ChangePartType(i, x, y, PT_WTRV);
		});
		break;
	case PT_SLTW:
		forEachNeighbour([&](uint32_t r, int, int) {
			if ((TYP(r) == PT_FIRE || TYP(r) == PT_LAVA) && Rand() % 10 == 0)
				sim->ChangePartType(i, x, y, (Rand() & 3) ? PT_WTRV : PT_SALT);
		});
		break;
	case PT_ICEI:
		forEachNeighbour([&](uint32_t r, int nx, int ny) {
			if ((TYP(r) == PT_WATR || TYP(r) == PT_DSTW) && Rand() % 1000 == 0)
			{
				sim->ChangePartType(i, x, y, PT_ICEI);
				sim->ChangePartType(ID(r), nx, ny, PT_ICEI);
			}
		});
		break;
	case PT_SNOW:
		forEachNeighbour([&](uint32_t r, int nx, int ny) {
			bool const water = TYP(r) == PT_WATR || TYP(r) == PT_DSTW;
			if (water && Rand() % 1000 == 0)
			{
				sim->ChangePartType(i, x, y, PT_ICEI);
				sim->ChangePartType(ID(r), nx, ny, PT_ICEI);
			}
			if (water && Rand() % 1000 <= 14)
				sim->ChangePartType(i, x, y, PT_WATR);
		});
		break;
	case PT_WTRV:
		forEachNeighbour([&](uint32_t r, int nx, int ny) {
			int const o = TYP(r);
			if ((o == PT_WATR || o == PT_DSTW || o == PT_SLTW) && Rand() % 1000 == 0)
			{
				sim->ChangePartType(i, x, y, PT_WATR);
				sim->ChangePartType(ID(r), nx, ny, PT_WATR);
			}
			if ((o == PT_SNOW || o == PT_ICEI) && Rand() % 1000 == 0)
			{
				sim->ChangePartType(i, x, y, PT_WATR);
				if (Rand() % 1000 == 0)
					sim->ChangePartType(ID(r), nx, ny, PT_WATR);
			}
		});
		if (pressure > 4.0f)
			sim->ChangePartType(i, x, y, PT_DSTW);
		break;
	case PT_OIL:
		if (pressure < -6.0f)
			sim->ChangePartType(i, x, y, PT_GAS);
		break;
	case PT_GAS:
		if (pressure > 6.0f)
			sim->ChangePartType(i, x, y, PT_OIL);
		break;
	case PT_DESL:
		if (pressure > 12.0f)
		{
			sim->ChangePartType(i, x, y, PT_FIRE);
			parts[i].life = Rand() % 50 + 120;
		}
		break;
	default:
		break;
	}
	return 0;
}
