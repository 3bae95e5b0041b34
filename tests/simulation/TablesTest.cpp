/*
 * Checks the constant tables for cellular automata, menu sections and walls, both as their make
 * functions return them and as a simulation holds them. The automaton rules are worked out again
 * from the text of each description, so text and numbers cannot drift apart unnoticed. The other
 * tables are checked by size and by sampled rows, with the size asserted first because the rows
 * are then indexed directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "World.h"

TEST(GolTables, EveryRuleAgreesWithItsDescription)
{
	std::vector<GolType> const types = make_gol_types();
	std::vector<std::array<int32_t, 10>> const rules = make_gol_rules();
	ASSERT_EQ(types.size(), 24u);
	ASSERT_EQ(rules.size(), 25u);
	for (int g = 0; g < 24; g++)
	{
		SCOPED_TRACE(types[g].name);
		EXPECT_EQ(types[g].number, g);
		// "...: B36/S23" or "B37/S3458/4" or (GOL) "Begin 3/Stay 23".
		std::string const d = types[g].description;
		std::string birth, survive, states = "2";
		// The first description is in words, not in B/S notation, so its digits are given by hand.
		if (g == 0)
		{
			birth = "3";
			survive = "23";
		}
		else
		{
			// The last B is taken because words before the rule may contain one too. "B37/S3458/4"
			// splits into birth "37", survive "3458" and states "4"; without a third part the
			// states stay at 2.
			size_t const b = d.rfind('B');
			size_t const s = d.find("/S", b);
			ASSERT_NE(b, std::string::npos);
			ASSERT_NE(s, std::string::npos);
			birth = d.substr(b + 1, s - b - 1);
			size_t const third = d.find('/', s + 2);
			survive = d.substr(s + 2, third == std::string::npos ? std::string::npos : third - s - 2);
			if (third != std::string::npos)
				states = d.substr(third + 1);
		}
		for (int k = 0; k <= 8; k++)
		{
			// Bit 1 means a live cell survives and bit 2 that an empty one is born. For B36/S23,
			// two neighbours give 1, three give 3 and six give 2.
			int const expected = (survive.find(char('0' + k)) != std::string::npos ? 1 : 0) |
				(birth.find(char('0' + k)) != std::string::npos ? 2 : 0);
			EXPECT_EQ(rules[g + 1][k], expected) << "neighbours " << k;
		}
		// Rule rows sit one above their type's number, and column 9 holds the state count.
		EXPECT_EQ(rules[g + 1][9], std::stoi(states));
	}
}

TEST(GolTables, LegacyIdsAndSimulationCopies)
{
	std::vector<int32_t> const legacy = make_legacy_gol_ids();
	ASSERT_EQ(legacy.size(), 24u);
	EXPECT_EQ(legacy[0], 78);
	EXPECT_EQ(legacy[11], 89);
	EXPECT_EQ(legacy[12], 134);
	EXPECT_EQ(legacy[19], 142); // 141 is skipped
	EXPECT_EQ(legacy[23], 146);

	World w;
	EXPECT_STREQ(w.sim->golTypes[23].name, "BRAN");
	EXPECT_EQ(w.sim->golTypes[23].colour, 0xCCCC00u);
	EXPECT_EQ(w.sim->golRules[22][9], 6);  // STAR
	EXPECT_EQ(w.sim->golRules[19][0], 1);  // MYST survives alone
	EXPECT_EQ(w.sim->golRules[13][2], 2);  // SEED: birth only
}

TEST(MenuSections, OnlyTheFifteenShownSectionsAreReturned)
{
	std::vector<MenuSection> const sections = make_menu_sections();
	ASSERT_EQ(sections.size(), 15u);
	EXPECT_STREQ(sections[0].name, "Walls");
	EXPECT_STREQ(sections[0].icon, "\xC1");
	EXPECT_STREQ(sections[3].icon, "\x99");
	EXPECT_STREQ(sections[12].name, "Game Of Life");
	EXPECT_STREQ(sections[14].name, "Decoration tools");

	World w;
	EXPECT_STREQ(w.sim->menuSections[6].name, "Gasses");
}

TEST(WallTypes, SixteenRowsByWallValue)
{
	std::vector<WallType> const walls = make_wall_types();
	ASSERT_EQ(walls.size(), 16u);
	EXPECT_STREQ(walls[WL_ERASE].name, "ERASE");
	EXPECT_STREQ(walls[WL_WALL].name, "WALL");
	EXPECT_EQ(walls[WL_WALL].drawStyle, 3);
	EXPECT_STREQ(walls[WL_GRAVITY_WALL].name, "GRAVITY WALL");
	EXPECT_EQ(walls[WL_GRAVITY_WALL].colour, 0xFFEE00u);
	EXPECT_EQ(walls[WL_GRAVITY_WALL].glowColour, 0xAA9900u);
	EXPECT_EQ(walls[WL_DETECTOR].glowColour, 0xFF2008u);
	EXPECT_STREQ(walls[WL_ENERGY_WALL].description, "Energy wall, allows only energy type particles to pass");

	// Fills a global table, separate from the vector above, so it must run before the global is
	// read.
	init_wall_types_global();
	ASSERT_EQ(globalWallTypes.size(), 16u);
	EXPECT_STREQ(globalWallTypes[WL_FAN].name, "FAN");

	World w;
	EXPECT_STREQ(w.sim->wallTypes[WL_EHOLE].name, "EHOLE");
}
