#include "simulation/GravityField.h"

#include <cmath>
#include <cstring>

#include "simulation/Simulation.h"

namespace
{
constexpr int CELLS = XCELLS * YCELLS;

float* NewGrid()
{
	return new float[CELLS]();
}
}

GravityField::GravityField() :
	previousMass(NewGrid()),
	workerMass(NewGrid()),
	workerForceX(NewGrid()),
	workerForceY(NewGrid()),
	workerMagnitude(NewGrid()),
	changed(0),
	mask(new uint32_t[CELLS]()),
	mass(NewGrid()),
	magnitude(NewGrid()),
	forceY(NewGrid()),
	forceX(NewGrid()),
	wallMap(nullptr),
	enabled(0)
{
}

GravityField::~GravityField()
{
	delete[] previousMass;
	delete[] workerMass;
	delete[] workerForceX;
	delete[] workerForceY;
	delete[] workerMagnitude;
	delete[] mask;
	delete[] mass;
	delete[] magnitude;
	delete[] forceY;
	delete[] forceX;
}

void GravityField::Exchange()
{
	// The worker and its hand-over arrive with the gravity field's own issue.
}

void GravityField::BuildMask()
{
	// Shielding arrives with the gravity field's own issue; until then forces pass everywhere.
}

void GravityField::Clear()
{
	std::memset(forceX, 0, CELLS * sizeof(float));
	std::memset(forceY, 0, CELLS * sizeof(float));
	std::memset(magnitude, 0, CELLS * sizeof(float));
	std::memset(mass, 0, CELLS * sizeof(float));
	for (int k = 0; k < CELLS; k++)
		mask[k] = 0xFFFFFFFFu;
}

void Simulation::GravityAt(int x, int y, float g, float f, float& gx, float& gy) const
{
	int const cell = (y / CELL) * XCELLS + (x / CELL);
	gx = gravityX[cell] * f;
	gy = gravityY[cell] * f;
	switch (gravityMode)
	{
	case 1: // off
		break;
	case 2: // radial, towards the centre of the world
		if (x != XRES / 2 || y != YRES / 2)
		{
			float const dx = float(x - XRES / 2);
			float const dy = float(y - YRES / 2);
			float const d = std::sqrt(dx * dx + dy * dy);
			gx -= g * dx / d;
			gy -= g * dy / d;
		}
		break;
	default: // vertical
		gy += g;
		break;
	}
}
