#include "common/Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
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
		if (!dir.empty())
		{
			unlink((dir + "/xclip").c_str());
			unlink((dir + "/store").c_str());
			rmdir(dir.c_str());
		}
	}
	// A stand-in xclip that keeps the clipboard in a file beside it, alone on PATH.
	void FakeXclip(const std::string& body)
	{
		char tmpl[] = "/tmp/fenmoss-clip-XXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		dir = tmpl;
		std::ofstream(dir + "/xclip") << "#!/bin/sh\nS=\"" << dir << "/store\"\n" << body;
		chmod((dir + "/xclip").c_str(), 0755);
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
}
