// ".cps" and ".stm" files opened from the desktop start this program with "open", the
// file, "ddir" and the working directory of the registration: a desktop entry and a
// shared-mime-info package in the user's data folder. Nothing goes through a shell.

#include "client/Client.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "client/AtomicFile.h"
#include "client/UserFolders.h"

namespace
{
const char MimeType[] = "application/x-fenmoss-save";
const char DesktopFile[] = "fenmoss-save.desktop";
const char MimePackage[] = "fenmoss-save.xml";

std::string ExecutablePath()
{
	char path[PATH_MAX];
	ssize_t const length = readlink("/proc/self/exe", path, sizeof path - 1);
	return length > 0 ? std::string(path, size_t(length)) : std::string();
}

std::string WorkingDirectory()
{
	char path[PATH_MAX];
	return getcwd(path, sizeof path) ? std::string(path) : std::string();
}

// One argument of an Exec line: quoted, with the characters the quoting reserves
// escaped, and "%" doubled so no path reads as a field code.
std::string ExecArgument(const std::string& argument)
{
	std::string quoted = "\"";
	for (char c : argument)
	{
		if (c == '"' || c == '`' || c == '$' || c == '\\')
			quoted += '\\';
		if (c == '%')
			quoted += '%';
		quoted += c;
	}
	return quoted + "\"";
}

// A desktop-entry string value: its own escapes apply before the Exec quoting.
std::string EntryValue(const std::string& text)
{
	std::string value;
	for (char c : text)
	{
		switch (c)
		{
		case '\\': value += "\\\\"; break;
		case '\n': value += "\\n"; break;
		case '\t': value += "\\t"; break;
		case '\r': value += "\\r"; break;
		default: value += c;
		}
	}
	return value;
}

bool WriteText(const std::string& path, const std::string& text)
{
	return write_file_atomically(path, text.data(), text.size(), 0644);
}

// The desktop reads its MIME database only after it is rebuilt; without the tool the
// package still takes effect at the desktop's next rebuild.
void RebuildMimeDatabase(const std::string& mimeFolder)
{
	pid_t const child = fork();
	if (child == 0)
	{
		const char* arguments[] = {"update-mime-database", mimeFolder.c_str(), nullptr};
		execvp(arguments[0], const_cast<char* const*>(arguments));
		_exit(127);
	}
	if (child > 0)
	{
		int status;
		while (waitpid(child, &status, 0) < 0 && errno == EINTR)
		{
		}
	}
}
}

bool Client::RegisterFileTypes()
{
	std::string const executable = ExecutablePath();
	std::string const data = user_data_folder();
	std::string const directory = WorkingDirectory();
	if (executable.empty() || data.empty() || directory.empty())
		return false;
	std::string const applications = data + "/applications";
	std::string const mime = data + "/mime";
	std::string const entry = "[Desktop Entry]\n"
							  "Type=Application\n"
							  "Name=Fenmoss\n"
							  "Comment=Fenmoss Save\n"
							  "Exec=" + EntryValue(ExecArgument(executable) + " open %f ddir " + ExecArgument(directory)) + "\n"
							  "MimeType=" + MimeType + ";\n"
							  "NoDisplay=true\n"
							  "Terminal=false\n";
	std::string const package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
								"<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
								"  <mime-type type=\"" + std::string(MimeType) + "\">\n"
								"    <comment>Fenmoss Save</comment>\n"
								"    <glob pattern=\"*.cps\"/>\n"
								"    <glob pattern=\"*.stm\"/>\n"
								"  </mime-type>\n"
								"</mime-info>\n";
	if (!make_folders(applications, 0700) || !WriteText(applications + "/" + DesktopFile, entry) ||
		!make_folders(mime + "/packages", 0700) || !WriteText(mime + "/packages/" + MimePackage, package))
		return false;
	RebuildMimeDatabase(mime);
	return true;
}
