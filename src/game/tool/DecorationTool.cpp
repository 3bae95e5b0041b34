/*
 * Passes brush, line and box strokes to the simulation's decoration calls with the tool's colour
 * and blend mode. The colour is read at each call, so a change takes effect with the next stroke.
 */
#include "game/tool/DecorationTool.h"

#include <utility>

#include "game/brush/Brush.h"
#include "simulation/Simulation.h"

DecorationTool::DecorationTool(int mode, std::string name, std::string description, int r, int g, int b,
	std::string identifier) :
	Tool(0, std::move(name), std::move(description), r, g, b, std::move(identifier)), decoMode(mode)
{
}

void DecorationTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->DecorateBrush(position.X, position.Y, Red, Green, Blue, Alpha, decoMode, brush);
}

void DecorationTool::DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool)
{
	sim->DecorateLine(from.X, from.Y, to.X, to.Y, Red, Green, Blue, Alpha, decoMode, brush);
}

// The two corners alone set the area, so the brush is ignored.
void DecorationTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	sim->DecorateBox(corner1.X, corner1.Y, corner2.X, corner2.Y, Red, Green, Blue, Alpha, decoMode);
}
