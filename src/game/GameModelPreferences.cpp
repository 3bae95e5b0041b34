/*
 * Moves the model's settings between the client's preference store and the live renderer,
 * simulation and drawing colour. Reading puts the stored values, or the defaults given here,
 * straight into those objects, so both must exist beforehand, and it notifies no observer. Writing
 * collects the current values from the same objects under the same keys. A change of user is
 * stored in the model and the client before the observers hear of it.
 */
#include "game/GameModel.h"

#include <memory>

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "game/GameModelObserver.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
// A stored colour channel: values above 255 are capped, and only the low 8 bits count.
uint8_t Channel(int value)
{
	// The mask wraps negative values, which the cap lets through: 300 gives 255, -1 also gives
	// 255, and -56 gives 200.
	return uint8_t((value > 255 ? 255 : value) & 0xFF);
}
}

void GameModel::ReadPreferences()
{
	ren->SetColourMode(client.GetPrefUInteger("Renderer.ColourMode", COLOUR_DEFAULT));
	// An empty list counts as nothing stored and leaves the renderer's present modes alone.
	std::vector<unsigned int> const displayModes = client.GetPrefUIntegerArray("Renderer.DisplayModes");
	if (!displayModes.empty())
		ren->SetDisplayModes(std::vector<uint32_t>(displayModes.begin(), displayModes.end()));
	std::vector<unsigned int> const renderModes = client.GetPrefUIntegerArray("Renderer.RenderModes");
	if (!renderModes.empty())
		ren->SetRenderModes(std::vector<uint32_t>(renderModes.begin(), renderModes.end()));
	ren->showGravityField = client.GetPrefBool("Renderer.GravityField", false);
	ren->decorationsEnabled = client.GetPrefBool("Renderer.Decorations", true);
	// Kept in the model too, because loading a save sets the simulation's edge mode to 0 and
	// ClearSimulation restores it from this field.
	edgeMode = client.GetPrefInteger("Simulation.EdgeMode", 0);
	sim->SetEdgeMode(edgeMode);

	// An ID of 0 means nobody is signed in; currentUser then stays as it was.
	User const signedIn = client.GetAuthUser();
	if (signedIn.ID)
		currentUser = signedIn;
	ReadLastStamp();

	colour = ui::Colour(Channel(client.GetPrefInteger("Decoration.Red", 200)),
		Channel(client.GetPrefInteger("Decoration.Green", 100)), Channel(client.GetPrefInteger("Decoration.Blue", 50)),
		Channel(client.GetPrefInteger("Decoration.Alpha", 255)));
}

void GameModel::WritePreferences()
{
	client.SetPrefUInteger("Renderer.ColourMode", ren->GetColourMode());
	std::vector<uint32_t> const displayModes = ren->GetDisplayModes();
	client.SetPrefUIntegerArray("Renderer.DisplayModes", std::vector<unsigned int>(displayModes.begin(), displayModes.end()));
	std::vector<uint32_t> const renderModes = ren->GetRenderModes();
	client.SetPrefUIntegerArray("Renderer.RenderModes", std::vector<unsigned int>(renderModes.begin(), renderModes.end()));
	client.SetPrefBool("Renderer.GravityField", ren->showGravityField);
	client.SetPrefBool("Renderer.Decorations", ren->decorationsEnabled != 0);
	// The simulation's own edge mode: a load leaves it void whatever was stored.
	client.SetPrefInteger("Simulation.EdgeMode", sim->edgeMode);
	client.SetPrefInteger("Decoration.Red", colour.Red);
	client.SetPrefInteger("Decoration.Green", colour.Green);
	client.SetPrefInteger("Decoration.Blue", colour.Blue);
	client.SetPrefInteger("Decoration.Alpha", colour.Alpha);
}

void GameModel::SetUser(User user)
{
	currentUser = user;
	client.SetAuthUser(user);
	Notify(&GameModelObserver::NotifyUserChanged);
}

void GameModel::ReadLastStamp()
{
	std::vector<std::string> const newest = client.GetStamps(0, 1);
	if (newest.empty())
		return;
	// The SaveFile is destroyed on return, so the stamp is a copy that the model owns.
	std::unique_ptr<SaveFile> file(client.GetStamp(newest.front()));
	if (!file || !file->GetGameSave())
		return;
	stamp = new GameSave(*file->GetGameSave());
}
