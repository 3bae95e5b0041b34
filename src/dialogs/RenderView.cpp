/*
 * Draws the render options screen and turns clicks and keys into calls on the controller. Two
 * tables lay out the preset buttons and mode boxes; the constructor builds a component from each
 * row and sorts the boxes into one list per group. A click goes through an action to the
 * controller and model, and comes back as a Notify call that sets the checks of the whole group.
 * The controller must be attached before a control is used, since the actions do not test for
 * null.
 */
#include "dialogs/RenderView.h"

#include "dialogs/RenderController.h"
#include "dialogs/RenderModel.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Engine.h"

#include <algorithm>

namespace
{
// Decides which controller calls a box makes and which of the view's lists keeps it.
enum class Group
{
	Render,
	Display,
	Colour,
};

// A box turns its mode on or off; a colour box sets its colour mode or the default one.
class ModeAction : public ui::CheckboxAction
{
	RenderView* view;
	Group group;
	uint32_t mode;

public:
	ModeAction(RenderView* view, Group group, uint32_t mode) : view(view), group(group), mode(mode) {}
	void ActionCallback(ui::Checkbox* sender) override
	{
		RenderController* c = view->GetController();
		const bool on = sender->GetChecked();
		switch (group)
		{
		case Group::Render:
			on ? c->SetRenderMode(mode) : c->UnsetRenderMode(mode);
			break;
		case Group::Display:
			on ? c->SetDisplayMode(mode) : c->UnsetDisplayMode(mode);
			break;
		case Group::Colour:
			// One colour mode holds at a time, so unticking goes back to the default instead of
			// removing a mode. Ticking Life while Heat is on replaces Heat, and the notification
			// that follows unticks its box.
			c->SetColourMode(on ? mode : COLOUR_DEFAULT);
			break;
		}
	}
};

class RenderPresetAction : public ui::ButtonAction
{
	RenderView* view;
	int preset;

public:
	RenderPresetAction(RenderView* view, int preset) : view(view), preset(preset) {}
	void ActionCallback(ui::Button*) override { view->GetController()->LoadRenderPreset(preset); }
};

struct PresetButton
{
	int x, y, icon;
	const char* toolTip;
	int preset;
};

// Position, icon, tooltip and preset index. The number keys load the same indices, so key 0
// matches the Alternative Velocity button and key 1 the Velocity button.
const PresetButton presetButtons[] = {
	{575, 390, 31, "Velocity display mode preset", 1},
	{575, 408, 30, "Pressure display mode preset", 2},
	{536, 390, 33, "Persistent display mode preset", 3},
	{536, 408, 24, "Fire display mode preset", 4},
	{497, 390, 27, "Blob display mode preset", 5},
	{497, 408, 34, "Heat display mode preset", 6},
	{458, 390, 26, "Fancy display mode preset", 7},
	{458, 408, 28, "Nothing display mode preset", 8},
	{419, 390, 36, "Heat gradient display mode preset", 9},
	{419, 408, 29, "Alternative Velocity display mode preset", 0},
	{380, 390, 35, "Life display mode preset", 10},
};

struct ModeBox
{
	int x, y;
	const char* text;
	const char* toolTip;
	int icon;
	Group group;
	uint32_t mode;
};

// Row order within a group matters: the constructor fills each group's list in this order, and
// Refresh walks the table again to pair the boxes with their values.
const ModeBox modeBoxes[] = {
	{1, 388, "Effects", "Adds Special flare effects to some elements", 23, Group::Render, RENDER_EFFE},
	{1, 406, "Fire", "Fire effect for gasses", 24, Group::Render, RENDER_FIRE},
	{33, 388, "Glow", "Glow effect on some elements", 25, Group::Render, RENDER_GLOW},
	{33, 406, "Blur", "Blur effect for liquids", 26, Group::Render, RENDER_BLUR},
	{65, 388, "Blob", "Makes everything be drawn like a blob", 27, Group::Render, RENDER_BLOB},
	{65, 406, "Point", "Basic rendering, without this, most things will be invisible", 28, Group::Render, RENDER_BASC},
	{103, 388, "Alt. Air", "Displays pressure as red and blue, and velocity as white", 29, Group::Display, DISPLAY_AIRC},
	{103, 406, "Pressure", "Displays pressure, red is positive and blue is negative", 30, Group::Display, DISPLAY_AIRP},
	{135, 388, "Velocity",
		"Displays velocity and positive pressure: up/down adds blue, right/left adds red, still pressure adds green", 31,
		Group::Display, DISPLAY_AIRV},
	{135, 406, "Air-heat", "Displays the temperature of the air like heat display does", 34, Group::Display, DISPLAY_AIRH},
	{173, 406, "Warp", "Gravity lensing, Newtonian Gravity bends light with this on", 32, Group::Display, DISPLAY_WARP},
	{173, 388, "Effect", "Does nothing", 23, Group::Display, DISPLAY_EFFE},
	{205, 388, "Persistent", "Element paths persist on the screen for a while", 33, Group::Display, DISPLAY_PERS},
	{243, 388, "Heat", "Displays temperatures of the elements, dark blue is coldest, pink is hottest", 34, Group::Colour,
		COLOUR_HEAT},
	{243, 406, "Life", "Displays the life value of elements in greyscale gradients", 35, Group::Colour, COLOUR_LIFE},
	{275, 406, "H-Gradient", "Changes colors of elements slightly to show heat diffusing through them", 36, Group::Colour,
		COLOUR_GRAD},
	{275, 388, "Basic", "No special effects at all for anything, overrides all other options and deco", 28, Group::Colour,
		COLOUR_BASC},
};

// The x positions of the lines between blocks of controls: 98 falls between the boxes at 65, which
// end at 95, and those at 103.
const int separators[] = {98, 168, 238, 308};

// Each box of a group checked exactly when the test holds for its value.
template<typename Test>
void Refresh(const std::vector<ui::Checkbox*>& boxes, Group group, Test test)
{
	// Counts only boxes of this group, so it indexes the group's list while the loop runs over the
	// whole table. For Colour the first 13 rows are passed over and Heat, the 14th, takes
	// boxes[0].
	size_t k = 0;
	for (const ModeBox& b : modeBoxes)
		if (b.group == group && k < boxes.size())
			boxes[k++]->SetChecked(test(b.mode));
}
}

