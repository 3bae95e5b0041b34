/*
 * Checks the simulation's built-in elements against a hand-written table, one row per id, so that
 * a changed number, text or transition target shows up as a named failure. The first test takes
 * the list from make_element_list and requires it to have the table's length and order. The second
 * builds a Simulation, looks up its element slots by the id in each row, and then requires the
 * slots from PT_NUM_BUILTIN up to be switched off. Both hand the field comparison to ExpectRecord,
 * share the constant table and nothing else, and can run alone or in either order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulation/ElementList.h"
#include "simulation/Simulation.h"

namespace
{
// Every built-in element's record as its documentation gives it, field by field.
struct Record
{
	// Must equal the row's position in the table, counting from 0, and the first test checks this.
	// ExpectRecord does not compare it with the element; it goes into the failure message, and the
	// second test uses it as the index into the simulation's slots. The rows run from 0 to 174
	// without a gap, so a new element goes at the end as 175.
	int id;
	// Begins with DEFAULT_PT_ in each row, but the rest need not match the name: DEFAULT_PT_GUNP
	// is named GUN and DEFAULT_PT_PLEX is named C-4. Take care when searching the table, since
	// DEFAULT_PT_BHOL is row 39, named VACU, while the name BHOL belongs to row 150,
	// DEFAULT_PT_NBHL.
	const char* identifier;
	// Kept apart from the identifier because neither can be worked out from the other; row 60
	// pairs DEFAULT_PT_LO2 with LOXY. It also labels the failure message, next to the id.
	const char* name;
	// Written as six hex digits in each row, so the top byte of the 32-bit value is zero. The
	// whole value is compared, which means an element that set anything in that top byte would
	// fail here even if its lower 24 bits agreed.
	uint32_t colour;
	// Five plain ints, so the compiler cannot tell if two neighbouring numbers in a row are
	// swapped. Section and visibility are independent: MORT sits in SC_HIDDEN2 with visible 1, and
	// DYST sits in SC_POWDERS with visible 0. Enabled is 0 for row 146 alone, which still keeps
	// its place so that the ids after it do not shift. Properties is a bit mask written in hex.
	int menuSection, menuVisible, enabled, state, properties;
	// The nested structs only group the numbers so that a long row can be read in blocks. The
	// element itself holds these values as separate flat members, which is why ExpectRecord reads
	// r.air.advection but e.Advection.
	struct
	{
		// Filled by position from eight floats, so the order here, the order in the rows and the
		// order in the format comment have to change together. Values are signed and not limited
		// to 1: ANAR has advection -0.7 and air drag -0.02, while OXYG has advection 2.0 and
		// diffusion 3.0. Leaving out a trailing number would still compile and would give that
		// field zero.
		float advection, airDrag, airLoss, loss, collision, gravity, diffusion, hotAir;
	} air;
	// Separate from the air block partly as a guard. Brace initialisation refuses to narrow a
	// floating literal to int, so a value such as 0.1f that slips from the air block into this one
	// stops the build. The reverse slip does compile, because a constant such as 100 converts
	// exactly to float.
	struct
	{
		// The scales differ from field to field, so do not assume a byte or a percentage. Falldown
		// is 0 for WOOD, 1 for DUST and 2 for WATR; flammable reaches 5000 for LOXY; weight runs
		// from -1 for NEUT and PHOT to 101 for DEST. The negative weights are why this has to stay
		// a signed type.
		int falldown, flammable, explosive, meltable, hardness, weight;
	} matter;
	// In kelvin, as the thresholds below are. The common 295.15 is 22 degrees Celsius, and STKM's
	// 309.75 is 36.6. For elements with a temperature transition it has to be read together with
	// the thresholds: WATR starts at 293.15, between its limits of 273.15 and 373.0, so it starts
	// out as neither ice nor steam.
	float temperature;
	// Ranges from 0 to 255 in the table. INSL has 0, in line with its description as an insulator,
	// while VACU and VENT have 255 and many solids have 251.
	int heatConduct;
	// Four pairs of a threshold and a target id. A target of -1 names no element, and the rows
	// then usually carry a filler threshold: 257 and -257 for pressure, 10000 and -1 for
	// temperature. Zero is a real target, row 0, as in SHLD at pressure 7. The target 256 also
	// occurs, for example in LAVA, and lies beyond the last row, 174, so a target must not be used
	// as an index into this table without a range check.
	struct
	{
		// Many rows hold 257 here with no target. Real limits are far smaller: ICE has 0.8, BRCK
		// 8.8 and the four shield levels 7, 15, 25 and 40.
		float highPressure;
		// Numeric ids are used rather than names, so look the target up by row: GAS has 6.0 and 3,
		// which is OIL, and BRCK has 8.8 and 5, which is STNE. A limit other than 257 does not
		// prove that there is a target, since NTRG has 6.0 with -1.
		int highPressureTransition;
		// Filled with -257 where no transition is given. PSTS shows a real use: its low limit of
		// 0.5 matches the high limit of 0.5 in PSTE, so the two rows describe one change in both
		// directions and should be edited together.
		float lowPressure;
		// For PSTS this is 111, the id of PSTE, whose own high pressure target is 112, the id of
		// PSTS. Renumbering either row would break the link in the other without any compile
		// error, as these are bare ints.
		int lowPressureTransition;
		// The usual filler is 10000, but a meaningful limit can also come without a target: LN2
		// has 77.0 with -1. Both the number and the target are therefore compared for each
		// element, not the number only when a target exists.
		float highTemperature;
		// Several rows may share a target. STNE at 983, METL at 1273 and SAND at 1973 all give 6,
		// which is LAVA, while WATR at 373 gives 23, which is WTRV.
		int highTemperatureTransition;
		// Set to -1 where there is no transition, a value below absolute zero on the kelvin scale.
		// Where a pair of elements change into each other the two limits may be set slightly
		// apart: WAX melts at 319 and MWAX sets at 318, and RBDM and LRBD use 312 and 311. Keep
		// such a gap in mind when editing one side.
		float lowTemperature;
		// Here -1 is an id that names no element, whereas the -1.0f often found just before it is
		// a temperature. The two look alike in a row but are different fields, and each is checked
		// separately.
		int lowTemperatureTransition;
	} to;
	// Compared to the letter, so capitals, full stops and spacing count; the PRTI text has two
	// spaces after its first sentence. It does not identify a row on its own, because STKM and
	// STK2 carry the same text.
	const char* description;
};

// id, identifier, name, colour, section, visible, enabled, state, properties,
// {advection, air drag, air loss, loss, collision, gravity, diffusion, hot air},
// {falldown, flammable, explosive, meltable, hardness, weight}, temperature, heat conduct,
// {high pressure, -> element, low pressure, -> element, high temperature, -> element,
//  low temperature, -> element}, description.
const Record records[] = {
	{0, "DEFAULT_PT_NONE", "", 0x000000, SC_SPECIAL, 1, 1, ST_NONE, 0x0, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Erases particles."},
	{1, "DEFAULT_PT_DUST", "DUST", 0xFFE0A0, SC_POWDERS, 1, 1, ST_SOLID, 0x14001, {0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 10, 0, 0, 30, 85}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Very light dust. Flammable."},
	{2, "DEFAULT_PT_WATR", "WATR", 0x2030D0, SC_LIQUID, 1, 1, ST_LIQUID, 0x40A2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 30}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 373.0f, 23, 273.15f, 13}, "Liquid. Conducts electricity. Freezes. Extinguishes fires."},
	{3, "DEFAULT_PT_OIL", "OIL", 0x404010, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 20, 0, 0, 5, 20}, 295.15f, 42, {257.0f, -1, -257.0f, -1, 333.0f, 10, -1.0f, -1}, "Liquid. Flammable."},
	{4, "DEFAULT_PT_FIRE", "FIRE", 0xFF1000, SC_EXPLOSIVE, 1, 1, ST_GAS, 0xC008, {0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.001f}, {1, 0, 0, 0, 1, 2}, 695.15f, 88, {257.0f, -1, -257.0f, -1, 2773.0f, 49, -1.0f, -1}, "Ignites flammable materials. Heats air."},
	{5, "DEFAULT_PT_STNE", "STNE", 0xA0A0A0, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 5, 1, 90}, 295.15f, 150, {257.0f, -1, -257.0f, -1, 983.0f, 6, -1.0f, -1}, "Heavy particles. Meltable."},
	{6, "DEFAULT_PT_LAVA", "LAVA", 0xE05010, SC_LIQUID, 1, 1, ST_LIQUID, 0x4002, {0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0003f}, {2, 0, 0, 0, 2, 45}, 1795.15f, 60, {257.0f, -1, -257.0f, -1, 10000.0f, -1, 2573.15f, 256}, "Heavy liquid. Ignites flammable materials. Solidifies when cold."},
	{7, "DEFAULT_PT_GUNP", "GUN", 0xC0C0D0, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x1, {0.7f, 0.02f, 0.94f, 0.8f, -0.1f, 0.1f, 0.0f, 0.0f}, {1, 600, 1, 0, 10, 85}, 295.15f, 97, {257.0f, -1, -257.0f, -1, 673.0f, 4, -1.0f, -1}, "Light dust. Explosive."},
	{8, "DEFAULT_PT_NITR", "NITR", 0x20E010, SC_EXPLOSIVE, 1, 1, ST_LIQUID, 0x2, {0.5f, 0.02f, 0.92f, 0.97f, 0.0f, 0.2f, 0.0f, 0.0f}, {2, 1000, 2, 0, 3, 23}, 295.15f, 50, {257.0f, -1, -257.0f, -1, 673.0f, 4, -1.0f, -1}, "Liquid. Pressure sensitive explosive."},
	{9, "DEFAULT_PT_CLNE", "CLNE", 0xFFD010, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Duplicates any particles it touches."},
	{10, "DEFAULT_PT_GAS", "GAS", 0xE0FF20, SC_GAS, 1, 1, ST_GAS, 0x8, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f}, {0, 600, 0, 0, 1, 1}, 297.15f, 42, {6.0f, 3, -257.0f, -1, 773.0f, 4, -1.0f, -1}, "Gas. Diffuses. Flammable. Liquefies under pressure."},
	{11, "DEFAULT_PT_PLEX", "C-4", 0xD080E0, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x84, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 1000, 2, 50, 1, 100}, 295.15f, 88, {257.0f, -1, -257.0f, -1, 673.0f, 4, -1.0f, -1}, "Solid. Pressure sensitive explosive."},
	{12, "DEFAULT_PT_GOO", "GOO", 0x804000, SC_SOLIDS, 1, 1, ST_SOLID, 0x14084, {0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 12, 100}, 295.15f, 75, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Deforms and disappears under pressure."},
	{13, "DEFAULT_PT_ICEI", "ICE", 0xA0C0FF, SC_SOLIDS, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0003f}, {0, 0, 0, 0, 20, 100}, 245.15f, 46, {0.8f, 16, -257.0f, -1, 252.05f, 256, -1.0f, -1}, "Solid. Freezes water. Crushes under pressure. Cools down air."},
	{14, "DEFAULT_PT_METL", "METL", 0x404060, SC_ELEC, 1, 1, ST_SOLID, 0x4824, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1273.0f, 6, -1.0f, -1}, "Solid. Conducts electricity. Meltable."},
	{15, "DEFAULT_PT_SPRK", "SPRK", 0xFFFF80, SC_ELEC, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Electricity. Conducted by metal and water."},
	{16, "DEFAULT_PT_SNOW", "SNOW", 0xC0E0FF, SC_POWDERS, 1, 1, ST_SOLID, 0x4001, {0.7f, 0.01f, 0.96f, 0.9f, -0.1f, 0.05f, 0.01f, -5e-05f}, {1, 0, 0, 0, 20, 50}, 265.15f, 46, {257.0f, -1, -257.0f, -1, 273.0f, 256, -1.0f, -1}, "Light particles."},
	{17, "DEFAULT_PT_WOOD", "WOOD", 0xC0A040, SC_SOLIDS, 1, 1, ST_SOLID, 0x84, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 20, 0, 0, 15, 100}, 295.15f, 164, {257.0f, -1, -257.0f, -1, 873.0f, 4, -1.0f, -1}, "Solid. Flammable."},
	{18, "DEFAULT_PT_NEUT", "NEUT", 0x20E0FF, SC_NUCLEAR, 1, 1, ST_GAS, 0x14010, {0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.002f}, {0, 0, 0, 0, 0, -1}, 299.15f, 60, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Neutrons. Interact with matter in odd ways."},
	{19, "DEFAULT_PT_PLUT", "PLUT", 0x407020, SC_NUCLEAR, 1, 1, ST_SOLID, 0x2081, {0.4f, 0.01f, 0.99f, 0.95f, 0.0f, 0.4f, 0.0f, 0.0f}, {1, 0, 0, 0, 0, 90}, 299.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Heavy Particles. Fissile. Generates Neutrons Under Pressure. Also Makes Beta Radiation"},
	{20, "DEFAULT_PT_PLNT", "PLNT", 0x0CAC00, SC_SOLIDS, 1, 1, ST_SOLID, 0x4084, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 20, 0, 0, 10, 100}, 295.15f, 65, {257.0f, -1, -257.0f, -1, 573.0f, 4, -1.0f, -1}, "Plant, drinks water and grows."},
	{21, "DEFAULT_PT_ACID", "ACID", 0xED55FF, SC_LIQUID, 1, 1, ST_LIQUID, 0x402, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 40, 0, 0, 1, 10}, 295.15f, 34, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Dissolves almost everything."},
	{22, "DEFAULT_PT_VOID", "VOID", 0x790B0B, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0003f}, {0, 0, 0, 0, 0, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Hole, will drain away any particles."},
	{23, "DEFAULT_PT_WTRV", "WTRV", 0xA0A0FF, SC_GAS, 1, 1, ST_GAS, 0x8, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, -0.1f, 0.75f, 0.0003f}, {0, 0, 0, 0, 4, 1}, 395.15f, 48, {257.0f, -1, -257.0f, -1, 10000.0f, -1, 371.0f, 256}, "Steam, heats up air, produced from hot water."},
	{24, "DEFAULT_PT_CNCT", "CNCT", 0xC0C0C0, SC_POWDERS, 1, 1, ST_SOLID, 0x801, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 2, 2, 55}, 295.15f, 100, {257.0f, -1, -257.0f, -1, 1123.0f, 6, -1.0f, -1}, "Concrete, stronger than stone."},
	{25, "DEFAULT_PT_DSTW", "DSTW", 0x1020C0, SC_LIQUID, 1, 1, ST_LIQUID, 0x82, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 30}, 293.15f, 23, {257.0f, -1, -257.0f, -1, 373.0f, 23, 273.15f, 13}, "Distilled water, does not conduct electricity."},
	{26, "DEFAULT_PT_SALT", "SALT", 0xFFFFFF, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 5, 1, 75}, 295.15f, 110, {257.0f, -1, -257.0f, -1, 1173.0f, 6, -1.0f, -1}, "Salt, dissolves in water."},
	{27, "DEFAULT_PT_SLTW", "SLTW", 0x4050F0, SC_LIQUID, 1, 1, ST_LIQUID, 0x40A2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 35}, 295.15f, 75, {257.0f, -1, -257.0f, -1, 383.0f, 256, 252.05f, 13}, "Saltwater, conducts electricity, difficult to freeze."},
	{28, "DEFAULT_PT_DMND", "DMND", 0xCCFFFF, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 186, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Diamond. Indestructible."},
	{29, "DEFAULT_PT_BMTL", "BMTL", 0x505070, SC_SOLIDS, 1, 1, ST_SOLID, 0x4824, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {1.0f, 256, -257.0f, -1, 1273.0f, 6, -1.0f, -1}, "Breakable metal."},
	{30, "DEFAULT_PT_BRMT", "BRMT", 0x705060, SC_POWDERS, 1, 1, ST_SOLID, 0x4821, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 2, 2, 90}, 295.15f, 211, {257.0f, -1, -257.0f, -1, 1273.0f, 6, -1.0f, -1}, "Broken metal."},
	{31, "DEFAULT_PT_PHOT", "PHOT", 0xFFFFFF, SC_NUCLEAR, 1, 1, ST_GAS, 0x14010, {0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, -1}, 1195.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Photons. Travel in straight lines."},
	{32, "DEFAULT_PT_URAN", "URAN", 0x707020, SC_NUCLEAR, 1, 1, ST_SOLID, 0x2001, {0.4f, 0.01f, 0.99f, 0.95f, 0.0f, 0.4f, 0.0f, 0.0f}, {1, 0, 0, 0, 0, 90}, 325.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Uranium-238 Heavy particles. Generates heat under pressure. Releases Alpha/Gamma"},
	{33, "DEFAULT_PT_WAX", "WAX", 0xF0F0BB, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 10, 100}, 295.15f, 44, {257.0f, -1, -257.0f, -1, 319.0f, 34, -1.0f, -1}, "Wax. Melts at moderately high temperatures."},
	{34, "DEFAULT_PT_MWAX", "MWAX", 0xE0E0AA, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 1e-06f}, {2, 5, 0, 0, 2, 25}, 323.15f, 44, {257.0f, -1, -257.0f, -1, 673.0f, 4, 318.0f, 33}, "Liquid Wax."},
	{35, "DEFAULT_PT_PSCN", "PSCN", 0x805050, SC_ELEC, 1, 1, ST_SOLID, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1687.0f, 6, -1.0f, -1}, "P-Type Silicon, Will transfer current to any conductor."},
	{36, "DEFAULT_PT_NSCN", "NSCN", 0x505080, SC_ELEC, 1, 1, ST_SOLID, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1687.0f, 6, -1.0f, -1}, "N-Type Silicon, Will not transfer current to P-Type Silicon."},
	{37, "DEFAULT_PT_LNTG", "LN2", 0x80A0DF, SC_LIQUID, 1, 1, ST_SOLID, 0x2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 0, 30}, 70.15f, 70, {257.0f, -1, -257.0f, -1, 77.0f, -1, 63.0f, 51}, "Liquid Nitrogen. Very cold."},
	{38, "DEFAULT_PT_INSL", "INSL", 0x9EA3B6, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 7, 0, 0, 10, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Insulator, does not conduct heat or electricity."},
	{39, "DEFAULT_PT_BHOL", "VACU", 0x303030, SC_SPECIAL, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, -0.01f}, {0, 0, 0, 0, 0, 100}, 365.15f, 255, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Vacuum, sucks in other particles and heats up."},
	{40, "DEFAULT_PT_WHOL", "VENT", 0xEFEFEF, SC_SPECIAL, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.01f}, {0, 0, 0, 0, 0, 100}, 279.15f, 255, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Air vent, creates pressure and pushes other particles away."},
	{41, "DEFAULT_PT_RBDM", "RBDM", 0xCCCCCC, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 1000, 1, 50, 1, 100}, 295.15f, 240, {257.0f, -1, -257.0f, -1, 312.0f, 42, -1.0f, -1}, "Rubidium, explosive, especially on contact with water, low melting point"},
	{42, "DEFAULT_PT_LRBD", "LRBD", 0xAAAAAA, SC_EXPLOSIVE, 1, 1, ST_LIQUID, 0x4022, {0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 1e-06f}, {2, 1000, 1, 0, 2, 45}, 340.15f, 170, {257.0f, -1, -257.0f, -1, 961.0f, 4, 311.0f, 41}, "Liquid Rubidium."},
	{43, "DEFAULT_PT_NTCT", "NTCT", 0x505040, SC_ELEC, 1, 1, ST_SOLID, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1687.0f, 6, -1.0f, -1}, "Semi-conductor. Only conducts electricity when hot (More than 100C)"},
	{44, "DEFAULT_PT_SAND", "SAND", 0xFFD090, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 5, 1, 90}, 295.15f, 150, {257.0f, -1, -257.0f, -1, 1973.0f, 6, -1.0f, -1}, "Sand, Heavy particles. Meltable."},
	{45, "DEFAULT_PT_GLAS", "GLAS", 0x404040, SC_SOLIDS, 1, 1, ST_SOLID, 0x20A04, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 150, {257.0f, -1, -257.0f, -1, 1973.0f, 6, -1.0f, -1}, "Solid. Meltable. Shatters under pressure"},
	{46, "DEFAULT_PT_PTCT", "PTCT", 0x405050, SC_ELEC, 1, 1, ST_SOLID, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1414.0f, 6, -1.0f, -1}, "Semi-conductor. Only conducts electricity when cold (Less than 100C)"},
	{47, "DEFAULT_PT_BGLA", "BGLA", 0x606060, SC_POWDERS, 1, 1, ST_SOLID, 0x801, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 5, 0, 90}, 295.15f, 150, {257.0f, -1, -257.0f, -1, 1973.0f, 6, -1.0f, -1}, "Broken Glass, Heavy particles. Meltable. Bagels."},
	{48, "DEFAULT_PT_THDR", "THDR", 0xFFFFA0, SC_EXPLOSIVE, 1, 1, ST_NONE, 0x1, {0.0f, 0.0f, 1.0f, 0.3f, -0.99f, 0.6f, 0.62f, 0.0f}, {0, 0, 0, 0, 0, 1}, 9273.15f, 1, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Lightning! Very hot, inflicts damage upon most materials, transfers current to metals."},
	{49, "DEFAULT_PT_PLSM", "PLSM", 0xBB99FF, SC_GAS, 1, 1, ST_NONE, 0xC008, {0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.3f, 0.001f}, {0, 0, 0, 0, 0, 1}, 10273.15f, 5, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Plasma, extremely hot."},
	{50, "DEFAULT_PT_ETRD", "ETRD", 0x404040, SC_ELEC, 1, 1, ST_NONE, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)"},
	{51, "DEFAULT_PT_NICE", "NICE", 0xC0E0FF, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0005f}, {0, 0, 0, 0, 20, 100}, 35.0f, 46, {257.0f, -1, -257.0f, -1, 63.1f, 37, -1.0f, -1}, "Nitrogen Ice."},
	{52, "DEFAULT_PT_NBLE", "NBLE", 0xEB4917, SC_GAS, 1, 1, ST_GAS, 0x4028, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f}, {0, 0, 0, 0, 1, 1}, 297.15f, 160, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Noble Gas. Diffuses. Conductive. Ionizes into plasma when introduced to electricity"},
	{53, "DEFAULT_PT_BTRY", "BTRY", 0x858505, SC_ELEC, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 2273.0f, 49, -1.0f, -1}, "Solid. Generates Electricity."},
	{54, "DEFAULT_PT_LCRY", "LCRY", 0x505050, SC_POWERED, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1273.0f, 47, -1.0f, -1}, "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)"},
	{55, "DEFAULT_PT_STKM", "STKM", 0xFFE0A0, SC_SPECIAL, 1, 1, ST_NONE, 0x0, {0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 50}, 309.75f, 0, {257.0f, -1, -257.0f, -1, 620.0f, 4, -1.0f, -1}, "Stickman. Don't kill him!"},
	{56, "DEFAULT_PT_SWCH", "SWCH", 0x103B11, SC_ELEC, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Only conducts when switched on. (PSCN switches on, NSCN switches off)"},
	{57, "DEFAULT_PT_SMKE", "SMKE", 0x222222, SC_GAS, 1, 1, ST_SOLID, 0x14008, {0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.001f}, {1, 0, 0, 0, 1, 1}, 615.15f, 88, {257.0f, -1, -257.0f, -1, 9999.0f, 0, -1.0f, -1}, "Smoke"},
	{58, "DEFAULT_PT_DESL", "DESL", 0x440000, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {1.0f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 2, 0, 0, 5, 15}, 295.15f, 42, {5.0f, 4, -257.0f, -1, 335.0f, 4, -1.0f, -1}, "Liquid. Explodes under high pressure and temperatures"},
	{59, "DEFAULT_PT_COAL", "COAL", 0x222222, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 20, 100}, 295.15f, 200, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Burns slowly."},
	{60, "DEFAULT_PT_LO2", "LOXY", 0x80A0EF, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 5000, 0, 0, 0, 30}, 80.0f, 70, {257.0f, -1, -257.0f, -1, 90.1f, 61, -1.0f, -1}, "Liquid Oxygen. Very cold. Reacts with fire"},
	{61, "DEFAULT_PT_O2", "OXYG", 0x80A0FF, SC_GAS, 1, 1, ST_GAS, 0x8, {2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 3.0f, 0.0f}, {0, 0, 0, 0, 0, 1}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, 90.0f, 60}, "Gas. Ignites easily."},
	{62, "DEFAULT_PT_INWR", "INWR", 0x544141, SC_ELEC, 1, 1, ST_SOLID, 0x4024, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1687.0f, 6, -1.0f, -1}, "Insulated Wire. Doesn't conduct to metal or semiconductors."},
	{63, "DEFAULT_PT_YEST", "YEST", 0xEEE0C0, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 15, 0, 0, 30, 80}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 373.0f, 64, -1.0f, -1}, "Yeast, grows when warm (~37C)."},
	{64, "DEFAULT_PT_DYST", "DYST", 0xBBB0A0, SC_POWDERS, 0, 1, ST_SOLID, 0x1, {0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 20, 0, 0, 30, 80}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 473.0f, 1, -1.0f, -1}, "Dead Yeast."},
	{65, "DEFAULT_PT_THRM", "THRM", 0xA08090, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x1, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 2, 2, 90}, 295.15f, 211, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Thermite. Burns at extremely high temperature."},
	{66, "DEFAULT_PT_GLOW", "GLOW", 0x445464, SC_LIQUID, 1, 1, ST_LIQUID, 0x4002, {0.3f, 0.02f, 0.98f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0f}, {2, 0, 0, 0, 2, 40}, 315.15f, 44, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Glow, Glows under pressure"},
	{67, "DEFAULT_PT_BRCK", "BRCK", 0x808080, SC_SOLIDS, 1, 1, ST_SOLID, 0x804, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {8.8f, 5, -257.0f, -1, 1223.0f, 6, -1.0f, -1}, "Brick, breakable building material."},
	{68, "DEFAULT_PT_HFLM", "CFLM", 0x8080FF, SC_EXPLOSIVE, 1, 1, ST_LIQUID, 0xC008, {0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.0005f}, {1, 0, 0, 0, 1, 2}, 0.0f, 88, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Sub-zero flame."},
	{69, "DEFAULT_PT_FIRW", "FIRW", 0xFFA040, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x4001, {0.2f, 0.01f, 0.96f, 0.95f, -0.1f, 0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 30, 55}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Fireworks!"},
	{70, "DEFAULT_PT_FUSE", "FUSE", 0x0A5706, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 20, 100}, 295.15f, 200, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Burns slowly. Ignites at somewhat high temperatures and electricity."},
	{71, "DEFAULT_PT_FSEP", "FSEP", 0x63AD5F, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 30, 70}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Fuse Powder. See FUSE."},
	{72, "DEFAULT_PT_AMTR", "AMTR", 0x808080, SC_NUCLEAR, 1, 1, ST_NONE, 0x1, {0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 1.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Anti-Matter, Destroys a majority of particles"},
	{73, "DEFAULT_PT_BCOL", "BCOL", 0x333333, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 5, 2, 90}, 295.15f, 150, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Broken Coal. Heavy particles. See COAL"},
	{74, "DEFAULT_PT_PCLN", "PCLN", 0x3B3B0A, SC_POWERED, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. When activated, duplicates any particles it touches."},
	{75, "DEFAULT_PT_HSWC", "HSWC", 0x3B0A0A, SC_POWERED, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Heat switch. Conducts Heat only when activated"},
	{76, "DEFAULT_PT_IRON", "IRON", 0x707070, SC_SOLIDS, 1, 1, ST_SOLID, 0x4824, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 50, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1687.0f, 6, -1.0f, -1}, "Rusts with salt, can be used for electrolysis of WATR"},
	{77, "DEFAULT_PT_MORT", "MORT", 0xE0E0E0, SC_HIDDEN2, 1, 1, ST_NONE, 0x1, {0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.002f}, {0, 0, 0, 0, 0, -1}, 299.15f, 60, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Steam Train."},
	{78, "DEFAULT_PT_LIFE", "LIFE", 0x0CAC00, SC_LIFE, 0, 1, ST_NONE, 0x1004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 9000.0f, 40, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Game Of Life! B3/S23"},
	{79, "DEFAULT_PT_DLAY", "DLAY", 0x753590, SC_POWERED, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 277.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Conducts with temperature-dependent delay. (use HEAT/COOL)."},
	{80, "DEFAULT_PT_CO2", "CO2", 0x666666, SC_GAS, 1, 1, ST_GAS, 0x8, {2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.1f, 1.0f, 0.0f}, {1, 0, 0, 0, 0, 1}, 295.15f, 88, {257.0f, -1, -257.0f, -1, 10000.0f, -1, 194.65f, 81}, "Carbon Dioxide"},
	{81, "DEFAULT_PT_DRIC", "DRIC", 0xE0E0E0, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0005f}, {0, 0, 0, 0, 20, 100}, 172.65f, 2, {257.0f, -1, -257.0f, -1, 195.65f, 80, -1.0f, -1}, "Dry Ice."},
	{82, "DEFAULT_PT_CBNW", "BUBW", 0x2030D0, SC_LIQUID, 1, 1, ST_LIQUID, 0x40A2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 30}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 373.0f, 23, 273.15f, 13}, "Carbonated water. Conducts electricity. Freezes. Extinguishes fires."},
	{83, "DEFAULT_PT_STOR", "STOR", 0x50DFDF, SC_POWERED, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Stores a single particle, releases when charged with PSCN, also passes to PIPE"},
	{84, "DEFAULT_PT_PVOD", "PVOD", 0x792020, SC_POWERED, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. When activated, destroys entering particles"},
	{85, "DEFAULT_PT_CONV", "CONV", 0x0AAB0A, SC_SPECIAL, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Solid. Converts whatever touches it into its ctype."},
	{86, "DEFAULT_PT_CAUS", "CAUS", 0x80FFA0, SC_GAS, 1, 1, ST_GAS, 0x408, {2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 1.5f, 0.0f}, {0, 0, 0, 0, 0, 1}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Caustic Gas, acts like Acid"},
	{87, "DEFAULT_PT_LIGH", "LIGH", 0xFFFFC0, SC_ELEC, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "More realistic lightning. Set pen size to set the size of the lightning."},
	{88, "DEFAULT_PT_TESC", "TESC", 0x707040, SC_ELEC, 1, 1, ST_SOLID, 0x4824, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Tesla coil!"},
	{89, "DEFAULT_PT_DEST", "DEST", 0xFF3311, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x14001, {-0.05f, 0.0f, 0.95f, 0.95f, -0.1f, 0.4f, 0.0f, 0.0f}, {1, 0, 0, 0, 0, 101}, 295.15f, 150, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "More destructive Bomb."},
	{90, "DEFAULT_PT_SPNG", "SPNG", 0xFFBE30, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 20, 0, 0, 30, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 2730.0f, 4, -1.0f, -1}, "A sponge, absorbs water."},
	{91, "DEFAULT_PT_RIME", "RIME", 0xCCCCCC, SC_HIDDEN2, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 30, 100}, 243.15f, 100, {257.0f, -1, -257.0f, -1, 273.15f, 2, -1.0f, -1}, "Not quite Ice"},
	{92, "DEFAULT_PT_FOG", "FOG", 0xAAAAAA, SC_HIDDEN2, 1, 1, ST_GAS, 0x4008, {0.8f, 0.0f, 0.4f, 0.7f, -0.1f, 0.0f, 0.99f, 0.0f}, {0, 0, 0, 0, 30, 1}, 243.15f, 100, {257.0f, -1, -257.0f, -1, 373.15f, 23, -1.0f, -1}, "Not quite Steam"},
	{93, "DEFAULT_PT_BCLN", "BCLN", 0xFFD040, SC_SPECIAL, 1, 1, ST_NONE, 0x14004, {0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 12, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Breakable Clone."},
	{94, "DEFAULT_PT_LOVE", "LOVE", 0xFF30FF, SC_HIDDEN2, 1, 1, ST_GAS, 0x4, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 373.0f, 40, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Love..."},
	{95, "DEFAULT_PT_DEUT", "DEUT", 0x00153F, SC_NUCLEAR, 1, 1, ST_LIQUID, 0x82, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 31}, 293.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Deuterium oxide. Volume changes with temp, radioactive with neutrons."},
	{96, "DEFAULT_PT_WARP", "WARP", 0x101010, SC_NUCLEAR, 1, 1, ST_GAS, 0xC008, {0.8f, 0.0f, 0.9f, 0.7f, -0.1f, 0.0f, 3.0f, 0.0f}, {0, 0, 0, 0, 30, 1}, 295.15f, 100, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Displaces other elements."},
	{97, "DEFAULT_PT_PUMP", "PUMP", 0x0A0A3B, SC_POWERED, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 10, 100}, 273.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Changes pressure to its temp when activated. (use HEAT/COOL)."},
	{98, "DEFAULT_PT_FWRK", "FWRK", 0x666666, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x4001, {0.4f, 0.01f, 0.99f, 0.95f, 0.0f, 0.4f, 0.0f, 0.0f}, {1, 0, 0, 0, 1, 97}, 295.15f, 100, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "First fireworks made, activated by heat/neutrons."},
	{99, "DEFAULT_PT_PIPE", "PIPE", 0x444444, SC_SOLIDS, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 273.15f, 0, {10.0f, 30, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Moves elements around, read FAQ on website for help."},
	{100, "DEFAULT_PT_FRZZ", "FRZZ", 0xC0E0FF, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.7f, 0.01f, 0.96f, 0.9f, -0.1f, 0.05f, 0.01f, -5e-05f}, {1, 0, 0, 0, 20, 50}, 253.15f, 46, {1.8f, 16, -257.0f, -1, 273.15f, 2, 50.0f, 13}, "Freeze powder. When melted, forms ice that always cools. Spreads with regular water."},
	{101, "DEFAULT_PT_FRZW", "FRZW", 0x1020C0, SC_HIDDEN2, 1, 1, ST_LIQUID, 0x1, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 30}, 120.0f, 29, {257.0f, -1, -257.0f, -1, 53.0f, 13, -1.0f, -1}, "Freeze water. Hybrid liquid formed when Freeze powder melts."},
	{102, "DEFAULT_PT_GRAV", "GRAV", 0xFFE0A0, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.7f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {1, 10, 0, 0, 30, 85}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Very light dust. Changes colour based on velocity."},
	{103, "DEFAULT_PT_BIZR", "BIZR", 0x00FF77, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 30}, 295.15f, 29, {257.0f, -1, -257.0f, -1, 400.0f, 105, 100.0f, 104}, "Bizarre... contradicts the normal state changes."},
	{104, "DEFAULT_PT_BIZRG", "BIZG", 0x00FFBB, SC_HIDDEN2, 1, 1, ST_GAS, 0x8, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 2.75f, 0.0f}, {0, 0, 0, 0, 1, 1}, 95.149994f, 42, {257.0f, -1, -257.0f, -1, 100.0f, 103, -1.0f, -1}, "Bizarre gas"},
	{105, "DEFAULT_PT_BIZRS", "BIZS", 0x00E455, SC_HIDDEN2, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 595.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, 400.0f, 103}, "Bizarre solid"},
	{106, "DEFAULT_PT_INST", "INST", 0x404039, SC_ELEC, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Instantly conducts, PSCN to charge, NSCN to take."},
	{107, "DEFAULT_PT_ISOZ", "ISOZ", 0xAA30D0, SC_NUCLEAR, 1, 1, ST_LIQUID, 0x82, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 0, 24}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 10000.0f, -1, 160.0f, 108}, "Radioactive liquid"},
	{108, "DEFAULT_PT_ISZS", "ISZS", 0x662089, SC_NUCLEAR, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0007f}, {0, 0, 0, 1, 1, 100}, 140.0f, 251, {257.0f, -1, -257.0f, -1, 300.0f, 107, -1.0f, -1}, "Solid form of ISOZ, slowly decays."},
	{109, "DEFAULT_PT_PRTI", "PRTI", 0xEB5917, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.005f}, {0, 0, 0, 0, 0, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Portal IN.  Things go in here, now with channels (same as WIFI)"},
	{110, "DEFAULT_PT_PRTO", "PRTO", 0x0020EB, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.005f}, {0, 0, 0, 0, 0, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Portal OUT.  Things come out here, now with channels (same as WIFI)"},
	{111, "DEFAULT_PT_PSTE", "PSTE", 0xAA99AA, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 31}, 293.15f, 29, {0.5f, 112, -257.0f, -1, 747.0f, 67, -1.0f, -1}, "Colloid, Hardens under pressure"},
	{112, "DEFAULT_PT_PSTS", "PSTS", 0x776677, SC_HIDDEN, 0, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 20, 100}, 293.15f, 29, {257.0f, -1, 0.5f, 111, 10000.0f, -1, -1.0f, -1}, "Solid form of PSTE, temporary"},
	{113, "DEFAULT_PT_ANAR", "ANAR", 0xFFFFEE, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {-0.7f, -0.02f, 0.96f, 0.8f, 0.1f, -0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 30, 85}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Very light dust. Behaves opposite gravity"},
	{114, "DEFAULT_PT_VINE", "VINE", 0x079A00, SC_SOLIDS, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 20, 0, 0, 10, 100}, 295.15f, 65, {257.0f, -1, -257.0f, -1, 573.0f, 4, -1.0f, -1}, "Vine, grows"},
	{115, "DEFAULT_PT_INVIS", "INVS", 0x00CCCC, SC_SOLIDS, 1, 1, ST_SOLID, 0x204, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 15, 100}, 295.15f, 164, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Invisible to everything while under pressure."},
	{116, "DEFAULT_PT_116", "EQVE", 0xFFE0A0, SC_HIDDEN2, 0, 1, ST_SOLID, 0x1, {0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 30, 85}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Shared velocity test"},
	{117, "DEFAULT_PT_SPAWN2", "SPWN2", 0xAAAAAA, SC_SOLIDS, 0, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "STK2 spawn point"},
	{118, "DEFAULT_PT_SPAWN", "SPWN", 0xAAAAAA, SC_SOLIDS, 0, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "STKM spawn point"},
	{119, "DEFAULT_PT_SHLD1", "SHLD", 0xAAAAAA, SC_SOLIDS, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {7.0f, 0, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Shield, spark it to grow"},
	{120, "DEFAULT_PT_SHLD2", "SHD2", 0x777777, SC_HIDDEN2, 0, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {15.0f, 0, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Shield lvl 2"},
	{121, "DEFAULT_PT_SHLD3", "SHD3", 0x444444, SC_HIDDEN2, 0, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {25.0f, 0, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Shield lvl 3"},
	{122, "DEFAULT_PT_SHLD4", "SHD4", 0x212121, SC_HIDDEN2, 0, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {40.0f, 0, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Shield lvl 4"},
	{123, "DEFAULT_PT_LOLZ", "LOLZ", 0x569212, SC_HIDDEN2, 1, 1, ST_GAS, 0x4, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 373.0f, 40, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Lolz"},
	{124, "DEFAULT_PT_WIFI", "WIFI", 0x40A060, SC_ELEC, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 2, 100}, 295.15f, 0, {15.0f, 30, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Wireless transmitter, color coded."},
	{125, "DEFAULT_PT_FILT", "FILT", 0x000056, SC_SOLIDS, 1, 1, ST_SOLID, 0x40004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Filter for photons, changes the color."},
	{126, "DEFAULT_PT_ARAY", "ARAY", 0xFFBB00, SC_ELEC, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Ray Emitter. Rays create points when they collide"},
	{127, "DEFAULT_PT_BRAY", "BRAY", 0xFFFFFF, SC_ELEC, 0, 1, ST_SOLID, 0xC004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Ray Point. Rays create points when they collide"},
	{128, "DEFAULT_PT_STKM2", "STK2", 0x6464FF, SC_SPECIAL, 1, 1, ST_NONE, 0x0, {0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 50}, 309.75f, 0, {257.0f, -1, -257.0f, -1, 620.0f, 4, -1.0f, -1}, "Stickman. Don't kill him!"},
	{129, "DEFAULT_PT_BOMB", "BOMB", 0xFFF288, SC_EXPLOSIVE, 1, 1, ST_NONE, 0x34001, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 20, 30}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Bomb."},
	{130, "DEFAULT_PT_C5", "C-5", 0x2050E0, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x84, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 88, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Cold explosive"},
	{131, "DEFAULT_PT_SING", "SING", 0x242424, SC_NUCLEAR, 1, 1, ST_SOLID, 0x4001, {0.7f, 0.36f, 0.96f, 0.8f, 0.1f, 0.12f, 0.0f, -0.001f}, {1, 0, 0, 0, 0, 86}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Singularity"},
	{132, "DEFAULT_PT_QRTZ", "QRTZ", 0xAADDDD, SC_SOLIDS, 1, 1, ST_SOLID, 0x4804, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 3, {257.0f, -1, -257.0f, -1, 2573.15f, 6, -1.0f, -1}, "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures."},
	{133, "DEFAULT_PT_PQRT", "PQRT", 0x88BBBB, SC_POWDERS, 1, 1, ST_SOLID, 0x801, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.27f, 0.0f, 0.0f}, {1, 0, 0, 0, 0, 90}, 295.15f, 3, {257.0f, -1, -257.0f, -1, 2573.15f, 6, -1.0f, -1}, "Broken quartz."},
	{134, "DEFAULT_PT_EMP", "EMP", 0x66AAFF, SC_ELEC, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 3, 100}, 295.15f, 121, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Breaks activated electronics."},
	{135, "DEFAULT_PT_BREC", "BREL", 0x707060, SC_POWDERS, 1, 1, ST_SOLID, 0x4821, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.18f, 0.0f, 0.0f}, {1, 0, 0, 2, 2, 90}, 295.15f, 211, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Broken electronics"},
	{136, "DEFAULT_PT_ELEC", "ELEC", 0xDFEFFF, SC_NUCLEAR, 1, 1, ST_GAS, 0x14010, {0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, -1}, 495.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Electrons"},
	{137, "DEFAULT_PT_ACEL", "ACEL", 0x0099CC, SC_FORCE, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Accelerator"},
	{138, "DEFAULT_PT_DCEL", "DCEL", 0x99CC00, SC_FORCE, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Decelerator"},
	{139, "DEFAULT_PT_BANG", "TNT", 0xC05050, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x84, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 88, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Explosive."},
	{140, "DEFAULT_PT_IGNT", "IGNC", 0xC0B050, SC_EXPLOSIVE, 1, 1, ST_SOLID, 0x28084, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 88, {257.0f, -1, -257.0f, -1, 673.0f, 4, -1.0f, -1}, "Ignition cord."},
	{141, "DEFAULT_PT_BOYL", "BOYL", 0x0A3200, SC_GAS, 1, 1, ST_GAS, 0x8, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.18f, 0.0f}, {0, 0, 0, 0, 1, 1}, 297.15f, 42, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Boyle, variable pressure gas. Expands when heated."},
	{142, "DEFAULT_PT_GEL", "GEL", 0xFF9900, SC_LIQUID, 1, 1, ST_LIQUID, 0x4082, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 35}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Gel. A liquid with variable viscosity and heat conductivity"},
	{143, "DEFAULT_PT_TRON", "TRON", 0xA9FF00, SC_SPECIAL, 1, 1, ST_NONE, 0xC004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 0.0f, 40, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Smart particles, Travels in straight lines and avoids obstacles.  Grows with time."},
	{144, "DEFAULT_PT_TTAN", "TTAN", 0x909090, SC_SOLIDS, 1, 1, ST_SOLID, 0x4824, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 50, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 1941.0f, 6, -1.0f, -1}, "Titanium, Higher melting temperature than other metals, blocks all air pressure"},
	{145, "DEFAULT_PT_EXOT", "EXOT", 0x404040, SC_NUCLEAR, 1, 1, ST_LIQUID, 0x2, {0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0003f}, {2, 0, 0, 0, 2, 46}, 293.15f, 250, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Exotic matter. Explodes with excess exposure to electrons."},
	{146, "DEFAULT_PT_146", "BRAN", 0xCCCC00, SC_LIFE, 0, 0, ST_NONE, 0x1004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 9000.0f, 40, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Brian 6 S6/B246/3"},
	{147, "DEFAULT_PT_EMBR", "EMBR", 0xFFF288, SC_EXPLOSIVE, 0, 1, ST_NONE, 0x2C001, {0.4f, 0.001f, 0.99f, 0.9f, 0.0f, 0.07f, 0.0f, 0.0f}, {1, 0, 0, 0, 20, 30}, 773.15f, 29, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Sparks. Formed by explosions."},
	{148, "DEFAULT_PT_H2", "HYGN", 0x5070FF, SC_GAS, 1, 1, ST_GAS, 0x8, {2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 3.0f, 0.0f}, {0, 0, 0, 0, 0, 1}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Combines with O2 to make WATR"},
	{149, "DEFAULT_PT_SOAP", "SOAP", 0xF5F5DC, SC_LIQUID, 1, 1, ST_LIQUID, 0x4082, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 35}, 293.15f, 29, {257.0f, -1, -257.0f, -1, -1.0f, -1, -1.0f, -1}, "Soap. Creates bubbles."},
	{150, "DEFAULT_PT_NBHL", "BHOL", 0x202020, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 186, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Black hole (Requires newtonian gravity)"},
	{151, "DEFAULT_PT_NWHL", "WHOL", 0xFFFFFF, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 186, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "White hole (Requires newtonian gravity)"},
	{152, "DEFAULT_PT_MERC", "MERC", 0x736B6D, SC_ELEC, 1, 1, ST_LIQUID, 0x4122, {0.4f, 0.04f, 0.94f, 0.8f, 0.0f, 0.3f, 0.0f, 0.0f}, {2, 0, 0, 0, 20, 91}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Mercury. Volume changes with temperature, Conductive."},
	{153, "DEFAULT_PT_PBCN", "PBCN", 0x3B1D0A, SC_POWERED, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 12, 100}, 295.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Powered breakable clone"},
	{154, "DEFAULT_PT_GPMP", "GPMP", 0x0A3B3B, SC_POWERED, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 273.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Changes gravity to its temp when activated. (use HEAT/COOL)."},
	{155, "DEFAULT_PT_CLST", "CLST", 0xE4A4A4, SC_POWDERS, 1, 1, ST_SOLID, 0x1, {0.7f, 0.02f, 0.94f, 0.95f, 0.0f, 0.2f, 0.0f, 0.0f}, {1, 0, 0, 2, 2, 55}, 295.15f, 70, {257.0f, -1, -257.0f, -1, 1256.0f, 6, -1.0f, -1}, "Clay dust. Produces paste when mixed with water."},
	{156, "DEFAULT_PT_WIRE", "WIRE", 0xFFCC00, SC_ELEC, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 295.15f, 250, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "WireWorld wires."},
	{157, "DEFAULT_PT_GBMB", "GBMB", 0x1144BB, SC_EXPLOSIVE, 1, 1, ST_NONE, 0x14001, {0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 20, 30}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Sticks to first object it touches then produces strong gravity push."},
	{158, "DEFAULT_PT_FIGH", "FIGH", 0xFFE0A0, SC_SPECIAL, 1, 1, ST_NONE, 0x0, {0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 50}, 309.75f, 0, {257.0f, -1, -257.0f, -1, 620.0f, 4, -1.0f, -1}, "Fighter. Tries to kill stickmen."},
	{159, "DEFAULT_PT_FRAY", "FRAY", 0x00BBFF, SC_FORCE, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 293.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Force Emitter. Push or pull objects based on temp value, use like ARAY"},
	{160, "DEFAULT_PT_REPL", "RPEL", 0x99CC00, SC_FORCE, 1, 1, ST_NONE, 0x4, {0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 293.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Repel or attract particles based on temp value."},
	{161, "DEFAULT_PT_PPIP", "PPIP", 0x444466, SC_POWERED, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 273.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate."},
	{162, "DEFAULT_PT_DTEC", "DTEC", 0xFD9D18, SC_SENSOR, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Creates a spark when something with its ctype is nearby"},
	{163, "DEFAULT_PT_DMG", "DMG", 0x88FF88, SC_FORCE, 1, 1, ST_NONE, 0x34001, {0.0f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {1, 0, 0, 0, 20, 30}, 293.15f, 29, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "DMG."},
	{164, "DEFAULT_PT_TSNS", "TSNS", 0xFD9D18, SC_SENSOR, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 1, 100}, 295.15f, 0, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Creates a spark when there's a nearby particle with a greater temperature"},
	{165, "DEFAULT_PT_VIBR", "VIBR", 0x005000, SC_NUCLEAR, 1, 1, ST_SOLID, 0x4004, {0.0f, 0.0f, 0.85f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 100}, 273.15f, 251, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Vibranium. Stores energy and releases it in violent explosions."},
	{166, "DEFAULT_PT_BVBR", "BVBR", 0x005000, SC_POWDERS, 1, 1, ST_SOLID, 0x4001, {0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0f}, {1, 0, 0, 0, 0, 67}, 273.15f, 164, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Broken vibranium."},
	{167, "DEFAULT_PT_LGAS", "LGAS", 0xFFFF33, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {1.0f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f}, {2, 20, 0, 0, 5, 15}, 295.15f, 42, {30.0f, 4, -257.0f, -1, 393.0f, 4, -1.0f, -1}, "Liquid gas. You might find this in a car."},
	{168, "DEFAULT_PT_FUME", "FUME", 0x666666, SC_GAS, 1, 1, ST_GAS, 0x8, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.999f, 0.1f, 0.0f}, {0, 900, 0, 0, 1, 0}, 297.15f, 42, {6.0f, 167, -257.0f, -1, 573.0f, 4, -1.0f, -1}, "Liquid Gas Vapor"},
	{169, "DEFAULT_PT_NTRG", "NTRG", 0x66CCCC, SC_GAS, 1, 1, ST_GAS, 0x8, {1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f}, {0, 0, 0, 0, 1, 1}, 175.15f, 42, {6.0f, -1, -257.0f, -1, 9999.0f, 49, -30.0f, 37}, "Nitrogen Gas"},
	{170, "DEFAULT_PT_RBER", "RBER", 0x333333, SC_SPECIAL, 1, 1, ST_SOLID, 0x4, {0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 1, 10, 100}, 295.15f, 10, {257.0f, -1, -257.0f, -1, 500.0f, 171, -1.0f, -1}, "Rubber, insulates, protects, melts and smokes to the high hells."},
	{171, "DEFAULT_PT_MRBR", "MRBR", 0x999999, SC_LIQUID, 1, 1, ST_LIQUID, 0x2, {0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f}, {1, 0, 0, 5, 1, 23}, 295.15f, 50, {256.0f, 171, 0.0f, 171, 9999.0f, 171, 500.0f, 170}, "Liquid. Pressure sensitive explosive."},
	{172, "DEFAULT_PT_ALPH", "ALPH", 0x0000FF, SC_NUCLEAR, 1, 1, ST_GAS, 0x14010, {0.0f, 0.0f, 1.0f, 1.0f, -1.0f, 0.0f, 0.01f, 0.002f}, {0, 0, 0, 0, 0, -1}, 299.15f, 60, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Alpha Radiation, Produces Helium (Nble) After Losing Energy To Air"},
	{173, "DEFAULT_PT_BETA", "BETA", 0x00FF00, SC_NUCLEAR, 1, 1, ST_GAS, 0x14008, {0.0f, 0.0f, 1.0f, 1.0f, -1.0f, 0.0f, 0.01f, 0.002f}, {0, 0, 0, 0, 0, -1}, 299.15f, 60, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Beta- Radiation, Produces Free Electrons While Going Through Air"},
	{174, "DEFAULT_PT_GMMA", "GMMA", 0x550000, SC_NUCLEAR, 1, 1, ST_GAS, 0x14008, {0.0f, 0.0f, 1.0f, 1.0f, -1.0f, 0.0f, 0.01f, 0.002f}, {0, 0, 0, 0, 0, -1}, 299.15f, 60, {257.0f, -1, -257.0f, -1, 10000.0f, -1, -1.0f, -1}, "Gamma radiation, Produces Alpha And Beta From Particles In The Air"},
};

// Compares one element with one row through 33 checks, covering each field of the row except id.
// The checks are the non-fatal EXPECT kind, so a wrong colour does not hide a wrong weight and one
// run reports the full set of differences. That also means the function returns normally after a
// mismatch and the caller goes on to the next element. A field added to Record needs a check here
// as well, or its column in the table is never tested.
void ExpectRecord(const Element& e, const Record& r)
{
	// Attaches the id and name to any failure raised until this function returns. Without it a
	// failure would point at a line in this shared helper and show two values, with nothing to say
	// which of the 175 elements, reached from two tests, was being compared. The text comes from
	// the row, not the element, so it stays right even when the element's own name is wrong.
	SCOPED_TRACE(testing::Message() << "element " << r.id << " " << r.name);
	// The STREQ form compares characters. With EXPECT_EQ, two C strings would be compared by
	// address, and equal text stored in two places could fail.
	EXPECT_STREQ(e.Identifier, r.identifier);
	// A wrong name here often means that a whole element sits in the wrong slot. In that case the
	// identifier check above fails too, and the pair shows which element was found instead.
	EXPECT_STREQ(e.Name, r.name);
	// A mismatch is printed in decimal, while the table is in hex: DUST's 0xFFE0A0 appears as
	// 16769184. Convert it before searching the table.
	EXPECT_EQ(e.Colour, r.colour);
	// The table uses the SC_ constants themselves and not their numbers, so reordering the
	// sections does not break this check, but moving an element to another section does.
	EXPECT_EQ(e.MenuSection, r.menuSection);
	// Checked apart from the section because a listed section does not decide whether the element
	// is shown; EMBR is in SC_EXPLOSIVE with visible 0.
	EXPECT_EQ(e.MenuVisible, r.menuVisible);
	// Expected to be 0 for row 146 and 1 for the other rows. Enabling or disabling an element
	// therefore means editing its row too.
	EXPECT_EQ(e.Enabled, r.enabled);
	// Not implied by the section: SC_SPECIAL contains ST_SOLID rows such as CLNE and ST_NONE rows
	// such as VACU, so the state needs a check of its own.
	EXPECT_EQ(e.State, r.state);
	// The mask is compared as a whole, so one extra or missing bit fails. The message shows
	// decimal numbers, for example 81921 for DUST's 0x14001; an exclusive-or of the two printed
	// values gives the bits that differ.
	EXPECT_EQ(e.Properties, r.properties);
	// EXPECT_FLOAT_EQ accepts values up to four representable floats apart, so a value the element
	// computes may differ by rounding from the literal in the table. A real edit, such as 0.7 to
	// 0.6, is far outside that margin.
	EXPECT_FLOAT_EQ(e.Advection, r.air.advection);
	// The margin scales with the value, which matters for small entries: EMBR's drag of 0.001 is
	// still told apart from 0.0011 or from zero.
	EXPECT_FLOAT_EQ(e.AirDrag, r.air.airDrag);
	// Many rows differ here only in the second decimal, for instance 0.9 for METL, 0.95 for PLNT
	// and 0.97 for GOO, so a fixed tolerance of 0.05 or more would let some mix-ups pass.
	EXPECT_FLOAT_EQ(e.AirLoss, r.air.airLoss);
	// Sits next to AirLoss in both the row and the list of checks. WATR has 0.98 for air loss and
	// 0.95 for loss, so swapping the two in the table makes both checks fail.
	EXPECT_FLOAT_EQ(e.Loss, r.air.loss);
	// The sign is part of the check. Most non-zero entries are negative, from -0.1 for STNE down
	// to -1.0 for ALPH, while ANAR and SING have 0.1.
	EXPECT_FLOAT_EQ(e.Collision, r.air.collision);
	// Negative for FIRE, SMKE and ANAR, among others, and positive for powders and liquids such as
	// STNE at 0.3 and WATR at 0.1. Dropping a minus sign is an easy slip in a row, and this line
	// catches it.
	EXPECT_FLOAT_EQ(e.Gravity, r.air.gravity);
	// Zero for a large part of the table. Comparing against zero this way is almost exact, because
	// floats next to zero are extremely close together, so even a tiny stray value fails.
	EXPECT_FLOAT_EQ(e.Diffusion, r.air.diffusion);
	// This field holds the smallest numbers in the table, such as 1e-06 for MWAX and -5e-05 for
	// SNOW. A relative comparison is needed: with a fixed tolerance of 0.0001, both would pass as
	// zero. The sign has to match as well, with -0.01 for VACU and 0.01 for VENT.
	EXPECT_FLOAT_EQ(e.HotAir, r.air.hotAir);
	// From here to weight the values are whole numbers, so plain equality is used and no rounding
	// is allowed for.
	EXPECT_EQ(e.Falldown, r.matter.falldown);
	// Covers a wide range, from 0 through 20 for WOOD and 1000 for NITR to 5000 for LOXY, so a
	// lost or added zero gives another believable number. Exact comparison is what catches that.
	EXPECT_EQ(e.Flammable, r.matter.flammable);
	// Not a yes or no value, since GUN has 1 while NITR and C-4 have 2. Testing it as a boolean
	// would miss a change between those two.
	EXPECT_EQ(e.Explosive, r.matter.explosive);
	// Also a graded value: METL has 1, STNE has 5 and RBDM has 50. It says nothing about the high
	// temperature target, which is checked further down; GLAS has 0 here and still turns into 6 at
	// 1973.
	EXPECT_EQ(e.Meltable, r.matter.meltable);
	// Near neighbours in the menu can differ widely, as IRON and TTAN have 50 where METL has 1, so
	// a row copied as the start for a new element needs this number looked at again.
	EXPECT_EQ(e.Hardness, r.matter.hardness);
	// Small differences carry meaning here: WATR has 30, DEUT 31 and SLTW 35. The expected value
	// may be -1, as for the NEUT row, so both sides have to be read as signed.
	EXPECT_EQ(e.Weight, r.matter.weight);
	// The allowed rounding grows with the number. Around 295.15 it is roughly 0.0001, and around
	// PLSM's 10273.15 roughly 0.004. It also covers BIZG, whose literal 95.149994f is one float
	// step below 95.15f, so either spelling would pass.
	EXPECT_FLOAT_EQ(e.Temperature, r.temperature);
	// An exact integer check, so 250 for EXOT and 251 for METL are kept apart even though they are
	// close.
	EXPECT_EQ(e.HeatConduct, r.heatConduct);
	// The next eight checks take the transitions in the same order as the row, each limit followed
	// by its target. Limits are compared even when the target is -1, so changing the filler 257 in
	// the element list fails too.
	EXPECT_FLOAT_EQ(e.HighPressure, r.to.highPressure);
	// Tells a target of 0 from -1, which is the difference between the SHLD row, with 0 at
	// pressure 7, and an element with no target at all.
	EXPECT_EQ(e.HighPressureTransition, r.to.highPressureTransition);
	// The filler is negative here, so a row with the high and low pressure pairs swapped would
	// fail on both limits.
	EXPECT_FLOAT_EQ(e.LowPressure, r.to.lowPressure);
	// Checked on its own because an agreeing limit does not show that the target agrees; for PSTS
	// the limit is 0.5 and the target 111.
	EXPECT_EQ(e.LowPressureTransition, r.to.lowPressureTransition);
	// Close limits stay distinct: LOXY has 90.1 and the low limit of OXYG is 90.0, a gap of 0.1
	// against an allowed error of about 0.00003 at that size.
	EXPECT_FLOAT_EQ(e.HighTemperature, r.to.highTemperature);
	// The target is a bare id, so this fails if elements are renumbered and the rows that point at
	// them are not. For example, the 34 in the WAX row has to follow MWAX.
	EXPECT_EQ(e.HighTemperatureTransition, r.to.highTemperatureTransition);
	// For SLTW this is 252.05 where WATR has 273.15, which is how the table records that saltwater
	// is harder to freeze. Both have 13 as the target.
	EXPECT_FLOAT_EQ(e.LowTemperature, r.to.lowTemperature);
	// Together with the high temperature target this closes the loop for pairs such as CO2 and
	// DRIC: CO2 gives 81 at 194.65 and DRIC gives 80 at 195.65.
	EXPECT_EQ(e.LowTemperatureTransition, r.to.lowTemperatureTransition);
	// Rewording a description, even by one full stop, fails here. The table has to be updated in
	// the same change as the element's text.
	EXPECT_STREQ(e.Description, r.description);
}
}

// Tests the list as make_element_list returns it, without a Simulation. If this test passes and
// the other one fails on a built-in id, the difference arose on the way into the simulation's
// slots and not in the element definitions.
TEST(ElementRecords, EveryBuiltInIdHasItsDocumentedRecord)
{
	// The position in the vector serves as the element id below, so the order of the list is
	// tested along with its contents.
	std::vector<Element> const list = make_element_list();
	// Has to be the fatal ASSERT form. The loop is bounded by the table, and operator[] on a
	// vector does no range check, so a list of 174 entries would otherwise be read past its end at
	// index 174. A list that is too long stops here too, since its extra elements would have no
	// row to be compared with.
	ASSERT_EQ(list.size(), std::size(records));
	// Walks by index and not by row because the index is compared with the row's id and also picks
	// the element, which a range loop over the table would not supply.
	for (size_t k = 0; k < std::size(records); k++)
	{
		// Proves that the row sits at its own id before it is used. If a row were missing or
		// doubled, each later row would be compared with the wrong element and produce a flood of
		// failures; stopping at the first wrong id shows the real cause. The cast gives both sides
		// the same signed type for the comparison.
		ASSERT_EQ(records[k].id, int(k));
		// Reached only when k is also the row's id. A mismatch inside does not end the loop, so
		// the remaining elements are still compared.
		ExpectRecord(list[k], records[k]);
	}
}

// Covers what the list test cannot see: that a newly built Simulation holds the same elements
// under their ids, and that the slots beyond the built-in ones start out unused. Nothing is
// changed in the simulation between construction and the checks, so they describe its initial
// state.
TEST(ElementRecords, SimulationHoldsTheListAndDisabledSlotsAbove)
{
	// Placed on the heap so that the size of a Simulation does not count against the test's stack.
	// The unique_ptr destroys it at the end of the test, whether or not a check failed.
	auto sim = std::make_unique<Simulation>();
	// Looks up the slot by the row's id and not by its position, so this loop does not depend on
	// the order of the table. It does need each id to be a valid slot, because the index is used
	// without a check here. Row 146 passes through as well, so a disabled built-in slot must still
	// hold its full record.
	for (Record const& r : records)
		ExpectRecord(sim->elements[r.id], r);
	// Starts at the first slot after the built-in ones and stops before PT_NUM, which is itself
	// not a slot to test. The two loops meet without a gap or an overlap only if PT_NUM_BUILTIN
	// equals the number of rows, 175 here, so the constant and the table have to grow together.
	for (int id = PT_NUM_BUILTIN; id < PT_NUM; id++)
	{
		// Names the slot in the failure message. Both checks below expect the same values on each
		// pass, so without the id a failure would not show which slot was in use. The trace ends
		// with each pass of the loop.
		SCOPED_TRACE(id);
		// Zero is the same value the table uses for the disabled row 146, but here no other field
		// is compared with a record, since these slots have none.
		EXPECT_EQ(sim->elements[id].Enabled, 0);
		// Checked as well as Enabled because the two are separate members: a slot could be marked
		// disabled and still hold an update function. The built-in elements get no such check, as
		// Record has no field for it.
		EXPECT_EQ(sim->elements[id].Update, nullptr);
	}
}
