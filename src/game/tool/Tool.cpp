/*
 * Passes each drawing gesture to the simulation as an operation of the simulation tool numbered
 * toolID, together with the strength stored beforehand. Clicks and fills do nothing here, so a
 * subclass that needs them has to override them.
 */
#include "game/tool/Tool.h"

#include <utility>

#include "game/brush/Brush.h"
#include "simulation/Simulation.h"

Tool::Tool(int id, std::string name, std::string description, int r, int g, int b, std::string identifier,
	IconFunc textureGen) :
	textureGen(textureGen),
	toolID(id),
	toolName(std::move(name)),
	toolDescription(std::move(description)),
	identifier(std::move(identifier)),
	colRed(r),
	colBlue(b),
	colGreen(g)
{
}

Tool::~Tool() = default;

PixelBuffer* Tool::GetTexture(int width, int height) const
{
	return textureGen ? textureGen(toolID, width, height) : nullptr;
}

void Tool::Click(Simulation*, Brush*, ui::Point) {}

void Tool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->ApplyToolBrush(position.X, position.Y, toolID, brush, strength);
}

void Tool::DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool)
{
	sim->ApplyToolLine(from.X, from.Y, to.X, to.Y, toolID, brush, strength);
}

// The brush plays no part: the two corners alone define the area.
void Tool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	sim->ApplyToolBox(corner1.X, corner1.Y, corner2.X, corner2.Y, toolID, strength);
}

void Tool::DrawFill(Simulation*, Brush*, ui::Point) {}
