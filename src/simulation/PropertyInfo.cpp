/*
 * Lets callers read and write element and particle fields through tables instead of by member
 * name. An entry from one of the two GetProperties tables goes, with a record pointer, to
 * ReadProperty or WriteProperty, which pick a width and signedness from the entry's type code and
 * copy the bytes through Load or Store. The record arrives untyped, so the entry must come from
 * the table of that same record type. The list of kept texts is the one piece of state shared
 * between calls, and a mutex guards it.
 */
#include "simulation/PropertyInfo.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "simulation/Element.h"
#include "simulation/Particle.h"

namespace
{
// Element has a virtual destructor, so offsetof is not defined for it; the distance is
// measured on a real record instead.
template <class Record, class Field>
intptr_t OffsetOf(Field Record::*field)
{
	// Built on first use and shared by later calls with the same field type; only addresses inside
	// it are used, not its values.
	static const Record probe{};
	return reinterpret_cast<const char*>(&(probe.*field)) - reinterpret_cast<const char*>(&probe);
}

// Texts written by scripts, kept until the process ends: a record may point at one long
// after the script that wrote it is gone.
const char* KeepText(const std::string& text)
{
	static std::mutex lock;
	// A deque leaves existing strings where they are when it grows, so the pointers handed out
	// stay valid. A vector would move them, and short texts stored inside the string object would
	// move too.
	static std::deque<std::string> kept;
	std::lock_guard<std::mutex> hold(lock);
	return kept.emplace_back(text).c_str();
}

// Lua numbers are doubles; out of range and NaN become 0 instead of undefined behaviour.
int64_t ToInteger(const PropertyValue& value)
{
	if (value.kind == PropertyValue::Integer)
		return value.integer;
	double const d = value.number;
	// Written as a negated range test so that NaN, which fails both comparisons, also lands here.
	// The bounds lie just inside the int64 range, so the cast below is defined; it truncates
	// toward zero, turning -2.7 into -2.
	if (!(d > -9.2e18 && d < 9.2e18))
		return 0;
	return int64_t(d);
}

template <class T>
T Load(const void* record, intptr_t offset)
{
	T v;
	// Copying bytes avoids the alignment and aliasing rules that a cast pointer would have to
	// meet.
	std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
	return v;
}

template <class T>
void Store(void* record, intptr_t offset, T v)
{
	// The type of v decides how many bytes are overwritten, so callers cast to the field's exact
	// width first.
	std::memcpy(static_cast<char*>(record) + offset, &v, sizeof v);
}
}

std::vector<PropertyInfo> Element::GetProperties()
{
	// Each code must match its field's width, because reading and writing take the size from the
	// code alone. HeatConduct as IntValue would also touch the three bytes after it.
	return {
		{"Name", StringValue, OffsetOf(&Element::Name)},
		{"Colour", ColourValue, OffsetOf(&Element::Colour)},
		{"MenuVisible", IntValue, OffsetOf(&Element::MenuVisible)},
		{"MenuSection", IntValue, OffsetOf(&Element::MenuSection)},
		{"Advection", FloatValue, OffsetOf(&Element::Advection)},
		{"AirDrag", FloatValue, OffsetOf(&Element::AirDrag)},
		{"AirLoss", FloatValue, OffsetOf(&Element::AirLoss)},
		{"Loss", FloatValue, OffsetOf(&Element::Loss)},
		{"Collision", FloatValue, OffsetOf(&Element::Collision)},
		{"Gravity", FloatValue, OffsetOf(&Element::Gravity)},
		{"Diffusion", FloatValue, OffsetOf(&Element::Diffusion)},
		{"HotAir", FloatValue, OffsetOf(&Element::HotAir)},
		{"Falldown", IntValue, OffsetOf(&Element::Falldown)},
		{"Flammable", IntValue, OffsetOf(&Element::Flammable)},
		{"Explosive", IntValue, OffsetOf(&Element::Explosive)},
		{"Meltable", IntValue, OffsetOf(&Element::Meltable)},
		{"Hardness", IntValue, OffsetOf(&Element::Hardness)},
		{"Weight", IntValue, OffsetOf(&Element::Weight)},
		{"Temperature", FloatValue, OffsetOf(&Element::Temperature)},
		{"HeatConduct", UCharValue, OffsetOf(&Element::HeatConduct)},
		{"Description", StringValue, OffsetOf(&Element::Description)},
		{"State", CharValue, OffsetOf(&Element::State)},
		{"Properties", IntValue, OffsetOf(&Element::Properties)},
		{"LowPressure", FloatValue, OffsetOf(&Element::LowPressure)},
		{"LowPressureTransition", IntValue, OffsetOf(&Element::LowPressureTransition)},
		{"HighPressure", FloatValue, OffsetOf(&Element::HighPressure)},
		{"HighPressureTransition", IntValue, OffsetOf(&Element::HighPressureTransition)},
		{"LowTemperature", FloatValue, OffsetOf(&Element::LowTemperature)},
		{"LowTemperatureTransition", IntValue, OffsetOf(&Element::LowTemperatureTransition)},
		{"HighTemperature", FloatValue, OffsetOf(&Element::HighTemperature)},
		{"HighTemperatureTransition", IntValue, OffsetOf(&Element::HighTemperatureTransition)},
	};
}

