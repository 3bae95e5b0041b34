/*
 * Links the login window to its model: sign-in requests go to the model, whose status changes
 * reach the window as its observer, and closing hands the model's user over.
 */
#include "browsers/LoginController.h"

#include "browsers/LoginModel.h"
#include "browsers/LoginView.h"
#include "client/Client.h"
#include "game/Notification.h"
#include "ui/Engine.h"

LoginController::LoginController(ControllerCallback* callback)
	: loginView(new LoginView()), loginModel(new LoginModel()), callback(callback)
{
	loginView->AttachController(this);
	loginModel->AddObserver(loginView);
}

LoginController::~LoginController()
{
	// Closed first, so the engine is not left showing a deleted window.
	if (ui::Engine::Ref().GetWindow() == loginView)
		ui::Engine::Ref().CloseWindow();
	delete loginModel;
	delete loginView;
}

void LoginController::Login(const std::string& username, const std::string& password)
{
	// On success the view calls Exit from inside this call.
	loginModel->Login(username, password);
}

User LoginController::GetUser() const
{
	return loginModel->GetUser();
}

void LoginController::Exit()
{
	if (ui::Engine::Ref().GetWindow() == loginView)
		ui::Engine::Ref().CloseWindow();
	// Whatever happened, the model's user is handed over: cancelling signs out.
	if (callback)
		callback->ControllerExit();
	else
		Client::Instance().SetAuthUser(loginModel->GetUser());
	HasExited = true;
}
