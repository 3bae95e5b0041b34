/*
 * Flips settings for the quick-option buttons. The state stays with the model, the simulation or
 * its gravity field, and GetToggle reads it from there, so an option holds no copy that could go
 * stale. Perform runs the option's own PerformAction and then Update, which passes the option to
 * its listeners.
 */
#include "game/QuickOption.h"

#include <utility>

#include "game/GameModel.h"
#include "graphics/Renderer.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

QuickOption::QuickOption(std::string icon, std::string description, GameModel* model, int type) :
	m(model), type(type), icon(std::move(icon)), description(std::move(description))
{
}

void QuickOption::Perform()
{
	// The action must come first: a listener that calls GetToggle during Update would otherwise
	// read the old state.
	PerformAction();
	Update();
}

void QuickOption::Update()
{
	// OnValueChanged must not add a listener to this option, since growing the vector would
	// invalidate this loop.
	for (QuickOptionListener* l : listeners)
		l->OnValueChanged(this);
}

SandEffectOption::SandEffectOption(GameModel* model) : QuickOption("P", "Sand effect", model, Toggle) {}

bool SandEffectOption::GetToggle()
{
	return m->GetSimulation()->prettyPowders != 0;
}

void SandEffectOption::PerformAction()
{
	Simulation* sim = m->GetSimulation();
	// Any non-zero value counts as on, so 2 turns to 0 and 0 turns to 1.
	sim->prettyPowders = sim->prettyPowders ? 0 : 1;
}

DrawGravOption::DrawGravOption(GameModel* model) : QuickOption("G", "Draw gravity field", model, Toggle) {}

bool DrawGravOption::GetToggle()
{
	return m->GetGravityGrid();
}

void DrawGravOption::PerformAction()
{
	m->ShowGravityGrid(!m->GetGravityGrid());
}

DecorationsOption::DecorationsOption(GameModel* model) : QuickOption("D", "Draw decorations", model, Toggle) {}

bool DecorationsOption::GetToggle()
{
	return m->GetDecoration();
}

void DecorationsOption::PerformAction()
{
	m->SetDecoration(!m->GetDecoration());
}

NGravityOption::NGravityOption(GameModel* model) : QuickOption("N", "Newtonian Gravity", model, Toggle) {}

bool NGravityOption::GetToggle()
{
	return m->GetSimulation()->gravityField->enabled != 0;
}

void NGravityOption::PerformAction()
{
	GravityField* gravity = m->GetSimulation()->gravityField;
	// The flag is tested once, before the switch, so the tip names the state just asked for.
	if (gravity->enabled)
	{
		gravity->Stop();
		m->SetInfoTip("Newtonian Gravity: Off");
	}
	else
	{
		gravity->Start();
		m->SetInfoTip("Newtonian Gravity: On");
	}
}

AHeatOption::AHeatOption(GameModel* model) : QuickOption("A", "Ambient heat", model, Toggle) {}

bool AHeatOption::GetToggle()
{
	return m->GetAHeatEnable();
}

void AHeatOption::PerformAction()
{
	m->SetAHeatEnable(!m->GetAHeatEnable());
}

ConsoleShowOption::ConsoleShowOption(GameModel* model, ConsoleOpener* controller) :
	QuickOption("C", "Show Console", model, Toggle), c(controller)
{
}

void ConsoleShowOption::PerformAction()
{
	// Without a controller the click opens nothing, but Perform still tells the listeners.
	if (c)
		c->ShowConsole();
}
