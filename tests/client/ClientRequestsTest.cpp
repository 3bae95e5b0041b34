/*
 * Runs a Client against the fixture's server and checks both ends of each request: the raw bytes
 * the server recorded, and the status, records and last error the client hands back. Many requests
 * sit in tables as callables reduced to an int, so one loop can run them and small helpers can
 * free what they return. The loops read the server's request count before a call and its latest
 * request straight after, so nothing else may be sent in between. Server state carries over from
 * one request to the next within a test, which makes the order of calls matter.
 */
#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveComment.h"
#include "client/SaveInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "OnlineTestUtil.h"

namespace
{
using ClientRequests = SaveServerTest;

// Every request reduced to its result status, the results freed.
using Request = std::function<int(Client&)>;

// The caller works out the failure flag, usually as !t, before ownership passes in here. A null
// result is fine: the unique_ptr then deletes nothing and the flag gives RequestFailure.
template <typename T>
int Owned(T* result, bool failed)
{
	std::unique_ptr<T> owned(result);
	return failed ? RequestFailure : RequestOk;
}

// The list must not be null, since it is dereferenced at once. The result is RequestOk whatever
// happened, because list requests show failure only through GetLastError; that is why table rows
// for lists expect RequestOk next to an error text.
template <typename T>
int OwnedList(std::vector<T*>* list)
{
	for (T* item : *list)
		delete item;
	delete list;
	return RequestOk;
}

int Upload(Client& client, SaveInfo& save)
{
	return client.UploadSave(save);
}

int UploadNew(Client& client)
{
	SaveInfo save(0, 0, 0, 0, "alice", "Upload");
	save.SetGameSave(new GameSave(8, 8));
	return client.UploadSave(save);
}

struct SessionRequest
{
	// Printed when an expectation fails, to tell which entry of the loop it was.
	const char* name;
	Request request;
};

// The requests that need a session.
const std::vector<SessionRequest>& SessionRequests()
{
	// Built on the first call and shared afterwards, so the signed-out and the signed-in loop run
	// exactly the same requests.
	static const std::vector<SessionRequest> requests = {
		{"AddComment", [](Client& c) { return c.AddComment(1001, "x"); }},
		{"ReportSave", [](Client& c) { return c.ReportSave(1001, "x"); }},
		{"DeleteSave", [](Client& c) { return c.DeleteSave(1001); }},
		{"UnpublishSave", [](Client& c) { return c.UnpublishSave(1001); }},
		{"FavouriteSave", [](Client& c) { return c.FavouriteSave(1001, true); }},
		{"AddTag", [](Client& c) { auto* t = c.AddTag(1001, "hot"); return Owned(t, !t); }},
		{"RemoveTag", [](Client& c) { auto* t = c.RemoveTag(1001, "hot"); return Owned(t, !t); }},
		{"ExecVote", [](Client& c) { return c.ExecVote(1001, 1); }},
		{"UploadSave", UploadNew},
	};
	return requests;
}
}

