// Whole-world fingerprints of seeded scenes after given frames. The update loop is tuned for
// speed; these prove that a change kept every particle, map entry, air cell, counter and
// random draw exactly as it was. When a change is meant to alter behaviour (an element's
// rules, say), run with FENMOSS_PRINT_FINGERPRINTS=1 on the code that is known to be right
// and paste the printed rows over the table.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <iterator>
#include <string>

#include "common/Random.h"
#include "simulation/AirField.h"
#include "simulation/Simulation.h"

#include "scenes/Scenes.h"

namespace
{
// A fast 64-bit fingerprint; collisions are no concern, order and every bit are.
struct Fingerprint
{
	uint64_t h = 0x243F6A8885A308D3ull;

	void Word(uint64_t w)
	{
		h ^= w;
		h *= 0x9E3779B97F4A7C15ull;
		h ^= h >> 29;
	}
	void Bytes(const void* data, size_t n)
	{
		auto const* b = static_cast<const unsigned char*>(data);
		size_t k = 0;
		for (; k + 8 <= n; k += 8)
		{
			uint64_t w;
			std::memcpy(&w, b + k, 8);
			Word(w);
		}
		uint64_t tail = 0;
		std::memcpy(&tail, b + k, n - k);
		Word(tail ^ (uint64_t(n) << 56));
	}
	template <typename T>
	void Value(const T& v)
	{
		Bytes(&v, sizeof(v));
	}
};

uint64_t FingerprintOf(const Simulation& sim)
{
	Fingerprint f;
	f.Bytes(sim.parts, sizeof(sim.parts));
	f.Bytes(sim.partMap, sizeof(sim.partMap));
	f.Bytes(sim.energyMap, sizeof(sim.energyMap));
	f.Bytes(sim.stackCount, sizeof(sim.stackCount));
	constexpr size_t grid = sizeof(float) * XCELLS * YCELLS;
	f.Bytes(sim.airVelocityX, grid);
	f.Bytes(sim.airVelocityY, grid);
	f.Bytes(sim.airPressure, grid);
	f.Bytes(sim.airHeat, grid);
	f.Bytes(sim.wallMap, sizeof(sim.wallMap));
	f.Bytes(sim.electricMap, sizeof(sim.electricMap));
	f.Bytes(sim.typeCounts, sizeof(sim.typeCounts));
	f.Bytes(sim.golMap, sizeof(sim.golMap));
	f.Bytes(sim.golNeighbours, sizeof(sim.golNeighbours));
	f.Bytes(sim.portalParticles, sizeof(sim.portalParticles));
	f.Bytes(sim.wireless, sizeof(sim.wireless));
	for (StickmanState const* s : {&sim.player1, &sim.player2})
	{
		f.Value(s->command);
		f.Value(s->element);
		f.Value(s->legs);
		f.Value(s->accelerations);
		f.Value(s->spawned);
		f.Value(s->frames);
	}
	for (int32_t v : {sim.lastActiveIndex, sim.freeIndex, sim.partCount, sim.currentTick, sim.lightningCounter,
			 sim.empFlash, sim.wirelessPending, sim.forceStackingCheck, int32_t(sim.lovePresent),
			 int32_t(sim.lolzPresent), int32_t(sim.fighterCount)})
		f.Value(v);
	// The same draws in the same number leave the generator in the same state.
	f.Value(fenmoss::randomState.s0);
	f.Value(fenmoss::randomState.s1);
	return f.h;
}

// --- scene building ---

void Box(Simulation& sim, int x0, int y0, int x1, int y1, int type)
{
	for (int y = y0; y <= y1; y++)
		for (int x = x0; x <= x1; x++)
			sim.CreatePart(-1, x, y, type);
}

void WallCells(Simulation& sim, int cx0, int cy0, int cx1, int cy1, int wall)
{
	for (int cy = cy0; cy <= cy1; cy++)
		for (int cx = cx0; cx <= cx1; cx++)
			sim.wallMap[cy][cx] = uint8_t(wall);
}

// Sparks of metal every `step` pixels of row y, from x0 to x1.
void MetalSparks(Simulation& sim, int x0, int x1, int step, int y)
{
	for (int x = x0; x <= x1; x += step)
	{
		int const i = sim.CreatePart(-1, x, y, PT_SPRK);
		if (i >= 0)
			sim.parts[i].ctype = PT_METL;
	}
}

void Scatter(Simulation& sim, int type, int count)
{
	for (int placed = 0; placed < count;)
		placed += sim.CreatePart(-1, CELL + Rand() % (XRES - 2 * CELL), CELL + Rand() % (YRES - 2 * CELL), type) >= 0;
}

void FullWater(Simulation& sim)
{
	Box(sim, CELL, CELL, XRES - CELL - 1, YRES - CELL - 1, PT_WATR);
}

void FullSand(Simulation& sim)
{
	Box(sim, CELL, CELL, XRES - CELL - 1, YRES - CELL - 1, PT_SAND);
}

void FallingSand(Simulation& sim)
{
	int placed = 0;
	for (int y = CELL; y < YRES - CELL && placed < 100000; y++)
		for (int x = CELL; x < XRES - CELL && placed < 100000; x++)
			placed += sim.CreatePart(-1, x, y, PT_SAND) >= 0;
}

void Gases(Simulation& sim)
{
	Scatter(sim, PT_GAS, 30000);
	Scatter(sim, PT_CO2, 10000);
	Scatter(sim, PT_NBLE, 5000);
	Scatter(sim, PT_WTRV, 5000);
	Box(sim, 280, 300, 330, 330, PT_FIRE);
}

void GameOfLife(Simulation& sim)
{
	for (int y = CELL; y < YRES - CELL; y++)
		for (int x = CELL; x < XRES - CELL; x++)
			if (Rand() & 1)
				sim.CreatePart(-1, x, y, ((x / 100) << 8) | PT_LIFE);
	Box(sim, 300, 150, 340, 170, PT_STNE);
}

// Bands of powders, liquids and gases over lava, with ice, fire and a wall of each kind.
void Materials(Simulation& sim)
{
	sim.ambientHeatEnable = 1;
	Box(sim, 20, 10, 120, 60, PT_SNOW);
	Box(sim, 130, 10, 230, 60, PT_DUST);
	Box(sim, 240, 10, 340, 60, PT_SAND);
	Box(sim, 350, 10, 450, 60, PT_SALT);
	Box(sim, 460, 10, 560, 60, PT_STNE);
	Box(sim, 20, 120, 300, 200, PT_WATR);
	Box(sim, 60, 140, 90, 170, PT_ICEI);
	Box(sim, 310, 120, 400, 200, PT_SLTW);
	Box(sim, 410, 120, 470, 200, PT_NITR);
	Box(sim, 480, 120, 520, 200, PT_LNTG);
	Box(sim, 530, 100, 600, 200, PT_GAS);
	Box(sim, 20, 300, 590, 320, PT_DSTW);
	Box(sim, 20, 360, 590, 375, PT_LAVA);
	Box(sim, 100, 250, 140, 270, PT_COAL);
	Box(sim, 100, 240, 140, 245, PT_FIRE);
	Box(sim, 200, 240, 230, 250, PT_PLSM);
	Box(sim, 250, 230, 290, 260, PT_GUNP);
	Box(sim, 250, 262, 290, 264, PT_FIRE);
	WallCells(sim, 10, 22, 20, 24, WL_STREAMLINE);
	WallCells(sim, 30, 22, 40, 24, WL_LIQUID_WALL);
	WallCells(sim, 45, 22, 55, 24, WL_POWDER_WALL);
	WallCells(sim, 60, 22, 70, 24, WL_GAS_WALL);
	WallCells(sim, 75, 22, 85, 24, WL_EHOLE);
	WallCells(sim, 90, 22, 100, 24, WL_WALL);
	WallCells(sim, 105, 22, 115, 24, WL_ABSORB_WALL);
	WallCells(sim, 120, 22, 130, 24, WL_FAN);
	for (int cy = 22; cy <= 24; cy++)
		for (int cx = 120; cx <= 130; cx++)
		{
			sim.fanVelocityX[cy][cx] = 0.4f;
			sim.fanVelocityY[cy][cx] = -0.6f;
		}
	WallCells(sim, 135, 22, 145, 24, WL_DETECTOR);
	WallCells(sim, 20, 70, 30, 72, WL_EWALL);
	WallCells(sim, 100, 5, 102, 12, WL_AIRONLY_WALL);
	WallCells(sim, 40, 40, 44, 44, WL_GRAVITY_WALL);
}

// Sparks running along metal into water, semiconductors, a switch and conductive walls.
void Electronics(Simulation& sim)
{
	for (int x = 50; x < 550; x++)
		sim.CreatePart(-1, x, 100, PT_METL);
	for (int x = 50; x < 550; x += 50)
		sim.CreatePart(-1, x, 101, PT_BTRY);
	Box(sim, 100, 102, 200, 140, PT_WATR);
	Box(sim, 220, 101, 260, 103, PT_PSCN);
	Box(sim, 270, 101, 310, 103, PT_NSCN);
	Box(sim, 320, 101, 360, 103, PT_SWCH);
	Box(sim, 400, 150, 500, 152, PT_METL);
	WallCells(sim, 100, 40, 120, 40, WL_CONDUCTIVE_WALL);
	WallCells(sim, 121, 40, 125, 40, WL_EWALL);
	WallCells(sim, 126, 40, 130, 40, WL_CONDUCTOR);
	Box(sim, 398, 159, 402, 161, PT_METL);
	MetalSparks(sim, 400, 500, 20, 153);
	int const s = sim.CreatePart(-1, 404, 164, PT_SPRK);
	if (s >= 0)
		sim.parts[s].ctype = PT_METL;
}

// Radial gravity pulling liquids and powders towards the centre.
void RadialGravity(Simulation& sim)
{
	sim.gravityMode = 2;
	Box(sim, 40, 40, 140, 140, PT_WATR);
	Box(sim, 460, 240, 560, 340, PT_WATR);
	Box(sim, 460, 40, 560, 100, PT_SAND);
	Box(sim, 40, 280, 120, 340, PT_SLTW);
	Box(sim, 280, 170, 330, 210, PT_STNE);
}

// No mode gravity, but a fixed field on the Newtonian grids: liquids flow across it.
void FieldGravity(Simulation& sim)
{
	sim.gravityMode = 1;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			sim.gravityX[cy * XCELLS + cx] = cx < XCELLS / 2 ? 0.08f : -0.05f;
			sim.gravityY[cy * XCELLS + cx] = cy < YCELLS / 2 ? 0.06f : 0.1f;
		}
	Box(sim, 100, 100, 250, 200, PT_WATR);
	Box(sim, 350, 250, 450, 330, PT_WATR);
	Box(sim, 400, 50, 480, 120, PT_SAND);
}

