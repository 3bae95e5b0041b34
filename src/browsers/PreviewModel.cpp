/*
 * Fetches a save's data, details and comments on three worker threads and publishes the results to
 * the views on the caller's thread. UpdateSave clears the state and starts the requests; Update
 * polls them and takes each result over once, in whatever order they finish. The GameSave needs
 * both data and details, so the later hand-over builds it. Finished stays true after a hand-over
 * while Working turns false, which tells a result already taken from one still waiting.
 */
#include "browsers/PreviewModel.h"

#include "browsers/PreviewView.h"
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/ParseException.h"
#include "client/SaveInfo.h"

#include <cstdlib>

PreviewModel::Source PreviewModel::ClientSource()
{
	Source client;
	client.data = [](int id, int date) {
		int length = 0;
		unsigned char* bytes = Client::Instance().GetSaveDataRaw(id, date, length);
		std::vector<unsigned char> data;
		// A null result becomes an empty vector, a negative length counts as 0, and std::free
		// accepts null.
		if (bytes)
			data.assign(bytes, bytes + (length > 0 ? length : 0));
		std::free(bytes);
		return data;
	};
	client.details = [](int id, int date) { return std::unique_ptr<SaveInfo>(Client::Instance().GetSave(id, date)); };
	client.comments = [](int id, int first, int count) {
		std::unique_ptr<std::vector<SaveComment*>> got(Client::Instance().GetComments(id, first, count));
		// Null stays null, which keeps a failure apart from a page without comments. Otherwise the
		// comments are copied and the originals deleted.
		if (!got)
			return std::unique_ptr<CommentList>();
		auto list = std::make_unique<CommentList>();
		for (SaveComment* c : *got)
		{
			list->push_back(*c);
			delete c;
		}
		return list;
	};
	return client;
}

PreviewModel::PreviewModel(Source source) : source(std::move(source)) {}

// Running workers are detached by their requests and write only their own slots.
PreviewModel::~PreviewModel() = default;

void PreviewModel::UpdateSave(int id, int date)
{
	saveID = id;
	saveDate = date;
	save.reset();
	saveData.clear();
	saveComments.reset();
	NotifySaveChanged();
	NotifyCommentsChanged();
	// The workers get copies of the fetch function and the ids, so they do not touch the model,
	// which may be gone before they end.
	if (!dataRequest.Working)
		dataRequest.Start([fetch = source.data, id, date] { return fetch(id, date); });
	if (!infoRequest.Working)
		infoRequest.Start([fetch = source.details, id, date] { return fetch(id, date); });
	if (!commentsRequest.Working)
	{
		commentsLoaded = false;
		StartComments();
	}
}

void PreviewModel::StartComments()
{
	// Page 1 starts at comment 0, page 3 at 40.
	const int id = saveID, first = (commentsPageNumber - 1) * CommentsPerPage;
	commentsRequest.Start([fetch = source.comments, id, first] { return fetch(id, first, CommentsPerPage); });
}

void PreviewModel::Update()
{
	if (dataRequest.Working && dataRequest.Finished())
	{
		saveData = dataRequest.Take();
		// When both results finish in the same frame, save is still null here and the details
		// block below builds the GameSave instead.
		if (infoRequest.Finished() && save)
		{
			BuildGameSave();
			NotifySaveChanged();
			NotifyCommentsPageChanged();
		}
	}
	if (infoRequest.Working && infoRequest.Finished())
	{
		save = infoRequest.Take();
		// The data only counts once taken over: it may finish while this update runs.
		if (dataRequest.Finished() && !dataRequest.Working && save)
		{
			BuildGameSave();
			NotifyCommentsPageChanged();
		}
		// Also sent for a null save, so the views are emptied before the exception leaves.
		NotifySaveChanged();
		if (!save)
			throw PreviewModelException("Unable to load save");
	}
	if (commentsRequest.Working && commentsRequest.Finished())
	{
		commentsLoaded = true;
		saveComments = commentsRequest.Take();
		NotifyCommentsChanged();
	}
}

void PreviewModel::BuildGameSave()
{
	commentCount = save->Comments;
	try
	{
		save->SetGameSave(new GameSave(saveData));
	}
	catch (const ParseException&)
	{
		throw PreviewModelException("Save file corrupt or from newer version");
	}
}

void PreviewModel::UpdateComments(int pageNumber)
{
	commentsLoaded = false;
	saveComments.reset();
	commentsPageNumber = pageNumber;
	NotifyCommentsChanged();
	NotifyCommentsPageChanged();
	if (!commentsRequest.Working)
		StartComments();
}

void PreviewModel::SetFavourite(bool favourite)
{
	if (!save)
		return;
	// The flag follows the user's wish even when the request fails.
	Client::Instance().FavouriteSave(save->GetID(), favourite);
	save->Favourite = favourite;
	NotifySaveChanged();
}

void PreviewModel::SetCommentBoxEnabled(bool enabled)
{
	// PreviewView rebuilds its comment box on this notification and would lose the typed text if
	// an unchanged value got through.
	if (enabled == commentBoxEnabled)
		return;
	commentBoxEnabled = enabled;
	for (PreviewView* view : observers)
		view->NotifyCommentBoxEnabledChanged(this);
}

int PreviewModel::GetCommentsPageCount() const
{
	// Rounds up: 20 comments fill 1 page and 21 need (21 + 19) / 20 = 2; none still count as page
	// 1 of 1.
	const int pages = (commentCount + CommentsPerPage - 1) / CommentsPerPage;
	return pages < 1 ? 1 : pages;
}

void PreviewModel::AddObserver(PreviewView* view)
{
	// The new view receives the current state at once instead of waiting for the next change.
	observers.push_back(view);
	view->NotifySaveChanged(this);
	view->NotifyCommentsChanged(this);
	view->NotifyCommentsPageChanged(this);
	view->NotifyCommentBoxEnabledChanged(this);
}

void PreviewModel::NotifySaveChanged()
{
	for (PreviewView* view : observers)
		view->NotifySaveChanged(this);
}

void PreviewModel::NotifyCommentsChanged()
{
	for (PreviewView* view : observers)
		view->NotifyCommentsChanged(this);
}

void PreviewModel::NotifyCommentsPageChanged()
{
	for (PreviewView* view : observers)
		view->NotifyCommentsPageChanged(this);
}
