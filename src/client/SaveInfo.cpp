/*
 * Builds, copies and destroys a save record and replaces the GameSave it owns. Both constructors
 * leave that pointer null, so a save arrives only through SetGameSave or a copy.
 */
#include "client/SaveInfo.h"

#include "client/GameSave.h"

#include <utility>

// The short form leaves the rest at the header's defaults, such as vote 0 and published true.
SaveInfo::SaveInfo(int id, int date, int votesUp, int votesDown, std::string userName, std::string name)
	: id(id), date(date), votesUp(votesUp), votesDown(votesDown), userName(std::move(userName)), name(std::move(name))
{
}

SaveInfo::SaveInfo(int id, int date, int votesUp, int votesDown, int vote, std::string userName, std::string name,
	std::string description, bool published, std::list<std::string> tags)
	: id(id), date(date), votesUp(votesUp), votesDown(votesDown), userName(std::move(userName)), name(std::move(name)),
	  description(std::move(description)), tags(std::move(tags)), vote(vote), published(published)
{
}

// Duplicates the GameSave because both records will delete theirs. A member added to the class
// must be listed here too, or copies silently get its default.
SaveInfo::SaveInfo(const SaveInfo& other)
	: id(other.id), date(other.date), votesUp(other.votesUp), votesDown(other.votesDown), Favourite(other.Favourite),
	  Comments(other.Comments), Views(other.Views), version(other.version),
	  gameSave(other.gameSave ? new GameSave(*other.gameSave) : nullptr), userName(other.userName), name(other.name),
	  description(other.description), tags(other.tags), vote(other.vote), published(other.published)
{
}

SaveInfo::~SaveInfo()
{
	delete gameSave;
}

void SaveInfo::SetGameSave(GameSave* save)
{
	// Passing the pointer already held keeps it alive.
	if (save != gameSave)
		delete gameSave;
	gameSave = save;
}
