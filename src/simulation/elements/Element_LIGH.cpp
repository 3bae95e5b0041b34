/*
 * Grows a lightning bolt segment by segment. A bolt particle first burns, sparks and heats what is
 * near it, then tmp2 decides the rest: 1 or 2 draws new segments, 3 and 0 wait, and -1 removes it.
 * Segments are lines of particles with tmp2 0 that fade by themselves; the particle at the tip is
 * given 1 or 2 and a lower life, so it carries the bolt on. Throughout, life is strength, tmp the
 * angle in degrees and temp the heat.
 */
#include "simulation/elements/Elements.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/elements/ElementCommon.h"

namespace
{
constexpr double DEG = 0.017453292519943295;
constexpr double PI = 3.141592653589793;

bool Unstrikeable(int t)
{
	return t == PT_LIGH || t == PT_THDR || t == PT_NEUT || t == PT_PHOT;
}

// Strength of the next segment: two thirds of the bolt's, less 0 or 1.
int NextLife(int life)
{
	// A bolt of 40 hands on 26 or 25, so the chain must die out.
	return TruncSat(life * 0.6666666666666666 - Rand() % 2);
}

// Lines never reach beyond this many pixels: far past the world's diagonal, small enough
// that the end points of any strength a script can set stay inside the int range.
constexpr int MAX_REACH = 1 << 30;

int SegmentLength(int life)
{
	// Between 1.5 and 2.5 times the strength: 20 gives 30 to 50. The callers have ruled out
	// strengths below 2, so the divisor is not 0.
	double const n = double(int64_t(Rand()) % (int64_t(life) + 1)) + life * 1.5;
	int const len = TruncSat(n);
	return len > MAX_REACH ? MAX_REACH : len < -MAX_REACH ? -MAX_REACH : len;
}

void IntoCircle(float& a)
{
	if (a < 0.0f)
		a += 360.0f;
	else if (a >= 360.0f)
		a -= 360.0f;
}
}

Element_LIGH::Element_LIGH()
{
	Identifier = "DEFAULT_PT_LIGH";
	Name = "LIGH";
	Colour = 0xFFFFC0;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "More realistic lightning. Set pen size to set the size of the lightning.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_LIGH::update;
	Graphics = &Element_LIGH::graphics;
}

