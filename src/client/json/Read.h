#pragma once

#include <cmath>
#include <climits>
#include <string>

#include "client/json/Elements.h"

// Typed reads of server answers. The strict ones throw json::Exception for a missing
// member or one of another kind; the *Or ones answer the fallback instead.
namespace json
{
// A number as int, truncated; beyond the range of int it saturates (a server may send
// anything).
inline int TruncateToInt(double value)
{
	if (std::isnan(value))
		return 0;
	if (value >= double(INT_MAX))
		return INT_MAX;
	if (value <= double(INT_MIN))
		return INT_MIN;
	return int(value);
}

inline int IntMember(const Object& object, const char* name)
{
	return TruncateToInt(object[name].CastTo<Number>().Value());
}
inline std::string TextMember(const Object& object, const char* name)
{
	return object[name].CastTo<String>().Value();
}
inline bool BoolMember(const Object& object, const char* name)
{
	return object[name].CastTo<Boolean>().Value();
}
inline const Array& ArrayMember(const Object& object, const char* name)
{
	return object[name].CastTo<Array>();
}

// The member if it is there and of that kind, else null.
template <typename Kind>
const Kind* FindMember(const Object& object, const char* name)
{
	auto found = object.Find(name);
	return found == object.End() || !found->element.Is<Kind>() ? nullptr : &found->element.CastTo<Kind>();
}
inline int IntMemberOr(const Object& object, const char* name, int fallback)
{
	const Number* number = FindMember<Number>(object, name);
	return number ? TruncateToInt(number->Value()) : fallback;
}
inline std::string TextMemberOr(const Object& object, const char* name, const std::string& fallback)
{
	const String* text = FindMember<String>(object, name);
	return text ? text->Value() : fallback;
}
}
