/*
 * Checks files that are encoded on worker threads, from the single encoding up to the client. A
 * FileEncoding must yield the bytes that ToBytes gives on the main thread, PendingWrites must
 * deliver finished encodings in the order they were asked for, and the Client must turn them into
 * stamps during a tick or at Shutdown. Gate holds a worker back until the test lets it go, and a
 * fixed stamp clock makes the file names predictable.
 */
#include "client/FileEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/ClientWrites.h"
#include "client/GameSave.h"
#include "client/StampIndex.h"
#include "client/TempFolder.h"
#include "common/Random.h"
#include "simulation/ElementIds.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// A quarter of the world filled with varied particles, walls, signs and a palette: every
// block of the format has something in it.
std::unique_ptr<GameSave> BusySave()
{
	// Seeding on each call makes every BusySave the same, so results do not depend on which tests
	// ran before.
	fenmoss::SeedRandom(7);
	auto save = std::make_unique<GameSave>(XCELLS / 2, YCELLS / 2);
	for (int y = 0; y < YRES / 2; y++)
		for (int x = 0; x < XRES / 2; x++)
		{
			Particle p{};
			p.x = float(x);
			p.y = float(y);
			// Skips type 0, which stands for no particle.
			p.type = 1 + Rand() % (PT_NUM_BUILTIN - 1);
			p.temp = float(Rand() % 10000);
			p.life = Rand() % 400;
			// Sixteenths are exact in binary floating point: a draw of 40 gives 8 / 16 = 0.5.
			p.vx = float(Rand() % 64 - 32) / 16.0f;
			// Three of four particles get no colour; the rest get a random one with the top byte
			// set.
			p.dcolour = Rand() % 4 ? 0 : 0xFF000000u | uint32_t(Rand());
			*save << p;
		}
	for (int y = 0; y < YCELLS / 2; y++)
		for (int x = 0; x < XCELLS / 2; x++)
			save->wallMap[y][x] = (x + y) % 11 == 0 ? 8 : 0;
	*save << Sign{10, 10, Sign::Centre, "{t}"};
	save->palette.emplace_back("DEFAULT_PT_SAND", PT_SAND);
	save->gravityMode = 2;
	return save;
}

// An encoding that finishes only when the test says so.
struct Gate
{
	std::promise<void> open;
	// Initialised from open, so it has to be declared after it. A shared future can be copied into
	// the encoder, which then needs no reference to the Gate.
	std::shared_future<void> opened = open.get_future().share();
	FileEncoding::Encoder Encoder(Bytes bytes)
	{
		return [opened = opened, bytes] {
			opened.wait();
			return bytes;
		};
	}
};

// Polls until the encoding's worker is done (bounded).
bool WaitReady(const FileEncoding& encoding)
{
	// Gives up after about five seconds, so a stuck worker fails the test instead of hanging it.
	for (int i = 0; i < 5000 && !encoding.Ready(); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	return encoding.Ready();
}
}

TEST(FileEncoding, WorkerWritesTheBytesTheMainThreadWrites)
{
	struct Case
	{
		const char* name;
		std::unique_ptr<GameSave> save;
	};
	// The last save holds bytes but was never parsed, so ToBytes returns nothing and the worker
	// has to return nothing too.
	Case cases[] = {
		{"empty", std::make_unique<GameSave>(4, 4)},
		{"busy quarter world", BusySave()},
		{"bytes only: nothing to write", std::make_unique<GameSave>(std::vector<unsigned char>(GameSave(2, 2).ToBytes()))},
	};
	for (Case& c : cases)
	{
		Bytes const here = c.save->ToBytes();
		// OfSave takes ownership, so it is given a copy. Nothing here waits for the worker, so
		// Bytes has to do that itself.
		std::unique_ptr<FileEncoding> there = FileEncoding::OfSave(std::make_unique<GameSave>(*c.save));
		EXPECT_EQ(there->Bytes(), here) << c.name;
	}
	EXPECT_TRUE(FileEncoding::OfSave(nullptr)->Bytes().empty());
}

TEST(FileEncoding, DeliveriesKeepTheOrderAskedAndPollNeverWaits)
{
	Gate slow;
	PendingWrites writes;
	std::vector<Bytes> delivered;
	auto record = [&delivered](Bytes& bytes) { delivered.push_back(bytes); };
	writes.Add(std::make_unique<FileEncoding>(slow.Encoder({1})), record);
	auto quick = std::make_unique<FileEncoding>([] { return Bytes{2}; });
	// Kept because the unique_ptr is moved into writes. It stays valid while the encoding is
	// queued, which it is as long as the first one blocks delivery.
	FileEncoding* second = quick.get();
	writes.Add(std::move(quick), record);
	// The second must be finished before Poll is called; otherwise an empty list could just mean
	// that it was late.
	ASSERT_TRUE(WaitReady(*second));

	writes.Poll(); // the first is still busy, so the finished second waits behind it
	EXPECT_TRUE(delivered.empty());
	EXPECT_EQ(writes.Count(), 2u);

	slow.open.set_value();
	for (int i = 0; i < 5000 && writes.Count() > 0; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		writes.Poll();
	}
	EXPECT_EQ(delivered, (std::vector<Bytes>{{1}, {2}}));
}

