#pragma once

#include "DialogFixture.h"
#include "Polling.h"
#include "client/Client.h"
#include "client/http/Http.h"
#include "ui/Label.h"
#include "client/http/LoopbackServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

// A dialog test in a fresh working directory with the loopback save server. The
// program's Client reads its server hosts once, so one server serves the whole
// binary; each test starts from its fixture world.
struct OnlineDialogTest : DialogTest
{
	std::filesystem::path folder, previous;
	LoopbackServer* server = nullptr;

	static LoopbackServer& SharedServer()
	{
		static std::unique_ptr<LoopbackServer> shared;
		if (!shared)
		{
			// Once: the transport's layer state is written only at start-up, and a closed
			// preview's worker may still be sending when the next test begins.
			http_init(nullptr);
			shared = std::make_unique<LoopbackServer>();
			setenv("FENMOSS_SAVE_SERVER", shared->Host().c_str(), 1);
			setenv("FENMOSS_STATIC_SERVER", shared->Host().c_str(), 1);
		}
		return *shared;
	}

	void SetUp() override
	{
		DialogTest::SetUp();
		previous = std::filesystem::current_path();
		std::string pattern = (std::filesystem::temp_directory_path() / "fenmoss-online-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		folder = pattern;
		std::filesystem::current_path(folder);
		server = &SharedServer();
		ASSERT_TRUE(server->Running());
		server->Reset();
		SignOut();
	}
	void TearDown() override
	{
		DialogTest::TearDown();
		std::filesystem::current_path(previous);
		std::filesystem::remove_all(folder);
	}
	// Signs in to the loopback server as the program does; false when refused.
	static bool SignIn(const std::string& name, const std::string& password)
	{
		User user(0, "");
		Client& client = Client::Instance();
		const bool ok = client.Login(name, password, user) == RequestOk;
		client.SetAuthUser(user);
		return ok;
	}
	static void SignOut() { Client::Instance().SetAuthUser(User(0, "")); }
	// The title and the message of a message window (components 0 and 1).
	static std::pair<std::string, std::string> Message(ui::Window* w)
	{
		if (!w || w->GetComponentCount() < 2)
			return {};
		return {static_cast<ui::Label*>(w->GetComponent(0))->GetText(), static_cast<ui::Label*>(w->GetComponent(1))->GetText()};
	}
	// Ticks the engine until done holds (bounded, so a fault fails instead of hanging).
	template<typename F>
	bool TickUntil(F done)
	{
		return PollUntil(done, [&] { engine.Tick(); }, std::chrono::milliseconds(2));
	}
};