RenderView::RenderView() : ui::Window(ui::Point(0, 0), ui::Point(XRES, Graphics::HEIGHT))
{
	for (const PresetButton& p : presetButtons)
	{
		auto* button = new ui::Button(ui::Point(p.x, p.y), ui::Point(30, 13), "", p.toolTip);
		button->SetIcon(p.icon);
		button->SetActionCallback(new RenderPresetAction(this, p.preset));
		AddComponent(button);
	}
	for (const ModeBox& b : modeBoxes)
	{
		auto* box = new ui::Checkbox(ui::Point(b.x, b.y), ui::Point(30, 16), b.text, b.toolTip);
		box->SetIcon(b.icon);
		box->SetActionCallback(new ModeAction(this, b.group, b.mode));
		// The group lists filled below hold second pointers to these components, used for
		// refreshing the checks.
		AddComponent(box);
		(b.group == Group::Render ? renderModes : b.group == Group::Display ? displayModes : colourModes).push_back(box);
	}
}

void RenderView::NotifyRendererChanged(RenderModel* model)
{
	// Kept for OnDraw, which leaves out the simulation while this is null.
	ren = model->GetRenderer();
}

void RenderView::NotifyRenderChanged(RenderModel* model)
{
	const uint32_t compiled = model->GetRenderMode();
	// Comparing with the mode rather than with zero matters when a value has several bits: for a
	// mode of 6, compiled modes of 2 give 2, so the box stays clear, where a non-zero test would
	// tick it.
	Refresh(renderModes, Group::Render, [compiled](uint32_t mode) { return (compiled & mode) == mode; });
}

void RenderView::NotifyDisplayChanged(RenderModel* model)
{
	const uint32_t compiled = model->GetDisplayMode();
	Refresh(displayModes, Group::Display, [compiled](uint32_t mode) { return (compiled & mode) == mode; });
}

void RenderView::NotifyColourChanged(RenderModel* model)
{
	const uint32_t colour = model->GetColourMode();
	// Compared whole, because the colour mode is one value and not a set of combined bits.
	Refresh(colourModes, Group::Colour, [colour](uint32_t mode) { return colour == mode; });
}

void RenderView::ToolTip(ui::Component*, ui::Point, std::string text)
{
	toolTip = std::move(text);
	// Restarts the countdown, so a new text shows at full strength even if the last one was
	// fading.
	toolTipPresence = 500;
}

void RenderView::OnTick(float dt)
{
	// At least 1 comes off per tick: a dt of 0.8 truncates to 0 and would otherwise leave the
	// tooltip standing. The result stops at 0, which hides the text.
	toolTipPresence = std::max(0, toolTipPresence - std::max(1, int(dt)));
}

void RenderView::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	g->ClearRect(-1, -1, Graphics::WIDTH + 1, Graphics::HEIGHT + 1);
	// The simulation goes down before the lines and the tooltip, so that these stay on top of it.
	if (ren)
	{
		ren->ClearScreen();
		ren->RenderSimulation();
		ren->RenderZoom();
	}
	g->DrawLine(0, YRES, XRES - 1, YRES, 200, 200, 200, 255);
	for (int x : separators)
		g->DrawLine(x, YRES, x, Graphics::HEIGHT, 200, 200, 200, 255);
	g->DrawLine(XRES, 0, XRES, Graphics::HEIGHT, 255, 255, 255, 255);
	// Opaque until fewer than 52 remain, then fading: 51 gives an alpha of 255, 20 gives 100 and 1
	// gives 5. Above 51 the product would pass 255, hence the fixed value.
	if (toolTipPresence > 0 && !toolTip.empty())
		g->DrawText(6, Size.Y - 52, toolTip, 255, 255, 255, toolTipPresence < 52 ? toolTipPresence * 5 : 255);
}

void RenderView::OnMouseDown(int x, int y, unsigned)
{
	// A press above the bar or to the right of the XRES line ends the screen; presses within the
	// bar are left to its controls.
	if ((y < YRES || x > XRES) && controller)
		controller->Exit();
}

void RenderView::OnKeyPress(int key, uint16_t, bool shift, bool, bool)
{
	if (!controller)
		return;
	// Tested before the digits, or Shift+1 would load preset 1. The digits reach presets 0 to 9,
	// so this is the only key for preset 10.
	if (shift && key == '1')
		controller->LoadRenderPreset(10);
	else if (key >= '0' && key <= '9')
		controller->LoadRenderPreset(key - '0');
}
