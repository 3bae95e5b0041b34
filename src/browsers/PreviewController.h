#pragma once

#include "client/ClientListener.h"

#include <string>

class ControllerCallback;
class LoginController;
class PreviewModel;
class PreviewView;
class SaveInfo;

// The save preview: drives its model every frame and carries out what the user asks
// in the view. The opener shows GetView(), reads GetDoOpen and GetSave in its callback
// and deletes the controller once HasExited is set.
class PreviewController : public ClientListener
{
	int saveId;
	int saveDate;                          // 0: the latest version
	PreviewModel* previewModel;            // owned
	PreviewView* previewView;              // owned
	LoginController* loginWindow = nullptr; // the sign-in screen opened from here; owned
	ControllerCallback* callback;          // owned; may be null

public:
	bool HasExited = false;

	// Shortest comment the server is sent: three characters are refused.
	static constexpr size_t MinCommentLength = 4;
	// Longest comment text sent.
	static constexpr size_t MaxCommentLength = 500;

	PreviewController(int saveID, ControllerCallback* callback);
	PreviewController(int saveID, int saveDate, ControllerCallback* callback);
	// With the model's requests going elsewhere (tests).
	PreviewController(int saveID, int saveDate, ControllerCallback* callback, PreviewModel* model);
	~PreviewController() override;

	void Update();
	void Exit();
	void DoOpen();
	void FavouriteSave();
	void OpenInBrowser();
	void SubmitComment(const std::string& comment);
	void Report(const std::string& reason);
	void NextCommentPage();
	void PrevCommentPage();
	void ShowLogin();
	void NotifyAuthUserChanged(Client* sender) override;

	bool GetDoOpen() const;
	SaveInfo* GetSave() const;
	int GetSaveID() const { return saveId; }
	PreviewView* GetView() const { return previewView; }
	PreviewModel* GetModel() const { return previewModel; }
	LoginController* GetLoginWindow() const { return loginWindow; }
};
