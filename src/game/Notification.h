#pragma once

#include <string>
#include <utility>

// A message on the game screen; Action runs when the user clicks it.
class Notification
{
public:
	std::string Message;

	explicit Notification(std::string message) : Message(std::move(message)) {}
	virtual ~Notification() = default;
	virtual void Action() {}
};

// A secondary screen's controller calls ControllerExit once when its screen closes.
class ControllerCallback
{
public:
	virtual void ControllerExit() {}
	virtual ~ControllerCallback() = default;
};
