/*
 * Moves electricity through conductors by turning each one into a spark for a few frames. The
 * spark keeps the conductor's element in ctype and its remaining time in life, and when life runs
 * out update restores the conductor with a resting life. Until then update runs the effects
 * special to that conductor, then scans the neighbours within two pixels to work switches and
 * devices and to pass the spark on. SenderAllows and ReceiverAllows must both agree before a pair
 * conducts, apart from INST, which has its own rule in the scan.
 */
#include "simulation/elements/Elements.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/elements/ElementCommon.h"

namespace
{
// Life a conductor rests with after its spark has left it.
int RestLife(int element)
{
	// The scan in update sparks resting conductors only at life 0, so this rest keeps a spark from
	// running straight back to where it came from.
	switch (element)
	{
	case PT_WATR: return 64;
	case PT_SLTW: return 54;
	case PT_SWCH: return 14;
	default: return 4;
	}
}

// The pair may conduct as far as the sending element is concerned.
bool SenderAllows(int ct, int rt, float sparkTemp)
{
	switch (ct)
	{
	case PT_NSCN: return rt != PT_PSCN;
	case PT_ETRD:
		return rt == PT_ETRD || rt == PT_METL || rt == PT_BMTL || rt == PT_BRMT || rt == PT_RBDM || rt == PT_LRBD ||
			rt == PT_PSCN || rt == PT_NSCN;
	// NTCT passes to NSCN only above 373 K and PTCT only below it; at exactly 373 K neither does.
	case PT_NTCT: return rt == PT_PSCN || rt == PT_NTCT || (rt == PT_NSCN && sparkTemp > 373.0f);
	case PT_PTCT: return rt == PT_PSCN || rt == PT_PTCT || (rt == PT_NSCN && sparkTemp < 373.0f);
	case PT_INWR: return rt == PT_INWR || rt == PT_NSCN || rt == PT_PSCN;
	case PT_INST: return rt == PT_NSCN;
	case PT_SWCH:
		return rt != PT_PSCN && rt != PT_NSCN && rt != PT_WATR && rt != PT_SLTW && rt != PT_NTCT && rt != PT_PTCT &&
			rt != PT_INWR;
	default: return true;
	}
}

// The pair may conduct as far as the receiving element is concerned (INST is handled apart).
bool ReceiverAllows(Simulation* sim, int ct, int rt, const Particle& p, int nx, int ny)
{
	switch (rt)
	{
	case PT_QRTZ:
		// Quartz conducts only when very cold or under pressure.
		return (ct == PT_METL || ct == PT_NSCN || ct == PT_PSCN || ct == PT_QRTZ) &&
			(p.temp < 173.15f || CellAt(sim->airPressure, nx, ny) > 8.0f);
	// Here the receiver's own temperature decides, whereas SenderAllows looks at the spark's.
	case PT_NTCT: return ct == PT_NTCT || ct == PT_NSCN || (ct == PT_PSCN && p.temp > 373.0f);
	case PT_PTCT: return ct == PT_PTCT || ct == PT_NSCN || (ct == PT_PSCN && p.temp < 373.0f);
	case PT_INWR: return ct == PT_INWR || ct == PT_NSCN || ct == PT_PSCN;
	case PT_NBLE: return p.tmp != 1;
	default: return true;
	}
}

// Metals that a spark passing through them warms.
bool HeatedBySpark(int rt)
{
	return rt == PT_METL || rt == PT_BMTL || rt == PT_BRMT || rt == PT_PSCN || rt == PT_NSCN || rt == PT_ETRD ||
		rt == PT_NBLE || rt == PT_IRON;
}

void SparkParticle(Simulation* sim, Particle& p, int index, int element, int nx, int ny)
{
	p.ctype = element;
	p.life = 4;
	sim->ChangePartType(index, nx, ny, PT_SPRK);
}
}

Element_SPRK::Element_SPRK()
{
	Identifier = "DEFAULT_PT_SPRK";
	Name = "SPRK";
	Colour = 0xFFFF80;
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
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Electricity. Conducted by metal and water.";

	State = ST_SOLID;
	// The countdown of life drives update: its tests for life 1, 3, 5 or below 4 each pick out
	// frames of it.
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SPRK::update;
	Graphics = &Element_SPRK::graphics;
}

