#include "simulation/Simulation.h"

#include <cmath>
#include <cstdlib>

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/ParticleMaps.h"
#include "simulation/elements/Elements.h"

namespace
{
// A stickman or fighter record in use by particle i is released. The fighter count is
// only lowered while positive: a FIGH made by a type change was never counted.
void ReleaseFigure(Simulation& sim, Particle& p)
{
	if (p.type == PT_STKM)
		sim.player1.spawned = 0;
	else if (p.type == PT_STKM2)
		sim.player2.spawned = 0;
	else if (p.type == PT_FIGH)
	{
		sim.fighters[p.tmp & 0xFF].spawned = 0;
		if (sim.fighterCount > 0)
			sim.fighterCount--;
	}
}

// (s cos a, s sin a): the angle is a float, its cosine and sine are taken in double.
void SetVelocity(Particle& p, float speed, float angle)
{
	p.vx = float(speed * std::cos(double(angle)));
	p.vy = float(speed * std::sin(double(angle)));
}

// What the creation values left to do.
enum class CreationResult
{
	Placed,   // enter the particle in its map, count it
	Finished, // a fighter: no map entry until the next rebuild, no count
	Refused,  // nothing created; the slot stays off the chain until the next rebuild
};

// Creation values: the one place that states what a new particle of each element holds.
// p (slot i) already holds the plain fields of element t; v is the type's extra value.
CreationResult ApplyCreationValues(Simulation& sim, Particle& p, int i, int slot, int x, int y, int t, int v)
{
	switch (t)
	{
	case PT_FIRE:
		p.life = Rand() % 50 + 120;
		break;
	case PT_LAVA:
		p.life = Rand() % 120 + 240;
		break;
	case PT_ICEI:
		p.ctype = PT_WATR;
		break;
	case PT_NEUT:
	case PT_ALPH:
	case PT_BETA:
	case PT_GMMA:
	{
		float const speed = (Rand() % 128 + 128) * 0.007874016f;
		float const angle = (Rand() % 360) * 0.01745328f;
		p.life = Rand() % 480 + 480;
		SetVelocity(p, speed, angle);
		break;
	}
	case PT_ACID:
	case PT_CAUS:
		p.life = 75;
		break;
	case PT_PHOT:
	{
		p.life = 680;
		p.ctype = 0x3FFFFFFF;
		float const angle = (Rand() % 8) * 0.7854f;
		SetVelocity(p, 3.0f, angle);
		break;
	}
	case PT_PLSM:
	case PT_HFLM:
		p.life = Rand() % 150 + 50;
		break;
	case PT_NBLE:
		p.life = 0;
		break;
	case PT_STKM:
	case PT_STKM2:
	{
		StickmanState& player = t == PT_STKM ? sim.player1 : sim.player2;
		if (player.spawned)
			return CreationResult::Refused; // one of each; the slot stays off the chain until the next rebuild
		p.vx = 0.0f;
		p.vy = 0.0f;
		p.x = float(x);
		p.y = float(y);
		p.type = t;
		p.life = 100;
		p.ctype = 0;
		p.temp = sim.elements[t].Temperature;
		Element_STKM::InitLegs(&sim, &player, i);
		player.spawned = 1;
		player.element = PT_DUST;
		int const spawn = t == PT_STKM ? PT_SPAWN : PT_SPAWN2;
		sim.CreatePart(-3, x, y, spawn);
		sim.typeCounts[spawn] = 1;
		break;
	}
	case PT_COAL:
		p.life = 110;
		p.tmp = 50;
		break;
	case PT_FUSE:
		p.life = 50;
		p.tmp = 50;
		break;
	case PT_FSEP:
	case PT_EMBR:
		p.life = 50;
		break;
	case PT_BCOL:
		p.life = 110;
		break;
	case PT_MORT:
		p.vx = 2.0f;
		break;
	case PT_LIFE:
		if (v <= 23)
		{
			p.ctype = v;
			p.tmp = sim.golRules[v + 1][9] - 1;
		}
		break;
	case PT_LIGH:
	{
		if (slot != -2)
		{
			// A drawing tool sets the bolt's size itself.
			p.temp = 4500.0f;
			p.life = 30;
		}
		float gx, gy;
		sim.GravityAt(x, y, 1.0f, 1.0f, gx, gy);
		if (gx * gx + gy * gy < 0.0016f)
		{
			float const angle = (Rand() % 6284) * 0.001f;
			float const m = 0.04f - std::sqrt(gx * gx + gy * gy);
			gx += float(std::cos(double(angle)) * m);
			gy += float(std::sin(double(angle)) * m);
		}
		p.tmp2 = 4;
		p.tmp = (sat_int(std::atan2(double(-gy), double(gx)) * 57.29577951308232) + Rand() % 40 + 340) % 360;
		break;
	}
	case PT_TESC:
		p.tmp = v > 300 ? 300 : v;
		break;
	case PT_DEUT:
	case PT_PUMP:
	case PT_GPMP:
		p.life = 10;
		break;
	case PT_WARP:
		p.life = Rand() % 95 + 70;
		break;
	case PT_PIPE:
	case PT_PPIP:
		p.life = 60;
		break;
	case PT_FRZW:
		p.life = 100;
		break;
	case PT_BIZR:
	case PT_BIZRG:
	case PT_BIZRS:
		p.ctype = 0x47FFFF;
		break;
	case PT_BRAY:
		p.life = 30;
		break;
	case PT_SING:
		p.life = Rand() % 50 + 60;
		break;
	case PT_QRTZ:
	case PT_PQRT:
		p.tmp = Rand() % 11;
		break;
	case PT_ELEC:
	{
		p.life = 680;
		float const angle = (Rand() % 360) * 0.01745328f;
		SetVelocity(p, 2.0f, angle);
		break;
	}
	case PT_IGNT:
		p.life = 3;
		break;
	case PT_TRON:
	{
		int const hue = Rand();
		int const direction = Rand();
		p.tmp2 = 4;
		p.life = 5;
		p.tmp = 1 | (direction % 4) << 5 | (hue % 360) << 7;
		break;
	}
	case PT_EXOT:
		p.life = 1000;
		p.tmp = 244;
		break;
	case PT_SOAP:
		p.tmp = -1;
		p.tmp2 = -1;
		break;
	case PT_MERC:
		p.tmp = 10;
		break;
	case PT_CLST:
		p.tmp = Rand() % 7;
		break;
	case PT_FIGH:
	{
		int k = 0;
		while (k <= sim.fighterCount && sim.fighters[k].spawned)
		{
			k++;
			if (k >= 100)
				return CreationResult::Refused;
		}
		if (sim.fighters[k].spawned)
			return CreationResult::Refused;
		p.vx = 0.0f;
		p.vy = 0.0f;
		p.x = float(x);
		p.y = float(y);
		p.tmp = k;
		p.type = PT_FIGH;
		p.life = 100;
		p.ctype = 0;
		p.temp = sim.elements[PT_FIGH].Temperature;
		Element_STKM::InitLegs(&sim, &sim.fighters[k], i);
		sim.fighters[k].spawned = 1;
		sim.fighters[k].element = PT_DUST;
		if (sim.fighterCount < 255)
			sim.fighterCount++;
		// A fighter gets its map entry from the next rebuild and no count.
		return CreationResult::Finished;
	}
	case PT_DTEC:
	case PT_TSNS:
		p.tmp2 = 2;
		break;
	default:
		break;
	}
	return CreationResult::Placed;
}

// The air and mass pseudo-types change the air or the gravity input of the pixel's cell
// instead of making a particle; PSEUDO_NOOP does nothing. True when t is one of them.
bool ApplyPseudoType(Simulation& sim, int t, int x, int y)
{
	int const cx = x / CELL, cy = y / CELL;
	switch (t)
	{
	case PSEUDO_NOOP:
		return true;
	case PSEUDO_AIR_PUSH:
	case PSEUDO_AIR_PULL:
	{
		float const d = t == PSEUDO_AIR_PUSH ? 0.03f : -0.03f;
		sim.airPressure[cy * XCELLS + cx] += d;
		if (y < YRES - CELL)
			sim.airPressure[(cy + 1) * XCELLS + cx] += d;
		if (x <= XRES - CELL - 1)
			sim.airPressure[cy * XCELLS + cx + 1] += d;
		if (y < YRES - CELL && x <= XRES - CELL - 1)
			sim.airPressure[(cy + 1) * XCELLS + cx + 1] += d;
		return true;
	}
	case PSEUDO_MASS_PLUS:
		sim.gravityMass[cy * XCELLS + cx] = 5.0f;
		return true;
	case PSEUDO_MASS_MINUS:
		sim.gravityMass[cy * XCELLS + cx] = -5.0f;
		return true;
	default:
		return false;
	}
}

// A spark is never a particle of its own: it turns the conductor on the pixel into one.
// The sparked particle's index, or -1.
int SparkConductor(Simulation& sim, int slot, int x, int y)
{
	uint32_t const e = sim.partMap[y][x];
	int const o = TYP(e);
	int const j = ID(e);
	Particle* parts = sim.parts;
	if (o == PT_WIRE)
		parts[j].ctype = 1;
	if (o != PT_INST && !(sim.elements[o].Properties & PROP_CONDUCTS))
		return -1;
	if (parts[j].life != 0)
		return -1;
	if (slot == -2 && o == PT_INST)
	{
		sim.FloodSparkInst(x, y, PT_SPRK, PT_INST);
		return ID(sim.partMap[y][x]);
	}
	parts[j].type = PT_SPRK;
	parts[j].life = 4;
	parts[j].ctype = o;
	sim.partMap[y][x] = PMAP(j, PT_SPRK);
	return j;
}

// Drawing over these occupants teaches them the drawn element t instead of making a particle.
void TeachOccupant(Simulation& sim, uint32_t e, int t, int v, bool figure)
{
	int const o = TYP(e);
	Particle& q = sim.parts[ID(e)];
	if (o == PT_STOR && (sim.elements[t].Properties & TYPE_SOLID))
		;
	else if ((o == PT_PCLN || o == PT_PBCN) && (t == PT_PSCN || t == PT_NSCN))
		;
	else if (o == PT_CLNE || o == PT_BCLN || o == PT_CONV || o == PT_PCLN || o == PT_PBCN || o == PT_STOR)
	{
		if (t != PT_CLNE && t != PT_BCLN && t != PT_PCLN && t != PT_PBCN && t != PT_STOR && !figure)
		{
			q.ctype = t;
			if (t == PT_LIFE && v <= 23 && o != PT_STOR)
				q.tmp = v;
		}
	}
	else if (o == PT_DTEC && t != PT_DTEC)
	{
		q.ctype = t;
		if (t == PT_LIFE && v <= 23)
			q.tmp = v;
	}
}

// The slot a new particle of element t at (x, y) takes under the slot argument, or -1.
// A reused slot leaves the maps; a head taken from the free chain leaves the chain.
int ChooseSlot(Simulation& sim, int slot, int x, int y, int t, int v, bool figure)
{
	int const cx = x / CELL, cy = y / CELL;
	if (slot == -1)
	{
		uint32_t const e = sim.partMap[y][x];
		bool allowed = true;
		if (e)
			allowed = sim.TestMoveRaw(t, x, y, nullptr) == 2;
		else if (sim.wallMap[cy][cx])
			allowed = sim.TestMoveRaw(t, x, y, nullptr) != 0;
		if (!allowed && TYP(e) != PT_SPAWN2 && TYP(e) != PT_SPAWN && !figure)
			return -1;
	}
	else if (slot == -2)
	{
		if (uint32_t const e = sim.partMap[y][x])
		{
			TeachOccupant(sim, e, t, v, figure);
			return -1;
		}
		if (sim.energyMap[y][x] && (sim.elements[t].Properties & TYPE_ENERGY))
			return -1;
	}
	else if (slot >= 0)
	{
		Particle const& old = sim.parts[slot];
		int const px = PixelOf(old.x);
		int const py = PixelOf(old.y);
		if (InWorld(px, py))
		{
			if (sim.partMap[py][px] && ID(sim.partMap[py][px]) == slot)
				sim.partMap[py][px] = 0;
			if (sim.energyMap[py][px] && ID(sim.energyMap[py][px]) == slot)
				sim.energyMap[py][px] = 0;
		}
		return slot;
	}
	// A head outside the array would mean a damaged chain: refuse rather than write there.
	if (sim.freeIndex < 0 || sim.freeIndex >= NPART)
		return -1;
	int const i = sim.freeIndex;
	sim.freeIndex = sim.parts[i].life;
	return i;
}

// The fields every new particle starts from; stickmen and fighters set theirs with their
// creation values.
void ResetParticle(Simulation& sim, Particle& p, int x, int y, int t, bool figure)
{
	p.dcolour = 0;
	p.flags = 0;
	if (t == PT_GLAS || t == PT_QRTZ)
		p.pressureMemory[1] = sim.airPressure[(y / CELL) * XCELLS + x / CELL];
	else
	{
		p.pressureMemory[0] = 0.0f;
		p.pressureMemory[1] = 0.0f;
	}
	if (figure)
		return;
	p.type = t;
	p.life = 0;
	p.ctype = 0;
	p.x = float(x);
	p.y = float(y);
	p.vx = 0.0f;
	p.vy = 0.0f;
	p.temp = sim.elements[t].Temperature;
	p.tmp = 0;
	p.tmp2 = 0;
}

// The sand effect: powders made while it is on get a varied decoration colour.
void ApplySandEffect(Simulation& sim, Particle& p, int t)
{
	uint32_t const c = sim.elements[t].Colour;
	int const d = Rand() % 30 - 15;
	int r = int(c >> 16) - 10 + sim.sandColour + Rand() % 20 + d;
	int g = int((c >> 8) & 0xFF) - 10 + sim.sandColour + Rand() % 20 + d;
	int b = int(c & 0xFF) - 10 + sim.sandColour + Rand() % 20 + d;
	r = r < 0 ? 0 : (r > 255 ? 255 : r);
	g = g < 0 ? 0 : (g > 255 ? 255 : g);
	b = b < 0 ? 0 : (b > 255 ? 255 : b);
	p.dcolour = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
}

int Simulation::CreatePartInFreeSlot(int x, int y, int type)
{
	return CreatePart(-1, x, y, type);
}

int Simulation::CreatePart(int slot, int x, int y, int type)
{
	int const t = type & 0xFF;
	int const v = int(uint32_t(type) >> 8);

	if (x < 0 || y < 0 || x >= XRES || y >= YRES || t == 0 || !elements[t].Enabled)
		return -1;
	// Scripts pass slot numbers: one outside the particle array (or below -3) is refused
	// before anything happens.
	if (slot < -3 || slot >= NPART)
		return -1;
	if (ApplyPseudoType(*this, t, x, y))
		return -1;
	if (t == PT_SPRK)
		return SparkConductor(*this, slot, x, y);
	if ((t == PT_SPAWN && typeCounts[PT_SPAWN]) || (t == PT_SPAWN2 && typeCounts[PT_SPAWN2]))
		return -1;

	bool const figure = t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
	int const i = ChooseSlot(*this, slot, x, y, t, v, figure);
	if (i < 0)
		return -1;
	if (i > lastActiveIndex)
		lastActiveIndex = i;

	Particle& p = parts[i];
	ResetParticle(*this, p, x, y, t, figure);
	switch (ApplyCreationValues(*this, p, i, slot, x, y, t, v))
	{
	case CreationResult::Refused:
		return -1;
	case CreationResult::Finished:
		return i;
	case CreationResult::Placed:
		break;
	}

	if (elements[t].Properties & TYPE_ENERGY)
		energyMap[y][x] = PMAP(i, t);
	else if (t != PT_STKM && t != PT_STKM2)
		partMap[y][x] = PMAP(i, t);
	if ((elements[t].Properties & TYPE_PART) && prettyPowders)
		ApplySandEffect(*this, p, t);
	typeCounts[t]++;
	return i;
}

void Simulation::KillPart(int i)
{
	// Scripts pass particle indices: outside the array nothing happens.
	if (i < 0 || i >= NPART)
		return;
	Particle& p = parts[i];
	int const px = PixelOf(p.x);
	int const py = PixelOf(p.y);
	if (InWorld(px, py))
		TakeOffMaps(*this, i, px, py);
	int const t = p.type;
	if (t == 0)
		return; // never put a free slot on the chain twice
	if (t >= 1 && t <= 255 && typeCounts[t])
		typeCounts[t]--;
	ReleaseFigure(*this, p);
	if (t == PT_SOAP)
		UnlinkSoap(i);
	p.type = 0;
	p.life = freeIndex;
	freeIndex = i;
}

void Simulation::DeletePartAt(int x, int y)
{
	if (!InWorld(x, y))
		return;
	// An energy particle goes before the ordinary particle under it.
	uint32_t const e = energyMap[y][x] ? energyMap[y][x] : partMap[y][x];
	if (e)
		KillPart(ID(e));
}

void Simulation::ChangePartType(int i, int x, int y, int t)
{
	if (!InWorld(x, y) || t < 0 || t > 255 || i < 0 || i >= NPART)
		return;
	ChangePartTypeRaw(i, x, y, t);
}

void Simulation::ChangePartTypeRaw(int i, int x, int y, int t)
{
	if (!elements[t].Enabled)
		t = 0;
	Particle& p = parts[i];
	if (p.type == PT_STKM || p.type == PT_STKM2 || p.type == PT_FIGH)
		ReleaseFigure(*this, p);
	p.type = t;
	if (elements[t].Properties & TYPE_ENERGY)
	{
		energyMap[y][x] = PMAP(i, t);
		if (partMap[y][x] && ID(partMap[y][x]) == i)
			partMap[y][x] = 0;
	}
	else
	{
		partMap[y][x] = PMAP(i, t);
		if (energyMap[y][x] && ID(energyMap[y][x]) == i)
			energyMap[y][x] = 0;
	}
}

int Simulation::FindNearestPart(int i, int type, int maxDistance)
{
	if (i < 0 || i >= NPART)
		return -1;
	int limit = maxDistance == -1 ? 722 : maxDistance;
	int const xi = int(parts[i].x);
	int const yi = int(parts[i].y);
	int best = -1;
	for (int j = 0; j <= lastActiveIndex; j++)
	{
		Particle const& q = parts[j];
		if (j == i || q.life != 0)
			continue;
		if (type == -1 ? q.type == 0 : q.type != type)
			continue;
		int const distance = std::abs(int(float(xi) - q.x)) + std::abs(int(float(yi) - q.y));
		if (distance < limit)
		{
			best = j;
			limit = distance;
		}
	}
	return best;
}

int Simulation::ElementIdByName(const std::string& name) const
{
	auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c); };
	for (int id = 1; id < PT_NUM; id++)
	{
		Element const& el = elements[id];
		if (!el.Enabled || !el.Name || !el.Name[0])
			continue;
		std::string const candidate = el.Name;
		if (candidate.size() != name.size())
			continue;
		bool same = true;
		for (size_t k = 0; k < name.size() && same; k++)
			same = lower(candidate[k]) == lower(name[k]);
		if (same)
			return id;
	}
	return -1;
}

void Simulation::UnlinkSoap(int i)
{
	// Link indices live in tmp and tmp2, which saves and scripts can write: never follow one out
	// of the array, and change a partner only when it is SOAP and links back to i (another
	// element's ctype is no link, and a one-sided link must not cut the partner's real one).
	auto linksBack = [&](int j, int bit, bool forward) {
		return j >= 0 && j < NPART && parts[j].type == PT_SOAP && (parts[j].ctype & bit) &&
			(forward ? parts[j].tmp : parts[j].tmp2) == i;
	};
	Particle& p = parts[i];
	if ((p.ctype & 2) && linksBack(p.tmp, 4, false))
		parts[p.tmp].ctype &= ~4;
	if ((p.ctype & 4) && linksBack(p.tmp2, 2, true))
		parts[p.tmp2].ctype &= ~2;
	p.ctype = 0;
}
