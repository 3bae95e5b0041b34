#pragma once

#include <string>
#include <vector>

class GameModel;
class QuickOption;

// Told when a quick option's value may have changed; it only reads the state back, so being
// told twice is harmless.
class QuickOptionListener
{
public:
	virtual ~QuickOptionListener() = default;
	virtual void OnValueChanged(QuickOption* option) {}
};

// Opens the console; the game controller is one.
class ConsoleOpener
{
public:
	virtual ~ConsoleOpener() = default;
	virtual void ShowConsole() = 0;
};

// A one-letter toggle beside the menus that flips one setting of the simulation, the renderer
// or the game and reads it back.
class QuickOption
{
public:
	static constexpr int Toggle = 0; // the only type in use

protected:
	std::vector<QuickOptionListener*> listeners; // not owned
	GameModel* m;                                 // not owned
	int type;
	std::string icon;                             // the button text, one letter
	std::string description;                      // the button's tool tip

	virtual void PerformAction() {}

public:
	QuickOption(std::string icon, std::string description, GameModel* model, int type);
	virtual ~QuickOption() = default;

	virtual bool GetToggle() { return true; }

	// Acts, then tells every listener.
	void Perform();
	// Tells every listener without acting.
	void Update();
	void AddListener(QuickOptionListener* listener) { listeners.push_back(listener); }
	std::vector<QuickOptionListener*> GetListeners() const { return listeners; }
	int GetType() const { return type; }
	std::string GetIcon() const { return icon; }
	void SetIcon(std::string text) { icon = std::move(text); }
	std::string GetDescription() const { return description; }
	void SetDescription(std::string text) { description = std::move(text); }
};

// "P": the simulation's sand effect.
class SandEffectOption : public QuickOption
{
public:
	explicit SandEffectOption(GameModel* model);
	bool GetToggle() override;

protected:
	void PerformAction() override;
};

// "G": the renderer's gravity-field display.
class DrawGravOption : public QuickOption
{
public:
	explicit DrawGravOption(GameModel* model);
	bool GetToggle() override;

protected:
	void PerformAction() override;
};

// "D": the renderer's decoration layer.
class DecorationsOption : public QuickOption
{
public:
	explicit DecorationsOption(GameModel* model);
	bool GetToggle() override;

protected:
	void PerformAction() override;
};

// "N": the Newtonian gravity worker.
class NGravityOption : public QuickOption
{
public:
	explicit NGravityOption(GameModel* model);
	bool GetToggle() override;

protected:
	void PerformAction() override;
};

// "A": ambient heat.
class AHeatOption : public QuickOption
{
public:
	explicit AHeatOption(GameModel* model);
	bool GetToggle() override;

protected:
	void PerformAction() override;
};

// "C": opens the console; never shows as on.
class ConsoleShowOption : public QuickOption
{
	ConsoleOpener* c; // not owned

public:
	ConsoleShowOption(GameModel* model, ConsoleOpener* controller);
	bool GetToggle() override { return false; }

protected:
	void PerformAction() override;
};
