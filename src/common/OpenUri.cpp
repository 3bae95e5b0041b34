#include "common/OpenUri.h"

#include <cctype>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fenmoss
{
namespace
{
UriLauncher& Launcher()
{
	static UriLauncher launcher;
	return launcher;
}

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
	size_t i = 0;
	for (; prefix[i]; ++i)
		if (i >= s.size() || std::tolower((unsigned char)s[i]) != prefix[i])
			return false;
	return true;
}

// A relative path to an existing regular file that cannot climb out of the
// working directory, by ".." or by a symbolic link.
bool IsOwnFile(const std::string& path)
{
	if (path.empty() || path[0] == '/' || path[0] == '-' || path.find(':') != std::string::npos)
		return false;
	size_t start = 0;
	while (start <= path.size())
	{
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		if (path.compare(start, end - start, "..") == 0 && end - start == 2)
			return false;
		start = end + 1;
	}
	// Links inside the folder may point anywhere: only where the path really leads counts.
	char* const resolved = realpath(path.c_str(), nullptr);
	char* const folder = realpath(".", nullptr);
	bool inside = false;
	if (resolved && folder)
	{
		const std::string f(folder), r(resolved);
		const std::string prefix = f == "/" ? f : f + "/";
		inside = r.size() > prefix.size() && r.compare(0, prefix.size(), prefix) == 0;
	}
	struct stat st;
	inside = inside && stat(resolved, &st) == 0 && S_ISREG(st.st_mode);
	std::free(resolved);
	std::free(folder);
	return inside;
}

void Launch(const std::string& uri)
{
	// Double fork: the grandchild runs the handler and is reaped by init, so no
	// zombie is left behind and the caller never waits on the handler.
	pid_t child = fork();
	if (child < 0)
		return;
	if (child == 0)
	{
		if (fork() == 0)
		{
			char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(uri.c_str()), nullptr};
			execvp("xdg-open", argv);
		}
		_exit(0);
	}
	int status;
	waitpid(child, &status, 0);
}
}

bool IsOpenableUri(const std::string& uri)
{
	for (unsigned char c : uri)
		if (c < 0x20 || c == 0x7F)
			return false;
	if (StartsWithNoCase(uri, "http://") || StartsWithNoCase(uri, "https://"))
		return true;
	return IsOwnFile(uri);
}

void open_uri(const std::string& uri)
{
	if (!IsOpenableUri(uri))
		return;
	if (Launcher())
		Launcher()(uri);
	else
		Launch(uri);
}

void SetUriLauncher(UriLauncher launcher)
{
	Launcher() = std::move(launcher);
}
}
