// The Client's run: the server hosts, the HTTP layer, the start-up request with its
// session check, message of the day and update check, and the end of the run.

#include "client/Client.h"
#include "client/FileEncoding.h"
#include "common/UpdateHandOver.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "client/ClientListener.h"
#include "client/StartupReply.h"
#include "client/Version.h"
#include "client/http/Http.h"
#include "client/http/HttpForm.h"
#include "client/json/Read.h"
#include "client/json/Reader.h"

namespace
{
// Hosts of our own that resolve nowhere, so a build nobody pointed at a server
// talks to no one else's.
const char DefaultSaveServer[] = "fenmoss.invalid";
const char DefaultStaticServer[] = "static.fenmoss.invalid";

// "host" or "host:port" with a host of letters, digits, dots and dashes and a port
// of one to five digits: a setting must not be able to change the rest of a URL.
bool ValidHost(const std::string& host)
{
	size_t const colon = host.find(':');
	std::string const name = host.substr(0, colon);
	if (name.empty())
		return false;
	for (unsigned char c : name)
		if (!std::isalnum(c) && c != '.' && c != '-')
			return false;
	if (colon == std::string::npos)
		return true;
	std::string const port = host.substr(colon + 1);
	if (port.empty() || port.size() > 5)
		return false;
	for (unsigned char c : port)
		if (!std::isdigit(c))
			return false;
	return true;
}

}

// The build alone decides when it is higher, whatever major and minor say: the
// server numbers builds across versions.
bool IsNewerVersion(int major, int minor, int build)
{
	return major > VersionMajor || (major == VersionMajor && minor > VersionMinor) || build > VersionBuild;
}

void Client::ChooseServers()
{
	auto choose = [this](const char* variable, const char* preference, const char* fallback) {
		const char* set = std::getenv(variable);
		std::string host = set && set[0] ? std::string(set) : GetPrefString(preference, "");
		if (host.empty())
			return std::string(fallback);
		if (!ValidHost(host))
		{
			std::fprintf(stderr, "Ignoring the server setting %s: not a host or host:port\n", preference);
			return std::string(fallback);
		}
		return host;
	};
	saveServer = choose("FENMOSS_SAVE_SERVER", "Server.Save", DefaultSaveServer);
	staticServer = choose("FENMOSS_STATIC_SERVER", "Server.Static", DefaultStaticServer);
}

void Client::Initialise(const std::string& proxy)
{
	if (GetPrefBool("version.update", false))
	{
		SetPrefBool("version.update", false);
		// The old program may still be ending: its removal waits on a thread of its own.
		cleanup_update_in_background();
	}
	http_init(proxy.empty() ? nullptr : proxy.c_str());
	LoadStamps();

	std::string const url = "http://" + saveServer + "/Startup.json";
	startupRequest = http_request_start(nullptr, url.c_str(), nullptr, 0, true);
	User const user = GetAuthUser();
	if (user.ID)
		http_request_add_auth(startupRequest, std::to_string(user.ID).c_str(), nullptr, user.SessionID.c_str());
}

void Client::Tick()
{
	if (thumbnailFlush)
		thumbnailFlush();
	pendingWrites->Poll();
	if (!startupRequest || !http_request_poll(startupRequest))
		return;
	int status = 0, length = 0;
	std::unique_ptr<char, decltype(&std::free)> body(http_request_finish(startupRequest, &status, &length), &std::free);
	http_request_close(startupRequest);
	startupRequest = nullptr;
	if (status == 200 && body)
		ApplyStartupReply(std::string(body.get(), size_t(length)));
}

StartupReply ReadStartupReply(const std::string& body)
{
	StartupReply result;
	json::Object reply;
	try
	{
		json::Reader::Read(reply, body);
	}
	catch (const json::Exception&)
	{
		return result;
	}
	result.read = true;
	const json::Boolean* session = json::FindMember<json::Boolean>(reply, "Session");
	result.session = session && session->Value();
	result.message = json::TextMemberOr(reply, "MessageOfTheDay", "");

	static const json::Object none;
	const json::Object* updates = json::FindMember<json::Object>(reply, "Updates");
	struct Channel
	{
		const char* name;
		UpdateInfo::BuildType type;
	};
	for (Channel channel : {Channel{"Stable", UpdateInfo::Stable}, Channel{"Beta", UpdateInfo::Beta}})
	{
		const json::Object* found = updates ? json::FindMember<json::Object>(*updates, channel.name) : nullptr;
		const json::Object& offer = found ? *found : none;
		int const major = json::IntMemberOr(offer, "Major", 0);
		int const minor = json::IntMemberOr(offer, "Minor", 0);
		int const build = json::IntMemberOr(offer, "Build", 0);
		if (!IsNewerVersion(major, minor, build))
			continue;
		// Checked in this order, so a newer Beta replaces a newer Stable.
		result.updateAvailable = true;
		result.update = UpdateInfo(major, minor, build, json::TextMemberOr(offer, "File", ""), channel.type);
	}
	return result;
}

void Client::ApplyStartupReply(const std::string& body)
{
	StartupReply const reply = ReadStartupReply(body);
	if (!reply.read)
		return;
	if (!reply.session)
	{
		// The server no longer knows the stored session: nobody is signed in.
		std::lock_guard<std::mutex> guard(sessionLock);
		authUser = User(0, "");
	}
	SetMessageOfTheDay(reply.message);
	if (reply.updateAvailable)
	{
		updateAvailable = true;
		updateInfo = reply.update;
	}
	if (updateAvailable)
		for (ClientListener* listener : std::vector<ClientListener*>(listeners))
			listener->NotifyUpdateAvailable(this);
}

void Client::Shutdown()
{
	pendingWrites->Finish();
	ClearThumbnailRequests();
	if (startupRequest)
		http_request_close(startupRequest);
	startupRequest = nullptr;
	http_done();
	WritePrefs();
}

void Client::SetProxy(const std::string& proxy)
{
	http_done();
	http_init(proxy.empty() ? nullptr : proxy.c_str());
}

void Client::SetThumbnailFlush(void (*flush)())
{
	thumbnailFlush = flush;
}

UpdateInfo Client::GetUpdateInfo() const
{
	return updateInfo;
}
