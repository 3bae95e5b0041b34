#pragma once

#include "ui/Window.h"

#include <cstdint>

class LoginController;
class LoginModel;

namespace ui
{
class Button;
class Label;
class Textbox;
}

// "Server login": a user name and a password box, "Sign in" and "Cancel". The window
// grows by one line, a little each frame, when it first has a status to show.
class LoginView : public ui::Window
{
	LoginController* controller = nullptr; // not owned
	ui::Point targetSize;                  // the size the window grows toward
	ui::Button* loginButton;               // the components below are the window's
	ui::Button* cancelButton;
	ui::Label* titleLabel;
	ui::Label* infoLabel;
	ui::Textbox* usernameField;
	ui::Textbox* passwordField;

public:
	LoginView();
	void AttachController(LoginController* c) { controller = c; }
	void NotifyStatusChanged(LoginModel* sender);

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	ui::Textbox* GetUsernameField() const { return usernameField; }
	ui::Textbox* GetPasswordField() const { return passwordField; }
	ui::Label* GetInfoLabel() const { return infoLabel; }
	ui::Button* GetLoginButton() const { return loginButton; }
	ui::Button* GetCancelButton() const { return cancelButton; }
};
