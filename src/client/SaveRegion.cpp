// Simulation::LoadAt, Load, SaveRegion and SaveWhole: declared with the simulation, defined
// here with the save documents they read and write, so the simulation library never links
// the save code.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "client/GameSave.h"
#include "simulation/Simulation.h"
#include "simulation/elements/Elements.h"

namespace
{
// Fighter records a load may hand out; the rest of the table stays unused.
constexpr int FIGHTER_RECORDS_IN_USE = 100;

// A field that counts the volumes a particle holds is brought within what the element can
// hold at all (mercury and deuterium at their coldest, deuterium in the strongest gravity,
// a full sponge): a saved count beyond it would pour out as new particles until the world
// is full.
void ClampHeldVolume(Particle& p)
{
	switch (p.type)
	{
	case PT_MERC: p.tmp = std::clamp(p.tmp, 0, 10000); break;
	case PT_DEUT: p.life = std::clamp(p.life, 0, 50000); break;
	case PT_SPNG: p.life = std::clamp(p.life, 0, 50); break;
	default: break;
	}
}
}

int Simulation::Load(GameSave* save)
{
	return LoadAt(0, 0, save);
}

int Simulation::LoadAt(int x, int y, GameSave* save)
{
	if (!save)
		return 0;
	save->EnsureParsed();

	int const cx = x / CELL;
	int const cy = y / CELL;
	int const ox = cx * CELL;
	int const oy = cy * CELL;

	// Saved ids to running ids through the identifiers; ids without an entry keep theirs.
	int idMap[PT_NUM];
	for (int k = 0; k < PT_NUM; k++)
		idMap[k] = k;
	// Each identifier's highest enabled id, looked up once per entry.
	std::unordered_map<std::string_view, int> byIdentifier;
	for (int k = 0; k < PT_NUM; k++)
		if (elements[k].Enabled && elements[k].Identifier)
			byIdentifier[elements[k].Identifier] = k;
	for (const GameSave::PaletteItem& item : save->palette)
	{
		if (item.second < 0 || item.second >= PT_NUM)
			continue;
		auto const found = byIdentifier.find(item.first);
		idMap[item.second] = found == byIdentifier.end() ? 0 : found->second;
	}

	for (int n = 0; n < save->particleCount && n < NPART; n++)
	{
		Particle p = save->particles[n];
		// An empty slot, or a type no element table has.
		if (p.type <= 0 || p.type >= PT_NUM)
			continue;
		int const t = idMap[p.type];
		if (t == PT_STKM && player1.spawned == 1)
			continue;
		if (t == PT_STKM2 && player2.spawned == 1)
			continue;
		if (!elements[t].Enabled)
			continue;
		float const fx = float(ox) + p.x;
		float const fy = float(oy) + p.y;
		float const rx = fx + 0.5f;
		float const ry = fy + 0.5f;
		// Content placed beyond the world (or at no number at all) is dropped.
		if (!(rx >= 0.0f && rx < float(XRES) && ry >= 0.0f && ry < float(YRES)))
			continue;
		int const px = int(rx);
		int const py = int(ry);
		p.type = t;
		p.x = fx;
		p.y = fy;
		ClampHeldVolume(p);

		int i;
		uint32_t const entry = partMap[py][px];
		if (!entry || ID(entry) >= NPART)
		{
			if (freeIndex < 0 || freeIndex >= NPART)
				break; // the particle array is full
			i = freeIndex;
			freeIndex = parts[i].life;
			if (i > lastActiveIndex)
				lastActiveIndex = i;
			parts[i] = p;
			typeCounts[t]++;
		}
		else
		{
			i = ID(entry);
			typeCounts[TYP(entry)]--;
			parts[i] = p;
			partMap[py][px] = 0;
			typeCounts[t]++;
		}

		if (t == PT_STKM)
		{
			Element_STKM::InitLegs(this, &player1, i);
			player1.spawned = 1;
			player1.element = PT_DUST;
		}
		else if (t == PT_STKM2)
		{
			Element_STKM::InitLegs(this, &player2, i);
			player2.spawned = 1;
			player2.element = PT_DUST;
		}
		else if (t == PT_FIGH)
		{
			for (int k = 0; k < FIGHTER_RECORDS_IN_USE; k++)
				if (!fighters[k].spawned)
				{
					if (fighterCount < 255)
						fighterCount++;
					parts[i].tmp = k;
					Element_STKM::InitLegs(this, &fighters[k], i);
					fighters[k].spawned = 1;
					fighters[k].element = PT_DUST;
					break;
				}
		}
	}

	ppipTriggered = true;
	lastActiveIndex = NPART - 1;
	forceStackingCheck = 1;

	for (const Sign& sign : save->signs)
	{
		if (signs.size() >= size_t(GameSave::MaxSigns))
			break;
		Sign moved = sign;
		moved.x += ox;
		moved.y += oy;
		if (moved.x < 0 || moved.x > XRES || moved.y < 0 || moved.y > YRES)
			continue;
		signs.push_back(std::move(moved));
	}

	for (int j = 0; j < save->cellsHigh; j++)
		for (int i = 0; i < save->cellsWide; i++)
		{
			uint8_t const w = save->wallMap[j][i];
			// Wall ids beyond the wall table, and cells beyond the world, are skipped.
			if (!w || w >= WALL_TYPE_COUNT)
				continue;
			int const wx = cx + i;
			int const wy = cy + j;
			if (wx < 0 || wx >= XCELLS || wy < 0 || wy >= YCELLS)
				continue;
			wallMap[wy][wx] = w;
			fanVelocityX[wy][wx] = save->fanVelocityX[j][i];
			fanVelocityY[wy][wx] = save->fanVelocityY[j][i];
		}

	gravityWallChanged = true;
	return 0;
}

