/*
 * Passes each change made in the view on to the model, which stores it and notifies the view to
 * refresh its controls. The controller creates and deletes both. Only SetScale decides something
 * itself, and Exit ends the screen.
 */
#include "dialogs/OptionsController.h"

#include "client/Client.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/OptionsModel.h"
#include "dialogs/OptionsView.h"
#include "game/Notification.h"
#include "ui/Engine.h"

OptionsController::OptionsController(GameModel* gameModel, ControllerCallback* callback) :
	OptionsController(gameModel, callback, Singleton<Client>::Instance())
{
}

OptionsController::OptionsController(GameModel* gameModel, ControllerCallback* callback, Client& client) :
	gameModel(gameModel), view(new OptionsView()), model(new OptionsModel(gameModel, client)), callback(callback)
{
	// Fills the controls from the current settings, which works because the view's constructor has
	// already made them.
	model->AddObserver(view);
	view->AttachController(this);
}

OptionsController::~OptionsController()
{
	// The window is closed before the view is deleted, in case the screen is still open when its
	// owner drops the controller.
	dialog_parts::CloseIfCurrent(view);
	delete model;
	delete view;
	delete callback;
}

void OptionsController::SetHeatSimulation(bool state)
{
	model->SetHeatSimulation(state);
}

void OptionsController::SetAmbientHeatSimulation(bool state)
{
	model->SetAmbientHeatSimulation(state);
}

void OptionsController::SetNewtonianGravity(bool state)
{
	model->SetNewtonianGravity(state);
}

void OptionsController::SetWaterEqualisation(bool state)
{
	model->SetWaterEqualisation(state);
}

void OptionsController::SetAirMode(int mode)
{
	model->SetAirMode(mode);
}

void OptionsController::SetGravityMode(int mode)
{
	model->SetGravityMode(mode);
}

void OptionsController::SetEdgeMode(int mode)
{
	model->SetEdgeMode(mode);
}

void OptionsController::SetScale(bool large)
{
	if (large)
	{
		ui::Engine& engine = ui::Engine::Ref();
		// The maximum size is the desktop's (0 x 0 when the display reports none).
		if (engine.GetWidth() * 2 <= engine.GetMaxWidth() && engine.GetHeight() * 2 <= engine.GetMaxHeight())
		{
			model->SetScale(true);
			return;
		}
		new ErrorMessage("Screen resolution error", "Your screen size is too small to use this scale mode.");
	}
	// Also reached after the error, where the notification unticks the box the user just ticked. A
	// 600 x 400 screen needs a desktop of 1200 x 800, so 1366 x 768 is refused.
	model->SetScale(false);
}

void OptionsController::SetFullscreen(bool fullscreen)
{
	model->SetFullscreen(fullscreen);
}

void OptionsController::SetFastQuit(bool fastQuit)
{
	model->SetFastQuit(fastQuit);
}

void OptionsController::Exit()
{
	dialog_parts::CloseIfCurrent(view);
	if (callback)
		callback->ControllerExit();
	// Written after the callback has run, so the callback must not delete this controller; the
	// owner can watch the flag instead.
	HasExited = true;
}
