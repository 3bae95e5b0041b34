/*
 * Shows an error with a single button and sizes the window to its message. Pressing the button
 * closes the window, calls the optional callback and requests deletion. Blocking waits for that by
 * running a nested frame loop, which its own callback ends.
 */
#include "dialogs/ErrorMessage.h"

#include "dialogs/DialogParts.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"

namespace
{
class DismissAction : public ui::ButtonAction
{
	ErrorMessage* message;

public:
	explicit DismissAction(ErrorMessage* message) : message(message) {}
	void ActionCallback(ui::Button*) override
	{
		// Closing comes first so that a window opened by the callback is not the one closed;
		// deletion comes last because the message owns the callback.
		ui::Engine::Ref().CloseWindow();
		if (message->GetCallback())
			message->GetCallback()->DismissCallback();
		message->SelfDestruct();
	}
};

// Ends the innermost frame loop once the message is gone.
class BlockingDismissCallback : public ErrorMessageCallback
{
public:
	void DismissCallback() override { ui::Engine::Ref().Break(); }
};
}

ErrorMessage::ErrorMessage(std::string title, std::string message, ErrorMessageCallback* callback)
	: ui::Window(ui::Point(-1, -1), ui::Point(200, 35)), callback(callback)
{
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(Size.X - 8, 16), title, ui::StyleColours::ErrorTitle));
	ui::Label* messageLabel = dialog_parts::WrappedMessage(ui::Point(4, 24), Size.X - 8, message);
	AddComponent(messageLabel);

	// A label 12 high makes the window 35 + 12 + 12 = 59 high, and the button below needs this
	// final height.
	Size.Y += messageLabel->Size.Y + 12;
	Position.Y = (ui::Engine::Ref().GetHeight() - Size.Y) / 2;

	ui::Button* dismiss = dialog_parts::Button(ui::Point(0, Size.Y - 16), ui::Point(Size.X, 16), "Dismiss", new DismissAction(this));
	AddComponent(dismiss);
	// One button takes both roles, so accepting and cancelling dismiss the message alike.
	SetOkayButton(dismiss);
	SetCancelButton(dismiss);
	ui::Engine::Ref().ShowWindow(this);
}

ErrorMessage::~ErrorMessage()
{
	delete callback;
}

void ErrorMessage::OnDraw()
{
	dialog_parts::DrawFrame(*this);
}

void ErrorMessage::Blocking(std::string title, std::string message)
{
	new ErrorMessage(std::move(title), std::move(message), new BlockingDismissCallback());
	ui::Engine::Ref().RunFrameLoop();
}
