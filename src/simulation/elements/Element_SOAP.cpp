#include "simulation/elements/Elements.h"

#include "simulation/elements/ElementCommon.h"


Element_SOAP::Element_SOAP()
{
	Identifier = "DEFAULT_PT_SOAP";
	Name = "SOAP";
	Colour = 0xF5F5DC;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Soap. Creates bubbles.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = -1.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_SOAP::update;
	Graphics = &Element_SOAP::graphics;
}

namespace
{
constexpr int BUBBLE = 1;   // ctype value: a bubble particle
constexpr int FORWARD = 2;  // ctype value: tmp holds the forward partner
constexpr int BACKWARD = 4; // ctype value: tmp2 holds the backward partner

// Partner indices come from saves and scripts as well as from this code, and the attachment
// step may leave one-sided links: a link is followed only when it stays in the array, names a
// live SOAP particle and that particle links back. Anything else counts as no link.
inline int ForwardPartner(const Particle* parts, int i)
{
	Particle const& p = parts[i];
	int const f = p.tmp;
	if (!(p.ctype & FORWARD) || f < 0 || f >= NPART)
		return -1;
	Particle const& q = parts[f];
	return (q.type == PT_SOAP && (q.ctype & BACKWARD) && q.tmp2 == i) ? f : -1;
}

inline int BackwardPartner(const Particle* parts, int i)
{
	Particle const& p = parts[i];
	int const b = p.tmp2;
	if (!(p.ctype & BACKWARD) || b < 0 || b >= NPART)
		return -1;
	Particle const& q = parts[b];
	return (q.type == PT_SOAP && (q.ctype & FORWARD) && q.tmp == i) ? b : -1;
}

// A ring member meets another soap particle n: a free bubble particle is taken into the ring
// after i; a member of another ring (or of another part of this one) is spliced in, which
// joins two rings or splits one.
inline void MeetSoap(Particle* parts, int i, int n)
{
	Particle& self = parts[i];
	Particle& other = parts[n];
	int const f = ForwardPartner(parts, i);
	if (f < 0)
		return;
	if (other.ctype == BUBBLE)
	{
		other.ctype = BUBBLE | FORWARD | BACKWARD;
		other.tmp = f;
		other.tmp2 = i;
		parts[f].tmp2 = n;
		self.tmp = n;
	}
	if (other.ctype == (BUBBLE | FORWARD | BACKWARD) && n != self.tmp && n != self.tmp2)
	{
		int const b = BackwardPartner(parts, n);
		if (b < 0)
			return;
		parts[f].tmp2 = b;
		parts[b].tmp = f;
		other.tmp2 = i;
		self.tmp = n;
	}
}

// Pushes a and b apart when nearer than the rest distance (its square is rest2) and pulls them
// together beyond it; share scales the push on both.
inline void Spring(Particle& a, Particle& b, double rest2, float share)
{
	float const dx = a.x - b.x;
	float const dy = a.y - b.y;
	float const d = float(rest2 / (double(dx) * dx + double(dy) * dy + rest2) - 0.5);
	b.vx -= dx * share * d;
	b.vy -= dy * share * d;
	a.vx += dx * share * d;
	a.vy += dy * share * d;
}

inline uint32_t FadeColour(uint32_t c)
{
	uint32_t out = 0;
	for (int shift = 0; shift < 32; shift += 8)
		out |= uint32_t(float((c >> shift) & 0xFF) * 0.85f) << shift;
	return out;
}
}

