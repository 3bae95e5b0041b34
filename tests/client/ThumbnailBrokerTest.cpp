/*
 * Runs ThumbnailBroker through its queueing, sharing, caching, delivery and shutdown. Most tests
 * use BrokerTest, whose broker gets FakeSources; these record renders and downloads in a World
 * that the test thread and the broker's worker share. A test holds or answers the work through
 * World and then calls FlushThumbnails, which hands finished pictures to the Listeners. The
 * polling loops have a time limit, so a picture that never comes fails the test instead of hanging
 * it. Two tests leave out the fakes: one uses the program's own renderer, the other downloads over
 * HTTP from a loopback server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "client/GameSave.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailBroker.h"
#include "client/http/HttpTestUtil.h"
#include "graphics/Graphics.h"

using namespace std::chrono_literals;

namespace
{
// Everything the fake sources did, and the switches the test holds them by.
struct World
{
	// Guards the members below while the worker may be using them. Some tests read them without
	// it, once the awaited work is done.
	std::mutex lock;
	// Signalled when a render starts, a download starts or renders are released. Reply does not
	// signal, because Poll looks its path up afresh on each call.
	std::condition_variable changed;
	bool rendersHeld = false;           // renders wait until released
	int renders = 0;
	std::vector<std::string> started;   // download paths in start order
	// A download counts from StartDownload until its FakeDownload is destroyed, so an answered one
	// still counts while the broker keeps the object.
	int inFlight = 0, mostInFlight = 0;
	// An entry stays after it is read and may be set before the request is made. A path without an
	// entry stays in flight.
	std::map<std::string, std::pair<int, std::vector<unsigned char>>> replies; // path -> status, body

	// Waits (bounded) until the condition holds under the lock.
	bool WaitFor(const std::function<bool()>& condition)
	{
		// The condition is tested before the first sleep, so a change made before this call is not
		// missed. It must not take the lock itself, since std::mutex is not recursive.
		std::unique_lock<std::mutex> l(lock);
		return changed.wait_for(l, 10s, condition);
	}
	void Reply(const std::string& path, int status, std::vector<unsigned char> body = {})
	{
		std::lock_guard<std::mutex> l(lock);
		replies[path] = {status, std::move(body)};
	}
	void ReleaseRenders()
	{
		std::lock_guard<std::mutex> l(lock);
		rendersHeld = false;
		changed.notify_all();
	}
};

class FakeDownload : public ThumbnailDownload
{
	// Shared ownership keeps the World alive for the destructor, whichever of test and broker lets
	// go first.
	std::shared_ptr<World> world;
	std::string path;

public:
	FakeDownload(std::shared_ptr<World> w, std::string p) : world(std::move(w)), path(std::move(p)) {}
	~FakeDownload() override
	{
		std::lock_guard<std::mutex> l(world->lock);
		world->inFlight--;
	}
	bool Poll(int& status, std::vector<unsigned char>& body) override
	{
		std::lock_guard<std::mutex> l(world->lock);
		auto reply = world->replies.find(path);
		// No reply yet means still in flight: the outputs stay untouched and the broker has to
		// poll again.
		if (reply == world->replies.end())
			return false;
		status = reply->second.first;
		body = reply->second.second;
		return true;
	}
};

// Renders a picture as large as the save; downloads answer when the test replies.
class FakeSources : public ThumbnailSources
{
	std::shared_ptr<World> world;

public:
	explicit FakeSources(std::shared_ptr<World> w) : world(std::move(w)) {}
	Thumbnail* Render(GameSave* save, bool, bool) override
	{
		// The render is counted before the wait, so a test that sees the count rise knows the
		// worker has got here. The wait gives up the lock while it sleeps, which lets
		// ReleaseRenders take it.
		std::unique_lock<std::mutex> l(world->lock);
		world->renders++;
		world->changed.notify_all();
		world->changed.wait(l, [&] { return !world->rendersHeld; });
		// A cell is 4 by 4 pixels, hence 16 per cell: 153 by 96 cells give 612 by 384 pixels.
		std::vector<uint32_t> pixels(size_t(save->cellsWide) * save->cellsHigh * 16, 0x00FF8000);
		return new Thumbnail(0, 0, pixels.data(), ui::Point(save->cellsWide * 4, save->cellsHigh * 4));
	}
	std::unique_ptr<ThumbnailDownload> StartDownload(const std::string&, const std::string& path) override
	{
		std::lock_guard<std::mutex> l(world->lock);
		world->started.push_back(path);
		// The count goes up first, so the peak includes this download.
		world->mostInFlight = std::max(world->mostInFlight, ++world->inFlight);
		world->changed.notify_all();
		return std::make_unique<FakeDownload>(world, path);
	}
};

// Keeps what it is given and can run a step inside its callback.
struct Listener : ThumbnailListener
{
	std::vector<std::unique_ptr<Thumbnail>> got;
	std::function<void()> onReady;

	void OnThumbnailReady(Thumbnail* thumbnail) override
	{
		// The listener owns the picture from here on. It is stored before onReady runs, so the
		// callback already finds it in got.
		got.emplace_back(thumbnail);
		if (onReady)
			onReady();
	}
	// The negative size matches no expected one, so a listener that got nothing fails the
	// comparison instead of reading back() of an empty vector.
	ui::Point LastSize() const { return got.empty() ? ui::Point(-9, -9) : got.back()->Size; }
};

struct BrokerTest : testing::Test
{
	std::shared_ptr<World> world = std::make_shared<World>();
	// How long the worker stays without work before it ends; short, so that waiting for its end is
	// quick.
	std::chrono::milliseconds idle = 50ms;
	// Has to stand after world and idle: members are initialised in order of declaration, and this
	// one uses both.
	std::unique_ptr<ThumbnailBroker> broker =
		std::make_unique<ThumbnailBroker>(std::make_unique<FakeSources>(world), idle);

	// Flushes, as the client's tick does, until the condition holds (bounded).
	bool FlushUntil(const std::function<bool()>& condition)
	{
		// Unlike in World::WaitFor, the condition runs without the World's lock, so one that reads
		// World members must wait for a state the worker no longer changes.
		for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;)
		{
			broker->FlushThumbnails();
			if (condition())
				return true;
			std::this_thread::sleep_for(1ms);
		}
		return false;
	}
	// Waits for the worker to end by itself (it has run out of work), without flushing.
	bool WaitForIdleWorker()
	{
		// Finished pictures stay undelivered meanwhile, so a single flush afterwards brings them
		// all. The tests that expect no delivery rely on this.
		for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;)
		{
			if (!broker->WorkerRunning())
				return true;
			std::this_thread::sleep_for(1ms);
		}
		return false;
	}
	// Holds every render until ReleaseRenders, starting with one of its own: requests
	// asked meanwhile stay queued behind it.
	Listener blocker;
	void HoldTheWorker()
	{
		// Must be set before the request, or the blocker's render could run straight through.
		world->rendersHeld = true;
		// This save is gone when the function returns, while its render is still held and reads
		// the cell counts later. The broker therefore needs a save of its own.
		GameSave small(1, 1);
		broker->RenderThumbnail(&small, -1, -1, &blocker);
		// The blocker's render is number one, so the totals the tests expect are one higher than
		// their own renders.
		ASSERT_TRUE(world->WaitFor([&] { return world->renders == 1; }));
	}
	void TearDown() override
	{
		// The release comes first: destroying the broker joins the worker, which would never end
		// while a render waits.
		world->ReleaseRenders();
		broker.reset();
	}
};

// Bytes only, as save lists hold their saves.
std::unique_ptr<GameSave> StoredSave(int cellsWide, int cellsHigh)
{
	GameSave parsed(cellsWide, cellsHigh);
	return std::make_unique<GameSave>(parsed.ToBytes());
}

std::vector<unsigned char> ThumbnailImage(int w, int h)
{
	std::vector<uint32_t> pixels(size_t(w) * h, 0x00336699);
	int size = 0;
	// The packed buffer is released with free, so its bytes are copied into a vector first.
	unsigned char* packed = Graphics::PackThumbnailImage(pixels.data(), w, h, &size);
	EXPECT_NE(packed, nullptr) << w << "x" << h << " is too small to encode";
	std::vector<unsigned char> bytes(packed, packed + size);
	std::free(packed);
	return bytes;
}
}

TEST(ThumbnailResize, FitsTheBoundAndNeverEnlarges)
{
	struct Row
	{
		int w, h, boundX, boundY, wantW, wantH;
	};
	// A bound of -1 leaves that side free, and the tighter bound decides. 612x384 into 306x1000 is
	// halved to 306x192; at width 100 the height is 384 * 100 / 612 = 62.7, cut to 62. A square
	// into 64x32 becomes 32x32.
	for (Row r : {Row{612, 384, 306, 1000, 306, 192}, Row{612, 384, 1000, 96, 153, 96},
			 Row{612, 384, 1000, 1000, 612, 384}, Row{612, 384, 100, -1, 100, 62}, Row{612, 384, -1, 96, 153, 96},
			 Row{612, 384, -1, -1, 612, 384}, Row{128, 128, 64, 32, 32, 32}, Row{128, 128, 0, 50, 0, 0}})
	{
		std::vector<uint32_t> pixels(size_t(r.w) * r.h, 0x00FFFFFF);
		Thumbnail t(1, 2, pixels.data(), ui::Point(r.w, r.h));
		ResizeThumbnail(t, ui::Point(r.boundX, r.boundY));
		EXPECT_EQ(t.Size, ui::Point(r.wantW, r.wantH)) << r.w << "x" << r.h << " into " << r.boundX << "," << r.boundY;
		// A bound of 0 must leave no pixels at all, not just an empty size.
		EXPECT_EQ(t.Data != nullptr, r.wantW > 0);
		if (t.Data)
		{
			// The last pixel shows that the result is filled to its end.
			EXPECT_EQ(t.Data[size_t(t.Size.X) * t.Size.Y - 1], 0x00FFFFFFu);
		}
	}
}

TEST(ThumbnailBrokerProgram, RendersThroughTheSaveRendererIntoEachBound)
{
	auto broker = std::make_unique<ThumbnailBroker>();
	EXPECT_EQ(GetThumbnailRequests(), broker.get()); // the widgets ask the program's broker
	struct Row
	{
		int boundX, boundY, wantW, wantH;
	};
	std::vector<Row> const rows{{306, -1, 306, 192}, {-1, 96, 153, 96}, {1000, 1000, 612, 384}};
	// Sized once and not grown afterwards: the broker is given pointers to the elements, which a
	// reallocation would move.
	std::vector<Listener> listeners(rows.size());
	auto save = StoredSave(153, 96);
	for (size_t i = 0; i < rows.size(); i++)
		broker->RenderThumbnail(save.get(), true, i == 0, rows[i].boundX, rows[i].boundY, &listeners[i]);
	for (auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;)
	{
		broker->FlushThumbnails();
		if (std::all_of(listeners.begin(), listeners.end(), [](const Listener& l) { return !l.got.empty(); }))
			break;
		std::this_thread::sleep_for(2ms);
	}
	for (size_t i = 0; i < rows.size(); i++)
		EXPECT_EQ(listeners[i].LastSize(), ui::Point(rows[i].wantW, rows[i].wantH)) << "row " << i;
	broker.reset();
	// The broker's end must clear the program-wide pointer, or a later caller would get a dangling
	// one.
	EXPECT_EQ(GetThumbnailRequests(), nullptr);
}

TEST_F(BrokerTest, TwoListenersForOneSaveRenderOnceEachInItsOwnBound)
{
	// With the worker held, a's request is still waiting when b asks, so the two can be joined
	// whatever the timing.
	HoldTheWorker();
	auto save = StoredSave(153, 96);
	// Another object with equal bytes, so sharing has to go by content and not by address.
	auto sameBytes = std::make_unique<GameSave>(save->Bytes());
	Listener a, b, noFire;
	broker->RenderThumbnail(save.get(), 306, -1, &a);
	broker->RenderThumbnail(sameBytes.get(), 100, 100, &b);
	broker->RenderThumbnail(save.get(), true, false, 50, 50, &noFire); // another picture: rendered apart
	world->ReleaseRenders();
	ASSERT_TRUE(FlushUntil([&] { return !a.got.empty() && !b.got.empty() && !noFire.got.empty(); }));
	EXPECT_EQ(world->renders, 3); // the blocker, the shared one, the one without fire
	// The shared render is 612 by 384 and is scaled for each listener: 306 wide gives 192 high,
	// and in 100 by 100 the width decides, giving 62.
	EXPECT_EQ(a.LastSize(), ui::Point(306, 192));
	EXPECT_EQ(b.LastSize(), ui::Point(100, 62));
	// Each listener frees its picture, so one object handed to both would be freed twice.
	EXPECT_NE(a.got[0].get(), b.got[0].get());
}

TEST_F(BrokerTest, EditedSavesAreNeverTakenForEachOther)
{
	HoldTheWorker();
	// Built from cell counts and not from stored bytes, so two requests must not be merged, even
	// though they name the same object.
	GameSave parsed(10, 10);
	Listener a, b;
	broker->RenderThumbnail(&parsed, -1, -1, &a);
	broker->RenderThumbnail(&parsed, -1, -1, &b);
	world->ReleaseRenders();
	ASSERT_TRUE(FlushUntil([&] { return !a.got.empty() && !b.got.empty(); }));
	EXPECT_EQ(world->renders, 3);
}

TEST_F(BrokerTest, TwoListenersForOneOnlineSaveShareOneDownloadAndTheCacheServesLater)
{
	Listener a, b, later;
	broker->RetrieveThumbnail(7, 200, 100, &a);
	// The download has to be running before b asks, since joining one in flight is the case under
	// test.
	ASSERT_TRUE(world->WaitFor([&] { return world->started.size() == 1; }));
	broker->RetrieveThumbnail(7, 50, -1, &b);
	std::this_thread::sleep_for(20ms); // the worker joins b to the download in flight
	world->Reply("/7_small.fmi", 200, ThumbnailImage(300, 150));
	ASSERT_TRUE(FlushUntil([&] { return !a.got.empty() && !b.got.empty(); }));
	EXPECT_EQ(a.LastSize(), ui::Point(200, 100));
	EXPECT_EQ(b.LastSize(), ui::Point(50, 25));
	EXPECT_EQ(a.got[0]->Data[0], 0x00336699u);

	// Asked without a bound: a cache that kept a scaled copy would give 200 by 100 or 50 by 25
	// here.
	broker->RetrieveThumbnail(7, -1, -1, &later);
	ASSERT_TRUE(FlushUntil([&] { return !later.got.empty(); }));
	EXPECT_EQ(later.LastSize(), ui::Point(300, 150)); // the cache keeps the full size
	// One start in total: neither b nor later caused a second download.
	EXPECT_EQ(world->started, std::vector<std::string>{"/7_small.fmi"});
}

TEST_F(BrokerTest, SixRequestsRunFiveAtOnce)
{
	std::vector<Listener> listeners(6);
	for (int i = 0; i < 6; i++)
		broker->RetrieveThumbnail(i + 1, 1000 + i, -1, -1, &listeners[size_t(i)]);
	ASSERT_TRUE(world->WaitFor([&] { return world->started.size() == 5; }));
	// The wait above ends as soon as five have started; this gives a wrongly started sixth time to
	// show up.
	std::this_thread::sleep_for(30ms);
	{
		// The worker may still be running, so the read needs the lock. The block ends before
		// Reply, which takes it too.
		std::lock_guard<std::mutex> l(world->lock);
		EXPECT_EQ(world->started.size(), 5u);
	}
	// One answer frees one place, and only then may the sixth request start.
	world->Reply("/1_1000_small.fmi", 200, ThumbnailImage(8, 8));
	ASSERT_TRUE(world->WaitFor([&] { return world->started.size() == 6; }));
	EXPECT_EQ(world->started.back(), "/6_1005_small.fmi");
	// Request i was given 1000 + (i - 1) as its date, so i = 2 has the path /2_1001_small.fmi.
	for (int i = 2; i <= 6; i++)
		world->Reply("/" + std::to_string(i) + "_" + std::to_string(999 + i) + "_small.fmi", 200, ThumbnailImage(8, 8));
	ASSERT_TRUE(FlushUntil([&] {
		return std::all_of(listeners.begin(), listeners.end(), [](const Listener& l) { return l.got.size() == 1; });
	}));
	// The peak covers the whole test, so the finished download must be destroyed before the sixth
	// starts.
	EXPECT_EQ(world->mostInFlight, 5);
}

TEST_F(BrokerTest, RepliesThatAreNoPictureShowThePlaceholderAndFailuresNothing)
{
	struct Row
	{
		int status;
		std::vector<unsigned char> body;
		bool delivered;
	};
	// Only a 200 with a body counts as an answer. Its undecodable text gives the placeholder,
	// while the 404 is a failure although its body is a valid picture.
	std::vector<Row> const rows{{200, {'n', 'o', 'p', 'e'}, true}, {404, ThumbnailImage(8, 8), false},
		{605, {}, false}, {200, {}, false}};
	std::vector<Listener> listeners(rows.size());
	for (size_t i = 0; i < rows.size(); i++)
	{
		world->Reply("/" + std::to_string(i + 1) + "_small.fmi", rows[i].status, rows[i].body);
		broker->RetrieveThumbnail(int(i + 1), 64, -1, &listeners[i]);
	}
	// Three of the four listeners get nothing, so there is no delivery to wait for. Once the
	// worker has ended, one flush brings all there is.
	ASSERT_TRUE(WaitForIdleWorker());
	broker->FlushThumbnails();
	for (size_t i = 0; i < rows.size(); i++)
		EXPECT_EQ(listeners[i].got.size(), rows[i].delivered ? 1u : 0u) << "row " << i;
	const Thumbnail& placeholder = *listeners[0].got.at(0);
	EXPECT_EQ(placeholder.Size, ui::Point(64, 64));
	EXPECT_EQ(placeholder.Data[0], 0u); // black, the "x" is in the middle
	// An all-black picture would fail here, so something must have been drawn on the placeholder.
	uint32_t const brightest = *std::max_element(placeholder.Data, placeholder.Data + 64 * 64);
	EXPECT_GT(brightest & 0xFF, 0x40u);
}

TEST_F(BrokerTest, ARemovedListenerIsNeverCalled)
{
	HoldTheWorker();
	auto save = StoredSave(4, 4);
	Listener early, kept, late;
	// Detached before its picture is made.
	broker->RenderThumbnail(save.get(), -1, -1, &early);
	broker->DetachThumbnailListener(&early);
	// Detached by another listener's callback in the same flush.
	kept.onReady = [&] { broker->DetachThumbnailListener(&late); };
	broker->RenderThumbnail(save.get(), -1, -1, &kept);
	// A different save, so this request is not joined to kept's and gets its own, later delivery.
	auto other = StoredSave(2, 2);
	broker->RenderThumbnail(other.get(), -1, -1, &late); // renders finish in the order asked
	world->ReleaseRenders();
	// Both pictures must be ready before the only flush, or late might be detached before its
	// picture exists.
	ASSERT_TRUE(WaitForIdleWorker());
	broker->FlushThumbnails();
	EXPECT_TRUE(early.got.empty());
	EXPECT_EQ(kept.got.size(), 1u);
	EXPECT_TRUE(late.got.empty());
}

TEST_F(BrokerTest, AListenerMayAskAgainFromItsCallback)
{
	auto save = StoredSave(4, 4);
	Listener l;
	// The new request is made inside FlushThumbnails, so the flush must not hold a lock that
	// RenderThumbnail needs. The size check stops the chain after the second picture.
	l.onReady = [&] {
		if (l.got.size() == 1)
			broker->RenderThumbnail(save.get(), 8, 8, &l);
	};
	broker->RenderThumbnail(save.get(), -1, -1, &l);
	ASSERT_TRUE(FlushUntil([&] { return l.got.size() == 2; }));
	EXPECT_EQ(l.LastSize(), ui::Point(8, 8));
}

TEST_F(BrokerTest, TheWorkerEndsWhenIdleAndANewRequestStartsAnother)
{
	auto save = StoredSave(4, 4);
	Listener first, second;
	broker->RenderThumbnail(save.get(), -1, -1, &first);
	ASSERT_TRUE(FlushUntil([&] { return !first.got.empty(); }));
	ASSERT_TRUE(WaitForIdleWorker());
	EXPECT_EQ(broker->WorkersStarted(), 1);

	broker->RenderThumbnail(save.get(), -1, -1, &second);
	// The request itself has to start the worker, as no flush comes in between.
	EXPECT_TRUE(broker->WorkerRunning());
	EXPECT_EQ(broker->WorkersStarted(), 2);
	ASSERT_TRUE(FlushUntil([&] { return !second.got.empty(); }));
}

TEST_F(BrokerTest, ADownloadInFlightKeepsTheWorkerPastItsIdleTimeWithoutSpinning)
{
	Listener l;
	broker->RetrieveThumbnail(5, -1, -1, &l);
	ASSERT_TRUE(world->WaitFor([&] { return world->started.size() == 1; }));
	// On POSIX systems clock() counts the processor time of the whole process, so sleeping threads
	// add almost nothing.
	std::clock_t const cpuBefore = std::clock();
	std::this_thread::sleep_for(idle * 4);
	double const cpuMs = double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC;
	EXPECT_TRUE(broker->WorkerRunning());
	// The sleep is 4 * 50 = 200 ms, so the limit is 100 ms of processor time.
	EXPECT_LT(cpuMs, double((idle * 4).count()) / 2); // a spinning worker would use it all
	world->Reply("/5_small.fmi", 200, ThumbnailImage(8, 8));
	ASSERT_TRUE(FlushUntil([&] { return !l.got.empty(); }));
	EXPECT_EQ(broker->WorkersStarted(), 1);
}

TEST_F(BrokerTest, DestroyingTheBrokerStopsTheWorkerAndFreesPendingWork)
{
	auto save = StoredSave(4, 4);
	Listener l;
	for (int i = 0; i < 3; i++)
		broker->RenderThumbnail(save.get(), true, i == 0, -1, -1, &l);
	// At most five run at once, so at least three of these are still queued when the broker is
	// destroyed.
	for (int i = 0; i < 8; i++)
		broker->RetrieveThumbnail(100 + i, -1, -1, &l); // never answered
	broker.reset(); // joins; the sanitizers see anything left behind
	// The worker has been joined, so no lock is needed. Zero means every download that was started
	// has been destroyed.
	EXPECT_EQ(world->inFlight, 0);
}

TEST_F(BrokerTest, TheCacheKeepsThe256LatestDownloadsAcrossWorkers)
{
	int const saves = int(ThumbnailBroker::CacheSize) + 1;
	std::vector<unsigned char> const image = ThumbnailImage(8, 8);
	for (int id = 1; id <= saves; id++)
		world->Reply("/" + std::to_string(id) + "_small.fmi", 200, image);
	Listener l;
	for (int id = 1; id <= saves; id++)
		broker->RetrieveThumbnail(id, -1, -1, &l);
	ASSERT_TRUE(FlushUntil([&] { return l.got.size() == size_t(saves); }));
	// The first worker ends here, so the requests below run on a second one and the cache must
	// outlive the worker that filled it.
	ASSERT_TRUE(WaitForIdleWorker());

	// Ids 2 and 257 come before 1, because storing 1 again pushes out another entry.
	broker->RetrieveThumbnail(2, -1, -1, &l);     // the oldest kept
	broker->RetrieveThumbnail(saves, -1, -1, &l); // the newest
	broker->RetrieveThumbnail(1, -1, -1, &l);     // pushed out by the 257th
	ASSERT_TRUE(FlushUntil([&] { return l.got.size() == size_t(saves) + 3; }));
	// 257 first downloads and one repeat for id 1 make 258; the other two came from the cache.
	EXPECT_EQ(world->started.size(), size_t(saves) + 1);
	EXPECT_EQ(world->started.back(), "/1_small.fmi");
	EXPECT_EQ(broker->WorkersStarted(), 2);
}

namespace
{
// Adds nothing to the fixture it takes its server from; it gives these tests a suite name of their
// own.
struct ThumbnailBrokerOverHttp : httptest::LoopbackTest
{
};
}

TEST_F(ThumbnailBrokerOverHttp, DownloadsFromTheStaticServerByIdAndDate)
{
	std::vector<unsigned char> const image = ThumbnailImage(100, 60);
	server->Serve("/42_small.fmi", 200, std::string(image.begin(), image.end()));
	server->Serve("/43_77_small.fmi", 200, std::string(image.begin(), image.end()));
	ThumbnailBroker broker;
	// Has to come before the requests, which need the host to download from.
	broker.SetStaticServer(server->Host());
	Listener latest, older;
	broker.RetrieveThumbnail(42, 50, -1, &latest);
	broker.RetrieveThumbnail(43, 77, -1, 30, &older);
	for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;)
	{
		broker.FlushThumbnails();
		if (!latest.got.empty() && !older.got.empty())
			break;
		std::this_thread::sleep_for(2ms);
	}
	// The picture is 100 by 60, so a width of 50 and a height of 30 both halve it to 50 by 30.
	EXPECT_EQ(latest.LastSize(), ui::Point(50, 30));
	EXPECT_EQ(older.LastSize(), ui::Point(50, 30));
	EXPECT_EQ(server->Requests(), 2);
}
