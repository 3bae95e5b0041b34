#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/Window.h"

class Client;
class CommandInterface;
class ConsoleController;
class ControllerCallback;
namespace ui
{
class Label;
class Textbox;
}

// One line of the console's history.
struct ConsoleHistoryEntry
{
	std::string command; // as typed
	int status = 0;      // what CommandInterface::Command answered
	std::string result;  // the interface's result text after the line
};

class ConsoleView;

// The history (oldest first, at most HISTORY_SIZE) and the place in it; read from
// "Console.History" when made and written back when destroyed.
class ConsoleModel
{
public:
	static constexpr size_t HISTORY_SIZE = 25;

private:
	Client& client;                         // where the history is kept between runs
	int currentCommandIndex = 0;            // 0..size; size means a fresh line
	std::vector<ConsoleView*> observers;    // not owned
	std::deque<ConsoleHistoryEntry> previousCommands;

public:
	explicit ConsoleModel(Client& client);
	virtual ~ConsoleModel();
	void AddObserver(ConsoleView* view); // notified at once
	void AddLastCommand(ConsoleHistoryEntry entry);
	ConsoleHistoryEntry GetCurrentCommand() const; // empty on the fresh line
	std::deque<ConsoleHistoryEntry> GetPreviousCommands() const { return previousCommands; }
	int GetCurrentCommandIndex() const { return currentCommandIndex; }
	void SetCurrentCommandIndex(int index);
};

// The 629 x 150 strip at the top of the screen: the newest 8 history rows over the
// command line, which is colour-coded while it is typed.
class ConsoleView : public ui::Window
{
	ConsoleController* controller = nullptr; // not owned
	ui::Textbox* commandField;                // a component of the window
	std::vector<ui::Label*> commandList;      // components of the window

public:
	ConsoleView();
	void AttachController(ConsoleController* c) { controller = c; }
	ConsoleController* GetController() const { return controller; }
	ui::Textbox* GetCommandField() const { return commandField; }
	const std::vector<ui::Label*>& GetCommandList() const { return commandList; }
	void NotifyCurrentCommandChanged(ConsoleModel* model);
	void NotifyPreviousCommandsChanged(ConsoleModel* model);
	void DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnDraw() override;
};

// Hands the typed lines to the command interface and walks the history. Made once by the
// game screen and kept; it owns the model and the view.
class ConsoleController
{
	ControllerCallback* callback;         // owned, may be null
	ConsoleView* consoleView;             // owned
	ConsoleModel* consoleModel;           // owned
	CommandInterface* commandInterface;   // not owned

public:
	bool HasExited = false;

	// On the program's Client.
	ConsoleController(ControllerCallback* callback, CommandInterface* commandInterface);
	// On a Client of the caller's, which outlives the controller (tests).
	ConsoleController(ControllerCallback* callback, CommandInterface* commandInterface, Client& client);
	virtual ~ConsoleController();
	ConsoleController(const ConsoleController&) = delete;
	ConsoleController& operator=(const ConsoleController&) = delete;

	ConsoleView* GetView() const { return consoleView; }
	ConsoleModel* GetModel() const { return consoleModel; }
	void EvaluateCommand(std::string command);
	std::string FormatCommand(std::string command);
	void PreviousCommand();
	void NextCommand();
	void CloseConsole(); // only when the view is on top
	void Exit();
};
