/*
 * Builds the simulation's constant tables for Game-of-Life types and rules, old element ids, menu
 * sections and walls. Rows carry meaning by position, so inserting or reordering one changes what
 * stored numbers and the WL_ constants refer to. The Game-of-Life tables belong together and must
 * change together: a type's row here is also its place in the old id list, and its rule sits one
 * row further on. The wall table is also kept in a global copy, which stays empty until its init
 * function has run.
 */
#include "simulation/Tables.h"

std::vector<GolType> make_gol_types()
{
	// The number in each row must equal the row's position. Colours repeat, as with HLIF and LOTE,
	// so they cannot identify a type. The rule in the description is only text; the figures that
	// encode it are in make_gol_rules.
	return {
		{"GOL", 0x0CAC00, 0, "Game Of Life: Begin 3/Stay 23"},
		{"HLIF", 0xFF0000, 1, "High Life: B36/S23"},
		{"ASIM", 0x0000FF, 2, "Assimilation: B345/S4567"},
		{"2x2", 0xFFFF00, 3, "2x2: B36/S125"},
		{"DANI", 0x00FFFF, 4, "Day and Night: B3678/S34678"},
		{"AMOE", 0xFF00FF, 5, "Amoeba: B357/S1358"},
		{"MOVE", 0xFFFFFF, 6, "'Move' particles. Does not move things.. it is a life type: B368/S245"},
		{"PGOL", 0xE05010, 7, "Pseudo Life: B357/S238"},
		{"DMOE", 0x500000, 8, "Diamoeba: B35678/S5678"},
		{"34", 0x500050, 9, "34: B34/S34"},
		{"LLIF", 0x505050, 10, "Long Life: B345/S5"},
		{"STAN", 0x5000FF, 11, "Stains: B3678/S235678"},
		{"SEED", 0xFBEC7D, 12, "Seeds: B2/S"},
		{"MAZE", 0xA8E4A0, 13, "Maze: B3/S12345"},
		{"COAG", 0x9ACD32, 14, "Coagulations: B378/S235678"},
		{"WALL", 0x0047AB, 15, "Walled cities: B45678/S2345"},
		{"GNAR", 0xE5B73B, 16, "Gnarl: B1/S1"},
		{"REPL", 0x259588, 17, "Replicator: B1357/S1357"},
		{"MYST", 0x0C3C00, 18, "Mystery: B3458/S05678"},
		{"LOTE", 0xFF0000, 19, "Living on the Edge: B37/S3458/4"},
		{"FRG2", 0x00FF00, 20, "Like Frogs rule: B3/S124/3"},
		{"STAR", 0x0000FF, 21, "Like Star Wars rule: B278/S3456/6"},
		{"FROG", 0x00AA00, 22, "Frogs: B34/S12/3"},
		{"BRAN", 0xCCCC00, 23, "Brian 6: B246/S6/3"},
	};
}

