/*
 * Builds the login window, turns its buttons into controller calls and shows the model's status
 * line. The first non-empty status raises the target height; the ticks then move the size toward
 * it and keep both buttons on the bottom edge. A successful status closes the screen through the
 * controller, which must therefore be attached before a button is used or a status arrives.
 */
#include "browsers/LoginView.h"

#include "browsers/LoginController.h"
#include "browsers/LoginModel.h"
#include "browsers/PreviewActions.h"
#include "client/Client.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

namespace
{
ui::Textbox* Field(int y, const std::string& text, const std::string& placeholder, int icon)
{
	auto* field = new ui::Textbox(ui::Point(8, y), ui::Point(184, 17), text, placeholder);
	field->Appearance.icon = icon;
	field->Appearance.HorizontalAlign = 0;
	field->Appearance.VerticalAlign = 1;
	return field;
}

// One step of the growth: a fifth of the way, at least a pixel.
int StepToward(int current, int target)
{
	if (current == target)
		return current;
	// From 87 toward 105 the first step is 18 / 5 = 3, giving 90. With fewer than 5 pixels left
	// the division yields 0, so a single pixel is taken and the target is met without
	// overshooting.
	const int step = (target - current) / 5;
	return current + (step != 0 ? step : (target > current ? 1 : -1));
}
}

LoginView::LoginView() : ui::Window(ui::Point(-1, -1), ui::Point(200, 87)), targetSize(200, 87)
{
	titleLabel = new ui::Label(ui::Point(4, 5), ui::Point(184, 16), "Server login");
	titleLabel->Appearance.HorizontalAlign = 0;
	usernameField = Field(25, Client::Instance().GetAuthUser().Username, "[username]", 20);
	passwordField = Field(46, "", "[password]", 21);
	passwordField->SetHidden(true);
	infoLabel = new ui::Label(ui::Point(8, 67), ui::Point(184, 16), "");
	infoLabel->Visible = false;
	loginButton = new ui::Button(ui::Point(100, 70), ui::Point(100, 17), "Sign in");
	loginButton->Appearance.HorizontalAlign = 2;
	loginButton->Appearance.TextInactive = ui::StyleColours::ConfirmText;
	loginButton->SetActionCallback(new FunctionAction(
		[this] { controller->Login(usernameField->GetText(), passwordField->GetText()); }));
	cancelButton = new ui::Button(ui::Point(0, 70), ui::Point(101, 17), "Cancel");
	cancelButton->Appearance.HorizontalAlign = 0;
	cancelButton->SetActionCallback(new FunctionAction([this] { controller->Exit(); }));

	// The casts give the braced list one element type, without which the loop could not deduce it.
	for (ui::Component* c : {static_cast<ui::Component*>(infoLabel), static_cast<ui::Component*>(loginButton),
			 static_cast<ui::Component*>(cancelButton), static_cast<ui::Component*>(titleLabel),
			 static_cast<ui::Component*>(usernameField), static_cast<ui::Component*>(passwordField)})
		AddComponent(c);
	SetOkayButton(loginButton);
	SetCancelButton(cancelButton);
	FocusComponent(usernameField);
}

void LoginView::NotifyStatusChanged(LoginModel* sender)
{
	const std::string status = sender->GetStatusText();
	// Only the change from an empty line to a filled one grows the window: "Logging in..." moves
	// the target from 87 to 105, and the result text that follows leaves it there.
	if (infoLabel->GetText().empty() && !status.empty())
	{
		targetSize = ui::Point(Size.X, Size.Y + 18);
		infoLabel->Visible = true;
	}
	infoLabel->SetText(status);
	if (sender->GetStatus())
		controller->Exit();
}

void LoginView::OnTick(float)
{
	Size.X = StepToward(Size.X, targetSize.X);
	Size.Y = StepToward(Size.Y, targetSize.Y);
	loginButton->Position.Y = Size.Y - 17;
	cancelButton->Position.Y = Size.Y - 17;
}

void LoginView::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 3, Size.Y + 3);
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void LoginView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	// Key 9 switches between the two boxes; when neither has the focus, the user name box gets it.
	if (key != 9)
		return;
	FocusComponent(IsFocused(usernameField) ? static_cast<ui::Component*>(passwordField) : usernameField);
}
