#include "simulation/elements/Elements.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/Maths.h"
#include "common/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.0f;
	AirLoss = 0.2f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 50;

	Temperature = 309.75f;
	HeatConduct = 0;
	Description = "Stickman. Don't kill him!";

	State = ST_NONE;
	Properties = 0;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	Update = &Element_STKM::update;
	Graphics = &Element_STKM::graphics;
}

void Element_STKM::InitLegs(Simulation* sim, StickmanState* playerp, int i)
{
	int const x = PixelOf(sim->parts[i].x);
	int const y = PixelOf(sim->parts[i].y);

	playerp->command = 0;
	playerp->previousCommand = 0;
	playerp->frames = 0;

	// Knees six pixels below the body, feet twelve; each previous point equals its current one.
	float const knee1X = float(x - 1), knee2X = float(x + 1), kneeY = float(y + 6);
	float const foot1X = float(x - 3), foot2X = float(x + 3), footY = float(y + 12);
	float const pose[16] = {
		knee1X, kneeY, knee1X, kneeY, foot1X, footY, foot1X, footY,
		knee2X, kneeY, knee2X, kneeY, foot2X, footY, foot2X, footY,
	};
	for (int k = 0; k < 16; k++)
		playerp->legs[k] = pose[k];
	for (int k = 0; k < 8; k++)
		playerp->accelerations[k] = 0.0f;
}

namespace
{
// Offsets into StickmanState::legs: each point's (x, y), its previous position two floats on.
constexpr int KNEE1 = 0, FOOT1 = 4, KNEE2 = 8, FOOT2 = 12;
constexpr int PREVIOUS = 2;
// Offsets into StickmanState::accelerations.
constexpr int ACC_KNEE1 = 0, ACC_FOOT1 = 2, ACC_KNEE2 = 4, ACC_FOOT2 = 6;

inline float Square(float v)
{
	return v * v;
}

// A point is blocked when the figure's element could not move onto its truncated pixel
// (outside the world counts as blocked).
inline bool Blocked(Simulation* sim, int t, float px, float py)
{
	return sim->TestMove(t, TruncPixel(px), TruncPixel(py), nullptr) == 0;
}

}

int Element_STKM::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	RunStickman(&sim->player1, sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
	return 0;
}

int Element_STKM::graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR,
	int* colG, int* colB, int* fireA, int* fireR, int* fireG, int* fireB)
{
	// The renderer draws the figure from its record.
	*pixelMode = PSPEC_STICKMAN;
	*colA = 0;
	*colR = 0;
	*colG = 0;
	*colB = 0;
	return 1;
}

namespace
{
// One frame of the engine for one figure. The stages run in the order RunStickman calls
// them; their fields are the frame's shared state.
class StickmanRun
{
public:
	StickmanRun(StickmanState* playerp, Simulation* sim, int i, int x, int y, Particle* parts, uint32_t (*pmap)[XRES]) :
		sim(sim), playerp(playerp), parts(parts), pmap(pmap), p(parts[i]), legs(playerp->legs),
		acc(playerp->accelerations), i(i), x(x), y(y), t(parts[i].type)
	{
	}

