#include "simulation/Simulation.h"

#include <cmath>

#include "common/Random.h"
#include "simulation/step/UpdateLoop.h"
#include "simulation/step/UpdateLoopHelpers.h"

using loop::SafePixel;

namespace
{
// Directions of the boundary walk: east, then clockwise (y grows downwards).
constexpr int walkX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int walkY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// From direction k a walk may go on only to k - 1, k or k + 1: at most 45 degrees a step.
constexpr int turnMask[8] = {131, 7, 14, 28, 56, 112, 224, 193};

// The normal is the chord between the ends of two walks of up to ten steps each.
constexpr int WALK_PASSES = 10;
constexpr int MIN_WALK_STEPS = 3;
// The march towards the surface: twenty sixteenths of the velocity.
constexpr int MARCH_POSITIONS = 20;
constexpr float MARCH_FRACTION = 0.0625f;

constexpr int PHOTON_LIFE = 680;

bool TakeFreeSlot(Simulation& sim, int& j)
{
	if (sim.freeIndex < 0 || sim.freeIndex >= NPART)
		return false;
	j = sim.freeIndex;
	sim.freeIndex = sim.parts[j].life;
	if (j > sim.lastActiveIndex)
		sim.lastActiveIndex = j;
	return true;
}

// A new photon made outside CreatePart; what the slot held in flags, tmp2 and dcolour goes.
void MakePhoton(Particle& q, float x, float y, float temp, int ctype)
{
	q.type = PT_PHOT;
	q.life = PHOTON_LIFE;
	q.ctype = ctype;
	q.x = x;
	q.y = y;
	q.temp = temp;
	q.tmp = 0;
	q.tmp2 = 0;
	q.pressureMemory[0] = 0.0f;
	q.pressureMemory[1] = 0.0f;
	q.flags = 0;
	q.dcolour = 0;
}
}

int Simulation::IsObstacle(int t, int x, int y)
{
	bool const inside = InWorld(x, y);
	if (t < 0)
		return inside && TYP(partMap[y][x]) == PT_GLAS;
	// For reflection the world's edge is a wall.
	return !inside || !TestMoveRaw(t, x, y, nullptr);
}

int Simulation::DirectionMask(float dx, float dy)
{
	return (dx >= 0) | (dx + dy >= 0) << 1 | (dy >= 0) << 2 | (dy - dx >= 0) << 3 | (dx <= 0) << 4 |
		(dx + dy <= 0) << 5 | (dy <= 0) << 6 | (dy - dx <= 0) << 7;
}

namespace
{
// An obstacle pixel with a free pixel beside it (x, y are inside the world or on its rim).
int IsObstacleEdge(Simulation& sim, int t, int x, int y)
{
	return !sim.IsObstacle(t, x, y - 1) || !sim.IsObstacle(t, x, y + 1) || !sim.IsObstacle(t, x - 1, y) || !sim.IsObstacle(t, x + 1, y);
}

// One step along the boundary from (x, y) to a neighbouring edge pixel among the directions
// of mask, turning no more than the last step allows. 0 when there is none.
int BoundaryStep(Simulation& sim, int t, int& x, int& y, int mask, int& lastDirection)
{
	int start = 0;
	if (lastDirection != -1)
	{
		start = lastDirection & 7;
		mask &= turnMask[start];
	}
	for (int k = 0; k < 8; k++)
	{
		int const d = (start + k) & 7;
		if (!(mask & (1 << d)))
			continue;
		int const cx = x + walkX[d], cy = y + walkY[d];
		if (sim.IsObstacle(t, cx, cy) && IsObstacleEdge(sim, t, cx, cy))
		{
			x = cx;
			y = cy;
			lastDirection = d;
			return 1;
		}
	}
	return 0;
}

// BoundaryStep, but only from a pixel whose neighbours all lie inside the world.
int BoundaryStepChecked(Simulation& sim, int t, int& x, int& y, int mask, int& lastDirection)
{
	if (x < 1 || x > XRES - 2 || y < 1 || y > YRES - 2)
		return 0;
	return BoundaryStep(sim, t, x, y, mask, lastDirection);
}

// A photon hitting PSCN beside NSCN sparks the PSCN.
void PhotoelectricSpark(Simulation& sim, int x, int y)
{
	if (!InWorld(x, y))
		return;
	uint32_t const r = sim.partMap[y][x];
	if (TYP(r) != PT_PSCN)
		return;
	auto nscn = [&](int px, int py) { return InWorld(px, py) && TYP(sim.partMap[py][px]) == PT_NSCN; };
	if (!nscn(x - 1, y) && !nscn(x + 1, y) && !nscn(x, y - 1) && !nscn(x, y + 1))
		return;
	int const j = ID(r);
	if (sim.parts[j].type != PT_PSCN || sim.parts[j].life != 0)
		return;
	sim.parts[j].ctype = PT_PSCN;
	sim.ChangePartTypeRaw(j, x, y, PT_SPRK);
	sim.parts[j].life = 4;
}
}

