#pragma once

#include <iosfwd>

// Where the compiler, the loaders and the image machine write their diagnostic lines:
// standard output and standard error, unless silenced (fuzzing and benchmarks load
// thousands of programs and want none of it).
namespace pim
{
std::ostream& DiagnosticOut();
std::ostream& DiagnosticErr();
void SilenceDiagnostics(bool silent);
}