	void TakeCarriedElement(); // the element it carries, taken back from ctype
	bool Dies(); // frame count, body temperature and health; true when it died (and was removed)
	void FindGravity(); // the pull of the gravity mode and the Newtonian field at the body
	void StepLegs(); // the Verlet step of knees and feet
	void Walk(); // walking and jumping on the feet that stand on something
	void StepOnDetectors(); // detector walls under the feet
	bool TouchNeighbours(); // what the body touches; true when it is gone
	void Emit(); // throwing the carried element while the down command is held
	void SpringLegs(); // leg lengths and the body's reaction
	void FreeFeet(); // feet that ended inside an obstacle
	void SpreadLegs(); // legs that came too close
	bool TouchWithFeet(); // what the feet stand in; true when the figure is gone

private:
	Simulation* const sim;
	StickmanState* const playerp;
	Particle* const parts;
	uint32_t (*const pmap)[XRES];
	Particle& p;        // the body
	float* const legs;  // the record's leg points
	float* const acc;   // the record's accelerations
	int const i, x, y;  // the body's slot and pixel
	int const t;        // the body's element
	float gx = 0.0f, gy = 0.0f; // gravity at the body, from FindGravity on
};

void StickmanRun::TakeCarriedElement()
{
	// The carried element survives in ctype; only things it can throw are taken back from it.
	int const carried = p.ctype;
	if ((carried >= 1 && carried <= 255 && sim->elements[carried].Enabled && sim->elements[carried].Falldown > 0) ||
		carried == PSEUDO_AIR_PUSH || carried == PT_NEUT || carried == PT_PHOT || carried == PT_LIGH)
		playerp->element = carried;
}

bool StickmanRun::Dies()
{
	if (playerp->frames < INT32_MAX)
		playerp->frames++;

	if (p.temp < 243.0f)
	{
		if (p.life > INT32_MIN)
			p.life--;
	}
	else if (p.temp < 309.6f)
		p.temp += 1.0f;

	if (p.life < 1 || (CellAt(sim->airPressure, x, y) >= 4.5f && playerp->element != PSEUDO_AIR_PUSH))
	{
		// A ring of what it carried on the border of the 5 x 5 square around it.
		for (int j = 0; j < 4; j++)
		{
			sim->CreatePart(-1, x - 2 + j, y - 2, playerp->element);
			sim->CreatePart(-1, x - 1 + j, y + 2, playerp->element);
			sim->CreatePart(-1, x - 2, y - 1 + j, playerp->element);
			sim->CreatePart(-1, x + 2, y - 2 + j, playerp->element);
		}
		sim->KillPart(i);
		return true;
	}
	return false;
}

void StickmanRun::FindGravity()
{
	switch (sim->gravityMode)
	{
	case 1:
		gx = 0.0f;
		gy = 0.0f;
		break;
	case 2:
	{
		float const d = std::hypot(p.x - float(XRES / 2), p.y - float(YRES / 2));
		gx = (p.x - float(XRES / 2)) / (0.01f - d);
		gy = (p.y - float(YRES / 2)) / (0.01f - d);
		break;
	}
	default:
		gx = 0.0f;
		gy = 1.0f;
		break;
	}
	gx += CellAt(sim->gravityX, x, y);
	gy += CellAt(sim->gravityY, x, y);
}

void StickmanRun::StepLegs()
{
	// The body hangs on its legs, so it gets less of the pull than the feet.
	p.vx -= 0.9f * gx;
	p.vy -= 0.9f * gy;

	// Verlet step; only the feet feel gravity. The damping is 0.9 squared in single precision.
	float const k = 0.9f * 0.9f;
	auto verlet = [&](int point, int a, float ax, float ay) {
		float const cx = legs[point], cy = legs[point + 1];
		legs[point] = 2.0f * cx - legs[point + PREVIOUS] + k * (acc[a] + ax);
		legs[point + 1] = 2.0f * cy - legs[point + PREVIOUS + 1] + k * (acc[a + 1] + ay);
		legs[point + PREVIOUS] = cx;
		legs[point + PREVIOUS + 1] = cy;
	};
	verlet(KNEE1, ACC_KNEE1, 0.0f, 0.0f);
	verlet(FOOT1, ACC_FOOT1, gx, gy);
	verlet(KNEE2, ACC_KNEE2, 0.0f, 0.0f);
	verlet(FOOT2, ACC_FOOT2, gx, gy);
	for (int a = 0; a < 8; a++)
		acc[a] = 0.0f;
}

void StickmanRun::Walk()
{
	// Walking: the foot nearer the point one pixel "behind" the feet's midpoint (across
	// gravity) is the one that pushes off, and only while it stands on something.
	float const mx = (legs[FOOT1] + legs[FOOT2]) / 2.0f;
	float const my = (legs[FOOT1 + 1] + legs[FOOT2 + 1]) / 2.0f;
	float const px = mx - gy, py = my + gx;
	float const d1 = Square(px - legs[FOOT1]) + Square(py - legs[FOOT1 + 1]);
	float const d2 = Square(px - legs[FOOT2]) + Square(py - legs[FOOT2 + 1]);
	bool const foot1Blocked = Blocked(sim, t, legs[FOOT1], legs[FOOT1 + 1]);
	bool const foot2Blocked = Blocked(sim, t, legs[FOOT2], legs[FOOT2 + 1]);
	if (playerp->command & STKM_LEFT)
	{
		int const foot = d2 < d1 ? (foot1Blocked ? ACC_FOOT1 : -1) : (foot2Blocked ? ACC_FOOT2 : -1);
		if (foot >= 0)
		{
			acc[foot] = -3.0f * gx - 3.0f * gy;
			acc[foot + 1] = 3.0f * gx - 3.0f * gy;
			acc[ACC_KNEE1] = -gy;
			acc[ACC_KNEE1 + 1] = gx;
		}
	}
	if (playerp->command & STKM_RIGHT)
	{
		int const foot = d1 < d2 ? (foot1Blocked ? ACC_FOOT1 : -1) : (foot2Blocked ? ACC_FOOT2 : -1);
		if (foot >= 0)
		{
			acc[foot] = 3.0f * gy - 3.0f * gx;
			acc[foot + 1] = -3.0f * gx - 3.0f * gy;
			acc[ACC_KNEE1] = gy;
			acc[ACC_KNEE1 + 1] = -gx;
		}
	}
	if ((playerp->command & STKM_UP) && (foot1Blocked || foot2Blocked))
	{
		p.vy -= 4.0f * gy;
		acc[ACC_FOOT1 + 1] -= gy;
		acc[ACC_FOOT2 + 1] -= gy;
	}
}

void StickmanRun::StepOnDetectors()
{
	// Stepping on a detector wall powers the conductive walls connected to it.
	{
		int const rx = RoundPixel(legs[FOOT1]), ry = RoundPixel(legs[FOOT1 + 1]);
		int const tx = TruncPixel(legs[FOOT1]), ty = TruncPixel(legs[FOOT1 + 1]);
		if (InWorld(rx, ry) && sim->wallMap[ry / CELL][rx / CELL] == WL_DETECTOR && InWorld(tx, ty))
			sim->SparkConductiveWalls(tx / CELL, ty / CELL);
	}
	{
		int const rx = RoundPixel(legs[FOOT2]), ry = RoundPixel(legs[FOOT2 + 1]);
		if (InWorld(rx, ry) && sim->wallMap[ry / CELL][rx / CELL] == WL_DETECTOR)
			sim->SparkConductiveWalls(rx / CELL, ry / CELL);
	}
}

bool StickmanRun::TouchNeighbours()
{
	// What the body touches: it picks up elements, heals, hurts and can be swallowed.
	bool const gone = ScanNeighbours<2>(x, y, [&](int nx, int ny, int, int) {
		uint32_t const r = PartOrEnergyAt(sim, nx, ny);
		uint8_t const wall = sim->wallMap[ny / CELL][nx / CELL];
		if (!r && !wall)
			return false;
		int const o = r ? TYP(r) : 0;
		Element const& el = sim->elements[o];
		if (el.Falldown != 0 || el.State == ST_GAS || (el.Properties & (TYPE_LIQUID | TYPE_GAS)) || o == PT_NEUT ||
			o == PT_PHOT)
			playerp->element = o;
		if (o == PT_LIGH || o == PT_TESC)
			playerp->element = PT_LIGH;
		else if (o == PT_PLNT && p.life < 100)
		{
			p.life = p.life < 96 ? p.life + 5 : 100;
			sim->KillPart(ID(r));
		}
		else if (o == PT_NEUT)
		{
			p.life = p.life <= 100 ? p.life - (102 - p.life) / 2 : int(p.life * 0.9);
			sim->KillPart(ID(r));
		}
		if (wall == WL_FAN)
			playerp->element = PSEUDO_AIR_PUSH;
		if (o == PT_PRTI)
			Element_STKM::InteractChecked(sim, playerp, i, nx, ny);
		return parts[i].type == 0;
	});
	return gone;
}

void StickmanRun::Emit()
{
	// Emission point: three pixels ahead in the last direction walked, else above the head.
	int const previous = playerp->previousCommand;
	int ex = x;
	if (previous & STKM_RIGHT)
		ex += 3;
	if (previous & STKM_LEFT)
		ex -= 3;
	int const lift = (previous & (STKM_LEFT | STKM_RIGHT)) ? 0 : 3;

	if (playerp->command & STKM_DOWN)
	{
		int const ey = y - lift - (Rand() % 2 * 2 + 1);
		uint32_t const front = InWorld(ex, ey) ? pmap[ey][ex] : 0;
		int const element = playerp->element;
		if (front && sim->elements[TYP(front)].State == ST_SOLID)
		{
			// Solids in front are sparked instead (only conductors take it).
			sim->CreatePart(-1, ex, ey, PT_SPRK);
			playerp->frames = 0;
		}
		else if (element == PSEUDO_AIR_PUSH)
		{
			int ax = ex;
			if (previous & STKM_RIGHT)
				ax += 3;
			if (previous & STKM_LEFT)
				ax -= 3;
			sim->PaintRectChecked(ax, ey, 4, 4, PSEUDO_AIR_PUSH); // blows air over the 9 x 9 square
		}
		else if (element == PT_LIGH && playerp->frames <= 29)
		{
			// Lightning needs 30 frames to recharge.
		}
		else
		{
			int const q = sim->CreatePart(-1, ex, ey, element);
			if (q >= 0 && q < NPART)
			{
				playerp->frames = 0;
				Particle& np = parts[q];
				if (element == PT_PHOT)
				{
					int const v = std::abs(Rand() % 3 * 3 - 3);
					if (v == 0)
						sim->KillPart(q);
					else
					{
						np.vy = 0.0f;
						int const right = (previous & STKM_RIGHT) ? 1 : 0, left = (previous & STKM_LEFT) ? 1 : 0;
						np.vx = float((previous & (STKM_LEFT | STKM_RIGHT)) ? v * (right - left) : v);
					}
				}
				else if (element == PT_LIGH)
				{
					float angle;
					if (gx == 0.0f && gy == 0.0f)
						angle = float(Rand() % 360);
					else
						angle = float(std::atan2(double(gx), double(gy)) * 57.29577951308232);
					if (playerp->command & STKM_LEFT)
						angle += 180.0f;
					if (angle > 360.0f)
						angle -= 360.0f;
					if (angle < 0.0f)
						angle += 360.0f;
					np.tmp = int(angle);
					np.tmp2 = 1;
					np.life = Rand() % 8 + 14;
					np.temp = float(np.life * 100 * 0.4);
				}
				else
				{
					int const s = (previous & (STKM_LEFT | STKM_RIGHT)) == STKM_LEFT    ? -5
						: (previous & (STKM_LEFT | STKM_RIGHT)) == STKM_RIGHT ? 5
																			  : 0;
					np.vx += float(s) * gy;
					np.vy -= float(s) * gx;
					// The throw pushes the body back by the thrown element's weight.
					p.vx = float(p.vx - sim->elements[element & 0xFF].Weight * 0.001 * np.vx);
				}
			}
		}
	}
}

void StickmanRun::SpringLegs()
{
	// Leg lengths: each shin springs towards 5 pixels, each thigh towards 6.
	auto shin = [&](int knee, int foot) {
		float const f = 25.0f / (Square(legs[knee] - legs[foot]) + Square(legs[knee + 1] - legs[foot + 1]) + 25.0f) - 0.5f;
		legs[foot] += (legs[foot] - legs[knee]) * f;
		legs[foot + 1] += (legs[foot + 1] - legs[knee + 1]) * f;
		legs[knee] += (legs[knee] - legs[foot]) * f;
		legs[knee + 1] += (legs[knee + 1] - legs[foot + 1]) * f;
	};
	shin(KNEE1, FOOT1);
	shin(KNEE2, FOOT2);
	float const bx = p.x, by = p.y;
	float const k1x = legs[KNEE1], k1y = legs[KNEE1 + 1], k2x = legs[KNEE2], k2y = legs[KNEE2 + 1];
	float const h1 = 36.0f / (Square(k1x - bx) + Square(k1y - by) + 36.0f) - 0.5f;
	float const h2 = 36.0f / (Square(k2x - bx) + Square(k2y - by) + 36.0f) - 0.5f;
	legs[KNEE1] = k1x + (k1x - bx) * h1;
	legs[KNEE1 + 1] = k1y + (k1y - by) * h1;
	legs[KNEE2] = k2x + (k2x - bx) * h2;
	legs[KNEE2 + 1] = k2y + (k2y - by) * h2;
	p.vx = (bx - k2x) * h2 + (bx - k1x) * h1 + p.vx;
	p.vy = (by - k1y) * h1 + (by - k2y) * h2 + p.vy;
}

void StickmanRun::FreeFeet()
{
	// Feet that ended inside an obstacle go back; one still inside swaps with its previous
	// position, which pops it out.
	auto inside = [&](int foot) {
		float const fx = legs[foot], fy = legs[foot + 1];
		return fx >= 0.0f && fx < float(XRES) && fy >= 0.0f && fy < float(YRES);
	};
	for (int foot : {FOOT1, FOOT2})
		if (inside(foot) && Blocked(sim, t, legs[foot], legs[foot + 1]))
		{
			legs[foot] = legs[foot + PREVIOUS];
			legs[foot + 1] = legs[foot + PREVIOUS + 1];
		}
	for (int foot : {FOOT1, FOOT2})
		if (inside(foot) && Blocked(sim, t, legs[foot], legs[foot + 1]))
		{
			std::swap(legs[foot], legs[foot + PREVIOUS]);
			std::swap(legs[foot + 1], legs[foot + PREVIOUS + 1]);
		}
}

void StickmanRun::SpreadLegs()
{
	// Legs that come too close are spread apart, across gravity.
	if (gx != 0.0f || gy != 0.0f)
	{
		float const g = std::sqrt(gx * gx + gy * gy);
		float const sx = -gy / g * 0.2f, sy = gx / g * 0.2f;
		if (Square(legs[FOOT1] - legs[FOOT2]) + Square(legs[FOOT1 + 1] - legs[FOOT2 + 1]) < 16.0f)
		{
			acc[ACC_FOOT1] -= sx;
			acc[ACC_FOOT1 + 1] -= sy;
			acc[ACC_FOOT2] += sx;
			acc[ACC_FOOT2 + 1] += sy;
		}
		if (Square(legs[KNEE1] - legs[KNEE2]) + Square(legs[KNEE1 + 1] - legs[KNEE2 + 1]) < 16.0f)
		{
			acc[ACC_KNEE1] -= sx;
			acc[ACC_KNEE1 + 1] -= sy;
			acc[ACC_KNEE2] += sx;
			acc[ACC_KNEE2 + 1] += sy;
		}
	}
}

bool StickmanRun::TouchWithFeet()
{
	// What the feet stand in.
	Element_STKM::InteractChecked(sim, playerp, i, RoundPixel(legs[FOOT1]), RoundPixel(legs[FOOT1 + 1]));
	Element_STKM::InteractChecked(sim, playerp, i, RoundPixel(legs[FOOT2]), RoundPixel(legs[FOOT2 + 1]));
	Element_STKM::InteractChecked(sim, playerp, i, RoundPixel(legs[FOOT1]), TruncPixel(legs[FOOT1 + 1]));
	Element_STKM::InteractChecked(sim, playerp, i, RoundPixel(legs[FOOT2]), TruncPixel(legs[FOOT2 + 1]));

	if (!parts[i].type)
		return true;
	p.ctype = playerp->element;
	return false;
}
}

