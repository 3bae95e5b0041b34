/*
 * Lays out and draws the preview window and keeps it in step with the model. Notifications fill
 * the labels, rebuild the comment list and swap the comment box for a login button. Each tick
 * eases the comment box toward the rectangle chosen by commentBoxAutoHeight, then calls the
 * controller's Update, which drives the downloads. The picture has its own path: the thumbnail
 * broker renders the GameSave, and OnThumbnailReady keeps the fitted result for OnDraw. The
 * buttons call the controller, so it must be attached before the window is used.
 */
#include "browsers/PreviewView.h"

#include "browsers/PreviewActions.h"
#include "browsers/PreviewController.h"
#include "browsers/PreviewModel.h"
#include "client/Client.h"
#include "client/SaveInfo.h"
#include "client/ThumbnailBroker.h"
#include "client/Thumbnail.h"
#include "common/Desktop.h"
#include "common/Format.h"
#include "dialogs/TextPrompt.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int W = 506, H = 342;
constexpr int PreviewWidth = 306, PreviewHeight = 192;

// A text change only picks a new target rectangle for the comment box; OnTick does the moving.
class AutoCommentSizeAction : public ui::TextboxAction
{
	PreviewView* view;

public:
	explicit AutoCommentSizeAction(PreviewView* view) : view(view) {}
	void TextChangedCallback(ui::Textbox*) override { view->commentBoxAutoHeight(); }
};

// Only result 1 sends the report; with another result the text is dropped.
class ReportPromptCallback : public TextDialogueCallback
{
	PreviewController* controller;

public:
	explicit ReportPromptCallback(PreviewController* controller) : controller(controller) {}
	void TextCallback(int result, std::string text) override
	{
		if (result == 1)
			controller->Report(text);
	}
};

bool SignedIn()
{
	return Client::Instance().GetAuthUser().ID != 0;
}

ui::Button* BottomButton(int x, int width, const std::string& text, int icon, std::function<void()> action)
{
	auto* button = AlignLeft(new ui::Button(ui::Point(x, H - 19), ui::Point(width, 19), text), icon);
	button->SetActionCallback(new FunctionAction(std::move(action)));
	return button;
}

// The picture at the preview's size: larger ones shrink, smaller ones grow.
void FitPreview(Thumbnail& picture)
{
	if (!picture.Data || (picture.Size.X == PreviewWidth && picture.Size.Y == PreviewHeight))
		return;
	// The smaller ratio keeps the proportions and fits both sides: 612 x 192 has the ratios 0.5
	// and 1, so it becomes 306 x 96.
	const float f = std::min(float(PreviewWidth) / float(picture.Size.X), float(PreviewHeight) / float(picture.Size.Y));
	const int w = int(float(picture.Size.X) * f), h = int(float(picture.Size.Y) * f);
	uint32_t* scaled = Graphics::ResampleImage(picture.Data, picture.Size.X, picture.Size.Y, w, h);
	// The old pixels are freed even if resampling gave null; the picture is then empty, with size
	// 0 x 0.
	std::free(picture.Data);
	picture.Data = scaled;
	picture.Size = scaled ? ui::Point(w, h) : ui::Point(0, 0);
}

// One step toward the target: a fifth of the way, at least a pixel.
int StepToward(int current, float target)
{
	// The target is cut to a whole pixel first, so the movement can end exactly on it. From 323
	// toward 300 the step is -23 / 5 = -4, giving 319; closer than 5 pixels it is a single pixel.
	const int d = int(target) - current;
	if (d == 0)
		return current;
	const int step = d / 5;
	return current + (step != 0 ? step : (d > 0 ? 1 : -1));
}
}

