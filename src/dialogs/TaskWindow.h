#pragma once

#include "client/Task.h"
#include "ui/Window.h"

#include <string>

namespace ui
{
class Label;
}

// Runs a task under a title with its status line and a progress bar; shows the
// task's errors in an ErrorMessage and closes itself once the task is done. No
// buttons: it ends only through the task.
class TaskWindow : public ui::Window, public TaskListener
{
	Task* task;                   // owned; deleted with the window
	std::string windowTitle;
	int progress = 0;             // last progress shown; above 100 is stored back as 100 when drawn
	float intermediatePos = 0;    // 0-100: where the sliding block of an unmeasured task is
	bool closeOnDone;
	bool done = false;            // the task reported its end (maybe while covered)
	ui::Label* statusLabel;       // one of the components
	std::string progressStatus = "0%"; // drawn on the bar: the percentage or "Please wait..."

public:
	TaskWindow(std::string title, Task* task, bool closeOnDone = true);
	~TaskWindow() override;

	void OnTick(float dt) override;
	void OnDraw() override;
	void NotifyStatus(Task* task) override;
	void NotifyDone(Task* task) override;
	void NotifyProgress(Task* task) override;
	void NotifyError(Task* task) override;
	// Closes and deletes the window when it is the current one; otherwise nothing.
	virtual void Exit();

	int GetProgress() const { return progress; }
	const std::string& GetProgressStatus() const { return progressStatus; }
	float GetIntermediatePos() const { return intermediatePos; }
	ui::Label* GetStatusLabel() const { return statusLabel; }
	void SetIntermediatePos(float position) { intermediatePos = position; }
};
