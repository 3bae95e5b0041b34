/*
 * Runs the in-game console: a typed line goes from the view's textbox through the controller to
 * the command interface and comes back as a history entry with its status and result text. The
 * model keeps the history and the place in it and tells its observers of changes; the view then
 * rebuilds its rows or refills the command line. The commands, without their results, survive
 * between runs in the client's preferences.
 */
#include "scripting/Console.h"

#include "client/Client.h"
#include "game/Notification.h"
#include "graphics/Graphics.h"
#include "scripting/CommandInterface.h"
#include "ui/Actions.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
constexpr const char* HISTORY_PREF = "Console.History";
constexpr int ROW_HEIGHT = 16;

// Keys as the engine delivers them.
constexpr int KEY_RETURN = 13, KEY_ENTER = 271, KEY_ESCAPE = 27, KEY_BACKQUOTE = 96;
constexpr int KEY_UP = 273, KEY_DOWN = 274;
constexpr size_t LINE_LIMIT = 4096; // a console line may be longer than the box is wide

// A row's text cut with "..." so it stays inside its half of the window.
std::string FitText(const std::string& text, int width)
{
	if (Graphics::TextWidth(text) <= width)
		return text;
	// Drops one byte at a time and measures again with the dots included; when even "..." is too
	// wide, the dots alone are returned.
	std::string cut = text;
	while (!cut.empty() && Graphics::TextWidth(cut + "...") > width)
		cut.pop_back();
	return cut + "...";
}
}

// --- model ---

ConsoleModel::ConsoleModel(Client& client) : client(client)
{
	// Walks back from the newest stored line, so a longer list loses its oldest lines, while
	// push_front restores the oldest-first order. With 30 stored lines the last 25 are kept and
	// the index becomes 25, the fresh line.
	std::vector<std::string> stored = client.GetPrefStringArray(HISTORY_PREF);
	for (auto it = stored.rbegin(); it != stored.rend() && previousCommands.size() < HISTORY_SIZE; ++it)
		previousCommands.push_front(ConsoleHistoryEntry{*it, 0, ""});
	currentCommandIndex = int(previousCommands.size());
}

ConsoleModel::~ConsoleModel()
{
	std::vector<std::string> commands;
	for (const ConsoleHistoryEntry& entry : previousCommands)
		commands.push_back(entry.command);
	client.SetPrefStringArray(HISTORY_PREF, commands);
}

void ConsoleModel::AddObserver(ConsoleView* view)
{
	observers.push_back(view);
	view->NotifyPreviousCommandsChanged(this);
}

void ConsoleModel::AddLastCommand(ConsoleHistoryEntry entry)
{
	previousCommands.push_back(std::move(entry));
	if (previousCommands.size() > HISTORY_SIZE)
		previousCommands.pop_front();
	// Ends any walk through the history by going back to the fresh line. Observers hear only of
	// the changed list, so the view's key handler empties the command line itself.
	currentCommandIndex = int(previousCommands.size());
	for (ConsoleView* view : observers)
		view->NotifyPreviousCommandsChanged(this);
}

ConsoleHistoryEntry ConsoleModel::GetCurrentCommand() const
{
	if (currentCommandIndex >= 0 && currentCommandIndex < int(previousCommands.size()))
		return previousCommands[size_t(currentCommandIndex)];
	return ConsoleHistoryEntry();
}

void ConsoleModel::SetCurrentCommandIndex(int index)
{
	// Taken unchecked; PreviousCommand and NextCommand keep it within 0..size.
	currentCommandIndex = index;
	for (ConsoleView* view : observers)
		view->NotifyCurrentCommandChanged(this);
}

// --- view ---

namespace
{
// Re-colours the line on every edit; the text itself stays as typed.
class CommandHighlighter : public ui::TextboxAction
{
	ConsoleView* view; // not owned

public:
	explicit CommandHighlighter(ConsoleView* view) : view(view) {}
	void TextChangedCallback(ui::Textbox* sender) override
	{
		// The controller is looked up at each edit because it is attached only after the view's
		// constructor has installed this action.
		sender->SetDisplayText(view->GetController()->FormatCommand(sender->GetText()));
	}
};
}

ConsoleView::ConsoleView() : ui::Window(ui::Point(0, 0), ui::Point(629, 150))
{
	commandField = new ui::Textbox(ui::Point(0, Size.Y - ROW_HEIGHT), ui::Point(Size.X, ROW_HEIGHT), "", "");
	commandField->Appearance.VerticalAlign = 1;
	commandField->Appearance.HorizontalAlign = 0;
	commandField->SetActionCallback(new CommandHighlighter(this));
	commandField->SetBorder(false);
	commandField->SetLimit(LINE_LIMIT);
	AddComponent(commandField);
	FocusComponent(commandField);
}

