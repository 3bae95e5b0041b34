#include "app/ExecutablePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
TEST(ExecutablePath, IsTheRunningProgramsFullPath)
{
	const std::string path = executable_path();
	ASSERT_FALSE(path.empty());
	EXPECT_EQ(path.front(), '/');
	EXPECT_EQ(fs::path(path).filename(), "app_tests");
	EXPECT_TRUE(fs::exists(path) && fs::equivalent(path, "/proc/self/exe")) << path;
}

TEST(ExecutablePath, LongPathsComeWhole)
{
	if (std::getenv("FENMOSS_LONG_PATH_CHILD"))
		GTEST_SKIP() << "the copy runs only the first test";
	// A copy of this program under a folder name far longer than the first guess
	// of 64 bytes runs the first test again.
	const fs::path dir = fs::temp_directory_path() / ("fenmoss-executable-path-" + std::string(150, 'x') + "-" + std::to_string(getpid()));
	fs::create_directories(dir);
	const fs::path copy = dir / "app_tests";
	fs::copy_file(executable_path(), copy);
	const std::string command = "FENMOSS_LONG_PATH_CHILD=1 '" + copy.string() +
	                            "' --gtest_filter=ExecutablePath.IsTheRunningProgramsFullPath >/dev/null 2>&1";
	EXPECT_EQ(std::system(command.c_str()), 0);
	fs::remove_all(dir);
}
}
