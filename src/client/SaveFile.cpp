/*
 * Copies, frees and replaces the two heap objects behind a save on disk.
 */
#include "client/SaveFile.h"

#include "client/GameSave.h"
#include "client/Thumbnail.h"

#include <utility>

SaveFile::SaveFile(std::string name) : filename(name), displayName(std::move(name))
{
}

// A deep copy, since each SaveFile deletes its own objects and shared pointers would be freed
// twice.
SaveFile::SaveFile(const SaveFile& other)
	: thumbnail(other.thumbnail ? new Thumbnail(*other.thumbnail) : nullptr),
	  gameSave(other.gameSave ? new GameSave(*other.gameSave) : nullptr), filename(other.filename),
	  displayName(other.displayName)
{
}

SaveFile::~SaveFile()
{
	delete gameSave;
	delete thumbnail;
}

void SaveFile::SetGameSave(GameSave* save)
{
	// Setting the pointer already held must not delete it.
	if (save != gameSave)
		delete gameSave;
	gameSave = save;
}

void SaveFile::SetThumbnail(Thumbnail* picture)
{
	if (picture != thumbnail)
		delete thumbnail;
	thumbnail = picture;
}
