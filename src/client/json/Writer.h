#pragma once

#include <iosfwd>

#include "client/json/Elements.h"

namespace json
{
// Writes a document in the preferences file's layout: one member or element a line,
// indented by tabs, " : " after each name, no line end after the last brace.
class Writer
{
public:
	static void Write(const Object& object, std::ostream& out);
	static void Write(const Array& array, std::ostream& out);
	static void Write(const UnknownElement& element, std::ostream& out);
};
}
