#pragma once

#include <string>

// The running program's full path (from /proc/self/exe); empty when the system
// does not tell.
std::string executable_path();