int Element_LIGH::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	// Copied first, so that the fire step and the particles made below cannot alter the values
	// this update works from.
	int const L = self.life;
	float const T = self.temp;
	int const A = self.tmp;
	int const S = self.tmp2;
	// L / 40 is a whole number, so power rises in steps: at 295.15 degrees a strength of 30 gives
	// 191 and one of 80 gives 575. The divisions of P below drop fractions too, so 191 / 400 adds
	// no pressure.
	int const P = TruncSat(double(float(L / 40 + 1) * T) * 0.65);

	Element_FIRE::update(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap); // flames around the bolt

	if (sim->ambientHeatEnable)
	{
		float& heat = CellAt(sim->airHeat, x, y);
		heat += float(P / 50);
		if (heat > MAX_TEMP)
			heat = MAX_TEMP;
	}

	for (int rx = -2; rx <= 2; rx++)
		for (int ry = -2; ry <= 2; ry++)
		{
			int const nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
				continue;
			uint32_t const r = pmap[ny][nx];
			int const e = TYP(r);
			if (!r || e == PT_LIGH || e == PT_TESC)
				continue;
			int const j = ID(r);
			Particle& p = parts[j];
			Element const& el = sim->elements[e];
			if (e != PT_THDR && e != PT_CLNE && e != PT_DMND && e != PT_FIRE && e != PT_NEUT && e != PT_PHOT)
			{
				// A life above 0 marks a conductor that has sparked lately and is left alone. e
				// and el still describe the old type afterwards, so the heating below follows the
				// old material.
				if ((el.Properties & PROP_CONDUCTS) && p.life == 0)
					sim->CreatePart(j, nx, ny, PT_SPRK);
				CellAt(sim->airPressure, x, y) += float(P / 400);
				if (el.HeatConduct)
					p.temp = clamp_float(float(p.temp + P * 0.6666666666666666), MIN_TEMP, MAX_TEMP);
			}
			if (e == PT_PLUT || e == PT_DEUT)
			{
				p.temp = clamp_float(float(p.temp + P), MIN_TEMP, MAX_TEMP);
				CellAt(sim->airPressure, x, y) += float(P / 35);
				if (Rand() % 3 == 0)
				{
					sim->ChangePartType(j, nx, ny, PT_NEUT);
					p.life = Rand() % 480 + 480;
					p.vx = float(Rand() % 10 - 5);
					p.vy = float(Rand() % 10 - 5);
				}
			}
			else if ((e == PT_BCOL || e == PT_COAL) && p.life > 100)
				p.life = 99;
			if (el.HeatConduct)
				p.temp = clamp_float(p.temp + float(P / 10), MIN_TEMP, MAX_TEMP);
			if (e == PT_STKM || e == PT_STKM2)
			{
				StickmanState const& figure = e == PT_STKM ? sim->player1 : sim->player2;
				if (figure.element != PT_LIGH)
					p.life = TruncSat(double(p.life) - P / 100);
			}
		}

	// The effects above run in every state. A bolt set to 3 passes through 0 and -1, three updates
	// in all.
	if (S == 3)
	{
		self.tmp2 = 0;
		return 1;
	}
	if (S == -1)
	{
		sim->KillPart(i);
		return 1;
	}
	if (S <= 0)
	{
		// A script may leave any count here; one at the bottom of the range is removed
		// rather than wrapped round.
		if (S == INT_MIN)
			sim->KillPart(i);
		else
			self.tmp2 = S - 1;
		return 1;
	}
	if (L < 2)
	{
		self.tmp2 = -1;
		return 1;
	}

	bool contact = false;
	// Matches the longest segment SegmentLength can give for this strength.
	int const reach = TruncSat(L * 2.5);
	int const q = NearestPart(sim, i, reach);
	if (q != -1)
	{
		Particle const& target = parts[q];
		int const dx = int(target.x - float(x)), dy = int(target.y - float(y));
		// y grows downwards, so it is negated: a target straight above is at 90 degrees.
		double a = (dx || dy) ? std::atan2(double(-dy), double(dx)) : 0.0;
		if (a < 0.0)
			a += 2.0 * PI;
		// Takes the shorter way round: heading 350 and target 10 differ by 20, not 340. The limit
		// below is 144 degrees, and bolts under 5 strike in any direction.
		double d = std::fabs(a - A * DEG);
		if (d > PI)
			d = 2.0 * PI - d;
		if (L < 5 || d < 2.5132741228718345)
		{
			CreateLine(sim, x, y, x + dx, y + dy, L, float(TruncSat(T)), TruncSat(double(A) - 90.0), 0);
			if (target.type != PT_TESC)
			{
				// The line may have no particle on the target's own pixel, so the bolt to mark is
				// sought within two pixels of it.
				int const c = FindNearby(sim, PixelOf(target.x), PixelOf(target.y), PT_LIGH);
				if (c != -1)
				{
					parts[c].tmp2 = 3;
					parts[c].temp = T;
					parts[c].life = TruncSat(L * 0.5 - 1.0);
					parts[c].tmp = TruncSat(double(A) - 180.0);
				}
			}
			contact = true;
		}
	}

	float a1 = float(int64_t(A) - 30 + Rand() % 60);
	IntoCircle(a1);
	bool const fork = S == 2 && !contact;
	float a2 = 0.0f;
	if (fork)
	{
		a2 = (a1 + 100.0f) - float(Rand() % 200);
		IntoCircle(a2);
	}
	// 0 for the usual 1 and 2, which leaves a fork chance of 139 in 200 for the main tip and 159
	// in 200 for the branch tip; a larger tmp2 lowers both.
	int64_t const spread = int64_t(S) * S / 10;
	float const boltTemp = float(TruncSat(T));

	int n = SegmentLength(L);
	int ex = TruncSat(std::cos(a1 * DEG) * n), ey = TruncSat(-std::sin(a1 * DEG) * n);
	CreateLine(sim, x, y, x + ex, y + ey, L, boltTemp, TruncSat(a1), 0);
	// The bounds are checked before pmap is indexed, and an end with no length is skipped because
	// it would be this bolt itself.
	if (x + ex >= 0 && x + ex < XRES && y + ey >= 0 && y + ey < YRES && (ex || ey))
	{
		uint32_t const r = pmap[y + ey][x + ex];
		if (TYP(r) == PT_LIGH)
		{
			Particle& tip = parts[ID(r)];
			tip.tmp2 = Rand() % 200 > spread + 60 ? 2 : 1;
			tip.tmp = TruncSat(a1);
			tip.temp = T;
			tip.life = NextLife(L);
		}
	}

	if (fork)
	{
		n = SegmentLength(L);
		ex = TruncSat(std::cos(a2 * DEG) * n);
		ey = TruncSat(-std::sin(a2 * DEG) * n);
		CreateLine(sim, x, y, x + ex, y + ey, L, boltTemp, TruncSat(a2), 0);
		if (x + ex >= 0 && x + ex < XRES && y + ey >= 1 && y + ey < YRES && (ex || ey))
		{
			uint32_t const r = pmap[y + ey][x + ex];
			if (TYP(r) == PT_LIGH)
			{
				Particle& tip = parts[ID(r)];
				tip.tmp2 = Rand() % 200 > spread + 40 ? 2 : 1;
				tip.tmp = TruncSat(a1);
				tip.temp = T;
				tip.life = NextLife(L);
			}
		}
	}

	self.tmp2 = -1;
	return 1;
}