TEST_F(ClientRequests, EveryUrlIsByteExact)
{
	Client client;
	client.SetAuthUser(Alice());
	struct Case
	{
		Request request;
		const char* requestLine;
		// Whether both session headers are expected. Login, comments, tag lists and save data go
		// out without them even though the client is signed in.
		bool sessionSent;
	};
	// The list requests write here through the reference their lambdas capture; the value itself
	// is not checked in this test.
	int total = 0;
	// The searches show how the query is put together. "sand" sorted by "date" becomes "sand
	// sort:date", and an empty query gives "sort:date" with no leading space. Sorting by "votes"
	// adds no text but still sends Search_Query, even empty, while an empty query with an empty
	// sort drops the parameter. An empty category and a date of 0 are left out too.
	const Case cases[] = {
		{[](Client& c) { User u(0, ""); return c.Login("alice", "pa55word", u); }, "POST /Login.json", false},
		{[&](Client& c) { return OwnedList(c.SearchSaves(0, 20, "sand", "date", "Favourites", total)); },
			"GET /Browse.json?Start=0&Count=20&Search_Query=sand%20sort%3Adate&Category=Favourites", true},
		{[&](Client& c) { return OwnedList(c.SearchSaves(20, 20, "", "date", "", total)); },
			"GET /Browse.json?Start=20&Count=20&Search_Query=sort%3Adate", true},
		{[&](Client& c) { return OwnedList(c.SearchSaves(0, 20, "", "votes", "", total)); },
			"GET /Browse.json?Start=0&Count=20&Search_Query=", true},
		{[&](Client& c) { return OwnedList(c.SearchSaves(0, 20, "lava lamp", "votes", "by:bob", total)); },
			"GET /Browse.json?Start=0&Count=20&Search_Query=lava%20lamp&Category=by%3Abob", true},
		{[&](Client& c) { return OwnedList(c.SearchSaves(40, 10, "", "", "", total)); },
			"GET /Browse.json?Start=40&Count=10", true},
		{[](Client& c) { auto* s = c.GetSave(1001, 0); return Owned(s, !s); }, "GET /Browse/View.json?ID=1001", true},
		{[](Client& c) { auto* s = c.GetSave(1001, 1700000000); return Owned(s, !s); },
			"GET /Browse/View.json?ID=1001&Date=1700000000", true},
		{[](Client& c) { return OwnedList(c.GetComments(1001, 20, 10)); },
			"GET /Browse/Comments.json?ID=1001&Start=20&Count=10", false},
		{[](Client& c) { return c.AddComment(1001, "Nice"); }, "POST /Browse/Comments.json?ID=1001&Key=key-alice", true},
		{[](Client& c) { return c.ReportSave(1002, "Copied"); }, "POST /Browse/Report.json?ID=1002&Key=key-alice", true},
		{[](Client& c) { return c.UnpublishSave(1001); }, "GET /Browse/Delete.json?ID=1001&Mode=Unpublish&Key=key-alice",
			true},
		{[](Client& c) { return c.DeleteSave(1001); }, "GET /Browse/Delete.json?ID=1001&Mode=Delete&Key=key-alice",
			true},
		{[](Client& c) { return c.FavouriteSave(1002, true); }, "GET /Browse/Favourite.json?ID=1002&Key=key-alice",
			true},
		{[](Client& c) { return c.FavouriteSave(1002, false); },
			"GET /Browse/Favourite.json?ID=1002&Key=key-alice&Mode=Remove", true},
		{[](Client& c) { auto* t = c.AddTag(1002, "hot lava"); return Owned(t, !t); },
			"GET /Browse/EditTag.json?Op=add&ID=1002&Tag=hot%20lava&Key=key-alice", true},
		{[](Client& c) { auto* t = c.RemoveTag(1002, "sand"); return Owned(t, !t); },
			"GET /Browse/EditTag.json?Op=delete&ID=1002&Tag=sand&Key=key-alice", true},
		{[&](Client& c) { delete c.GetTags(0, 24, "", total); return 0; }, "GET /Browse/Tags.json?Start=0&Count=24",
			false},
		{[&](Client& c) { delete c.GetTags(5, 10, "la:va", total); return 0; },
			"GET /Browse/Tags.json?Start=5&Count=10&Search_Query=la%3Ava", false},
		{[](Client& c) { return c.ExecVote(1002, -1); }, "POST /Vote.api", true},
		{UploadNew, "POST /Save.api", true},
		{[](Client& c) { return c.GetSaveData(1002, 0).empty(); }, "GET /1002.cps", false},
		{[](Client& c) { return c.GetSaveData(1002, 1700000500).empty(); }, "GET /1002_1700000500.cps", false},
	};
	for (const Case& c : cases)
	{
		int const before = server->Requests();
		// The result is ignored, because some rows return 0 or a bool instead of a status, and
		// only the bytes sent matter here.
		c.request(client);
		// Exactly one request per call also guarantees that the latest recorded request, read
		// below, is the one this row made.
		EXPECT_EQ(server->Requests(), before + 1) << c.requestLine;
		EXPECT_EQ(LastRequestLine(), std::string(c.requestLine) + " HTTP/1.1");
		std::string const raw = server->Request(-1);
		// The line breaks on both sides tie each match to a whole header line, so an ID such as 55
		// would not pass for 5.
		bool const sent = raw.find("\r\nX-Auth-User-Id: 5\r\n") != std::string::npos &&
			raw.find("\r\nX-Auth-Session-Key: sid-alice\r\n") != std::string::npos;
		EXPECT_EQ(sent, c.sessionSent) << c.requestLine;
		// Host must be the first header, right behind the request line and its two-byte line
		// break. "GET /1002.cps HTTP/1.1" is 22 characters long, so Host has to start at offset
		// 24.
		EXPECT_EQ(raw.find("Host: " + server->Host()), LastRequestLine().size() + 2) << c.requestLine;
	}

	// Signed out, the "if signed in" requests go out plainly.
	client.SetAuthUser(User(0, ""));
	delete client.GetSave(1001, 0);
	EXPECT_EQ(server->Request(-1).find("X-Auth"), std::string::npos);
}