PreviewView::PreviewView() : ui::Window(ui::Point(-1, -1), ui::Point(W, H))
{
	const bool signedIn = SignedIn();
	// The actions capture this and read controller when pressed, because it is attached only after
	// the constructor has finished.
	favButton = BottomButton(50, 51, "Fav", 15, [this] { controller->FavouriteSave(); });
	favButton->Enabled = signedIn;
	reportButton = BottomButton(100, 51, "Report", 19, [this] {
		new TextPrompt("Report Save",
			"Things to consider when reporting:\n\bw1)\bg When reporting stolen saves, please include the ID of the original "
			"save.\n\bw2)\bg Do not waste staff time with fake or bogus reports, doing so may result in a ban.",
			"", "[reason]", true, new ReportPromptCallback(controller));
	});
	reportButton->Enabled = signedIn;
	openButton = BottomButton(0, 51, "Open", 1, [this] { controller->DoOpen(); });
	browserOpenButton = BottomButton(199, 108, "Open in browser", 1, [this] { controller->OpenInBrowser(); });
	AddComponent(favButton);
	AddComponent(reportButton);
	AddComponent(openButton);
	SetOkayButton(openButton);
	AddComponent(browserOpenButton);

	saveNameLabel = AlignLeft(new ui::Label(ui::Point(5, 196), ui::Point(100, 16), ""));
	saveDescriptionLabel = new ui::Label(ui::Point(5, 228), ui::Point(296, H - 249), "");
	saveDescriptionLabel->SetMultiline(true);
	saveDescriptionLabel->SetTextColour(ui::Colour(180, 180, 180, 255));
	saveDescriptionLabel->Appearance.HorizontalAlign = 0;
	saveDescriptionLabel->Appearance.VerticalAlign = 0;
	authorDateLabel = AlignLeft(new ui::Label(ui::Point(5, 211), ui::Point(200, 16), ""));
	viewsLabel = new ui::Label(ui::Point(226, 211), ui::Point(80, 16), "");
	viewsLabel->Appearance.HorizontalAlign = 2;
	pageInfo = new ui::Label(ui::Point(311, H + 1), ui::Point(W - 316, 15), "Page 1 of 1");
	for (ui::Label* label : {saveNameLabel, saveDescriptionLabel, authorDateLabel, viewsLabel})
		AddComponent(label);

	// This text stands until AttachController puts in the save's number.
	saveIDTextbox = new ui::Textbox(ui::Point(251, H - 40), ui::Point(50, 16), "0000000");
	saveIDTextbox->ReadOnly = true;
	AddComponent(saveIDTextbox);
	auto* copyID = new ui::Button(ui::Point(176, H - 40), ui::Point(70, 16), "Copy Save ID");
	copyID->SetActionCallback(new FunctionAction([this] { clipboard_push_text(saveIDTextbox->GetText().c_str()); }));
	AddComponent(copyID);

	// The panel leaves commentBoxHeight free below it; commentBoxAutoHeight applies the same rule
	// when the comment box changes its height.
	commentsPanel = new ui::ScrollPanel(ui::Point(307, 1), ui::Point(W - 308, H - commentBoxHeight));
	AddComponent(commentsPanel);
	AddComponent(pageInfo);
}

PreviewView::~PreviewView()
{
	// A picture may still be on its way, and its delivery must not reach a destroyed view.
	ThumbnailBroker::Instance().DetachThumbnailListener(this);
}

void PreviewView::AttachController(PreviewController* c)
{
	controller = c;
	saveIDTextbox->SetText(std::to_string(c->GetSaveID()));
}

void PreviewView::NotifySaveChanged(PreviewModel* sender)
{
	// Dropped on each notification, even one that only changes the favourite flag, and requested
	// again below.
	savePreview.reset();
	// A picture still on its way is of the save as it was.
	ThumbnailBroker::Instance().DetachThumbnailListener(this);
	const SaveInfo* save = sender->GetSave();
	if (!save)
	{
		votesUp = votesDown = 0;
		saveNameLabel->SetText("");
		authorDateLabel->SetText("");
		saveDescriptionLabel->SetText("");
		favButton->Enabled = false;
		return;
	}
	votesUp = save->GetVotesUp();
	votesDown = save->GetVotesDown();
	saveNameLabel->SetText(save->GetName());
	authorDateLabel->SetText("\bgAuthor:\bw " + save->GetUserName() + " \bgDate:\bw " +
		format::unix_time_to_short_date(time_t(save->date)));
	viewsLabel->SetText("\bgViews:\bw " + std::to_string(save->Views));
	saveDescriptionLabel->SetText(save->GetDescription());
	favButton->SetText(save->Favourite ? "Unfav" : "Fav");
	favButton->Enabled = save->Favourite || SignedIn();
	// The details can arrive before the data. The picture is then requested by the later
	// notification, once the GameSave has been built.
	if (save->GetGameSave())
		ThumbnailBroker::Instance().RenderThumbnail(save->GetGameSave(), false, true, -1, -1, this);
}

