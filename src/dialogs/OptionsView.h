#pragma once

#include "ui/Window.h"

namespace ui
{
class Checkbox;
class DropDown;
}
class OptionsController;
class OptionsModel;

// The window of the options screen: physics check boxes with their hints, the air, gravity
// and edge mode lists, the display check boxes and "OK".
class OptionsView : public ui::Window
{
	OptionsController* controller = nullptr; // not owned
	// Components of the window, refreshed from the model.
	ui::Checkbox* heatSimulation;
	ui::Checkbox* ambientHeatSimulation;
	ui::Checkbox* newtonianGravity;
	ui::Checkbox* waterEqualisation;
	ui::DropDown* airMode;
	ui::DropDown* gravityMode;
	ui::DropDown* edgeMode;
	ui::Checkbox* scale;
	ui::Checkbox* fullscreen;
	ui::Checkbox* fastQuit;

public:
	OptionsView();
	~OptionsView() override = default;

	void AttachController(OptionsController* c) { controller = c; }
	OptionsController* GetController() const { return controller; }
	// Every control from the model; no action runs.
	void NotifySettingsChanged(OptionsModel* model);

	void OnDraw() override;
	// Any way out (a press outside, Escape) ends the screen like "OK".
	void OnTryExit(int exitMethod) override;
};
