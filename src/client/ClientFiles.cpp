// Whole-file helpers for local saves, screenshots and scripts.

#include "client/Client.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <exception>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace
{
// Moves whole files between disk and memory, creates folders and lists their contents. The
// WriteFile overloads differ only in byte type and argument order and share one template that
// replaces the old contents. Reading goes through a C file handle, which this closer shuts on
// every way out, including an exception while the buffer grows. Nothing here keeps state between
// calls.
struct FileCloser
{
	void operator()(FILE* file) const
	{
		std::fclose(file);
	}
};

template <typename Byte>
void WriteBytes(const std::vector<Byte>& bytes, const std::string& path)
{
	try
	{
		std::ofstream out(path, std::ios::binary | std::ios::trunc);
		if (out)
			out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	}
	catch (const std::exception& e)
	{
		std::fprintf(stderr, "WriteFile:%s\n", e.what());
		throw;
	}
}

// The extension test: the first occurrence of the extension ends the path.
bool EndsWithFirst(const std::string& path, const std::string& extension)
{
	// With ".cps", "saves/1.cps" is found at 7 and 7 + 4 equals its size 11, so it fits;
	// "a.cps.cps" is found at 1 and 5 is not 9, so it does not.
	size_t const at = path.find(extension);
	return at != std::string::npos && at + extension.size() == path.size();
}
}

bool Client::FileExists(const std::string& path)
{
	return bool(std::ifstream(path, std::ios::binary));
}

std::vector<unsigned char> Client::ReadFile(const std::string& path)
{
	std::vector<unsigned char> bytes;
	try
	{
		// Read to the end rather than trusting a size: a folder or a special file gives
		// nothing or what it holds, never a bogus length.
		std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
		if (!file)
			return bytes;
		unsigned char chunk[65536];
		size_t got;
		// A return of 0 means either the end or a read error, so ferror has to tell them apart
		// below.
		while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
			bytes.insert(bytes.end(), chunk, chunk + got);
		// A partly read file is dropped, so the caller gets the whole contents or nothing. An
		// empty result can therefore also mean an empty or missing file.
		if (std::ferror(file.get()))
			bytes.clear();
	}
	catch (const std::exception& e)
	{
		std::fprintf(stderr, "Readfile: %s\n", e.what());
		throw;
	}
	return bytes;
}

void Client::WriteFile(const std::vector<unsigned char>& bytes, const std::string& path)
{
	WriteBytes(bytes, path);
}

void Client::WriteFile(const std::vector<char>& bytes, const std::string& path)
{
	WriteBytes(bytes, path);
}

void Client::WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
	WriteBytes(bytes, path);
}

int Client::MakeDirectory(const std::string& path)
{
	// Gives 0 on success and -1 on failure, which includes a folder that already exists.
	return mkdir(path.c_str(), 0755);
}

std::vector<std::string> Client::DirectorySearch(const std::string& directory, const std::string& search,
	const std::string& extension)
{
	return DirectorySearch(directory, search, std::vector<std::string>{extension});
}

std::vector<std::string> Client::DirectorySearch(const std::string& directory, const std::string& search,
	const std::vector<std::string>& extensions)
{
	std::vector<std::string> paths;
	DIR* folder = opendir(directory.c_str());
	if (!folder)
	{
		std::printf("Unable to open directory\n");
		return paths;
	}
	while (const dirent* entry = readdir(folder))
	{
		std::string const name = entry->d_name;
		// Skips "." and "..", and with them any name under five characters.
		if (name.size() < 5)
			continue;
		// No separator is added, so the directory must end with one: "saves/" and "1.cps" give
		// "saves/1.cps".
		std::string const path = directory + name;
		// An empty list of extensions accepts any file.
		bool const extensionFits = extensions.empty() ||
			std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return EndsWithFirst(path, e); });
		if (extensionFits && (search.empty() || path.find(search) != std::string::npos))
			paths.push_back(path);
	}
	closedir(folder);
	return paths;
}
