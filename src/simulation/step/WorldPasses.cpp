#include "simulation/Simulation.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Random.h"
#include "common/Saturating.h"
#include "simulation/step/UpdateLoopHelpers.h"

// The world-wide passes of the update loop, in frame order. Each is a full scan behind a
// cheap guard (a flag, a presence counter, one frame in ten), so a world without the
// particles they serve pays only the guards.

namespace
{
// Overloaded pixels are marked by adding this to their stack count.
constexpr int STACK_MARK = NPART;
// Most particles an overload black hole may hold.
constexpr int MAX_NBHL_COUNT = 51200;

// 9 x 9 patterns, [y offset][x offset]: 1 where the pattern has its particle.
constexpr uint8_t lovePattern[9][9] = {
	{0, 0, 1, 1, 0, 1, 1, 0, 0},
	{0, 1, 0, 0, 1, 0, 0, 1, 0},
	{1, 0, 0, 0, 0, 0, 0, 0, 1},
	{1, 0, 0, 0, 0, 0, 0, 0, 1},
	{0, 1, 0, 0, 0, 0, 0, 1, 0},
	{0, 1, 0, 0, 0, 0, 0, 1, 0},
	{0, 0, 1, 0, 0, 0, 1, 0, 0},
	{0, 0, 0, 1, 0, 1, 0, 0, 0},
	{0, 0, 0, 0, 1, 0, 0, 0, 0},
};
constexpr uint8_t lolzPattern[9][9] = {
	{0, 0, 0, 0, 0, 0, 0, 0, 0},
	{1, 0, 0, 0, 0, 0, 1, 0, 0},
	{1, 0, 0, 0, 0, 0, 1, 0, 0},
	{1, 0, 0, 1, 1, 0, 0, 1, 0},
	{1, 0, 1, 0, 0, 1, 0, 1, 0},
	{1, 0, 1, 0, 0, 1, 0, 1, 0},
	{0, 1, 0, 1, 1, 0, 0, 1, 0},
	{0, 1, 0, 0, 0, 0, 0, 1, 0},
	{0, 1, 0, 0, 0, 0, 0, 1, 0},
};

// The Game-of-Life world is the inner area, wrapped into a torus.
constexpr int GOL_LEFT = CELL, GOL_TOP = CELL;
constexpr int GOL_WIDTH = XRES - 2 * CELL, GOL_HEIGHT = YRES - 2 * CELL;

int WrapX(int x)
{
	return (x - GOL_LEFT + GOL_WIDTH) % GOL_WIDTH + GOL_LEFT;
}
int WrapY(int y)
{
	return (y - GOL_TOP + GOL_HEIGHT) % GOL_HEIGHT + GOL_TOP;
}

void UpdateLightningCounter(Simulation& sim)
{
	// A bolt still growing holds the counter, so the brush does not start another.
	bool active = false;
	if (sim.lightningCounter > 0 && sim.typeCounts[PT_LIGH])
		for (int i = 0; i <= sim.lastActiveIndex; i++)
			if (sim.parts[i].type == PT_LIGH && sim.parts[i].tmp2 > 0)
			{
				active = true;
				break;
			}
	if (!active)
	{
		sim.lightningCounter--;
		if (sim.lightningCounter < 0)
			sim.lightningCounter = 1;
	}
	if (sim.lightningCounter > 21)
		sim.lightningCounter = 21;
}

// Too many particles on one pixel collapse into a black hole that holds their count. True
// when it changed a particle.
bool CheckStacking(Simulation& sim)
{
	bool marked = false;
	// The grid in row order as one run of pixels: the marks and their draws come in the
	// order of a row-by-row scan.
	constexpr int pixels = XRES * YRES;
	int* const counts = &sim.stackCount[0][0];
	auto check = [&](int n) {
		int const c = counts[n];
		if (c <= 5)
			return;
		int const y = n / XRES, x = n % XRES;
		bool mark;
		if (sim.wallMap[y / CELL][x / CELL] == WL_EHOLE)
			mark = c > 1500;
		else
			mark = c > 1500 || Rand() % 1600 <= c + 100;
		if (mark)
		{
			counts[n] += STACK_MARK;
			marked = true;
		}
	};
	int n = 0;
#if defined(__SSE2__)
	// Sixteen pixels none of which holds more than five particles draw nothing: skipped in
	// one test.
	static_assert(pixels % 16 == 0);
	__m128i const five = _mm_set1_epi32(5);
	for (; n < pixels; n += 16)
	{
		auto over = [&](int k) {
			return _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<__m128i const*>(counts + n + k)), five);
		};
		if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(over(0), over(4)), _mm_or_si128(over(8), over(12)))))
			continue;
		for (int k = 0; k < 16; k++)
			check(n + k);
	}
