#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Runs each test in a fresh working directory, with the user's configuration and data
// folders inside it, so no test touches the real home folder.
class TempFolder : public testing::Test
{
protected:
	std::filesystem::path folder;
	std::filesystem::path previous;

	void SetUp() override
	{
		previous = std::filesystem::current_path();
		std::string pattern = (std::filesystem::temp_directory_path() / "fenmoss-test-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		folder = pattern;
		std::filesystem::current_path(folder);
		setenv("XDG_CONFIG_HOME", (folder / "home/config").c_str(), 1);
		setenv("XDG_DATA_HOME", (folder / "home/data").c_str(), 1);
		// No test asks a real server: a closed local port unless a test names its own.
		setenv("FENMOSS_SAVE_SERVER", "127.0.0.1:1", 1);
		setenv("FENMOSS_STATIC_SERVER", "127.0.0.1:1", 1);
	}

	void TearDown() override
	{
		std::filesystem::current_path(previous);
		std::error_code ignored;
		std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
		std::filesystem::remove_all(folder, ignored);
	}

	static std::string Read(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	static void Write(const std::filesystem::path& path, const std::string& text)
	{
		std::ofstream(path, std::ios::binary) << text;
	}
};

// While it lives, no file of this process grows beyond the given size: writes fail as
// on a full disk, even for root.
class FullDisk
{
	rlimit saved{};
	void (*savedHandler)(int);

public:
	explicit FullDisk(rlim_t bytes)
	{
		getrlimit(RLIMIT_FSIZE, &saved);
		savedHandler = std::signal(SIGXFSZ, SIG_IGN);
		rlimit limit = saved;
		limit.rlim_cur = bytes;
		setrlimit(RLIMIT_FSIZE, &limit);
	}
	~FullDisk()
	{
		setrlimit(RLIMIT_FSIZE, &saved);
		std::signal(SIGXFSZ, savedHandler);
	}
	FullDisk(const FullDisk&) = delete;
	FullDisk& operator=(const FullDisk&) = delete;
};