int Element_SPRK::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
	uint32_t (*pmap)[XRES])
{
	Element_FIRE::update(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap); // sparks spread fire too

	Particle& s = parts[i];
	int ct = s.ctype;

	if (s.life < 1)
	{
		if (ct == PT_WATR || ct == PT_SLTW || ct == PT_PSCN || ct == PT_NSCN || ct == PT_ETRD || ct == PT_INWR)
			s.temp = 295.15f;
		// ctype is used as an index into elements, so it is range checked first; an unusable value
		// leaves plain metal.
		if (ct > 0 && ct < PT_NUM && sim->elements[ct].Enabled)
		{
			sim->ChangePartType(i, x, y, ct);
			s.ctype = 0;
			s.life = RestLife(ct);
		}
		else
		{
			sim->ChangePartType(i, x, y, PT_METL);
			s.ctype = 0;
			s.life = 4;
		}
		return 0;
	}

	switch (ct)
	{
	// A spark that names itself as its conductor has nothing to turn back into, so it is removed.
	case PT_SPRK:
		sim->KillPart(i);
		return 1;
	case PT_NTCT:
	case PT_PTCT:
		Element_NTCT::update(sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
		break;
	case PT_ETRD:
		if (s.life == 1)
		{
			// An electrode at the end of its spark arcs to the nearest idle electrode.
			int const n = sim->FindNearestPart(i, PT_ETRD, -1);
			if (n != -1 && sim->TypeBetween(n, i, PT_INSL) != PT_INSL)
			{
				int const tx = PixelOf(parts[n].x), ty = PixelOf(parts[n].y);
				sim->PaintRectLine(x, y, tx, ty, 0, 0, PT_PLSM);
				sim->ChangePartType(i, x, y, PT_ETRD);
				s.ctype = 0;
				// With life 20 every life test in the scan below fails, so this electrode passes
				// nothing more on this frame.
				s.life = 20;
				ct = 0;
				sim->ChangePartType(n, tx, ty, PT_SPRK);
				// Starting at 9 rather than 4 lets the target count down through 5, the value at
				// which the scan hands an arc on.
				parts[n].life = 9;
				parts[n].ctype = PT_ETRD;
			}
		}
		break;
	case PT_NBLE:
		if (s.life == 1 && s.tmp != 1)
		{
			s.life = Rand() % 150 + 50;
			sim->ChangePartType(i, x, y, PT_PLSM);
			s.ctype = PT_NBLE;
			// The heat must be tested before the next assignment overwrites it with 3500.
			if (s.temp > 5273.15f)
				s.tmp |= 4;
			s.temp = 3500.0f;
			CellAt(sim->airPressure, x, y) += 1.0f;
		}
		break;
	case PT_TESC:
	{
		// The cap bounds the square below: at 300 the chance is 1 in 4506 for each free neighbour,
		// and a bolt lives 42 to 63.
		if (s.tmp > 300)
			s.tmp = 300;
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int rx, int ry) {
			if (pmap[ny][nx] || s.tmp <= 4 || Rand() % (s.tmp * s.tmp / 20 + 6) != 0)
				return false;
			int const p = sim->CreatePart(-1, x + 2 * rx, y + 2 * ry, PT_LIGH);
			if (p == -1)
				return false;
			Particle& bolt = parts[p];
			bolt.life = Rand() % (s.tmp / 15 + 2) + s.tmp / 7;
			if (s.life > 60)
				s.life = 60;
			bolt.tmp2 = 1;
			bolt.temp = clamp_float(float(bolt.life * s.tmp * 0.4), MIN_TEMP, MAX_TEMP);
			// 360 / pi: the bolt reads the angle in degrees, so this aims it twice as far round.
			bolt.tmp = int(std::atan2(double(-ry), double(rx)) * 114.59155902616465);
			// The coil pays for each bolt with a fifth of its heat plus twice tmp: 1000 K with tmp
			// 100 drops to 600 K.
			s.temp = clamp_float(float(s.temp - 0.2 * s.temp - 2.0 * s.tmp), MIN_TEMP, MAX_TEMP);
			float& pressure = CellAt(sim->airPressure, x, y);
			if (std::fabs(pressure) <= 0.5f)
				pressure = 0.0f;
			else
				pressure += pressure > 0.0f ? -0.5f : 0.5f;
			return false;
		});
		break;
	}
	case PT_IRON:
		// Electrolysis of water.
		ScanNeighbours<1>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const r = pmap[ny][nx];
			int const rt = TYP(r);
			// If Rand() runs from 0 to 32767, about 3 percent of the water reacts per scan, giving
			// two H2 for each O2.
			if ((rt == PT_DSTW || rt == PT_SLTW || rt == PT_WATR) && Rand() < 960)
				sim->ChangePartType(ID(r), nx, ny, Rand() < 10922 ? PT_O2 : PT_H2);
			return false;
		});
		break;
	default:
		break;
	}

	ScanNeighbours<2>(x, y, [&](int nx, int ny, int rx, int ry) {
		uint32_t const r = pmap[ny][nx];
		if (!r)
			return false;
		int const rt = TYP(r);
		int const j = ID(r);
		Particle& p = parts[j];
		// Read afresh for each neighbour, because the arc branch below sets it to 20 and thereby
		// ends the hand-over after one.
		int const life = s.life;
		bool const insulated = sim->TypeBetween(j, i, PT_INSL) == PT_INSL;

		if ((rt == PT_SWCH || (rt == PT_SPRK && p.ctype == PT_SWCH)) && !insulated && life < 4)
		{
			if (ct == PT_PSCN && rt == PT_SWCH && p.life < 10)
				p.life = 10;
			else if (ct == PT_NSCN)
			{
				// Changing the type also puts out a switch that is sparked at this moment, not
				// just an idle one.
				sim->ChangePartType(j, nx, ny, PT_SWCH);
				p.ctype = 0;
				p.life = 9;
			}
		}
		else if (ct == PT_PSCN || ct == PT_NSCN)
		{
			if ((rt == PT_GPMP || rt == PT_PUMP || rt == PT_PBCN || rt == PT_HSWC) && life < 4)
			{
				// PSCN always sets 10, while NSCN only lowers to 9, so a count already below that
				// is not raised again.
				if (ct == PT_PSCN)
					p.life = 10;
				else if (p.life > 9)
					p.life = 9;
			}
			else if (rt == PT_LCRY && std::abs(rx) <= 1 && std::abs(ry) <= 1 && life < 4)
			{
				if (ct == PT_PSCN && p.tmp == 0)
					p.tmp = 2;
				else if (ct == PT_NSCN && p.tmp == 3)
					p.tmp = 1;
			}
		}

		// An ordinary spark starts at 4 and passes 3 once, so the pipe is triggered a single time
		// per spark.
		if (rt == PT_PPIP && life == 3 && !insulated && (ct == PT_PSCN || ct == PT_NSCN || ct == PT_INST))
			Element_PPIP::FloodTrigger(sim, nx, ny, ct);

		bool conduct = !insulated;
		if (!(sim->elements[rt].Properties & PROP_CONDUCTS) && rt != PT_QRTZ && rt != PT_INST)
			conduct = false;
		// The four corners of the 5 x 5 square are out of reach unless a switch is involved.
		if (std::abs(rx) + std::abs(ry) == 4 && ct != PT_SWCH && rt != PT_SWCH)
			conduct = false;
		if (ct == PT_METL &&
			(rt == PT_NTCT || rt == PT_PTCT || rt == PT_INWR ||
				(rt == PT_SPRK && (p.ctype == PT_NTCT || p.ctype == PT_PTCT))) &&
			!insulated && life < 4)
		{
			// Metal heats semiconductors instead of sparking them.
			p.temp = 473.0f;
			if (rt == PT_NTCT || rt == PT_PTCT)
				conduct = false;
		}
		if (!SenderAllows(ct, rt, s.temp))
			conduct = false;
		if (rt == PT_INST && ct != PT_PSCN)
			return false;
		if (!ReceiverAllows(sim, ct, rt, p, nx, ny))
			conduct = false;
		if (!conduct)
			return false;

		if (rt == PT_WATR || rt == PT_SLTW)
		{
			// Water needs a spark below 3, not 4, so it catches a frame later than metal, and then
			// keeps it longer, with life 6 or 5.
			if (p.life == 0 && life < 3)
			{
				sim->ChangePartType(j, nx, ny, PT_SPRK);
				p.life = rt == PT_WATR ? 6 : 5;
				p.ctype = rt;
			}
		}
		else if (rt == PT_INST)
		{
			if (p.life == 0 && life < 4)
				sim->FloodSparkInst(nx, ny, PT_SPRK, PT_INST);
		}
		else if (p.life == 0 && life < 4)
		{
			SparkParticle(sim, p, j, rt, nx, ny);
			// Each spark adds 10 K, and none is added from 663 K up, so this heating alone stays
			// below 673 K.
			if (p.temp < 663.0f && !sim->legacyEnable && HeatedBySpark(rt))
				p.temp += 10.0f;
		}
		else if (ct == PT_ETRD && life == 5)
		{
			// An arc target passes the current on once, to an electrode even if it rests.
			sim->ChangePartType(i, x, y, PT_ETRD);
			s.ctype = 0;
			s.life = 20;
			SparkParticle(sim, p, j, rt, nx, ny);
		}
		return false;
	});
	return 0;
}

int Element_SPRK::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	AddFireGlow(pixelMode, fireA, fireR, fireG, fireB, 80, 170, 200, 220);
	return 1;
}
