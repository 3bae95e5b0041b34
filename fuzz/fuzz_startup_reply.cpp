// The save server's start-up reply under hostile input: it never throws, and an
// offered update is always newer than the running version and of a numbered channel.

#include <cstdint>
#include <string>

#include "client/StartupReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (1u << 20))
		return 0;
	StartupReply const reply = ReadStartupReply(std::string(reinterpret_cast<const char*>(data), size));
	if (!reply.read && (reply.session || reply.updateAvailable || !reply.message.empty()))
		__builtin_trap();
	if (reply.updateAvailable &&
		(!IsNewerVersion(reply.update.Major, reply.update.Minor, reply.update.Build) || reply.update.Time != 0 ||
			(reply.update.Type != UpdateInfo::Stable && reply.update.Type != UpdateInfo::Beta)))
		__builtin_trap();
	return 0;
}
