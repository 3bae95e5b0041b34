#pragma once

#include "ui/Window.h"

#include <string>

// Told which button closed a confirmation: 1 the confirm button, 0 "Cancel".
class ConfirmDialogueCallback
{
public:
	virtual void ConfirmCallback(int result) {}
	virtual ~ConfirmDialogueCallback() = default;
};

// A yellow title, a wrapped message, "Cancel" (Escape) and a confirm button
// (Return). Shows itself when built and deletes itself once answered; allocate
// with new.
class ConfirmPrompt : public ui::Window
{
	ConfirmDialogueCallback* callback; // owned; may be null

public:
	// The confirm button reads "Continue".
	ConfirmPrompt(std::string title, std::string message, ConfirmDialogueCallback* callback = nullptr);
	ConfirmPrompt(std::string title, std::string message, std::string buttonText, ConfirmDialogueCallback* callback = nullptr);
	~ConfirmPrompt() override;
	void OnDraw() override;

	// Asks and returns true only when the confirm button was chosen.
	static bool Blocking(std::string title, std::string message, std::string buttonText);

	ConfirmDialogueCallback* GetCallback() const { return callback; }

private:
	void Build(const std::string& title, const std::string& message, const std::string& buttonText);
};
