#pragma once

#include "common/Random.h"

class GameSave;
class Thumbnail;

// Receives thumbnails from the thumbnail broker; used as a second base class.
// The id, with the object's address, tells the broker which listener a result is for.
class ThumbnailListener
{
public:
	int listenerID;

	ThumbnailListener() : listenerID(fenmoss::Rand()) {}
	virtual ~ThumbnailListener() = default;
	// A requested thumbnail is ready; the receiver takes ownership of it.
	virtual void OnThumbnailReady(Thumbnail* thumbnail) {}
};

// What widgets ask of the thumbnail broker. The broker delivers on the main
// thread, and only to listeners still attached.
class ThumbnailRequests
{
public:
	virtual ~ThumbnailRequests() = default;
	// Downloads the save's small thumbnail (date 0 for the latest version), shrunk
	// to fit width x height.
	virtual void RetrieveThumbnail(int saveID, int date, int width, int height, ThumbnailListener* listener) = 0;
	// Renders a copy of the save (the caller keeps its own) with decorations and fire.
	virtual void RenderThumbnail(GameSave* save, int width, int height, ThumbnailListener* listener) = 0;
	// Results for the listener that arrive afterwards are deleted.
	virtual void DetachThumbnailListener(ThumbnailListener* listener) = 0;
};

// The broker the widgets use; null until one is installed (then nothing is asked).
ThumbnailRequests* GetThumbnailRequests();
void SetThumbnailRequests(ThumbnailRequests* requests);
