#include "simulation/Simulation.h"

#include "common/Random.h"

// Surface normals come with the photon optics; until then no surface is ever found, so a
// blocked energy particle is removed (a neutron stays) and a photon meeting glass is removed.
int Simulation::FindSurfaceNormal(int t, float x, float y, float dx, float dy, float& nx, float& ny)
{
	return 0;
}

int Simulation::WavelengthBin(int& ctype)
{
	if (!ctype)
		return -1;
	int lo = 30, hi = 0;
	for (int b = 0; b < 30; b++)
		if (ctype & (1 << b))
		{
			if (b < lo)
				lo = b;
			hi = b;
		}
	if (hi - lo <= 4)
		return (lo + hi) >> 1;
	// Keep one random band of five wavelengths of the spectrum.
	int const s = lo + Rand() % (hi - lo - 3);
	ctype &= 0x1F << s;
	return s + 2;
}

// The glow and Cherenkov photons come with the photon optics.
void Simulation::EmitGlowPhoton(int i)
{
}

void Simulation::EmitCherenkovPhoton(int i)
{
}