int Element_SOAP::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& self = parts[i];
	if (!(self.ctype & BUBBLE))
	{
		// A jolt of pressure makes a bubble particle; old link values go without a word.
		float const pressure = CellAt(sim->airPressure, x, y);
		if (pressure > 0.5f || pressure < -0.5f)
		{
			self.ctype = BUBBLE;
			self.life = 10;
		}
		// Ordinary soap sticks to oil and floats with it.
		ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
			uint32_t const e = pmap[ny][nx];
			if (TYP(e) != PT_OIL)
				return false;
			Particle& oil = parts[ID(e)];
			self.vy = (self.vy - 0.1f) * 0.5f;
			self.vx *= 0.5f;
			self.vx = (self.vx + oil.vx) * 0.5f;
			self.vy = (self.vy + oil.vy) * 0.5f;
			oil.vx = self.vx;
			oil.vy = self.vy;
			return false;
		});
	}
	else
	{
		if (self.temp > 0.0f)
		{
			if (self.life <= 0)
			{
				bool const forward = self.ctype & FORWARD, backward = self.ctype & BACKWARD;
				if (forward != backward)
				{
					// A chain end that never closed gives up its link.
					int const partner = forward ? ForwardPartner(parts, i) : BackwardPartner(parts, i);
					if (partner >= 0)
						sim->UnlinkSoap(partner);
				}
				if (!(forward && backward))
					self.ctype = 0;
				else
				{
					// A ring of two cannot hold a bubble.
					int const f = ForwardPartner(parts, i);
					if (f >= 0 && (parts[f].ctype & (FORWARD | BACKWARD)) == (FORWARD | BACKWARD) && parts[f].tmp == i)
						sim->UnlinkSoap(i);
				}
			}
			self.vy = (self.vy - 0.1f) * 0.5f;
			self.vx *= 0.5f;
		}

		if (!(self.ctype & FORWARD))
		{
			// Every free bubble neighbour takes this particle as its backward partner; tmp keeps
			// the last of them.
			ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
				uint32_t const e = pmap[ny][nx];
				int const r = ID(e);
				if (!e || r == i)
					return false;
				Particle& n = parts[r];
				if (n.type == PT_SOAP && (n.ctype & BUBBLE) && !(n.ctype & BACKWARD))
				{
					self.tmp = r;
					self.ctype |= FORWARD;
					n.ctype |= BACKWARD;
					n.tmp2 = i;
				}
				return false;
			});
		}

		if (self.life <= 0 && (self.ctype & FORWARD))
		{
			// Ring rules: walls and most substances pop it; gases and glass do not. Popping is
			// safe on any link; joining needs a forward partner that links back.
			ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
				uint32_t const e = pmap[ny][nx];
				uint8_t const wall = sim->wallMap[ny / CELL][nx / CELL];
				if (!e && !wall)
					return false;
				int const rt = TYP(e);
				if (self.temp <= 0.0f)
				{
					if (e && rt == PT_SOAP && ID(e) != i)
						MeetSoap(parts, i, ID(e));
					return false;
				}
				if (wall)
					sim->UnlinkSoap(i);
				else if (sim->elements[rt].State == ST_GAS || rt == PT_GLAS)
					;
				else if (rt == PT_SOAP)
				{
					if (ID(e) != i)
						MeetSoap(parts, i, ID(e));
				}
				else
					sim->UnlinkSoap(i);
				return false;
			});
		}

		int const p = ForwardPartner(parts, i);
		if (p >= 0)
		{
			// Linked neighbours rest 3 pixels apart; every other particle of a chain, 9.
			Spring(self, parts[p], 9.0, 1.0f);
			if ((parts[p].ctype & (BUBBLE | FORWARD)) == (BUBBLE | FORWARD))
			{
				int const q = ForwardPartner(parts, p);
				if (q >= 0 && (parts[q].ctype & (BUBBLE | FORWARD)) == (BUBBLE | FORWARD))
				{
					int const w = ForwardPartner(parts, q);
					if (w >= 0)
						Spring(parts[w], parts[p], 81.0, 0.5f);
				}
			}
		}
	}

	// Soap washes the decoration off everything around it but soap.
	ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const e = pmap[ny][nx];
		if (e && TYP(e) != PT_SOAP)
		{
			Particle& n = parts[ID(e)];
			n.dcolour = FadeColour(n.dcolour);
		}
		return false;
	});
	return 0;
}

int Element_SOAP::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The renderer draws the links of ring members.
	*pixelMode |= EFFECT_LINES;
	return 1;
}

void Element_SOAP::Attach(Particle* parts, int i, int j)
{
	if (i < 0 || i >= NPART || j < 0 || j >= NPART)
		return;
	if (!(parts[j].ctype & BACKWARD))
	{
		parts[j].tmp2 = i;
		parts[j].ctype |= BACKWARD;
		parts[i].tmp = j;
		parts[i].ctype |= FORWARD;
	}
	else if (!(parts[j].ctype & FORWARD))
	{
		parts[j].tmp = i;
		parts[j].ctype |= FORWARD;
		parts[i].tmp2 = j;
		parts[i].ctype |= BACKWARD;
	}
}
