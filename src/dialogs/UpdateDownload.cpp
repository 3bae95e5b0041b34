/*
 * Fetches, checks and installs a program update, then stops the engine. UpdateActivity builds the
 * task and the TaskWindow that owns and runs it; DoWork downloads the image, unpacks it, checks
 * its signature and calls the installer, stopping at the first failure. The task reports to the
 * activity instead of the window, so the activity decides when the window goes: at once on
 * success, or after the user has answered the error prompt. Both paths end in Exit, which deletes
 * the activity.
 */
#include "dialogs/UpdateDownload.h"

#include "client/Client.h"
#include "client/UpdateSignature.h"
#include "client/http/Http.h"
#include "common/OpenUri.h"
#include "common/UpdateHandOver.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/TaskWindow.h"
#include "ui/Engine.h"

#include <bzlib.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
// A larger declared size is refused before anything is allocated.
constexpr int64_t MaxImageSize = 256 * 1024 * 1024;

// Between polls of the download: the transport's poll never waits, so the loop
// sleeps instead of spinning a core.
constexpr auto PollPause = std::chrono::milliseconds(5);

// Starts with the last byte, the most significant: 00 00 10 00 (hex) gives 0x00100000, or 1048576.
// The uint8_t cast keeps bytes from 0x80 up from being sign-extended.
int32_t ReadLittleEndian32(const char* bytes)
{
	uint32_t value = 0;
	for (int i = 3; i >= 0; --i)
		value = (value << 8) | uint8_t(bytes[i]);
	return int32_t(value);
}

bool HasControlCharacter(const std::string& text)
{
	// Read as unsigned, so bytes above 0x7f do not count as negative and are let through.
	for (unsigned char c : text)
		if (c < 0x20 || c == 0x7f)
			return true;
	return false;
}

class ErrorMessageCallback : public ConfirmDialogueCallback
{
	UpdateActivity* activity;

public:
	explicit ErrorMessageCallback(UpdateActivity* activity) : activity(activity) {}
	void ConfirmCallback(int result) override
	{
		// The page is opened first because Exit deletes the activity; any other answer goes
		// straight to Exit.
		if (result == 1)
			activity->OpenDownloadPage();
		activity->Exit();
	}
};
}

UpdateDownloadTask::UpdateDownloadTask(std::string url, UpdateActivity* activity) : url(std::move(url)), activity(activity)
{
}

UpdateDownloadTask::~UpdateDownloadTask()
{
	Wait(); // DoWork reads the URL
}

std::string UpdateDownloadTask::UpdateUrl(const std::string& host, const std::string& file)
{
	// Without the leading slash the file could lengthen the host name: "host" and ".net/x" would
	// name a different server. The empty result makes DoWork stop with "Invalid update location".
	if (host.empty() || file.empty() || file[0] != '/' || file.find('@') != std::string::npos ||
		file.find("//") != std::string::npos || HasControlCharacter(file) || HasControlCharacter(host))
		return "";
	return "http://" + host + file;
}

bool UpdateDownloadTask::Unpack(const char* data, int length, std::vector<char>& image, std::string& problem)
{
	// The marker and the size take 8 bytes, so at least 8 more must follow for the stream.
	if (length <= 15)
	{
		problem = "Unsufficient data, got " + std::to_string(length) + " bytes";
		return false;
	}
	if (std::memcmp(data, "BuTT", 4) != 0)
	{
		problem = "Invalid update format";
		return false;
	}
	const int32_t declared = ReadLittleEndian32(data + 4);
	if (declared < 0 || declared > MaxImageSize)
	{
		problem = "Unable to allocate " + std::to_string(declared) + " bytes of memory for decompression";
		return false;
	}
	image.assign(size_t(declared), 0);
	// Holds the buffer's capacity on the way in and the bytes written on the way out. A stream
	// larger than declared fails; a smaller one is trimmed by the resize below.
	unsigned int produced = unsigned(declared);
	const int result = BZ2_bzBuffToBuffDecompress(image.data(), &produced, const_cast<char*>(data + 8),
		unsigned(length - 8), 0, 0);
	if (result != BZ_OK)
	{
		image.clear();
		problem = "Unable to decompress update: " + std::to_string(result);
		return false;
	}
	image.resize(produced);
	return true;
}

