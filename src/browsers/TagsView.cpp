/*
 * Lists a save's tags and lets the user add or remove them. An edit goes through the controller to
 * the model, whose notification comes back into NotifyTagsChanged and rebuilds the rows while the
 * button's reaction is still running. Rows taken out are therefore parked in retired until the
 * next tick. A refused edit arrives as a TagsModelException and is shown as an error message.
 */
#include "browsers/TagsView.h"

#include "browsers/PreviewActions.h"
#include "browsers/TagsController.h"
#include "browsers/TagsModel.h"
#include "client/Client.h"
#include "client/SaveInfo.h"
#include "dialogs/ErrorMessage.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
// The save's owner, matched by user name, and moderators may remove tags.
bool MayRemoveTags(const SaveInfo& save)
{
	const User user = Client::Instance().GetAuthUser();
	return save.GetUserName() == user.Username || user.Elevation == User::ElevationAdmin ||
		user.Elevation == User::ElevationModerator;
}
}

TagsView::TagsView() : ui::Window(ui::Point(-1, -1), ui::Point(195, 250))
{
	const int W = Size.X, H = Size.Y;
	closeButton = AlignLeft(new ui::Button(ui::Point(0, H - 16), ui::Point(W, 16), "Close"), 0);
	// The reactions use the controller unchecked, so AttachController has to run before a button
	// can be pressed.
	closeButton->SetActionCallback(new FunctionAction([this] { controller->Exit(); }));
	tagInput = AlignLeft(new ui::Textbox(ui::Point(8, H - 40), ui::Point(W - 60, 16), "", "[new tag]"), 6);
	// At a width of 195 the input spans 8 to 143 and this button 147 to 187, which leaves the same
	// margin of 8 on the right.
	addButton = AlignLeft(new ui::Button(ui::Point(8 + W - 60 + 4, H - 40), ui::Point(40, 16), "Add"), 18);
	addButton->SetActionCallback(new FunctionAction([this] { addTag(); }));
	title = new ui::Label(ui::Point(5, 5), ui::Point(185, 16), "Manage tags:");
	title->Appearance.HorizontalAlign = 0;
	title->Appearance.VerticalAlign = 0;
	AddComponent(closeButton);
	AddComponent(tagInput);
	AddComponent(addButton);
	AddComponent(title);
}

void TagsView::NotifyTagsChanged(TagsModel* sender)
{
	for (ui::Component* row : tags)
	{
		RemoveComponent(row);
		retired.emplace_back(row);
	}
	tags.clear();
	SaveInfo* save = sender->GetSave();
	if (!save)
		return;
	const bool removable = MayRemoveTags(*save);
	int y = 37;
	// Rows are 16 apart: the first has y = 37, the second 53.
	for (const std::string& tag : save->GetTags())
	{
		ui::Label* label = AlignLeft(new ui::Label(ui::Point(35, y - 2), ui::Point(120, 16), tag), 0);
		tags.push_back(label);
		AddComponent(label);
		if (removable)
		{
			auto* remove = new ui::Button(ui::Point(15, y), ui::Point(11, 12));
			remove->Appearance.icon = 17;
			remove->Appearance.Border = ui::Border(0);
			remove->Appearance.Margin.Top -= 2;
			remove->Appearance.HorizontalAlign = 1;
			remove->Appearance.VerticalAlign = 1;
			// The rebuild after the request deletes this button: nothing of it is used after.
			TagsView* view = this;
			// The lambda holds its own copy of tag, which stays valid after the save's list is
			// replaced.
			remove->SetActionCallback(new FunctionAction([view, tag] {
				const std::string removed = tag;
				try
				{
					view->controller->RemoveTag(removed);
				}
				catch (const TagsModelException& e)
				{
					new ErrorMessage("Could not remove tag", e.Message());
				}
			}));
			tags.push_back(remove);
			AddComponent(remove);
		}
		y += 16;
	}
}

void TagsView::addTag()
{
	try
	{
		controller->AddTag(tagInput->GetText());
	}
	catch (const TagsModelException& e)
	{
		new ErrorMessage("Could not add tag", e.Message());
	}
	// The input is emptied after a refusal too.
	tagInput->SetText("");
}

void TagsView::OnTick(float)
{
	retired.clear();
}

void TagsView::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void TagsView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if ((key == 13 || key == 271) && IsFocused(tagInput))
		addTag();
}
