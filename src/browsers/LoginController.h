#pragma once

#include "client/User.h"

#include <string>

class ControllerCallback;
class LoginModel;
class LoginView;

// The login screen. The opener shows GetView(), polls HasExited and then deletes the
// controller; its callback (when given) reads GetUser, else the user goes straight to
// the Client.
class LoginController
{
	LoginView* loginView;          // owned
	LoginModel* loginModel;        // owned
	ControllerCallback* callback;  // not owned; may be null

public:
	bool HasExited = false;

	explicit LoginController(ControllerCallback* callback = nullptr);
	virtual ~LoginController();
	void Login(const std::string& username, const std::string& password);
	// The signed-in user, or the empty user when no sign-in succeeded.
	User GetUser() const;
	LoginView* GetView() const { return loginView; }
	void Exit();
};