TEST_F(ClientRequests, SessionRequestsWithoutASessionSendNothing)
{
	Client client;
	for (const SessionRequest& r : SessionRequests())
	{
		int const before = server->Requests();
		// The refusal has to come from the client itself: the unchanged request count below shows
		// that the server was never asked.
		EXPECT_EQ(r.request(client), RequestFailure) << r.name;
		EXPECT_EQ(client.GetLastError(), "Not authenticated") << r.name;
		EXPECT_EQ(server->Requests(), before) << r.name;
	}
	// Signed in, each of them reaches the server.
	client.SetAuthUser(Alice());
	for (const SessionRequest& r : SessionRequests())
	{
		int const before = server->Requests();
		// Only the count is checked, not the result, since the list asks to delete save 1001
		// before later entries use it.
		r.request(client);
		EXPECT_EQ(server->Requests(), before + 1) << r.name;
	}
}

TEST_F(ClientRequests, LoginReturnsTheUserAndLeavesTheSessionAlone)
{
	Client client;
	// Filled with stale values so that each field shows whether Login wrote it: the ID goes from 9
	// to 5 and the elevation from admin to moderator.
	User user(9, "previous");
	user.Elevation = User::ElevationAdmin;
	// Both streams are captured around the login alone, to show that neither session secret is
	// printed.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	EXPECT_EQ(client.Login("alice", "pa55word", user), RequestOk);
	std::string const printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
	EXPECT_EQ(user.ID, 5);
	EXPECT_EQ(user.Username, "alice");
	EXPECT_EQ(user.SessionID, "sid-alice");
	EXPECT_EQ(user.SessionKey, "key-alice");
	EXPECT_EQ(user.Elevation, User::ElevationModerator);
	EXPECT_EQ(client.GetAuthUser().ID, 0) << "the caller installs the user";
	EXPECT_EQ(printed.find("key-alice"), std::string::npos);
	EXPECT_EQ(printed.find("sid-alice"), std::string::npos);

	// The hash goes on the wire, the password nowhere: md5("alice-" + md5("pa55word")).
	std::string const raw = server->Request(-1);
	EXPECT_EQ(raw.find("pa55word"), std::string::npos);
	EXPECT_NE(raw.find("name=\"Username\"\r\n\r\nalice\r\n"), std::string::npos);
	EXPECT_EQ(raw.find("X-Auth"), std::string::npos);

	// The user still holds the values of the successful login, so an ID of 0 and an empty key
	// prove that a failed login clears them.
	EXPECT_EQ(client.Login("alice", "wrong", user), RequestFailure);
	EXPECT_EQ(client.GetLastError(), "Username or Password incorrect");
	EXPECT_EQ(user.ID, 0);
	EXPECT_TRUE(user.SessionKey.empty());
	EXPECT_EQ(user.Elevation, User::ElevationModerator) << "the elevation changes only on success";
}

