/*
 * Shows a running task and ends together with it. The constructor builds the labels, registers as
 * listener and starts the task; OnTick then polls it, and the Notify methods turn its reports into
 * the label, the bar and the final Exit. Exit acts only while this window is on top, so the done
 * flag lets a later tick finish the job.
 */
#include "dialogs/TaskWindow.h"

#include "dialogs/DialogParts.h"
#include "dialogs/ErrorMessage.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"

#include <algorithm>

namespace
{
constexpr ui::Colour BarColour = ui::StyleColours::WarningTitle;

void FillBar(Graphics* g, int x, int y, int width)
{
	// The wrapped part of the sliding block can be empty, and then nothing is drawn.
	if (width > 0)
		g->FillRect(x, y, width, 13, BarColour.Red, BarColour.Green, BarColour.Blue, 255);
}
}

TaskWindow::TaskWindow(std::string title, Task* task, bool closeOnDone)
	: ui::Window(ui::Point(-1, -1), ui::Point(240, 60)), task(task), windowTitle(std::move(title)), closeOnDone(closeOnDone)
{
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(Size.X - 8, 15), windowTitle, ui::StyleColours::WarningTitle));
	statusLabel = dialog_parts::Title(ui::Point(4, 23), ui::Point(Size.X - 8, 15), "", ui::StyleColours::White);
	AddComponent(statusLabel);
	ui::Engine::Ref().ShowWindow(this);
	// The listener goes in before the start so that no report is missed, and the status label must
	// exist by then.
	task->AddTaskListener(this);
	task->Start();
}

TaskWindow::~TaskWindow()
{
	delete task;
}

void TaskWindow::OnTick(float dt)
{
	intermediatePos += dt;
	if (intermediatePos > 100)
		intermediatePos = 0;
	// A task that ended while an error message covered the window has nothing
	// left to report, so the window ends itself once it is on top again.
	if (done && closeOnDone)
	{
		Exit();
		return;
	}
	// Comes last because a task that has ended can lead from here through NotifyDone to Exit.
	task->Poll();
}

void TaskWindow::NotifyStatus(Task* t)
{
	statusLabel->SetText(t->GetStatus());
}

void TaskWindow::NotifyProgress(Task* t)
{
	progress = t->GetProgress();
	progressStatus = progress < 0 ? "Please wait..." : std::to_string(progress) + "%";
}

void TaskWindow::NotifyError(Task* t)
{
	new ErrorMessage("Error", t->GetError());
}

void TaskWindow::NotifyDone(Task*)
{
	done = true;
	if (closeOnDone)
		Exit();
}

void TaskWindow::Exit()
{
	ui::Engine& engine = ui::Engine::Ref();
	if (engine.GetWindow() != this)
		return;
	engine.CloseWindow();
	SelfDestruct();
}

void TaskWindow::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	if (!g)
		return;
	dialog_parts::DrawFrame(*this, ui::StyleColours::White);
	const int x = Position.X, y = Position.Y, w = Size.X, h = Size.Y;
	g->DrawLine(x, y + h - 17, x + w - 1, y + h - 17, 255, 255, 255, 255);

	const int barX = x + 2, barY = y + h - 15, usable = w - 4;
	if (progress == -1)
	{
		// A 40-pixel block that slides along and wraps round the right end.
		const float p = intermediatePos * float(usable) * 0.01f;
		if (p + 39 > float(usable))
		{
			// With 236 usable pixels and position 90, p is 212.4: 24 pixels fit at the right end
			// and the other 16 start again at the left.
			const int first = int(float(usable + 1) - p);
			FillBar(g, int(float(barX) + p), barY, first);
			FillBar(g, barX, barY, 40 - first);
		}
		else
			FillBar(g, int(float(barX) + p), barY, 40);
	}
	else if (progress > 0)
	{
		if (progress > 100)
			progress = 100;
		const int filled = std::clamp(int(float(progress) * 0.01f * float(usable)), 0, usable);
		FillBar(g, barX, barY, filled);
	}
	const int textX = x + (w - Graphics::TextWidth(progressStatus)) / 2;
	// At 50 the fill is 118 of 236 pixels and reaches the middle of the centred text, which then
	// turns from white to black.
	const int shade = progress > 49 ? 0 : 255;
	g->DrawText(textX, y + h - 13, progressStatus, shade, shade, shade, 255);
}
