#include "simulation/Snapshot.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "simulation/Simulation.h"

Snapshot::~Snapshot() = default;

namespace
{
template <class T>
void Take(std::vector<T>& to, const T* from, size_t count)
{
	to.assign(from, from + count);
}

// Never more than the world holds: a snapshot's arrays are public and may have been resized.
template <class T>
void Restore(T* to, const std::vector<T>& from, size_t capacity)
{
	size_t const n = std::min(from.size(), capacity);
	if (n)
		std::memcpy(to, from.data(), n * sizeof(T));
}

constexpr size_t CELLS = size_t(XCELLS) * YCELLS;
constexpr size_t PORTAL_PARTICLES = size_t(CHANNELS) * PORTAL_DIRECTIONS * PORTAL_SLOTS;
}

std::unique_ptr<Snapshot> Simulation::TakeSnapshot()
{
	auto snap = std::make_unique<Snapshot>();
	Take(snap->airPressure, airPressure, CELLS);
	Take(snap->airVelocityX, airVelocityX, CELLS);
	Take(snap->airVelocityY, airVelocityY, CELLS);
	Take(snap->airHeat, airHeat, CELLS);
	Take(snap->particles, parts, NPART);
	Take(snap->portalParticles, &portalParticles[0][0][0], PORTAL_PARTICLES);
	Take(snap->wireless, &wireless[0][0], size_t(CHANNELS) * 2);
	Take(snap->gravityX, gravityX, CELLS);
	Take(snap->gravityY, gravityY, CELLS);
	Take(snap->gravityMagnitude, gravityMagnitude, CELLS);
	Take(snap->gravityMass, gravityMass, CELLS);
	Take(snap->wallMap, &wallMap[0][0], CELLS);
	Take(snap->electricMap, &electricMap[0][0], CELLS);
	Take(snap->fanVelocityX, &fanVelocityX[0][0], CELLS);
	Take(snap->fanVelocityY, &fanVelocityY[0][0], CELLS);
	return snap;
}

void Simulation::RestoreSnapshot(const Snapshot& snap)
{
	// Gravity walls coming or going change the gravity mask.
	size_t const walls = std::min(snap.wallMap.size(), CELLS);
	for (size_t k = 0; k < walls && !gravityWallChanged; k++)
	{
		uint8_t const now = (&wallMap[0][0])[k], then = snap.wallMap[k];
		if (now != then && (now == WL_GRAVITY_WALL || then == WL_GRAVITY_WALL))
			gravityWallChanged = true;
	}

	Restore(airPressure, snap.airPressure, CELLS);
	Restore(airVelocityX, snap.airVelocityX, CELLS);
	Restore(airVelocityY, snap.airVelocityY, CELLS);
	Restore(airHeat, snap.airHeat, CELLS);
	Restore(parts, snap.particles, NPART);
	Restore(&portalParticles[0][0][0], snap.portalParticles, PORTAL_PARTICLES);
	Restore(&wireless[0][0], snap.wireless, size_t(CHANNELS) * 2);
	Restore(gravityX, snap.gravityX, CELLS);
	Restore(gravityY, snap.gravityY, CELLS);
	Restore(gravityMagnitude, snap.gravityMagnitude, CELLS);
	Restore(gravityMass, snap.gravityMass, CELLS);
	Restore(&wallMap[0][0], snap.wallMap, CELLS);
	Restore(&electricMap[0][0], snap.electricMap, CELLS);
	electricMapAt12 = true;
	Restore(&fanVelocityX[0][0], snap.fanVelocityX, CELLS);
	Restore(&fanVelocityY[0][0], snap.fanVelocityY, CELLS);

	// The old maps, free chain and counts describe particles that are gone: a stroke made
	// before the next frame would otherwise take a restored particle's slot. Every slot is
	// scanned, so every free one joins the chain.
	lastActiveIndex = NPART - 1;
	RebuildParticleMaps();
	std::memset(typeCounts, 0, sizeof(typeCounts));
	for (int i = 0; i <= lastActiveIndex; i++)
	{
		int const t = parts[i].type;
		if (t > 0 && t < PT_NUM)
			typeCounts[t]++;
	}
}