// A strong fixed Newtonian field in bands across the world, weakest on the left: breakable
// metal (every other one marked weakened) breaks where the pull is past its limits, gas
// turns to oil where it is strongest; the sign of the pull does not matter.
void GravityForces(Simulation& sim)
{
	sim.gravityMode = 1;
	constexpr float pull[4] = {0.2f, 0.4f, 0.8f, 2.0f};
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			float const g = pull[cx * 4 / XCELLS];
			sim.gravityX[cy * XCELLS + cx] = cy % 2 ? g : -g;
			sim.gravityY[cy * XCELLS + cx] = cy < YCELLS / 2 ? -0.01f : 0.01f;
		}
	for (int x = 20; x < XRES - 20; x++)
		for (int y = 300; y < 340; y++)
		{
			int const i = sim.CreatePart(-1, x, y, PT_BMTL);
			if (i >= 0 && (x + y) % 2)
				sim.parts[i].tmp = 1;
		}
	Box(sim, 240, 100, 300, 160, PT_GAS);
	Box(sim, 480, 100, 540, 160, PT_GAS);
}

// Pressed paste in air that starts at 2 on its left half and 0 on its right: it turns back
// to paste where the pressure falls below its limit, first on the right.
void PasteRelief(Simulation& sim)
{
	for (int cy = 40 / CELL; cy < 120 / CELL; cy++)
		for (int cx = 100 / CELL; cx < 200 / CELL; cx++)
			sim.airPressure[cy * XCELLS + cx] = 2.0f;
	Box(sim, 100, 40, 300, 120, PT_PSTS);
}

