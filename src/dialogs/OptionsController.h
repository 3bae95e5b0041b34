#pragma once

class Client;
class ControllerCallback;
class GameModel;
class OptionsModel;
class OptionsView;

// The "Simulation Options" screen. The caller shows GetView; Exit closes it and runs the
// callback, and the owner deletes the controller afterwards.
class OptionsController
{
	GameModel* gameModel;         // not owned
	OptionsView* view;            // owned
	OptionsModel* model;          // owned
	ControllerCallback* callback; // owned; may be null

public:
	bool HasExited = false;

	// Stores the display settings in the program's Client.
	OptionsController(GameModel* gameModel, ControllerCallback* callback);
	// In a Client of the caller's (tests).
	OptionsController(GameModel* gameModel, ControllerCallback* callback, Client& client);
	virtual ~OptionsController();
	OptionsController(const OptionsController&) = delete;
	OptionsController& operator=(const OptionsController&) = delete;

	OptionsView* GetView() const { return view; }

	void SetHeatSimulation(bool state);
	void SetAmbientHeatSimulation(bool state);
	void SetNewtonianGravity(bool state);
	void SetWaterEqualisation(bool state);
	void SetAirMode(int mode);
	void SetGravityMode(int mode);
	void SetEdgeMode(int mode);
	// The large screen only when twice the screen fits the desktop; otherwise an error
	// message and scale 1.
	void SetScale(bool large);
	void SetFullscreen(bool fullscreen);
	void SetFastQuit(bool fastQuit);
	void Exit();
};
