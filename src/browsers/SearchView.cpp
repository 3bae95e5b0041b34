/*
 * Shows one page of online saves as a grid of tiles and turns clicks, typing and wheel turns into
 * calls on the controller. The model answers through the Notify methods, which copy its state into
 * the widgets; tiles and tag buttons are rebuilt from scratch each time. The widgets exist before
 * any controller does, so one has to be attached before the window can act. CheckAccess and
 * several Notify methods write the same Enabled flags, so a change to one access rule has to be
 * checked against the others.
 */
#include "browsers/SearchView.h"

#include "browsers/SearchController.h"
#include "browsers/SearchModel.h"
#include "client/Client.h"
#include "client/SaveInfo.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/RichLabel.h"
#include "ui/SaveButton.h"
#include "ui/Textbox.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
const std::string Yellow = "\bo"; // the rest of the line in (255, 216, 32)

bool SignedIn(const User& user)
{
	return user.ID != 0;
}

bool Moderates(const User& user)
{
	return SignedIn(user) && (user.Elevation == User::ElevationAdmin || user.Elevation == User::ElevationModerator);
}

// A button reaction that runs one call.
class CallAction : public ui::ButtonAction
{
	std::function<void(ui::Button*)> call;

public:
	explicit CallAction(std::function<void(ui::Button*)> call) : call(std::move(call)) {}
	void ActionCallback(ui::Button* sender) override { call(sender); }
};

ui::Button* MakeButton(ui::Point position, ui::Point size, const std::string& text, int icon,
	std::function<void(ui::Button*)> call)
{
	auto* button = new ui::Button(position, size, text);
	if (icon)
		button->SetIcon(icon);
	button->SetActionCallback(new CallAction(std::move(call)));
	return button;
}

// A small icon-only button beside the search box.
ui::Button* MakeBoxButton(ui::Point position, int icon, std::function<void(ui::Button*)> call)
{
	ui::Button* button = MakeButton(position, ui::Point(17, 17), "", icon, std::move(call));
	button->Appearance.BorderInactive = ui::Colour(170, 170, 170, 255);
	return button;
}

// The busy indicator: a dot circling while a page loads.
class Spinner : public ui::Component
{
	float angle = 0;

public:
	Spinner(ui::Point position, ui::Point size) : Component(position, size) {}
	// The angle wraps at a full turn (two pi), so it stays small however long a page loads, and a
	// negative dt counts as zero rather than turning the dots back.
	void Tick(float dt) override { angle = std::fmod(angle + 0.15f * std::max(dt, 0.0f), 6.2831853f); }
	void Draw(const ui::Point& screenPos) override
	{
		Graphics* g = ui::Engine::Ref().g;
		const int r = Size.X / 2 - 3;
		const int cx = screenPos.X + Size.X / 2, cy = screenPos.Y + Size.Y / 2;
		for (int i = 0; i < 8; ++i)
		{
			// The eight dots sit an eighth of a turn apart, from shade 60 at i = 0 up to 60 + 7 *
			// 24 = 228 at i = 7, so the brightest one leads as the angle grows.
			const float a = angle + float(i) * 0.785398f;
			const int shade = 60 + i * 24;
			g->FillRect(cx + int(std::cos(a) * float(r)) - 1, cy + int(std::sin(a) * float(r)) - 1, 3, 3, shade, shade,
				shade, 255);
		}
	}
};

class SearchAction : public ui::TextboxAction
{
	SearchView* view;

public:
	explicit SearchAction(SearchView* view) : view(view) {}
	void TextChangedCallback(ui::Textbox* sender) override
	{
		// Typing passes false, whereas Search, ClearSearch and OnTryOkay pass true to have the
		// query run at once.
		if (view->GetController())
			view->GetController()->DoSearch(sender->GetText(), false);
	}
};

