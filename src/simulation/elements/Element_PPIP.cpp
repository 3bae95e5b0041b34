#include "simulation/elements/Elements.h"

#include <cstdint>
#include <vector>

#include "simulation/Simulation.h"

namespace
{
// The pipe's functions come with the pipe element; until then a powered pipe only holds its
// command bits.
template <typename Pipe>
UpdateFunc PipeUpdate()
{
	if constexpr (requires { UpdateFunc(&Pipe::update); })
		return &Pipe::update;
	else
		return nullptr;
}

template <typename Pipe>
GraphicsFunc PipeGraphics()
{
	if constexpr (requires { GraphicsFunc(&Pipe::graphics); })
		return &Pipe::graphics;
	else
		return nullptr;
}

struct PipePoint
{
	uint16_t x, y;
};

// Kept between calls: a spark asks for a fill every frame it touches an unmarked pipe.
thread_local std::vector<PipePoint> pipeStack;
// The fill gives up beyond this many waiting points.
constexpr size_t PIPE_STACK_LIMIT = NPART - 1;
}

Element_PPIP::Element_PPIP()
{
	Identifier = "DEFAULT_PT_PPIP";
	Name = "PPIP";
	Colour = 0x444466;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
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

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = NT;
	LowPressure = -257.0f;
	LowPressureTransition = NT;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NT;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NT;

	// A powered pipe is a pipe: the pipe's update also acts on the command bits.
	if (UpdateFunc const update = PipeUpdate<Element_PIPE>())
		Update = update;
	if (GraphicsFunc const graphics = PipeGraphics<Element_PIPE>())
		Graphics = graphics;
}

void Element_PPIP::FloodTrigger(Simulation* sim, int x, int y, int sparkElement)
{
	uint32_t bit;
	switch (sparkElement)
	{
	case PT_PSCN: bit = 0x80000000u; break;
	case PT_NSCN: bit = 0x40000000u; break;
	case PT_INST: bit = 0x20000000u; break;
	default: return;
	}
	if (x < 0 || x >= XRES || y < 0 || y >= YRES)
		return;
	Particle* const parts = sim->parts;
	auto pipe = [&](int px, int py) { return TYP(sim->partMap[py][px]) == PT_PPIP; };
	auto marked = [&](int px, int py) { return (uint32_t(parts[ID(sim->partMap[py][px])].tmp) & bit) != 0; };
	if (!pipe(x, y) || marked(x, y))
		return;

	pipeStack.clear();
	pipeStack.push_back({uint16_t(x), uint16_t(y)});
	while (!pipeStack.empty())
	{
		PipePoint const point = pipeStack.back();
		pipeStack.pop_back();
		int const py = point.y;
		int left = point.x, right = point.x;
		while (left > 3 && pipe(left - 1, py))
			left--;
		while (right < XRES - 4 && pipe(right + 1, py))
			right++;
		for (int px = left; px <= right; px++)
		{
			Particle& p = parts[ID(sim->partMap[py][px])];
			if (!(uint32_t(p.tmp) & bit))
				Simulation::ppipTriggered.store(true, std::memory_order_relaxed);
			p.tmp = int32_t(uint32_t(p.tmp) | bit);
		}
		// The rows beside the span, one pixel wider on each side, so diagonal pipes join too.
		for (int dy = -1; dy <= 1; dy += 2)
		{
			int const ny = py + dy;
			if (dy < 0 ? py < 5 : py > YRES - 6)
				continue;
			int const from = left > 0 ? left - 1 : 0, to = right < XRES - 1 ? right + 1 : XRES - 1;
			for (int px = from; px <= to; px++)
			{
				if (!pipe(px, ny) || marked(px, ny))
					continue;
				if (pipeStack.size() >= PIPE_STACK_LIMIT)
					return;
				pipeStack.push_back({uint16_t(px), uint16_t(ny)});
			}
		}
	}
}
