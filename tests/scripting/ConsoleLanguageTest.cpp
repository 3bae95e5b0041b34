/*
 * Exercises the "!" console language from its values up to whole commands. The first tests convert
 * AnyType values and classify single words. The others send lines through run, which gives back
 * the answer or error text, and then look at the simulation to see what changed. Cases within a
 * test share one simulation, so earlier lines decide what later ones find.
 */
#include "ScriptFixture.h"

#include <cmath>

#include "scripting/AnyType.h"
#include "scripting/FNMScriptInterface.h"
#include "simulation/ElementIds.h"

TEST(ConsoleValues, Conversions)
{
	EXPECT_EQ(NumberType(-7).ToString().Value(), "-7");
	EXPECT_EQ(NumberType(0).ToString().Value(), "0");
	EXPECT_EQ(NumberType(2147483647).ToString().Value(), "2147483647");
	EXPECT_EQ(PointType(3, 4).ToPoint().Value(), ui::Point(3, 4));

	struct Case
	{
		AnyType value;
		int to; // 0 number, 1 string, 2 point
		const char* message;
	} cases[] = {
		{StringType("12"), 0, "Invalid conversion from String to Number"},
		{PointType(3, 4), 1, "Invalid conversion from Point to String"},
		{AnyType(TypeNull), 0, "Invalid conversion from Null to Number"},
		{AnyType(TypeNull), 1, "Invalid conversion from Null to String"},
		{AnyType(TypeNull), 2, "Invalid conversion from Null to Point"},
		{NumberType(5), 2, "Invalid conversion from Number to Point"},
		{StringType("1,2"), 2, "Invalid conversion from String to Point"},
	};
	for (const Case& c : cases)
	{
		try
		{
			if (c.to == 0)
				c.value.ToNumber();
			else if (c.to == 1)
				c.value.ToString();
			else
				c.value.ToPoint();
			// Reached only when the conversion did not throw.
			ADD_FAILURE() << c.message;
		}
		catch (const GeneralException& e)
		{
			EXPECT_EQ(e.GetMessage(), c.message);
		}
	}
	// 9 is not a named type. The error text has to cope with such a value, since it is built while
	// reporting another failure.
	EXPECT_EQ(AnyType::TypeName(ValueType(9)), "Unknown");
	EXPECT_EQ(InvalidConversionException(TypeFunction, ValueType(9)).GetMessage(),
		"Invalid conversion from Function to Unknown");
}

TEST(ConsoleValues, CopiesOwnTheirPayload)
{
	auto* first = new StringType("hello");
	// The copy keeps only the AnyType part of the string object. It is read after the original is
	// deleted, so a copy that merely shared the payload pointer would read freed memory.
	AnyType copy = *first;
	delete first;
	EXPECT_EQ(copy.ToString().Value(), "hello");
	auto* point = new PointType(5, 6);
	AnyType pointCopy = *point;
	delete point;
	EXPECT_EQ(pointCopy.ToPoint().Value(), ui::Point(5, 6));
}

TEST(ConsoleWords, Classification)
{
	struct Case
	{
		const char* word;
		ValueType type;
	} cases[] = {
		{"set", TypeFunction}, {"kill", TypeFunction}, {"quit", TypeFunction}, {"SET", TypeString},
		{"12,34", TypePoint}, {"-5,0", TypePoint}, {",5", TypePoint}, {"42", TypeNumber}, {"-3", TypeNumber},
		{"1.5", TypeNumber}, {"", TypeNumber}, {"dust", TypeString}, {"all", TypeString},
		{"12,-3", TypeString}, {"+5", TypeString}, {"1,", TypeString}, {"1,2,3", TypeString},
		{"3-", TypeString}, {"a\tb", TypeString},
	};
	for (const Case& c : cases)
		EXPECT_EQ(FNMScriptInterface::ClassifyWord(c.word), c.type) << c.word;
}

using ConsoleLanguage = ScriptFixture;

