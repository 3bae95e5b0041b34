/*
 * Hands out the stream for diagnostic lines, choosing on each call between a standard stream and
 * one that discards its input. One flag switches both, and a reference obtained earlier keeps its
 * old target.
 */
#include "pim/Diagnostics.h"

#include <iostream>
#include <ostream>
#include <streambuf>

namespace pim
{
namespace
{
// A stream that drops everything written to it.
class NullBuffer : public std::streambuf
{
protected:
	int overflow(int c) override { return traits_type::not_eof(c); }
	std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

NullBuffer nullBuffer;
std::ostream nullStream(&nullBuffer);
bool silenced = false;
}

std::ostream& DiagnosticOut()
{
	return silenced ? nullStream : std::cout;
}

std::ostream& DiagnosticErr()
{
	return silenced ? nullStream : std::cerr;
}

void SilenceDiagnostics(bool silent)
{
	silenced = silent;
}
}
