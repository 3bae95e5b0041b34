#pragma once

#include <string>

class GameModel;

// What a view of the game model hears. The model calls every registered observer
// synchronously, in registration order, after its own state has changed, so the observer may
// read the new state back. Every notification does nothing unless overridden.
class GameModelObserver
{
public:
	virtual ~GameModelObserver() = default;

	virtual void NotifySaveChanged(GameModel*) {}
	virtual void NotifyUserChanged(GameModel*) {}
	virtual void NotifyPausedChanged(GameModel*) {}
	virtual void NotifyZoomChanged(GameModel*) {}
	virtual void NotifyBrushChanged(GameModel*) {}
	virtual void NotifyInfoTipChanged(GameModel*) {}
	virtual void NotifyToolTipChanged(GameModel*) {}
	virtual void NotifyMenuListChanged(GameModel*) {}
	virtual void NotifyToolListChanged(GameModel*) {}
	virtual void NotifyActiveToolsChanged(GameModel*) {}
	virtual void NotifyLastToolChanged(GameModel*) {}
	virtual void NotifyPlaceSaveChanged(GameModel*) {}
	virtual void NotifyQuickOptionsChanged(GameModel*) {}
	virtual void NotifyNotificationsChanged(GameModel*) {}
	virtual void NotifyColourPresetsChanged(GameModel*) {}
	virtual void NotifyColourActivePresetChanged(GameModel*) {}
	virtual void NotifyColourSelectorColourChanged(GameModel*) {}
	virtual void NotifyColourSelectorVisibilityChanged(GameModel*) {}
	virtual void NotifyRendererChanged(GameModel*) {}
	virtual void NotifyClipboardChanged(GameModel*) {}
	virtual void NotifyLogChanged(GameModel*, std::string message) {}
};
