#include "simulation/AirField.h"

#include <cmath>
#include <cstring>

AirField::AirField(Simulation* owner) :
	simulation(owner),
	airMode(0),
	wallMap(nullptr),
	electricMap(nullptr),
	fanVelocityX(nullptr),
	fanVelocityY(nullptr)
{
	// Cleared masks block nothing, which is right for the first air step of a world without walls.
	std::memset(blocksAir, 0, sizeof(blocksAir));
	std::memset(blocksHeat, 0, sizeof(blocksHeat));
	MakeKernel();
}

void AirField::MakeKernel()
{
	float const c = 0.61934704f;
	for (int dy = -1; dy <= 1; dy++)
		for (int dx = -1; dx <= 1; dx++)
		{
			int const d2 = dx * dx + dy * dy;
			float const w = d2 == 0 ? 1.0f : (d2 == 1 ? 0.13533528f : 0.018315639f);
			kernel[dy + 1][dx + 1] = c * w;
		}
}

void AirField::Update()
{
	// The air step arrives with the air field's own issue; until then the air stands still.
}

void AirField::UpdateAmbientHeat()
{
	// Likewise the ambient-heat step.
}

void AirField::Clear()
{
	std::memset(velocityX, 0, sizeof(velocityX));
	std::memset(velocityY, 0, sizeof(velocityY));
	std::memset(pressure, 0, sizeof(pressure));
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			ambientHeat[y][x] = 295.15f;
}

void AirField::Invert()
{
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			pressure[y][x] = -pressure[y][x];
			velocityX[y][x] = -velocityX[y][x];
			velocityY[y][x] = -velocityY[y][x];
		}
}