#endif
	for (; n < pixels; n++)
		check(n);
	if (!marked)
		return false;
	for (int i = 0; i <= sim.lastActiveIndex; i++)
	{
		Particle& p = sim.parts[i];
		if (!p.type || p.type >= PT_NUM || (sim.elements[p.type].Properties & TYPE_ENERGY))
			continue;
		int const x = loop::SafePixel(p.x), y = loop::SafePixel(p.y);
		if (!loop::InWorld(x, y))
			continue;
		int& count = sim.stackCount[y][x];
		if (count < STACK_MARK)
			continue;
		if (count == STACK_MARK)
		{
			sim.KillPart(i);
			continue;
		}
		// The lowest slot on the pixel becomes the black hole; the others die above.
		if (sim.CreatePart(i, x, y, PT_NBHL) == i)
		{
			p.temp = MAX_TEMP;
			int const held = count - STACK_MARK;
			p.tmp = held > MAX_NBHL_COUNT ? MAX_NBHL_COUNT : held;
		}
		count = STACK_MARK;
	}
	return true;
}

void ApplyPattern(Simulation& sim, int x0, int y0, int element, const uint8_t (&pattern)[9][9])
{
	for (int j = 0; j < 9; j++)
		for (int k = 0; k < 9; k++)
		{
			int const x = x0 + j, y = y0 + k;
			uint32_t const e = sim.partMap[y][x];
			if (!e)
			{
				if (pattern[k][j])
					sim.CreatePartInFreeSlot(x, y, element);
			}
			else if (sim.parts[ID(e)].type == element && !pattern[k][j])
				sim.KillPart(ID(e));
		}
}

void UpdatePatterns(Simulation& sim)
{
	for (int y = 0; y < YRES - CELL; y++)
		for (int x = 0; x < XRES - CELL; x++)
		{
			uint32_t const e = sim.partMap[y][x];
			if (!e)
				continue;
			int const type = sim.parts[ID(e)].type;
			if (type != PT_LOVE && type != PT_LOLZ)
				continue;
			if (x >= 9 && x <= XRES - 10 && y >= 9 && y <= YRES - 7)
			{
				// Named through a pointer: GCC 12 with -fsanitize=undefined stores a
				// subscripted conditional array expression to the wrong cell.
				int32_t(*cells)[PATTERN_YBLOCKS] = type == PT_LOVE ? sim.loveCells : sim.lolzCells;
				cells[x / 9][y / 9] = 1;
			}
			else
				sim.KillPart(ID(e)); // no room for its pattern
		}
	// Clearing a block after its first visit gives it one pattern, at its own corner.
	for (int x = 9; x <= XRES - 18; x++)
		for (int y = 9; y <= YRES - 7; y++)
		{
			if (sim.loveCells[x / 9][y / 9] == 1)
				ApplyPattern(sim, x, y, PT_LOVE, lovePattern);
			sim.loveCells[x / 9][y / 9] = 0;
			if (sim.lolzCells[x / 9][y / 9] == 1)
				ApplyPattern(sim, x, y, PT_LOLZ, lolzPattern);
			sim.lolzCells[x / 9][y / 9] = 0;
		}
}

