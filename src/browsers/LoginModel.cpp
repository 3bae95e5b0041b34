/*
 * Runs a sign-in through the Client and notifies the observers twice, first with the waiting text
 * and then with the outcome.
 */
#include "browsers/LoginModel.h"

#include "browsers/LoginView.h"
#include "client/Client.h"

void LoginModel::Login(const std::string& username, const std::string& password)
{
	statusText = "Logging in...";
	loginStatus = false;
	NotifyStatusChanged();
	Client& client = Client::Instance();
	if (client.Login(username, password, currentUser) == RequestOk)
	{
		statusText = "Logged in";
		loginStatus = true;
	}
	else
		statusText = "Error: " + client.GetLastError();
	// After a success this makes LoginView ask its controller to exit.
	NotifyStatusChanged();
}

void LoginModel::NotifyStatusChanged()
{
	for (LoginView* view : observers)
		view->NotifyStatusChanged(this);
}
