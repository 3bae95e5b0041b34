#include "client/json/Elements.h"

#include <algorithm>

namespace json
{
Array::iterator Array::Begin() { return elements.begin(); }
Array::iterator Array::End() { return elements.end(); }
Array::const_iterator Array::Begin() const { return elements.begin(); }
Array::const_iterator Array::End() const { return elements.end(); }
size_t Array::Size() const { return elements.size(); }
bool Array::Empty() const { return elements.empty(); }
Array::iterator Array::Insert(const UnknownElement& element) { return Insert(element, End()); }
Array::iterator Array::Insert(const UnknownElement& element, iterator where) { return elements.insert(where, element); }
Array::iterator Array::Erase(iterator where) { return elements.erase(where); }
void Array::Resize(size_t size) { elements.resize(size); }
void Array::Clear() { elements.clear(); }

UnknownElement& Array::operator[](size_t index)
{
	if (index >= elements.size())
		elements.resize(index + 1);
	return elements[index];
}

const UnknownElement& Array::operator[](size_t index) const
{
	if (index >= elements.size())
		throw Exception("Array out of bounds");
	return elements[index];
}

bool Array::operator==(const Array& other) const { return elements == other.elements; }

Object::iterator Object::Begin() { return members.begin(); }
Object::iterator Object::End() { return members.end(); }
Object::const_iterator Object::Begin() const { return members.begin(); }
Object::const_iterator Object::End() const { return members.end(); }
size_t Object::Size() const { return members.size(); }
bool Object::Empty() const { return members.empty(); }

Object::iterator Object::Find(const std::string& name)
{
	return std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
}

Object::const_iterator Object::Find(const std::string& name) const
{
	return std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
}

Object::iterator Object::Insert(const Member& member) { return Insert(member, End()); }

Object::iterator Object::Insert(const Member& member, iterator where)
{
	if (Find(member.name) != End())
		throw Exception("Object member already exists: " + member.name);
	return members.insert(where, member);
}

Object::iterator Object::Erase(iterator where) { return members.erase(where); }
void Object::Clear() { members.clear(); }

UnknownElement& Object::operator[](const std::string& name)
{
	auto found = Find(name);
	if (found == End())
	{
		members.emplace_back(name);
		return members.back().element;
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

bool Object::operator==(const Object& other) const { return members == other.members; }

UnknownElement::UnknownElement() = default;
UnknownElement::UnknownElement(const Object& value) : value(value) {}
UnknownElement::UnknownElement(const Array& value) : value(value) {}
UnknownElement::UnknownElement(const Number& value) : value(value) {}
UnknownElement::UnknownElement(const Boolean& value) : value(value) {}
UnknownElement::UnknownElement(const String& value) : value(value) {}
UnknownElement::UnknownElement(const Null& value) : value(value) {}

bool UnknownElement::operator==(const UnknownElement& other) const { return value == other.value; }
}
