/*
 * Advances the world by one frame and rebuilds the per-pixel particle maps. While running, Step
 * updates air, gravity and the flash, rebuilds the maps, refreshes the air masks from the walls,
 * then updates the particles and counts frameStep down. Paused with frameStep at 0, it does only
 * the colour cycle and the rebuild.
 */
#include "simulation/Simulation.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "simulation/AirField.h"
#include "simulation/GravityField.h"

void Simulation::Step()
{
	bool const running = !paused || frameStep != 0;
	if (running)
	{
		airField->Update();
		if (ambientHeatEnable)
			airField->UpdateAmbientHeat();
		if (gravityField->enabled)
		{
			gravityField->Exchange();
			// The exchange swaps buffers, so the grid pointers are re-read.
			gravityX = gravityField->forceX;
			gravityY = gravityField->forceY;
			gravityMagnitude = gravityField->magnitude;
			gravityMass = gravityField->mass;
			if (gravityWallChanged)
			{
				gravityField->BuildMask();
				gravityWallChanged = false;
			}
		}
		// The flash fades by a twenty-fifth plus 2, so 100 drops to 94. The constant 2 lets small
		// values reach the end, and the clamp turns 1 - 2 into 0.
		if (empFlash > 0)
			empFlash = empFlash - empFlash / 25 - 2;
		if (empFlash < 0)
			empFlash = 0;
	}

	// Runs while paused too, so creation keeps varying powder colours.
	sandColour = int(20.0 * std::sin(double(float(sandColourCounter)) * (std::numbers::pi / 180.0)));
	sandColourCounter++;

	// Map rebuild, also while paused: edits made meanwhile show in the maps and creation finds
	// free slots.
	RebuildParticleMaps();

	if (!running)
		return;

	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			// The charge counts down before the E-wall test, so an E-wall cell at 1 reaches 0 and
			// blocks air again in this same pass.
			if (electricMap[cy][cx] > 0)
				electricMap[cy][cx]--;
			uint8_t const w = wallMap[cy][cx];
			bool const unpoweredEwall = w == WL_EWALL && electricMap[cy][cx] == 0;
			bool const blocksAir = w == WL_CONDUCTIVE_WALL || w == WL_WALL || unpoweredEwall;
			airField->blocksAir[cy][cx] = blocksAir ? 1 : 0;
			airField->blocksHeat[cy][cx] = (blocksAir || w == WL_GRAVITY_WALL) ? 1 : 0;
		}

	UpdateParticles();

	if (frameStep > 0)
		frameStep--;
}

// Later slots win a pixel, except that FILT and INVIS never displace anything.
void Simulation::RebuildParticleMaps()
{
	std::memset(partMap, 0, sizeof(partMap));
	std::memset(stackCount, 0, sizeof(stackCount));
	std::memset(energyMap, 0, sizeof(energyMap));
	partCount = 0;
	int const last = lastActiveIndex;
	int lastFree = -1;
	int lastLive = 0;
	for (int i = 0; i <= last; i++)
	{
		int const t = parts[i].type;
		if (t == 0)
		{
			// Free slots form a list through their life fields: with 0 and 2 live, 1 and 3 free,
			// freeIndex is 1, parts[1].life is 3 and parts[3].life is 4.
			if (lastFree < 0)
				freeIndex = i;
			else
				parts[lastFree].life = i;
			lastFree = i;
			continue;
		}
		int const x = PixelOf(parts[i].x);
		int const y = PixelOf(parts[i].y);
		if (x >= 0 && x < XRES && y >= 0 && y < YRES)
		{
			if (elements[t].Properties & TYPE_ENERGY)
				energyMap[y][x] = PMAP(i, t);
			else
			{
				if ((t != PT_FILT && t != PT_INVIS) || !partMap[y][x])
					partMap[y][x] = PMAP(i, t);
				if (t != PT_EMBR && t != PT_THDR && t != PT_PLSM && t != PT_FIGH)
					stackCount[y][x]++;
			}
		}
		partCount++;
		lastLive = i;
	}
	// The list runs on into the slots past the last visited one, which must already be linked; -1
	// ends it when no slot follows.
	int const chainEnd = last >= NPART - 1 ? -1 : last + 1;
	if (lastFree < 0)
		freeIndex = chainEnd;
	else
		parts[lastFree].life = chainEnd;
	lastActiveIndex = lastLive;
}
