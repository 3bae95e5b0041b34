/*
 * Drives a Client over a stamps folder in a temporary directory and compares its list in memory,
 * the .stm files and the index file stamps/stamps.def. The clock is fixed to one second, so ids
 * are predictable and have to be told apart by their counter. The list runs newest first unless a
 * stamp is moved to the front, and Restart builds a new client to show what survives on disk.
 */
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/StampIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "TempFolder.h"

namespace
{
uint32_t FixedSecond()
{
	return 0x5f000000u;
}

class Stamps : public TempFolder
{
protected:
	std::unique_ptr<Client> client;
	GameSave save{4, 4};

	void SetUp() override
	{
		TempFolder::SetUp();
		Client::SetStampClock(FixedSecond);
		Restart();
	}

	void TearDown() override
	{
		// The clock is set on the class, so it would carry over into later tests. The client goes
		// before the folder it works in.
		Client::SetStampClock(nullptr);
		client.reset();
		TempFolder::TearDown();
	}

	void Restart()
	{
		// The new client is constructed while the old one still exists; Initialise runs after the
		// old one is gone.
		client = std::make_unique<Client>();
		client->Initialise("");
	}

	std::vector<std::string> All()
	{
		return client->GetStamps(0, client->GetStampsCount());
	}

	static std::string Index(const std::vector<std::string>& ids)
	{
		std::string text;
		for (const std::string& id : ids)
			text += id;
		// The terminator is given with a count of 1 because a zero byte written as a C string
		// literal would append nothing.
		return text + std::string(1, '\0');
	}
};
}

TEST_F(Stamps, SameSecondCountsUpNewestFirst)
{
	std::string const first = client->AddStamp(&save);
	std::string const second = client->AddStamp(&save);
	EXPECT_EQ(first, "5f00000000");
	EXPECT_EQ(second, "5f00000001");
	EXPECT_EQ(All(), (std::vector<std::string>{second, first}));
	EXPECT_EQ(Read("stamps/stamps.def"), Index({second, first}));
	EXPECT_TRUE(std::filesystem::is_regular_file("stamps/5f00000001.stm"));

	std::unique_ptr<SaveFile> stamp(client->GetStamp(second));
	ASSERT_NE(stamp, nullptr);
	EXPECT_EQ(stamp->GetFileName(), second);
	EXPECT_EQ(stamp->GetDisplayName(), second);
	ASSERT_NE(stamp->GetGameSave(), nullptr);
	EXPECT_EQ(client->GetStamp("5f000000ff"), nullptr);
	EXPECT_EQ(client->GetStamp("../../etc/x"), nullptr);
}

TEST_F(Stamps, MoreThan256InOneSecondNeverOverwrite)
{
	std::set<std::string> ids;
	// The last two digits of an id run from 00 to ff, so from the 257th stamp on the digits before
	// them have to change, and the id must still be valid and sort last.
	for (int i = 0; i < 258; i++)
	{
		std::string const id = client->AddStamp(&save);
		EXPECT_TRUE(is_stamp_id(id)) << id;
		ids.insert(id);
	}
	EXPECT_EQ(ids.size(), 258u);
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator("stamps"), {}), 259); // and the index
	EXPECT_EQ(All().front(), *ids.rbegin()); // ids still sort in creation order

	// A stamp file left by an earlier run in the same second is passed over, too.
	Restart();
	std::string const next = client->AddStamp(&save);
	EXPECT_EQ(ids.count(next), 0u);
	EXPECT_EQ(client->GetStampsCount(), 259);
}

TEST_F(Stamps, DeleteAndMoveToFrontRewriteTheIndex)
{
	std::string const a = client->AddStamp(&save);
	std::string const b = client->AddStamp(&save);
	std::string const c = client->AddStamp(&save);
	client->MoveStampToFront(a);
	EXPECT_EQ(All(), (std::vector<std::string>{a, c, b}));
	client->DeleteStamp(a);
	client->DeleteStamp("0000000000"); // not in the list: only the index is written
	EXPECT_FALSE(std::filesystem::exists("stamps/" + a + ".stm"));
	Restart();
	EXPECT_EQ(client->GetStamps(0, 1), (std::vector<std::string>{c}));
	EXPECT_EQ(Read("stamps/stamps.def"), Index({c, b}));
}

