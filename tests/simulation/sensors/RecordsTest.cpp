/*
 * Pins the stored properties of fourteen elements to a hand-written table. One Lab is built and
 * its element list is only read: no particle is created and no frame runs, so the rows cannot
 * influence each other. Fields that matter for a few elements are checked after the loop.
 */
#include <cstring>

#include "Lab.h"

// The records of these elements and the functions stored in them.
TEST(Records, SensorRayForceAndCloneElements)
{
	// A typed null, so that EXPECT_NE in the loop compares two values of the same pointer type.
	GraphicsFunc const none = nullptr;
	GraphicsFunc const standard = &Element::defaultGraphics;
	struct Case
	{
		int id;
		const char* identifier;
		// Kept apart from the identifier because the two can differ: PT_REPL has the identifier
		// DEFAULT_PT_REPL but the name RPEL.
		const char* name;
		uint32_t colour;
		// properties is compared as a whole bit mask: an extra flag fails the row just as a
		// missing one does.
		int section, properties, heatConduct, hardness;
		float airLoss, temperature;
		// Only the presence of an update function is checked, and PT_BRAY is the row without one;
		// graphics is compared by address.
		bool hasUpdate;
		GraphicsFunc graphics;
	} const cases[] = {
		{PT_LIGH, "DEFAULT_PT_LIGH", "LIGH", 0xFFFFC0, SC_ELEC, 0x4, 0, 1, 0.90f, 295.15f, true, &Element_LIGH::graphics},
		{PT_DTEC, "DEFAULT_PT_DTEC", "DTEC", 0xFD9D18, SC_SENSOR, 0x4, 0, 1, 0.96f, 295.15f, true, standard},
		{PT_TSNS, "DEFAULT_PT_TSNS", "TSNS", 0xFD9D18, SC_SENSOR, 0x4, 0, 1, 0.96f, 295.15f, true, standard},
		{PT_WIFI, "DEFAULT_PT_WIFI", "WIFI", 0x40A060, SC_ELEC, 0x4, 0, 2, 0.90f, 295.15f, true, &Element_WIFI::graphics},
		{PT_ARAY, "DEFAULT_PT_ARAY", "ARAY", 0xFFBB00, SC_ELEC, 0x4004, 0, 1, 0.90f, 295.15f, true, standard},
		{PT_BRAY, "DEFAULT_PT_BRAY", "BRAY", 0xFFFFFF, SC_ELEC, 0xC004, 251, 1, 0.90f, 295.15f, false, &Element_BRAY::graphics},
		{PT_EMP, "DEFAULT_PT_EMP", "EMP", 0x66AAFF, SC_ELEC, 0x4004, 121, 3, 0.90f, 295.15f, true, &Element_EMP::graphics},
		{PT_ACEL, "DEFAULT_PT_ACEL", "ACEL", 0x0099CC, SC_FORCE, 0x4, 251, 1, 0.90f, 295.15f, true, &Element_ACEL::graphics},
		{PT_DCEL, "DEFAULT_PT_DCEL", "DCEL", 0x99CC00, SC_FORCE, 0x4, 251, 1, 0.90f, 295.15f, true, &Element_DCEL::graphics},
		{PT_REPL, "DEFAULT_PT_REPL", "RPEL", 0x99CC00, SC_FORCE, 0x4, 0, 1, 0.90f, 293.15f, true, standard},
		{PT_FRAY, "DEFAULT_PT_FRAY", "FRAY", 0x00BBFF, SC_FORCE, 0x4004, 0, 1, 0.90f, 293.15f, true, standard},
		{PT_DMG, "DEFAULT_PT_DMG", "DMG", 0x88FF88, SC_FORCE, 0x34001, 29, 20, 0.98f, 293.15f, true, &Element_DMG::graphics},
		{PT_PCLN, "DEFAULT_PT_PCLN", "PCLN", 0x3B3B0A, SC_POWERED, 0x4, 251, 1, 0.90f, 295.15f, true, &Element_PCLN::graphics},
		{PT_PBCN, "DEFAULT_PT_PBCN", "PBCN", 0x3B1D0A, SC_POWERED, 0x4, 251, 12, 0.97f, 295.15f, true, &Element_PBCN::graphics},
	};
	Lab w;
	for (Case const& c : cases)
	{
		Element const& e = w.sim->elements[c.id];
		EXPECT_STREQ(e.Identifier, c.identifier);
		EXPECT_STREQ(e.Name, c.name);
		EXPECT_EQ(e.Colour, c.colour) << c.name;
		EXPECT_EQ(e.MenuSection, c.section) << c.name;
		EXPECT_EQ(e.Properties, c.properties) << c.name;
		EXPECT_EQ(e.HeatConduct, c.heatConduct) << c.name;
		EXPECT_EQ(e.Hardness, c.hardness) << c.name;
		EXPECT_FLOAT_EQ(e.AirLoss, c.airLoss) << c.name;
		EXPECT_FLOAT_EQ(e.Temperature, c.temperature) << c.name;
		EXPECT_EQ(e.Update != nullptr, c.hasUpdate) << c.name;
		EXPECT_EQ(e.Graphics, c.graphics) << c.name;
		EXPECT_NE(e.Graphics, none);
		EXPECT_EQ(e.Enabled, 1);
		// PT_BRAY is the one row hidden from the menu, though it still has a section.
		EXPECT_EQ(e.MenuVisible, c.id == PT_BRAY ? 0 : 1) << c.name;
	}
	// Limit and target are checked as a pair: too much pressure turns PT_WIFI into PT_BRMT.
	Element const& wifi = w.sim->elements[PT_WIFI];
	EXPECT_FLOAT_EQ(wifi.HighPressure, 15.0f);
	EXPECT_EQ(wifi.HighPressureTransition, PT_BRMT);
	Element const& dmg = w.sim->elements[PT_DMG];
	EXPECT_FLOAT_EQ(dmg.Gravity, 0.1f);
	EXPECT_FLOAT_EQ(dmg.Loss, 0.95f);
	EXPECT_FLOAT_EQ(dmg.AirDrag, 0.01f);
	EXPECT_EQ(dmg.Falldown, 1);
	EXPECT_EQ(dmg.Weight, 30);
	EXPECT_FLOAT_EQ(w.sim->elements[PT_PBCN].Loss, 0.5f);
}
