#pragma once

#include <vector>

class Simulation;
struct Particle;

// A simulation tool acts on the world at one pixel without creating particles. The simulation
// owns them (Simulation::tools, indexed as make_sim_tool_list orders them); the toolbar reaches
// one through its index. The texts are string constants the tool does not own.
class SimTool
{
public:
	const char* Identifier;  // "DEFAULT_TOOL_" plus the name
	const char* Name;        // short name on the button
	int Colour;              // button colour 0xRRGGBB
	const char* Description; // tool tip

	SimTool();
	virtual ~SimTool();

	// Acts at pixel (x, y) of the world on its particle (null when there is none).
	// 1 when the tool did something, 0 otherwise; the base does nothing.
	virtual int Perform(Simulation* sim, Particle* part, int x, int y, float strength);
};

class Tool_Heat : public SimTool
{
public:
	Tool_Heat();
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override;
};

class Tool_Cool : public SimTool
{
public:
	Tool_Cool();
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override;
};

class Tool_Vac : public SimTool
{
public:
	Tool_Vac();
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override;
};

class Tool_Air : public SimTool
{
public:
	Tool_Air();
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override;
};

class Tool_Grav : public SimTool
{
public:
	Tool_Grav();
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override;
};

class Tool_NGrv : public SimTool
{
public:
	Tool_NGrv();
	int Perform(Simulation* sim, Particle* part, int x, int y, float strength) override;
};

// Tool indices in the list.
constexpr int TOOL_HEAT = 0;
constexpr int TOOL_COOL = 1;
constexpr int TOOL_VAC = 2;
constexpr int TOOL_AIR = 3;
constexpr int TOOL_GRAV = 4;
constexpr int TOOL_NGRV = 5;

// New instances in index order: HEAT, COOL, VAC, AIR, GRAV, NGRV. The caller owns them.
std::vector<SimTool*> make_sim_tool_list();
