#pragma once

#include "client/ThumbnailRequest.h"
#include "dialogs/Activity.h"

#include <memory>
#include <string>

class FileEncoding;
class FileSavedCallback;
class SaveFile;
class Thumbnail;

namespace ui
{
class Button;
class Textbox;
}

// "Save to computer": the user names the world, which is written as "Saves/" + name +
// ".cps", with a rendered thumbnail of it above the buttons. A worker compresses and
// writes the save while the dialog shows "Saving..." and the frame loop runs on. Shows
// itself when built and deletes itself once saved or cancelled; allocate with new.
class LocalSaveActivity : public WindowActivity, public ThumbnailListener
{
	std::unique_ptr<SaveFile> save;             // the dialog's own deep copy
	std::unique_ptr<Thumbnail> thumbnail;       // null until the broker delivers it
	ui::Textbox* filenameField;                 // one of the components
	std::unique_ptr<FileSavedCallback> callback; // may be null
	ui::Button* okayButton;                     // one of the components
	std::unique_ptr<FileEncoding> encoding;     // the save being written; null when not saving
	std::string encodingPath;                   // where it goes

public:
	// Copies the file; asks the thumbnail broker for a picture when it holds a save.
	LocalSaveActivity(const SaveFile& file, FileSavedCallback* callback);
	// A save still being compressed is written before the dialog goes (quitting in
	// the middle loses nothing), without telling the callback.
	~LocalSaveActivity() override;

	// Checks the typed name and saves, asking first when a file is there. Nothing
	// while a save is being compressed.
	void Save();
	// Starts a worker compressing a copy of the save and writing it to the path; the
	// tick that sees it done tells the callback and closes the dialog, or shows why the
	// file could not be written and keeps it open.
	void WriteSave(const std::string& path);
	bool Saving() const { return bool(encoding); }

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnThumbnailReady(Thumbnail* picture) override;

	// Why a typed name cannot be a file name, or empty when it can.
	static std::string NameProblem(const std::string& name);
	// "Saves/" + the name + ".cps", without doubling an extension the user typed.
	static std::string PathFor(const std::string& name);

	const Thumbnail* GetThumbnail() const { return thumbnail.get(); }
	ui::Textbox* GetFilenameField() const { return filenameField; }
};