void PreviewView::OnThumbnailReady(Thumbnail* thumbnail)
{
	// The view takes ownership, and scaling once here lets OnDraw use the pixels as they are.
	savePreview.reset(thumbnail);
	FitPreview(*savePreview);
}

void PreviewView::NotifyCommentsChanged(PreviewModel* sender)
{
	const PreviewModel::CommentList* comments = sender->GetComments();
	saveComments = comments ? *comments : PreviewModel::CommentList();
	// The labels leave the panel before they are deleted, so it holds no pointer to a freed one.
	for (ui::Component* c : commentComponents)
		commentsPanel->RemoveChild(c);
	for (ui::Component* c : commentComponents)
		delete c;
	commentComponents.clear();
	// DoDraw walks this list, so it must not keep the deleted labels.
	commentTextComponents.clear();
	int y = 0;
	for (const SaveComment& comment : saveComments)
	{
		auto* author = new ui::Label(ui::Point(5, y + 5), ui::Point(W - 316, 16), comment.authorName);
		author->Appearance.HorizontalAlign = 0;
		author->Appearance.VerticalAlign = 2;
		auto* text = new ui::Label(ui::Point(5, y + 21), ui::Point(W - 316, -1), comment.comment);
		text->SetMultiline(true);
		text->SetTextColour(ui::Colour(180, 180, 180, 255));
		text->Appearance.HorizontalAlign = 0;
		text->Appearance.VerticalAlign = 0;
		commentsPanel->AddChild(author);
		commentsPanel->AddChild(text);
		commentComponents.push_back(author);
		commentComponents.push_back(text);
		commentTextComponents.push_back(text);
		// The author line takes 16 pixels and the gap 4, so a text 30 pixels high puts the next
		// comment 50 lower.
		y += 16 + text->Size.Y + 4;
	}
	commentsPanel->InnerSize = ui::Point(commentsPanel->Size.X, y + 4);
}

void PreviewView::NotifyCommentsPageChanged(PreviewModel* sender)
{
	pageInfo->SetText("Page " + std::to_string(sender->GetCommentsPageNum()) + " of " +
		std::to_string(sender->GetCommentsPageCount()));
}

void PreviewView::NotifyCommentBoxEnabledChanged(PreviewModel* sender)
{
	auto drop = [this](ui::Component* c) {
		RemoveComponent(c);
		delete c;
	};
	drop(addCommentBox);
	drop(submitCommentButton);
	// A null box is how the other methods know that commenting is off, so the pointer may not
	// outlive the deleted widget.
	addCommentBox = nullptr;
	submitCommentButton = nullptr;
	if (sender->GetCommentBoxEnabled())
	{
		// The targets equal the new box's own rectangle, so OnTick leaves it where it is until the
		// text needs more room.
		commentBoxPositionX = 310;
		commentBoxPositionY = H - 19;
		commentBoxSizeX = W - 354;
		commentBoxSizeY = 17;
		addCommentBox = new ui::Textbox(ui::Point(310, H - 19), ui::Point(W - 354, 17), "", "Add Comment");
		addCommentBox->Appearance.HorizontalAlign = 0;
		addCommentBox->SetLimit(PreviewController::MaxCommentLength);
		addCommentBox->SetActionCallback(new AutoCommentSizeAction(this));
		submitCommentButton = new ui::Button(ui::Point(W - 40, H - 19), ui::Point(40, 19), "Submit");
		submitCommentButton->SetActionCallback(new FunctionAction([this] { submitComment(); }));
		AddComponent(addCommentBox);
	}
	else
	{
		submitCommentButton = new ui::Button(ui::Point(306, H - 19), ui::Point(W - 306, 19), "Login to comment");
		submitCommentButton->SetActionCallback(new FunctionAction([this] { controller->ShowLogin(); }));
	}
	AddComponent(submitCommentButton);
}

