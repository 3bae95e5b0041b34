#pragma once

#include "DialogFixture.h"
#include "Polling.h"

#include "client/GameSave.h"
#include "client/ThumbnailBroker.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// A dialog test in a fresh working directory, with the program's thumbnail broker.
struct SaveDialogTest : DialogTest
{
	std::filesystem::path folder, previous;
	ui::Window* under = nullptr; // the screen the dialogs open over

	void SetUp() override
	{
		DialogTest::SetUp();
		previous = std::filesystem::current_path();
		std::string pattern = (std::filesystem::temp_directory_path() / "fenmoss-dialog-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		folder = pattern;
		std::filesystem::current_path(folder);
		ThumbnailBroker::Instance(); // the tiles ask it once it exists
		under = Make<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(under);
	}
	void TearDown() override
	{
		DialogTest::TearDown();
		Flush(); // nothing left over for the next test's listeners
		std::filesystem::current_path(previous);
		std::filesystem::remove_all(folder);
	}

	static void Flush() { ThumbnailBroker::Instance().FlushThumbnails(); }
	// Flushes the broker until done holds (bounded, so a fault fails instead of hanging).
	template<typename F>
	static bool FlushUntil(F done)
	{
		return PollUntil(done, [] { Flush(); }, std::chrono::milliseconds(2));
	}

	// A save of the whole world (153 x 96 cells) or of a small area.
	static std::vector<unsigned char> SaveBytes(int cellsWide = 4, int cellsHigh = 4)
	{
		GameSave save(cellsWide, cellsHigh);
		return save.ToBytes();
	}
	static void Write(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
	{
		std::filesystem::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	}
	static std::string Read(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}
	void Type(const std::string& text)
	{
		for (char c : text)
			engine.HandleKeyPress(c, uint16_t(c), false, false, false);
	}
};
