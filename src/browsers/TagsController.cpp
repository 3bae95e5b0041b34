/*
 * Ties the tag editor's model and view together and passes edits on to the model. Exit only closes
 * the window, tells the callback and sets HasExited; deleting is left to the owner.
 */
#include "browsers/TagsController.h"

#include "browsers/TagsModel.h"
#include "browsers/TagsView.h"
#include "game/Notification.h"
#include "ui/Engine.h"

TagsController::TagsController(ControllerCallback* callback, SaveInfo* save)
	: callback(callback), tagsView(new TagsView()), tagsModel(new TagsModel())
{
	tagsView->AttachController(this);
	// The view is registered before the save is set, so SetSave's notification builds the first
	// rows.
	tagsModel->AddObserver(tagsView);
	tagsModel->SetSave(save);
}

TagsController::~TagsController()
{
	if (ui::Engine::Ref().GetWindow() == tagsView)
		ui::Engine::Ref().CloseWindow();
	delete tagsModel;
	delete tagsView;
	delete callback;
}

void TagsController::AddTag(const std::string& tag)
{
	tagsModel->AddTag(tag);
}

void TagsController::RemoveTag(const std::string& tag)
{
	tagsModel->RemoveTag(tag);
}

SaveInfo* TagsController::GetSave() const
{
	return tagsModel->GetSave();
}

void TagsController::Exit()
{
	if (ui::Engine::Ref().GetWindow() == tagsView)
		ui::Engine::Ref().CloseWindow();
	if (callback)
		callback->ControllerExit();
	HasExited = true;
}
