#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/TempFolder.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"
#include "ui/Window.h"

// Remembers the save previews it was asked to open instead of opening them.
class RecordingController : public GameController
{
public:
	using GameController::GameController;
	std::vector<int> previews;
	void OpenSavePreview(int saveID) override { previews.push_back(saveID); }
};

// The game screen on a frame buffer, with a Client of its own in a fresh working folder; the
// view is the engine's current window, as in the program.
struct ScreenTest : TempFolder
{
	Graphics g;
	ui::Engine& engine = ui::Engine::Ref();
	std::unique_ptr<Client> client;
	std::unique_ptr<RecordingController> c;
	GameModel* model = nullptr;
	GameView* view = nullptr;
	Simulation* sim = nullptr;

	void SetUp() override
	{
		TempFolder::SetUp();
		engine.g = &g;
		engine.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		client = std::make_unique<Client>();
		c = std::make_unique<RecordingController>(*client);
		model = c->GetModel();
		view = c->GetView();
		sim = model->GetSimulation();
		engine.ShowWindow(view);
	}
	void TearDown() override
	{
		// Dialogs opened by a test delete themselves only when answered.
		while (engine.GetWindow() && engine.GetWindow() != view)
		{
			ui::Window* w = engine.GetWindow();
			engine.CloseWindow();
			delete w;
		}
		c.reset();
		client.reset();
		while (engine.GetWindow())
			engine.CloseWindow();
		engine.g = nullptr;
		TempFolder::TearDown();
	}

	// One frame of the screen as the frame loop runs it.
	void Frame()
	{
		engine.Tick();
		engine.Draw();
	}
	int Count(int type) const
	{
		int n = 0;
		for (int i = 0; i < NPART; i++)
			n += sim->parts[i].type == type;
		return n;
	}
	ui::Window* Top() const { return engine.GetWindow(); }
};