int Element_STKM::RunStickman(StickmanState* playerp, Simulation* sim, int i, int x, int y, int freeNeighbours,
	int otherNeighbours, Particle* parts, uint32_t (*pmap)[XRES])
{
	StickmanRun run(playerp, sim, i, x, y, parts, pmap);
	run.TakeCarriedElement();
	if (run.Dies())
		return 1;
	run.FindGravity();
	run.StepLegs();
	run.Walk();
	run.StepOnDetectors();
	if (run.TouchNeighbours())
		return 1;
	run.Emit();
	run.SpringLegs();
	run.FreeFeet();
	run.SpreadLegs();
	return run.TouchWithFeet() ? 1 : 0;
}

void Element_STKM::InteractChecked(Simulation* sim, StickmanState* playerp, int i, int x, int y)
{
	if (x < 0 || y < 0 || x >= XRES || y >= YRES || !sim->parts[i].type)
		return;
	InteractAt(sim, playerp, i, x, y);
}

void Element_STKM::InteractAt(Simulation* sim, StickmanState* playerp, int i, int x, int y)
{
	uint32_t const r = sim->partMap[y][x];
	if (!r)
		return;
	int const t = TYP(r);
	Particle& o = sim->parts[ID(r)];
	Particle& p = sim->parts[i];
	Element const& el = sim->elements[t];

	if (t == PT_SPRK && playerp->element != PT_LIGH)
		p.life -= 32 + Rand() * 20 / 32767;
	if (el.HeatConduct && ((o.temp >= 323.0f && playerp->element != PT_LIGH) || o.temp <= 243.0f))
	{
		p.life -= 2;
		playerp->accelerations[ACC_FOOT1 + 1] -= 1.0f;
	}
	if (el.Properties & PROP_DEADLY)
		p.life -= t == PT_ACID ? 5 : 1;
	if (el.Properties & PROP_RADIOACTIVE)
		p.life -= 1;

	if (t == PT_PRTI && p.type)
	{
		int const channel = ChannelOfTemperature(o.temp);
		o.tmp = channel;
		Particle* const slots = sim->portalParticles[channel][1];
		for (int k = 0; k < PORTAL_SLOTS; k++)
		{
			if (slots[k].type)
				continue;
			slots[k] = p;
			sim->KillPart(i);
			// Still alive, inside the portal: the record stays taken (and a fighter counted)
			// until the output releases it.
			playerp->spawned = 1;
			if (slots[k].type == PT_FIGH && sim->fighterCount < UINT8_MAX)
				sim->fighterCount++;
			break;
		}
	}
	else if ((t == PT_BHOL || t == PT_NBHL) && p.type)
	{
		if (!sim->legacyEnable)
			o.temp = clamp_float(o.temp + p.temp / 2, MIN_TEMP, MAX_TEMP);
		sim->KillPart(i);
	}
	else if (t == PT_VOID || (t == PT_PVOD && o.life == 10))
	{
		// A void with a ctype takes only that element, or with tmp bit 0 everything else.
		if (!(o.ctype && (o.tmp & 1) == (o.ctype == p.type ? 1 : 0)))
			sim->KillPart(i);
	}
}
