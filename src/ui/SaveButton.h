#pragma once

#include "client/ThumbnailRequest.h"
#include "ui/Component.h"

#include <string>

class SaveFile;
class SaveInfo;
class Thumbnail;

namespace ui
{
class SaveButtonAction;

// The tile of one save in the browsers: thumbnail, name, author, vote bar and
// score, private mark and an optional selection box. Owns the save it shows and
// fetches its own thumbnail.
class SaveButton : public Component, public ThumbnailListener
{
	SaveFile* file = nullptr;       // owned; null for an online save
	SaveInfo* save = nullptr;       // owned; null for a local one
	Thumbnail* thumbnail = nullptr; // owned
	std::string name;
	std::string votesString;
	std::string votesBackground;
	std::string votesFrame;
	int voteBarHeightUp = 0;   // -1 or less draws nothing
	int voteBarHeightDown = 0;
	bool waitingForThumbnail = false;
	bool isMouseOverAuthor = false;
	bool isMouseOverHistory = false;
	bool showVotes = false;
	bool pressed = false;
	bool isMouseOver = false;
	bool selected = false;
	bool selectable = false;
	SaveButtonAction* actionCallback = nullptr; // owned

	void CutName();
	void Flip();

public:
	SaveButton(Point position, Point size, SaveFile* file);
	SaveButton(Point position, Point size, SaveInfo* save);
	~SaveButton() override;

	void OnContextMenuAction(int itemId) override;
	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	void OnMouseMovedInside(int x, int y, int dx, int dy) override;
	void OnMouseEnter(int x, int y) override;
	void OnMouseLeave(int x, int y) override;
	void OnMouseClick(int x, int y, unsigned button) override;
	void OnMouseUnclick(int x, int y, unsigned button) override;
	void OnThumbnailReady(Thumbnail* thumb) override;
	virtual void DoAction();
	virtual void DoAuthorAction();
	virtual void DoAltAction();
	virtual void DoSelection();

	// The previous action is not deleted.
	void SetActionCallback(SaveButtonAction* action) { actionCallback = action; }
	SaveInfo* GetSave() const { return save; }
	SaveFile* GetSaveFile() const { return file; }
	bool GetSelected() const { return selected; }
	void SetSelected(bool value) { selected = value; }
	bool GetSelectable() const { return selectable; }
	void SetSelectable(bool value) { selectable = value; }
	void SetShowVotes(bool value) { showVotes = value; }

	const std::string& GetName() const { return name; }
	const std::string& GetVotesString() const { return votesString; }
	const std::string& GetVotesBackground() const { return votesBackground; }
	const std::string& GetVotesFrame() const { return votesFrame; }
	int GetVoteBarHeightUp() const { return voteBarHeightUp; }
	int GetVoteBarHeightDown() const { return voteBarHeightDown; }
	bool IsWaitingForThumbnail() const { return waitingForThumbnail; }
	bool IsPressed() const { return pressed; }
};
}
