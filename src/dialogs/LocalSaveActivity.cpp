/*
 * Saves a world under a typed name without blocking the frame loop. Save checks the name and
 * either calls WriteSave at once or leaves that to the overwrite prompt's callback. WriteSave
 * hands a copy of the world to a FileEncoding, and OnTick waits for its result, then reports and
 * closes or shows an error. While encoding is set a save is under way, and Save ignores further
 * presses. The thumbnail arrives separately through OnThumbnailReady and plays no part in saving.
 */
#include "dialogs/LocalSaveActivity.h"

#include "client/AtomicFile.h"
#include "client/Client.h"
#include "client/FileEncoding.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/Thumbnail.h"
#include "client/ThumbnailBroker.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/ErrorMessage.h"
#include "graphics/Graphics.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

namespace
{
constexpr const char* Folder = "Saves";
constexpr const char* Extension = ".cps";

class SaveAction : public ui::ButtonAction
{
	LocalSaveActivity* dialog;

public:
	explicit SaveAction(LocalSaveActivity* dialog) : dialog(dialog) {}
	void ActionCallback(ui::Button*) override { dialog->Save(); }
};

class CancelAction : public ui::ButtonAction
{
	LocalSaveActivity* dialog;

public:
	explicit CancelAction(LocalSaveActivity* dialog) : dialog(dialog) {}
	void ActionCallback(ui::Button*) override { dialog->Exit(); }
};

// Keeps the path that was asked about, so the answer applies to that file whatever the text field
// holds by then. A result other than 1 writes nothing and leaves the dialog open.
class FileOverwriteConfirmation : public ConfirmDialogueCallback
{
	LocalSaveActivity* dialog;
	std::string path;

public:
	FileOverwriteConfirmation(LocalSaveActivity* dialog, std::string path) : dialog(dialog), path(std::move(path)) {}
	void ConfirmCallback(int result) override
	{
		// The dialog closes itself in the tick that writes the file, once it is on top again.
		if (result == 1)
			dialog->WriteSave(path);
	}
};

// Through a temporary file and a rename, so a failed write leaves an older save whole.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
	// The folder must be there before the temporary file can be created. Empty bytes are refused,
	// so they cannot replace an existing save; mode 0644 lets the owner write and others read.
	Client::MakeDirectory(Folder);
	return !bytes.empty() && write_file_atomically(path, bytes.data(), bytes.size(), 0644);
}

bool EndsWith(const std::string& text, const std::string& end)
{
	// The length is compared first because the sizes are unsigned: for a shorter text the
	// subtraction would wrap to a huge position.
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}

LocalSaveActivity::LocalSaveActivity(const SaveFile& file, FileSavedCallback* callback)
	: WindowActivity(ui::Point(-1, -1), ui::Point(220, 200)), save(std::make_unique<SaveFile>(file)), callback(callback)
{
	const int W = Size.X, H = Size.Y;
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(W - 8, 16), "Save to computer:", ui::StyleColours::InfoTitle));

	filenameField = new ui::Textbox(ui::Point(8, 25), ui::Point(W - 16, 16), save->GetDisplayName(), "[filename]");
	filenameField->Appearance.HorizontalAlign = 0;
	filenameField->Appearance.VerticalAlign = 1;
	AddComponent(filenameField);
	FocusComponent(filenameField);

	ui::Button* cancel = dialog_parts::Button(ui::Point(0, H - 16), ui::Point(W - 75, 16), "Cancel", new CancelAction(this));
	AddComponent(cancel);
	SetCancelButton(cancel);

	okayButton = dialog_parts::Button(ui::Point(W - 76, H - 16), ui::Point(76, 16), "Save", new SaveAction(this));
	okayButton->Appearance.TextInactive = ui::StyleColours::InfoTitle;
	AddComponent(okayButton);
	SetOkayButton(okayButton);

	if (save->GetGameSave())
		ThumbnailBroker::Instance().RenderThumbnail(save->GetGameSave(), true, false, W - 16, -1, this);
}

