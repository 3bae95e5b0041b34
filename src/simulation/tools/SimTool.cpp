/*
 * Supplies the do-nothing base tool and builds the tool list, whose order must match the TOOL_
 * constants because tools are reached by index.
 */
#include "simulation/tools/SimTool.h"

SimTool::SimTool() :
	Identifier("DEFAULT_TOOL_INVALID"),
	Name(""),
	Colour(0xFFFFFF),
	Description("NULL Tool, does NOTHING")
{
}

SimTool::~SimTool() = default;

int SimTool::Perform(Simulation* sim, Particle* part, int x, int y, float strength)
{
	return 0;
}

std::vector<SimTool*> make_sim_tool_list()
{
	return {new Tool_Heat(), new Tool_Cool(), new Tool_Vac(), new Tool_Air(), new Tool_Grav(), new Tool_NGrv()};
}
