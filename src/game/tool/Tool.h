#pragma once

#include <string>

#include "simulation/Element.h" // IconFunc
#include "ui/Point.h"

class Brush;
class PixelBuffer;
class Simulation;

// One entry of the toolbar's menus. Given the simulation, the current brush and points in
// simulation pixels it changes the world or opens an editor. The base class itself wraps one
// simulation tool: id is its index in Simulation::tools. Points may lie outside the world;
// the simulation clips.
class Tool
{
protected:
	IconFunc textureGen;     // draws the icon; null = the button shows the name
	int toolID;              // element id, wall index, rule index or simulation-tool index; 0 otherwise
	std::string toolName;    // short label; empty for walls, which show their icon
	std::string toolDescription;
	float strength = 1.0f;   // the controller copies the model's tool strength in before drawing
	int resolution = 1;      // drawing grid step in pixels (4 for walls)
	std::string identifier;  // stable key: "DEFAULT_PT_DUST", "DEFAULT_WL_5", ...

public:
	int colRed, colBlue, colGreen; // button colour 0..255; read as red, green, blue

	Tool(int id, std::string name, std::string description, int r, int g, int b, std::string identifier,
		IconFunc textureGen = nullptr);
	virtual ~Tool();
	Tool(const Tool&) = delete;
	Tool& operator=(const Tool&) = delete;

	// Mouse released over the simulation.
	virtual void Click(Simulation* sim, Brush* brush, ui::Point position);
	virtual void Draw(Simulation* sim, Brush* brush, ui::Point position);
	// dragging: one step of a freehand stroke rather than a straight line of line mode.
	virtual void DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging);
	virtual void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2);
	virtual void DrawFill(Simulation* sim, Brush* brush, ui::Point position);

	int GetToolID() const { return toolID; }
	std::string GetName() const { return toolName; }
	std::string GetDescription() const { return toolDescription; }
	std::string GetIdentifier() const { return identifier; }
	float GetStrength() const { return strength; }
	void SetStrength(float value) { strength = value; }
	int GetResolution() const { return resolution; }
	void SetTextureGenerator(IconFunc generator) { textureGen = generator; }
	// A new icon of that size from the generator (the caller owns it), or null without one.
	PixelBuffer* GetTexture(int width, int height) const;
};

// A tool whose operations do nothing unless a subclass overrides them: the interface tools and
// lightning act on one or two operations only.
class InertTool : public Tool
{
public:
	using Tool::Tool;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
};
