#pragma once

#include "client/SaveComment.h"
#include "client/ThumbnailRequest.h"
#include "ui/Window.h"

#include <memory>
#include <utility>
#include <vector>

class PreviewController;
class PreviewModel;
class Thumbnail;

namespace ui
{
class Button;
class Label;
class ScrollPanel;
class Textbox;
}

// The save preview window: the rendered save with its vote bars and details on the
// left, one page of comments with the comment box (or "Login to comment") on the
// right, and the buttons along the bottom. The save is drawn by the thumbnail broker's
// worker, so a full world does not hold up the window while it opens.
class PreviewView : public ui::Window, public ThumbnailListener
{
	PreviewController* controller = nullptr; // not owned
	std::unique_ptr<Thumbnail> savePreview;  // the rendered save, scaled to 306 x 192; null without one
	ui::Button* openButton;                  // components of the window
	ui::Button* browserOpenButton;
	ui::Button* favButton;
	ui::Button* reportButton;
	ui::Button* submitCommentButton = nullptr; // "Submit" or "Login to comment"
	ui::Textbox* addCommentBox = nullptr;      // null while signed out
	ui::Label* saveNameLabel;
	ui::Label* authorDateLabel;
	ui::Label* viewsLabel;
	ui::Label* saveDescriptionLabel;
	ui::Label* pageInfo;
	ui::Textbox* saveIDTextbox;
	ui::ScrollPanel* commentsPanel;
	std::vector<SaveComment> saveComments;      // the view's copy of the page
	std::vector<ui::Component*> commentComponents;  // every label in the panel
	std::vector<ui::Label*> commentTextComponents;  // the comment texts among them
	int votesUp = 0, votesDown = 0;
	int commentBoxHeight = 20;                  // reserved under the comments panel
	float commentBoxPositionX = 0, commentBoxPositionY = 0, commentBoxSizeX = 0, commentBoxSizeY = 0; // targets

public:
	PreviewView();
	~PreviewView() override;
	void AttachController(PreviewController* c);
	virtual void NotifySaveChanged(PreviewModel* sender);
	virtual void NotifyCommentsChanged(PreviewModel* sender);
	virtual void NotifyCommentsPageChanged(PreviewModel* sender);
	virtual void NotifyCommentBoxEnabledChanged(PreviewModel* sender);
	void commentBoxAutoHeight();
	void submitComment();

	void DoDraw() override;
	void OnDraw() override;
	void OnTick(float dt) override;
	void OnTryExit(int exitMethod) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnThumbnailReady(Thumbnail* thumbnail) override;

	// The lengths of the up and down vote bars, at most 50 pixels each.
	static std::pair<int, int> VoteBars(int up, int down);

	const Thumbnail* GetPreview() const { return savePreview.get(); }
	ui::Button* GetOpenButton() const { return openButton; }
	ui::Button* GetFavButton() const { return favButton; }
	ui::Button* GetReportButton() const { return reportButton; }
	ui::Button* GetSubmitCommentButton() const { return submitCommentButton; }
	ui::Textbox* GetCommentBox() const { return addCommentBox; }
	ui::Label* GetPageInfo() const { return pageInfo; }
	ui::Label* GetSaveNameLabel() const { return saveNameLabel; }
	ui::Label* GetAuthorDateLabel() const { return authorDateLabel; }
	ui::Textbox* GetSaveIDTextbox() const { return saveIDTextbox; }
	ui::ScrollPanel* GetCommentsPanel() const { return commentsPanel; }
	const std::vector<SaveComment>& GetShownComments() const { return saveComments; }
	int GetCommentBoxHeight() const { return commentBoxHeight; }
};
