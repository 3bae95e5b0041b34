/*
 * Finds per-user base folders from the environment, falling back to the home folder, and creates
 * folder paths.
 */
#include "client/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Home()
{
	const char* home = std::getenv("HOME");
	// A relative HOME counts as unset; with no account entry either, the check below turns it into
	// an empty result.
	if (!home || home[0] != '/')
		if (const passwd* entry = getpwuid(getuid()))
			home = entry->pw_dir;
	return home && home[0] == '/' ? std::string(home) : std::string();
}

std::string BaseFolder(const char* variable, const char* underHome)
{
	if (const char* set = std::getenv(variable); set && set[0] == '/')
		return set;
	std::string const home = Home();
	return home.empty() ? home : home + underHome;
}
}

std::string user_config_folder()
{
	return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string user_data_folder()
{
	return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

bool make_folders(const std::string& folder, unsigned int mode)
{
	if (folder.empty() || folder[0] != '/')
		return false;
	for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
	{
		std::string const part = folder.substr(0, slash);
		// Going from the top, /a/b makes /a and then /a/b. EEXIST also comes up for a plain file,
		// hence the stat at the end.
		if (mkdir(part.c_str(), mode_t(mode)) != 0 && errno != EEXIST)
			return false;
		if (slash == std::string::npos)
			break;
	}
	struct stat info;
	return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