std::vector<PropertyInfo> Particle::GetProperties()
{
	return {
		{"type", ElementIdValue, offsetof(Particle, type)},
		{"life", ElementIdValue, offsetof(Particle, life)},
		{"ctype", ElementIdValue, offsetof(Particle, ctype)},
		{"x", FloatValue, offsetof(Particle, x)},
		{"y", FloatValue, offsetof(Particle, y)},
		{"vx", FloatValue, offsetof(Particle, vx)},
		{"vy", FloatValue, offsetof(Particle, vy)},
		{"temp", FloatValue, offsetof(Particle, temp)},
		{"flags", UIntValue, offsetof(Particle, flags)},
		{"tmp", IntValue, offsetof(Particle, tmp)},
		{"tmp2", IntValue, offsetof(Particle, tmp2)},
		{"dcolour", UIntValue, offsetof(Particle, dcolour)},
	};
}

PropertyValue ReadProperty(const void* record, const PropertyInfo& property)
{
	intptr_t const at = property.Offset;
	switch (property.Type)
	{
	case ElementIdValue:
	case IntValue:
		// Loaded as signed, so stored bits 0xFFFFFFFF read as -1; the unsigned case below gives
		// 4294967295 for the same bits.
		return PropertyValue::OfInteger(Load<int32_t>(record, at));
	case ColourValue:
	case UIntValue:
		return PropertyValue::OfInteger(Load<uint32_t>(record, at));
	case FloatValue:
		return PropertyValue::OfNumber(Load<float>(record, at));
	case StringValue:
	{
		const char* const text = Load<const char*>(record, at);
		// Constructing a std::string from a null pointer is undefined, hence the substitution.
		return PropertyValue::OfText(text ? text : "");
	}
	case CharValue:
		return PropertyValue::OfInteger(Load<int8_t>(record, at));
	case UCharValue:
		return PropertyValue::OfInteger(Load<uint8_t>(record, at));
	default:
		return PropertyValue();
	}
}

bool WriteProperty(void* record, const PropertyInfo& property, const PropertyValue& value)
{
	intptr_t const at = property.Offset;
	bool const numeric = value.kind == PropertyValue::Integer || value.kind == PropertyValue::Number;
	switch (property.Type)
	{
	case ElementIdValue:
	case ColourValue:
	case IntValue:
	case UIntValue:
		if (!numeric)
			return false;
		// One store serves signed and unsigned fields because the casts keep the low 32 bits: -1
		// becomes 0xFFFFFFFF, and 4294967301 becomes 5.
		Store(record, at, uint32_t(uint64_t(ToInteger(value))));
		return true;
	case FloatValue:
		if (!numeric)
			return false;
		// The kind selects the member to convert, since the other one is left at zero. Large
		// integers round to float precision: 16777217 is stored as 16777216.
		Store(record, at, value.kind == PropertyValue::Integer ? float(value.integer) : float(value.number));
		return true;
	case StringValue:
		if (value.kind != PropertyValue::Text)
			return false;
		// Only a pointer goes into the record, so it must not point into value, whose text may die
		// with the caller's object.
		Store(record, at, KeepText(value.text));
		return true;
	case CharValue:
	case UCharValue:
		if (!numeric)
			return false;
		// Keeps the low 8 bits: 300 is stored as 44, and 200 written to a CharValue field reads
		// back as -56.
		Store(record, at, uint8_t(uint64_t(ToInteger(value))));
		return true;
	default:
		return false;
	}
}