class SaveOpenAction : public ui::SaveButtonAction
{
	SearchView* view;

public:
	explicit SaveOpenAction(SearchView* view) : view(view) {}
	void ActionCallback(ui::SaveButton* sender) override
	{
		view->GetController()->OpenSave(sender->GetSave()->GetID(), sender->GetSave()->GetVersion());
	}
	void SelectedCallback(ui::SaveButton* sender) override
	{
		view->GetController()->Selected(sender->GetSave()->GetID(), sender->GetSelected());
	}
	void AuthorActionCallback(ui::SaveButton* sender) override
	{
		view->Search("user:" + sender->GetSave()->GetUserName());
	}
	void AltActionCallback(ui::SaveButton* sender) override
	{
		view->Search("history:" + std::to_string(sender->GetSave()->GetID()));
	}
};

// Detaches a component without deleting it, so that it can be added again later.
void Remove(ui::Window* window, ui::Component* c)
{
	window->RemoveComponent(c);
	c->SetParentWindow(nullptr);
}
}

SearchView::SearchView() : ui::Window(ui::Point(0, 0), ui::Point(629, 424))
{
	Client::Instance().AddListener(this);
	// Wraps a controller method as a button reaction. The controller is looked up at each press,
	// not now, because none is attached during construction.
	auto call = [this](void (SearchController::*op)()) {
		return [this, op](ui::Button*) {
			if (controller)
				(controller->*op)();
		};
	};

	sortButton = MakeButton(ui::Point(489, 10), ui::Point(61, 17), "Sort", 12, call(&SearchController::ChangeSort));
	ownButton = MakeButton(ui::Point(559, 10), ui::Point(61, 17), "My Own", 14, [this](ui::Button* b) {
		if (controller)
			controller->ShowOwn(b->GetToggleState());
	});
	ownButton->SetTogglable(true);
	favButton = MakeBoxButton(ui::Point(466, 10), 15, [this](ui::Button* b) {
		if (controller)
			controller->ShowFavourite(b->GetToggleState());
	});
	favButton->SetTogglable(true);
	favButton->Appearance.Margin.Left += 2;
	ui::Button* clearButton = MakeBoxButton(ui::Point(450, 10), 22, [this](ui::Button*) { ClearSearch(); });
	clearButton->Appearance.Margin.Left += 2;
	clearButton->Appearance.Margin.Top += 2;
	nextButton = MakeButton(ui::Point(577, 406), ui::Point(50, 16), "Next \x95", 0, call(&SearchController::NextPage));
	nextButton->Appearance.HorizontalAlign = 2;
	previousButton = MakeButton(ui::Point(1, 406), ui::Point(50, 16), "\x96 Prev", 0, call(&SearchController::PrevPage));
	previousButton->Appearance.HorizontalAlign = 0;
	searchField = new ui::Textbox(ui::Point(60, 10), ui::Point(391, 17), "", "[search]");
	searchField->Appearance.icon = 16;
	searchField->Appearance.HorizontalAlign = 0;
	searchField->SetActionCallback(new SearchAction(this));
	// Queries longer than this are not sent whole anyway.
	searchField->SetLimit(SearchController::MaxQueryLength);
	pageLabel = new ui::Label(ui::Point(260, 406), ui::Point(109, 16), "Page 1 of 1");
	loadingSpinner = new Spinner(ui::Point(302, 224), ui::Point(24, 24));
	auto* searchPrompt = new ui::Label(ui::Point(10, 10), ui::Point(50, 16), "Search:");
	searchPrompt->Appearance.HorizontalAlign = 0;
	removeSelected = MakeButton(ui::Point(107, 406), ui::Point(100, 16), "Delete", 0, call(&SearchController::RemoveSelected));
	unpublishSelected = MakeButton(ui::Point(212, 406), ui::Point(100, 16), "Unpublish", 0,
		call(&SearchController::UnpublishSelected));
	favouriteSelected = MakeButton(ui::Point(317, 406), ui::Point(100, 16), "Favourite", 0,
		call(&SearchController::FavouriteSelected));
	clearSelection = MakeButton(ui::Point(422, 406), ui::Point(100, 16), "Clear selection", 0,
		call(&SearchController::ClearSelection));

	for (ui::Component* c : std::initializer_list<ui::Component*>{sortButton, ownButton, favButton, clearButton,
			 nextButton, previousButton, searchField, pageLabel, loadingSpinner, searchPrompt, removeSelected,
			 unpublishSelected, favouriteSelected, clearSelection})
		AddComponent(c);
	for (ui::Button* b : {removeSelected, unpublishSelected, favouriteSelected, clearSelection})
		b->Visible = false;

	// These two stay out of the window until NotifyTagListChanged adds them, and the Y given here
	// is replaced at that point.
	tagsLabel = new ui::Label(ui::Point(270, 406), ui::Point(89, 16), Yellow + "Popular Tags:");
	motdLabel = new ui::RichLabel(ui::Point(51, 406), ui::Point(527, 16), Client::Instance().GetMessageOfTheDay());
	// Has to come after the buttons are made, since it sets their flags. With no controller yet it
	// only applies the current user's rights.
	CheckAccess();
}

