#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/Client.h"
#include "client/TempFolder.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

// A game model with its simulation and the Lua interface over it, in a fresh folder; no
// window. run() executes one console line and answers its result text.
struct ScriptFixture : TempFolder
{
	Graphics g;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameModel> model;
	std::unique_ptr<LuaScriptInterface> lua;
	Simulation* sim = nullptr;

	void SetUp() override
	{
		TempFolder::SetUp();
		ui::Engine::Ref().g = &g;
		client = std::make_unique<Client>();
		model = std::make_unique<GameModel>(*client);
		sim = model->GetSimulation();
		lua = std::make_unique<LuaScriptInterface>(nullptr, model.get());
	}
	void TearDown() override
	{
		lua.reset();
		model.reset();
		client.reset();
		ui::Engine::Ref().g = nullptr;
		TempFolder::TearDown();
	}

	std::string run(const std::string& line)
	{
		lua->Command(line);
		return lua->GetLastError();
	}
	int put(int type, int x, int y) { return sim->CreatePart(-1, x, y, type); }
	// Live particles of a type.
	int count(int type) const
	{
		int n = 0;
		for (const Particle& p : sim->parts)
			n += p.type == type;
		return n;
	}
	std::string lastLog() const
	{
		auto log = model->GetLog();
		return log.empty() ? std::string() : log.front();
	}
};
