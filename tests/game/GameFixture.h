#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/TempFolder.h"
#include "game/GameModel.h"
#include "game/GameModelObserver.h"
#include "game/Menu.h"
#include "game/tool/Tool.h"
#include "graphics/Graphics.h"
#include "ui/Engine.h"

// Writes the name of every notification it hears, in order.
struct RecordingView : GameModelObserver
{
	std::vector<std::string> heard;
	std::vector<std::string> logLines;

	void NotifySaveChanged(GameModel*) override { heard.push_back("Save"); }
	void NotifyUserChanged(GameModel*) override { heard.push_back("User"); }
	void NotifyPausedChanged(GameModel*) override { heard.push_back("Paused"); }
	void NotifyZoomChanged(GameModel*) override { heard.push_back("Zoom"); }
	void NotifyBrushChanged(GameModel*) override { heard.push_back("Brush"); }
	void NotifyInfoTipChanged(GameModel*) override { heard.push_back("InfoTip"); }
	void NotifyToolTipChanged(GameModel*) override { heard.push_back("ToolTip"); }
	void NotifyMenuListChanged(GameModel*) override { heard.push_back("MenuList"); }
	void NotifyToolListChanged(GameModel*) override { heard.push_back("ToolList"); }
	void NotifyActiveToolsChanged(GameModel*) override { heard.push_back("ActiveTools"); }
	void NotifyLastToolChanged(GameModel*) override { heard.push_back("LastTool"); }
	void NotifyPlaceSaveChanged(GameModel*) override { heard.push_back("PlaceSave"); }
	void NotifyQuickOptionsChanged(GameModel*) override { heard.push_back("QuickOptions"); }
	void NotifyNotificationsChanged(GameModel*) override { heard.push_back("Notifications"); }
	void NotifyColourPresetsChanged(GameModel*) override { heard.push_back("ColourPresets"); }
	void NotifyColourActivePresetChanged(GameModel*) override { heard.push_back("ColourActivePreset"); }
	void NotifyColourSelectorColourChanged(GameModel*) override { heard.push_back("ColourSelectorColour"); }
	void NotifyColourSelectorVisibilityChanged(GameModel*) override
	{
		heard.push_back("ColourSelectorVisibility");
	}
	void NotifyRendererChanged(GameModel*) override { heard.push_back("Renderer"); }
	void NotifyClipboardChanged(GameModel*) override { heard.push_back("Clipboard"); }
	void NotifyLogChanged(GameModel*, std::string message) override
	{
		heard.push_back("Log");
		logLines.push_back(message);
	}
	int Count(const std::string& name) const
	{
		int n = 0;
		for (const auto& h : heard)
			n += h == name;
		return n;
	}
};

// A game model on a frame buffer handed to the engine, with a Client of its own in a fresh
// working folder. A test that wants a preferences file writes it and calls Restart.
struct GameTest : TempFolder
{
	Graphics g;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameModel> model;

	void SetUp() override
	{
		TempFolder::SetUp();
		ui::Engine::Ref().g = &g;
		client = std::make_unique<Client>();
		model = std::make_unique<GameModel>(*client);
	}
	void TearDown() override
	{
		model.reset();
		client.reset();
		ui::Engine::Ref().g = nullptr;
		TempFolder::TearDown();
	}
	// Ends the model (storing its preferences) and starts a new one on a new Client that reads
	// the preferences file: prefsText when given, else what the old one wrote.
	void Restart(const std::string& prefsText = "")
	{
		model.reset();
		if (prefsText.empty())
			client->WritePrefs();
		else
			Write("fenmoss.pref", prefsText);
		client = std::make_unique<Client>();
		model = std::make_unique<GameModel>(*client);
	}

	std::string Active(int slot) const
	{
		Tool* t = model->GetActiveTool(slot);
		return t ? t->GetIdentifier() : "";
	}
	Menu* MenuAt(int index) const { return model->GetMenuList()[size_t(index)]; }
};