// Bit g - 1 set for every type number g (1..24) with a non-zero count.
uint32_t PresentTypes(const uint8_t* counts)
{
#if defined(__SSE2__)
	// Counts 1..16 and 9..24: two loads inside the pixel's 25 counts.
	__m128i const zero = _mm_setzero_si128();
	auto nonZero = [&](const uint8_t* from) {
		__m128i const v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
		return ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) & 0xFFFFu;
	};
	return nonZero(counts + 1) | (nonZero(counts + 9) << 8);
#else
	uint32_t bits = 0;
	for (int g = 1; g <= NGOL; g++)
		bits |= uint32_t(counts[g] != 0) << (g - 1);
	return bits;
#endif
}

void UpdateGameOfLife(Simulation& sim)
{
	// Counting: every live cell counts itself and its eight neighbours, by type.
	for (int y = GOL_TOP; y < GOL_TOP + GOL_HEIGHT; y++)
		for (int x = GOL_LEFT; x < GOL_LEFT + GOL_WIDTH; x++)
		{
			uint32_t const e = sim.partMap[y][x];
			if (!e)
			{
				sim.golMap[y][x] = 0;
				continue;
			}
			if (TYP(e) != PT_LIFE)
				continue;
			Particle& p = sim.parts[ID(e)];
			// Type 0 without bookkeeping: the next map rebuild reclaims the slot.
			if (uint32_t(p.ctype) >= uint32_t(NGOL))
			{
				p.type = 0;
				sim.golMap[y][x] = 0;
				continue;
			}
			int const g = p.ctype + 1;
			if (p.tmp == sim.golRules[g][9] - 1)
			{
				sim.golMap[y][x] = uint8_t(g);
				for (int dx = -1; dx <= 1; dx++)
					for (int dy = -1; dy <= 1; dy++)
					{
						int const ax = WrapX(x + dx), ay = WrapY(y + dy);
						uint32_t const n = sim.partMap[ay][ax];
						if (!n || TYP(n) == PT_LIFE)
						{
							sim.golNeighbours[ay][ax][0]++;
							sim.golNeighbours[ay][ax][g]++;
						}
					}
			}
			else
			{
				// Dying cells fade through their states and count for nothing.
				sim.golMap[y][x] = 0;
				p.tmp = sat_sub(p.tmp, 1);
				if (p.tmp < 1)
					p.type = 0;
			}
		}

	// Rules: a live cell counted itself, so it looks up survival with n - 1.
	for (int y = GOL_TOP; y < GOL_TOP + GOL_HEIGHT; y++)
		for (int x = GOL_LEFT; x < GOL_LEFT + GOL_WIDTH; x++)
		{
			uint8_t* const counts = sim.golNeighbours[y][x];
			int const n = counts[0];
			if (!n)
				continue;
			uint32_t const e = sim.partMap[y][x];
			if (e && TYP(e) != PT_LIFE)
				continue;
			int const half = (n & 1) + (n >> 1);
			// Only a type that has live cells around (a birth needs at least half of n, and n
			// is at least 1) or that lives here can change anything; the others are skipped.
			uint32_t types = PresentTypes(counts) | (1u << sim.golMap[y][x] >> 1);
			while (types)
			{
				int const g = __builtin_ctz(types) + 1;
				types &= types - 1;
				int const* const rule = sim.golRules[g];
				if (sim.golMap[y][x] == 0 && rule[n] >= 2 && counts[g] >= half)
					sim.CreatePartInFreeSlot(x, y, ((g - 1) << 8) | PT_LIFE);
				else if (e)
				{
					Particle& p = sim.parts[ID(e)];
					if (sim.golMap[y][x] == g && (rule[n - 1] & ~2) == 0 && p.tmp == rule[9] - 1)
						p.tmp = rule[9] - 2;
				}
			}
			// tmp only falls in the loop above, so checking once after it is the same as after
			// every type.
			if (e && sim.parts[ID(e)].tmp <= 0)
				sim.parts[ID(e)].type = 0;
			std::memset(counts, 0, NGOL + 1);
		}
}

