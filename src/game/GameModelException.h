#pragma once

#include <exception>
#include <string>
#include <utility>

// A failed game model operation, with the text the controller shows.
class GameModelException : public std::exception
{
	std::string message;

public:
	explicit GameModelException(std::string message) : message(std::move(message)) {}
	const char* what() const noexcept override { return message.c_str(); }
};