std::unique_ptr<GameSave> Simulation::SaveRegion(int x1, int y1, int x2, int y2)
{
	x1 = std::clamp(x1, 0, XRES);
	x2 = std::clamp(x2, 0, XRES);
	y1 = std::clamp(y1, 0, YRES);
	y2 = std::clamp(y2, 0, YRES);
	if (x1 > x2)
		std::swap(x1, x2);
	if (y1 > y2)
		std::swap(y1, y2);
	int const cx1 = x1 / CELL, cy1 = y1 / CELL, cx2 = x2 / CELL, cy2 = y2 / CELL;
	int const px1 = cx1 * CELL, py1 = cy1 * CELL, px2 = cx2 * CELL, py2 = cy2 * CELL;

	auto save = std::make_unique<GameSave>(cx2 - cx1, cy2 - cy1);

	bool used[PT_NUM] = {};
	bool any = false;
	for (int i = 0; i < NPART; i++)
	{
		const Particle& part = parts[i];
		if (!part.type || part.type < 0 || part.type >= PT_NUM)
			continue;
		int const px = PixelOf(part.x);
		int const py = PixelOf(part.y);
		if (px < px1 || px >= px2 || py < py1 || py >= py2 || !elements[part.type].Enabled)
			continue;
		Particle copy = part;
		copy.x -= float(px1);
		copy.y -= float(py1);
		*save << copy;
		used[part.type] = true;
		any = true;
	}

	if (any)
		for (int t = 0; t < PT_NUM; t++)
			if (used[t] && elements[t].Enabled)
				save->palette.emplace_back(elements[t].Identifier, t);

	for (size_t k = 0; k < signs.size() && k < size_t(GameSave::MaxSigns); k++)
	{
		const Sign& sign = signs[k];
		if (sign.text.empty() || sign.x < px1 || sign.x >= px2 || sign.y < py1 || sign.y >= py2)
			continue;
		Sign moved = sign;
		moved.x -= px1;
		moved.y -= py1;
		*save << moved;
	}

	for (int j = 0; j < save->cellsHigh; j++)
		for (int i = 0; i < save->cellsWide; i++)
		{
			uint8_t const w = wallMap[cy1 + j][cx1 + i];
			if (!w)
				continue;
			save->wallMap[j][i] = w;
			save->fanVelocityX[j][i] = fanVelocityX[cy1 + j][cx1 + i];
			save->fanVelocityY[j][i] = fanVelocityY[cy1 + j][cx1 + i];
		}

	return save;
}

std::unique_ptr<GameSave> Simulation::SaveWhole()
{
	return SaveRegion(0, 0, XRES, YRES);
}
