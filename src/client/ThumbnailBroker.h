#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/Thumbnail.h"
#include "client/ThumbnailRequest.h"
#include "common/Singleton.h"

class GameSave;

// One thumbnail image being fetched. The worker polls it until it ends and then
// deletes it, which closes the request.
class ThumbnailDownload
{
public:
	virtual ~ThumbnailDownload() = default;
	// Advances the transfer without waiting on the network; true once it has ended,
	// with the reply's status (200 = success) and body filled in.
	virtual bool Poll(int& status, std::vector<unsigned char>& body) = 0;
};

// Where the worker's pictures come from. Both are called on the worker thread only.
class ThumbnailSources
{
public:
	virtual ~ThumbnailSources() = default;
	// A new full-size picture of the save, owned by the caller, or null when the save
	// does not load. Renders must be serialised with every other user of the renderer.
	virtual Thumbnail* Render(GameSave* save, bool decorations, bool fire) = 0;
	// Starts fetching path (such as "/123_small.fmi") from the static content server at
	// host ("host" or "host:port"); null when there is no way to fetch it, which counts
	// as a failed download.
	virtual std::unique_ptr<ThumbnailDownload> StartDownload(const std::string& host, const std::string& path) = 0;
};

// Scales the picture down to fit the bound, keeping its aspect ratio; -1 on an axis
// means no bound there. Never enlarges. A bound that leaves no pixel empties it.
void ResizeThumbnail(Thumbnail& thumbnail, ui::Point bound);

// Renders local saves and downloads online thumbnails on one worker thread, scales
// each picture to the bound its requester asked for and hands it over on the main
// thread in FlushThumbnails. The worker starts on the first request and ends by
// itself once it has had nothing to do for the idle time.
//
// Main thread: the asking operations, DetachThumbnailListener and FlushThumbnails.
// Listeners are called with no lock held, so a listener may ask, detach (itself or
// another) or flush from inside OnThumbnailReady.
class ThumbnailBroker : public Singleton<ThumbnailBroker>, public ThumbnailRequests
{
public:
	static constexpr int MaxDownloads = 5;    // downloads in flight at once
	static constexpr size_t CacheSize = 256;  // downloaded pictures kept at full size
	static constexpr std::chrono::milliseconds DefaultIdleTime{2000};

	// The program's broker: renders through the SaveRenderer, downloads through the
	// HTTP transport, and serves the widgets (SetThumbnailRequests).
	ThumbnailBroker();
	// A broker over other sources (tests); the widgets are not pointed at it.
	ThumbnailBroker(std::unique_ptr<ThumbnailSources> sources, std::chrono::milliseconds idleTime);
	// Stops the worker and waits for it; undelivered pictures are deleted.
	~ThumbnailBroker() override;

	// Asks for the small thumbnail image of an online save (date 0: the latest version).
	void RetrieveThumbnail(int saveID, int saveDate, int width, int height, ThumbnailListener* listener) override;
	void RetrieveThumbnail(int saveID, int width, int height, ThumbnailListener* listener);
	// Asks for a picture rendered from a copy of the save; the caller keeps its own.
	void RenderThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
		ThumbnailListener* listener);
	void RenderThumbnail(GameSave* save, int width, int height, ThumbnailListener* listener) override;
	// Pictures still pending for the listener are deleted instead of delivered.
	void DetachThumbnailListener(ThumbnailListener* listener) override;
	// Hands every finished picture to its listener, oldest first. Client::Tick calls it.
	void FlushThumbnails();
	// The static content server ("host" or "host:port") that later downloads ask;
	// none at first, and without one every download fails.
	void SetStaticServer(const std::string& host);

	// For tests: whether a worker thread runs now, and how many have been started.
	bool WorkerRunning();
	int WorkersStarted();

	struct ThumbnailID
	{
		int saveID;
		int saveDate; // 0 = the latest version
		bool operator==(const ThumbnailID&) const = default;
	};
	struct ListenerHandle
	{
		int listenerID;               // the listener's random id, so a later listener at the same address is told apart
		ThumbnailListener* listener;  // not owned
		bool operator==(const ListenerHandle&) const = default;
	};
	// One requester's wish: who gets the picture, and the bound it is scaled into.
	struct ThumbnailOrder
	{
		ui::Point bound;  // -1 on an axis: no bound on that axis
		ListenerHandle handle;
	};

private:
	struct RenderRequest
	{
		std::unique_ptr<GameSave> save;  // the broker's own copy
		bool decorations;
		bool fire;
		std::vector<ThumbnailOrder> orders; // more than one when equal saves were asked for while queued
	};
	struct DownloadRequest
	{
		ThumbnailID id;
		std::unique_ptr<ThumbnailDownload> download; // none while queued
		std::vector<ThumbnailOrder> orders;            // more than one when joined by later requests
	};
	struct Completed
	{
		ListenerHandle handle;
		std::unique_ptr<Thumbnail> thumbnail;
	};
	struct CacheEntry
	{
		ThumbnailID id;
		std::unique_ptr<Thumbnail> thumbnail; // full size
	};

	std::unique_ptr<ThumbnailSources> sources;
	std::chrono::milliseconds const idleTime;

	std::mutex listenerLock;
	std::vector<ListenerHandle> attached; // guarded by listenerLock; duplicates allowed

	std::mutex queueLock;
	std::condition_variable wakeWorker;   // a request arrived, or the broker is stopping
	bool running = false;                 // guarded by queueLock: a worker runs or is being started
	bool stopping = false;                // guarded by queueLock
	int workersStarted = 0;               // guarded by queueLock
	std::string staticServer;             // guarded by queueLock
	std::deque<RenderRequest> renderQueue;
	std::deque<DownloadRequest> downloadQueue;
	std::deque<Completed> completed;

	std::thread worker;                   // main thread only

	// Worker only.
	std::list<DownloadRequest> inFlight;  // at most MaxDownloads
	std::deque<CacheEntry> cache;         // oldest first, at most CacheSize

	void AttachListener(ListenerHandle handle);
	bool IsListenerAttached(ListenerHandle handle);
	// Puts a request in place under the queue lock and starts a worker when none runs.
	template<typename Enqueue>
	void Ask(ThumbnailListener* listener, Enqueue enqueue);

	void WorkerLoop();
	bool RenderStep(std::unique_lock<std::mutex>& lock);
	bool DownloadStep(std::unique_lock<std::mutex>& lock);
	bool PollStep(std::unique_lock<std::mutex>& lock);
	// Appends a copy of the picture scaled to each order's bound; takes the queue lock.
	void Deliver(const Thumbnail& picture, const std::vector<ThumbnailOrder>& orders);
	const Thumbnail* Cached(ThumbnailID id) const;
	void AddToCache(ThumbnailID id, std::unique_ptr<Thumbnail> thumbnail);
};
