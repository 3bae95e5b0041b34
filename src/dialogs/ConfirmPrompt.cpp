/*
 * Builds a two-button question window and carries its answer to a callback. Both constructors pass
 * through Build, which lays out the parts, fixes the final height and shows the window. Either
 * button runs a CloseAction that closes the window, reports 1 or 0 and then requests deletion.
 * Blocking uses the same path with a callback that stores the answer and ends a nested frame loop.
 */
#include "dialogs/ConfirmPrompt.h"

#include "dialogs/DialogParts.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"

namespace
{
class CloseAction : public ui::ButtonAction
{
	ConfirmPrompt* prompt;
	int result; // 1 confirm, 0 cancel

public:
	CloseAction(ConfirmPrompt* prompt, int result) : prompt(prompt), result(result) {}
	void ActionCallback(ui::Button*) override
	{
		// The window is closed before the callback runs: a callback may show another window, and
		// closing afterwards would hit that one. SelfDestruct comes last because the prompt owns
		// the callback.
		ui::Engine::Ref().CloseWindow();
		if (prompt->GetCallback())
			prompt->GetCallback()->ConfirmCallback(result);
		prompt->SelfDestruct();
	}
};

// Writes the answer into the blocking call's frame and ends its frame loop. The
// prompt and this callback are deleted at the end of that same event, before
// the blocking call returns.
class BlockingPromptCallback : public ConfirmDialogueCallback
{
	bool* answer;

public:
	explicit BlockingPromptCallback(bool* answer) : answer(answer) {}
	void ConfirmCallback(int result) override
	{
		*answer = result == 1;
		ui::Engine::Ref().Break();
	}
};
}

ConfirmPrompt::ConfirmPrompt(std::string title, std::string message, ConfirmDialogueCallback* callback)
	: ui::Window(ui::Point(-1, -1), ui::Point(250, 35)), callback(callback)
{
	Build(title, message, "Continue");
}

ConfirmPrompt::ConfirmPrompt(std::string title, std::string message, std::string buttonText, ConfirmDialogueCallback* callback)
	: ui::Window(ui::Point(-1, -1), ui::Point(250, 50)), callback(callback)
{
	Build(title, message, buttonText);
}

void ConfirmPrompt::Build(const std::string& title, const std::string& message, const std::string& buttonText)
{
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(Size.X - 8, 15), title, ui::StyleColours::WarningTitle));
	ui::Label* messageLabel = dialog_parts::WrappedMessage(ui::Point(4, 25), Size.X - 8, message);
	AddComponent(messageLabel);

	// The given height is only a base: with a message label 24 high, 35 becomes 35 + 24 + 12 = 71.
	// The window is then centred again for the new height, and the buttons are placed afterwards
	// because they hang from the bottom edge.
	Size.Y += messageLabel->Size.Y + 12;
	Position.Y = (ui::Engine::Ref().GetHeight() - Size.Y) / 2;

	ui::Button* cancel = dialog_parts::Button(ui::Point(0, Size.Y - 16), ui::Point(Size.X - 75, 16), "Cancel", new CloseAction(this, 0));
	AddComponent(cancel);
	SetCancelButton(cancel);
	// One pixel over "Cancel", so the two share the line between them.
	ui::Button* confirm = dialog_parts::Button(ui::Point(Size.X - 76, Size.Y - 16), ui::Point(76, 16), buttonText, new CloseAction(this, 1));
	confirm->Appearance.TextInactive = ui::StyleColours::WarningTitle;
	AddComponent(confirm);
	SetOkayButton(confirm);
	ui::Engine::Ref().ShowWindow(this);
}

ConfirmPrompt::~ConfirmPrompt()
{
	delete callback;
}

void ConfirmPrompt::OnDraw()
{
	dialog_parts::DrawFrame(*this);
}

bool ConfirmPrompt::Blocking(std::string title, std::string message, std::string buttonText)
{
	// Starts as false, so a loop that ends without an answer counts as a refusal.
	bool answer = false;
	// The pointer is not kept, since the prompt shows itself and requests its own deletion when
	// answered.
	new ConfirmPrompt(std::move(title), std::move(message), std::move(buttonText), new BlockingPromptCallback(&answer));
	ui::Engine::Ref().RunFrameLoop();
	return answer;
}
