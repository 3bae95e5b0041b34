#pragma once

#include <vector>

class Client;
class GameModel;
class OptionsView;
class Simulation;

// The settings of the options screen, read from and written straight into where they live:
// the running simulation (physics), the game model (edge mode), the engine and the
// preferences (display). Every setter tells the observers, also when nothing changed.
class OptionsModel
{
	GameModel* gModel;                  // not owned
	Simulation* sim;                    // the game model's, taken once; not owned
	Client& client;                     // where the display settings are stored
	std::vector<OptionsView*> observers; // not owned

	void notifySettingsChanged();

public:
	OptionsModel(GameModel* gameModel, Client& client);
	virtual ~OptionsModel() = default;

	// Appends the view and fills it at once.
	void AddObserver(OptionsView* view);

	bool GetHeatSimulation() const; // on while the legacy-mode flag is 0
	void SetHeatSimulation(bool state);
	bool GetAmbientHeatSimulation() const;
	void SetAmbientHeatSimulation(bool state);
	bool GetNewtonianGravity() const;
	void SetNewtonianGravity(bool state); // starts or stops the gravity worker
	bool GetWaterEqualisation() const;
	void SetWaterEqualisation(bool state);
	int GetAirMode() const; // 0 on .. 4 no update
	void SetAirMode(int mode);
	int GetGravityMode() const; // 0 vertical, 1 off, 2 radial
	void SetGravityMode(int mode);
	int GetEdgeMode() const; // 0 void, 1 solid; stored by the game model
	void SetEdgeMode(int mode);
	bool GetScale() const; // the large screen: the engine's scale is 2
	void SetScale(bool large); // also the preference "Scale", 2 or 1
	bool GetFullscreen() const;
	void SetFullscreen(bool fullscreen); // also "Fullscreen"
	bool GetFastQuit() const;
	void SetFastQuit(bool fastQuit); // also "FastQuit"
};
