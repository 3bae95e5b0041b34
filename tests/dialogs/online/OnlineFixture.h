#pragma once

#include "DialogFixture.h"
#include "client/http/Http.h"
#include "client/http/LoopbackServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

// A dialog test in a fresh working directory with a loopback save server.
struct OnlineDialogTest : DialogTest
{
	std::filesystem::path folder, previous;
	std::unique_ptr<LoopbackServer> server;

	void SetUp() override
	{
		DialogTest::SetUp();
		previous = std::filesystem::current_path();
		std::string pattern = (std::filesystem::temp_directory_path() / "fenmoss-online-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		folder = pattern;
		std::filesystem::current_path(folder);
		http_init(nullptr);
		server = std::make_unique<LoopbackServer>();
		ASSERT_TRUE(server->Running());
	}
	void TearDown() override
	{
		server.reset();
		DialogTest::TearDown();
		std::filesystem::current_path(previous);
		std::filesystem::remove_all(folder);
	}
	// Ticks the engine until done holds (bounded, so a fault fails instead of hanging).
	template<typename F>
	bool TickUntil(F done)
	{
		for (int i = 0; i < 3000 && !done(); ++i)
		{
			engine.Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return done();
	}
};
