// The legacy "PSv" and "fuC" reader under hostile input (input form in SaveFuzzInput.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "SaveFuzzCheck.h"
#include "SaveFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	save_fuzz::Initialise();
	// The "Parsing" line of every input would drown the fuzzer's own output.
	if (!std::freopen("/dev/null", "w", stdout))
		return 0;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (4u << 20))
		return 0;
	std::vector<uint8_t> file;
	if (!save_fuzz::LegacyFile(data, size, file) || file.empty() || (file[0] != 'P' && file[0] != 'f'))
		return 0;
	save_fuzz::Check(file);
	return 0;
}
