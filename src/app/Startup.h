#pragma once

#include <map>
#include <string>

class Client;
class GameController;

// The command line as read: nine keys, each present. "nohud", "sound", "kiosk" and "scripts"
// are "true" or "false"; "scale", "proxy", "open", "ddir" and "fmsave" the text given, or empty.
using ArgumentMap = std::map<std::string, std::string>;
ArgumentMap parse_arguments(int argc, char** argv);

// Changes the working directory to "ddir" when given (a failure leaves it); before anything
// touches a file, so every relative path resolves there.
void EnterWorkingDirectory(const ArgumentMap& arguments);

// What the window starts with, from the preferences and the command line.
struct StartupSettings
{
	int scale = 1;          // 1 or 2
	bool fullscreen = false;
	std::string proxy;      // empty: direct connections
};
// Reads "Scale", "Fullscreen" and "Proxy", stores what the arguments change ("scale:" as
// given, "kiosk" as lasting full screen), and forces the scale to 1 unless it is 1 or 2.
StartupSettings ApplyArguments(const ArgumentMap& arguments, Client& client);

// A local save given with "open"; a failure shows an error message and loads nothing.
void OpenStartupFile(GameController& controller, const std::string& path);
// A save link given with "fmsave"; a link not beginning "fmsave:" is ignored, any other
// failure shows "Invalid save link".
void OpenStartupLink(GameController& controller, Client& client, const std::string& link);