void ConsoleView::NotifyCurrentCommandChanged(ConsoleModel* model)
{
	std::string command = model->GetCurrentCommand().command;
	commandField->SetText(command);
	commandField->SetDisplayText(controller->FormatCommand(command));
}

void ConsoleView::NotifyPreviousCommandsChanged(ConsoleModel* model)
{
	for (ui::Label* label : commandList)
	{
		// Taken out of the window before it is deleted, so the window keeps no pointer to a dead
		// label.
		RemoveComponent(label);
		delete label;
	}
	commandList.clear();
	std::deque<ConsoleHistoryEntry> history = model->GetPreviousCommands();
	int half = Size.X / 2;
	int i = 0;
	for (auto it = history.rbegin(); it != history.rend(); ++it, ++i)
	{
		// The newest row starts at 150 - 32 = 118 and ends at 134, where the command line begins.
		// Older rows go up by 16 each, to y = 6 for the eighth; the ninth would be at -10 and ends
		// the loop.
		int y = Size.Y - 32 - ROW_HEIGHT * i;
		if (y <= 0)
			break;
		// Results go into the right half, commands into the left.
		for (auto [x, text] : {std::pair{half, it->result}, std::pair{0, it->command}})
		{
			auto* label = new ui::Label(ui::Point(x, y), ui::Point(half, ROW_HEIGHT), FitText(text, half - 8));
			label->Appearance.HorizontalAlign = 0;
			label->Appearance.VerticalAlign = 1;
			AddComponent(label);
			commandList.push_back(label);
		}
	}
}

void ConsoleView::DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	switch (key)
	{
	case KEY_RETURN:
	case KEY_ENTER:
		controller->EvaluateCommand(commandField->GetText());
		commandField->SetText("");
		commandField->SetDisplayText("");
		break;
	case KEY_ESCAPE:
	case KEY_BACKQUOTE: controller->CloseConsole(); break;
	case KEY_UP: controller->PreviousCommand(); break;
	case KEY_DOWN: controller->NextCommand(); break;
	default: ui::Window::DoKeyPress(key, character, shift, ctrl, alt); break;
	}
}

void ConsoleView::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	int x = Position.X, y = Position.Y, w = Size.X, h = Size.Y;
	g->FillRect(x, y, w, h, 0, 0, 0, 110);
	g->DrawLine(x, y + h - ROW_HEIGHT, x + w, y + h - ROW_HEIGHT, 255, 255, 255, 160);
	g->DrawLine(x, y + h, x + w, y + h, 255, 255, 255, 200);
}

// --- controller ---

ConsoleController::ConsoleController(ControllerCallback* callback, CommandInterface* commandInterface) :
	ConsoleController(callback, commandInterface, Client::Instance())
{
}

ConsoleController::ConsoleController(ControllerCallback* callback, CommandInterface* commandInterface, Client& client) :
	callback(callback), commandInterface(commandInterface)
{
	consoleModel = new ConsoleModel(client);
	consoleView = new ConsoleView();
	consoleView->AttachController(this);
	consoleModel->AddObserver(consoleView);
}

ConsoleController::~ConsoleController()
{
	// The engine must let go of the view before it is deleted. Deleting the model then writes the
	// history back.
	CloseConsole();
	delete callback;
	delete consoleModel;
	delete consoleView;
}

void ConsoleController::EvaluateCommand(std::string command)
{
	// Closed before the command runs: CloseConsole acts only while the view is on top, so a window
	// opened by the command would keep it from closing.
	if (command.rfind("!load ", 0) == 0)
		CloseConsole();
	int status = commandInterface->Command(command);
	// An empty line still reaches the interface, but then closes the console and leaves no history
	// entry.
	if (command.empty())
	{
		CloseConsole();
		return;
	}
	consoleModel->AddLastCommand(ConsoleHistoryEntry{command, status, commandInterface->GetLastError()});
}

std::string ConsoleController::FormatCommand(std::string command)
{
	return commandInterface->FormatCommand(std::move(command));
}

void ConsoleController::PreviousCommand()
{
	if (consoleModel->GetCurrentCommandIndex() > 0)
		consoleModel->SetCurrentCommandIndex(consoleModel->GetCurrentCommandIndex() - 1);
}

void ConsoleController::NextCommand()
{
	// The index may reach size, one past the newest entry, where GetCurrentCommand gives an empty
	// line. With 3 entries, Up goes 3, 2, 1, 0 and Down comes back to 3.
	if (consoleModel->GetCurrentCommandIndex() < int(consoleModel->GetPreviousCommands().size()))
		consoleModel->SetCurrentCommandIndex(consoleModel->GetCurrentCommandIndex() + 1);
}

void ConsoleController::CloseConsole()
{
	if (ui::Engine::Ref().GetWindow() == consoleView)
		ui::Engine::Ref().CloseWindow();
}

void ConsoleController::Exit()
{
	CloseConsole();
	if (callback)
		callback->ControllerExit();
	HasExited = true;
}