int Simulation::SurfaceNormal(int t, int x, int y, float dx, float dy, float& nx, float& ny)
{
	if (dx == 0.0f && dy == 0.0f)
		return 0;
	if (!IsObstacle(t, x, y) || !IsObstacleEdge(*this, t, x, y))
		return 0;

	// Follow the boundary both ways from the hit, each walk on its own side of the velocity.
	int const maskA = DirectionMask(-dy, dx);
	int const maskB = DirectionMask(dy, -dx);
	int ax = x, ay = y, bx = x, by = y;
	int lastA = -1, lastB = -1;
	bool movedA = true, movedB = true;
	int steps = 0;
	for (int pass = 0; pass < WALK_PASSES; pass++)
	{
		if (movedA)
			movedA = BoundaryStepChecked(*this, t, ax, ay, maskA, lastA);
		if (movedB)
			movedB = BoundaryStepChecked(*this, t, bx, by, maskB, lastB);
		steps += movedA + movedB;
		if (!movedA && !movedB)
			break;
	}
	if (steps < MIN_WALK_STEPS || (ax == bx && ay == by))
		return 0;

	float const r = float(1.0 / std::hypot(double(bx - ax), double(by - ay)));
	nx = float(by - ay) * r;
	ny = -float(bx - ax) * r;
	return 1;
}

