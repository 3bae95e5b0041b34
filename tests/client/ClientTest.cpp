/*
 * Exercises a Client without a save server, in a temporary folder. It counts listener
 * notifications, follows one preference from the file through Initialise and Shutdown back to the
 * file, and checks what requests hand back when no answer can come.
 */
#include "client/Client.h"
#include "client/ClientListener.h"
#include "client/GameSave.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "TempFolder.h"

namespace
{
using ClientLifecycle = TempFolder;

// Records every notification as a letter: U update, A user, M message.
struct Recorder : ClientListener
{
	// Shared by the recorders of a test, so the log counts calls over all registrations: two for
	// first and one for second give "AAA". The string must outlive the recorders.
	std::string* log;
	explicit Recorder(std::string* log) : log(log) {}
	void NotifyUpdateAvailable(Client*) override { *log += 'U'; }
	void NotifyAuthUserChanged(Client*) override { *log += 'A'; }
	void NotifyMessageOfTheDay(Client*) override { *log += 'M'; }
};
}

TEST_F(ClientLifecycle, ListenersAreToldInOrderOncePerRegistration)
{
	Client client;
	std::string log;
	Recorder first(&log), second(&log);
	client.AddListener(&first);
	client.AddListener(&second);
	client.AddListener(&first);
	client.SetAuthUser(User(3, "u"));
	EXPECT_EQ(log, "AAA");
	EXPECT_EQ(client.GetAuthUser().ID, 3);
	client.RemoveListener(&first);
	client.RemoveListener(&first);
	client.RemoveListener(&first); // no longer there: nothing changes
	log.clear();
	client.SetMessageOfTheDay("hello");
	EXPECT_EQ(log, "M");
	EXPECT_EQ(client.GetMessageOfTheDay(), "hello");
	client.RemoveListener(&second);
}

TEST_F(ClientLifecycle, InitialiseClearsTheUpdateFlagAndShutdownWrites)
{
	// Written before the client exists, because the constructor reads the file.
	Write("fenmoss.pref", "{\"version\" : {\"update\" : true}}");
	{
		Client client;
		EXPECT_TRUE(client.GetPrefBool("version.update", false));
		client.Initialise("");
		// The default passed is the opposite of the expected value, so a preference that had
		// vanished would fail here as well.
		EXPECT_FALSE(client.GetPrefBool("version.update", true));
		client.Tick();
	} // destruction writes nothing
	EXPECT_EQ(Read("fenmoss.pref"), "{\"version\" : {\"update\" : true}}");
	Client client;
	client.Initialise("");
	client.Shutdown();
	// Shutdown writes the whole document: the cleared flag, and null for the user because nobody
	// was signed in.
	EXPECT_EQ(Read("fenmoss.pref"), "{\n\t\"version\" : {\n\t\t\"update\" : false\n\t},\n\t\"User\" : null\n}");
	EXPECT_FALSE(std::filesystem::exists("stamps")); // loading the stamp list creates nothing
}

// The answers of the requests against a server are tested in ClientRequestsTest.cpp;
// here what needs no server.
TEST_F(ClientLifecycle, RequestsWithoutAServer)
{
	Client client;
	client.SetAuthUser(User(5, "u"));
	// Starts nonzero, as length does below, so the expected 0 can only have been set by the call.
	int total = 7;
	// The caller owns the returned vector. The unique_ptr frees the vector but not the SaveInfo
	// objects its pointers might refer to; here it is empty.
	std::unique_ptr<std::vector<SaveInfo*>> saves(client.SearchSaves(0, 20, "sand", "date", "", total));
	ASSERT_NE(saves, nullptr);
	EXPECT_TRUE(saves->empty());
	EXPECT_EQ(total, 0);
	// Has no game save attached, so the upload is refused with its own error text.
	SaveInfo empty(0, 0, 0, 0, "u", "n");
	EXPECT_EQ(client.UploadSave(empty), RequestFailure);
	EXPECT_EQ(client.GetLastError(), "Empty game save");
	int length = 3;
	EXPECT_EQ(client.GetSaveDataRaw(1, 0, length), nullptr);
	EXPECT_EQ(length, 0);
	// The two image calls differ: GetPreview hands out an image 128 wide even now, while
	// GetThumbnail returns null.
	std::unique_ptr<Thumbnail> preview(client.GetPreview(1, 0));
	EXPECT_EQ(preview->Size.X, 128);
	EXPECT_EQ(client.GetThumbnail(1, 0), nullptr);
}
