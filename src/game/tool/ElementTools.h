#pragma once

#include "game/tool/Tool.h"

// Paints particles of element id (0 erases).
class ElementTool : public Tool
{
public:
	using Tool::Tool;
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;

protected:
	// What the four operations pass as the particle type: the element id, with tool data in the
	// bits above the low 8 where a subclass needs it.
	virtual int PaintType(Brush* brush) const { return toolID; }
};

// TESC: the brush size becomes the coil's range, carried above the element id.
class Element_TESC_Tool : public ElementTool
{
public:
	using ElementTool::ElementTool;

protected:
	int PaintType(Brush* brush) const override;
};

// Stickmen and fighters: one particle where the button is released; dragging places nothing.
class PlopTool : public ElementTool
{
public:
	using ElementTool::ElementTool;
	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
	void DrawFill(Simulation*, Brush*, ui::Point) override {}
};

// One Game-of-Life rule: LIFE with the rule index above the low 8 bits.
class GolTool : public ElementTool
{
public:
	using ElementTool::ElementTool;

protected:
	int PaintType(Brush*) const override;
};

// LIGH: one bolt per use, sized by the brush, then a pause of simulated frames that stands
// still while the game is paused.
class Element_LIGH_Tool : public InertTool
{
	int nextUse = 0; // the simulation's frame counter from which the tool fires again

public:
	using InertTool::InertTool;
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
};