// Distance is the sum of both axes and the test is strict, so at equal distance the lower index
// wins. Particles with life 0 are passed over. Returns -1 when nothing is found; a maxDistance of
// -1 means 722.
int Element_LIGH::NearestPart(Simulation* sim, int i, int maxDistance)
{
	if (i < 0 || i >= NPART)
		return -1;
	int limit = maxDistance == -1 ? 722 : maxDistance;
	Particle const* const parts = sim->parts;
	float const xi = float(int(parts[i].x)), yi = float(int(parts[i].y));
	int best = -1;
	for (int j = 0; j <= sim->lastActiveIndex; j++)
	{
		Particle const& q = parts[j];
		if (j == i || !q.type || !q.life || Unstrikeable(q.type))
			continue;
		int const distance = std::abs(int(xi - q.x)) + std::abs(int(yi - q.y));
		if (distance < limit)
		{
			best = j;
			limit = distance;
		}
	}
	return best;
}

void Element_LIGH::CreateLine(Simulation* sim, int x1, int y1, int x2, int y2, int life, float temp, int tmp, int tmp2)
{
	// Walked along the longer axis, from its lower end; the other coordinate follows the
	// accumulated error.
	int64_t a1 = x1, b1 = y1, a2 = x2, b2 = y2;
	// Swapping the axes keeps the slope at 1 or less, so one step of b per pixel is enough.
	bool const steep = std::llabs(b2 - b1) > std::llabs(a2 - a1);
	if (steep)
	{
		std::swap(a1, b1);
		std::swap(a2, b2);
	}
	if (a1 > a2)
	{
		std::swap(a1, a2);
		std::swap(b1, b2);
	}
	int64_t const da = a2 - a1, db = std::llabs(b2 - b1);
	float const slope = da ? float(db) / float(da) : 0.0f;
	int const step = b1 < b2 ? 1 : -1;
	int64_t const majorEnd = steep ? YRES - 1 : XRES - 1;
	float e = 0.0f;
	int64_t a = a1, b = b1;
	if (a < -4096)
	{
		// Only pixels inside the world can hold a bolt: jump over the far outside part of a
		// line a script made very long.
		int64_t const skip = -a;
		// Lands where single steps would have: 4098 skipped at slope 0.25 is 1024.5, so b moves
		// 1025 and e becomes -0.5.
		double const moved = std::floor(double(skip) * slope + 0.5);
		b += step * int64_t(moved);
		e = float(double(skip) * slope - moved);
		a = 0;
	}
	for (; a <= a2 && a <= majorEnd; a++)
	{
		int64_t const px = steep ? b : a, py = steep ? a : b;
		if (px >= 0 && px < XRES && py >= 0 && py < YRES)
		{
			int const p = sim->CreatePart(-1, int(px), int(py), PT_LIGH);
			if (p != -1)
			{
				Particle& bolt = sim->parts[p];
				bolt.life = life;
				bolt.temp = temp;
				bolt.tmp = tmp;
				bolt.tmp2 = tmp2;
			}
		}
		e += slope;
		if (e >= 0.5f)
		{
			b += step;
			e -= 1.0f;
		}
	}
}

// Searches the 5 by 5 square column by column and returns the first match, or -1.
int Element_LIGH::FindNearby(Simulation* sim, int x, int y, int t)
{
	for (int nx = x - 2; nx <= x + 2; nx++)
		for (int ny = y - 2; ny <= y + 2; ny++)
		{
			// Clipped on every side: the struck particle may sit at the world's far edge.
			if (nx < 0 || ny < 0 || nx >= XRES || ny >= YRES)
				continue;
			uint32_t const r = sim->partMap[ny][nx];
			if (TYP(r) == t)
				return ID(r);
		}
	return -1;
}

// The colours are constant: strength and heat do not show.
int Element_LIGH::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	*fireA = 120;
	*fireR = 235;
	*fireG = 245;
	*fireB = 255;
	*colR = 235;
	*colG = 245;
	*colB = 255;
	*pixelMode |= PMODE_GLOW | FIRE_ADD;
	return 1;
}
