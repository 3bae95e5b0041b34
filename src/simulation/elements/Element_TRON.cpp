/*
 * Runs a moving head that leaves a tail: on its turn the head makes a new head one cell on and
 * becomes a tail segment itself. The way is chosen by comparing the free room ahead and to both
 * sides, which TryDirection scores with the help of SideRoom and Free. The state is packed into
 * tmp (flags, direction, colour), while tmp2 holds the tail length. In a segment life counts down
 * to its removal; in a head it counts up towards growth.
 */
#include "simulation/elements/Elements.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "common/ColourSpace.h"
#include "common/Saturating.h"
#include "simulation/elements/ElementCommon.h"

namespace
{
// The flags fill bits 0 to 4 of tmp, the direction bits 5 and 6, and the colour index bits 11 to
// 15. Direction 2 is therefore stored as 64.
constexpr int TRON_HEAD = 1;
constexpr int TRON_NOGROW = 2;
constexpr int TRON_WAIT = 4;
constexpr int TRON_NODIE = 8;
constexpr int TRON_DEATH = 16;
constexpr int DIRECTION_SHIFT = 5;

// Adding 2 to a direction modulo 4 reverses it; adding 1 or 3 gives a right-angle turn.
constexpr int directionX[4] = {-1, 0, 1, 0};
constexpr int directionY[4] = {0, -1, 0, 1};

// One colour per 16 degrees of hue, full saturation and value. Built on first use, which
// the constructor makes happen before any particle is drawn; safe on any thread.
const uint32_t* Colours()
{
	static const auto table = [] {
		std::array<uint32_t, 32> t{};
		for (int k = 0; k < 32; k++)
		{
			int r, g, b;
			hsv_to_rgb(k * 16, 255, 255, &r, &g, &b);
			t[k] = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
		}
		return t;
	}();
	return table.data();
}

// Empty, no wall, and inside the world.
bool Free(const Simulation* sim, int x, int y)
{
	// The bounds tests come first because they guard both map reads.
	return x >= 0 && x < XRES && y >= 0 && y < YRES && !sim->partMap[y][x] && !sim->wallMap[y / CELL][x / CELL];
}

// Room beside the path, counted pixel by pixel from c towards (sx, sy) while it stays free;
// the walk ends at distance `reach` from c.
int SideRoom(const Simulation* sim, int cx, int cy, int sx, int sy, int reach, int length, bool& enough)
{
	int count = 0;
	int px = cx + sx, py = cy + sy;
	// With reach 4 and open space, distances 1, 2 and 3 are counted and the walk stops on stepping
	// to 4. A margin near the world's edge counts as blocked.
	while (Free(sim, px, py) && px >= 5 && px <= XRES - 5 && py >= 5 && py <= YRES - 5)
	{
		if (count >= reach - 1)
		{
			enough = true;
			return length < INT_MAX ? length + 1 : length;
		}
		count++;
		px += sx;
		py += sy;
		if (std::abs(px - cx) >= reach || std::abs(py - cy) >= reach)
			break;
	}
	return count;
}
}

Element_TRON::Element_TRON()
{
	Colours();
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = -0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 0.0f;
	HeatConduct = 40;
	Description = "Smart particles, Travels in straight lines and avoids obstacles.  Grows with time.";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_TRON::update;
	Graphics = &Element_TRON::graphics;
}

// Scores a triangle of free space: one point per free path cell, plus the free pixels on both
// sides, whose reach shrinks by one per step. In the open, length 5 gives 7 + 5 + 3 + 1 + 1 = 17.
// A corridor one pixel wide and as long as the tail scores exactly length, which update accepts as
// enough.
int Element_TRON::TryDirection(Simulation* sim, int x, int y, int direction, int i, int length)
{
	// With no length the score 0 is not below it, so update keeps its first choice without
	// comparing.
	if (length <= 0)
		return 0;
	int const dx = directionX[direction & 3], dy = directionY[direction & 3];
	int cx = x + dx, cy = y + dy;
	if (!Free(sim, cx, cy) || cx < 5 || cy < 5)
		return 0;
	int score = 0;
	for (int j = 1;; j++)
	{
		if (cx > XRES - 5 || cy > YRES - 5)
			return score;
		int const reach = length - j;
		score++;
		if (reach > 1)
		{
			bool enough = false;
			int const left = SideRoom(sim, cx, cy, -dy, -dx, reach, length, enough);
			if (enough)
				return left;
			score += left;
			int const right = SideRoom(sim, cx, cy, dy, dx, reach, length, enough);
			if (enough)
				return right;
			score += right;
		}
		if (j + 1 > length)
			return score;
		cx += dx;
		cy += dy;
		if (!Free(sim, cx, cy) || cx < 5 || cy < 5)
			return score;
	}
}

