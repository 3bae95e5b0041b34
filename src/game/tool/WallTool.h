#pragma once

#include "game/tool/Tool.h"

// Paints wall type id on the 4 x 4 cell grid. A straight line started on a fan wall with the
// fan tool sets the direction of that whole fan instead of drawing.
class WallTool : public Tool
{
public:
	WallTool(int id, std::string name, std::string description, int r, int g, int b, std::string identifier,
		IconFunc textureGen = nullptr);
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;
};
