#pragma once

#include "ui/Window.h"

#include <string>

// Told when an error message was dismissed.
class ErrorMessageCallback
{
public:
	virtual void DismissCallback() {}
	virtual ~ErrorMessageCallback() = default;
};

// A red title, a wrapped message and "Dismiss" (also Return and Escape). Shows
// itself when built and deletes itself once dismissed; allocate with new.
class ErrorMessage : public ui::Window
{
	ErrorMessageCallback* callback; // owned; may be null

public:
	ErrorMessage(std::string title, std::string message, ErrorMessageCallback* callback = nullptr);
	~ErrorMessage() override;
	void OnDraw() override;

	// Shows the message and returns once it was dismissed (or the program quits).
	static void Blocking(std::string title, std::string message);

	ErrorMessageCallback* GetCallback() const { return callback; }
};
