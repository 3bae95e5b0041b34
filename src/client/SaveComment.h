#pragma once

#include <string>
#include <utility>

// One comment under an online save.
class SaveComment
{
public:
	int authorID;
	std::string authorName; // as the server formats it
	std::string comment;

	SaveComment(int authorID, std::string authorName, std::string comment)
		: authorID(authorID), authorName(std::move(authorName)), comment(std::move(comment))
	{
	}
};