bool UpdateDownloadTask::Download(const std::string& from, std::vector<char>& body, bool showProgress)
{
	HttpRequest* request = http_request_start(nullptr, from.c_str(), nullptr, 0, false);
	while (!http_request_poll(request))
	{
		if (showProgress)
		{
			int expected = 0, received = 0;
			http_request_progress(request, &expected, &received);
			// Before a length is known (and for chunked answers) there is no fraction.
			SetProgress(expected > 0 ? int(float(received) / float(expected) * 100.0f) : -1);
		}
		std::this_thread::sleep_for(PollPause);
	}
	int status = 0, length = 0;
	// The returned buffer must be freed on each path; the caller gets a copy in body.
	char* data = http_request_finish(request, &status, &length);
	if (status != 200)
	{
		free(data);
		SetError("Could not download update");
		return false;
	}
	if (!data)
	{
		SetError("Server did not return any data");
		return false;
	}
	body.assign(data, data + length);
	free(data);
	return true;
}

bool UpdateDownloadTask::DoWork()
{
	if (url.empty())
	{
		SetError("Invalid update location");
		return false;
	}
	SetStatus("Downloading update");
	SetProgress(-1);
	std::vector<char> body;
	if (!Download(url, body, true))
		return false;

	SetStatus("Unpacking update");
	SetProgress(-1);
	std::vector<char> image;
	std::string problem;
	if (!Unpack(body.data(), int(body.size()), image, problem))
	{
		SetError("Downloaded update is corrupted\n" + problem);
		return false;
	}
	body.clear();
	std::vector<char> signature;
	// The signature covers the unpacked image, not the download, and is checked before the
	// installer sees any of it. A failed signature download counts as an invalid signature.
	if (!Download(url + ".sig", signature, false) ||
		!update_signature_valid(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
			reinterpret_cast<const unsigned char*>(signature.data()), signature.size()))
	{
		SetError("Update signature is not valid");
		return false;
	}

	SetStatus("Applying update");
	SetProgress(-1);
	Client& client = Client::Instance();
	// The mark is set and the preferences are written before the installer runs; a failed install
	// takes the mark back.
	client.SetPrefBool("version.update", true);
	client.WritePrefs();
	if (install_update(image.data(), int(image.size())) != 0)
	{
		client.SetPrefBool("version.update", false);
		finish_update();
		SetError("Update failed - try downloading a new version.");
		return false;
	}
	return true;
}

void UpdateDownloadTask::ReportError()
{
	// Bypasses the listener, so the task window opens no ErrorMessage of its own; without an
	// activity the report is dropped.
	if (activity)
		activity->NotifyError(this);
}

void UpdateDownloadTask::ReportDone()
{
	if (activity)
		activity->NotifyDone(this);
}

UpdateActivity::UpdateActivity() : UpdateActivity(Client::Instance().SaveServer(), Client::Instance().GetUpdateInfo())
{
}

UpdateActivity::UpdateActivity(const std::string& serverHost, const UpdateInfo& info) : serverHost(serverHost)
{
	// The task must exist first: the window's constructor starts it at once.
	updateDownloadTask = new UpdateDownloadTask(UpdateDownloadTask::UpdateUrl(serverHost, info.File), this);
	updateWindow = new TaskWindow("Downloading update...", updateDownloadTask, true);
}

UpdateActivity::~UpdateActivity() = default;

void UpdateActivity::NotifyDone(Task* task)
{
	// After a failure the window stays, and the answer to the error prompt calls Exit.
	if (!task->GetSuccess())
		return;
	// This call comes from the window's own tick, so Exit must not delete the window directly.
	insideTaskWindow = true;
	Exit();
}

void UpdateActivity::NotifyError(Task* task)
{
	new ConfirmPrompt("Autoupdate failed",
		"Please visit the website to download a newer version.\nError: " + task->GetError(), new ErrorMessageCallback(this));
}

void UpdateActivity::OpenDownloadPage()
{
	fenmoss::open_uri("http://" + serverHost + "/Download.html");
}

void UpdateActivity::Exit()
{
	ui::Engine& engine = ui::Engine::Ref();
	// Only the window on top can be closed, so it is compared first.
	if (engine.GetWindow() == updateWindow)
		engine.CloseWindow();
	// From the window's own poll it may only go at the end of that tick; from the
	// prompt's answer nothing of it runs, and the engine stops before it ticks again.
	if (insideTaskWindow)
		updateWindow->SelfDestruct();
	else
		delete updateWindow;
	engine.Exit();
	// Must stay last, as no member may be used after it.
	delete this;
}
