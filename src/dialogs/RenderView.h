#pragma once

#include "ui/Window.h"

#include <string>
#include <vector>

namespace ui
{
class Checkbox;
}
class Renderer;
class RenderController;
class RenderModel;

// The render options screen: the paused simulation drawn with the current modes above a bar
// of mode check boxes and preset buttons.
class RenderView : public ui::Window
{
	RenderController* controller = nullptr; // not owned
	Renderer* ren = nullptr;                // the model's; not owned
	std::vector<ui::Checkbox*> renderModes; // components of the window, by group
	std::vector<ui::Checkbox*> displayModes;
	std::vector<ui::Checkbox*> colourModes;
	std::string toolTip;
	int toolTipPresence = 0; // 500 on entering a control, down by dt per tick

public:
	RenderView();
	~RenderView() override = default;

	void AttachController(RenderController* c) { controller = c; }
	RenderController* GetController() const { return controller; }

	void NotifyRendererChanged(RenderModel* model);
	// A box is checked exactly when every bit of its value is set in the compiled mode.
	void NotifyRenderChanged(RenderModel* model);
	void NotifyDisplayChanged(RenderModel* model);
	// A colour box is checked exactly when its value is the colour mode.
	void NotifyColourChanged(RenderModel* model);

	void ToolTip(ui::Component* sender, ui::Point position, std::string text) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	int GetToolTipPresence() const { return toolTipPresence; }
	const std::string& GetToolTip() const { return toolTip; }
};
