/*
 * Lays out the options screen and ties each control to one controller setter through a pointer to
 * member function. A change travels from the control's action to the controller and the model, and
 * comes back through NotifySettingsChanged, which sets every control from the model. Changes
 * therefore apply at once, and the OK button only closes the screen. A controller must be attached
 * before the user can operate the controls.
 */
#include "dialogs/OptionsView.h"

#include "dialogs/DialogParts.h"
#include "dialogs/OptionsController.h"
#include "dialogs/OptionsModel.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/DropDown.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"

#include <initializer_list>
#include <utility>

namespace
{
using BoolSetter = void (OptionsController::*)(bool);
using IntSetter = void (OptionsController::*)(int);

// A check box hands its new state to one setter of the view's controller.
class CheckboxSetter : public ui::CheckboxAction
{
	// The view is kept rather than its controller, because these actions are made in the view's
	// constructor, before AttachController has been called. The controller is looked up when the
	// box is clicked.
	OptionsView* view;
	BoolSetter setter;

public:
	CheckboxSetter(OptionsView* view, BoolSetter setter) : view(view), setter(setter) {}
	void ActionCallback(ui::Checkbox* sender) override { (view->GetController()->*setter)(sender->GetChecked()); }
};

// A drop-down hands the chosen option's number to one setter.
class DropDownSetter : public ui::DropDownAction
{
	OptionsView* view;
	IntSetter setter;

public:
	DropDownSetter(OptionsView* view, IntSetter setter) : view(view), setter(setter) {}
	void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int> option) override
	{
		(view->GetController()->*setter)(option.second);
	}
};

// Goes through the controller instead of closing the window directly, so that its callback runs
// and HasExited is set.
class CloseAction : public ui::ButtonAction
{
	OptionsView* view;

public:
	explicit CloseAction(OptionsView* view) : view(view) {}
	void ActionCallback(ui::Button*) override { view->GetController()->Exit(); }
};

ui::Label* Text(ui::Point position, ui::Point size, const std::string& text)
{
	return dialog_parts::Title(position, size, text, ui::StyleColours::White);
}
}

