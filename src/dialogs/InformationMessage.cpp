/*
 * Builds a small notice window whose one button serves as both okay and cancel button, so each way
 * of answering runs the same DismissAction. The constructor shows the window only after its parts
 * are in place.
 */
#include "dialogs/InformationMessage.h"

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
	InformationMessage* message;

public:
	explicit DismissAction(InformationMessage* message) : message(message) {}
	void ActionCallback(ui::Button*) override
	{
		// The window leaves the engine before it destroys itself, so the engine is not left
		// showing a deleted window. Nothing may touch the message after SelfDestruct.
		ui::Engine::Ref().CloseWindow();
		message->SelfDestruct();
	}
};
}

InformationMessage::InformationMessage(std::string title, std::string message)
	: ui::Window(ui::Point(-1, -1), ui::Point(200, 75))
{
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(Size.X - 8, 16), title, ui::StyleColours::InfoTitle));
	auto* messageLabel = new ui::Label(ui::Point(4, 24), ui::Point(Size.X - 8, 60), message);
	messageLabel->Appearance.HorizontalAlign = 0;
	messageLabel->Appearance.VerticalAlign = 0;
	AddComponent(messageLabel);

	ui::Button* dismiss = dialog_parts::Button(ui::Point(0, 59), ui::Point(200, 16), "Dismiss", new DismissAction(this));
	AddComponent(dismiss);
	SetOkayButton(dismiss);
	SetCancelButton(dismiss);
	ui::Engine::Ref().ShowWindow(this);
}

void InformationMessage::OnDraw()
{
	dialog_parts::DrawFrame(*this);
}