TEST(FileEncoding, FinishWaitsForEveryWorkerAndDroppingOneDeliversNothing)
{
	{
		Gate gate;
		PendingWrites writes;
		int delivered = 0;
		writes.Add(std::make_unique<FileEncoding>(gate.Encoder({1})), [&delivered](Bytes&) { delivered++; });
		// A delivery may ask for more; Finish delivers that too.
		writes.Add(std::make_unique<FileEncoding>([] { return Bytes{2}; }), [&](Bytes&) {
			delivered++;
			// Added from within a delivery, while Finish is working through the queue. The three
			// deliveries expected are the two queued above and this one.
			writes.Add(std::make_unique<FileEncoding>([] { return Bytes{3}; }), [&delivered](Bytes&) { delivered++; });
		});
		// Opened before Finish, which blocks this thread until the workers are done; nobody else
		// would open the gate.
		gate.open.set_value();
		writes.Finish();
		EXPECT_EQ(delivered, 3);
		EXPECT_EQ(writes.Count(), 0u);
	}
	{
		// Dropped while the worker is busy: it is waited for and freed, its bytes never delivered.
		Gate gate;
		bool delivered = false;
		auto writes = std::make_unique<PendingWrites>();
		writes->Add(std::make_unique<FileEncoding>(gate.Encoder({1})), [&delivered](Bytes&) { delivered = true; });
		// The reset below blocks until the worker ends, so another thread has to open the gate.
		// The 20 ms let the reset begin while the worker is still busy, and the join comes before
		// the gate goes out of scope.
		std::thread opener([&gate] {
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			gate.open.set_value();
		});
		writes.reset();
		opener.join();
		EXPECT_FALSE(delivered);
	}
}

namespace
{
// With the time standing still, stamp IDs differ only in the two digits after the second:
// 5f00000000, then 5f00000001.
uint32_t FixedSecond()
{
	return 0x5f000000u;
}

struct BackgroundStamps : TempFolder
{
	std::unique_ptr<Client> client;
	void SetUp() override
	{
		TempFolder::SetUp();
		Client::SetStampClock(FixedSecond);
		client = std::make_unique<Client>();
		client->Initialise("");
	}
	void TearDown() override
	{
		// The clock is a static setting that outlives the client, so it is taken back for the
		// tests that follow. The client is then destroyed while its folder still exists.
		Client::SetStampClock(nullptr);
		client.reset();
		TempFolder::TearDown();
	}
};
}

TEST_F(BackgroundStamps, StoredByALaterTickWithTheBytesOfAStampMadeAtOnce)
{
	std::unique_ptr<GameSave> save = BusySave();
	Bytes const expected = save->ToBytes();
	client->AddStampWhenEncoded(std::make_unique<GameSave>(*save));
	client->AddStampWhenEncoded(std::make_unique<GameSave>(*save));
	// Only a tick lists them, so the list is unchanged however fast the workers are.
	EXPECT_EQ(client->GetStampsCount(), 0);
	EXPECT_FALSE(std::filesystem::exists("stamps/stamps.def"));
	EXPECT_EQ(client->PendingWriteCount(), 2u);

	ASSERT_TRUE(TickUntilWritten(*client));
	EXPECT_EQ(client->GetStamps(0, 2), (std::vector<std::string>{"5f00000001", "5f00000000"})); // newest first
	std::string const file = Read("stamps/5f00000000.stm");
	EXPECT_EQ(Bytes(file.begin(), file.end()), expected);

	// One made at once after them still comes first.
	EXPECT_EQ(client->AddStamp(save.get()), "5f00000002");
	EXPECT_EQ(client->GetStamps(0, 1), (std::vector<std::string>{"5f00000002"}));
}

TEST_F(BackgroundStamps, NothingIsKeptOfASaveThatCannotBeWritten)
{
	// An unparsed save encodes to no bytes, and an empty result must leave neither a list entry
	// nor a file.
	client->AddStampWhenEncoded(std::make_unique<GameSave>(std::vector<unsigned char>(GameSave(2, 2).ToBytes())));
	ASSERT_TRUE(TickUntilWritten(*client));
	EXPECT_EQ(client->GetStampsCount(), 0);
	EXPECT_FALSE(std::filesystem::exists("stamps/5f00000000.stm"));
}

TEST_F(BackgroundStamps, ShutDownWritesWhatIsStillBeingEncoded)
{
	client->AddStampWhenEncoded(BusySave());
	// No tick happens in between, so Shutdown itself has to wait for the worker and store the
	// stamp.
	client->Shutdown();
	EXPECT_EQ(client->PendingWriteCount(), 0u);
	EXPECT_TRUE(std::filesystem::exists("stamps/5f00000000.stm"));
	// A client dropped mid-encode waits for its worker and lists nothing more.
	client->AddStampWhenEncoded(BusySave());
	client.reset();
	client = std::make_unique<Client>();
	client->Initialise("");
	// The new client reads the list from disk. It asks for two stamps and gets one, which shows
	// that the dropped encoding was never listed.
	EXPECT_EQ(client->GetStamps(0, 2), (std::vector<std::string>{"5f00000000"}));
}
