#pragma once

#include "client/ThumbnailRequest.h"
#include "dialogs/Activity.h"

#include <memory>
#include <string>

class FileSavedCallback;
class SaveFile;
class Thumbnail;

namespace ui
{
class Textbox;
}

// "Save to computer": the user names the world, which is written as "Saves/" + name +
// ".cps", with a rendered thumbnail of it above the buttons. Shows itself when built
// and deletes itself once saved or cancelled; allocate with new.
class LocalSaveActivity : public WindowActivity, public ThumbnailListener
{
	std::unique_ptr<SaveFile> save;             // the dialog's own deep copy
	std::unique_ptr<Thumbnail> thumbnail;       // null until the broker delivers it
	ui::Textbox* filenameField;                 // one of the components
	std::unique_ptr<FileSavedCallback> callback; // may be null

public:
	// Copies the file; asks the thumbnail broker for a picture when it holds a save.
	LocalSaveActivity(const SaveFile& file, FileSavedCallback* callback);
	~LocalSaveActivity() override;

	// Checks the typed name and writes the file, asking first when one is there.
	void Save();
	// Writes the save to the path and tells the callback; false (after showing why)
	// when the file could not be written, so the dialog stays open.
	bool WriteSave(const std::string& path);

	void OnDraw() override;
	void OnThumbnailReady(Thumbnail* picture) override;

	// Why a typed name cannot be a file name, or empty when it can.
	static std::string NameProblem(const std::string& name);
	// "Saves/" + the name + ".cps", without doubling an extension the user typed.
	static std::string PathFor(const std::string& name);

	const Thumbnail* GetThumbnail() const { return thumbnail.get(); }
	ui::Textbox* GetFilenameField() const { return filenameField; }
};
