#pragma once

#include <memory>

#include "OnlineFixture.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"

// The game screen on the program's Client, pointed at the loopback server; what it opened is
// closed again before the screen goes.
struct GameScreenOnlineTest : OnlineDialogTest
{
	std::unique_ptr<GameController> c;
	GameModel* model = nullptr;

	void SetUp() override
	{
		OnlineDialogTest::SetUp();
		c = std::make_unique<GameController>();
		model = c->GetModel();
		engine.ShowWindow(c->GetView());
	}
	void TearDown() override
	{
		while (engine.GetWindow() && engine.GetWindow() != c->GetView())
			engine.CloseWindow();
		c.reset();
		OnlineDialogTest::TearDown();
	}
};
