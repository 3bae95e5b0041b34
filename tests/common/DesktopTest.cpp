/*
 * Exercises the clipboard functions both inside the process and through an external helper. SetUp
 * removes DISPLAY, so a test begins in process; FakeXclip writes a shell script named xclip, puts
 * its directory first on PATH and sets DISPLAY, which switches the functions to the helper.
 * TearDown undoes the environment and deletes the files.
 */
#include "common/Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Turns a null result into "<null>" so that a test can tell it from empty text, and frees the
// returned copy.
std::string Pull()
{
	char* t = clipboard_pull_text();
	std::string s = t ? t : "<null>";
	std::free(t);
	return s;
}

// Restores DISPLAY and PATH after each test.
struct Clipboard : testing::Test
{
	std::string display, path;
	bool hadDisplay = false;
	std::string dir;

	void SetUp() override
	{
		const char* d = std::getenv("DISPLAY");
		hadDisplay = d != nullptr;
		display = d ? d : "";
		path = std::getenv("PATH") ? std::getenv("PATH") : "";
		unsetenv("DISPLAY");
	}
	void TearDown() override
	{
		if (hadDisplay)
			setenv("DISPLAY", display.c_str(), 1);
		else
			unsetenv("DISPLAY");
		setenv("PATH", path.c_str(), 1);
		RemoveFake();
	}
	void RemoveFake()
	{
		if (dir.empty())
			return;
		unlink((dir + "/xclip").c_str());
		unlink((dir + "/store").c_str());
		rmdir(dir.c_str());
		dir.clear();
	}
	// A stand-in xclip that keeps the clipboard in a file beside it, alone on PATH.
	void FakeXclip(const std::string& body)
	{
		// Removing the previous script first lets one test install several in turn, as the
		// deadline loop does.
		RemoveFake();
		char tmpl[] = "/tmp/fenmoss-clip-XXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		dir = tmpl;
		std::ofstream(dir + "/xclip") << "#!/bin/sh\nS=\"" << dir << "/store\"\n" << body;
		chmod((dir + "/xclip").c_str(), 0755);
		// The system directories stay on PATH because the scripts need cat, sleep and head.
		setenv("PATH", (dir + ":/bin:/usr/bin").c_str(), 1);
		setenv("DISPLAY", ":99", 1);
	}
};

TEST_F(Clipboard, InProcessRoundTrip)
{
	clipboard_push_text("first");
	EXPECT_EQ(Pull(), "first");
	clipboard_push_text("");
	EXPECT_EQ(Pull(), "");
	clipboard_push_text("line\nbreak");
	clipboard_push_text(nullptr); // nothing changes
	EXPECT_EQ(Pull(), "line\nbreak");
}

TEST_F(Clipboard, DisplayWithoutHelperStaysInProcess)
{
	clipboard_push_text("kept");
	setenv("DISPLAY", ":99", 1);
	setenv("PATH", "/nonexistent", 1);
	EXPECT_EQ(Pull(), "kept");
}

TEST_F(Clipboard, DesktopHelperReceivesAndReturnsTheText)
{
	// The third argument gives the direction: -i stores standard input, -o prints the store. The
	// "$(not run)" in the text would come back changed if a shell expanded it on the way.
	FakeXclip("case \"$3\" in -i) cat > \"$S\";; -o) cat \"$S\";; esac\n");
	clipboard_push_text("to the desktop; $(not run)");
	EXPECT_EQ(Pull(), "to the desktop; $(not run)");
}

TEST_F(Clipboard, HelperWithoutTextGivesEmptyString)
{
	// xclip fails when the clipboard holds no text target (an image only).
	FakeXclip("echo partial; exit 1\n");
	EXPECT_EQ(Pull(), "");
}

// Helpers that hang must not hang the game: the whole exchange ends in time, with failure.
TEST_F(Clipboard, MisbehavingHelpersEndWithinTheDeadline)
{
	struct Case
	{
		const char* name;
		const char* script;
		bool push;
	} const cases[] = {
		{"never reads", "exec sleep 30\n", true},
		{"never writes", "exec sleep 30\n", false},
		{"trickles", "while :; do printf x; sleep 0.2; done\n", false},
		{"reads slowly", "while :; do head -c 1 >/dev/null; sleep 0.2; done\n", true},
	};
	// A mebibyte is more than a pipe holds by default, so a push to a helper that does not read
	// must block; a short text would fit in the pipe.
	const std::string big(1 << 20, 'a');
	for (const Case& c : cases)
	{
		FakeXclip(c.script);
		const auto start = std::chrono::steady_clock::now();
		if (c.push)
			EXPECT_FALSE(clipboard_push_text(big.c_str())) << c.name;
		else
			EXPECT_EQ(Pull(), "") << c.name;
		// The trickling helpers make some progress every 0.2 seconds, so a limit on each single
		// read or write would never expire. The bound is on the total time.
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		EXPECT_LT(seconds, 3.0) << c.name;
	}
}

TEST_F(Clipboard, PushReportsWhetherTheTextArrived)
{
	FakeXclip("case \"$3\" in -i) cat > \"$S\";; -o) cat \"$S\";; esac\n");
	EXPECT_TRUE(clipboard_push_text("whole"));
	EXPECT_EQ(Pull(), "whole");
	FakeXclip("exit 1\n");
	EXPECT_FALSE(clipboard_push_text("refused"));
}
}