OptionsView::OptionsView() : ui::Window(ui::Point(-1, -1), ui::Point(300, 290))
{
	const int W = Size.X;
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(W - 8, 14), "Simulation Options", ui::StyleColours::InfoTitle));

	// These helpers add the control to the window and return it, so the constructor can keep the
	// pointer that NotifySettingsChanged needs. Hints are plain labels that are not touched again,
	// so theirs is not returned.
	auto box = [this, W](int x, int y, const char* text, BoolSetter setter) {
		auto* checkbox = new ui::Checkbox(ui::Point(x, y), ui::Point(W - 6, 16), text, "");
		checkbox->SetActionCallback(new CheckboxSetter(this, setter));
		AddComponent(checkbox);
		return checkbox;
	};
	auto hint = [this, W](int x, int y, const char* text) { AddComponent(Text(ui::Point(x, y), ui::Point(W - 28, 16), text)); };
	// The label runs from 8 to W - 88, exactly where the drop-down begins: with W at 300 that is
	// 212, and the list ends at 292, 8 pixels from the edge.
	auto list = [this, W](int y, const char* label, std::initializer_list<std::pair<std::string, int>> options, IntSetter setter) {
		auto* dropDown = new ui::DropDown(ui::Point(W - 88, y), ui::Point(80, 16));
		for (const auto& o : options)
			dropDown->AddOption(o);
		dropDown->SetActionCallback(new DropDownSetter(this, setter));
		AddComponent(dropDown);
		AddComponent(Text(ui::Point(8, y), ui::Point(W - 96, 16), label));
		return dropDown;
	};
	// The hint of a display box starts 20 pixels after the box's caption.
	auto displayBox = [&](int y, const char* text, const char* hintText, BoolSetter setter) {
		ui::Checkbox* checkbox = box(8, y, text, setter);
		// The 28 is the box's own x of 8 plus those 20 pixels, so a caption 60 pixels wide puts
		// the hint at 88. The width is measured so that captions of different lengths keep the
		// same gap.
		hint(28 + Graphics::TextWidth(text), y, hintText);
		return checkbox;
	};

	// The four physics boxes are 30 pixels apart, each with its hint 14 pixels below it.
	heatSimulation = box(8, 23, "Heat simulation \bgIntroduced in version 34", &OptionsController::SetHeatSimulation);
	hint(24, 37, "\bgCan cause odd behaviour with very old saves");
	ambientHeatSimulation = box(8, 53, "Ambient heat simulation \bgIntroduced in version 50", &OptionsController::SetAmbientHeatSimulation);
	hint(24, 67, "\bgCan cause odd behaviour with old saves");
	newtonianGravity = box(8, 83, "Newtonian gravity \bgIntroduced in version 48", &OptionsController::SetNewtonianGravity);
	hint(24, 97, "\bgMay cause poor performance on older computers");
	waterEqualisation = box(8, 113, "Water equalisation \bgIntroduced in version 61", &OptionsController::SetWaterEqualisation);
	hint(24, 127, "\bgMay cause poor performance with a lot of water");

	// The number beside each text is what the setter receives and what SetOption gets back from
	// the model, so it must match the simulation's mode and not merely the position in the list.
	// For gravity, "Off" is 1, not 0.
	airMode = list(146, "Air Simulation Mode",
		{{"On", 0}, {"Pressure off", 1}, {"Velocity off", 2}, {"Off", 3}, {"No Update", 4}}, &OptionsController::SetAirMode);
	gravityMode = list(166, "Gravity Simulation Mode", {{"Vertical", 0}, {"Off", 1}, {"Radial", 2}}, &OptionsController::SetGravityMode);
	edgeMode = list(186, "Edge Mode", {{"Void", 0}, {"Solid", 1}}, &OptionsController::SetEdgeMode);

	scale = displayBox(210, "Large screen", "\bg- Double window size for smaller screen", &OptionsController::SetScale);
	fullscreen = displayBox(230, "Fullscreen", "\bg- Use the entire screen", &OptionsController::SetFullscreen);
	fastQuit = displayBox(250, "Fast Quit", "\bg- Always exit completely when hitting close", &OptionsController::SetFastQuit);

	auto* ok = new ui::Button(ui::Point(0, Size.Y - 16), ui::Point(W, 16), "OK");
	ok->SetActionCallback(new CloseAction(this));
	AddComponent(ok);
	// Return and Escape can share the button because there is nothing to undo: the settings were
	// applied as they were changed.
	SetOkayButton(ok);
	SetCancelButton(ok);
}

void OptionsView::NotifySettingsChanged(OptionsModel* model)
{
	// All controls are set again whichever setting changed. This also corrects a control whose
	// request was turned down, such as "Large screen" on a small desktop.
	heatSimulation->SetChecked(model->GetHeatSimulation());
	ambientHeatSimulation->SetChecked(model->GetAmbientHeatSimulation());
	newtonianGravity->SetChecked(model->GetNewtonianGravity());
	waterEqualisation->SetChecked(model->GetWaterEqualisation());
	airMode->SetOption(model->GetAirMode());
	gravityMode->SetOption(model->GetGravityMode());
	edgeMode->SetOption(model->GetEdgeMode());
	scale->SetChecked(model->GetScale());
	fullscreen->SetChecked(model->GetFullscreen());
	fastQuit->SetChecked(model->GetFastQuit());
}

void OptionsView::OnDraw()
{
	dialog_parts::DrawFrame(*this, ui::StyleColours::White);
	// The line at 206 separates the physics settings, whose last list ends at 202, from the
	// display boxes starting at 210. It is skipped when the engine has no graphics.
	if (Graphics* g = ui::Engine::Ref().g)
		g->DrawLine(Position.X + 1, Position.Y + 206, Position.X + Size.X - 1, Position.Y + 206, 255, 255, 255, 180);
}

void OptionsView::OnTryExit(int)
{
	// The pointer is tested because a view can exist without a controller; trying to leave then
	// does nothing.
	if (controller)
		controller->Exit();
}
