#pragma once

#include "client/Task.h"
#include "client/UpdateInfo.h"

#include <string>
#include <vector>

class TaskWindow;
class UpdateActivity;

// Downloads the update image and its signature, unpacks and checks them, marks the
// pending update in the preferences and hands the image to the installer. Reports
// its end and its errors to the activity, not to its listener.
class UpdateDownloadTask : public Task
{
	std::string url;          // the image; its signature is at url + ".sig"
	UpdateActivity* activity; // not owned; may be null (tests)

public:
	UpdateDownloadTask(std::string url, UpdateActivity* activity);
	~UpdateDownloadTask() override;

	// The executable inside an update image ("BuTT", the size as a signed 32-bit
	// little-endian number, one bzip2 stream); false with the reason otherwise.
	static bool Unpack(const char* data, int length, std::vector<char>& image, std::string& problem);
	// "http://" + host + file when the file is a plain absolute path on that host
	// (no "@", no "//", no control characters); empty otherwise.
	static std::string UpdateUrl(const std::string& host, const std::string& file);

protected:
	bool DoWork() override;
	void ReportError() override;
	void ReportDone() override;

private:
	// The body of a GET of the URL, with progress; false (error set) on failure.
	bool Download(const std::string& from, std::vector<char>& body, bool showProgress);
};

// Runs the update the save server offered: a task window while it downloads, then
// the program ends (the new version has started, or the user was told it failed).
// Allocate with new; it deletes itself.
class UpdateActivity
{
	UpdateDownloadTask* updateDownloadTask; // owned by the task window
	TaskWindow* updateWindow;               // deletes itself
	std::string serverHost;                 // for the download page
	bool insideTaskWindow = false;          // Exit runs from the task window's own tick

public:
	// For the Client's offer, from its save server.
	UpdateActivity();
	// serverHost is "host" or "host:port" of the save server; info is its offer.
	UpdateActivity(const std::string& serverHost, const UpdateInfo& info);
	virtual ~UpdateActivity();
	virtual void NotifyDone(Task* task);
	virtual void NotifyError(Task* task);
	// Closes the task window, stops the engine and deletes the activity.
	void Exit();
	// Opens the download page of the save server.
	void OpenDownloadPage();

	TaskWindow* GetWindow() const { return updateWindow; }
};