int Simulation::FindSurfaceNormal(int t, float x, float y, float dx, float dy, float& nx, float& ny)
{
	dx *= MARCH_FRACTION;
	dy *= MARCH_FRACTION;
	int hx = 0, hy = 0;
	int k = 0;
	for (; k < MARCH_POSITIONS; k++)
	{
		hx = SafePixel(x);
		hy = SafePixel(y);
		// Two or more pixels outside the world nothing is a boundary; skipping those also keeps
		// wild positions (a script's velocity) away from the neighbour arithmetic.
		bool const near = hx >= -1 && hx <= XRES && hy >= -1 && hy <= YRES;
		if (near && IsObstacle(t, hx, hy) && IsObstacleEdge(*this, t, hx, hy))
			break;
		x += dx;
		y += dy;
	}
	if (k == MARCH_POSITIONS)
		return 0;
	if (t == PT_PHOT)
		PhotoelectricSpark(*this, hx, hy);
	return SurfaceNormal(t, hx, hy, dx, dy, nx, ny);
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

void Simulation::EmitGlowPhoton(int i)
{
	if (freeIndex < 0 || freeIndex >= NPART)
		return;
	Particle const& src = parts[i];
	// Beside the photon, across its path by 0.3 of its speed, on a random side.
	double const ox = double(src.vy) * 0.3, oy = double(src.vx) * 0.3;
	float x, y;
	if (Rand() & 1)
	{
		x = float(double(src.x) - ox);
		y = float(double(src.y) + oy);
	}
	else
	{
		x = float(double(src.x) + ox);
		y = float(double(src.y) - oy);
	}
	int const px = SafePixel(x), py = SafePixel(y);
	if (!InWorld(px, py) || TYP(partMap[py][px]) != PT_GLOW)
		return;
	int j;
	if (!TakeFreeSlot(*this, j))
		return;
	float const temp = parts[ID(partMap[py][px])].temp;
	// Hotter glow gives redder light.
	float const band = (temp - 273.0f) * 0.25f;
	int const s = band > 0.0f ? (band < 25.0f ? int(band) : 25) : 0;
	Particle& q = parts[j];
	MakePhoton(q, x, y, temp, 0x1F << s);
	q.vx = src.vx;
	q.vy = src.vy;
	energyMap[py][px] = PMAP(j, PT_PHOT);
}

void Simulation::EmitCherenkovPhoton(int i)
{
	if (freeIndex < 0 || freeIndex >= NPART)
		return;
	Particle const& n = parts[i];
	int const px = SafePixel(n.x), py = SafePixel(n.y);
	if (!InWorld(px, py) || TYP(partMap[py][px]) != PT_GLAS)
		return;
	if (std::hypot(n.vx, n.vy) < 1.44f)
		return;
	int j;
	if (!TakeFreeSlot(*this, j))
		return;
	int const r = Rand();
	Particle& q = parts[j];
	MakePhoton(q, n.x, n.y, parts[ID(partMap[py][px])].temp, 0xF80);
	energyMap[py][px] = PMAP(j, PT_PHOT);
	// About 68 degrees off the neutron's path, on a random side, at the speed of light.
	if (r & 1)
	{
		q.vx = n.vx - 2.5f * n.vy;
		q.vy = 2.5f * n.vx + n.vy;
	}
	else
	{
		q.vx = n.vx + 2.5f * n.vy;
		q.vy = n.vy - 2.5f * n.vx;
	}
	float const scale = float(1.269 / std::hypot(double(q.vx), double(q.vy)));
	q.vx *= scale;
	q.vy *= scale;
}

bool loop::RefractPhoton(Simulation& sim, int i, int x, int y, float& fx, float& fy, int& finX, int& finY)
{
	bool const intoGlass = TYP(sim.partMap[finY][finX]) == PT_GLAS;
	bool const fromGlass = TYP(sim.partMap[y][x]) == PT_GLAS;
	if (intoGlass == fromGlass || !sim.TestMoveRaw(PT_PHOT, finX, finY, nullptr))
		return true;
	Particle& p = sim.parts[i];
	float nx, ny;
	if (!sim.FindSurfaceNormal(-1, p.x, p.y, p.vx, p.vy, nx, ny))
	{
		sim.KillPart(i);
		return false;
	}
	int const bin = Simulation::WavelengthBin(p.ctype);
	if (bin == -1)
	{
		sim.KillPart(i);
		return false;
	}
	// Dispersion: shorter wavelengths bend more.
	float n = float(1.9 - (bin - 15) * 0.0046666667);
	n = n * n;
	if (intoGlass)
		n = 1.0f / n;
	nx = -nx;
	ny = -ny;
	float const c1 = p.vx * nx + p.vy * ny;
	float const c2 = n * n * (c1 * c1 - 1.0f) + 1.0f;
	if (c2 < 0.0f)
	{
		// Total internal reflection: it stays on its pixel this frame.
		p.vx -= 2.0f * c1 * nx;
		p.vy -= 2.0f * c1 * ny;
		fx = p.x;
		fy = p.y;
		finX = x;
		finY = y;
	}
	else
	{
		float const c = std::sqrt(c2) - c1 * n;
		p.vx = nx * c + p.vx * n;
		p.vy = ny * c + p.vy * n;
	}
	return true;
}