int Element_TRON::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	if (p.tmp & TRON_WAIT)
	{
		p.tmp &= ~TRON_WAIT;
		return 0;
	}
	if (!(p.tmp & TRON_HEAD))
	{
		// Undo the loop's count-down: the segment never ages.
		if (p.tmp & TRON_NODIE)
			p.life = sat_add(p.life, 1);
		return 0;
	}

	int const d = (p.tmp >> DIRECTION_SHIFT) & 3;
	int const length = p.tmp2;
	int const r = Rand() % 340;
	int choice;
	// Two values in 340 start a turn, and the value is also the turn itself: 1 or 3 added to d,
	// both right angles.
	if (r == 1 || r == 3)
	{
		// A random turn, unless the other ways offer more room.
		int const n = (d + r) % 4;
		int const s1 = TryDirection(sim, x, y, n, i, length);
		choice = n;
		if (s1 < length)
		{
			int const o = (n + 2) % 4;
			int const s2 = TryDirection(sim, x, y, d, i, length);
			int const s3 = TryDirection(sim, x, y, o, i, length);
			if (s2 > s1)
				choice = d;
			if (s3 > s2 && s3 > s1)
				choice = o;
		}
	}
	else
	{
		int const s1 = TryDirection(sim, x, y, d, i, length);
		choice = d;
		if (s1 < length)
		{
			// A coin picks which side is n, and o is the opposite side; the way back is not tried.
			// As the comparisons are strict, a tie keeps d first and then n.
			int const n = (d + 1 + (Rand() % 2) * 2) % 4;
			int const o = (n + 2) % 4;
			int const s2 = TryDirection(sim, x, y, n, i, length);
			int const s3 = TryDirection(sim, x, y, o, i, length);
			if (s2 > s1)
				choice = n;
			if (s3 > s2 && s3 > s1)
				choice = o;
		}
	}

	int const q = sim->CreatePart(-1, x + directionX[choice], y + directionY[choice], PT_TRON);
	if (q < 0)
		p.tmp |= TRON_DEATH;
	else
	{
		// At the limit the counter restarts at 5 even if the no-grow flag or the maximum length
		// keeps the tail as it is.
		if (p.life > 99)
		{
			if (!(p.tmp & TRON_NOGROW) && p.tmp2 < INT_MAX)
				p.tmp2++;
			p.life = 5;
		}
		Particle& head = parts[q];
		// A head made further on in the array would otherwise move again this frame.
		head.tmp = (p.tmp & 0xF80A) + TRON_HEAD + (choice << DIRECTION_SHIFT) + (q > i ? TRON_WAIT : 0);
		head.ctype = p.ctype;
		head.tmp2 = p.tmp2;
		// The 2 extra are set against the loop's count-down, which also lowers a head's life.
		head.life = p.life + 2;
	}
	// Dropping the head bit makes this particle a segment; colour, no-die and death bits stay. Its
	// life then starts at the tail length, so a longer tail lasts longer.
	p.tmp &= 0xF818;
	p.life = p.tmp2;
	return 0;
}

int Element_TRON::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The mask keeps the index within the table's 32 entries for any tmp.
	uint32_t const c = Colours()[(cpart->tmp >> 11) & 31];
	int const r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
	*colR = r;
	*colG = g;
	*colB = b;
	if (cpart->tmp & TRON_HEAD)
		*pixelMode |= PMODE_GLOW;
	if (cpart->tmp & TRON_DEATH)
	{
		*pixelMode |= PMODE_FLARE | FIRE_ADD;
		*fireA = 255;
		*fireR = r;
		*fireG = g;
		*fireB = b;
	}
	if (!(cpart->tmp & TRON_HEAD) && cpart->life < cpart->tmp2)
	{
		*pixelMode &= ~PMODE_FLAT;
		*pixelMode |= PMODE_BLEND;
		// Fades out with its remaining life; a segment with no tail length (or a negative
		// life) is simply invisible.
		int alpha = 0;
		// A life of 4 with a tail length of 20 gives an alpha of about 51.
		if (cpart->tmp2 > 0)
			alpha = sat_int(float(cpart->life) / float(cpart->tmp2) * 255.0f);
		*colA = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
	}
	return 0;
}
