/*
 * Turns tool strokes into particles. The painting tools share the same four operations and differ
 * in PaintType, which packs the element id and any extra data into one number. The lightning tool
 * instead creates its particle directly and keeps its own pause.
 */
#include "game/tool/ElementTools.h"

#include "game/brush/Brush.h"
#include "simulation/Simulation.h"

void ElementTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->PaintBrush(position.X, position.Y, PaintType(brush), brush);
}

void ElementTool::DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool)
{
	sim->PaintBrushLine(from.X, from.Y, to.X, to.Y, PaintType(brush), brush);
}

void ElementTool::DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2)
{
	sim->PaintBox(corner1.X, corner1.Y, corner2.X, corner2.Y, PaintType(brush));
}

void ElementTool::DrawFill(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->FloodFillParts(position.X, position.Y, PaintType(brush), -1, -1);
}

int Element_TESC_Tool::PaintType(Brush* brush) const
{
	ui::Point const r = brush->GetRadius();
	// Radius 4 by 4 gives 8 * 4 + 7 = 39, stored above the low 8 bits that hold the id.
	return (((r.X + r.Y) * 4 + 7) << 8) | toolID;
}

int GolTool::PaintType(Brush*) const
{
	return (toolID << 8) | PT_LIFE;
}

void PlopTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	sim->CreatePart(-1, position.X, position.Y, toolID);
}

void Element_LIGH_Tool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	// currentTick advances only with simulated frames, so the pause between bolts stands still
	// while the game is paused.
	if (sim->currentTick < nextUse)
		return;
	int const i = sim->CreatePart(-2, position.X, position.Y, toolID);
	// A failed creation leaves nextUse alone, so the next call may try again at once.
	if (i < 0)
		return;
	ui::Point const r = brush->GetRadius();
	int const size = r.X + r.Y;
	int delay;
	// Size 20 gives life 20, temperature 3000 and a pause of 5 frames. Above 55 the values stay at
	// those of size 55, where 55 / 4 rounds down to 13.
	if (size > 55)
	{
		sim->parts[i].life = 55;
		sim->parts[i].temp = 8250.0f;
		delay = 13;
	}
	else
	{
		sim->parts[i].life = size;
		sim->parts[i].temp = float(size * 150);
		delay = size / 4;
	}
	nextUse = sim->currentTick + delay;
}
