/*
 * Implements arrays and objects over plain vectors, so finding a member is a linear scan in
 * insertion order. Inserting, resizing or indexing a missing item through non-const access can
 * move the items, so earlier references and iterators must not be used afterwards.
 */
#include "client/json/Elements.h"

#include <algorithm>

namespace json
{
Array::iterator Array::Insert(const UnknownElement& element) { return Insert(element, End()); }
Array::iterator Array::Insert(const UnknownElement& element, iterator where) { return items.insert(where, element); }
void Array::Resize(size_t size) { items.resize(size); }

UnknownElement& Array::operator[](size_t index)
{
	// Index 5 on two elements resizes to six, and elements 2 to 5 start as nulls.
	if (index >= items.size())
		items.resize(index + 1);
	return items[index];
}

const UnknownElement& Array::operator[](size_t index) const
{
	if (index >= items.size())
		throw Exception("Array out of bounds");
	return items[index];
}

Object::iterator Object::Find(const std::string& name)
{
	return std::find_if(items.begin(), items.end(), [&](const Member& m) { return m.name == name; });
}

Object::const_iterator Object::Find(const std::string& name) const
{
	return std::find_if(items.begin(), items.end(), [&](const Member& m) { return m.name == name; });
}

Object::iterator Object::Insert(const Member& member) { return Insert(member, End()); }

Object::iterator Object::Insert(const Member& member, iterator where)
{
	// Find stops at the first match, so a second member of the same name could not be reached by
	// name.
	if (Find(member.name) != End())
		throw Exception("Object member already exists: " + member.name);
	return items.insert(where, member);
}

UnknownElement& Object::operator[](const std::string& name)
{
	auto found = Find(name);
	if (found == End())
	{
		items.emplace_back(name);
		return items.back().element;
	}
	return found->element;
}

const UnknownElement& Object::operator[](const std::string& name) const
{
	auto found = Find(name);
	if (found == End())
		throw Exception("Object name not found: " + name);
	return found->element;
}

// The variant starts with its first alternative, Null.
UnknownElement::UnknownElement() = default;
UnknownElement::UnknownElement(const Object& value) : value(value) {}
UnknownElement::UnknownElement(const Array& value) : value(value) {}
UnknownElement::UnknownElement(const Number& value) : value(value) {}
UnknownElement::UnknownElement(const Boolean& value) : value(value) {}
UnknownElement::UnknownElement(const String& value) : value(value) {}
UnknownElement::UnknownElement(const Null& value) : value(value) {}

// The kinds must match before the values are compared. Objects compare as sequences, so the same
// members in another order are unequal.
bool UnknownElement::operator==(const UnknownElement& other) const { return value == other.value; }
}
