#pragma once

#include <string>

#include "client/UpdateInfo.h"

// What the save server's start-up reply ("/Startup.json") says. Members that are
// missing or of another kind read as false, 0 or empty text.
struct StartupReply
{
	bool read = false;       // the body was one JSON object; nothing else holds otherwise
	bool session = false;    // the session sent with the request is still valid
	std::string message;     // the message of the day
	bool updateAvailable = false;
	UpdateInfo update;       // the newest offer newer than the running version: a newer Beta over a newer Stable
};

// Never throws: a body that is no JSON object gives read = false.
StartupReply ReadStartupReply(const std::string& body);

// Whether a server's version is newer than the running one.
bool IsNewerVersion(int major, int minor, int build);
