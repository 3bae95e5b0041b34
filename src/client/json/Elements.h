#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The JSON document model: objects keep their members in insertion order, arrays
// their elements in order. Non-const access creates missing members and converts a
// value of another kind (replacing it); const access throws json::Exception instead.
namespace json
{
// Every failure of the kit: a missing member, a value of the wrong kind, bad input.
class Exception : public std::runtime_error
{
public:
	using std::runtime_error::runtime_error;
};

// A plain value (number, text or boolean) with the access the kit's other types have.
template <typename DataType>
class TrivialType_T
{
	DataType value;

public:
	TrivialType_T(const DataType& value = DataType()) : value(value)
	{
	}

	operator DataType&()
	{
		return value;
	}
	operator const DataType&() const
	{
		return value;
	}
	DataType& Value()
	{
		return value;
	}
	const DataType& Value() const
	{
		return value;
	}
	bool operator==(const TrivialType_T& other) const
	{
		return value == other.value;
	}
};

using Number = TrivialType_T<double>;
using Boolean = TrivialType_T<bool>;
using String = TrivialType_T<std::string>;

// JSON null; all nulls are equal.
class Null
{
public:
	bool operator==(const Null&) const
	{
		return true;
	}
};

class UnknownElement;
struct ObjectMember;

// What arrays and objects share: their items in order.
template <typename Item>
class Sequence
{
public:
	using Items = std::vector<Item>;
	using iterator = typename Items::iterator;
	using const_iterator = typename Items::const_iterator;

	iterator Begin() { return items.begin(); }
	iterator End() { return items.end(); }
	const_iterator Begin() const { return items.begin(); }
	const_iterator End() const { return items.end(); }
	iterator begin() { return Begin(); }
	iterator end() { return End(); }
	const_iterator begin() const { return Begin(); }
	const_iterator end() const { return End(); }

	size_t Size() const { return items.size(); }
	bool Empty() const { return items.empty(); }
	iterator Erase(iterator where) { return items.erase(where); }
	void Clear() { items.clear(); }

	bool operator==(const Sequence& other) const { return items == other.items; }

protected:
	Items items;
};

class Array : public Sequence<UnknownElement>
{
public:
	// Appends the element, or inserts it before where.
	iterator Insert(const UnknownElement& element);
	iterator Insert(const UnknownElement& element, iterator where);
	void Resize(size_t size);

	// Grows the array with nulls up to the index.
	UnknownElement& operator[](size_t index);
	// Throws json::Exception past the end.
	const UnknownElement& operator[](size_t index) const;
};

class Object : public Sequence<ObjectMember>
{
public:
	using Member = ObjectMember;

	// The member of that name, or End().
	iterator Find(const std::string& name);
	const_iterator Find(const std::string& name) const;
	// Appends the member (or inserts it before where); throws json::Exception when a
	// member of that name exists.
	iterator Insert(const Member& member);
	iterator Insert(const Member& member, iterator where);

	// The member's value; a missing member is appended as null first.
	UnknownElement& operator[](const std::string& name);
	// Throws json::Exception when there is no such member.
	const UnknownElement& operator[](const std::string& name) const;
};

// Any JSON value. Converting to a kind reads the value as that kind: the non-const
// conversion replaces a value of another kind by an empty one of the asked kind, the
// const one throws json::Exception.
class UnknownElement
{
public:
	UnknownElement();
	UnknownElement(const Object& value);
	UnknownElement(const Array& value);
	UnknownElement(const Number& value);
	UnknownElement(const Boolean& value);
	UnknownElement(const String& value);
	UnknownElement(const Null& value);

	operator const Object&() const { return CastTo<Object>(); }
	operator const Array&() const { return CastTo<Array>(); }
	operator const Number&() const { return CastTo<Number>(); }
	operator const Boolean&() const { return CastTo<Boolean>(); }
	operator const String&() const { return CastTo<String>(); }
	operator const Null&() const { return CastTo<Null>(); }

	operator Object&() { return ConvertTo<Object>(); }
	operator Array&() { return ConvertTo<Array>(); }
	operator Number&() { return ConvertTo<Number>(); }
	operator Boolean&() { return ConvertTo<Boolean>(); }
	operator String&() { return ConvertTo<String>(); }
	operator Null&() { return ConvertTo<Null>(); }

	UnknownElement& operator[](const std::string& name) { return ConvertTo<Object>()[name]; }
	const UnknownElement& operator[](const std::string& name) const { return CastTo<Object>()[name]; }
	UnknownElement& operator[](size_t index) { return ConvertTo<Array>()[index]; }
	const UnknownElement& operator[](size_t index) const { return CastTo<Array>()[index]; }

	// Whether the value is of that kind.
	template <typename ElementType>
	bool Is() const
	{
		return std::holds_alternative<ElementType>(value);
	}

	template <typename ElementType>
	const ElementType& CastTo() const
	{
		if (auto found = std::get_if<ElementType>(&value))
			return *found;
		throw Exception("Bad cast");
	}

	template <typename ElementType>
	ElementType& ConvertTo()
	{
		if (!Is<ElementType>())
			value = ElementType();
		return std::get<ElementType>(value);
	}

	bool operator==(const UnknownElement& other) const;

private:
	std::variant<Null, Object, Array, Number, Boolean, String> value;
};

struct ObjectMember
{
	std::string name;
	UnknownElement element;

	ObjectMember(std::string name = std::string(), const UnknownElement& element = UnknownElement())
		: name(std::move(name)), element(element)
	{
	}
	bool operator==(const ObjectMember& other) const
	{
		return name == other.name && element == other.element;
	}
};
}
