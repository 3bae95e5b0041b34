/*
 * Shows a window by making it the engine's current one, and closes it only while it still is that.
 */
#include "dialogs/Activity.h"

#include "ui/Engine.h"

WindowActivity::WindowActivity(ui::Point position, ui::Point size) : ui::Window(position, size)
{
	Show();
}

void WindowActivity::Exit()
{
	Hide();
	SelfDestruct();
}

void WindowActivity::Show()
{
	if (ui::Engine::Ref().GetWindow() != this)
		ui::Engine::Ref().ShowWindow(this);
}

void WindowActivity::Hide()
{
	if (ui::Engine::Ref().GetWindow() == this)
		ui::Engine::Ref().CloseWindow();
}
