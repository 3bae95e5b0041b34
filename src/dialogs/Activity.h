#pragma once

#include "ui/Window.h"

// A larger modal dialog that callers show, hide and end without knowing its class.
class Activity
{
public:
	virtual void Exit() {}
	virtual void Show() {}
	virtual void Hide() {}
	virtual ~Activity() = default;
};

// An activity that is a window: shown when built (unless already current).
class WindowActivity : public ui::Window, public Activity
{
public:
	WindowActivity(ui::Point position, ui::Point size);
	// Hides the window and deletes it at the end of the current event or tick.
	void Exit() override;
	void Show() override;
	void Hide() override;
};
