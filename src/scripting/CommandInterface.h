#pragma once

#include <cstdint>
#include <string>

class GameController;
class GameModel;

// What the game screen and the console need of a script interpreter. Every input hook answers
// true to let the event go on to the game screen and false when a script consumed it; this
// base consumes nothing and interprets no command, so the game runs as if no script existed.
class CommandInterface
{
protected:
	std::string lastError;      // result text of the last command; cleared when one starts
	GameModel* model;           // the log and the simulation are reached through it; not owned
	GameController* controller; // the owner of this interface; not owned

public:
	// Property formats of GetPropertyOffset.
	static constexpr int FormatInt = 0;
	static constexpr int FormatFloat = 3;

	CommandInterface(GameController* controller, GameModel* model);
	virtual ~CommandInterface() = default;
	CommandInterface(const CommandInterface&) = delete;
	CommandInterface& operator=(const CommandInterface&) = delete;

	// Called after every change of the brush shape or size; the answer is ignored.
	virtual bool OnBrushChanged(int brushIndex, int radiusX, int radiusY) { return true; }
	virtual bool OnMouseMove(int x, int y, int dx, int dy) { return true; }
	virtual bool OnMouseDown(int x, int y, unsigned button) { return true; }
	virtual bool OnMouseUp(int x, int y, unsigned button) { return true; }
	virtual bool OnMouseWheel(int x, int y, int delta) { return true; }
	virtual bool OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) { return true; }
	virtual bool OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) { return true; }
	// The scripts' per-frame step.
	virtual void OnTick() {}
	// Runs one console line; 0 on success. The base has no interpreter: -1, "No interpreter".
	virtual int Command(std::string command);
	// The line as the console echoes it.
	virtual std::string FormatCommand(std::string command) { return command; }

	std::string GetLastError() const { return lastError; }
	// One line of the game screen's log; the type (0 error, 2 printed output) is not used.
	void Log(int type, std::string message);
	// The enabled element of that name (any letter case, "C4" and "C5" included); -1 when none.
	int GetParticleType(const std::string& name) const;
	// Byte offset of a scriptable Particle field named exactly so, with its format; -1 when
	// there is none (the format is then left as it was).
	static int GetPropertyOffset(const std::string& name, int& format);

	// The game screen sits above scripting, so it hands in how a save's preview is opened;
	// until it does, "load" opens nothing.
	using SavePreviewOpener = void (*)(GameController* controller, int saveID);
	static void SetSavePreviewOpener(SavePreviewOpener opener);
	void OpenSavePreview(int saveID);
};
