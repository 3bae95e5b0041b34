/*
 * Checks the behaviour that CommandInterface offers without any script language behind it. The
 * fixture builds one on the game model, so logging and element lookups act on real game state. Its
 * hooks let events through, commands fail with a fixed error, and names are turned into element
 * ids or field offsets.
 */
#include "game/GameFixture.h"

#include <cstddef>
#include <memory>

#include "scripting/CommandInterface.h"
#include "simulation/ElementIds.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"

// The bare interface on a game model of its own.
struct CommandInterfaceTest : GameTest
{
	std::unique_ptr<CommandInterface> ci;

	void SetUp() override
	{
		GameTest::SetUp();
		ci = std::make_unique<CommandInterface>(nullptr, model.get());
	}
	void TearDown() override
	{
		// The interface was given a raw pointer to the model, so it goes before the base class
		// takes the model down.
		ci.reset();
		GameTest::TearDown();
	}
};

TEST_F(CommandInterfaceTest, EveryHookLetsTheEventGoOn)
{
	EXPECT_TRUE(ci->OnMouseMove(1, 2, 3, 4));
	EXPECT_TRUE(ci->OnMouseDown(1, 2, 1));
	EXPECT_TRUE(ci->OnMouseUp(1, 2, 1));
	EXPECT_TRUE(ci->OnMouseWheel(1, 2, -1));
	EXPECT_TRUE(ci->OnKeyPress('w', 'w', false, true, false));
	EXPECT_TRUE(ci->OnKeyRelease('w', 'w', false, true, false));
	EXPECT_TRUE(ci->OnBrushChanged(0, 4, 4));
	EXPECT_EQ(ci->Command("print(1)"), -1);
	EXPECT_EQ(ci->GetLastError(), "No interpreter");
	EXPECT_EQ(ci->FormatCommand("a = 1"), "a = 1");
	ci->Log(0, "hello");
	ASSERT_FALSE(model->GetLog().empty());
	EXPECT_EQ(model->GetLog().front(), "hello");
}

TEST_F(CommandInterfaceTest, ParticleTypesByName)
{
	Simulation* sim = model->GetSimulation();
	struct Case
	{
		const char* name;
		int expected;
	} cases[] = {{"C4", 11}, {"c-4", 11}, {"c5", 130}, {"none", 0}, {"NONE", 0}, {"dust", PT_DUST}, {"", -1},
		{"NOSUCH", -1}};
	for (const Case& k : cases)
		EXPECT_EQ(ci->GetParticleType(k.name), k.expected) << k.name;
	sim->elements[PT_DUST].Enabled = 0;
	EXPECT_EQ(ci->GetParticleType("DUST"), -1);
}

TEST_F(CommandInterfaceTest, PropertyOffsets)
{
	// The odd start value shows that a failed lookup leaves the format alone. Unlike element
	// names, property names must match in case.
	int format = -7;
	EXPECT_EQ(CommandInterface::GetPropertyOffset("Temp", format), -1);
	EXPECT_EQ(format, -7);
	EXPECT_EQ(CommandInterface::GetPropertyOffset("temp", format), int(offsetof(Particle, temp)));
	EXPECT_EQ(format, CommandInterface::FormatFloat);
	// Both calls write the same format, so the order in which the arguments are evaluated does not
	// matter.
	EXPECT_EQ(CommandInterface::GetPropertyOffset("dcolor", format), CommandInterface::GetPropertyOffset("dcolour", format));
	EXPECT_EQ(format, CommandInterface::FormatInt);
	EXPECT_EQ(CommandInterface::GetPropertyOffset("flags", format), -1);
}
