#pragma once

#include "client/Task.h"

#include <string>
#include <vector>

class SaveFile;

// Lists the ".cps" files of a folder whose path holds the search text and reads each
// into a SaveFile, on the task's thread. Files that cannot be read or parsed are left
// out. The list is handed over: whoever takes it deletes the files; files never taken
// go with the task.
class LoadFilesTask : public Task
{
	std::string directory; // with its trailing "/"
	std::string search;
	std::vector<SaveFile*> saveFiles;

protected:
	bool DoWork() override;

public:
	LoadFilesTask(std::string directory, std::string search);
	~LoadFilesTask() override;
	// Once the task is done: the files, in the folder's order, now the caller's.
	std::vector<SaveFile*> TakeSaveFiles();

	// The name shown for a path: after the last "/" (unless it ends the path), cut
	// before the last ".".
	static std::string DisplayName(const std::string& path);
};