TEST_F(ConsoleLanguage, SetChecksItsArgumentsInOrder)
{
	int dust = put(PT_DUST, 10, 10);
	put(PT_WATR, 20, 10);
	struct Case
	{
		const char* line;
		const char* result;
	} cases[] = {
		{"!set foo all 1", "Invalid property"},
		{"!set type all GOLD", "No, GOLD will not be an element"},
		{"!set type all gold", "Invalid element"},
		{"!set type all 256", "Invalid element"},
		{"!set life all 256", "2"},
		{"!set life all 1,2", "Invalid value for assignment"},
		{"!set type 235008 1", "Invalid particle"},
		{"!set", "Invalid conversion from Null to String"},
		{"!set type", "Invalid value for assignment"},
		{"!set life all", "Invalid value for assignment"},
		{"!set life foo 5", "Invalid particle type"},
		{"!set life 700,1 5", "Invalid position"},
		{"!set life 300,300 5", "Invalid particle"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(run(c.line), c.result) << c.line;
	// The lines after the successful one carry other values, so 256 also shows that a refused line
	// writes nothing.
	EXPECT_EQ(sim->parts[dust].life, 256);
}

TEST_F(ConsoleLanguage, SetWritesTheChosenParticles)
{
	int a = put(PT_DUST, 10, 10);
	int b = put(PT_WATR, 20, 10);
	put(PT_DUST, 30, 10);
	// This turns the water particle into dust too, so the later selection by "dust" finds three
	// particles, b among them.
	EXPECT_EQ(run("!set type all dust"), "3");
	EXPECT_EQ(count(PT_DUST), 3);
	EXPECT_EQ(run("!set temp " + std::to_string(a) + " 500"), "1");
	EXPECT_FLOAT_EQ(sim->parts[a].temp, 500.0f);
	EXPECT_EQ(run("!set life dust 5"), "3");
	EXPECT_EQ(sim->parts[b].life, 5);
	EXPECT_EQ(run("!set life none 7"), std::to_string(NPART - 3)); // "none" chooses the free slots
	EXPECT_EQ(run("!set tmp 20,10 9"), "1");
	EXPECT_EQ(sim->parts[b].tmp, 9);
}

TEST_F(ConsoleLanguage, SetPrintsNothing)
{
	put(PT_DUST, 10, 10);
	testing::internal::CaptureStdout();
	run("!set life dust 5");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ConsoleLanguage, CreateDeleteAndNesting)
{
	struct Case
	{
		const char* line;
		const char* result;
	} cases[] = {
		{"!create dust 700,20", "Invalid position"},
		{"!create foo 10,20", "Invalid particle type"},
		{"!create 10,20 10,20", "Invalid type"},
		{"!create dust", "Invalid conversion from Null to Point"},
		{"!create dust abc", "Invalid conversion from String to Point"},
		{"!kill -1", "Invalid particle index"},
		{"!kill dust", "Invalid particle reference"},
		{"!delete 10,20", "0"},
		{"!delete 700,20", "Invalid position"},
		{"!kill create dust 10,20", "0"},
		{"!load abc", "Invalid conversion from String to Number"},
		{"!reset foo", "Unknown reset command"},
		{"!reset 5", "Unknown reset command"},
		{"!reset", "Invalid conversion from Null to String"},
		{"!1 2 3", "1"},
		{"!5 set", "5"},
		{"! create dust 10,20", "0"},
		{"!SET type all dust", "SET"},
		{"!10,20", "Invalid conversion from Point to String"},
		{"!", "0"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(run(c.line), c.result) << c.line;
	EXPECT_EQ(count(PT_DUST), 1); // only the create after a leading blank stays
	// Command returns 0 for success. The answer itself, here the new particle's index, travels as
	// text through GetLastError.
	EXPECT_EQ(lua->Command("!create dust 10,30"), 0);
	int made = std::stoi(lua->GetLastError());
	EXPECT_EQ(sim->parts[made].type, PT_DUST);
	EXPECT_EQ(run("!kill 10,30"), "0");
	EXPECT_EQ(sim->parts[made].type, 0);
}

TEST_F(ConsoleLanguage, ResetCommands)
{
	int i = put(PT_DUST, 10, 10);
	sim->parts[i].temp = 1000;
	int s = put(PT_METL, 20, 10);
	// A spark remembers in ctype the conductor it runs through, and the reset turns it back into
	// that element with a life of 4.
	sim->parts[s].type = PT_SPRK;
	sim->parts[s].ctype = PT_METL;
	sim->airPressure[5] = 3;
	sim->airVelocityX[7] = 2;
	sim->airVelocityY[7] = 2;
	for (const char* line : {"!reset pressure", "!reset velocity", "!reset sparks", "!reset temp"})
		EXPECT_EQ(run(line), "0") << line;
	EXPECT_EQ(sim->airPressure[5], 0);
	EXPECT_EQ(sim->airVelocityX[7], 0);
	EXPECT_EQ(sim->airVelocityY[7], 0);
	EXPECT_EQ(sim->parts[s].type, PT_METL);
	EXPECT_EQ(sim->parts[s].life, 4);
	EXPECT_FLOAT_EQ(sim->parts[i].temp, sim->elements[PT_DUST].Temperature);
}

// Follows tmp links from a particle; answers how many distinct particles the ring holds
// before it comes back, -1 when it breaks.
int RingLength(const Simulation* sim, int start)
{
	int i = start;
	// The limit is well above the 31 particles of a full ring. It ends the walk if the links run
	// into a loop that does not pass through the start.
	for (int n = 1; n <= 64; n++)
	{
		const Particle& p = sim->parts[i];
		if (p.type != PT_SOAP || !(p.ctype & 2))
			return -1;
		int next = p.tmp;
		// The range is tested before next is used as an index. The back link in tmp2 must agree
		// with the forward link in tmp.
		if (next < 0 || next >= NPART || sim->parts[next].tmp2 != i)
			return -1;
		if (next == start)
			return n;
		i = next;
	}
	return -1;
}

TEST_F(ConsoleLanguage, BubbleMakesAClosedRing)
{
	EXPECT_EQ(run("!bubble 100,100"), "0");
	EXPECT_EQ(count(PT_SOAP), 31);
	// The first point has angle 0 and radius 18, so it lies at x = 118 on the centre row.
	int first = ID(sim->partMap[100][118]);
	EXPECT_EQ(RingLength(sim, first), 31);
	// The point of i = 15: angle 3.0.
	int x = int(std::cos(3.0f) * 18.0f + 100.0f), y = int(std::sin(3.0f) * 18.0f + 100.0f);
	EXPECT_EQ(TYP(sim->partMap[y][x]), PT_SOAP);
}

TEST_F(ConsoleLanguage, BubbleAtTheEdgeClosesOverWhatWasMade)
{
	// With the centre at 5,5 much of the circle falls outside the field as well, so points are
	// missing at the start and along the way.
	put(PT_DUST, 5 + 18, 5); // takes the first ring pixel
	EXPECT_EQ(run("!bubble 5,5"), "0");
	int soap = count(PT_SOAP);
	ASSERT_GT(soap, 0);
	ASSERT_LT(soap, 31);
	for (int i = 0; i < NPART; i++)
		if (sim->parts[i].type == PT_SOAP)
		{
			// One walk that meets as many particles as there are soap particles proves a single
			// closed ring, so checking from the first one is enough.
			EXPECT_EQ(RingLength(sim, i), soap);
			break;
		}
	EXPECT_EQ(run("!bubble 700,5"), "Invalid position");
}

TEST_F(ConsoleLanguage, FormattingMarksEachWord)
{
	// Each word gets a colour mark by its class, t for a function, g for a string and o for a
	// number or point, and a blank after it. Two blanks in a row enclose an empty word, which is
	// marked as a number. Lines without "!" are left alone.
	EXPECT_EQ(lua->FormatCommand("!create dust 10,20"), "!\x08tcreate \x08gdust \x08o10,20 ");
	EXPECT_EQ(lua->FormatCommand("!a  b"), "!\x08g" "a \x08o \x08g" "b ");
	EXPECT_EQ(lua->FormatCommand("x = 1"), "x = 1");
	EXPECT_EQ(lua->FormatCommand(""), "");
}

TEST_F(ConsoleLanguage, QuitStopsTheEngine)
{
	// The engine has to be running first, or the final check would pass without the command doing
	// anything.
	ui::Engine::Ref().Begin(629, 424);
	EXPECT_EQ(run("!quit"), "0");
	EXPECT_FALSE(ui::Engine::Ref().Running());
}