LocalSaveActivity::~LocalSaveActivity()
{
	// A picture that finishes after the dialog has gone is dropped by the broker.
	ThumbnailBroker::Instance().DetachThumbnailListener(this);
	// A save being written is finished by its worker; this only waits for it.
}

std::string LocalSaveActivity::NameProblem(const std::string& name)
{
	if (name.empty())
		return "You must specify a filename.";
	// The bare extension is refused because PathFor would leave it as "Saves/.cps", a file with
	// nothing before the dot to show as its name.
	if (name == "." || name == ".." || name == Extension)
		return "That name cannot be used for a file.";
	// The unsigned type matters: where char is signed, the bytes of a non-ASCII UTF-8 name would
	// be negative, fall below 32 and be refused.
	for (unsigned char c : name)
		if (c == '/' || c < 32 || c == 127)
			return "A filename cannot contain \"/\" or control characters.";
	return "";
}

std::string LocalSaveActivity::PathFor(const std::string& name)
{
	// "city" and "city.cps" both give "Saves/city.cps". The comparison is case-sensitive, so
	// "city.CPS" gives "Saves/city.CPS.cps".
	return std::string(Folder) + "/" + name + (EndsWith(name, Extension) ? "" : Extension);
}

void LocalSaveActivity::Save()
{
	if (encoding)
		return; // one save at a time
	const std::string name = filenameField->GetText();
	if (std::string problem = NameProblem(name); !problem.empty())
	{
		new ErrorMessage("Error", problem);
		return;
	}
	// The record gets its names before the overwrite question. If the user declines they stay set,
	// and the next Save replaces them.
	const std::string path = PathFor(name);
	// The name shown for the file is the one the browser derives from its path.
	save->SetDisplayName(EndsWith(name, Extension) ? name.substr(0, name.size() - 4) : name);
	save->SetFileName(path);
	if (Client::FileExists(path))
	{
		new ConfirmPrompt("Overwrite file", "Are you sure you wish to overwrite\n" + path,
			new FileOverwriteConfirmation(this, path));
		return;
	}
	WriteSave(path);
}

void LocalSaveActivity::WriteSave(const std::string& path)
{
	// A copy: the file record keeps its save for the callback.
	GameSave* world = save->GetGameSave();
	// The writer captures the path by value because it runs on the worker, after this call has
	// returned and the caller's string may be gone.
	encoding = FileEncoding::OfSave(world ? std::make_unique<GameSave>(*world) : nullptr,
		[path](const std::vector<uint8_t>& bytes) { return WriteBytes(path, bytes); });
	encodingPath = path;
	okayButton->SetText("Saving...");
}

void LocalSaveActivity::OnTick(float)
{
	if (!encoding || !encoding->Ready())
		return;
	// An empty result stands for failure, be it in compressing or in writing.
	const bool written = !encoding->Bytes().empty();
	// Cleared before either outcome is handled, so that after an error the user can press Save
	// again.
	encoding.reset();
	okayButton->SetText("Save");
	if (!written)
	{
		new ErrorMessage("Error", "Could not write " + encodingPath);
		return;
	}
	// The record is only lent: it still belongs to the dialog and goes with it after Exit, so a
	// callback that wants to keep it needs a copy.
	if (callback)
		callback->FileSaved(save.get());
	Exit();
}

void LocalSaveActivity::OnDraw()
{
	dialog_parts::DrawFrame(*this, ui::StyleColours::White);
	Graphics* g = ui::Engine::Ref().g;
	if (!g || !thumbnail || !thumbnail->Data)
		return;
	// Centred across the window and placed below the name field, which ends at 41. A picture 204
	// wide starts 8 pixels in.
	const int x = Position.X + (Size.X - thumbnail->Size.X) / 2, y = Position.Y + 45;
	g->DrawImage(thumbnail->Data, x, y, thumbnail->Size.X, thumbnail->Size.Y, 255);
	g->DrawRect(x, y, thumbnail->Size.X, thumbnail->Size.Y, 180, 180, 180, 255);
}

void LocalSaveActivity::OnThumbnailReady(Thumbnail* picture)
{
	// Takes ownership of the picture and frees one delivered earlier.
	thumbnail.reset(picture);
}