TEST_F(ClientRequests, AnswersBecomeRecords)
{
	Client client;
	client.SetAuthUser(Alice());

	// Starts at a value no count can have, so the 1 below must come from the answer.
	int total = -1;
	std::unique_ptr<std::vector<SaveInfo*>> saves(client.SearchSaves(0, 20, "sand", "date", "", total));
	EXPECT_EQ(total, 1) << "the unpublished Quicksand is not listed";
	// Fatal on mismatch, because the lines below index the first entry. The unique_ptr frees only
	// the vector, so the entry is deleted by hand.
	ASSERT_EQ(saves->size(), 1u);
	EXPECT_EQ((*saves)[0]->GetID(), 1002);
	EXPECT_EQ((*saves)[0]->GetName(), "Sand castle");
	EXPECT_EQ((*saves)[0]->GetUserName(), "bob");
	EXPECT_EQ((*saves)[0]->GetVotesUp(), 1);
	EXPECT_EQ((*saves)[0]->GetVersion(), 83);
	EXPECT_TRUE((*saves)[0]->GetPublished());
	delete (*saves)[0];

	std::unique_ptr<SaveInfo> save(client.GetSave(1002, 0));
	ASSERT_NE(save, nullptr);
	EXPECT_EQ(save->date, 1700000500);
	EXPECT_EQ(save->GetVote(), 1);
	EXPECT_TRUE(save->Favourite);
	EXPECT_EQ(save->Views, 4);
	EXPECT_EQ(save->GetTags(), std::list<std::string>{"sand"});

	// Comments, tags and favourites are kept by the server between requests.
	ASSERT_EQ(client.AddComment(1002, "Lovely turrets"), RequestOk);
	EXPECT_EQ(client.AddComment(1002, ""), RequestFailure);
	EXPECT_EQ(client.GetLastError(), "Comment is empty");
	std::unique_ptr<std::vector<SaveComment*>> comments(client.GetComments(1002, 0, 20));
	ASSERT_EQ(comments->size(), 1u);
	EXPECT_EQ((*comments)[0]->authorID, 5);
	EXPECT_EQ((*comments)[0]->authorName, "alice");
	EXPECT_EQ((*comments)[0]->comment, "Lovely turrets");
	delete (*comments)[0];

	std::unique_ptr<std::list<std::string>> tags(client.AddTag(1002, "castle"));
	ASSERT_NE(tags, nullptr);
	EXPECT_EQ(*tags, (std::list<std::string>{"sand", "castle"}));
	// A refused tag yields null, so there is nothing to free.
	EXPECT_EQ(client.AddTag(1002, "x"), nullptr);
	EXPECT_EQ(client.GetLastError(), "Invalid tag");
	std::unique_ptr<std::vector<std::pair<std::string, int>>> list(client.GetTags(0, 2, "", total));
	// The total covers all tags and not just the page: it is 4 although only two entries were
	// asked for. "castle" is among them because of the AddTag above.
	EXPECT_EQ(total, 4);
	EXPECT_EQ(*list, (std::vector<std::pair<std::string, int>>{{"castle", 1}, {"lamp", 1}}));

	EXPECT_EQ(client.ExecVote(1001, 1), RequestOk);
	// A second vote is refused even when it points the other way.
	EXPECT_EQ(client.ExecVote(1001, -1), RequestFailure);
	EXPECT_EQ(client.GetLastError(), "You have already voted");

	EXPECT_EQ(client.FavouriteSave(1002, false), RequestOk);
	// Save 1002 was the favourite seen above, so removing it empties the category. The reset frees
	// the old vector only; its single entry was deleted earlier.
	saves.reset(client.SearchSaves(0, 20, "", "", "Favourites", total));
	EXPECT_EQ(total, 0);

	EXPECT_EQ(client.DeleteSave(1002), RequestFailure) << "bob's save";
	EXPECT_EQ(client.GetLastError(), "");
	// Unpublishing has to come first, as it needs a save that still exists.
	EXPECT_EQ(client.UnpublishSave(1001), RequestOk);
	EXPECT_EQ(client.DeleteSave(1001), RequestOk);
	EXPECT_EQ(client.GetSave(1001, 0), nullptr);
	EXPECT_EQ(client.GetLastError(), "Not Found");
}

TEST_F(ClientRequests, UploadSetsTheNewIdAndTheDataComesBack)
{
	Client client;
	client.SetAuthUser(Alice());
	// The raw pointer is used again after the upload to compare bytes, so the object must stay
	// alive until then.
	auto* game = new GameSave(8, 8);
	// The ID of 77 must be replaced by the one in the server's answer.
	SaveInfo save(77, 0, 0, 0, "alice", "Tower");
	save.SetDescription("Tall");
	save.SetPublished(false);
	save.SetGameSave(game);
	ASSERT_EQ(Upload(client, save), RequestOk) << client.GetLastError();
	EXPECT_EQ(save.GetID(), 2001);
	std::string const raw = server->Request(-1);
	for (const char* part : {"name=\"Name\"\r\n\r\nTower\r\n", "name=\"Description\"\r\n\r\nTall\r\n",
			 "name=\"Data\"; filename=\"save.bin\"\r\n\r\nOPS1", "name=\"Publish\"\r\n\r\nPrivate\r\n"})
		EXPECT_NE(raw.find(part), std::string::npos) << part;
	EXPECT_LT(raw.find("name=\"Name\""), raw.find("name=\"Publish\""));

	std::vector<uint8_t> const sent = game->ToBytes();
	std::vector<unsigned char> const data = client.GetSaveData(2001, 0);
	EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), sent);
	int length = 0;
	unsigned char* rawData = client.GetSaveDataRaw(2001, 0, length);
	ASSERT_NE(rawData, nullptr);
	EXPECT_EQ(size_t(length), sent.size());
	// The raw variant returns a buffer that is released with free, not delete.
	std::free(rawData);
}

