/*
 * Builds and runs one save's tile from either a local file or an online save. The constructors
 * prepare the name and, for an online save, the score glyphs and vote bar lengths once, so Draw
 * just places them. Tick asks the broker for a picture, and OnThumbnailReady takes delivery. Mouse
 * moves set hover flags that Draw uses for highlights and OnMouseUnclick uses to choose the
 * action; clicks and menu items end in the same Do methods, which pass the event to
 * actionCallback.
 */
#include "ui/SaveButton.h"

#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/ContextMenu.h"
#include "ui/Engine.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace ui
{
SaveButton::SaveButton(Point position, Point size, SaveFile* saveFile) : Component(position, size), file(saveFile)
{
	if (file)
	{
		name = file->GetDisplayName();
		CutName();
	}
}

SaveButton::SaveButton(Point position, Point size, SaveInfo* saveInfo) : Component(position, size), save(saveInfo)
{
	// Made before the null check, so the menu exists even without a save. The numbers are the ids
	// that OnContextMenuAction switches on.
	menu = new ContextMenu(this);
	menu->AddItem(ContextMenuItem("Open", 0, true));
	menu->AddItem(ContextMenuItem("Select", 1, true));
	menu->AddItem(ContextMenuItem("View History", 2, true));
	menu->AddItem(ContextMenuItem("More by this user", 3, true));
	if (!save)
		return;
	name = save->GetName();
	CutName();

	const int up = save->GetVotesUp(), down = save->GetVotesDown();
	// Counts come from the server: the difference is taken wide so it cannot overflow.
	const std::string score = std::to_string(int64_t(up) - int64_t(down));
	// One opening glyph, a middle one for each further character of the score, then two closing
	// glyphs: "-12" gives BB BC BC B9 BA.
	votesBackground.push_back('\xBB');
	for (size_t i = 1; i < score.size(); ++i)
		votesBackground.push_back('\xBC');
	votesBackground.push_back('\xB9');
	votesBackground.push_back('\xBA');
	votesFrame = votesBackground;
	for (char& c : votesFrame)
		c = char((unsigned char)c - 14);
	votesString = score;
	for (char& c : votesString)
		if (c != '-')
			c = char((unsigned char)c + 127); // small digit glyphs 175..184

	// Single precision, as the bar lengths at the ends depend on its rounding.
	const int m = std::max(up, down);
	// Scales the larger count to 33 pixels, less 1: 66 up and 33 down make s 2 and the bars 32 and
	// 15.
	if (m > 33)
	{
		const float s = float(m) * 0.030303031f;
		voteBarHeightUp = int(float(up) / s) - 1;
		voteBarHeightDown = int(float(down) / s) - 1;
	}
	else if (m >= 1)
	{
		float s = 33.0f / float(m);
		// Few votes get a shorter bar: with 4 up and 2 down, 8.25 is divided by 4 and the bars
		// become 7 and 3.
		if (m <= 7)
			s /= float(8 - m);
		voteBarHeightUp = int(float(up) * s) - 1;
		voteBarHeightDown = int(float(down) * s) - 1;
	}
	else
	{
		voteBarHeightUp = -1;
		voteBarHeightDown = -1;
	}
}

SaveButton::~SaveButton()
{
	// First, so a thumbnail still in flight is never delivered to a dead tile.
	if (ThumbnailRequests* broker = GetThumbnailRequests())
		broker->DetachThumbnailListener(this);
	delete thumbnail;
	delete actionCallback;
	delete save;
	delete file;
}

void SaveButton::CutName()
{
	if (Graphics::TextWidth(name) > Size.X)
	{
		// Keeps 22 pixels free for the dots; max stops a negative index from becoming a huge
		// size_t.
		const int n = std::max(0, Graphics::CharIndexAtX(name, Size.X - 22));
		name = name.substr(0, size_t(n)) + "...";
	}
}

void SaveButton::OnThumbnailReady(Thumbnail* thumb)
{
	// A null result leaves the waiting flag set, so Tick asks no further.
	if (!thumb)
		return;
	// The tile owns thumb from here on and frees the picture it replaces.
	delete thumbnail;
	thumbnail = thumb;
	waitingForThumbnail = false;
}

void SaveButton::Tick(float)
{
	if (thumbnail || waitingForThumbnail)
		return;
	ThumbnailRequests* broker = GetThumbnailRequests();
	if (!broker)
		return; // nothing to ask yet; asked once one is installed
	const int W = Size.X - 3, H = Size.Y - 25;
	// Save data already at hand is rendered; without it an online save is fetched by id and
	// version, and one with id 0 gets no request.
	if (save && save->GetGameSave())
	{
		waitingForThumbnail = true;
		broker->RenderThumbnail(save->GetGameSave(), W, H, this);
	}
	else if (save && save->GetID())
	{
		waitingForThumbnail = true;
		broker->RetrieveThumbnail(save->GetID(), save->GetVersion(), W, H, this);
	}
	else if (file && file->GetGameSave())
	{
		waitingForThumbnail = true;
		broker->RenderThumbnail(file->GetGameSave(), W, H, this);
	}
}

void SaveButton::Draw(const Point& screenPos)
{
	Component::Draw(screenPos);
	Graphics* g = Engine::Ref().g;
	if (!g)
		return;
	const int X = screenPos.X, Y = screenPos.Y, W = Size.X, H = Size.Y;
	if (selected && selectable)
		g->FillRect(X, Y, W, H, 100, 170, 255, 100);

	int tw, th;
	if (thumbnail)
		tw = thumbnail->Size.X, th = thumbnail->Size.Y;
	else
	{
		th = H - 25;
		// Size of the empty frame until a picture arrives: H = 73 gives 48 high and 76 wide.
		tw = int(float(H - 25) * 1.59375f);
	}
	const bool online = save != nullptr;
	const bool withId = online && save->GetID() != 0;
	// Moves the picture 3 pixels left to make room for the vote bar at its right edge.
	const int s = withId ? 3 : 0;
	const int tx = X + (W - tw) / 2 - s, ty = Y + (H - 21 - th) / 2;
	if (thumbnail && thumbnail->Data)
		g->DrawImage(thumbnail->Data, tx, ty, tw, th, 255);

	const int cr = isMouseOver ? 210 : 180, cg = isMouseOver ? 230 : 180, cb = isMouseOver ? 255 : 180;
	const int bx = X + tw + (W - tw) / 2;
	if (withId)
	{
		const int mid = Y + (H - 20) / 2;
		g->DrawRect(tx, ty, tw, th, cr, cg, cb, 255);
		// Here bx - 4 equals tx + tw - 1, so the bar's frame starts on the picture frame's last
		// column.
		g->DrawRect(bx - 4, ty, 7, th, cr, cg, cb, 255);
		g->FillRect(bx - 3, Y + (H - 20 - th) / 2 + 1, 5, (th + 1) / 2 - 1, 0, 107, 10, 255);
		g->FillRect(bx - 3, mid, 5, th / 2 - 1, 107, 10, 0, 255);
		g->FillRect(bx - 2, mid - voteBarHeightUp, 3, voteBarHeightUp, 57, 187, 57, 255);
		g->FillRect(bx - 2, mid, 3, voteBarHeightDown, 187, 57, 57, 255);
	}
	else if (online)
		g->DrawRect(tx, ty, tw, th, cr, cg, cb, 255);

	if (online)
	{
		const int nameGrey = isMouseOver && !isMouseOverAuthor ? 255 : 180;
		g->DrawText(X + (W - Graphics::TextWidth(name)) / 2, Y + H - 21, name, nameGrey, nameGrey, nameGrey, 255);
		const std::string author = save->GetUserName();
		if (isMouseOverAuthor)
			g->DrawText(X + (W - Graphics::TextWidth(author)) / 2, Y + H - 10, author, 200, 230, 255, 255);
		else
			g->DrawText(X + (W - Graphics::TextWidth(author)) / 2, Y + H - 10, author, 100, 130, 160, 255);
		if (showVotes)
		{
			const int vx = bx - 7 - Graphics::TextWidth(votesBackground);
			const int vy = Y + th + (H - th) / 2 - 23;
			// Three layers of glyphs, drawn in this order so that the score ends up on top.
			g->DrawText(vx, vy, votesBackground, 16, 72, 16, 255);
			g->DrawText(vx, vy, votesFrame, 192, 192, 192, 255);
			g->DrawText(vx + 3, vy, votesString, 255, 255, 255, 255);
		}
		if (isMouseOverHistory && showVotes)
		{
			const int hy = Y + th + (H - th) / 2 - 15;
			g->FillRect(X + 1, hy + 1, 7, 8, 255, 255, 255, 255);
			g->DrawChar(X, hy, 166, 200, 100, 80, 255);
		}
		if (!save->GetPublished())
		{
			g->DrawChar(X, Y - 2, 205, 255, 255, 255, 255);
			g->DrawChar(X, Y - 2, 206, 212, 151, 81, 255);
		}
	}
	else if (file)
	{
		g->DrawRect(tx, ty, tw, th, cr, cg, cb, 255);
		const int grey = isMouseOver ? 255 : 180;
		g->DrawText(X + (W - Graphics::TextWidth(name)) / 2, Y + H - 21, name, grey, grey, grey, 255);
	}

	if (isMouseOver && selectable)
	{
		g->ClearRect(X + W - 20, Y + 6, 14, 14);
		g->DrawRect(X + W - 20, Y + 6, 14, 14, 255, 255, 255, 255);
		if (selected)
			g->FillRect(X + W - 18, Y + 8, 10, 10, 255, 255, 255, 255);
	}
}

void SaveButton::OnMouseEnter(int, int)
{
	isMouseOver = true;
}

void SaveButton::OnMouseLeave(int, int)
{
	isMouseOver = false;
	isMouseOverAuthor = false;
	isMouseOverHistory = false;
}

void SaveButton::OnMouseMovedInside(int x, int y, int, int)
{
	const int H = Size.Y;
	// The same 10 pixel row where Draw puts the author.
	isMouseOverAuthor = y >= H - 10;
	isMouseOverHistory = showVotes && y >= H - 28 && y < H - 18 && x >= 1 && x <= 8;
}

void SaveButton::Flip()
{
	// Changed first, because DoSelection reads selected to choose the menu label.
	selected = !selected;
	DoSelection();
}

void SaveButton::OnMouseClick(int x, int y, unsigned button)
{
	if (button == 3)
	{
		// Tiles of local files have no menu. The click is in tile coordinates, so the tile's
		// screen position is added.
		if (menu)
			menu->Show(GetScreenPos() + Point(x, y));
		return;
	}
	pressed = true;
	// Button 1 waits for the release; another button, such as 2, toggles the selection at once.
	if (button != 1 && selectable)
		Flip();
}

void SaveButton::OnMouseUnclick(int x, int y, unsigned button)
{
	if (button != 1)
		return;
	const int W = Size.X;
	// Checked before the actions, so a release on the box toggles it without opening the save.
	if (selectable && x >= W - 20 && x < W - 5 && y >= 6 && y <= 20)
	{
		Flip();
		return;
	}
	if (!pressed)
		return;
	pressed = false;
	if (isMouseOverAuthor)
		DoAuthorAction();
	else if (isMouseOverHistory)
		DoAltAction();
	else
		DoAction();
}

void SaveButton::OnContextMenuAction(int itemId)
{
	switch (itemId)
	{
	case 0: DoAction(); break;
	case 1: Flip(); break;
	case 2: DoAltAction(); break;
	case 3: DoAuthorAction(); break;
	default: break;
	}
}

void SaveButton::DoAction()
{
	if (actionCallback)
		actionCallback->ActionCallback(this);
}

void SaveButton::DoAuthorAction()
{
	if (actionCallback)
		actionCallback->AuthorActionCallback(this);
}

void SaveButton::DoAltAction()
{
	if (actionCallback)
		actionCallback->AltActionCallback(this);
}

void SaveButton::DoSelection()
{
	if (menu)
		menu->SetItem(1, selected ? "Deselect" : "Select");
	if (selectable && actionCallback)
		actionCallback->SelectedCallback(this);
}
}
