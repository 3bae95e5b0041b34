#include "client/ThumbnailBroker.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "client/GameSave.h"
#include "client/http/Http.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/SaveRenderer.h"

namespace
{
using Clock = std::chrono::steady_clock;

// While downloads wait on the network there is nothing to wake the worker, so it
// looks again after this long instead of spinning.
constexpr std::chrono::milliseconds POLL_INTERVAL{10};

class HttpDownload : public ThumbnailDownload
{
	HttpRequest* request;

public:
	// Keep-alive, so the record outlives the finish and is closed here.
	explicit HttpDownload(const std::string& url) : request(http_request_start(nullptr, url.c_str(), nullptr, 0, true))
	{
	}
	~HttpDownload() override
	{
		http_request_close(request);
	}
	bool Poll(int& status, std::vector<unsigned char>& body) override
	{
		if (!http_request_poll(request))
			return false;
		int length = 0;
		char* data = http_request_finish(request, &status, &length);
		if (data && length > 0)
			body.assign(data, data + length);
		std::free(data);
		return true;
	}
};

class ProgramSources : public ThumbnailSources
{
public:
	ProgramSources()
	{
		// Built before the broker, so it is destroyed after the broker has joined a
		// worker that may be rendering at process exit.
		SaveRenderer::Instance();
	}

	Thumbnail* Render(GameSave* save, bool decorations, bool fire) override
	{
		// The save renderer takes the one lock every render holds. A save that does not
		// parse yields no picture; nothing may leave the worker thread.
		try
		{
			return SaveRenderer::Instance().Render(save, decorations, fire);
		}
		catch (const std::exception&)
		{
			return nullptr;
		}
	}

	std::unique_ptr<ThumbnailDownload> StartDownload(const std::string& host, const std::string& path) override
	{
		if (host.empty())
			return nullptr;
		return std::make_unique<HttpDownload>("http://" + host + path);
	}
};

std::string SmallThumbnailPath(ThumbnailBroker::ThumbnailID id)
{
	std::string path = "/" + std::to_string(id.saveID);
	if (id.saveDate)
		path += "_" + std::to_string(id.saveDate);
	return path + "_small.fmi";
}

// What a reply that is not a thumbnail image shows: black with a white "x".
std::unique_ptr<Thumbnail> Placeholder(ThumbnailBroker::ThumbnailID id)
{
	PixelBuffer buffer(128, 128);
	buffer.SetChar(64, 64, 'x', 255, 255, 255, 255);
	return std::make_unique<Thumbnail>(id.saveID, id.saveDate, buffer.Buffer, ui::Point(128, 128));
}

std::unique_ptr<Thumbnail> Decode(ThumbnailBroker::ThumbnailID id, const std::vector<unsigned char>& body)
{
	int w = 0, h = 0;
	uint32_t* pixels = Graphics::UnpackThumbnailImage(body.data(), int(body.size()), &w, &h);
	if (!pixels)
		return Placeholder(id);
	auto thumbnail = std::make_unique<Thumbnail>(id.saveID, id.saveDate, pixels, ui::Point(w, h));
	std::free(pixels);
	return thumbnail;
}

// Saves compare equal only by their bytes, and only while the bytes are all they
// hold: parsed content may have been edited since.
bool SameSave(const GameSave& a, const GameSave& b)
{
	return a.NeedsParsing() && b.NeedsParsing() && a.HasBytes() && b.HasBytes() && a.Bytes() == b.Bytes();
}
}

void ResizeThumbnail(Thumbnail& thumbnail, ui::Point bound)
{
	int const w = thumbnail.Size.X, h = thumbnail.Size.Y;
	if ((bound.X == -1 && bound.Y == -1) || w <= 0 || h <= 0)
		return;
	float const heightFactor = bound.Y < h ? float(bound.Y) / float(h) : 1.0f;
	float const widthFactor = bound.X < w ? float(bound.X) / float(w) : 1.0f;
	float const factor = bound.X == -1 ? heightFactor : bound.Y == -1 ? widthFactor : std::min(widthFactor, heightFactor);
	if (!(factor < 1.0f))
		return;
	int const newW = int(float(w) * factor), newH = int(float(h) * factor);
	uint32_t* pixels = newW > 0 && newH > 0 ? Graphics::ResampleImage(thumbnail.Data, w, h, newW, newH) : nullptr;
	std::free(thumbnail.Data);
	thumbnail.Data = pixels;
	thumbnail.Size = pixels ? ui::Point(newW, newH) : ui::Point(0, 0);
}

