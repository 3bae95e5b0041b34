/*
 * Compiles the pattern afresh for every match, so frequent callers pay that cost each time.
 */
#include "common/Regex.h"

#include <regex.h>

int regex_match(const char* text, const char* pattern)
{
	if (!text || !pattern)
		return 1;
	regex_t compiled;
	if (regcomp(&compiled, pattern, 0) != 0)
		return 1;
	int result = regexec(&compiled, text, 0, nullptr, 0);
	regfree(&compiled);
	return result;
}