TEST_F(ClientRequests, AnswersThatFail)
{
	Client client;
	client.SetAuthUser(Alice());
	int total = -1;
	struct Case
	{
		const char* path; // the canned answer's path and query
		int status;
		const char* body;
		Request request;
		int result;
		const char* lastError;
	};
	// The ID is captured by value because the returned lambda runs long after this call has ended.
	// Each save starts with ID 3, so a success must store the new ID and a failure must reset it
	// to 0.
	auto upload = [](int expectedID) {
		return [expectedID](Client& c) {
			SaveInfo save(3, 0, 0, 0, "alice", "n");
			save.SetGameSave(new GameSave(4, 4));
			int const result = c.UploadSave(save);
			EXPECT_EQ(save.GetID(), expectedID);
			return result;
		};
	};
	auto comments = [](size_t expected) {
		return [expected](Client& c) {
			auto* list = c.GetComments(1001, 0, 20);
			EXPECT_EQ(list->size(), expected);
			return OwnedList(list);
		};
	};
	auto tag = [](Client& c) { auto* t = c.AddTag(1001, "hot"); return Owned(t, !t); };
	// Rows worth noting: "OK" without a number and "OK 0" both count as no ID; an empty vote
	// answer falls back to the status text "OK" as its error; a Status of 2 is a success, but the
	// string "1" is unreadable. In a list, a bad second entry still leaves the first one in the
	// result.
	const Case cases[] = {
		{"/Save.api", 200, "OK 12345", upload(12345), RequestOk, ""},
		{"/Save.api", 200, "OK", upload(0), RequestFailure, "Server did not return Save ID"},
		{"/Save.api", 200, "OK 0", upload(0), RequestFailure, "Server did not return Save ID"},
		{"/Save.api", 200, "Save is too large", upload(0), RequestFailure, "Save is too large"},
		{"/Save.api", 500, "OK 12", upload(0), RequestFailure, "Internal Server Error"},
		{"/Browse/Comments.json?ID=1001&Start=0&Count=20", 200, "{\"UserID\": 1}", comments(0), RequestOk,
			"Could not read response"},
		{"/Browse/Comments.json?ID=1001&Start=0&Count=20", 200,
			"[{\"UserID\": 1, \"FormattedUsername\": \"a\", \"Text\": \"t\"}, {\"UserID\": \"2\"}]", comments(1),
			RequestOk, "Could not read response"},
		{"/Browse/EditTag.json?Op=add&ID=1001&Tag=hot&Key=key-alice", 200, "{\"Status\": 2, \"Tags\": []}", tag,
			RequestOk, ""},
		{"/Browse/EditTag.json?Op=add&ID=1001&Tag=hot&Key=key-alice", 200, "{\"Status\": 0, \"Error\": \"Locked\"}",
			tag, RequestFailure, "Locked"},
		{"/Vote.api", 200, "OK", [](Client& c) { return c.ExecVote(1001, 1); }, RequestOk, ""},
		{"/Vote.api", 200, "Vote limit reached", [](Client& c) { return c.ExecVote(1001, 1); }, RequestFailure,
			"Vote limit reached"},
		{"/Vote.api", 200, "", [](Client& c) { return c.ExecVote(1001, 1); }, RequestFailure, "OK"},
		{"/Login.json", 200, "<html>", [](Client& c) { User u(0, ""); return c.Login("a", "b", u); }, RequestFailure,
			"Server responded with crap"},
		{"/Browse/Delete.json?ID=1001&Mode=Delete&Key=key-alice", 200, "{\"Status\": 0, \"Error\": \"No\"}",
			[](Client& c) { return c.DeleteSave(1001); }, RequestFailure, ""},
		{"/Browse/Favourite.json?ID=1001&Key=key-alice", 200, "{\"Status\": \"1\"}",
			[](Client& c) { return c.FavouriteSave(1001, true); }, RequestFailure, "Could not read response"},
		{"/Browse/Report.json?ID=1001&Key=key-alice", 200, "{\"Status\": 0, \"Error\": \"Already reported\"}",
			[](Client& c) { return c.ReportSave(1001, "r"); }, RequestFailure, "Already reported"},
		{"/Browse/View.json?ID=1001", 200, "{\"ID\": 1001}", [](Client& c) { auto* s = c.GetSave(1001, 0); return Owned(s, !s); },
			RequestFailure, "Could not read response"},
		{"/Browse.json?Start=0&Count=20", 200,
			"{\"Count\": 1e12, \"Saves\": [{\"ID\": 1, \"Date\": 2, \"ScoreUp\": 3, \"ScoreDown\": 4, \"Username\": \"u\", "
			"\"Name\": \"n\", \"Version\": 84, \"Published\": true}, {\"ID\": 2}]}",
			[&](Client& c) {
				auto* list = c.SearchSaves(0, 20, "", "", "", total);
				EXPECT_EQ(list->size(), 1u) << "the entries read before the fault are kept";
				EXPECT_EQ(total, 2147483647) << "a count beyond int saturates";
				return OwnedList(list);
			},
			RequestOk, "Could not read response"},
		{"/Browse/Tags.json?Start=0&Count=24", 404, "gone", [&](Client& c) { delete c.GetTags(0, 24, "", total); return 0; },
			RequestOk, "Not Found"},
		{"/1001.cps", 404, "not here",
			[](Client& c) {
				// Preset to 9, so the 0 below shows that a failed download writes the length.
				int length = 9;
				unsigned char* data = c.GetSaveDataRaw(1001, 0, length);
				EXPECT_EQ(length, 0);
				std::free(data);
				return data ? RequestOk : RequestFailure;
			},
			RequestFailure, ""},
	};
	for (const Case& c : cases)
	{
		// Several rows share a path, so each starts from a reset server with its own canned
		// answer. The client is kept, so rows expecting an empty error also show that the previous
		// row's text is gone.
		server->Reset();
		server->Serve(c.path, c.status, c.body);
		EXPECT_EQ(c.request(client), c.result) << c.path << " " << c.body;
		EXPECT_EQ(client.GetLastError(), c.lastError) << c.path << " " << c.body;
	}

	// A transport failure reports its own status text.
	server->Next("silent");
	// The timeout is shared by all requests, so it is shortened for this one and raised again
	// afterwards, before other tests run.
	http_set_timeout(300);
	EXPECT_EQ(client.ExecVote(1001, 1), RequestFailure);
	EXPECT_EQ(client.GetLastError(), "Request Timed Out");
	http_set_timeout(15000);
}