void Legacy(Simulation& sim)
{
	sim.legacyEnable = 1;
	Box(sim, 20, 100, 300, 200, PT_WATR);
	Box(sim, 310, 100, 400, 200, PT_ICEI);
	Box(sim, 410, 100, 590, 200, PT_SAND);
	Box(sim, 20, 360, 590, 375, PT_LAVA);
	Box(sim, 200, 250, 260, 270, PT_FIRE);
	Box(sim, 270, 250, 330, 270, PT_GAS);
}

// Water in the two arms of a U of walls, one arm fuller: equalisation moves it across.
void WaterEqualisation(Simulation& sim)
{
	sim.waterEEnabled = 1;
	WallCells(sim, 40, 30, 41, 90, WL_WALL);
	WallCells(sim, 60, 30, 61, 90, WL_WALL);
	WallCells(sim, 80, 30, 81, 90, WL_WALL);
	WallCells(sim, 40, 91, 81, 92, WL_WALL);
	WallCells(sim, 60, 80, 61, 90, 0); // the bend of the U
	Box(sim, 168, 150, 239, 363, PT_WATR);
	Box(sim, 248, 300, 319, 363, PT_WATR);
}

// Overloaded pixels, stickmen and energy particles; these read the photon optics.
void Special(Simulation& sim)
{
	for (int k = 0; k < 1600; k++)
		sim.CreatePart(-3, 200, 200, PT_DMND);
	for (int k = 0; k < 40; k++)
		sim.CreatePart(-3, 300, 200, PT_DMND);
	sim.forceStackingCheck = 1;
	Box(sim, 20, 300, 590, 375, PT_WATR);
	Box(sim, 100, 250, 160, 260, PT_PLUT);
	Box(sim, 400, 250, 460, 260, PT_URAN);
	Box(sim, 300, 100, 310, 110, PT_CNCT);
	for (int k = 0; k < 400; k++)
	{
		int const type = k % 3 == 0 ? PT_NEUT : k % 3 == 1 ? PT_ELEC : PT_PHOT;
		int const i = sim.CreatePart(-1, 20 + Rand() % 570, 20 + Rand() % 200, type);
		if (i >= 0)
		{
			sim.parts[i].vx = float(Rand() % 9 - 4);
			sim.parts[i].vy = float(Rand() % 9 - 4);
		}
	}
	sim.CreatePart(-1, 150, 280, PT_STKM);
}

