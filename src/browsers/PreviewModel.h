#pragma once

#include "client/SaveComment.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class PreviewView;
class SaveInfo;

// Why the preview cannot show its save.
class PreviewModelException : public std::exception
{
	std::string message;

public:
	explicit PreviewModelException(std::string message) : message(std::move(message)) {}
	const char* what() const noexcept override { return message.c_str(); }
};

// One request of the preview on a thread of its own. The worker owns its result
// slot together with the model, so a model closed while the worker still runs is
// never written: the worker is detached and its slot goes with the last owner.
template<typename T>
class PreviewRequest
{
	struct Slot
	{
		std::atomic<bool> finished{false}; // set with release order after result
		T result{};
	};
	std::shared_ptr<Slot> slot; // the last started request's; null before the first
	std::thread thread;

public:
	bool Working = false; // started and not yet taken over

	PreviewRequest() = default;
	PreviewRequest(const PreviewRequest&) = delete;
	PreviewRequest& operator=(const PreviewRequest&) = delete;
	~PreviewRequest()
	{
		if (thread.joinable())
			thread.detach();
	}
	// work runs on the new thread; everything it needs is captured by value.
	template<typename F>
	void Start(F work)
	{
		if (thread.joinable())
			thread.join();
		slot = std::make_shared<Slot>();
		Working = true;
		thread = std::thread([s = slot, work]() mutable {
			s->result = work();
			s->finished.store(true, std::memory_order_release);
		});
	}
	// Stays true after the hand-over until the next start.
	bool Finished() const { return slot && slot->finished.load(std::memory_order_acquire); }
	T Take()
	{
		thread.join();
		Working = false;
		return std::move(slot->result);
	}
};

// The save preview's state: the save's details, its data and one page of comments,
// each fetched on a thread and taken over by Update once a frame on the main thread.
class PreviewModel
{
public:
	using CommentList = std::vector<SaveComment>;
	static constexpr int CommentsPerPage = 20;

	// Where the three requests go; they run on the workers. The program's is the
	// Client; tests hold a request back to choose the order of the answers.
	struct Source
	{
		std::function<std::vector<unsigned char>(int id, int date)> data;
		std::function<std::unique_ptr<SaveInfo>(int id, int date)> details;
		std::function<std::unique_ptr<CommentList>(int id, int first, int count)> comments;
	};
	static Source ClientSource();

private:
	std::vector<PreviewView*> observers;    // not owned, in the order added
	std::unique_ptr<SaveInfo> save;         // null until the details arrive
	std::vector<unsigned char> saveData;    // the save file as downloaded
	std::unique_ptr<CommentList> saveComments; // null while a page loads or after a failure
	int saveID = 0;
	int saveDate = 0;           // 0: the latest version
	bool commentsLoaded = false;
	int commentCount = 0;       // the server's count, once the GameSave is built
	int commentsPageNumber = 1; // 1-based
	bool doOpen = false;
	bool commentBoxEnabled = false;
	PreviewRequest<std::vector<unsigned char>> dataRequest;
	PreviewRequest<std::unique_ptr<SaveInfo>> infoRequest;
	PreviewRequest<std::unique_ptr<CommentList>> commentsRequest;
	Source source;

public:
	explicit PreviewModel(Source source = ClientSource());
	virtual ~PreviewModel();

	void UpdateSave(int saveID, int saveDate);
	// The per-frame hand-over; PreviewModelException when the save cannot be shown.
	void Update();
	void UpdateComments(int pageNumber);
	void SetFavourite(bool favourite);
	void SetCommentBoxEnabled(bool enabled);
	bool GetCommentBoxEnabled() const { return commentBoxEnabled; }
	void SetDoOpen(bool open) { doOpen = open; }
	bool GetDoOpen() const { return doOpen; }
	SaveInfo* GetSave() const { return save.get(); }
	const CommentList* GetComments() const { return saveComments.get(); }
	bool GetCommentsLoaded() const { return commentsLoaded; }
	int GetCommentsPageNum() const { return commentsPageNumber; }
	int GetCommentsPageCount() const;
	void AddObserver(PreviewView* view);

private:
	void StartComments();
	void BuildGameSave();
	void NotifySaveChanged();
	void NotifyCommentsChanged();
	void NotifyCommentsPageChanged();
};
