/*
 * Pins the built-in element records and the rules for looking them up. The table tests build a
 * plain list with make_element_list() and index it by element id, so position and id must agree.
 * The tests that need a simulation make a World and read or edit its 256 element slots, where the
 * built-in records come first and default records fill the rest. The last two tests check a
 * default Element by itself and the shared graphics function it points to. No state passes from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "World.h"
#include "graphics/Renderer.h"
#include "simulation/ElementList.h"

// An element's identifier and displayed name are separate strings, and the position in the list is
// the id. Id 7, for instance, has identifier DEFAULT_PT_GUNP but shows as GUN, so inserting or
// reordering a record shifts the ids after it and fails here.
TEST(ElementTable, ListHoldsTheBuiltInIdsInSaveOrder)
{
	std::vector<Element> const list = make_element_list();
	ASSERT_EQ(list.size(), 175u);

	struct Row
	{
		int id;
		const char* identifier;
		const char* name;
	};
	// Ids whose identifier and name differ, and the ends of the table.
	Row const rows[] = {
		{0, "DEFAULT_PT_NONE", ""},
		{1, "DEFAULT_PT_DUST", "DUST"},
		{7, "DEFAULT_PT_GUNP", "GUN"},
		{11, "DEFAULT_PT_PLEX", "C-4"},
		{13, "DEFAULT_PT_ICEI", "ICE"},
		{37, "DEFAULT_PT_LNTG", "LN2"},
		{39, "DEFAULT_PT_BHOL", "VACU"},
		{40, "DEFAULT_PT_WHOL", "VENT"},
		{60, "DEFAULT_PT_LO2", "LOXY"},
		{61, "DEFAULT_PT_O2", "OXYG"},
		{68, "DEFAULT_PT_HFLM", "CFLM"},
		{82, "DEFAULT_PT_CBNW", "BUBW"},
		{115, "DEFAULT_PT_INVIS", "INVS"},
		{116, "DEFAULT_PT_116", "EQVE"},
		{117, "DEFAULT_PT_SPAWN2", "SPWN2"},
		{119, "DEFAULT_PT_SHLD1", "SHLD"},
		{128, "DEFAULT_PT_STKM2", "STK2"},
		{130, "DEFAULT_PT_C5", "C-5"},
		{135, "DEFAULT_PT_BREC", "BREL"},
		{139, "DEFAULT_PT_BANG", "TNT"},
		{140, "DEFAULT_PT_IGNT", "IGNC"},
		{146, "DEFAULT_PT_146", "BRAN"},
		{148, "DEFAULT_PT_H2", "HYGN"},
		{150, "DEFAULT_PT_NBHL", "BHOL"},
		{151, "DEFAULT_PT_NWHL", "WHOL"},
		{160, "DEFAULT_PT_REPL", "RPEL"},
		{174, "DEFAULT_PT_GMMA", "GMMA"},
	};
	for (Row const& row : rows)
	{
		SCOPED_TRACE(row.id);
		EXPECT_STREQ(list[row.id].Identifier, row.identifier);
		EXPECT_STREQ(list[row.id].Name, row.name);
	}

	// insert().second is false when the string is already in the set, so a duplicate fails at the
	// id that repeats it. The blank name of id 0 takes part too, which leaves no room for a second
	// blank name among the built-in records.
	std::set<std::string> identifiers, names;
	for (int id = 0; id < 175; id++)
	{
		SCOPED_TRACE(id);
		// 11 is the length of the prefix with its final underscore, so the part after it is free
		// to differ.
		EXPECT_EQ(std::strncmp(list[id].Identifier, "DEFAULT_PT_", 11), 0);
		EXPECT_TRUE(identifiers.insert(list[id].Identifier).second);
		EXPECT_TRUE(names.insert(list[id].Name).second);
		EXPECT_EQ(bool(list[id].Enabled), id != PT_146);
		EXPECT_STRNE(list[id].Description, "No description");
	}
}

TEST(ElementTable, MaterialSectionsHoldTheirCounts)
{
	std::vector<Element> const list = make_element_list();
	// MenuSection is used directly as the index, so the array must be longer than the highest
	// section number. The counts below add up to 106, and with the 69 of the last check they
	// account for all 175 records; moving an element between sections changes two counts.
	int perSection[17] = {};
	for (Element const& el : list)
		perSection[el.MenuSection]++;
	EXPECT_EQ(perSection[SC_EXPLOSIVE], 18);
	EXPECT_EQ(perSection[SC_GAS], 12);
	EXPECT_EQ(perSection[SC_LIQUID], 18);
	EXPECT_EQ(perSection[SC_POWDERS], 19);
	EXPECT_EQ(perSection[SC_SOLIDS], 24);
	EXPECT_EQ(perSection[SC_LIFE], 2);
	EXPECT_EQ(perSection[SC_HIDDEN], 1);
	EXPECT_EQ(perSection[SC_HIDDEN2], 12);
	EXPECT_EQ(perSection[SC_WALL], 0);
	// The other 69 are electronics, powered, sensor, force, radioactive and special.
	EXPECT_EQ(perSection[SC_ELEC] + perSection[SC_POWERED] + perSection[SC_SENSOR] + perSection[SC_FORCE] +
			perSection[SC_NUCLEAR] + perSection[SC_SPECIAL],
		69);
}

TEST(ElementTable, RecordsCarryTheirValues)
{
	std::vector<Element> const list = make_element_list();
	Element const& dust = list[PT_DUST];
	EXPECT_EQ(dust.Colour, 0xFFE0A0u);
	EXPECT_EQ(dust.Weight, 85);
	EXPECT_EQ(dust.Flammable, 10);
	EXPECT_EQ(dust.Properties, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC);
	EXPECT_FLOAT_EQ(dust.Gravity, 0.1f);
	EXPECT_FLOAT_EQ(dust.Temperature, 295.15f);
	// Null and defaultGraphics are distinct settings: DUST has no graphics function at all, while
	// SAND names the shared one. Callers have to test for null before calling.
	EXPECT_EQ(dust.Graphics, nullptr);
	EXPECT_EQ(list[PT_SAND].Graphics, &Element::defaultGraphics);

	Element const& stne = list[PT_STNE];
	EXPECT_FLOAT_EQ(stne.HighTemperature, 983.0f);
	EXPECT_EQ(stne.HighTemperatureTransition, PT_LAVA);
	EXPECT_EQ(stne.LowTemperatureTransition, NT);

	Element const& bmtl = list[PT_BMTL];
	EXPECT_FLOAT_EQ(bmtl.HighPressure, 1.0f);
	EXPECT_EQ(bmtl.HighPressureTransition, ST);

	Element const& metl = list[PT_METL];
	EXPECT_EQ(metl.Properties, 0x4824);
	EXPECT_EQ(metl.HeatConduct, 251);
	EXPECT_EQ(metl.MenuSection, SC_ELEC);

	Element const& stkm = list[PT_STKM];
	EXPECT_EQ(stkm.Properties, 0);
	EXPECT_EQ(stkm.State, ST_NONE);
	EXPECT_FLOAT_EQ(stkm.Temperature, 309.75f);
	EXPECT_EQ(stkm.HighTemperatureTransition, PT_FIRE);

	EXPECT_EQ(list[PT_PHOT].Properties & TYPE_ENERGY, TYPE_ENERGY);
	// GMMA is built without the energy bit that PHOT has, so code that tests TYPE_ENERGY treats
	// the two differently.
	EXPECT_EQ(list[PT_GMMA].Properties & TYPE_ENERGY, 0);
	EXPECT_EQ(list[PT_WIFI].HighPressureTransition, PT_BRMT);
	EXPECT_EQ(list[PT_NONE].Colour, 0u);
	EXPECT_EQ(list[PT_ISOZ].LowTemperatureTransition, PT_ISZS);
}

TEST(ElementTable, SimulationSlotsBeyondTheListAreDisabledDefaults)
{
	World w;
	// The list ends at id 174, so these are the 81 slots from 175 to 255.
	for (int id = 175; id < 256; id++)
	{
		SCOPED_TRACE(id);
		Element const& el = w.sim->elements[id];
		EXPECT_EQ(el.Enabled, 0);
		EXPECT_STREQ(el.Identifier, "DEFAULT_INVALID");
		EXPECT_STREQ(el.Name, "");
		EXPECT_EQ(el.HighPressureTransition, NT);
		EXPECT_EQ(el.LowTemperatureTransition, NT);
	}
	EXPECT_STREQ(w.sim->elements[PT_GUNP].Identifier, "DEFAULT_PT_GUNP");
	EXPECT_STREQ(w.sim->elements[PT_GUNP].Name, "GUN");
	EXPECT_EQ(w.sim->elements[PT_NONE].Enabled, 1);
}

TEST(ElementTable, NameLookupIgnoresCaseAndSkipsDisabledAndEmptyNames)
{
	World w;
	struct Row
	{
		const char* name;
		int id;
	};
	// The lookup compares the whole displayed name, not the identifier: "vacu" gives PT_BHOL,
	// while "bhol" gives PT_NBHL, whose name is BHOL. "C4" fails for lack of the hyphen, "DUS" and
	// "DUSTY" because a partial match does not count, and "BRAN" because its element is disabled.
	Row const rows[] = {
		{"dust", PT_DUST}, {"DUST", PT_DUST}, {"DuSt", PT_DUST}, {"gun", PT_GUNP}, {"c-4", PT_PLEX},
		{"C4", -1}, {"C5", -1}, {"vacu", PT_BHOL}, {"bhol", PT_NBHL}, {"gmma", PT_GMMA}, {"BRAN", -1},
		{"bran", -1}, {"NONE", -1}, {"", -1}, {"DUS", -1}, {"DUSTY", -1},
	};
	for (Row const& row : rows)
		EXPECT_EQ(w.sim->ElementIdByName(row.name), row.id) << row.name;

	// A script can claim a free slot; once enabled, its name is found.
	w.sim->elements[200].Name = "MINE";
	EXPECT_EQ(w.sim->ElementIdByName("mine"), -1);
	w.sim->elements[200].Enabled = 1;
	EXPECT_EQ(w.sim->ElementIdByName("mine"), 200);
}

TEST(ElementRecord, DefaultRecordNeverTransits)
{
	Element const el;
	EXPECT_EQ(el.Enabled, 0);
	EXPECT_STREQ(el.Identifier, "DEFAULT_INVALID");
	EXPECT_STREQ(el.Name, "");
	EXPECT_EQ(el.HighPressureTransition, NT);
	EXPECT_EQ(el.LowPressureTransition, NT);
	EXPECT_EQ(el.HighTemperatureTransition, NT);
	EXPECT_EQ(el.LowTemperatureTransition, NT);
	// signbit also tells -0.0 from 0.0, which an equality check would treat as the same value.
	EXPECT_TRUE(std::signbit(el.AirDrag));
	EXPECT_EQ(el.Graphics, &Element::defaultGraphics);
	EXPECT_EQ(el.Update, nullptr);
}

TEST(ElementRecord, DefaultGraphicsByKind)
{
	World w;
	Renderer ren;
	ren.sim = w.sim.get();
	struct Row
	{
		int properties;
		uint32_t colour;
		int pixelMode, fireA, fireR, fireG, fireB;
	};
	// The gas row's fire colour is half of each colour channel, rounded down: 0xE0FF20 is 224,
	// 255, 32 and gives 112, 127, 16. The solid and the liquid leave the fire values at 0.
	Row const rows[] = {
		{TYPE_SOLID, 0x808080, PMODE_FLAT, 0, 0, 0, 0},
		{TYPE_LIQUID | PROP_RADIOACTIVE, 0x808080, PMODE_FLAT | PMODE_BLUR | PMODE_GLOW, 0, 0, 0, 0},
		{TYPE_GAS, 0xE0FF20, 0x22000, 125, 112, 127, 16},
	};
	for (Row const& row : rows)
	{
		// Slot 200 is beyond the built-in list, so its properties can be rewritten for each row
		// without altering a real element.
		w.sim->elements[200].Properties = row.properties;
		Particle p{};
		p.type = 200;
		// The function changes these values in place, so they must be set afresh for each row:
		// flat mode, full alpha, the row's colour and no fire.
		int mode = PMODE_FLAT, a = 255, r = int(row.colour >> 16), g = int((row.colour >> 8) & 0xFF),
			b = int(row.colour & 0xFF), fa = 0, fr = 0, fg = 0, fb = 0;
		EXPECT_EQ(Element::defaultGraphics(&ren, &p, 10, 10, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 1);
		EXPECT_EQ(mode, row.pixelMode);
		EXPECT_EQ(fa, row.fireA);
		EXPECT_EQ(fr, row.fireR);
		EXPECT_EQ(fg, row.fireG);
		EXPECT_EQ(fb, row.fireB);
	}
}
