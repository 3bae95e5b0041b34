/*
 * Milliseconds asks a replaceable source, at first the steady clock, whose values count from an
 * arbitrary start; setting null restores it.
 */
#include "common/Clock.h"

#include <chrono>

namespace fenmoss
{
namespace
{
uint64_t SteadyMilliseconds()
{
	using namespace std::chrono;
	return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MillisecondSource source = SteadyMilliseconds;
}

uint64_t Milliseconds()
{
	return source();
}

void SetMillisecondSource(MillisecondSource s)
{
	source = s ? s : SteadyMilliseconds;
}
}