SearchView::~SearchView()
{
	// The Client keeps a plain pointer to this view, so it must forget it before the view is gone.
	Client::Instance().RemoveListener(this);
	// While tags show, the two labels are components and are left to the window; deleting them
	// here too would free them twice.
	if (!tagsShown)
	{
		delete tagsLabel;
		delete motdLabel;
	}
}

void SearchView::NotifySaveListChanged(SearchModel* model)
{
	const std::vector<SaveInfo*> saves = model->GetSaveList();
	const User user = Client::Instance().GetAuthUser();
	const bool loaded = model->GetSavesLoaded();
	favouriteSelected->SetText(model->GetShowFavourite() ? "Unfavourite" : "Favourite");
	Client::Instance().ClearThumbnailRequests();
	for (ui::SaveButton* tile : saveButtons)
	{
		RemoveComponent(tile);
		delete tile;
	}
	saveButtons.clear();

	if (!loaded)
		nextButton->Enabled = previousButton->Enabled = favButton->Enabled = false;
	else
	{
		nextButton->Enabled = previousButton->Enabled = true;
		if (SignedIn(user))
			favButton->Enabled = true;
	}
	// Sorting and the own filter are also off while favourites show. For a signed-out user
	// ownButton is not touched, so it keeps the disabled state CheckAccess gave it.
	if (!loaded || favButton->GetToggleState())
		sortButton->Enabled = ownButton->Enabled = false;
	else
	{
		if (SignedIn(user))
			ownButton->Enabled = true;
		sortButton->Enabled = true;
	}
	loadingSpinner->Visible = false;

	if (saves.empty())
	{
		if (!errorLabel)
		{
			errorLabel = new ui::Label(ui::Point(214, 206), ui::Point(200, 12), "Error");
			AddComponent(errorLabel);
		}
		if (!loaded)
		{
			errorLabel->SetText("Loading...");
			loadingSpinner->Visible = true;
		}
		else
			errorLabel->SetText(Yellow + (model->GetLastError().empty() ? "No saves found" : model->GetLastError()));
		return;
	}
	if (errorLabel)
	{
		RemoveComponent(errorLabel);
		delete errorLabel;
		errorLabel = nullptr;
	}
	const int W = Size.X, H = Size.Y;
	const int w = W / 5;
	int rows = 4, top = 28, area = H - 46;
	// The tag cloud takes the place of one row. With a height of 424, top becomes 378 / 4 + 26 =
	// 120 and area 286, giving three cells of 95; without tags, four cells of 378 / 4 = 94 start
	// at 28.
	if (model->GetShowTags())
	{
		rows = 3;
		top = (H - 46) / 4 + 26;
		area = H - top - 18;
	}
	const int h = area / rows;
	const bool votes = Moderates(user);
	int c = 0, r = 0;
	for (SaveInfo* save : saves)
	{
		auto* tile = new ui::SaveButton(ui::Point(c * w + 2, r * h + top + 1), ui::Point(w - 2, h - 2), save);
		tile->SetActionCallback(new SaveOpenAction(this));
		tile->SetSelectable(SignedIn(user));
		// Moderators see votes on every tile, others only on their own saves; the session test
		// keeps a signed-out user's name from matching.
		tile->SetShowVotes(votes || (SignedIn(user) && save->GetUserName() == user.Username));
		saveButtons.push_back(tile);
		AddComponent(tile);
		// The grid fills row by row and stops after its last cell. Of 23 saves, 20 get tiles
		// without tags and 15 with them, leaving 3 or 8 for the loop below.
		if (++c == 5)
		{
			if (r == rows - 1)
				break;
			++r;
			c = 0;
		}
	}
	// Saves past the last cell get no tile; they are still the view's to delete.
	for (size_t i = saveButtons.size(); i < saves.size(); ++i)
		delete saves[i];
}

