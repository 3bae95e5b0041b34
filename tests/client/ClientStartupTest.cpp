/*
 * Runs a Client against a loopback server and checks what its start-up request leads to: which
 * updates are announced, whether the stored session survives, which message arrives and which
 * replies are ignored. The tests that start a client set the reply or the host first, register a
 * Recorder, call Initialise and tick until the Recorder has logged an 'M' or a time limit passes.
 * The log then shows what was told and in which order. The last test starts nothing: it constructs
 * clients and reads back the host names they took from the environment and the preference file.
 */
#include "client/Client.h"
#include "client/ClientListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "OnlineTestUtil.h"

namespace
{
using ClientStartup = SaveServerTest;
using Clock = std::chrono::steady_clock;

// Records every notification as a letter (U update, A user, M message) with what the
// listener reads then.
struct Recorder : ClientListener
{
	std::string log;
	// Copied inside the callback, so a test can see that the client's update details were already
	// in place when the listener was told.
	UpdateInfo update;
	std::string message;
	void NotifyUpdateAvailable(Client* client) override
	{
		log += 'U';
		update = client->GetUpdateInfo();
	}
	void NotifyAuthUserChanged(Client*) override { log += 'A'; }
	void NotifyMessageOfTheDay(Client* client) override
	{
		log += 'M';
		message = client->GetMessageOfTheDay();
	}
};

// Global because CountFlush is a plain function with no object to count in; the test that uses it
// sets it back to 0 first.
int flushes = 0;
void CountFlush()
{
	flushes++;
}

// Ticks as the frame loop does (faster) until the start-up reply has been told, or
// for the given time when nothing is expected.
void TickUntilTold(Client& client, Recorder& recorder, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
	// An 'M' ends the wait, even where an update is expected too. The log is read only between
	// ticks, so the "MU" checked right after this loop requires both notifications to come from
	// the same tick.
	auto const end = Clock::now() + limit;
	while (recorder.log.find('M') == std::string::npos && Clock::now() < end)
	{
		client.Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
}

// Builds one member of "Updates" without outer braces, so two offers can be joined with ", ".
// Offer("Beta", 86, 0, 0) gives "Beta": {"Major": 86, "Minor": 0, "Build": 0, "File":
// "/Beta.ptu"}. The channel is repeated in the file name, which lets the test see whose offer was
// taken.
std::string Offer(const char* channel, int major, int minor, int build)
{
	return std::string("\"") + channel + "\": {\"Major\": " + std::to_string(major) + ", \"Minor\": " +
		std::to_string(minor) + ", \"Build\": " + std::to_string(build) + ", \"File\": \"/" + channel + ".ptu\"}";
}
}

TEST_F(ClientStartup, UpdateCheck)
{
	struct Case
	{
		std::string updates; // the members of "Updates"
		bool update;
		// These numbers and the type are read only where update is true; in the other rows they
		// are fillers.
		int major, minor, build;
		UpdateInfo::BuildType type;
	};
	// The rows place the threshold within 84.2, between build 249 (no news) and 250 (news). A
	// higher major or minor is enough with build 0, and a high build is enough with an older
	// major. If both channels qualify, Beta is the one reported, and still with a single 'U'; if
	// only one does, that one is reported.
	const Case cases[] = {
		{Offer("Stable", 85, 0, 0), true, 85, 0, 0, UpdateInfo::Stable},
		{Offer("Stable", 84, 3, 0), true, 84, 3, 0, UpdateInfo::Stable},
		{Offer("Stable", 84, 2, 249), false, 0, 0, 0, UpdateInfo::Stable},
		{Offer("Stable", 84, 2, 250), true, 84, 2, 250, UpdateInfo::Stable},
		{Offer("Stable", 83, 9, 300), true, 83, 9, 300, UpdateInfo::Stable}, // the build alone decides
		{Offer("Stable", 85, 0, 0) + ", " + Offer("Beta", 86, 0, 0), true, 86, 0, 0, UpdateInfo::Beta},
		{Offer("Stable", 84, 1, 0) + ", " + Offer("Beta", 84, 2, 251), true, 84, 2, 251, UpdateInfo::Beta},
		{Offer("Stable", 84, 5, 0) + ", " + Offer("Beta", 84, 2, 0), true, 84, 5, 0, UpdateInfo::Stable},
		{"\"Snapshot\": {\"Snapshot\": 1900000000, \"File\": \"/s.ptu\"}", false, 0, 0, 0, UpdateInfo::Stable},
	};
	for (const Case& c : cases)
	{
		// Served before the client starts, so the reply is in place when the request comes. It
		// holds no message of the day, yet an 'M' is expected: that notification comes with each
		// accepted reply, not only with a text.
		server->Serve("/Startup.json", 200, "{\"Session\": false, \"Updates\": {" + c.updates + "}}");
		Client client;
		Recorder recorder;
		client.AddListener(&recorder);
		client.Initialise("");
		TickUntilTold(client, recorder);
		EXPECT_EQ(recorder.log, c.update ? "MU" : "M") << c.updates;
		if (c.update)
		{
			UpdateInfo const info = client.GetUpdateInfo();
			EXPECT_EQ(info.Major, c.major) << c.updates;
			EXPECT_EQ(info.Minor, c.minor) << c.updates;
			EXPECT_EQ(info.Build, c.build) << c.updates;
			EXPECT_EQ(info.Type, c.type) << c.updates;
			EXPECT_EQ(info.Time, 0);
			EXPECT_EQ(info.File, c.type == UpdateInfo::Beta ? "/Beta.ptu" : "/Stable.ptu");
			EXPECT_EQ(recorder.update.Build, c.build) << "the listener reads the news when told";
		}
		for (int i = 0; i < 5; i++)
			client.Tick(); // the request runs once: nothing is told again
		EXPECT_EQ(recorder.log, c.update ? "MU" : "M") << c.updates;
		// The recorder is declared after the client and so is destroyed first; unregistering it
		// keeps the client from holding a dangling pointer.
		client.RemoveListener(&recorder);
		client.Shutdown();
	}
}

TEST_F(ClientStartup, TheSessionIsCheckedAndTheMessageOfTheDayArrives)
{
	struct Case
	{
		const char* name;
		User stored;        // the session user before the start
		const char* canned; // a canned reply, or null for the fixture's
		int userAfter;
		const char* message;
	};
	// Same user ID as Alice with another session ID, so the session alone makes the server's
	// answer differ.
	User stale = Alice();
	stale.SessionID = "sid-expired";
	// Only a boolean true keeps the user: a missing "Session" or the number 1 signs him out,
	// leaving ID 0. A message that is absent or not a text becomes the empty string and does not
	// affect the session.
	const Case cases[] = {
		{"valid session", Alice(), nullptr, 5, "Welcome to the loopback server"},
		{"stale session", stale, nullptr, 0, "Welcome to the loopback server"},
		{"nobody", User(0, ""), nullptr, 0, "Welcome to the loopback server"},
		{"no Session member", Alice(), "{\"MessageOfTheDay\": \"hi\"}", 0, "hi"},
		{"Session not a boolean", Alice(), "{\"Session\": 1, \"MessageOfTheDay\": \"hi\"}", 0, "hi"},
		{"no message", Alice(), "{\"Session\": true}", 5, ""},
		{"message not a text", Alice(), "{\"Session\": true, \"MessageOfTheDay\": 7}", 5, ""},
	};
	for (const Case& c : cases)
	{
		// Without this, a canned reply of an earlier row would still answer the rows with null,
		// and Request(0) below might not be this client's request.
		server->Reset();
		if (c.canned)
			server->Serve("/Startup.json", 200, c.canned);
		Client client;
		// Done before a listener is added, because SetAuthUser itself notifies listeners and would
		// put an 'A' in the logs.
		client.SetAuthUser(c.stored);
		Recorder first, second;
		client.AddListener(&first);
		client.AddListener(&second);
		client.AddListener(&first);
		client.Initialise("");
		TickUntilTold(client, second);
		EXPECT_EQ(first.log, "MM") << c.name << ": a listener added twice is told twice, never of the user";
		EXPECT_EQ(second.log, "M") << c.name;
		EXPECT_EQ(second.message, c.message) << c.name;
		EXPECT_EQ(client.GetAuthUser().ID, c.userAfter) << c.name;

		// The session went with the request, the session key did not.
		std::string const request = server->Request(0);
		EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /Startup.json HTTP/1.1") << c.name;
		// Searching for both headers as one string also fixes their order and adjacency. The
		// comparison works both ways: they must be there for a stored user and must not be there
		// for ID 0.
		EXPECT_EQ(request.find("X-Auth-User-Id: 5\r\nX-Auth-Session-Key: " + c.stored.SessionID + "\r\n") !=
				std::string::npos,
			c.stored.ID != 0)
			<< c.name;
		EXPECT_EQ(request.find("key-alice"), std::string::npos) << c.name;
		// One call for each registration of first, and all of them before the recorders go out of
		// scope ahead of the client.
		client.RemoveListener(&first);
		client.RemoveListener(&first);
		client.RemoveListener(&second);
		client.Shutdown();
	}
}

TEST_F(ClientStartup, RepliesThatAreDroppedTellNothing)
{
	struct Case
	{
		const char* name;
		int status;
		const char* body;
	};
	// The first body would be accepted with status 200, so that row shows that the status alone
	// can reject a reply. The others arrive with 200 but are not a JSON object.
	const Case cases[] = {
		{"not found", 404, "{\"Session\": true, \"MessageOfTheDay\": \"hi\"}"},
		{"no JSON", 200, "<html>"},
		{"an array", 200, "[1, 2]"},
		{"empty", 200, ""},
	};
	for (const Case& c : cases)
	{
		server->Reset();
		server->Serve("/Startup.json", c.status, c.body);
		Client client;
		client.SetAuthUser(Alice());
		Recorder recorder;
		client.AddListener(&recorder);
		client.Initialise("");
		// An empty log proves nothing while the request has not gone out. So the test first ticks
		// until the server has seen it, then gives the reply another 300 ms to cause a
		// notification.
		auto const end = Clock::now() + std::chrono::seconds(10);
		while (server->Requests() == 0 && Clock::now() < end)
			client.Tick();
		TickUntilTold(client, recorder, std::chrono::milliseconds(300));
		EXPECT_EQ(recorder.log, "") << c.name;
		EXPECT_EQ(client.GetAuthUser().ID, 5) << c.name << ": the stored user stays";
		EXPECT_EQ(client.GetMessageOfTheDay(), "") << c.name;
		client.RemoveListener(&recorder);
		client.Shutdown();
	}
}

TEST_F(ClientStartup, AnUnreachableServerTellsNothingAndShutdownStillWrites)
{
	// Set before the client is constructed, since the constructor is where the host is read. The
	// last argument makes setenv replace a value that is already there.
	setenv("FENMOSS_SAVE_SERVER", "127.0.0.1:1", 1); // a closed port
	flushes = 0;
	Client client;
	client.SetThumbnailFlush(CountFlush);
	client.SetAuthUser(Alice());
	client.SetPrefInteger("Scale", 2);
	Recorder recorder;
	client.AddListener(&recorder);
	client.Initialise("");
	TickUntilTold(client, recorder, std::chrono::milliseconds(500));
	EXPECT_EQ(recorder.log, "");
	// With a 2 ms sleep per turn, 500 ms allow at most about 250 ticks; asking for more than 10
	// leaves room for a slow machine.
	EXPECT_GT(flushes, 10) << "every tick flushes the thumbnails";
	EXPECT_EQ(client.GetAuthUser().ID, 5);
	client.RemoveListener(&recorder);
	client.Shutdown();
	std::string const written = Read("fenmoss.pref");
	// The integer 2 is stored as quoted text, hence the quotes around the number.
	EXPECT_NE(written.find("\"Scale\" : \"2\""), std::string::npos) << written;
	EXPECT_NE(written.find("\"Username\" : \"alice\""), std::string::npos) << written;
}

TEST_F(ClientStartup, ServerHostsAreSettings)
{
	struct Case
	{
		const char* environment; // null: unset
		const char* preference;  // null: none
		const char* expected;
	};
	// The environment wins over the preference, and an empty variable counts as unset. A value
	// that is not a plain host with an optional port falls back to the default: one with a path,
	// two ports, a six-digit port or no host name.
	const Case cases[] = {
		{nullptr, nullptr, "fenmoss.invalid"},
		{nullptr, "saves.example.test:8080", "saves.example.test:8080"},
		{"127.0.0.1:4000", "saves.example.test", "127.0.0.1:4000"},
		{"", "saves.example.test", "saves.example.test"},
		{"evil.test/path?x=", nullptr, "fenmoss.invalid"},
		{nullptr, "host:80:80", "fenmoss.invalid"},
		{nullptr, "host:123456", "fenmoss.invalid"},
		{nullptr, ":80", "fenmoss.invalid"},
	};
	for (const Case& c : cases)
	{
		// The environment and the preference file both outlast a turn of the loop, so each row
		// sets or clears them before constructing its client.
		if (c.environment)
			setenv("FENMOSS_SAVE_SERVER", c.environment, 1);
		else
			unsetenv("FENMOSS_SAVE_SERVER");
		unsetenv("FENMOSS_STATIC_SERVER");
		std::filesystem::remove("fenmoss.pref");
		if (c.preference)
			Write("fenmoss.pref", std::string("{\"Server\": {\"Save\": \"") + c.preference + "\"}}");
		// What the constructor prints is captured and dropped; only the resulting host is checked.
		testing::internal::CaptureStderr();
		Client client;
		testing::internal::GetCapturedStderr();
		EXPECT_EQ(client.SaveServer(), c.expected) << (c.environment ? c.environment : "-") << " "
												   << (c.preference ? c.preference : "-");
		// The static host has its own setting, so no row for the save host may change it.
		EXPECT_EQ(client.StaticServer(), "static.fenmoss.invalid");
	}
}
