/*
 * Tests the editor that writes a typed value into a field of the particles at a point. Edit opens
 * it, picks the field, types and presses Return; Message then reads and dismisses the error, if
 * there is one, so it has to follow each edit whose outcome matters. ParsePropertyValue is also
 * tested by itself, with results compared as 32-bit patterns whatever the field's type. Particles
 * are made with Put, and their indices are used to look at them in the simulation afterwards.
 */
#include "GameDialogFixture.h"

#include "dialogs/ErrorMessage.h"
#include "dialogs/PropertyWindow.h"
#include "simulation/ElementIds.h"
#include "ui/Textbox.h"

#include <cstring>

namespace
{
struct PropertyWindowTest : GameDialogTest
{
	// Gives the particle's index in sim->parts, by which the tests find it again.
	int Put(int x, int y, int type) { return sim->CreatePart(-1, x, y, type); }
	// The editor opened at a point, the field chosen, the text typed and confirmed with Return.
	void Edit(ui::Point at, const std::string& field, const std::string& text)
	{
		// Not deleted here: the window closes itself on Return.
		auto* w = new PropertyWindow(nullptr, sim, at);
		w->GetPropertyList()->SetOption(field);
		Type(text);
		Key(13);
	}
	// The message shown after an edit ("" when none), dismissed.
	std::string Message()
	{
		auto* error = dynamic_cast<ErrorMessage*>(engine.GetWindow());
		if (!error)
			return "";
		const std::string text = static_cast<ui::Label*>(error->GetComponent(1))->GetText();
		Key(13);
		return text;
	}
};

// The bit pattern of a float, so that float results fit the same table as the integers. Copying
// the bytes avoids reading a float through a pointer to another type.
uint32_t Bits(float f)
{
	uint32_t b;
	std::memcpy(&b, &f, sizeof b);
	return b;
}

TEST_F(PropertyWindowTest, TextsReadAsTheFieldsTypeWithoutWrapping)
{
	struct Case
	{
		int type;
		const char* text;
		bool ok;
		uint32_t value;
	};
	// Limits depend on the type: #FFFFFFFF is 4294967295, too large for an int (2147483647) but
	// the last value an unsigned field can hold. Trailing letters are ignored once a number was
	// read, so "12abc" is 12 while "abc" fails.
	const Case cases[] = {
		{IntValue, "0x1F", true, 31},
		{ElementIdValue, "#1F", true, 31},
		{UIntValue, "0x1F", true, 31},
		{UIntValue, "#1F", true, 31},
		{IntValue, "0X1F", true, 0}, // upper-case X is no prefix: decimal up to the letter
		{IntValue, "0x", true, 0},
		{IntValue, "#", false, 0},
		{ElementIdValue, "dust", true, PT_DUST},
		{ElementIdValue, "DuSt", true, PT_DUST},
		{IntValue, "dust", false, 0},
		{IntValue, "12abc", true, 12},
		{IntValue, "abc", false, 0},
		{IntValue, "  -7", true, uint32_t(-7)},
		{IntValue, "#FFFFFFFF", false, 0},
		{UIntValue, "#FFFFFFFF", true, 0xFFFFFFFFu},
		{IntValue, "2147483648", false, 0},
		{UIntValue, "4294967296", false, 0},
		{UIntValue, "-1", false, 0},
		{FloatValue, "1e3", true, Bits(1000.0f)},
		{FloatValue, "-2.5x", true, Bits(-2.5f)},
		{FloatValue, "1e60", false, 0},
		{CharValue, "1", false, 0},
	};
	for (const auto& c : cases)
	{
		std::optional<uint32_t> v = ParsePropertyValue(*sim, c.type, c.text);
		EXPECT_EQ(v.has_value(), c.ok) << c.text << " type " << c.type;
		// An empty optional must not be dereferenced; a mismatch was already reported by the line
		// above.
		if (v && c.ok)
			EXPECT_EQ(*v, c.value) << c.text;
	}
}

TEST_F(PropertyWindowTest, ReturnFillsTheClickedBodyOnly)
{
	// Two bodies of dust touching only at a corner, and water beside the first.
	Put(100, 100, PT_DUST);
	Put(101, 100, PT_DUST);
	// One step away in both x and y, so it shares no edge with the clicked body.
	const int diagonal = Put(102, 101, PT_DUST);
	const int water = Put(99, 100, PT_WATR);
	Edit({100, 100}, "tmp", "#1F");
	EXPECT_EQ(Message(), "");
	EXPECT_EQ(engine.GetWindow(), nullptr);
	// The map is indexed by row first: the particle put at (101, 100) is at partMap[100][101].
	EXPECT_EQ(sim->parts[ID(sim->partMap[100][100])].tmp, 31);
	EXPECT_EQ(sim->parts[ID(sim->partMap[100][101])].tmp, 31);
	EXPECT_EQ(sim->parts[diagonal].tmp, 0);
	EXPECT_EQ(sim->parts[water].tmp, 0);

	Edit({100, 100}, "temp", "1e3");
	// Read from the neighbour and not from the clicked particle, so the fill must have spread.
	EXPECT_FLOAT_EQ(sim->parts[ID(sim->partMap[100][101])].temp, 1000.0f);
	Edit({100, 100}, "type", "watr");
	EXPECT_EQ(sim->parts[ID(sim->partMap[100][100])].type, PT_WATR);
}

TEST_F(PropertyWindowTest, ElementIdsMustNameAnEnabledElement)
{
	const int clone = Put(50, 50, PT_CLNE);
	const int dust = Put(60, 60, PT_DUST);
	// Searched for at run time, so the test does not depend on which id is disabled. Id 0 is
	// skipped because it also stands for "none found".
	int disabled = 0;
	for (int id = 1; id < PT_NUM && !disabled; id++)
		if (!sim->elements[id].Enabled)
			disabled = id;
	ASSERT_NE(disabled, 0);
	struct Case
	{
		int particle;
		const char* field;
		std::string text;
		bool written;
	};
	// The rows build on each other: setting the clone's ctype to 0 is a visible change because the
	// row before stored water there.
	const Case cases[] = {
		{dust, "type", "300", false},
		{dust, "type", "-1", false},
		{dust, "type", "0", false},
		{dust, "type", std::to_string(disabled), false},
		{dust, "type", std::to_string(PT_SAND), true},
		{clone, "ctype", "300", false},
		{clone, "ctype", std::to_string(disabled), false},
		{clone, "ctype", "watr", true},
		{clone, "ctype", "0", true},
		{dust, "ctype", "300", true}, // dust keeps no element in its ctype
		{dust, "life", "300", true},
	};
	for (const auto& c : cases)
	{
		// A copy, since the edit changes the particle in place.
		Particle before = sim->parts[c.particle];
		// Adding 0.5 before cutting off the fraction rounds the position to the nearest pixel:
		// 59.7 becomes 60.
		Edit({int(before.x + 0.5f), int(before.y + 0.5f)}, c.field, c.text);
		const std::string message = Message();
		EXPECT_EQ(message, c.written ? "" : "Invalid value provided") << c.field << " " << c.text;
		const Particle& after = sim->parts[c.particle];
		// Compares the whole particle, so a refused value that touched another field would be
		// noticed too.
		const bool changed = std::memcmp(&before, &after, sizeof before) != 0;
		EXPECT_EQ(changed, c.written) << c.field << " " << c.text;
		// Turned back into dust, because the later rows rely on how dust treats its ctype.
		if (std::string(c.field) == "type" && c.written)
			sim->parts[c.particle].type = PT_DUST;
	}
}

TEST_F(PropertyWindowTest, EscapeAndAnEmptyBoxWriteNothing)
{
	const int dust = Put(10, 10, PT_DUST);
	auto* w = new PropertyWindow(nullptr, sim, {10, 10});
	w->GetPropertyList()->SetOption("tmp");
	Type("5");
	Key(27);
	EXPECT_EQ(engine.GetWindow(), nullptr);
	EXPECT_EQ(sim->parts[dust].tmp, 0);
	// An empty box closes the window without an error, unlike text that cannot be read.
	Edit({10, 10}, "tmp", "");
	EXPECT_EQ(Message(), "");
	EXPECT_EQ(engine.GetWindow(), nullptr);
	Edit({200, 200}, "tmp", "5"); // nothing there
	EXPECT_EQ(Message(), "");
}

TEST_F(PropertyWindowTest, ArrowKeysStepThroughTheFieldsWithoutWrapping)
{
	auto* w = new PropertyWindow(nullptr, sim, {10, 10});
	EXPECT_EQ(w->GetPropertyList()->GetOption().first, "type");
	// 273 moves one field back and 274 one forward. At the first and last field the key has no
	// effect.
	Key(273);
	EXPECT_EQ(w->GetPropertyList()->GetOption().first, "type");
	Key(274);
	EXPECT_EQ(w->GetPropertyList()->GetOption().first, "life");
	w->GetPropertyList()->SetOption("dcolour");
	Key(274);
	EXPECT_EQ(w->GetPropertyList()->GetOption().first, "dcolour");
	Key(273);
	EXPECT_EQ(w->GetPropertyList()->GetOption().first, "tmp2");
	EXPECT_EQ(w->Size, ui::Point(200, 87));
	EXPECT_EQ(DrawnOutside(w), 0);
	Key(27);
}
}
