#pragma once

namespace fenmoss
{
// Flush denormal results to zero and read denormal inputs as zero on this thread.
// The simulation's single-precision results assume this mode; call it first in
// every entry point (the program, the test main, worker threads).
void SetFlushToZero();
}
