#pragma once

#include <cstdint>

namespace fenmoss
{
// Monotonic milliseconds since an arbitrary start. Where the program asks for a
// millisecond tick or processor clock, it asks this; tests may replace the source.
uint64_t Milliseconds();

using MillisecondSource = uint64_t (*)();
// Replaces the clock (null restores the steady clock). Not thread-safe; for tests.
void SetMillisecondSource(MillisecondSource source);
}
