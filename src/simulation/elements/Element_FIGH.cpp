#include "simulation/elements/Elements.h"

#include <cstdint>

#include "simulation/Simulation.h"
#include "simulation/elements/ElementCommon.h"

Element_FIGH::Element_FIGH()
{
	Identifier = "DEFAULT_PT_FIGH";
	Name = "FIGH";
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
	Description = "Fighter. Tries to kill stickmen.";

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

	Update = &Element_FIGH::update;
	Graphics = &Element_STKM::graphics;
}

namespace
{
constexpr int KNEE1_PREVIOUS = 2, FOOT1 = 4, FOOT1_PREVIOUS = 6, FOOT2 = 12, FOOT2_PREVIOUS = 14;

// A FIGH that could step onto the truncated pixel of the point.
inline bool Free(Simulation* sim, float px, float py)
{
	return sim->TestMove(PT_FIGH, TruncPixel(px), TruncPixel(py), nullptr) != 0;
}

// Removes a fighter particle that owns no record. KillPart would release the record the low
// byte of its tmp names and lower the fighter count; neither is this particle's, so both
// are put back as they were.
void RemoveStray(Simulation* sim, int i)
{
	StickmanState& named = sim->fighters[sim->parts[i].tmp & 0xFF];
	uint8_t const spawned = named.spawned;
	uint8_t const count = sim->fighterCount;
	sim->KillPart(i);
	named.spawned = spawned;
	sim->fighterCount = count;
}

// What a fighter carries is worth throwing when it hurts on touch.
bool Harmful(const Simulation* sim, int element)
{
	Element const& el = sim->elements[element & 0xFF];
	return element == PT_NEUT || element == PT_LIGH || (el.Properties & (PROP_DEADLY | PROP_RADIOACTIVE)) ||
		el.Temperature >= 323.0f || el.Temperature <= 243.0f;
}
}

int Element_FIGH::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES])
{
	Particle& p = parts[i];
	// Only a fighter made by creation or loading has a record; one made any other way
	// (a type change, a script) would steer and clear another fighter's.
	if (p.tmp < 0 || p.tmp >= MAX_FIGHTERS || !sim->fighters[p.tmp].spawned)
	{
		RemoveStray(sim, i);
		return 1;
	}
	StickmanState* const figh = &sim->fighters[p.tmp];
	float const* const legs = figh->legs;

	p.tmp2 = 0;
	StickmanState* target = nullptr;
	auto distance = [&](const StickmanState& s) {
		float const dx = float(x) - s.legs[KNEE1_PREVIOUS], dy = float(y) - s.legs[KNEE1_PREVIOUS + 1];
		return dx * dx + dy * dy;
	};
	if (sim->player1.spawned)
		target = &sim->player1;
	if (sim->player2.spawned && (!target || distance(sim->player2) < distance(sim->player1)))
		target = &sim->player2;
	if (!target)
	{
		figh->command = 0;
		figh->previousCommand = 0;
		Element_STKM::RunStickman(figh, sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
		return 0;
	}
	p.tmp2 = 1;
	int const tx = TruncPixel(target->legs[KNEE1_PREVIOUS]);
	int const ty = TruncPixel(target->legs[KNEE1_PREVIOUS + 1]);

	int64_t const dx = int64_t(x) - tx, dy = int64_t(y) - ty;
	if (dx * dx + dy * dy < 600)
	{
		// Close enough to attack; otherwise it keeps doing what it did.
		if (Harmful(sim, figh->element))
			figh->command |= STKM_DOWN;
	}
	else if (tx < x)
	{
		// Walk left, but turn round before a drop; jump at obstacles.
		bool const drop = Free(sim, legs[FOOT1] - 10, legs[FOOT1 + 1] + 6) && Free(sim, legs[FOOT1] - 10, legs[FOOT1 + 1] + 3);
		figh->command = drop ? STKM_RIGHT : STKM_LEFT;
		if (!Free(sim, legs[FOOT1] - 4, legs[FOOT1 + 1] - 1) || !Free(sim, legs[FOOT2] - 4, legs[FOOT2 + 1] - 1) ||
			Free(sim, 2 * legs[FOOT1] - legs[FOOT1_PREVIOUS], legs[FOOT1 + 1] + 5))
			figh->command |= STKM_UP;
	}
	else
	{
		bool const drop = Free(sim, legs[FOOT2] + 10, legs[FOOT2 + 1] + 6) && Free(sim, legs[FOOT2] + 10, legs[FOOT2 + 1] + 3);
		figh->command = drop ? STKM_LEFT : STKM_RIGHT;
		if (!Free(sim, legs[FOOT1] + 4, legs[FOOT1 + 1] - 1) || !Free(sim, legs[FOOT2] + 4, legs[FOOT2 + 1] - 1) ||
			Free(sim, 2 * legs[FOOT2] - legs[FOOT2_PREVIOUS], legs[FOOT2 + 1] + 5))
			figh->command |= STKM_UP;
	}

	figh->previousCommand = figh->command;
	Element_STKM::RunStickman(figh, sim, i, x, y, emptyNeighbours, otherNeighbours, parts, pmap);
	return 0;
}