TEST_F(ClientRequests, RequestsOnSeveralThreadsAtOnce)
{
	// The session user is replaced while requests read it and write their errors: under
	// ThreadSanitizer this checks the locking; here, that every request got its answer.
	Client client;
	client.SetAuthUser(Alice());
	std::vector<std::thread> threads;
	std::vector<int> results(6, -1);
	// Each thread gets its own copy of t, as the loop changes the original, and writes only its
	// own element of results, which therefore needs no lock. Everything else is captured by
	// reference, so the threads must be joined before the test returns.
	for (int t = 0; t < 6; t++)
		threads.emplace_back([&, t] {
			if (t % 2)
			{
				int total = 0;
				OwnedList(client.SearchSaves(0, 20, "", "", "", total));
				results[t] = total;
			}
			else
			{
				std::unique_ptr<SaveInfo> save(client.GetSave(999, 0));
				results[t] = save ? 0 : 1;
			}
		});
	for (int i = 0; i < 20; i++)
		client.SetAuthUser(i % 2 ? Alice() : Bob());
	for (std::thread& thread : threads)
		thread.join();
	// Read only after the joins. Odd threads expect the 2 saves of the plain search, whichever
	// user was set at the time; even threads expect 1, meaning that save 999 was not found.
	for (int t = 0; t < 6; t++)
		EXPECT_EQ(results[t], t % 2 ? 2 : 1) << t;
}
