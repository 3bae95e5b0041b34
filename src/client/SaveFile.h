/*
 * Keeps two names and two owning raw pointers, either of which may be null. The setters take
 * ownership while the getters only lend, so a fetched pointer dies with the SaveFile or when a
 * different one is set.
 */
#pragma once

#include <string>
#include <utility>

class GameSave;
class Thumbnail;

// A save or stamp on the local disk; owns its GameSave and its picture.
class SaveFile
{
	Thumbnail* thumbnail = nullptr;
	GameSave* gameSave = nullptr;
	std::string filename;
	std::string displayName;

public:
	explicit SaveFile(std::string filename);
	SaveFile(const SaveFile& other);
	// Assigning memberwise would leave two owners of one pointer.
	SaveFile& operator=(const SaveFile&) = delete;
	virtual ~SaveFile();

	GameSave* GetGameSave() const { return gameSave; }
	void SetGameSave(GameSave* save);
	Thumbnail* GetThumbnail() const { return thumbnail; }
	void SetThumbnail(Thumbnail* picture);
	std::string GetFileName() const { return filename; }
	void SetFileName(std::string name) { filename = std::move(name); }
	std::string GetDisplayName() const { return displayName; }
	void SetDisplayName(std::string name) { displayName = std::move(name); }
};
