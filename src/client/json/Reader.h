#pragma once

#include <iosfwd>
#include <string>

#include "client/json/Elements.h"

namespace json
{
// Reads one JSON text. Any byte sequence inside a string is accepted as it is (the
// writer writes bytes unchanged), so what the writer wrote always reads back.
class Reader
{
public:
	// Malformed input, a top level of the wrong kind, or nesting deeper than MaxDepth.
	class ParseException : public Exception
	{
	public:
		using Exception::Exception;
	};

	static constexpr int MaxDepth = 256;

	// The whole stream (or text) must be one value of the target's kind. On failure the
	// target holds what was read before the fault, and ParseException is thrown.
	static void Read(Object& object, std::istream& in);
	static void Read(Array& array, std::istream& in);
	static void Read(UnknownElement& element, std::istream& in);
	static void Read(Object& object, const std::string& text);
	static void Read(Array& array, const std::string& text);
	static void Read(UnknownElement& element, const std::string& text);
};
}