ThumbnailBroker::ThumbnailBroker() : ThumbnailBroker(std::make_unique<ProgramSources>(), DefaultIdleTime)
{
	SetThumbnailRequests(this);
}

ThumbnailBroker::ThumbnailBroker(std::unique_ptr<ThumbnailSources> sources, std::chrono::milliseconds idleTime) :
	sources(std::move(sources)), idleTime(idleTime)
{
}

ThumbnailBroker::~ThumbnailBroker()
{
	if (GetThumbnailRequests() == this)
		SetThumbnailRequests(nullptr);
	{
		std::lock_guard<std::mutex> lock(queueLock);
		stopping = true;
	}
	wakeWorker.notify_all();
	if (worker.joinable())
		worker.join();
}

void ThumbnailBroker::AttachListener(ListenerHandle handle)
{
	std::lock_guard<std::mutex> lock(listenerLock);
	attached.push_back(handle);
}

bool ThumbnailBroker::IsListenerAttached(ListenerHandle handle)
{
	std::lock_guard<std::mutex> lock(listenerLock);
	return std::find(attached.begin(), attached.end(), handle) != attached.end();
}

template<typename Enqueue>
void ThumbnailBroker::Ask(ThumbnailListener* listener, Enqueue enqueue)
{
	AttachListener({listener->listenerID, listener});
	bool wasRunning;
	{
		std::lock_guard<std::mutex> lock(queueLock);
		enqueue();
		wasRunning = running;
		running = true;
		if (!wasRunning)
			workersStarted++;
	}
	if (wasRunning)
	{
		wakeWorker.notify_one();
		return;
	}
	// A worker that cleared running has released the lock for the last time; it is
	// only returning, so the join is short.
	if (worker.joinable())
		worker.join();
	try
	{
		worker = std::thread(&ThumbnailBroker::WorkerLoop, this);
	}
	catch (const std::system_error&)
	{
		// No thread now; the requests stay queued and the next request tries again.
		std::lock_guard<std::mutex> lock(queueLock);
		running = false;
	}
}

void ThumbnailBroker::RetrieveThumbnail(int saveID, int saveDate, int width, int height, ThumbnailListener* listener)
{
	ThumbnailOrder const order{ui::Point(width, height), {listener->listenerID, listener}};
	Ask(listener, [&] {
		downloadQueue.push_back(DownloadRequest{ThumbnailID{saveID, saveDate}, nullptr, {order}});
	});
}

void ThumbnailBroker::RetrieveThumbnail(int saveID, int width, int height, ThumbnailListener* listener)
{
	RetrieveThumbnail(saveID, 0, width, height, listener);
}

void ThumbnailBroker::RenderThumbnail(GameSave* save, bool decorations, bool fire, int width, int height,
	ThumbnailListener* listener)
{
	if (!save)
		return;
	ThumbnailOrder const order{ui::Point(width, height), {listener->listenerID, listener}};
	auto copy = std::make_unique<GameSave>(*save);
	Ask(listener, [&] {
		for (RenderRequest& queued : renderQueue)
			if (queued.decorations == decorations && queued.fire == fire && SameSave(*queued.save, *copy))
			{
				queued.orders.push_back(order);
				return;
			}
		renderQueue.push_back(RenderRequest{std::move(copy), decorations, fire, {order}});
	});
}

void ThumbnailBroker::RenderThumbnail(GameSave* save, int width, int height, ThumbnailListener* listener)
{
	RenderThumbnail(save, true, true, width, height, listener);
}

void ThumbnailBroker::DetachThumbnailListener(ThumbnailListener* listener)
{
	ListenerHandle const handle{listener->listenerID, listener};
	std::lock_guard<std::mutex> lock(listenerLock);
	std::erase(attached, handle);
}

void ThumbnailBroker::FlushThumbnails()
{
	std::deque<Completed> ready;
	{
		std::lock_guard<std::mutex> lock(queueLock);
		ready.swap(completed);
	}
	// Attachment is checked right before each call, so a listener detached by an
	// earlier callback of this flush is not called either.
	for (Completed& entry : ready)
		if (IsListenerAttached(entry.handle))
			entry.handle.listener->OnThumbnailReady(entry.thumbnail.release());
}

void ThumbnailBroker::SetStaticServer(const std::string& host)
{
	std::lock_guard<std::mutex> lock(queueLock);
	staticServer = host;
}

bool ThumbnailBroker::WorkerRunning()
{
	std::lock_guard<std::mutex> lock(queueLock);
	return running;
}