void PreviewView::commentBoxAutoHeight()
{
	if (!addCommentBox)
		return;
	const std::string text = addCommentBox->GetText();
	// The one-line box is 506 - 354 = 152 wide and 14 of that is reserved: a text 137 pixels wide
	// stays on one line, 138 switches to the tall form.
	if (Graphics::TextWidth(text) + 14 < W - 354)
	{
		commentBoxHeight = 20;
		addCommentBox->SetMultiline(false);
		addCommentBox->Appearance.VerticalAlign = 1;
		commentBoxPositionX = 310;
		commentBoxPositionY = H - 19;
		commentBoxSizeX = W - 354;
		commentBoxSizeY = 17;
	}
	else
	{
		addCommentBox->SetMultiline(true);
		addCommentBox->Appearance.VerticalAlign = 0;
		// Measured at once; the animation grows the box to it.
		const ui::Point was = addCommentBox->Size;
		addCommentBox->AutoHeight();
		const int h = addCommentBox->Size.Y;
		addCommentBox->Size = was;
		// A measured height of 40 gives a box 45 high at y = 276, ending at 321, just above the
		// button row at 323. The panel gives up 67 pixels, and the box can be wider because it no
		// longer shares a row with "Submit".
		commentBoxHeight = h + 27;
		commentBoxPositionX = 310;
		commentBoxPositionY = float(H - 26 - h);
		commentBoxSizeX = W - 314;
		commentBoxSizeY = float(h + 5);
	}
	// The panel changes at once, while the box needs several ticks to reach its place.
	commentsPanel->Size.Y = H - commentBoxHeight;
}

void PreviewView::submitComment()
{
	if (!addCommentBox)
		return;
	const std::string comment = addCommentBox->GetText();
	// The text was copied above because the box is emptied before the controller gets it.
	submitCommentButton->Enabled = false;
	addCommentBox->SetText("");
	addCommentBox->SetPlaceholder("Submitting comment");
	FocusComponent(nullptr);
	controller->SubmitComment(comment);
	// The controller may have replaced the box (a sign-out while it ran).
	if (!addCommentBox)
		return;
	addCommentBox->SetPlaceholder("Add comment");
	submitCommentButton->Enabled = true;
	// Picks the target for the text now in the box, so an empty one returns to a single line.
	commentBoxAutoHeight();
}

void PreviewView::OnTick(float)
{
	if (addCommentBox)
	{
		const ui::Point size = addCommentBox->Size;
		addCommentBox->Position.X = StepToward(addCommentBox->Position.X, commentBoxPositionX);
		addCommentBox->Position.Y = StepToward(addCommentBox->Position.Y, commentBoxPositionY);
		addCommentBox->Size.X = StepToward(addCommentBox->Size.X, commentBoxSizeX);
		addCommentBox->Size.Y = StepToward(addCommentBox->Size.Y, commentBoxSizeY);
		// The layout is redone only after a change of size; a mere move does not need it.
		if (!(addCommentBox->Size == size))
			addCommentBox->ResetLayout();
	}
	// Comes last because Update can end in Exit, which runs the opener's callback.
	controller->Update();
}

void PreviewView::OnTryExit(int)
{
	controller->Exit();
}

void PreviewView::OnMouseWheel(int, int, int d)
{
	// The wheel turns the page only at an end of the list: limit 1 with a negative d goes forward,
	// limit -1 with a positive d goes back. In between, this method does nothing.
	const int limit = commentsPanel->GetScrollLimit();
	if (limit == 1 && d < 0)
		controller->NextCommentPage();
	else if (limit == -1 && d > 0)
		controller->PrevCommentPage();
}

