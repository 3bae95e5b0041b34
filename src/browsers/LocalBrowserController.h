#pragma once

#include <string>

class Client;
class ControllerCallback;
class LocalBrowserModel;
class LocalBrowserView;
class SaveFile;

// The stamp browser: pages of stamps to choose one to paste, select several to
// delete, or rescan the folder. The opener shows GetView(); once the screen has
// closed HasExited is set, GetSave holds the chosen stamp (null when none was
// chosen), and the opener deletes the controller.
class LocalBrowserController
{
	ControllerCallback* callback;  // owned; may be null
	LocalBrowserView* browserView; // owned
	LocalBrowserModel* browserModel; // owned
	Client& client;                // the stamp store; not owned

public:
	bool HasExited = false;

	// On the program's stamp store.
	explicit LocalBrowserController(ControllerCallback* callback);
	// On a Client of the caller's, which outlives the controller (tests).
	LocalBrowserController(ControllerCallback* callback, Client& client);
	virtual ~LocalBrowserController();
	LocalBrowserController(const LocalBrowserController&) = delete;
	LocalBrowserController& operator=(const LocalBrowserController&) = delete;

	LocalBrowserView* GetView() const { return browserView; }
	LocalBrowserModel* GetModel() const { return browserModel; }
	SaveFile* GetSave() const;

	// A tile was clicked: the browser closes on its next tick.
	void OpenSave(SaveFile* stamp);
	void Selected(const std::string& id, bool selected);
	void NextPage();
	void PrevPage();
	// Asks first, then rebuilds the list from the folder.
	void RescanStamps();
	// Asks first, then deletes the selected stamps in a task.
	void RemoveSelected();
	// After deleting: an empty selection and the current page read again.
	void RefreshSavesList();
	// Every tick: closes once a stamp was chosen.
	void Update();
	void Exit();

	// The answers of the prompts.
	void rescanStampsC();
	void removeSelectedC();
};
