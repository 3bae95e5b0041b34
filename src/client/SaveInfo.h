/*
 * Holds one online save's ratings, texts, tags and optional GameSave. The setters store what they
 * are given without checks and leave the other fields alone, so SetVote does not move votesUp or
 * votesDown. Only the GameSave pointer needs care: the copy constructor, the destructor and
 * SetGameSave together keep it at one owner.
 */
#pragma once

#include <list>
#include <string>
#include <utility>

class GameSave;

// An online save's record as the server describes it; owns its GameSave once loaded.
class SaveInfo
{
	int id;

public:
	int date;

private:
	int votesUp;
	int votesDown;

public:
	bool Favourite = false;
	int Comments = 0;
	int Views = 0;

private:
	int version = 0;
	// Null until a save is set; callers must allow for that.
	GameSave* gameSave = nullptr;
	std::string userName;
	std::string name;
	std::string description;
	std::list<std::string> tags;
	int vote = 0;
	bool published = true;

public:
	SaveInfo(int id, int date, int votesUp, int votesDown, std::string userName, std::string name);
	SaveInfo(int id, int date, int votesUp, int votesDown, int vote, std::string userName, std::string name,
		std::string description, bool published, std::list<std::string> tags);
	SaveInfo(const SaveInfo& other);
	// Deleted because a memberwise assignment would have two records delete the same GameSave.
	SaveInfo& operator=(const SaveInfo&) = delete;
	~SaveInfo();

	int GetID() const { return id; }
	void SetID(int value) { id = value; }
	int GetVotesUp() const { return votesUp; }
	void SetVotesUp(int value) { votesUp = value; }
	int GetVotesDown() const { return votesDown; }
	void SetVotesDown(int value) { votesDown = value; }
	int GetVote() const { return vote; }
	void SetVote(int value) { vote = value; }
	int GetVersion() const { return version; }
	void SetVersion(int value) { version = value; }
	bool GetPublished() const { return published; }
	void SetPublished(bool value) { published = value; }
	std::string GetUserName() const { return userName; }
	void SetUserName(std::string value) { userName = std::move(value); }
	std::string GetName() const { return name; }
	void SetName(std::string value) { name = std::move(value); }
	std::string GetDescription() const { return description; }
	void SetDescription(std::string value) { description = std::move(value); }
	// Returns a copy, so changing the list affects the record only when it is passed back through
	// SetTags.
	std::list<std::string> GetTags() const { return tags; }
	void SetTags(std::list<std::string> value) { tags = std::move(value); }
	// Lent, not handed over: the caller must not delete it, and it dangles once the record is
	// destroyed or given a different save.
	GameSave* GetGameSave() const { return gameSave; }
	// Deletes the save held so far and takes ownership of the new one (null allowed).
	void SetGameSave(GameSave* save);
};
