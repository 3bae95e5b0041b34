#pragma once

#include "ui/Window.h"

#include <string>

// A blue title, one unwrapped line of message in a fixed area and "Dismiss"
// (also Return and Escape). Shows itself when built and deletes itself once
// dismissed; allocate with new.
class InformationMessage : public ui::Window
{
public:
	InformationMessage(std::string title, std::string message);
	~InformationMessage() override = default;
	void OnDraw() override;
};
