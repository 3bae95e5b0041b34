#include "app/ExecutablePath.h"

#include <unistd.h>

#include <vector>

std::string executable_path()
{
	// readlink does not say whether the name was cut, so a reply that fills the
	// whole buffer is asked again with twice the room.
	std::vector<char> buffer(64);
	for (;;)
	{
		const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (n <= 0)
			return std::string();
		if (size_t(n) < buffer.size())
			return std::string(buffer.data(), size_t(n));
		buffer.assign(buffer.size() * 2, '\0');
	}
}
