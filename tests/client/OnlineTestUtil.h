#pragma once

// What the tests of the Client's server requests share: a loopback server playing
// the save server and the static content server for a whole suite, a fresh working
// directory per test with both hosts pointed at the server, and the fixture's users.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "client/User.h"
#include "client/http/Http.h"
#include "client/http/LoopbackServer.h"

class SaveServerTest : public TempFolder
{
protected:
	static std::unique_ptr<LoopbackServer> server;

	static void SetUpTestSuite() { server = std::make_unique<LoopbackServer>(); }
	static void TearDownTestSuite() { server.reset(); }

	void SetUp() override
	{
		TempFolder::SetUp();
		ASSERT_TRUE(server->Running());
		server->Reset();
		setenv("FENMOSS_SAVE_SERVER", server->Host().c_str(), 1);
		setenv("FENMOSS_STATIC_SERVER", server->Host().c_str(), 1);
		http_init(nullptr);
	}

	void TearDown() override
	{
		http_done();
		TempFolder::TearDown();
	}

	// The fixture's users as the Client holds them once signed in.
	static User Alice()
	{
		User user(5, "alice");
		user.SessionID = "sid-alice";
		user.SessionKey = "key-alice";
		user.Elevation = User::ElevationModerator;
		return user;
	}
	static User Bob()
	{
		User user(6, "bob");
		user.SessionID = "sid-bob";
		user.SessionKey = "key-bob";
		return user;
	}

	// The first line of the last request the server received, without its CR LF.
	static std::string LastRequestLine()
	{
		std::string const raw = server->Request(-1);
		return raw.substr(0, raw.find("\r\n"));
	}
};

inline std::unique_ptr<LoopbackServer> SaveServerTest::server;
