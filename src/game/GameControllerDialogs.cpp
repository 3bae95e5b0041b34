// The game controller's own dialogs: the options and render options screens, the colour
// picker, the element search, and the sign and property editors its tools open.
#include "game/GameController.h"

#include "browsers/LocalBrowserController.h"
#include "dialogs/ColourPickerActivity.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/ElementSearchActivity.h"
#include "dialogs/OptionsController.h"
#include "dialogs/OptionsView.h"
#include "dialogs/PropertyWindow.h"
#include "dialogs/RenderController.h"
#include "dialogs/RenderView.h"
#include "dialogs/SignWindow.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/tool/InterfaceTools.h"
#include "ui/Engine.h"

namespace
{
class OptionsCallback : public ControllerCallback
{
	GameModel* model;

public:
	explicit OptionsCallback(GameModel* model) : model(model) {}
	// The quick options show the toggles the screen may have changed.
	void ControllerExit() override { model->UpdateQuickOptions(); }
};

class ColourPickerCallback : public ColourPickedCallback
{
	GameController* controller;

public:
	explicit ColourPickerCallback(GameController* controller) : controller(controller) {}
	void ColourPicked(ui::Colour colour) override { controller->SetColour(colour); }
};

// The sign and property tools open their editors through this.
class DialogToolEditors : public ToolEditors
{
public:
	void OpenSignEditor(SignTool* tool, Simulation* sim, int signIndex, ui::Point position) override
	{
		new SignWindow(tool, sim, signIndex, position);
	}
	void OpenPropertyEditor(PropertyTool* tool, Simulation* sim, ui::Point position) override
	{
		new PropertyWindow(tool, sim, position);
	}
};

DialogToolEditors toolEditors;

// A secondary screen's controller goes once its screen has closed.
template<typename Controller>
void DeleteIfExited(Controller*& controller)
{
	if (controller && controller->HasExited)
	{
		delete controller;
		controller = nullptr;
	}
}
}

void GameController::InstallToolEditors()
{
	SetToolEditors(&toolEditors);
}

void GameController::DeleteExitedScreens()
{
	DeleteIfExited(options);
	DeleteIfExited(renderOptions);
	DeleteIfExited(stampBrowser);
}

void GameController::DeleteScreens()
{
	if (GetToolEditors() == &toolEditors)
		SetToolEditors(nullptr);
	// Each closes its view when that is on top.
	delete options;
	options = nullptr;
	delete renderOptions;
	renderOptions = nullptr;
	delete stampBrowser;
	stampBrowser = nullptr;
}

void GameController::OpenOptions()
{
	delete options;
	options = new OptionsController(model, new OptionsCallback(model), client);
	ui::Engine::Ref().ShowWindow(options->GetView());
}

void GameController::OpenRenderOptions()
{
	delete renderOptions;
	renderOptions = new RenderController(model->GetRenderer(), new ControllerCallback());
	ui::Engine::Ref().ShowWindow(renderOptions->GetView());
}

void GameController::OpenElementSearch()
{
	std::vector<Tool*> tools;
	for (Menu* menu : model->GetMenuList())
		for (Tool* tool : menu->GetToolList())
			tools.push_back(tool);
	for (Tool* tool : model->GetUnlistedTools())
		tools.push_back(tool);
	new ElementSearchActivity(model, tools);
}

void GameController::OpenColourPicker()
{
	new ColourPickerActivity(model->GetColourSelectorColour(), new ColourPickerCallback(this));
}
