#pragma once

// True when the processor lacks SSE2 (bit 26 of EDX in processor information
// leaf 1). Always false on processors that are not x86.
bool cpu_lacks_sse2();
