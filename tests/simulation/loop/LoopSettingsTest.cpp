#include "LoopWorld.h"

// The update loop picks its physics for the gravity mode and the legacy setting once per
// frame; an element update (a script's, say) that changes one of them mid-frame must still
// change it for every particle after its own, in the same frame.
namespace
{
void (*changeSetting)(Simulation&) = nullptr;

int ChangeSetting(Simulation* sim, int, int, int, int, int, Particle*, uint32_t (*)[XRES])
{
	changeSetting(*sim);
	return 0;
}
}

TEST(LoopSettings, ChangedMidFrameByAnUpdateTheyHoldForTheParticlesAfterIt)
{
	struct Case
	{
		const char* name;
		void (*change)(Simulation&);
		bool gravityAfter; // the sand after the switch falls
		bool heatAfter;    // the metal pair after the switch shares heat
	};
	Case const cases[] = {
		{"gravity off", [](Simulation& s) { s.gravityMode = 1; }, false, true},
		{"legacy on", [](Simulation& s) { s.legacyEnable = 1; }, true, false},
		{"nothing", [](Simulation&) {}, true, true},
	};
	for (Case const& c : cases)
	{
		LoopWorld w;
		changeSetting = c.change;
		w.sim->elements[PT_METL].HeatConduct = 255;
		w.sim->elements[PT_SAND].Diffusion = 0.0f;
		// Slots in this order: sand and a metal pair before the switch, then after it.
		int const sandBefore = w.at(PT_SAND, 100, 100);
		int const hotBefore = w.at(PT_METL, 200, 100);
		int const coldBefore = w.at(PT_METL, 201, 100);
		w.sim->elements[PT_DMND].Update = ChangeSetting;
		w.at(PT_DMND, 300, 300);
		int const sandAfter = w.at(PT_SAND, 400, 100);
		int const hotAfter = w.at(PT_METL, 500, 100);
		int const coldAfter = w.at(PT_METL, 501, 100);
		for (int i : {sandBefore, sandAfter})
			w.part(i).vx = w.part(i).vy = 0.0f;
		for (int i : {hotBefore, hotAfter})
			w.part(i).temp = 900.0f;
		for (int i : {coldBefore, coldAfter})
			w.part(i).temp = 300.0f;
		w.step();

		EXPECT_GT(w.part(sandBefore).vy, 0.0f) << c.name;
		EXPECT_EQ(w.part(sandAfter).vy > 0.0f, c.gravityAfter) << c.name;
		EXPECT_EQ(w.part(hotBefore).temp, w.part(coldBefore).temp) << c.name;
		EXPECT_EQ(w.part(hotAfter).temp == w.part(coldAfter).temp, c.heatAfter) << c.name;
		EXPECT_EQ(w.part(hotAfter).temp == 900.0f, !c.heatAfter) << c.name;
	}
}
