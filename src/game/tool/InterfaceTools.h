#pragma once

#include "game/tool/Tool.h"

class GameModel;

// Picks up what is under the cursor as the left-button tool, or the screen colour as the
// decoration colour while the colour selector is shown.
class SampleTool : public InertTool
{
	GameModel* gameModel; // not owned

public:
	explicit SampleTool(GameModel* model);
	static PixelBuffer* GenerateIcon(int toolID, int width, int height);
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
};

// A click on a sign edits it; elsewhere it creates one, while fewer than 16 exist.
class SignTool : public InertTool
{
public:
	static constexpr int MAX_SIGNS = 16;
	SignTool();
	static PixelBuffer* GenerateIcon(int toolID, int width, int height);
	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
};

// A click opens the property editor at that point.
class PropertyTool : public InertTool
{
public:
	PropertyTool();
	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
};

// A line pushes the air under the brush at its start along the line.
class WindTool : public InertTool
{
public:
	using InertTool::InertTool;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging) override;
};

// The editors the sign and property tools open live in the dialogs, above the game; whoever
// owns them (the game controller) installs an opener here. Without one the tools do nothing.
class ToolEditors
{
public:
	virtual ~ToolEditors() = default;
	// signIndex -1: a new sign at the position.
	virtual void OpenSignEditor(SignTool* tool, Simulation* sim, int signIndex, ui::Point position) = 0;
	virtual void OpenPropertyEditor(PropertyTool* tool, Simulation* sim, ui::Point position) = 0;
};
void SetToolEditors(ToolEditors* editors); // not owned; null removes it
ToolEditors* GetToolEditors();
