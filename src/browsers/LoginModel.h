#pragma once

#include "client/User.h"

#include <string>
#include <vector>

class LoginView;

// The state of the login screen: the line shown to the user and the user a sign-in
// filled in (id 0 until one succeeds).
class LoginModel
{
	std::vector<LoginView*> observers; // not owned
	std::string statusText;            // "", "Logging in...", "Logged in" or "Error: " + why
	bool loginStatus = false;          // the last sign-in succeeded
	User currentUser{0, ""};

public:
	virtual ~LoginModel() = default;
	void AddObserver(LoginView* view) { observers.push_back(view); }
	// Blocks while the request runs; observers hear before and after.
	void Login(const std::string& username, const std::string& password);
	std::string GetStatusText() const { return statusText; }
	bool GetStatus() const { return loginStatus; }
	User GetUser() const { return currentUser; }

private:
	void NotifyStatusChanged();
};
