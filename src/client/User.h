#pragma once

#include <string>
#include <utility>

// The user signed in to the save server; ID 0 is nobody.
class User
{
public:
	enum ElevationLevel
	{
		ElevationAdmin = 0,     // "Admin" in the server's answers and the preferences
		ElevationModerator = 1, // "Mod"
		ElevationNone = 2       // "None"
	};

	int ID;
	std::string Username;
	std::string SessionID;  // empty while signed out
	std::string SessionKey; // empty while signed out
	ElevationLevel Elevation = ElevationNone;

	User(int id, std::string username) : ID(id), Username(std::move(username)) {}
};
