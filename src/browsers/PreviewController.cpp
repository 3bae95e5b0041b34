/*
 * Connects the preview window with its model and the Client. The view calls Update on each tick,
 * which lets the model take over finished downloads, and passes the user's requests on to the
 * other methods. Opening is delayed: DoOpen only sets a flag, and Update leaves the preview once
 * the GameSave exists. Sign-ins and sign-outs arrive through the Client listener and switch the
 * comment box.
 */
#include "browsers/PreviewController.h"

#include "browsers/LoginController.h"
#include "browsers/LoginView.h"
#include "browsers/PreviewModel.h"
#include "browsers/PreviewView.h"
#include "client/Client.h"
#include "client/SaveInfo.h"
#include "common/OpenUri.h"
#include "dialogs/ErrorMessage.h"
#include "game/Notification.h"
#include "ui/Engine.h"

PreviewController::PreviewController(int saveID, ControllerCallback* callback) : PreviewController(saveID, 0, callback) {}

PreviewController::PreviewController(int saveID, int saveDate, ControllerCallback* callback)
	: PreviewController(saveID, saveDate, callback, new PreviewModel())
{
}

PreviewController::PreviewController(int saveID, int saveDate, ControllerCallback* callback, PreviewModel* model)
	: saveId(saveID), saveDate(saveDate), previewModel(model), previewView(new PreviewView()), callback(nullptr)
{
	previewModel->AddObserver(previewView);
	previewView->AttachController(this);
	previewModel->UpdateSave(saveID, saveDate);
	Client& client = Client::Instance();
	// The listener hears only later changes, so a user who is already signed in is looked up here.
	if (client.GetAuthUser().ID)
		previewModel->SetCommentBoxEnabled(true);
	client.AddListener(this);
	// Stored last, so an Exit during construction would find no callback to call.
	this->callback = callback;
}

PreviewController::~PreviewController()
{
	if (ui::Engine::Ref().GetWindow() == previewView)
		ui::Engine::Ref().CloseWindow();
	// Ends the notifications before the model they are passed to is deleted.
	Client::Instance().RemoveListener(this);
	delete previewModel;
	delete previewView;
	delete callback;
}

void PreviewController::Update()
{
	// The login screen is deleted here, on a later tick, because HasExited is set while its own
	// methods are still running.
	if (loginWindow && loginWindow->HasExited)
	{
		delete loginWindow;
		loginWindow = nullptr;
	}
	try
	{
		previewModel->Update();
	}
	catch (const PreviewModelException& e)
	{
		// Exit closes the preview only while it is the engine's current window, so it comes before
		// the message is created.
		Exit();
		new ErrorMessage("Error", e.what());
	}
	SaveInfo* save = previewModel->GetSave();
	if (previewModel->GetDoOpen() && save && save->GetGameSave())
		Exit();
}

void PreviewController::Exit()
{
	if (ui::Engine::Ref().GetWindow() == previewView)
		ui::Engine::Ref().CloseWindow();
	HasExited = true;
	if (callback)
		callback->ControllerExit();
}

void PreviewController::DoOpen()
{
	previewModel->SetDoOpen(true);
}

void PreviewController::FavouriteSave()
{
	SaveInfo* save = previewModel->GetSave();
	if (save && Client::Instance().GetAuthUser().ID)
		previewModel->SetFavourite(!save->Favourite);
}

void PreviewController::OpenInBrowser()
{
	fenmoss::open_uri("http://" + Client::Instance().SaveServer() + "/Browse/View.html?ID=" + std::to_string(saveId));
}

void PreviewController::SubmitComment(const std::string& comment)
{
	// Lengths are counted in bytes: 3 are refused, 4 pass, and of 600 the first 500 are sent.
	if (comment.size() < MinCommentLength)
	{
		new ErrorMessage("Error", "Comment is too short");
		return;
	}
	Client& client = Client::Instance();
	if (client.AddComment(saveId, comment.substr(0, MaxCommentLength)) != RequestOk)
	{
		new ErrorMessage("Error Submitting comment", client.GetLastError());
		return;
	}
	previewModel->UpdateComments(1);
}

void PreviewController::Report(const std::string& reason)
{
	if (Client::Instance().ReportSave(saveId, reason) != RequestOk)
	{
		new ErrorMessage("Error", "Unable file report");
		return;
	}
	Exit();
	new ErrorMessage("Information", "Report submitted");
}

void PreviewController::NextCommentPage()
{
	// Page turns are ignored while a page loads, and the number stays between 1 and the page
	// count.
	if (previewModel->GetCommentsLoaded() && previewModel->GetCommentsPageNum() < previewModel->GetCommentsPageCount())
		previewModel->UpdateComments(previewModel->GetCommentsPageNum() + 1);
}

void PreviewController::PrevCommentPage()
{
	if (previewModel->GetCommentsLoaded() && previewModel->GetCommentsPageNum() > 1)
		previewModel->UpdateComments(previewModel->GetCommentsPageNum() - 1);
}

void PreviewController::ShowLogin()
{
	delete loginWindow; // one that is still open is replaced
	loginWindow = new LoginController();
	ui::Engine::Ref().ShowWindow(loginWindow->GetView());
}

void PreviewController::NotifyAuthUserChanged(Client* sender)
{
	previewModel->SetCommentBoxEnabled(sender->GetAuthUser().ID != 0);
}

bool PreviewController::GetDoOpen() const
{
	return previewModel->GetDoOpen();
}

SaveInfo* PreviewController::GetSave() const
{
	return previewModel->GetSave();
}