// Temperatures, air heat and pressure out of the usual range: NaN, -0, negative, denormal and
// huge temperatures in blocks of metal kept apart by empty pixels, sand, oil and
// gas at temperatures past their range under very hot and very cold air, steam, salt water
// and liquid nitrogen under strong pressure and suction, and antimatter in a Newtonian field.
// The clamps, the neighbour average and the pressure-shifted transitions all see them.
void OddTemperatures(Simulation& sim)
{
	sim.ambientHeatEnable = 1;
	// One kind of NaN and no infinities, which would make NaNs of other kinds: where two
	// different NaNs meet, which one an add keeps depends on the compiler's operand order.
	float const odd[] = {std::numeric_limits<float>::quiet_NaN(), 1.0e20f, -1.0e20f, -0.0f, -50.0f, 1.0e-40f,
		MAX_TEMP, 2.0f * MAX_TEMP, 1.0e30f, -1.0e30f};
	auto box = [&sim](int x0, int y0, int x1, int y1, int type, auto temp) {
		for (int y = y0; y <= y1; y++)
			for (int x = x0; x <= x1; x++)
				if (int const i = sim.CreatePart(-1, x, y, type); i >= 0)
					sim.parts[i].temp = temp(x, y);
	};
	for (int k = 0; k < 10; k++)
		box(20 + 57 * k, 20, 60 + 57 * k, 50, PT_METL,
			[&](int x, int y) { return (x + y) % 3 ? 300.0f + float(x) : odd[k]; });
	auto over = [&](int x, int y) { return odd[1 + (x * 3 + y) % 9]; };
	box(20, 100, 200, 140, PT_SAND, over);
	box(220, 100, 400, 140, PT_OIL, over);
	box(420, 100, 590, 140, PT_GAS, over);
	for (int cy = 90 / CELL; cy < 150 / CELL; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			sim.airHeat[cy * XCELLS + cx] = cx % 3 == 0 ? 1.0e30f : cx % 3 == 1 ? -1.0e30f : 9000.0f;
	box(20, 200, 200, 240, PT_WTRV, [](int x, int) { return 360.0f + float(x % 30); });
	box(220, 200, 400, 240, PT_SLTW, [](int x, int) { return 360.0f + float(x % 30); });
	box(420, 200, 590, 240, PT_LNTG, [](int x, int) { return 60.0f + float(x % 30); });
	for (int cy = 190 / CELL; cy < 250 / CELL; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			sim.airPressure[cy * XCELLS + cx] = cx % 2 ? 150.0f : -150.0f;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			sim.gravityY[cy * XCELLS + cx] = cy > 270 / CELL ? -0.05f : 0.0f;
	box(100, 300, 300, 330, PT_ANAR, [](int, int) { return 250.0f; });
	box(320, 300, 500, 330, PT_WATR, [](int, int) { return 290.0f; });
}

// Every pixel filled: the benchmarks' tanks of water, sand, oil, plants, fire and wood under
// gas, with ambient heat. Most particles are blocked on every side, so the refused-move paths
// run for nearly all.
void MixedTanks(Simulation& sim)
{
	bench::FillMixedWorld(sim);
}

// Near-boiling water, salt water and distilled water stirred together, so the water family's
// reaction checks see several kinds around them and the heat exchange works everywhere.
void BoilingWaters(Simulation& sim)
{
	static const int kinds[] = {PT_WATR, PT_SLTW, PT_DSTW, PT_WATR, PT_CBNW};
	for (int y = YRES / 3; y < YRES - CELL; y++)
		for (int x = CELL; x < XRES - CELL; x++)
		{
			int const i = sim.CreatePart(-1, x, y, kinds[(x / 3 + y / 5 + Rand() % 2) % 5]);
			if (i >= 0)
				sim.parts[i].temp = 360.0f + float(Rand() % 30);
		}
}

// Heat across a half-powered heat switch between hot and cold metal, a hot liquid over a
// filter, and deuterium with electrons: the neighbours the heat exchange treats specially.
void HeatPaths(Simulation& sim)
{
	auto box = [&sim](int x0, int y0, int x1, int y1, int type, float temp, int life) {
		for (int y = y0; y <= y1; y++)
			for (int x = x0; x <= x1; x++)
				if (int const i = sim.CreatePart(-1, x, y, type); i >= 0)
				{
					sim.parts[i].temp = temp + float(Rand() % 200);
					if (life >= 0 && Rand() % 2)
						sim.parts[i].life = life;
				}
	};
	box(40, 40, 140, 120, PT_METL, 900.0f, -1);
	box(141, 40, 150, 120, PT_HSWC, 500.0f, 10);
	box(151, 40, 250, 120, PT_METL, 100.0f, -1);
	box(300, 40, 400, 80, PT_BIZR, 400.0f, -1);
	box(300, 81, 400, 100, PT_FILT, 250.0f, -1);
	box(450, 40, 550, 100, PT_DEUT, 300.0f, -1);
	for (int k = 0; k < 600; k++)
	{
		int const type = k % 2 ? PT_ELEC : PT_PHOT;
		int const i = sim.CreatePart(-1, k % 2 ? 450 + Rand() % 100 : 300 + Rand() % 100, 40 + Rand() % 60, type);
		if (i >= 0)
		{
			sim.parts[i].vx = float(Rand() % 5 - 2);
			sim.parts[i].vy = float(Rand() % 5 - 2);
		}
	}
}

// Plants and flames in open air: plants (every other one left by a vine) with room around
// them on wood, beside water, lava, smoke and carbon dioxide, round a cave of smoke; fire, plasma, lava and sparks
// beside wood, oil, gunpowder, liquid gas, a soaked sponge and insulation, some behind walls.
void PlantsAndFlames(Simulation& sim)
{
	for (int y = 150; y < 230; y++)
		for (int x = 20; x < 140; x++)
			if ((x * 7 + y * 3) % 11 && !(x >= 60 && x < 76 && y >= 200 && y < 216))
			{
				int const i = sim.CreatePart(-1, x, y, PT_PLNT);
				if (i >= 0 && (x + y) % 2)
					sim.parts[i].tmp = 1;
			}
	Box(sim, 20, 230, 140, 245, PT_WOOD);
	Box(sim, 60, 200, 75, 215, PT_SMKE); // a cave in the plants
	Box(sim, 141, 160, 190, 245, PT_WATR);
	Box(sim, 30, 130, 45, 140, PT_LAVA);
	Box(sim, 60, 120, 100, 135, PT_SMKE);
	Box(sim, 105, 120, 135, 135, PT_CO2);

	Box(sim, 250, 300, 300, 340, PT_WOOD);
	Box(sim, 250, 290, 300, 299, PT_FIRE);
	Box(sim, 310, 320, 350, 340, PT_OIL);
	Box(sim, 310, 310, 350, 315, PT_FIRE);
	Box(sim, 360, 320, 380, 340, PT_GUNP);
	Box(sim, 385, 320, 400, 340, PT_LGAS);
	Box(sim, 360, 312, 400, 316, PT_PLSM);
	for (int y = 320; y <= 340; y++)
		for (int x = 410; x <= 430; x++)
		{
			int const i = sim.CreatePart(-1, x, y, PT_SPNG);
			if (i >= 0 && x < 420)
				sim.parts[i].life = 5;
		}
	Box(sim, 410, 312, 430, 317, PT_FIRE);
	Box(sim, 440, 330, 470, 340, PT_WOOD);
	Box(sim, 440, 320, 470, 326, PT_LAVA);
	// Wood in a wall that holds particles, a flame beside it in a streamline.
	Box(sim, 480, 312, 491, 339, PT_WOOD);
	Box(sim, 492, 312, 495, 339, PT_FIRE);
	Box(sim, 496, 312, 503, 339, PT_WOOD);
	WallCells(sim, 120, 78, 122, 84, WL_DETECTOR);
	WallCells(sim, 123, 78, 124, 84, WL_STREAMLINE);
	// A powered wire between wood, insulation and rubidium.
	Box(sim, 520, 300, 580, 300, PT_METL);
	Box(sim, 520, 298, 540, 299, PT_WOOD);
	Box(sim, 541, 298, 560, 299, PT_INSL);
	Box(sim, 561, 298, 580, 299, PT_RBDM);
	MetalSparks(sim, 520, 580, 10, 301);
}

// The waters among what they react with: soda water over powder, against metal and glass, in
// suction, with rubidium and flames in it, so its countdowns start and spread and it fizzes;
// ordinary, distilled and salt water with salt, rubidium, flames, plants and each other.
void ReactingWaters(Simulation& sim)
{
	struct Pool
	{
		int x0, water;
		int dots[4]; // elements scattered through the pool, 0 for none
	};
	static const Pool pools[] = {
		{20, PT_CBNW, {PT_RBDM, PT_FIRE, PT_SAND, 0}},
		{150, PT_CBNW, {PT_FIRE, 0, 0, 0}},
		{280, PT_WATR, {PT_SALT, PT_RBDM, PT_FIRE, PT_LRBD}},
		{360, PT_DSTW, {PT_SALT, PT_SLTW, PT_WATR, PT_RBDM}},
		{440, PT_SLTW, {PT_SALT, PT_PLNT, PT_FIRE, PT_RBDM}},
		{520, PT_DSTW, {PT_FIRE, PT_CBNW, 0, 0}},
	};
	for (Pool const& p : pools)
	{
		// The scattered elements first; the pool fills the pixels around them.
		for (int k = 0; k < 4; k++)
			for (int n = 0; n < 12 && p.dots[k]; n++)
				sim.CreatePart(-1, p.x0 + 3 + Rand() % 54, 150 + Rand() % 90, p.dots[k]);
		Box(sim, p.x0, 150, p.x0 + 59, 240, p.water);
	}
	Box(sim, 20, 241, 79, 250, PT_SAND);   // powder under the first soda pool
	Box(sim, 80, 150, 84, 250, PT_METL);   // metal beside it
	Box(sim, 145, 150, 149, 250, PT_METL); // metal beside the second
	Box(sim, 150, 241, 209, 250, PT_GLAS); // glass under it
	// Suction over part of the second soda pool.
	for (int cy = 150 / CELL; cy < 190 / CELL; cy++)
		for (int cx = 150 / CELL; cx < 180 / CELL; cx++)
			sim.airPressure[cy * XCELLS + cx] = -1.0f;
	// Soda water that has started to count down, beside soda water that has not.
	for (int y = 160; y < 200; y += 7)
		for (int x = 25; x < 75; x += 5)
			if (uint32_t const r = sim.partMap[y][x]; r && TYP(r) == PT_CBNW)
				sim.parts[ID(r)].tmp = 1 + (x + y) % 20;
}

// Air and ambient heat against the grid's edges: walls, fans and a heat-blocking wall on the
// border cells, strong pushes of pressure and velocity towards every edge, out-of-bound and
// NaN values and negative zeros, hot and cold spots in the edge band. The air settings that
// change the air step each get a scene of their own.
void AirAtEdges(Simulation& sim)
{
	sim.ambientHeatEnable = 1;
	auto cell = [&](float* grid, int cx, int cy) -> float& { return grid[cy * XCELLS + cx]; };
	WallCells(sim, 0, 10, 0, 20, WL_WALL);
	WallCells(sim, XCELLS - 1, 30, XCELLS - 1, 40, WL_WALL);
	WallCells(sim, 40, 0, 50, 0, WL_CONDUCTIVE_WALL);
	WallCells(sim, 60, YCELLS - 1, 70, YCELLS - 1, WL_WALL);
	WallCells(sim, 1, 50, 2, 52, WL_GRAVITY_WALL);
	WallCells(sim, XCELLS - 3, 60, XCELLS - 2, 62, WL_EWALL);
	WallCells(sim, 80, 1, 82, 2, WL_FAN);
	WallCells(sim, 0, 70, 1, 72, WL_FAN);
	WallCells(sim, XCELLS - 2, 5, XCELLS - 1, 7, WL_FAN);
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			if (sim.wallMap[cy][cx] == WL_FAN)
			{
				sim.fanVelocityX[cy][cx] = cx < XCELLS / 2 ? -1.5f : 1.5f;
				sim.fanVelocityY[cy][cx] = cy < YCELLS / 2 ? -0.75f : 0.5f;
			}
	for (int k = 0; k < YCELLS; k += 3)
	{
		cell(sim.airVelocityX, 2, k) = -3.0f;
		cell(sim.airVelocityX, XCELLS - 3, k) = 3.0f;
		cell(sim.airPressure, 1, k) = k % 2 ? 40.0f : -40.0f;
		cell(sim.airHeat, 2, k) = 900.0f;
		cell(sim.airHeat, XCELLS - 4, k) = 100.0f;
	}
	for (int k = 0; k < XCELLS; k += 4)
	{
		cell(sim.airVelocityY, k, 2) = -3.0f;
		cell(sim.airVelocityY, k, YCELLS - 3) = 3.0f;
		cell(sim.airPressure, k, YCELLS - 2) = 25.0f;
		cell(sim.airHeat, k, 2) = 50.0f;
		cell(sim.airHeat, k, YCELLS - 4) = 1500.0f;
	}
	cell(sim.airPressure, 30, 30) = 5.0e6f;
	cell(sim.airPressure, 31, 30) = -5.0e6f;
	cell(sim.airPressure, 32, 30) = std::numeric_limits<float>::quiet_NaN();
	cell(sim.airVelocityX, 33, 30) = -0.0f;
	cell(sim.airVelocityY, 34, 30) = std::numeric_limits<float>::infinity();
	cell(sim.airVelocityY, 35, 0) = -0.0f;
	Box(sim, 200, 350, 260, 370, PT_LAVA);
	Box(sim, 5, 200, 20, 240, PT_FIRE);
	Box(sim, 300, 100, 340, 140, PT_GAS);
}
void AirAtEdgesNoPressure(Simulation& sim)
{
	AirAtEdges(sim);
	sim.airField->airMode = 1;
}
void AirAtEdgesNoVelocity(Simulation& sim)
{
	AirAtEdges(sim);
	sim.airField->airMode = 2;
}
void AirAtEdgesOff(Simulation& sim)
{
	AirAtEdges(sim);
	sim.airField->airMode = 3;
}
void AirAtEdgesNoGravity(Simulation& sim)
{
	AirAtEdges(sim);
	sim.gravityMode = 1;
}

// What the map rebuild treats apart: filters and invisible walls under other particles,
// embers and plasma off the stack count, energy particles, elements whose life counts down
// (some with life left, some without), flames and ignition cord at life 0, and a disabled element's particles.
void MapKinds(Simulation& sim)
{
	Box(sim, 100, 100, 140, 120, PT_FILT);
	Box(sim, 150, 100, 190, 120, PT_INVIS);
	for (int k = 0; k < 300; k++)
	{
		sim.CreatePart(-3, 100 + k % 40, 100 + k % 20, PT_SAND);
		sim.CreatePart(-3, 150 + k % 40, 100 + k % 20, PT_WATR);
	}
	Box(sim, 200, 100, 240, 120, PT_EMBR);
	Box(sim, 250, 100, 290, 120, PT_PLSM);
	Box(sim, 300, 100, 340, 120, PT_PHOT);
	Box(sim, 350, 100, 390, 120, PT_WATR);
	Box(sim, 400, 100, 440, 120, PT_METL);
	Box(sim, 450, 100, 490, 120, PT_FIRE);
	Box(sim, 100, 200, 300, 260, PT_PLNT);
	Box(sim, 320, 200, 400, 260, PT_GLAS);
	Box(sim, 420, 200, 460, 260, PT_IGNT);
	for (int i = 0; i <= sim.lastActiveIndex; i++)
	{
		Particle& p = sim.parts[i];
		if (p.type == PT_WATR || p.type == PT_METL || p.type == PT_PLNT)
			p.life = i % 3 == 0 ? 4 : 0;
		else if (p.type == PT_FIRE || p.type == PT_IGNT)
			p.life = i % 2 ? 0 : 30;
	}
	sim.elements[PT_GLAS].Enabled = 0;
}

// Records the map rebuild must place with care: coordinates just off each edge, far off, NaN
// and just inside, ids no element has, and free slots between live ones in runs of every
// length, among sand, fire (life rules) and photons (energy).
void OddRecords(Simulation& sim)
{
	Box(sim, 100, 100, 180, 140, PT_SAND);
	Box(sim, 200, 100, 260, 140, PT_FIRE);
	Box(sim, 300, 100, 340, 140, PT_PHOT);
	Box(sim, 400, 100, 440, 140, PT_FILT);
	float const nan = std::numeric_limits<float>::quiet_NaN();
	float const odd[] = {-0.7f, -0.4f, -1.6f, 0.49f, 611.4f, 611.6f, 383.4f, 383.6f, nan, 1e10f, -1e10f, 3e9f, -3e9f};
	int k = 0;
	for (int i = 0; i <= sim.lastActiveIndex; i += 37, k++)
	{
		Particle& p = sim.parts[i];
		float const v = odd[k % std::size(odd)];
		if (k % 2)
			p.x = v;
		else
			p.y = v;
		if (k % 5 == 0)
			p.x = p.y = v;
	}
	for (int i = 5; i <= sim.lastActiveIndex; i += 101)
		sim.parts[i].type = PT_NUM + i % 7;
	for (int i = 3, run = 1; i <= sim.lastActiveIndex; i += 29, run = run % 9 + 1)
		for (int j = i; j < i + run && j <= sim.lastActiveIndex; j++)
			sim.KillPart(j);
}

// A body of gel dotted with holes and one of water dotted with metal, on metal floors. Gel's
// sideways flow reaches only a few pixels (by its water content), so the search of a blocked
// particle ends beside it, on either side, next to the dots of the rows below.
void GelBodies(Simulation& sim)
{
	for (int y = 200; y < 300; y++)
		for (int x = 100; x < 300; x++)
			if (x % 7 || y % 5)
				if (int const i = sim.CreatePart(-1, x, y, PT_GEL); i >= 0)
					sim.parts[i].tmp = Rand() % 30;
	Box(sim, 100, 300, 300, 305, PT_METL);
	for (int y = 200; y < 300; y++)
		for (int x = 350; x < 500; x++)
			sim.CreatePart(-1, x, y, x % 9 == 0 && y % 4 == 0 ? PT_METL : PT_WATR);
	Box(sim, 350, 300, 500, 305, PT_METL);
}

// Blocks of conductive wall whose cells were powered a few frames apart, ringed by metal
// (some of it still counting down from a spark) and by water: the conductors on every side and
// corner of a block take the power from the cell across their edge.
void PoweredWalls(Simulation& sim)
{
	auto ring = [&sim](int x0, int y0, int x1, int y1, int type) {
		for (int y = y0 - 4; y <= y1 + 4; y++)
			for (int x = x0 - 4; x <= x1 + 4; x++)
				if (x < x0 || x > x1 || y < y0 || y > y1)
					if (int const i = sim.CreatePart(-1, x, y, type); i >= 0 && (x + 2 * y) % 7 == 0)
						sim.parts[i].life = 2;
	};
	WallCells(sim, 20, 20, 40, 22, WL_CONDUCTIVE_WALL);
	WallCells(sim, 60, 20, 80, 22, WL_CONDUCTIVE_WALL);
	for (int cy = 20; cy <= 22; cy++)
		for (int cx = 20; cx <= 80; cx++)
			sim.electricMap[cy][cx] = uint8_t(13 + (cx + cy) % 4);
	ring(80, 80, 163, 91, PT_METL);
	ring(240, 80, 323, 91, PT_WATR);
	Box(sim, 40, 200, 200, 210, PT_METL); // away from any power
}

// Gravity bombs over a metal floor: some fall through open air until they stick to it, some
// start stuck (their life set) with a speed they must not follow, into empty pixels too.
void GravityBombs(Simulation& sim)
{
	Box(sim, 100, 300, 500, 305, PT_METL);
	for (int k = 0; k < 60; k++)
	{
		int const i = sim.CreatePart(-1, 110 + k * 6, 150 + (k % 7) * 12, PT_GBMB);
		if (i >= 0 && k % 3 == 0)
		{
			sim.parts[i].life = 40 + k % 20;
			sim.parts[i].vx = float(k % 5 - 2) * 0.5f;
			sim.parts[i].vy = 0.8f;
		}
	}
}

// Tanks of water and oil that settle around single cells of the walls liquids sit in, so
// the settling of a still body meets walls within its sideways search.
void WallsInLiquid(Simulation& sim)
{
	struct Cells
	{
		int cx0, cy0, cx1, cy1, wall;
	};
	static const Cells walls[] = {
		{20, 60, 20, 60, WL_EHOLE},
		{35, 70, 35, 72, WL_STREAMLINE},
		{50, 80, 51, 80, WL_LIQUID_WALL},
		{62, 65, 62, 65, WL_FAN},
		{95, 75, 95, 75, WL_DETECTOR},
		{110, 85, 110, 86, WL_EHOLE},
		{130, 78, 131, 78, WL_STREAMLINE},
	};
	for (Cells const& c : walls)
		WallCells(sim, c.cx0, c.cy0, c.cx1, c.cy1, c.wall);
	Box(sim, 30, 371, 590, 375, PT_METL);
	Box(sim, 40, 200, 300, 370, PT_WATR);
	Box(sim, 320, 250, 580, 370, PT_OIL);
}

struct Scene
{
	const char* name;
	void (*build)(Simulation&);
	int frames[3];        // checkpoints, in increasing order
	uint64_t expected[3]; // fingerprints at the checkpoints
};

// clang-format off
Scene const scenes[] = {
	{"FullWater", FullWater, {1, 4, 12}, {0xc5269f9f6d6ee114ull, 0xb95b3feeb3d994faull, 0x6006a544bdcb4869ull}},
	{"FullSand", FullSand, {1, 3, 8}, {0xd67b0b7ac44c0a5full, 0xced9bdc2d225b2f5ull, 0x19f53d07cdecc5e3ull}},
	{"FallingSand", FallingSand, {1, 10, 40}, {0xdfba293b43ccb951ull, 0x04b00c27eccb48b9ull, 0x930b0a5e60f184edull}},
	{"Gases", Gases, {1, 20, 60}, {0x5a83861d1e30a2a8ull, 0x44b9af1110c005c1ull, 0xdca82b85ca8df451ull}},
	{"GameOfLife", GameOfLife, {1, 10, 40}, {0x28c674dc68fcd86bull, 0xb1c85b908473d43bull, 0x8c1bb047368fa897ull}},
	{"Materials", Materials, {1, 30, 90}, {0x5c88c0865f02ba70ull, 0x5c41e3a62c600b37ull, 0xce8a5d4c4567a2a3ull}},
	{"Electronics", Electronics, {1, 20, 80}, {0x4ddb479de7fba8d2ull, 0xa648c638b1bdfc39ull, 0x32793f1567193273ull}},
	{"RadialGravity", RadialGravity, {1, 30, 100}, {0xc947ed12c42d054eull, 0xbea955c23a9f16aeull, 0x25a18dd0d457b57dull}},
	{"FieldGravity", FieldGravity, {1, 30, 100}, {0xec5a4b86a406a1c5ull, 0x6ec62ef9d3c064afull, 0xd53662ea697619cdull}},
	{"Legacy", Legacy, {1, 20, 50}, {0x9d23ca86b0149d39ull, 0xd5971ca87cdc08a5ull, 0x2d1a3bef1606217dull}},
	{"WaterEqualisation", WaterEqualisation, {1, 30, 100}, {0x2bf26c4aef6afdf4ull, 0x948a017e107169cfull, 0x296d2774c8d5b72full}},
	{"MixedTanks", MixedTanks, {1, 5, 20}, {0x94ab9f98972f0953ull, 0xffaedbea5ae72671ull, 0x3b4bf66d8ea564fbull}},
	{"BoilingWaters", BoilingWaters, {1, 5, 20}, {0xdaded58d0eb1f084ull, 0x28d13619e0cf18a9ull, 0x0edd4ff6abb46104ull}},
	{"PlantsAndFlames", PlantsAndFlames, {1, 20, 60}, {0x312b56f7e3d6b93full, 0x48c2daac0446d1eaull, 0x2dfc955970eca06full}},
	{"Special", Special, {1, 20, 60}, {0xc00c0dab71275dfaull, 0x63a02fe6fccce8b0ull, 0xee17a41f09d46240ull}},
	{"GravityForces", GravityForces, {1, 5, 20}, {0x260bae4915c59c9aull, 0x25d456c8c98cd40aull, 0x5c563c2dc2909420ull}},
	{"PasteRelief", PasteRelief, {1, 5, 20}, {0x46553a9c95b1e558ull, 0xeeb55108ee7451e5ull, 0x8fe89be8e6e9f208ull}},
	{"GelBodies", GelBodies, {1, 5, 20}, {0x375c23892c0d0fd1ull, 0xe4dff9e3368cca2aull, 0x696119cce15b26f8ull}},
	{"HeatPaths", HeatPaths, {1, 5, 20}, {0xeb26c93a81e19943ull, 0xdf016dd8de39a5bbull, 0x8a6ecc639c6d4c19ull}},
	{"ReactingWaters", ReactingWaters, {1, 20, 60}, {0xe2e4aee25621eb39ull, 0xc1eb2888dc0dfb9dull, 0xcdb9aa36ce9a5e1bull}},
	{"PoweredWalls", PoweredWalls, {1, 4, 12}, {0x00e2939a9e40b24full, 0x8f831deb613e4a0dull, 0x96117c4d0fd0d3b3ull}},
	{"AirAtEdges", AirAtEdges, {1, 10, 40}, {0x174d42183b605b8eull, 0x800a2930d836a14eull, 0x3df7a3977a4ac83cull}},
	{"AirAtEdgesNoPressure", AirAtEdgesNoPressure, {1, 10, 40}, {0x15e8205fc669b937ull, 0x2e048b6c7efd7ea3ull, 0x3e66ab227ddd45faull}},
	{"AirAtEdgesNoVelocity", AirAtEdgesNoVelocity, {1, 10, 40}, {0x69749c5eb2053109ull, 0x662d98d349e5355bull, 0xf3a54281a7e022d8ull}},
	{"AirAtEdgesOff", AirAtEdgesOff, {1, 10, 40}, {0xfd0a077c5b358582ull, 0x04a98bcbff37e190ull, 0x9abbf7cd5c813177ull}},
	{"AirAtEdgesNoGravity", AirAtEdgesNoGravity, {1, 10, 40}, {0x749efadb2c9397dfull, 0x5045e7bc2b6f31c0ull, 0x318059af3c49d841ull}},
	{"OddRecords", OddRecords, {1, 2, 10}, {0x19a515a751e72406ull, 0xd911909dca3236fbull, 0x875c1ef96e4bdb8cull}},
	{"OddTemperatures", OddTemperatures, {1, 5, 20}, {0xb194af076ac3be92ull, 0xb2dfe175ba93158bull, 0x82a089b10607fd94ull}},
	{"MapKinds", MapKinds, {1, 5, 20}, {0x654e57f8eddc36abull, 0x1ac2328ec8bf3036ull, 0x47b6d876c9188031ull}},
	{"GravityBombs", GravityBombs, {1, 10, 40}, {0x0cca70b1cb2187f4ull, 0x1de0b2eaea47c218ull, 0xf24b39e6ce76f7c4ull}},
	{"WallsInLiquid", WallsInLiquid, {1, 20, 60}, {0x61bc0b4088c1e8fbull, 0x5de09a8db8c95937ull, 0x1a55d7f97199838eull}},
};
// clang-format on

void PrintTo(const Scene& scene, std::ostream* os)
{
	*os << scene.name;
}

class Determinism : public ::testing::TestWithParam<Scene>
{
};

TEST_P(Determinism, FingerprintsAtCheckpointsAreUnchanged)
{
	Scene const& scene = GetParam();
	bool const print = std::getenv("FENMOSS_PRINT_FINGERPRINTS") != nullptr;
	fenmoss::SeedRandom(12345);
	auto sim = std::make_unique<Simulation>();
	sim->edgeMode = 1;
	sim->Clear();
	scene.build(*sim);
	uint64_t got[3];
	int frame = 0;
	for (int k = 0; k < 3; k++)
	{
		for (; frame < scene.frames[k]; frame++)
			sim->Step();
		got[k] = FingerprintOf(*sim);
		EXPECT_EQ(got[k], scene.expected[k]) << scene.name << " after frame " << scene.frames[k];
	}
	if (print)
		std::printf("\t{\"%s\", %s, {%d, %d, %d}, {0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull}},\n",
			scene.name, scene.name, scene.frames[0], scene.frames[1], scene.frames[2], got[0], got[1], got[2]);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Determinism, ::testing::ValuesIn(scenes),
	[](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });
}
