/*
 * Ties the render options view to its model and passes each mode change from the view on to the
 * model, which changes the renderer and has the check boxes refreshed. The view is added as an
 * observer before the renderer is set, so SetRenderer's notifications reach it. Exit closes the
 * screen and tells the callback, but frees nothing.
 */
#include "dialogs/RenderController.h"

#include "dialogs/DialogParts.h"
#include "dialogs/RenderModel.h"
#include "dialogs/RenderView.h"
#include "game/Notification.h"

RenderController::RenderController(Renderer* renderer, ControllerCallback* callback) :
	view(new RenderView()), model(new RenderModel()), callback(callback)
{
	view->AttachController(this);
	model->AddObserver(view);
	model->SetRenderer(renderer);
}

RenderController::~RenderController()
{
	// If still showing, the window is closed first, so the engine is not left with a deleted one.
	dialog_parts::CloseIfCurrent(view);
	delete callback;
	delete model;
	delete view;
}

void RenderController::SetRenderMode(uint32_t mode)
{
	model->SetRenderMode(mode);
}

void RenderController::UnsetRenderMode(uint32_t mode)
{
	model->UnsetRenderMode(mode);
}

void RenderController::SetDisplayMode(uint32_t mode)
{
	model->SetDisplayMode(mode);
}

void RenderController::UnsetDisplayMode(uint32_t mode)
{
	model->UnsetDisplayMode(mode);
}

void RenderController::SetColourMode(uint32_t mode)
{
	model->SetColourMode(mode);
}

void RenderController::LoadRenderPreset(int index)
{
	model->LoadRenderPreset(index);
}

void RenderController::Exit()
{
	dialog_parts::CloseIfCurrent(view);
	if (callback)
		callback->ControllerExit();
	// Written after the callback, which therefore must not delete this controller.
	HasExited = true;
}
