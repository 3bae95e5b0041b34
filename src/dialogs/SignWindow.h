#pragma once

#include "ui/Window.h"

namespace ui
{
class DropDown;
class Textbox;
}
class SignTool;
class Simulation;
struct Sign;

// "New sign" / "Edit sign": creates, edits, moves and deletes a sign of the simulation. While
// open it draws every sign itself, so edits show over the frozen game screen. Shows itself
// when built and deletes itself once closed; allocate with new.
class SignWindow : public ui::Window
{
	SignTool* tool;           // kept, not used
	Simulation* sim;          // whose signs are edited; not owned
	int signID;               // index in the simulation's signs; -1 for a new sign
	ui::Point signPosition;   // simulation pixels; follows a move
	bool signMoving = false;  // move mode: only the signs are drawn, the next press ends it
	ui::DropDown* justification; // component of the window
	ui::Textbox* textField;      // component of the window

public:
	SignWindow(SignTool* tool, Simulation* sim, int signID, ui::Point position);

	// The sign as the dialog would store it (its position, justification and text) into the
	// list: appended for a new sign (while fewer than SignTool::MAX_SIGNS exist), replacing it
	// otherwise. An empty text stores nothing.
	void Confirm();
	void DeleteSign();
	void StartMoving();
	int GetSignID() const { return signID; }
	bool IsMoving() const { return signMoving; }
	ui::Textbox* GetTextField() const { return textField; }
	ui::DropDown* GetJustification() const { return justification; }

	void DoDraw() override;
	void DoMouseMove(int x, int y, int dx, int dy) override;
	void DoMouseDown(int x, int y, unsigned button) override;
	void DoMouseUp(int x, int y, unsigned button) override;
	void DoMouseWheel(int x, int y, int d) override;
	void DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void DoKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
	void OnDraw() override;
	void OnTryExit(int exitMethod) override;
};
