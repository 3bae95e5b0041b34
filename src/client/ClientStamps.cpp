// The stamp store: one save file per stamp in "stamps/", and the index that orders them.

#include "client/Client.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <iterator>

#include "client/AtomicFile.h"
#include "client/FileEncoding.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/StampIndex.h"

namespace
{
const char StampFolder[] = "stamps";
const char StampIndexFile[] = "stamps/stamps.def";
const char StampExtension[] = ".stm";

uint32_t CalendarSeconds()
{
	return uint32_t(std::time(nullptr));
}

Client::SecondsSource stampClock = CalendarSeconds;

std::string StampPath(const std::string& id)
{
	return std::string(StampFolder) + "/" + id + StampExtension;
}
}

void Client::SetStampClock(SecondsSource source)
{
	stampClock = source ? source : CalendarSeconds;
}

void Client::LoadStamps()
{
	stampIDs = read_stamp_index(ReadFile(StampIndexFile));
}

std::string Client::AddStamp(GameSave* save)
{
	std::vector<uint8_t> const bytes = save ? save->ToBytes() : std::vector<uint8_t>();
	if (bytes.empty())
		return std::string(); // nothing to keep
	std::string const id = NextStampID();
	MakeDirectory(StampFolder);
	write_file_atomically(StampPath(id), bytes.data(), bytes.size(), 0644, false);
	ListStamp(id);
	return id;
}

void Client::AddStampWhenEncoded(std::unique_ptr<GameSave> save)
{
	// The id is taken now, so stamps keep the order and the second they were made in;
	// the id joins the list only with its file.
	// The worker writes the stamp's own file too (a new name, which nothing else
	// touches); the list and the index stay on the main thread.
	std::string const id = NextStampID();
	auto write = [path = StampPath(id)](const std::vector<uint8_t>& bytes) {
		MakeDirectory(StampFolder);
		return write_file_atomically(path, bytes.data(), bytes.size(), 0644, false);
	};
	WriteWhenEncoded(FileEncoding::OfSave(std::move(save), write), [this, id](std::vector<uint8_t>& bytes) {
		if (!bytes.empty())
			ListStamp(id);
	});
}

std::string Client::NextStampID()
{
	// Stamps made in one second count up; after 256 of them the id borrows the next
	// second, and an id whose file exists already (from an earlier run) is passed over,
	// so no stamp is ever written over another.
	uint32_t const now = stampClock();
	if (now > lastStampTime)
	{
		lastStampTime = now;
		lastStampName = 0;
	}
	else
		lastStampName++;
	std::string id;
	for (;;)
	{
		if (lastStampName > 0xff)
		{
			lastStampTime++;
			lastStampName = 0;
		}
		id = stamp_id(lastStampTime, lastStampName);
		if (!FileExists(StampPath(id)))
			break;
		lastStampName++;
	}
	return id;
}

void Client::ListStamp(const std::string& id)
{
	stampIDs.push_front(id);
	WriteStamps();
}

SaveFile* Client::GetStamp(const std::string& id)
{
	std::string const path = StampPath(id);
	if (!is_stamp_id(id) || !FileExists(path))
		return nullptr;
	auto file = new SaveFile(id);
	try
	{
		file->SetGameSave(new GameSave(ReadFile(path)));
	}
	catch (const ParseException& e)
	{
		std::fprintf(stderr, "Client: Invalid stamp file, %s %s\n", id.c_str(), e.what());
	}
	return file;
}

void Client::DeleteStamp(const std::string& id)
{
	auto found = std::find(stampIDs.begin(), stampIDs.end(), id);
	if (found != stampIDs.end())
	{
		std::remove(StampPath(id).c_str());
		stampIDs.erase(found);
	}
	WriteStamps();
}

void Client::MoveStampToFront(const std::string& id)
{
	auto found = std::find(stampIDs.begin(), stampIDs.end(), id);
	if (found == stampIDs.end())
		return;
	stampIDs.splice(stampIDs.begin(), stampIDs, found);
	WriteStamps();
}

void Client::RescanStamps()
{
	DIR* folder = opendir(StampFolder);
	if (!folder)
		return;
	std::vector<std::string> ids;
	while (const dirent* entry = readdir(folder))
	{
		std::string const name = entry->d_name;
		std::string const id = name.substr(0, 10);
		if (name.size() == 14 && name.compare(10, 4, StampExtension) == 0 && is_stamp_id(id))
			ids.push_back(id);
	}
	closedir(folder);
	std::sort(ids.begin(), ids.end(), std::greater<>());
	stampIDs.assign(ids.begin(), ids.end());
	WriteStamps();
}

std::vector<std::string> Client::GetStamps(int start, int count) const
{
	int const size = int(stampIDs.size());
	if (start < 0 || count <= 0 || start >= size)
		return {};
	count = std::min(count, size - start);
	auto first = std::next(stampIDs.begin(), start);
	return std::vector<std::string>(first, std::next(first, count));
}

int Client::GetStampsCount() const
{
	return int(stampIDs.size());
}

void Client::WriteStamps()
{
	MakeDirectory(StampFolder);
	std::vector<unsigned char> const bytes = stamp_index_bytes(stampIDs);
	write_file_atomically(StampIndexFile, bytes.data(), bytes.size(), 0644);
}
