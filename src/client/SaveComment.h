#pragma once

#include <string>
#include <utility>

// One comment on an online save, as the server lists it.
class SaveComment
{
public:
	int authorID;           // the server's user id of the author
	std::string authorName; // as the server formats it
	std::string comment;

	SaveComment(int authorID, std::string authorName, std::string comment)
		: authorID(authorID), authorName(std::move(authorName)), comment(std::move(comment))
	{
	}
};
