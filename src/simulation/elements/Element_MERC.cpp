/*
 * Models a conducting liquid whose volume follows its temperature. Each update works out how many
 * extra volumes the particle may hold, then sheds the surplus into empty pixels or absorbs
 * neighbouring mercury, and last levels the load with random neighbours. A particle with tmp n
 * stands for n + 1 volumes, and the steps move volumes about without changing their sum.
 */
#include "simulation/elements/Elements.h"

#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

Element_MERC::Element_MERC()
{
	Identifier = "DEFAULT_PT_MERC";
	Name = "MERC";
	Colour = 0x736B6D;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 91;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Mercury. Volume changes with temperature, Conductive.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_MERC::update;
}

// tmp counts the extra volumes a particle holds; hot mercury holds fewer, so it spreads out.
int Element_MERC::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& m = parts[i];
	// Scripts may set any temperature; the volume rule needs one it can divide by.
	float const temp = m.temp >= 0.0f ? (m.temp <= MAX_TEMP ? m.temp : MAX_TEMP) : 0.0f;
	// At 295.15 this is 10000 / 296.15 - 1, cut to 32. The remainder 10000 % 296 = 232 then makes
	// it 33 in about 232 of 296 updates, so the limit varies smoothly on average.
	int maxtmp = int(10000.0f / (temp + 1.0f) - 1.0f);
	int const whole = int(temp) + 1;
	if (Rand() % whole < 10000 % whole)
		maxtmp++;

	if (m.tmp >= maxtmp)
	{
		// Each empty pixel takes one volume, and the limit is tested again each time. tmp drops
		// only once the new particle exists, so a refused creation loses nothing.
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			if (m.tmp > maxtmp && m.tmp > 0 && !pmap[ny][nx])
			{
				int const n = sim->CreatePart(-1, nx, ny, PT_MERC);
				if (n >= 0)
				{
					m.tmp--;
					parts[n].temp = m.temp;
					parts[n].tmp = 0;
				}
			}
			return false;
		});
	}
	else
	{
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const r = pmap[ny][nx];
			if (TYP(r) != PT_MERC || m.tmp >= maxtmp)
				return false;
			Particle const& q = parts[ID(r)];
			// The absorbed particle counts as a volume itself, hence the strict comparison: 3 and
			// 4 extra merge into 8, which must not exceed maxtmp.
			if (Rand() < 10791 && int64_t(m.tmp) + q.tmp < maxtmp)
			{
				m.tmp = sat_clamp(int64_t(m.tmp) + q.tmp + 1);
				sim->KillPart(ID(r));
			}
			return false;
		});
	}

	// Even out the volumes with random neighbours.
	for (int k = 0; k < 4; k++)
	{
		int nx, ny;
		if (!RandomNeighbour<2>(x, y, nx, ny))
			continue;
		uint32_t const r = pmap[ny][nx];
		if (TYP(r) != PT_MERC)
			continue;
		Particle& q = parts[ID(r)];
		if (q.tmp < m.tmp && m.tmp > 0)
		{
			int64_t const d = int64_t(m.tmp) - q.tmp;
			// Half of a difference of 1 would round to 0, so that single volume moves whole. With
			// 10 and 3, d is 7 and 3 move, leaving 7 and 6.
			int64_t const moved = d == 1 ? 1 : d / 2;
			q.tmp = sat_clamp(q.tmp + moved);
			m.tmp = sat_clamp(m.tmp - moved);
		}
	}
	return 0;
}
