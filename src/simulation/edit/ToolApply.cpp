/*
 * Runs a simulation tool over a brush stamp, a line or a box. A line repeats the brush stamp at
 * each step, while a box calls the tool directly, once per pixel. The target is looked up anew for
 * each pixel, so it reflects map changes made by earlier calls, and is null where both maps are
 * empty.
 */
#include <algorithm>
#include <cstdint>

#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"
#include "simulation/tools/SimTool.h"

namespace
{
// Tools act on the ordinary particle first, the energy particle only where there is none.
Particle* ToolTarget(Simulation& sim, int x, int y)
{
	uint32_t const e = sim.partMap[y][x] ? sim.partMap[y][x] : sim.energyMap[y][x];
	return e ? &sim.parts[ID(e)] : nullptr;
}

SimTool* ToolAt(const Simulation& sim, int tool)
{
	// The sign test must come first: cast to size_t, a negative index would become huge.
	return tool >= 0 && size_t(tool) < sim.tools.size() ? sim.tools[tool] : nullptr;
}
}

int Simulation::ApplyToolBrush(int x, int y, int tool, BrushShape* brush, float strength)
{
	if (!brush)
		return 0;
	unsigned char const* bitmap = brush->Bitmap();
	SimTool* const t = ToolAt(*this, tool);
	if (!bitmap || !t)
		return 0;
	int const rx = brush->RadiusX(), ry = brush->RadiusY();
	int const width = brush->Width(), height = brush->Height();
	for (int j = 0; j < height; j++)
		for (int i = 0; i < width; i++)
		{
			// Bitmap cell (rx, ry) lands on (x, y); with rx = 2, column 0 falls on x - 2.
			int const px = x - rx + i, py = y - ry + j;
			if (!bitmap[j * width + i] || !InWorld(px, py))
				continue;
			t->Perform(this, ToolTarget(*this, px, py), px, py, strength);
		}
	return 0;
}

void Simulation::ApplyToolLine(int x1, int y1, int x2, int y2, int tool, BrushShape* brush, float strength)
{
	if (!brush)
		return;
	bool const close = brush->RadiusX() + brush->RadiusY() == 0;
	WalkLine(x1, y1, x2, y2, close, [&](int x, int y) { ApplyToolBrush(x, y, tool, brush, strength); });
}

void Simulation::ApplyToolBox(int x1, int y1, int x2, int y2, int tool, float strength)
{
	SimTool* const t = ToolAt(*this, tool);
	if (!t)
		return;
	// Corners may come in any order: 10 and -5 give 0 to 10. A box wholly outside the world leaves
	// an empty range.
	int const left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), XRES - 1);
	int const top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), YRES - 1);
	for (int y = top; y <= bottom; y++)
		for (int x = left; x <= right; x++)
			t->Perform(this, ToolTarget(*this, x, y), x, y, strength);
}
