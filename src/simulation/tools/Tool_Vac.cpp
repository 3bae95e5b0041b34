/*
 * Lowers the air pressure of the cell under the pixel by 0.03 per unit of strength.
 */
#include "common/Maths.h"
#include "simulation/Simulation.h"
#include "simulation/tools/SimTool.h"
#include "simulation/tools/ToolCell.h"

Tool_Vac::Tool_Vac()
{
	Identifier = "DEFAULT_TOOL_VAC";
	Name = "VAC";
	Colour = 0x303030;
	Description = "Removes air pressure";
}

int Tool_Vac::Perform(Simulation* sim, Particle* part, int x, int y, float strength)
{
	int const cell = ToolCell(x, y);
	if (cell < 0)
		return 0;
	// Both bounds matter, since Tool_Air adds without a limit: a cell at 300 drops straight to 256
	// at strength 1.
	sim->airPressure[cell] = clamp_float(sim->airPressure[cell] - 0.03f * strength, -256.0f, 256.0f);
	return 1;
}
