/*
 * Checks the property tables of Element and Particle, and the reads and writes made through them.
 * A table entry ties a field's name to a type code and a byte offset; WriteProperty and
 * ReadProperty use the code to choose how the bytes at that offset are converted. The first tests
 * pin down names, order, codes and offsets, and the later ones rely on them by looking entries up
 * with Find and passing them on with a record. A wrong code or offset would therefore make a write
 * land in the wrong place or with the wrong width.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "simulation/Element.h"
#include "simulation/Particle.h"
#include "simulation/PropertyInfo.h"

namespace
{
struct Row
{
	const char* name;
	int type;
};

// Returns the first entry with exactly this name, case included, or null. The pointer leads into
// the table, so the vector must outlive it and must not grow meanwhile.
const PropertyInfo* Find(const std::vector<PropertyInfo>& table, const std::string& name)
{
	for (const PropertyInfo& p : table)
		if (p.Name == name)
			return &p;
	return nullptr;
}

// Distance in bytes from the start of the record to the field, measured on a live object. The
// field must be a member of that same record, or the subtraction means nothing. Unlike offsetof,
// this does not depend on the type having standard layout.
template <class Record, class Field>
intptr_t PlaceOf(const Record& r, const Field& field)
{
	return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&r);
}
}

TEST(PropertyTables, ElementPropertiesInOrderWithTheirCodes)
{
	// Compared index by index, so a property inserted in the middle shifts every later row.
	Row const expected[] = {
		{"Name", 5}, {"Colour", 1}, {"MenuVisible", 2}, {"MenuSection", 2}, {"Advection", 4}, {"AirDrag", 4},
		{"AirLoss", 4}, {"Loss", 4}, {"Collision", 4}, {"Gravity", 4}, {"Diffusion", 4}, {"HotAir", 4},
		{"Falldown", 2}, {"Flammable", 2}, {"Explosive", 2}, {"Meltable", 2}, {"Hardness", 2}, {"Weight", 2},
		{"Temperature", 4}, {"HeatConduct", 7}, {"Description", 5}, {"State", 6}, {"Properties", 2},
		{"LowPressure", 4}, {"LowPressureTransition", 2}, {"HighPressure", 4}, {"HighPressureTransition", 2},
		{"LowTemperature", 4}, {"LowTemperatureTransition", 2}, {"HighTemperature", 4},
		{"HighTemperatureTransition", 2},
	};
	std::vector<PropertyInfo> const table = Element::GetProperties();
	// Stops the test on a mismatch, because the loop below indexes both lists with the same k.
	ASSERT_EQ(table.size(), std::size(expected));
	for (size_t k = 0; k < table.size(); k++)
	{
		EXPECT_EQ(table[k].Name, expected[k].name) << k;
		EXPECT_EQ(table[k].Type, expected[k].type) << expected[k].name;
	}
	// The last two differ from listed names only in case and must not be found.
	for (const char* hidden : {"Identifier", "Enabled", "IconGenerator", "Update", "Graphics", "name", "colour"})
		EXPECT_EQ(Find(table, hidden), nullptr) << hidden;
}

TEST(PropertyTables, ParticlePropertiesInOrderWithTheirCodes)
{
	Row const expected[] = {
		{"type", 0}, {"life", 0}, {"ctype", 0}, {"x", 4}, {"y", 4}, {"vx", 4}, {"vy", 4}, {"temp", 4},
		{"flags", 3}, {"tmp", 2}, {"tmp2", 2}, {"dcolour", 3},
	};
	std::vector<PropertyInfo> const table = Particle::GetProperties();
	ASSERT_EQ(table.size(), std::size(expected));
	for (size_t k = 0; k < table.size(); k++)
	{
		EXPECT_EQ(table[k].Name, expected[k].name) << k;
		EXPECT_EQ(table[k].Type, expected[k].type) << expected[k].name;
	}
	// Particle does have this field, but the table leaves it out.
	EXPECT_EQ(Find(table, "pressureMemory"), nullptr);
	EXPECT_EQ(Find(table, "Type"), nullptr);
}

TEST(PropertyTables, OffsetsAreTheNamedFields)
{
	// One object is enough, since a member's offset is the same in every instance.
	Element e;
	std::vector<PropertyInfo> const et = Element::GetProperties();
	struct ElementField
	{
		const char* name;
		intptr_t place;
	} const elementFields[] = {
		{"Name", PlaceOf(e, e.Name)},
		{"Colour", PlaceOf(e, e.Colour)},
		{"HotAir", PlaceOf(e, e.HotAir)},
		{"Weight", PlaceOf(e, e.Weight)},
		{"HeatConduct", PlaceOf(e, e.HeatConduct)},
		{"Description", PlaceOf(e, e.Description)},
		{"State", PlaceOf(e, e.State)},
		{"Properties", PlaceOf(e, e.Properties)},
		{"LowPressure", PlaceOf(e, e.LowPressure)},
		{"HighTemperatureTransition", PlaceOf(e, e.HighTemperatureTransition)},
	};
	// Every name listed above must be in the table, as the pointer from Find is used directly.
	for (auto const& f : elementFields)
		EXPECT_EQ(Find(et, f.name)->Offset, f.place) << f.name;

	Particle p{};
	std::vector<PropertyInfo> const pt = Particle::GetProperties();
	struct ParticleField
	{
		const char* name;
		intptr_t place;
	} const particleFields[] = {
		{"type", PlaceOf(p, p.type)}, {"life", PlaceOf(p, p.life)}, {"ctype", PlaceOf(p, p.ctype)},
		{"x", PlaceOf(p, p.x)}, {"y", PlaceOf(p, p.y)}, {"vx", PlaceOf(p, p.vx)}, {"vy", PlaceOf(p, p.vy)},
		{"temp", PlaceOf(p, p.temp)}, {"flags", PlaceOf(p, p.flags)}, {"tmp", PlaceOf(p, p.tmp)},
		{"tmp2", PlaceOf(p, p.tmp2)}, {"dcolour", PlaceOf(p, p.dcolour)},
	};
	for (auto const& f : particleFields)
		EXPECT_EQ(Find(pt, f.name)->Offset, f.place) << f.name;
}

TEST(PropertyInfo, TheDefaultIsAnUnfoundName)
{
	PropertyInfo const none;
	EXPECT_EQ(none.Name, "");
	EXPECT_EQ(none.Type, CharValue);
	EXPECT_EQ(none.Offset, 0);
	// Starts with other values in all three fields, so that the assignment has something to
	// replace.
	PropertyInfo copy = PropertyInfo("x", FloatValue, 12);
	copy = none;
	EXPECT_EQ(copy.Type, CharValue);
}

// Each case writes a value and reads it back through the same entry. Integers are cut to the
// field's width and then take its sign: 300 - 256 = 44 in an unsigned byte, 255 becomes -1 in a
// signed one, and 0x80000001 becomes 2147483649 - 4294967296 = -2147483647. Fractions are dropped
// towards zero, so -3.7 gives -3.
TEST(PropertyValues, WritesFollowTheTypeCodes)
{
	std::vector<PropertyInfo> const et = Element::GetProperties();
	struct Case
	{
		const char* name;
		PropertyValue write;
		PropertyValue::Kind kind;
		// Only the member chosen by kind is compared; the other holds a filler 0.
		int64_t integer;
		double number;
	} const cases[] = {
		{"HeatConduct", PropertyValue::OfInteger(300), PropertyValue::Integer, 44, 0},      // low 8 bits
		{"State", PropertyValue::OfInteger(255), PropertyValue::Integer, -1, 0},            // signed byte
		{"Colour", PropertyValue::OfInteger(0xFF112233), PropertyValue::Integer, 0xFF112233, 0}, // unsigned
		{"Colour", PropertyValue::OfInteger(-1), PropertyValue::Integer, 0xFFFFFFFF, 0},
		{"Properties", PropertyValue::OfInteger(0x80000001), PropertyValue::Integer, -2147483647, 0}, // signed
		{"Weight", PropertyValue::OfNumber(12.9), PropertyValue::Integer, 12, 0},            // truncated
		{"Weight", PropertyValue::OfNumber(-3.7), PropertyValue::Integer, -3, 0},
		{"Weight", PropertyValue::OfNumber(1e300), PropertyValue::Integer, 0, 0},            // no undefined cast
		{"Gravity", PropertyValue::OfNumber(0.1), PropertyValue::Number, 0, double(0.1f)},  // single precision
		{"Gravity", PropertyValue::OfInteger(3), PropertyValue::Number, 0, 3.0},
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.name);
		Element e;
		PropertyInfo const& p = *Find(et, c.name);
		ASSERT_TRUE(WriteProperty(&e, p, c.write));
		PropertyValue const read = ReadProperty(&e, p);
		ASSERT_EQ(read.kind, c.kind);
		if (c.kind == PropertyValue::Integer)
			EXPECT_EQ(read.integer, c.integer);
		else
			EXPECT_EQ(read.number, c.number);
	}
	// The same writes checked on the fields themselves, because a matching mistake in reading and
	// writing would cancel out in the loop above. HeatConduct starts at 128, so 44 can only come
	// from the write.
	Element e;
	EXPECT_EQ(e.HeatConduct, 128);
	ASSERT_TRUE(WriteProperty(&e, *Find(et, "HeatConduct"), PropertyValue::OfInteger(300)));
	EXPECT_EQ(e.HeatConduct, 44);
	ASSERT_TRUE(WriteProperty(&e, *Find(et, "State"), PropertyValue::OfInteger(255)));
	EXPECT_EQ(e.State, -1);
}

TEST(PropertyValues, TextsAreCopiedAndKept)
{
	std::vector<PropertyInfo> const et = Element::GetProperties();
	Element e;
	// Kept to show that a write points the field at new text and does not overwrite the old
	// characters.
	const char* const before = e.Name;
	{
		std::string scripted = "MYEL";
		ASSERT_TRUE(WriteProperty(&e, *Find(et, "Name"), PropertyValue::OfText(scripted)));
		// The source string is changed and then destroyed at the end of the block, so the field
		// keeps its text only if the write made its own copy.
		scripted = "gone";
	}
	EXPECT_STREQ(e.Name, "MYEL");
	EXPECT_STREQ(before, ""); // the old text is untouched
	EXPECT_EQ(ReadProperty(&e, *Find(et, "Name")).text, "MYEL");
	// A null text pointer reads as an empty text, not as a missing value.
	e.Description = nullptr;
	EXPECT_EQ(ReadProperty(&e, *Find(et, "Description")).kind, PropertyValue::Text);
	EXPECT_EQ(ReadProperty(&e, *Find(et, "Description")).text, "");
}

TEST(PropertyValues, WrongKindsAndUnknownCodesWriteNothing)
{
	std::vector<PropertyInfo> const et = Element::GetProperties();
	Element e;
	// A second default element, to compare the fields with after the refused writes.
	Element const original;
	// Digits in a text are not parsed into a number.
	EXPECT_FALSE(WriteProperty(&e, *Find(et, "Weight"), PropertyValue::OfText("12")));
	EXPECT_FALSE(WriteProperty(&e, *Find(et, "Name"), PropertyValue::OfInteger(5)));
	EXPECT_FALSE(WriteProperty(&e, *Find(et, "Gravity"), PropertyValue()));
	// An unlisted code with the real offset of Weight, so a write that slipped through would show
	// in the check of that field.
	PropertyInfo const odd("Weight", 8, Find(et, "Weight")->Offset);
	EXPECT_FALSE(WriteProperty(&e, odd, PropertyValue::OfInteger(1)));
	EXPECT_EQ(ReadProperty(&e, odd).kind, PropertyValue::Nil);
	EXPECT_EQ(e.Weight, original.Weight);
	EXPECT_STREQ(e.Name, original.Name);
	EXPECT_EQ(e.Gravity, original.Gravity);
}

TEST(PropertyValues, ParticleFieldsThroughTheTable)
{
	std::vector<PropertyInfo> const pt = Particle::GetProperties();
	// Zeroed, so that a write reaching beyond its own field can be noticed.
	Particle p{};
	ASSERT_TRUE(WriteProperty(&p, *Find(pt, "dcolour"), PropertyValue::OfInteger(0xFF804020)));
	ASSERT_TRUE(WriteProperty(&p, *Find(pt, "life"), PropertyValue::OfInteger(-5)));
	ASSERT_TRUE(WriteProperty(&p, *Find(pt, "temp"), PropertyValue::OfNumber(373.15)));
	ASSERT_TRUE(WriteProperty(&p, *Find(pt, "flags"), PropertyValue::OfInteger(0x80000000)));
	EXPECT_EQ(p.dcolour, 0xFF804020u);
	EXPECT_EQ(p.life, -5);
	EXPECT_EQ(p.temp, 373.15f);
	// The top bit stays a value here, giving 2147483648, while the Properties field of an element
	// reads it as a sign.
	EXPECT_EQ(ReadProperty(&p, *Find(pt, "flags")).integer, 0x80000000LL);
	EXPECT_EQ(ReadProperty(&p, *Find(pt, "life")).integer, -5);
	EXPECT_EQ(p.pressureMemory[0], 0.0f); // nothing spills over
	EXPECT_EQ(p.tmp, 0);
}