int ThumbnailBroker::WorkersStarted()
{
	std::lock_guard<std::mutex> lock(queueLock);
	return workersStarted;
}

void ThumbnailBroker::WorkerLoop()
{
	Clock::time_point lastWork = Clock::now();
	std::unique_lock<std::mutex> lock(queueLock);
	while (!stopping)
	{
		if (renderQueue.empty() && downloadQueue.empty() && inFlight.empty())
		{
			// Decided under the queue lock, so a request is never left without a worker.
			if (Clock::now() - lastWork > idleTime)
				break;
			wakeWorker.wait_until(lock, lastWork + idleTime + std::chrono::milliseconds(1));
			continue;
		}
		lastWork = Clock::now();
		bool progressed = RenderStep(lock);
		progressed |= DownloadStep(lock);
		progressed |= PollStep(lock);
		if (!progressed && !stopping)
			wakeWorker.wait_for(lock, POLL_INTERVAL);
	}
	running = false;
}

bool ThumbnailBroker::RenderStep(std::unique_lock<std::mutex>& lock)
{
	if (renderQueue.empty())
		return false;
	RenderRequest request = std::move(renderQueue.front());
	renderQueue.pop_front();
	lock.unlock();
	std::unique_ptr<Thumbnail> picture(sources->Render(request.save.get(), request.decorations, request.fire));
	request.save.reset();
	if (picture)
		Deliver(*picture, request.orders);
	lock.lock();
	return true;
}

bool ThumbnailBroker::DownloadStep(std::unique_lock<std::mutex>& lock)
{
	if (downloadQueue.empty())
		return false;
	DownloadRequest& head = downloadQueue.front();
	if (const Thumbnail* cached = Cached(head.id))
	{
		std::vector<ThumbnailOrder> orders = std::move(head.orders);
		downloadQueue.pop_front();
		lock.unlock();
		Deliver(*cached, orders);
		lock.lock();
		return true;
	}
	auto const joining = std::find_if(inFlight.begin(), inFlight.end(),
		[&](const DownloadRequest& d) { return d.id == head.id; });
	if (joining != inFlight.end())
	{
		joining->orders.insert(joining->orders.end(), head.orders.begin(), head.orders.end());
		downloadQueue.pop_front();
		return true;
	}
	if (inFlight.size() >= size_t(MaxDownloads))
		return false;
	DownloadRequest request = std::move(head);
	downloadQueue.pop_front();
	std::string const host = staticServer;
	lock.unlock();
	request.download = sources->StartDownload(host, SmallThumbnailPath(request.id));
	// Without a download there is no reply to wait for: it failed, nothing is delivered.
	if (request.download)
		inFlight.push_back(std::move(request));
	lock.lock();
	return true;
}

bool ThumbnailBroker::PollStep(std::unique_lock<std::mutex>& lock)
{
	if (inFlight.empty())
		return false;
	bool progressed = false;
	lock.unlock();
	for (auto it = inFlight.begin(); it != inFlight.end();)
	{
		int status = 0;
		std::vector<unsigned char> body;
		if (!it->download->Poll(status, body))
		{
			++it;
			continue;
		}
		progressed = true;
		DownloadRequest done = std::move(*it);
		it = inFlight.erase(it);
		done.download.reset();
		// A failed download tells nobody; a reply that is no image shows the placeholder.
		if (status != 200 || body.empty())
			continue;
		std::unique_ptr<Thumbnail> picture = Decode(done.id, body);
		Deliver(*picture, done.orders);
		AddToCache(done.id, std::move(picture));
	}
	lock.lock();
	return progressed;
}

void ThumbnailBroker::Deliver(const Thumbnail& picture, const std::vector<ThumbnailOrder>& orders)
{
	for (const ThumbnailOrder& order : orders)
	{
		auto copy = std::make_unique<Thumbnail>(picture);
		ResizeThumbnail(*copy, order.bound);
		std::lock_guard<std::mutex> lock(queueLock);
		completed.push_back(Completed{order.handle, std::move(copy)});
	}
}

const Thumbnail* ThumbnailBroker::Cached(ThumbnailID id) const
{
	for (const CacheEntry& entry : cache)
		if (entry.id == id)
			return entry.thumbnail.get();
	return nullptr;
}

void ThumbnailBroker::AddToCache(ThumbnailID id, std::unique_ptr<Thumbnail> thumbnail)
{
	if (cache.size() >= CacheSize)
		cache.pop_front();
	cache.push_back(CacheEntry{id, std::move(thumbnail)});
}
