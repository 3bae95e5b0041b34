#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// A game model on a frame buffer handed to the engine.
struct GameTest : testing::Test
{
	Graphics g;
	std::unique_ptr<GameModel> model;

	void SetUp() override
	{
		ui::Engine::Ref().g = &g;
		model = std::make_unique<GameModel>();
	}
	void TearDown() override
	{
		model.reset();
		ui::Engine::Ref().g = nullptr;
	}

	std::string Active(int slot) const
	{
		Tool* t = model->GetActiveTool(slot);
		return t ? t->GetIdentifier() : "";
	}
	Menu* MenuAt(int index) const { return model->GetMenuList()[size_t(index)]; }
};
