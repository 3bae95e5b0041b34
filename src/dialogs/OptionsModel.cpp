/*
 * Keeps no copy of a setting: getters read the simulation, game model or engine, and setters write
 * there and then call notifySettingsChanged. Observers answer by reading the getters again, so a
 * setter must finish its writes before notifying. Display settings are written twice, to the
 * engine for immediate effect and to the client's preferences.
 */
#include "dialogs/OptionsModel.h"

#include "client/Client.h"
#include "dialogs/OptionsView.h"
#include "game/GameModel.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

// The game model is dereferenced here and must not be null. Its simulation pointer is kept, so it
// has to stay valid as long as this model is used.
OptionsModel::OptionsModel(GameModel* gameModel, Client& client) :
	gModel(gameModel), sim(gameModel->GetSimulation()), client(client)
{
}

void OptionsModel::AddObserver(OptionsView* view)
{
	observers.push_back(view);
	view->NotifySettingsChanged(this);
}

void OptionsModel::notifySettingsChanged()
{
	for (OptionsView* view : observers)
		view->NotifySettingsChanged(this);
}

bool OptionsModel::GetHeatSimulation() const
{
	return sim->legacyEnable == 0;
}

void OptionsModel::SetHeatSimulation(bool state)
{
	// The flag is inverted: switching heat on stores 0, switching it off stores 1.
	sim->legacyEnable = state ? 0 : 1;
	notifySettingsChanged();
}

bool OptionsModel::GetAmbientHeatSimulation() const
{
	return sim->ambientHeatEnable != 0;
}

void OptionsModel::SetAmbientHeatSimulation(bool state)
{
	sim->ambientHeatEnable = state ? 1 : 0;
	notifySettingsChanged();
}

bool OptionsModel::GetNewtonianGravity() const
{
	return sim->gravityField->enabled != 0;
}

void OptionsModel::SetNewtonianGravity(bool state)
{
	// The field's own enabled flag is not written here; the getter reports whatever it holds after
	// the call.
	if (state)
		sim->gravityField->Start();
	else
		sim->gravityField->Stop();
	notifySettingsChanged();
}

bool OptionsModel::GetWaterEqualisation() const
{
	return sim->waterEEnabled != 0;
}

void OptionsModel::SetWaterEqualisation(bool state)
{
	sim->waterEEnabled = state ? 1 : 0;
	notifySettingsChanged();
}

int OptionsModel::GetAirMode() const
{
	return sim->airField->airMode;
}

void OptionsModel::SetAirMode(int mode)
{
	// Stored without a range check, as is the gravity mode, so callers must pass one of the listed
	// modes.
	sim->airField->airMode = mode;
	notifySettingsChanged();
}

int OptionsModel::GetGravityMode() const
{
	return sim->gravityMode;
}

void OptionsModel::SetGravityMode(int mode)
{
	sim->gravityMode = mode;
	notifySettingsChanged();
}

int OptionsModel::GetEdgeMode() const
{
	return gModel->GetEdgeMode();
}

void OptionsModel::SetEdgeMode(int mode)
{
	gModel->SetEdgeMode(mode);
	notifySettingsChanged();
}

bool OptionsModel::GetScale() const
{
	// Any scale other than 2 reads as the small screen.
	return ui::Engine::Ref().GetScale() == 2;
}

void OptionsModel::SetScale(bool large)
{
	// The engine changes first because GetScale reads it, not the preference, when the observers
	// refresh.
	ui::Engine::Ref().SetScale(large ? 2 : 1);
	client.SetPrefInteger("Scale", large ? 2 : 1);
	notifySettingsChanged();
}

bool OptionsModel::GetFullscreen() const
{
	return ui::Engine::Ref().GetFullscreen();
}

void OptionsModel::SetFullscreen(bool fullscreen)
{
	ui::Engine::Ref().SetFullscreen(fullscreen);
	client.SetPrefBool("Fullscreen", fullscreen);
	notifySettingsChanged();
}

bool OptionsModel::GetFastQuit() const
{
	return ui::Engine::Ref().GetFastQuit();
}

void OptionsModel::SetFastQuit(bool fastQuit)
{
	ui::Engine::Ref().SetFastQuit(fastQuit);
	client.SetPrefBool("FastQuit", fastQuit);
	notifySettingsChanged();
}