// The life and kill pass on slot i (live); count raises its presence counter.
// Inline: the census visits thousands of slots a frame, and the call costs a third of each.
__attribute__((always_inline)) inline void UpdateLife(Simulation& sim, int i, bool count)
{
	Particle& p = sim.parts[i];
	int const t = p.type;
	if (t < 0 || t >= PT_NUM || !sim.elements[t].Enabled)
	{
		sim.KillPart(i);
		return;
	}
	if (count)
		sim.typeCounts[t]++;
	int const properties = sim.elements[t].Properties;
	if (p.life <= 0)
	{
		if (properties & PROP_LIFE_KILL)
			sim.KillPart(i);
	}
	else if (properties & PROP_LIFE_DEC)
	{
		p.life--;
		if (p.life == 0 && (properties & (PROP_LIFE_KILL | PROP_LIFE_KILL_DEC)))
			sim.KillPart(i);
	}
}
}

void Simulation::RunWorldPasses()
{
	currentTick++;

	UpdateLightningCounter(*this);

	// Whether a pass below creates, removes or retypes particles after the map rebuild took
	// its census for the life pass.
	bool retyped = false;

	if (forceStackingCheck || Rand() % 10 == 0)
		retyped |= CheckStacking(*this);
	forceStackingCheck = 0;

	if (lovePresent || lolzPresent)
	{
		lovePresent = 0;
		lolzPresent = 0;
		UpdatePatterns(*this);
		retyped = true;
	}

	if (typeCounts[PT_WIRE] > 0)
		for (int x = 0; x < XRES; x++)
			for (int y = 0; y < YRES; y++)
			{
				uint32_t const e = partMap[y][x];
				if (TYP(e) == PT_WIRE)
					parts[ID(e)].tmp = parts[ID(e)].ctype;
			}

	// The powered pipe's trigger bits 29..31 become its request bits 26..28.
	if (ppipTriggered.exchange(false, std::memory_order_relaxed))
		for (int i = 0; i <= lastActiveIndex; i++)
			if (parts[i].type == PT_PPIP)
			{
				uint32_t const tmp = uint32_t(parts[i].tmp);
				parts[i].tmp = int32_t((tmp & 0x1FFFFFFFu) | ((tmp & 0xE0000000u) >> 3));
			}

	if (typeCounts[PT_LIFE] > 0)
	{
		UpdateGameOfLife(*this);
		retyped = true;
	}

	if (wirelessPending > 0)
	{
		for (int c = 0; c < CHANNELS; c++)
		{
			wireless[c][0] = wireless[c][1];
			wireless[c][1] = 0;
		}
		wirelessPending--;
	}

	// Presence counters: reset now and then, raised by every live particle every frame.
	if (currentTick % 180 == 0)
		std::memset(typeCounts, 0, sizeof(typeCounts));

	// Life and kill pass. With the census of the map rebuild, only the slots it names are
	// visited and the presence counters are raised by element; the kills come in the same
	// order, and as every killed particle was counted first, the counters end the same.
	bool const census = lifeCensus.valid && !retyped;
	lifeCensus.valid = false;
	if (census)
	{
		for (int t = 0; t < PT_NUM; t++)
			typeCounts[t] += lifeCensus.counts[t];
		for (int32_t const i : lifeCensus.slots)
			if (parts[i].type)
				UpdateLife(*this, i, false);
	}
	else
		for (int i = 0; i <= lastActiveIndex; i++)
			if (parts[i].type)
				UpdateLife(*this, i, true);
}

