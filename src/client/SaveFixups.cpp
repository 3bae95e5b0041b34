/*
 * Brings wall ids and particle fields of older saves into their current form, returning the wall
 * id and changing the particle in place.
 */
#include "client/SaveFixups.h"

#include "client/FireworkColours.h"
#include "simulation/ElementIds.h"

namespace save_fixups
{
uint8_t ConvertOldWall(uint8_t stored)
{
	// No result from a case label (0 to 15) is itself a label, so converting twice does no harm.
	switch (stored)
	{
	case 122: return 1;
	case 123: return 2;
	case 124: return 3;
	case 125: return 4;
	case 127:
	case 255: return 5;
	case 128: return 6;
	case 129: return 7;
	case 130: return 0;
	case 131: return 8;
	case 132: return 9;
	case 133: return 10;
	case 134: return 11;
	case 135: return 12;
	case 140: return 13;
	case 142: return 14;
	case 145: return 15;
	default: return stored;
	}
}

void OldEmbers(Particle& part)
{
	if (part.type == PT_DUST && part.life > 0)
	{
		part.type = PT_EMBR;
		// Unsigned shifts: the stored fields may use all their bits.
		part.ctype = int32_t(uint32_t(part.ctype) | uint32_t(part.tmp2) << 16 | uint32_t(part.tmp) << 8);
		// Overwritten only after its old value went into ctype: ctype 0x10, tmp 0x20 and tmp2 0x30
		// give 0x302010.
		part.tmp = 1;
	}
	else if (part.type == PT_FIRW && part.tmp >= 2)
	{
		part.type = PT_EMBR;
		part.ctype = FireworkColour(part.tmp - 4);
		part.tmp = 1;
	}
	else if (part.type == PT_BOMB && part.tmp != 0)
	{
		part.type = PT_EMBR;
		part.ctype = 0;
		// Only 1 is reset; a tmp of 2 stays 2.
		if (part.tmp == 1)
			part.tmp = 0;
	}
}
}
