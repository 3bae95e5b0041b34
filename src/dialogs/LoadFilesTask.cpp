/*
 * Fills a list of saves on the worker and hands it over once through TakeSaveFiles, after which
 * the destructor has nothing left to delete.
 */
#include "dialogs/LoadFilesTask.h"

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"

#include <exception>
#include <memory>
#include <utility>

LoadFilesTask::LoadFilesTask(std::string directory, std::string search)
	: directory(std::move(directory)), search(std::move(search))
{
}

LoadFilesTask::~LoadFilesTask()
{
	Wait(); // the list is filled on the worker
	for (SaveFile* file : saveFiles)
		delete file;
}

std::vector<SaveFile*> LoadFilesTask::TakeSaveFiles()
{
	return std::exchange(saveFiles, {});
}

std::string LoadFilesTask::DisplayName(const std::string& path)
{
	std::string name = path;
	const size_t slash = name.rfind('/');
	if (slash != std::string::npos && slash + 1 < name.size())
		name = name.substr(slash + 1);
	// Only the last dot counts: "Saves/a.b.cps" becomes "a.b". A name without a dot stays whole.
	const size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name = name.substr(0, dot);
	return name;
}

bool LoadFilesTask::DoWork()
{
	const std::vector<std::string> paths = Client::DirectorySearch(directory, search, ".cps");
	SetProgress(-1);
	for (const std::string& path : paths)
	{
		try
		{
			// Held by a unique_ptr until it is in the list, so a file whose reading or parsing
			// throws is freed and leaves no entry behind.
			auto file = std::make_unique<SaveFile>(path);
			file->SetGameSave(new GameSave(Client::ReadFile(path)));
			file->SetDisplayName(DisplayName(path));
			saveFiles.push_back(file.release());
		}
		catch (const std::exception&)
		{
			// A damaged or foreign file: the others still show.
		}
	}
	return true;
}
