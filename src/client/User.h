#pragma once

#include <string>
#include <utility>

// The signed-in user of the save server; ID 0 means nobody is signed in.
class User
{
public:
	// Values of Elevation.
	enum
	{
		ElevationAdmin = 0,     // "Admin"
		ElevationModerator = 1, // "Mod"
		ElevationNone = 2,      // "None", every other text
	};

	int ID;                    // server's user id; 0 = nobody
	std::string Username;      // as typed at sign-in
	std::string SessionID;     // sent as "X-Auth-Session-Key"
	std::string SessionKey;    // sent as "&Key=" on requests that change a save
	int Elevation;             // the user's rights on the server: one of the values above

	User(int id, std::string username)
		: ID(id), Username(std::move(username)), Elevation(ElevationNone)
	{
	}
	User(const User&) = default;
	User& operator=(const User&) = default;
	~User() = default;
};