std::pair<int, int> PreviewView::VoteBars(int up, int down)
{
	// Both bars share a scale set by the larger count, but at least 10, so a few votes do not fill
	// it: 5 up and 0 down give 5 * 5 = 25 of the 50 pixels, and 0.
	const int m = std::max(std::max(up, down), 10);
	auto length = [m](int votes) {
		// Both forms scale by 50 / m. With 100 up and 25 down the divisor is 2, giving 50 and 12;
		// the minimum below keeps rounding from passing 50.
		const int bar = m < 50 ? int(float(votes) * (50.0f / float(m))) : int(float(votes) / (float(m) * 0.02f));
		return std::min(bar, 50);
	};
	return {length(up), length(down)};
}

void PreviewView::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	const int X = Position.X, Y = Position.Y;
	g->ClearRect(X - 2, Y - 2, W + 4, H + 4);
	// Centres the fitted picture: one 96 high starts (192 - 96) / 2 = 48 pixels down, plus 1 for
	// the frame.
	if (savePreview && savePreview->Data)
		g->DrawImage(savePreview->Data, X + (PreviewWidth - savePreview->Size.X) / 2 + 1,
			Y + (PreviewHeight - savePreview->Size.Y) / 2 + 1, savePreview->Size.X, savePreview->Size.Y, 255);
	g->DrawRect(X, Y, 307, 193, 255, 255, 255, 100);
	g->DrawLine(X + 306, Y + 1, X + 306, Y + H - 2, 200, 200, 200, 255);
	if (!votesUp && !votesDown)
		return;
	const auto [up, down] = VoteBars(votesUp, votesDown);
	g->FillRect(X + 251, Y + 195, 53, 7, 0, 107, 10, 255);
	g->FillRect(X + 251, Y + 201, 53, 7, 107, 10, 0, 255);
	g->DrawRect(X + 251, Y + 195, 53, 7, 128, 128, 128, 255);
	g->DrawRect(X + 251, Y + 201, 53, 7, 128, 128, 128, 255);
	// The bars grow leftward from x = 302, so a full one of 50 starts at 252, just inside the
	// frame at 251.
	g->FillRect(X + 302 - up, Y + 197, up, 3, 57, 187, 57, 255);
	g->FillRect(X + 302 - down, Y + 203, down, 3, 187, 57, 57, 255);
}

void PreviewView::DoDraw()
{
	// The components are drawn first, so the separators and the loading box end up on top of them.
	ui::Window::DoDraw();
	Graphics* g = ui::Engine::Ref().g;
	const int X = Position.X, Y = Position.Y;
	for (ui::Label* text : commentTextComponents)
	{
		// A label's position is relative to the scrolled content, so the panel's viewport offset
		// is added. The lines are drawn straight onto the window, and the range check keeps them
		// out of the comment box's area.
		const int y = text->Position.Y + commentsPanel->ViewportPosition.Y + text->Size.Y + 4;
		if (y > 0 && y < H - commentBoxHeight)
			g->DrawLine(X + 307, Y + y, X + W - 2, Y + y, 255, 255, 255, 100);
	}
	if (controller && controller->GetDoOpen())
	{
		// Covers the wait between pressing "Open" and the controller closing the preview.
		g->FillRect(X + W / 2 - 101, Y + H / 2 - 26, 202, 52, 0, 0, 0, 210);
		g->DrawRect(X + W / 2 - 100, Y + H / 2 - 25, 200, 50, 255, 255, 255, 180);
		const std::string loading = "Loading save...";
		const ui::Colour c = ui::StyleColours::InfoTitle;
		g->DrawText(X + W / 2 - Graphics::TextWidth(loading) / 2, Y + H / 2 - 5, loading, c.Red, c.Green, c.Blue, 255);
	}
	g->DrawRect(X, Y, W, H, 255, 255, 255, 255);
}
