/*
 * Drives the fnm table with lines of Lua and checks what they do to the simulation. A test hands
 * each line to run, which gives back the printed text or the error message, then reads sim, model
 * or lua directly to confirm the change. Where known particles are needed they are put in first
 * and their indices are spliced into the script text. Changes last from line to line within a
 * test, so the order of the calls matters.
 */
#include "ScriptFixture.h"

#include "simulation/ElementIds.h"

using LegacyApi = ScriptFixture;

TEST_F(LegacyApi, CreateDeleteAndGet)
{
	// The script prints the new particle's index, which stoi turns back into a number. Column -5
	// ends up as 5: the sign is dropped, not refused.
	int i = std::stoi(run("print(fnm.create(-5, 7, 'C4'))"));
	EXPECT_EQ(sim->parts[i].type, 11);
	EXPECT_EQ(int(sim->parts[i].x), 5);
	// Three limits are probed with the first value past the end: column 612, wall cell 153 and
	// particle 235008. Unknown element numbers and unknown names get differently worded messages.
	struct Case
	{
		const char* line;
		const char* error;
	} cases[] = {
		{"fnm.create(612, 0)", "Coordinates out of range (612,0)"},
		{"fnm.create(1, 1, 300)", "Unrecognised element number '300'"},
		{"fnm.create(1, 1, 'nosuch')", "Unrecognised element 'nosuch'"},
		{"fnm.delete(700, 20)", "Invalid coordinates or particle ID"},
		{"fnm.get_property('temp', 30, 30)", "Particle does not exist"},
		{"fnm.get_property('type', 235008)", "Invalid particle ID '235008'"},
		{"fnm.get_property('type', 700, 1)", "Coordinates out of range (700,1)"},
		{"fnm.set_property('foo', 1)", "Invalid property 'foo'"},
		{"fnm.set_property('life', 1, 235008)", "Invalid particle ID '235008'"},
		{"fnm.set_property('life', 1, 700, 1)", "Coordinates out of range (700,1)"},
		{"fnm.set_property('life', 1, 'nosuch')", "Unrecognised element 'nosuch'"},
		{"fnm.element(300)", "Unrecognised element number '300'"},
		{"fnm.get_wallmap(153, 0)", "Out of range"},
		{"fnm.parts[235008].x = 1", "array index out of bounds"},
		{"fnm.parts[1] = 1", "table readonly"},
		{"local p = fnm.parts[1] p.id = 4", "Invalid property"},
		{"print(fnm.parts[1].nosuch)", "Invalid property"},
	};
	for (const Case& c : cases)
		EXPECT_NE(run(c.line).find(c.error), std::string::npos) << c.line << " gave " << lua->GetLastError();
	EXPECT_EQ(run("print(fnm.get_property('type', 30, 30))"), "0");
	EXPECT_EQ(run("print(fnm.get_property('type', 5, 7), fnm.get_property('id', 5, 7))"), "11, " + std::to_string(i));
	ASSERT_EQ(run("fnm.delete(5, 7)"), "");
	EXPECT_EQ(sim->parts[i].type, 0);
	int j = put(PT_DUST, 10, 20);
	ASSERT_EQ(run("fnm.delete(" + std::to_string(j) + ")"), "");
	EXPECT_EQ(sim->parts[j].type, 0);
}

TEST_F(LegacyApi, SetPropertySelectors)
{
	int a = put(PT_DUST, 10, 10), b = put(PT_DUST, 20, 20), w = put(PT_WATR, 10, 11);
	ASSERT_EQ(run("fnm.set_property('temp', 1000, 'dust')"), "");
	EXPECT_FLOAT_EQ(sim->parts[a].temp, 1000);
	EXPECT_FLOAT_EQ(sim->parts[b].temp, 1000);
	EXPECT_NE(sim->parts[w].temp, 1000);
	ASSERT_EQ(run("fnm.set_property('temp', 300, 10, 10, 'dust')"), "");
	EXPECT_FLOAT_EQ(sim->parts[a].temp, 300);
	EXPECT_FLOAT_EQ(sim->parts[b].temp, 1000);
	ASSERT_EQ(run("fnm.set_property('life', 9, 0, 0, 15, 15)"), "");
	EXPECT_EQ(sim->parts[a].life, 9);
	EXPECT_EQ(sim->parts[w].life, 9);
	EXPECT_NE(sim->parts[b].life, 9);
	ASSERT_EQ(run("fnm.set_property('ctype', 'watr', " + std::to_string(b) + ")"), "");
	EXPECT_EQ(sim->parts[b].ctype, PT_WATR);
}

TEST_F(LegacyApi, IteratorAndProxy)
{
	int a = put(PT_DUST, 10, 10), b = put(PT_DUST, 20, 20);
	// start rewinds the iterator, and next has to return true before getPartIndex has a particle
	// to give. After next has returned false the index reads 0.
	ASSERT_EQ(run("seen = {} fnm.start_getPartIndex() while fnm.next_getPartIndex() do seen[#seen + 1] = fnm.getPartIndex() end"), "");
	EXPECT_EQ(run("print(table.concat(seen, ' '), fnm.getPartIndex())"), std::to_string(a) + " " + std::to_string(b) + ", 0");
	sim->parts[a].x = 11;
	sim->parts[b].x = 21;
	// Indexing fnm.parts a second time moves the proxy p already holds, so p and q both stand for
	// b. That is why p.x gives 21 and not 11.
	EXPECT_EQ(run("local p = fnm.parts[" + std::to_string(a) + "] local q = fnm.parts[" + std::to_string(b) +
		"] print(p.x, p.id)"), "21, " + std::to_string(b));
	ASSERT_EQ(run("fnm.parts[" + std::to_string(a) + "].life = 33"), "");
	EXPECT_EQ(sim->parts[a].life, 33);
}

