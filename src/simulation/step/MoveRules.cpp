#include "simulation/Simulation.h"

#include "simulation/step/UpdateLoop.h"

// Who may enter whose pixel. Everything that depends only on the two element ids is
// decided here once, so the move test in the hot loop is one table read; a later step
// overrides an earlier one.
void Simulation::InitMoveRules()
{
	for (int o = 0; o < PT_NUM; o++)
		moveRules[0][o] = 0;
	for (int t = 1; t < PT_NUM; t++)
		for (int o = 0; o < PT_NUM; o++)
			moveRules[t][o] = 1;
	for (int o = 1; o < PT_NUM; o++)
		moveRules[PT_PHOT][o] = 2;

	for (int t = 1; t < PT_NUM; t++)
	{
		int const tp = elements[t].Properties;
		for (int o = 1; o < PT_NUM; o++)
		{
			int const op = elements[o].Properties;
			// Weight also keeps particles of one element from displacing each other.
			if (elements[t].Weight <= elements[o].Weight || o == PT_GEL)
				moveRules[t][o] = 0;
			if (t == PT_NEUT)
			{
				if (op & PROP_NEUTPASS)
					moveRules[t][o] = 2;
				if (op & PROP_NEUTABSORB)
					moveRules[t][o] = 1;
				if (op & PROP_NEUTPENETRATE)
					moveRules[t][o] = 1;
			}
			if ((tp & PROP_NEUTPENETRATE) && o == PT_NEUT)
				moveRules[t][o] = 0;
			if ((tp & TYPE_ENERGY) && (op & TYPE_ENERGY))
				moveRules[t][o] = 2;
		}
	}

	for (int o : {PT_DMND, PT_CLNE, PT_PCLN, PT_BCLN, PT_PBCN})
		moveRules[PT_DEST][o] = 0;
	moveRules[PT_BIZR][PT_FILT] = 2;
	moveRules[PT_BIZRG][PT_FILT] = 2;
	moveRules[PT_BETA][PT_METL] = 2;
	for (int o : {PT_METL, PT_IRON, PT_CLNE})
		moveRules[PT_GMMA][o] = 2;

	for (int o = 0; o < PT_NUM; o++)
	{
		moveRules[PT_SPRK][o] = 0;
		// Stickmen walk through fluids and their own spawn points only.
		bool const passable = o == 0 || o == PT_PRTO || o == PT_SPAWN2 || o == PT_SPAWN ||
			(elements[o].Properties & (TYPE_LIQUID | TYPE_GAS));
		for (int s : {PT_STKM, PT_STKM2, PT_FIGH})
			moveRules[s][o] = passable ? 2 : 0;
	}

	for (int t = 1; t < PT_NUM; t++)
	{
		moveRules[t][PT_BHOL] = 1;
		moveRules[t][PT_NBHL] = 1;
		moveRules[t][PT_STKM] = 0;
		moveRules[t][PT_STKM2] = 0;
		moveRules[t][PT_FIGH] = 0;
		moveRules[t][PT_INVIS] = 3;
		moveRules[t][PT_CNCT] = 0;
		moveRules[t][PT_PVOD] = 3;
		moveRules[t][PT_VOID] = 3;
		moveRules[t][PT_EMBR] = 0;
		moveRules[PT_EMBR][t] = 0;
		if (elements[t].Properties & TYPE_ENERGY)
		{
			moveRules[t][PT_VIBR] = 1;
			moveRules[t][PT_BVBR] = 1;
		}
	}

	for (int o : {PT_WATR, PT_CLNE, PT_DSTW, PT_SLTW, PT_PHOT, PT_GLAS, PT_GLOW, PT_PCLN, PT_ISOZ, PT_ISZS,
			 PT_INVIS, PT_FILT, PT_QRTZ, PT_PQRT})
		moveRules[PT_PHOT][o] = 2;

	for (int o : {PT_LCRY, PT_EXOT, PT_BIZR, PT_BIZRG, PT_BIZRS})
		moveRules[PT_ELEC][o] = 2;
	moveRules[PT_ELEC][PT_DEUT] = 1;
	moveRules[PT_NEUT][PT_EXOT] = 2;
	moveRules[PT_NEUT][PT_INVIS] = 2;
	moveRules[PT_PHOT][PT_LCRY] = 3;
	for (int o : {PT_BIZR, PT_BIZRG, PT_BIZRS})
		moveRules[PT_PHOT][o] = 2;
	moveRules[PT_ANAR][PT_WHOL] = 1;
	moveRules[PT_ANAR][PT_NWHL] = 1;
	moveRules[PT_THDR][PT_THDR] = 2;
	moveRules[PT_EMBR][PT_EMBR] = 2;

	loop::RefreshLoopElements(*this);
}