TEST_F(Stamps, Paging)
{
	std::string text;
	// Writes only the index, no stamp files: seconds 0x17 down to 0x10, newest first.
	for (int i = 0; i < 8; i++)
		text += stamp_id(0x10 + 7 - i, 0);
	std::filesystem::create_directory("stamps");
	Write("stamps/stamps.def", text + std::string(1, '\0'));
	Restart();
	struct Case
	{
		int start, count;
		size_t size;
		int firstPosition;
	};
	// A page is cut at the end of the list: start 5 and count 10 give positions 5, 6 and 7, the
	// first being second 0x12. A start below zero or at or past the end gives an empty page, for
	// which firstPosition is not read.
	const Case cases[] = {{5, 10, 3, 5}, {9, 1, 0, 0}, {8, 1, 0, 0}, {0, 0, 0, 0}, {0, 8, 8, 0}, {7, 1, 1, 7}, {-1, 3, 0, 0}};
	for (const Case& c : cases)
	{
		std::vector<std::string> const page = client->GetStamps(c.start, c.count);
		EXPECT_EQ(page.size(), c.size) << c.start << "," << c.count;
		if (!page.empty())
		{
			EXPECT_EQ(page.front(), stamp_id(0x10 + 7 - c.firstPosition, 0));
		}
	}
}

TEST_F(Stamps, RescanKeepsOnlyWellFormedNames)
{
	std::filesystem::create_directory("stamps");
	for (const char* name : {"0123456789.stm", "notes.txt", "abc.stm", "0123456789.stm.bak", "ABCDEF0123.stm",
			 "aaaaaaaaaa.stm", "../../x.stm", "01234567.9.stm", "0123456789xstm", "ffffffff00.stmx"})
		Write(std::filesystem::path("stamps") / name, "x");
	client->RescanStamps();
	// Directory order is unspecified, so the rescan has to sort, highest id first.
	EXPECT_EQ(All(), (std::vector<std::string>{"aaaaaaaaaa", "0123456789"}));
	EXPECT_EQ(Read("stamps/stamps.def"), Index({"aaaaaaaaaa", "0123456789"}));
}

TEST_F(Stamps, IndexReaderSkipsWhatIsNoId)
{
	struct Case
	{
		std::string bytes;
		std::list<std::string> ids;
	};
	// Records are cut every ten bytes and not realigned: in the third case the zero shifts
	// aaaaaaaaaa by one byte, so it is not found. Duplicates are kept. The explicit lengths keep
	// the bytes from a zero onwards in the string.
	const Case cases[] = {
		{std::string("01234567890123456789\0", 21), {"0123456789", "0123456789"}},
		{"0123456789abc", {"0123456789"}},                   // short last record, no terminator
		{std::string("0123456789\0aaaaaaaaaa", 21), {"0123456789"}},
		{"../../../x0123456789", {"0123456789"}},
		{"ABCDEF0123aaaaaaaaaa", {"aaaaaaaaaa"}},
		{std::string("01234\0abcd0123456789", 20), {"0123456789"}}, // a record cut by a zero
		{"", {}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(read_stamp_index(std::vector<unsigned char>(c.bytes.begin(), c.bytes.end())), c.ids) << c.bytes;
}

TEST_F(Stamps, CorruptStampGivesAFileWithoutSave)
{
	std::filesystem::create_directory("stamps");
	Write("stamps/0123456789.stm", "not a save");
	testing::internal::CaptureStderr();
	std::unique_ptr<SaveFile> stamp(client->GetStamp("0123456789"));
	std::string const errors = testing::internal::GetCapturedStderr();
	// The file exists, so the result is not null as it is for an unknown id; only its save is
	// missing.
	ASSERT_NE(stamp, nullptr);
	EXPECT_EQ(stamp->GetGameSave(), nullptr);
	EXPECT_NE(errors.find("Client: Invalid stamp file, 0123456789 "), std::string::npos) << errors;
}

TEST_F(Stamps, FailedWriteKeepsTheOldIndex)
{
	std::string const a = client->AddStamp(&save);
	std::string const old = Read("stamps/stamps.def");
	{
		FullDisk full(4);
		client->AddStamp(&save);
	}
	EXPECT_EQ(Read("stamps/stamps.def"), old);
	EXPECT_EQ(client->GetStampsCount(), 2); // the list in memory still changes
	// The two entries are the index and the file of stamp a.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator("stamps"), {}), 2); // no temporary left
}
