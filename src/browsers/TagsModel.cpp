/*
 * Sends tag edits for one save and tells the views afterwards. Adding and removing share Change,
 * which does nothing without a save.
 */
#include "browsers/TagsModel.h"

#include "browsers/TagsView.h"
#include "client/Client.h"
#include "client/SaveInfo.h"

#include <list>
#include <memory>

void TagsModel::AddObserver(TagsView* view)
{
	observers.push_back(view);
	// A new view is brought up to date at once, even when no save is set.
	view->NotifyTagsChanged(this);
}

void TagsModel::SetSave(SaveInfo* newSave)
{
	save = newSave;
	NotifyTagsChanged();
}

void TagsModel::AddTag(const std::string& tag)
{
	Change(tag, true);
}

void TagsModel::RemoveTag(const std::string& tag)
{
	Change(tag, false);
}

void TagsModel::Change(const std::string& tag, bool add)
{
	if (!save)
		return;
	// The server's own limit; a longer text is cut rather than sent whole.
	const std::string sent = tag.substr(0, MaxTagLength);
	Client& client = Client::Instance();
	// The returned list is the caller's to free. Null means refusal: the exception leaves the
	// save's tags as they were and no view is told.
	std::unique_ptr<std::list<std::string>> tags(add ? client.AddTag(save->GetID(), sent) : client.RemoveTag(save->GetID(), sent));
	if (!tags)
		throw TagsModelException(client.GetLastError());
	save->SetTags(*tags);
	NotifyTagsChanged();
}

void TagsModel::NotifyTagsChanged()
{
	for (TagsView* view : observers)
		view->NotifyTagsChanged(this);
}
