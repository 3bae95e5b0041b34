/*
 * Checks the sampling tool by drawing with it at chosen points and reading what lands in the tool
 * slots or the colour selector.
 */
#include "GameFixture.h"

#include "game/brush/Brush.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
struct SampleTest : GameTest
{
	Tool* sampler = nullptr;
	void SetUp() override
	{
		GameTest::SetUp();
		sampler = model->GetToolFromIdentifier("DEFAULT_UI_SAMPLE");
	}
	void Sample(int x, int y) { sampler->Draw(model->GetSimulation(), model->GetBrush(), ui::Point(x, y)); }
};
}

TEST_F(SampleTest, PicksTheElementOrLifeRuleIntoTheLeftSlot)
{
	Simulation* sim = model->GetSimulation();
	Sample(100, 100); // empty: nothing
	EXPECT_EQ(Active(0), "DEFAULT_PT_DUST");
	sim->CreatePart(-1, 100, 100, PT_WATR);
	// The rule number sits above the low 8 bits, so this is 5 x 256 + PT_LIFE, and sampling it
	// gives the tool of that rule.
	sim->CreatePart(-1, 120, 100, (5 << 8) | PT_LIFE);
	sim->CreatePart(-1, 140, 100, PT_PHOT); // in the energy map only
	Sample(100, 100);
	EXPECT_EQ(Active(0), "DEFAULT_PT_WATR");
	EXPECT_EQ(Active(1), "DEFAULT_PT_NONE");
	Sample(120, 100);
	EXPECT_EQ(Active(0), "DEFAULT_PT_LIFE_AMOE");
	Sample(140, 100);
	EXPECT_EQ(Active(0), "DEFAULT_PT_PHOT");
	Sample(-5, 700); // off the world
	EXPECT_EQ(Active(0), "DEFAULT_PT_PHOT");
}

TEST_F(SampleTest, WithTheColourSelectorShownPicksTheScreenColour)
{
	model->SetColourSelectorVisibility(true);
	// Row 50, column 60 matches the sampled point; the top byte is 0, yet the picked colour comes
	// out with alpha 255.
	g.vid[50 * Graphics::WIDTH + 60] = 0x00112233;
	Sample(60, 50);
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(0x11, 0x22, 0x33, 255));
	EXPECT_EQ(Active(0), "DEFAULT_PT_DUST");
}
