#pragma once

#include "client/Task.h"
#include "client/ThumbnailRequest.h"
#include "dialogs/Activity.h"

#include <memory>

class SaveInfo;
class SaveUploadTask;
class Thumbnail;

namespace ui
{
class Button;
class Checkbox;
class Textbox;
}

// "Save to server": the dialog names, describes and publishes the world and uploads it;
// the small "Saving to server..." form re-uploads a save unchanged. Both upload in a
// background task (compressing a full world takes a third of a second), polled by the
// dialog's tick. Shows itself when built and deletes itself when done;
// allocate with new.
class ServerSaveActivity : public WindowActivity, public ThumbnailListener, public TaskListener
{
public:
	// Told of a successful upload, with the save carrying the server's id.
	class SaveUploadedCallback
	{
	public:
		virtual ~SaveUploadedCallback() = default;
		virtual void SaveUploaded(SaveInfo save);
	};

private:
	std::unique_ptr<SaveUploadTask> saveUploadTask; // the upload under way; null before it
	SaveUploadedCallback* callback;                 // owned; Exit deletes it
	std::unique_ptr<SaveInfo> save;                 // the dialog's own copy
	std::unique_ptr<Thumbnail> thumbnail;           // the preview, once it arrived
	ui::Textbox* nameField = nullptr;               // the dialog's components
	ui::Textbox* descriptionField = nullptr;
	ui::Checkbox* publishedCheckbox = nullptr;
	ui::Button* okayButton = nullptr;
	bool uploadPending = false;                     // the publish prompt was confirmed

	void StartUpload();

public:
	// The dialog form.
	ServerSaveActivity(const SaveInfo& save, SaveUploadedCallback* callback);
	// The upload-window form: uploads at once (saveNow has no other meaning).
	ServerSaveActivity(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback);
	~ServerSaveActivity() override;

	void Exit() override;
	// "Save": checks the name and asks before publishing another author's save.
	virtual void Save();
	// The dialog's upload with the typed details, in a task; its end ends the dialog
	// whatever happens. Nothing while an upload is under way.
	void SaveUpload();
	bool Uploading() const { return bool(saveUploadTask); }
	void UploadAtNextTick() { uploadPending = true; }
	void OnThumbnailReady(Thumbnail* picture) override;
	void NotifyDone(Task* task) override;

	void OnTick(float dt) override;
	void OnDraw() override;

	ui::Textbox* GetNameField() const { return nameField; }
	ui::Textbox* GetDescriptionField() const { return descriptionField; }
	ui::Checkbox* GetPublishedCheckbox() const { return publishedCheckbox; }
	const Thumbnail* GetThumbnail() const { return thumbnail.get(); }
};

// Uploads its own copy of a save on the task's thread.
class SaveUploadTask : public Task
{
	std::unique_ptr<SaveInfo> save;

public:
	explicit SaveUploadTask(const SaveInfo& save);
	~SaveUploadTask() override;
	// The save as uploaded, with the server's id.
	SaveInfo GetSave() const;

protected:
	bool DoWork() override;
};
