/*
 * Exercises the Client's helpers for local files, each test in the working directory that the
 * TempFolder fixture provides. Files are written and read whole, and failures show up as empty
 * results, nonzero codes or no effect rather than as exceptions. The directory search is checked
 * for its filters and for the plain way it joins folder and name. The last test registers the file
 * types from an awkwardly named directory and reads the generated entry and package files back.
 */
#include "client/Client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempFolder.h"

namespace
{
using LocalFiles = TempFolder;

// A directory lists its entries in no guaranteed order, so results are sorted before they are
// compared.
std::vector<std::string> Sorted(std::vector<std::string> paths)
{
	std::sort(paths.begin(), paths.end());
	return paths;
}
}

TEST_F(LocalFiles, WholeFileReadAndWrite)
{
	// The zero byte, 255 and both line-end characters would expose handling as a C string or a
	// text-mode conversion.
	std::vector<unsigned char> const bytes = {0, 1, 2, 255, '\n', '\r'};
	Client::WriteFile(bytes, "a.bin");
	EXPECT_TRUE(Client::FileExists("a.bin"));
	EXPECT_EQ(Client::ReadFile("a.bin"), bytes);
	Client::WriteFile(std::vector<char>{'x'}, "a.bin"); // truncates
	EXPECT_EQ(Client::ReadFile("a.bin"), (std::vector<unsigned char>{'x'}));
	Client::WriteFile("b.bin", bytes);
	EXPECT_EQ(Client::ReadFile("b.bin"), bytes);

	EXPECT_FALSE(Client::FileExists("missing"));
	EXPECT_TRUE(Client::ReadFile("missing").empty());
	Client::WriteFile(bytes, "no/such/folder/c.bin"); // nothing happens
	EXPECT_FALSE(Client::FileExists("no/such/folder/c.bin"));

	EXPECT_EQ(Client::MakeDirectory("Saves"), 0);
	// Creating a folder that already exists counts as a failure.
	EXPECT_NE(Client::MakeDirectory("Saves"), 0);
	EXPECT_TRUE(Client::ReadFile("Saves").empty()); // a folder reads as nothing
}

TEST_F(LocalFiles, DirectorySearch)
{
	std::filesystem::create_directory("Saves");
	for (const char* name : {"a.cps", "a.cps.bak", "abc.cps", "xabcx.stm", "b.cps.cps", "c.txt", "cps"})
		Write(std::filesystem::path("Saves") / name, "");
	// The extension has to end the name, which rules out "a.cps.bak", and "b.cps.cps" is not
	// returned either.
	EXPECT_EQ(Sorted(Client::DirectorySearch("Saves/", "", ".cps")), (std::vector<std::string>{"Saves/a.cps", "Saves/abc.cps"}));
	// An empty extension list lets every extension through, and the search text may stand anywhere
	// in the name.
	EXPECT_EQ(Sorted(Client::DirectorySearch("Saves/", "abc", std::vector<std::string>{})),
		(std::vector<std::string>{"Saves/abc.cps", "Saves/xabcx.stm"}));
	EXPECT_EQ(Sorted(Client::DirectorySearch("Saves/", "", std::vector<std::string>{".stm", ".txt"})),
		(std::vector<std::string>{"Saves/c.txt", "Saves/xabcx.stm"}));
	// No separator is added; names shorter than 5 characters (".", "..", "cps") are dropped.
	std::vector<std::string> const joined = Client::DirectorySearch("Saves", "", std::vector<std::string>{});
	EXPECT_EQ(joined.size(), 6u);
	EXPECT_NE(std::find(joined.begin(), joined.end(), "Savesa.cps"), joined.end());
	// Folders are listed like files, and a name of exactly five characters is long enough.
	EXPECT_EQ(Client::DirectorySearch("./", "Saves", std::vector<std::string>{}), (std::vector<std::string>{"./Saves"}));

	testing::internal::CaptureStdout();
	EXPECT_TRUE(Client::DirectorySearch("missing/", "", ".cps").empty());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to open directory\n");
}

TEST_F(LocalFiles, FileTypesGoToTheUsersDataFolder)
{
	// The folder name holds the characters that are special in an Exec line. It must be the
	// current directory before the registration, because the entry records that directory after
	// ddir.
	std::filesystem::create_directory("my \"$dir`\\ 100%");
	std::filesystem::current_path("my \"$dir`\\ 100%");
	ASSERT_TRUE(Client::RegisterFileTypes());
	std::filesystem::path const data = folder / "home/data";
	std::string const entry = Read(data / "applications/fenmoss-save.desktop");
	std::string const package = Read(data / "mime/packages/fenmoss-save.xml");
	std::string const executable = std::filesystem::read_symlink("/proc/self/exe").string();
	EXPECT_NE(entry.find("MimeType=application/x-fenmoss-save;\n"), std::string::npos);
	// Exec quoting first escapes ", `, $ and \ and doubles %, then the entry's own
	// string escape doubles every backslash again.
	std::string const directory = (folder / "my \\\\\"\\\\$dir\\\\`\\\\\\\\ 100%%").string();
	// For example, $ becomes \$ and then \\$, while a single backslash becomes two and then four.
	EXPECT_NE(entry.find("Exec=\"" + executable + "\" open %f ddir \"" + directory + "\"\n"), std::string::npos) << entry;
	EXPECT_NE(package.find("<glob pattern=\"*.cps\"/>"), std::string::npos);
	EXPECT_NE(package.find("<glob pattern=\"*.stm\"/>"), std::string::npos);
	EXPECT_NE(package.find("<comment>Fenmoss Save</comment>"), std::string::npos);
}
