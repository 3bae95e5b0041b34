/*
 * Builds the new file beside the target, which keeps the rename within one folder. A failure at a
 * later step removes the temporary file.
 */
#include "client/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// write may take fewer bytes than asked: 10 of 25 leaves 15 for the next round. An interrupted
// call is repeated.
bool WriteAll(int fd, const char* data, size_t size)
{
	while (size > 0)
	{
		ssize_t const written = write(fd, data, size);
		if (written < 0)
		{
			if (errno == EINTR)
				continue;
			return false;
		}
		data += written;
		size -= size_t(written);
	}
	return true;
}
}

bool write_file_atomically(const std::string& path, const void* data, size_t size, unsigned int mode, bool durable)
{
	std::string pattern = path + ".XXXXXX";
	std::vector<char> name(pattern.begin(), pattern.end());
	name.push_back('\0');
	int const fd = mkstemp(name.data()); // created 0600, readable only by the user
	if (fd < 0)
		return false;
	bool ok = fchmod(fd, mode_t(mode)) == 0 && WriteAll(fd, static_cast<const char*>(data), size) && (!durable || fsync(fd) == 0);
	// close stands first so that it runs even after a failure.
	ok = close(fd) == 0 && ok;
	if (ok && rename(name.data(), path.c_str()) == 0)
		return true;
	unlink(name.data());
	return false;
}
