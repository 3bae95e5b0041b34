#pragma once

#include <cstdint>
#include <string>
#include <utility>

// How a scriptable field is read and written; the codes are part of the scripting interface.
enum PropertyType : int32_t
{
	ElementIdValue = 0, // int32, an element id
	ColourValue = 1,    // uint32, 0xAARRGGBB or 0xRRGGBB
	IntValue = 2,       // int32
	UIntValue = 3,      // uint32
	FloatValue = 4,     // float
	StringValue = 5,    // const char*, not owned
	CharValue = 6,      // int8
	UCharValue = 7,     // uint8
};

// One scriptable field of an Element or Particle record (Element::GetProperties,
// Particle::GetProperties).
struct PropertyInfo
{
	std::string Name; // as scripts spell it, matched case-sensitively
	int32_t Type;     // PropertyType; any other code is neither read nor written
	intptr_t Offset;  // byte position of the field in its record

	// The value of a name not yet found.
	PropertyInfo() : Type(CharValue), Offset(0) {}
	PropertyInfo(std::string name, int32_t type, intptr_t offset) :
		Name(std::move(name)), Type(type), Offset(offset)
	{
	}
};

// A value as scripts hand it over or receive it.
struct PropertyValue
{
	enum Kind
	{
		Nil,     // nothing: what a code outside 0..7 reads as
		Integer, // codes 0-3, 6, 7
		Number,  // code 4
		Text,    // code 5
	};
	Kind kind = Nil;
	int64_t integer = 0;
	double number = 0.0;
	std::string text;

	static PropertyValue OfInteger(int64_t v)
	{
		PropertyValue p;
		p.kind = Integer;
		p.integer = v;
		return p;
	}
	static PropertyValue OfNumber(double v)
	{
		PropertyValue p;
		p.kind = Number;
		p.number = v;
		return p;
	}
	static PropertyValue OfText(std::string v)
	{
		PropertyValue p;
		p.kind = Text;
		p.text = std::move(v);
		return p;
	}
};

// The field of record described by property: signed codes as signed integers, unsigned
// ones as unsigned, floats as numbers, texts as text (empty for a null text).
PropertyValue ReadProperty(const void* record, const PropertyInfo& property);

// Stores value in the field: integer codes take a 32-bit integer (numbers truncated), codes
// 6 and 7 its low 8 bits, floats a float, texts a copy that lives for the rest of the run
// (records do not own their texts, so the old one is left alone). False, writing nothing,
// for an unknown code or a value of the wrong kind.
bool WriteProperty(void* record, const PropertyInfo& property, const PropertyValue& value);