void SearchView::NotifyTagListChanged(SearchModel* model)
{
	const auto tags = model->GetTagList();
	// The labels are taken off first, so a second notification can't add them twice. tagsShown has
	// to change with them because the destructor relies on it.
	if (tagsShown)
	{
		Remove(this, motdLabel);
		Remove(this, tagsLabel);
		tagsShown = false;
	}
	for (ui::Button* b : tagButtons)
	{
		RemoveComponent(b);
		delete b;
	}
	tagButtons.clear();
	if (!model->GetShowTags())
		return;
	const int W = Size.X, H = Size.Y;
	const int tw = W / 6 - 2;
	// Height of one tag button: (286 / 3 - 39) / 4 - 2 = 12 at a window height of 424. Four rows
	// 14 apart from y = 61 end at 115, just above the first tiles at 121.
	const int th = ((H - (H - 46) / 4 - 44) / 3 - 39) / 4 - 2;
	tagsLabel->Position.Y = 44;
	motdLabel->Position.Y = 30;
	AddComponent(tagsLabel);
	AddComponent(motdLabel);
	tagsShown = true;
	if (tags.empty())
		return;
	// The first tag sets the brightness scale, so it must have the highest count; a larger one
	// further on would push v above 255.
	const int most = tags.front().second;
	int c = 0, r = 0;
	for (const auto& [tag, count] : tags)
	{
		// With most = 40, a count of 10 gives 1280 / 40 + 127 = 159 and a count of 40 gives 255. A
		// most of 0 takes a fixed grey instead of dividing by zero.
		const int v = most == 0 ? 192 : (count * 128) / most + 127;
		const std::string text = tag;
		ui::Button* b = MakeButton(ui::Point((tw + 2) * c + 2, (th + 2) * r + 61), ui::Point(tw, th), tag, 0,
			[this, text](ui::Button*) { Search(text); });
		b->Appearance.TextInactive = ui::Colour(v, v, v, 255);
		b->Appearance.TextHover = ui::Colour(5 * v / 6, 5 * v / 6, v, 255);
		b->Appearance.BackgroundHover = ui::Colour(0, 0, 0, 255);
		b->Appearance.BorderHover = b->Appearance.BorderInactive = b->Appearance.BorderActive = ui::Colour(0, 0, 0, 255);
		AddComponent(b);
		tagButtons.push_back(b);
		if (++c == 6)
		{
			if (r == 3)
				break;
			++r;
			c = 0;
		}
	}
}

void SearchView::NotifyPageChanged(SearchModel* model)
{
	pageLabel->SetText("Page " + std::to_string(model->GetPageNum()) + " of " + std::to_string(model->GetPageCount()));
	previousButton->Visible = model->GetPageNum() != 1;
	nextButton->Visible = model->GetPageNum() != model->GetPageCount();
}