// A script run by an update function can power a cell in the middle of a frame: a conductor
// updated later in that frame sees it, as if the timer had been 12 from the start.
TEST_F(LegacyApi, ACellPoweredMidFrameSparksALaterConductor)
{
	ASSERT_EQ(run("elements.property(elem.DEFAULT_PT_DUST, 'Update', function() fnm.set_elecmap(25, 25, 12) end)"), "");
	int const dust = put(PT_DUST, 40, 40);
	// Row and column 101 fall in cell 25, since 101 / 4 = 25 with four pixels to a cell. That is
	// the cell the script powers.
	int const metal = put(PT_METL, 101, 101);
	ASSERT_LT(dust, metal);
	sim->paused = 0;
	sim->Step();
	EXPECT_EQ(sim->parts[metal].type, PT_SPRK);
	EXPECT_EQ(sim->parts[metal].ctype, PT_METL);
}

TEST_F(LegacyApi, GridsAndSwitches)
{
	ASSERT_EQ(run("fnm.set_pressure(0, 0, 153, 96, 300)"), "");
	EXPECT_EQ(sim->airPressure[0], 256);
	EXPECT_EQ(sim->airPressure[XCELLS * YCELLS - 1], 256);
	ASSERT_EQ(run("fnm.set_pressure(2, 2, 1)"), ""); // three arguments: the width, value 0
	EXPECT_EQ(sim->airPressure[2 * XCELLS + 2], 0);
	EXPECT_EQ(sim->airPressure[2 * XCELLS + 3], 256);
	// Here the last of three arguments is the value, unlike set_pressure above, and one cell is
	// set. The grid is indexed row first, so script cell (3,4) is wallMap[4][3].
	ASSERT_EQ(run("fnm.set_wallmap(3, 4, 7)"), "");
	EXPECT_EQ(sim->wallMap[4][3], 7);
	EXPECT_EQ(sim->wallMap[4][4], 0);
	// Ten cells from (150,90) would run to (159,99). The block is cut at the edge of the grid, and
	// the last cell, (152,95), still gets the value.
	ASSERT_EQ(run("fnm.set_elecmap(150, 90, 10, 10, 5)"), "");
	EXPECT_EQ(sim->electricMap[95][152], 5);
	EXPECT_EQ(run("print(fnm.get_wallmap(3, 4), fnm.get_elecmap(152, 95))"), "7, 5");
	// legacyEnable is the inverse of heat: a call without an argument sets it to 1, and heat(1)
	// clears it.
	ASSERT_EQ(run("fnm.heat()"), "");
	EXPECT_EQ(sim->legacyEnable, 1);
	ASSERT_EQ(run("fnm.heat(1)"), "");
	EXPECT_EQ(sim->legacyEnable, 0);
	ASSERT_EQ(run("fnm.set_pause(1)"), "");
	EXPECT_TRUE(model->GetPaused());
	ASSERT_EQ(run("fnm.toggle_pause()"), "");
	EXPECT_FALSE(model->GetPaused());
	int water = sim->waterEEnabled;
	ASSERT_EQ(run("fnm.watertest()"), "");
	EXPECT_NE(sim->waterEEnabled, water);
}

TEST_F(LegacyApi, ElementProxies)
{
	EXPECT_EQ(run("print(fnm.element(1), fnm.element('dust'))"), "DUST, 1");
	EXPECT_NE(run("fnm.el.dust.name = 'WATR'").find("Name in use"), std::string::npos);
	EXPECT_NE(run("fnm.el.dust.name = 'c4'").find("Name in use"), std::string::npos);
	EXPECT_NE(run("fnm.el.dust.name = 'ABCDE'").find("Name too long"), std::string::npos);
	EXPECT_NE(run("fnm.el.dust.nosuch = 1").find("Invalid property"), std::string::npos);
	// Lower case is accepted but stored as ZQ, and the lookup of 'zq' still finds it because it
	// ignores case.
	ASSERT_EQ(run("fnm.el.dust.name = 'zq'"), "");
	EXPECT_STREQ(sim->elements[PT_DUST].Name, "ZQ");
	EXPECT_EQ(lua->GetParticleType("zq"), PT_DUST);
	ASSERT_EQ(run("fnm.el.watr.enabled = 0"), "");
	EXPECT_EQ(sim->elements[PT_WATR].Enabled, 0);
	ASSERT_EQ(run("fnm.eltransition.dust.tempHighValue = 400"), "");
	EXPECT_FLOAT_EQ(sim->elements[PT_DUST].HighTemperature, 400);
	EXPECT_EQ(run("print(fnm.eltransition.dust.tempHighValue)"), "400");
}
