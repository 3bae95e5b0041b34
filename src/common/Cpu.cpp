/*
 * Asks CPUID for leaf 1 and counts a processor without that leaf as lacking SSE2.
 */
#include "common/Cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

bool cpu_lacks_sse2()
{
#if defined(__x86_64__) || defined(__i386__)
	unsigned eax, ebx, ecx, edx;
	if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
		return true;
	return !(edx & (1u << 26));
#else
	return false;
#endif
}