// Row 0 stands for no type, which shifts each type down by one: HLIF is type 1 and row 2. Its
// B36/S23 becomes 1 in column 2 (survive), 3 in column 3 (both) and 2 in column 6 (birth). A third
// number in a description, such as the 4 of LOTE, goes in column 9; the two-state rules have 2
// there.
std::vector<std::array<int32_t, 10>> make_gol_rules()
{
	// Columns 0..8: live neighbours; 1 survive, 2 birth, 3 both. Column 9: states.
	return {{
		{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, // no type
		{0, 0, 1, 3, 0, 0, 0, 0, 0, 2}, // GOL
		{0, 0, 1, 3, 0, 0, 2, 0, 0, 2}, // HLIF
		{0, 0, 0, 2, 3, 3, 1, 1, 0, 2}, // ASIM
		{0, 1, 1, 2, 0, 1, 2, 0, 0, 2}, // 2x2
		{0, 0, 0, 3, 1, 0, 3, 3, 3, 2}, // DANI
		{0, 1, 0, 3, 0, 3, 0, 2, 1, 2}, // AMOE
		{0, 0, 1, 2, 1, 1, 2, 0, 2, 2}, // MOVE
		{0, 0, 1, 3, 0, 2, 0, 2, 1, 2}, // PGOL
		{0, 0, 0, 2, 0, 3, 3, 3, 3, 2}, // DMOE
		{0, 0, 0, 3, 3, 0, 0, 0, 0, 2}, // 34
		{0, 0, 0, 2, 2, 3, 0, 0, 0, 2}, // LLIF
		{0, 0, 1, 3, 0, 1, 3, 3, 3, 2}, // STAN
		{0, 0, 2, 0, 0, 0, 0, 0, 0, 2}, // SEED
		{0, 1, 1, 3, 1, 1, 0, 0, 0, 2}, // MAZE
		{0, 0, 1, 3, 0, 1, 1, 3, 3, 2}, // COAG
		{0, 0, 1, 1, 3, 3, 2, 2, 2, 2}, // WALL
		{0, 3, 0, 0, 0, 0, 0, 0, 0, 2}, // GNAR
		{0, 3, 0, 3, 0, 3, 0, 3, 0, 2}, // REPL
		{1, 0, 0, 2, 2, 3, 1, 1, 3, 2}, // MYST
		{0, 0, 0, 3, 1, 1, 0, 2, 1, 4}, // LOTE
		{0, 1, 1, 2, 1, 0, 0, 0, 0, 3}, // FRG2
		{0, 0, 2, 1, 1, 1, 1, 2, 2, 6}, // STAR
		{0, 1, 1, 2, 2, 0, 0, 0, 0, 3}, // FROG
		{0, 0, 2, 0, 2, 0, 3, 0, 0, 3}, // BRAN
	}};
}

std::vector<int32_t> make_legacy_gol_ids()
{
	// The position is the Game-of-Life type and the value its old id. The ids jump from 89 to 134
	// and skip 141, so they have to be listed and cannot be worked out from an offset: type 11 is
	// 89, type 12 is 134 and type 19 is 142.
	return {78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 134, 135, 136, 137, 138, 139, 140, 142, 143, 144,
		145, 146};
}

std::vector<MenuSection> make_menu_sections()
{
	// Rows 15 and 16 are the hidden sections; they get no menu, so they are not returned.
	static const MenuSection all[17] = {
		{"\xC1", "Walls"},
		{"\xC2", "Electronics"},
		{"\xD6", "Powered Materials"},
		{"\x99", "Sensors"},
		{"\xE2", "Force"},
		{"\xC3", "Explosives"},
		{"\xC5", "Gasses"},
		{"\xC4", "Liquids"},
		{"\xD0", "Powders"},
		{"\xD1", "Solids"},
		{"\xC6", "Radioactive"},
		{"\xCC", "Special"},
		{"\xD2", "Game Of Life"},
		{"\xD7", "Tools"},
		{"\xE4", "Decoration tools"},
		{"\xC8", "Quorvel"},
		{"\xC8", "Quorvel!"},
	};
	// Copies rows 0 to 14. The count must not exceed the 17 rows of the array, or the copy would
	// read past its end.
	return std::vector<MenuSection>(all, all + MENU_SECTION_COUNT);
}

namespace
{
constexpr uint32_t RGB(uint32_t r, uint32_t g, uint32_t b)
{
	// Nothing is masked, so each argument must be 0 to 255; a larger one would spill into the
	// channel above. RGB(255, 128, 128) gives 0xFF8080.
	return (r << 16) | (g << 8) | b;
}
}

std::vector<WallType> make_wall_types()
{
	// The icon function is the renderer's; it joins the table when the renderer exists.
	IconFunc const icon = nullptr;
	// The order must match the WL_ constants, since the value in wallMap is the row index: WL_WALL
	// is 8 and picks the ninth row. The icon is null in every row, so code that calls it has to
	// test it first.
	return {
		{RGB(128, 128, 128), RGB(0, 0, 0), 0, icon, "ERASE", "Erases walls."},
		{RGB(192, 192, 192), RGB(16, 16, 16), 0, icon, "CONDUCTIVE WALL", "Wall. Indestructible. Blocks everything. Conductive."},
		{RGB(128, 128, 128), RGB(128, 128, 128), 0, icon, "EWALL", "E-Wall. Becomes transparent when electricity is connected."},
		{RGB(255, 128, 128), RGB(255, 32, 8), 1, icon, "DETECTOR", "Detector. Generates electricity when a particle is inside."},
		{RGB(128, 128, 128), RGB(0, 0, 0), 0, icon, "STREAMLINE", "Streamline. Set start point of a streamline."},
		{RGB(128, 128, 255), RGB(0, 0, 0), 1, icon, "FAN", "Fan. Accelerates air. Use line tool to set direction and strength."},
		{RGB(192, 192, 192), RGB(16, 16, 16), 2, icon, "LIQUID WALL", "Wall. Blocks most particles but lets liquids through. Conductive."},
		{RGB(128, 128, 128), RGB(0, 0, 0), 1, icon, "ABSORB WALL", "Wall. Absorbs particles but lets air currents through."},
		{RGB(128, 128, 128), RGB(0, 0, 0), 3, icon, "WALL", "Wall. Indestructible. Blocks everything."},
		{RGB(60, 60, 60), RGB(0, 0, 0), 1, icon, "AIRONLY WALL", "Wall. Indestructible. Blocks particles, allows air"},
		{RGB(87, 87, 87), RGB(0, 0, 0), 1, icon, "POWDER WALL", "Wall. Indestructible. Blocks liquids and gasses, allows powders"},
		{RGB(255, 255, 34), RGB(16, 16, 16), 2, icon, "CONDUCTOR", "Conductor, allows particles, conducts electricity"},
		{RGB(36, 36, 36), RGB(16, 16, 16), 0, icon, "EHOLE", "E-Hole, absorbs particles, release them when powered"},
		{RGB(87, 151, 119), RGB(0, 0, 0), 1, icon, "GAS WALL", "Wall. Indestructible. Blocks liquids and solids, allows gasses"},
		{RGB(255, 238, 0), RGB(170, 153, 0), 4, icon, "GRAVITY WALL", "Gravity wall"},
		{RGB(255, 170, 0), RGB(170, 85, 0), 4, icon, "ENERGY WALL", "Energy wall, allows only energy type particles to pass"},
	};
}

std::vector<WallType> globalWallTypes;

// Must run before globalWallTypes is indexed. Running it again replaces the rows, so references to
// the earlier ones do not stay valid.
void init_wall_types_global()
{
	globalWallTypes = make_wall_types();
}