void SearchView::NotifySortChanged(SearchModel* model)
{
	const bool best = model->GetSort() == "best";
	sortButton->SetText(best ? "By votes" : "By date");
	sortButton->SetIcon(best ? 12 : 13);
}

void SearchView::NotifyShowOwnChanged(SearchModel* model)
{
	ownButton->SetToggleState(model->GetShowOwn());
	// Deleting and unpublishing need the own filter or a moderator.
	removeSelected->Enabled = unpublishSelected->Enabled =
		model->GetShowOwn() || Moderates(Client::Instance().GetAuthUser());
}

void SearchView::NotifyShowFavouriteChanged(SearchModel* model)
{
	favButton->SetToggleState(model->GetShowFavourite());
	// While favourites show, both stay off even for a moderator.
	removeSelected->Enabled = unpublishSelected->Enabled = !model->GetShowFavourite() &&
		(model->GetShowOwn() || Moderates(Client::Instance().GetAuthUser()));
}

void SearchView::NotifySelectedChanged(SearchModel* model)
{
	const std::vector<int> selected = model->GetSelected();
	for (ui::SaveButton* tile : saveButtons)
		tile->SetSelected(std::find(selected.begin(), selected.end(), tile->GetSave()->GetID()) != selected.end());
	for (ui::Button* b : {removeSelected, unpublishSelected, favouriteSelected, clearSelection})
		b->Visible = !selected.empty();
}

void SearchView::NotifyAuthUserChanged(Client*)
{
	CheckAccess();
}

void SearchView::NotifyMessageOfTheDay(Client* sender)
{
	motdLabel->SetText(sender ? sender->GetMessageOfTheDay() : Client::Instance().GetMessageOfTheDay());
}

void SearchView::CheckAccess()
{
	// What the previous user had chosen is dropped first. The filters are turned off through the
	// buttons' own actions, so the controller hears of it as it would of a press.
	if (controller)
	{
		controller->ClearSelection();
		if (ownButton->GetToggleState())
			ownButton->DoAction();
		if (favButton->GetToggleState())
			favButton->DoAction();
	}
	const User user = Client::Instance().GetAuthUser();
	if (!SignedIn(user))
	{
		for (ui::Button* b : {ownButton, favButton, favouriteSelected, unpublishSelected, removeSelected})
			b->Enabled = false;
		for (ui::SaveButton* tile : saveButtons)
		{
			tile->SetSelectable(false);
			tile->SetSelected(false);
		}
		return;
	}
	ownButton->Enabled = favButton->Enabled = favouriteSelected->Enabled = true;
	// A moderator needs no own filter for these two; for other users NotifyShowOwnChanged and
	// NotifyShowFavouriteChanged decide.
	if (Moderates(user))
	{
		unpublishSelected->Enabled = removeSelected->Enabled = true;
		for (ui::SaveButton* tile : saveButtons)
			tile->SetSelectable(true);
	}
}

// The query is taken by value because a tag button's reaction holds the text, and that button is
// deleted if the search leads to NotifyTagListChanged.
void SearchView::Search(std::string query)
{
	searchField->SetText(query);
	if (controller)
		controller->DoSearch(query, true);
}

void SearchView::ClearSearch()
{
	searchField->SetText("");
	if (controller)
		controller->DoSearch(searchField->GetText(), true);
}

void SearchView::OnTick(float)
{
	if (controller)
		controller->Update();
}

void SearchView::OnTryOkay(int)
{
	if (controller)
		controller->DoSearch(searchField->GetText(), true);
}

void SearchView::OnMouseWheel(int, int, int d)
{
	if (!controller || d == 0)
		return;
	// Only the wheel's direction counts: one event turns one page, however large d is.
	if (d < 0)
		controller->NextPage();
	else
		controller->PrevPage();
}

void SearchView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	if (key == 27 && controller)
		controller->Exit();
}
