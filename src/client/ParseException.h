#pragma once

#include <exception>
#include <string>

// What every save reader throws: a message for the user and a result code.
class ParseException : public std::exception
{
public:
	// Result codes.
	enum Code
	{
		Corrupt = 1,           // corrupt or unknown data
		WrongVersion = 2,      // a save from a newer version
		InvalidDimensions = 3, // cell size or dimensions out of range
		OutOfMemory = 4,       // no memory for the decompressed data
	};

	std::string message;
	int result;

	ParseException(int result, std::string message) : message(std::move(message)), result(result)
	{
	}
	ParseException(const ParseException&) = default;
	~ParseException() override = default;

	const char* what() const noexcept override
	{
		return message.c_str();
	}
};
