/*
 * Holds the session user, the message of the day and the listeners told when either changes. The
 * session user and last error are read under sessionLock because request threads use them too.
 * Encoded files are handed on to pendingWrites.
 */
#include "client/Client.h"

#include <algorithm>

#include "client/ClientListener.h"
#include "client/FileEncoding.h"
#include "client/http/Http.h"

Client::Client() : pendingWrites(std::make_unique<PendingWrites>())
{
	ReadPrefs();
	// Needs the preferences just read, since they may name the servers.
	ChooseServers();
}

Client::~Client()
{
	if (startupRequest)
		http_request_close(startupRequest);
	// pendingWrites waits for its workers and drops their bytes.
}

void Client::WriteWhenEncoded(std::unique_ptr<FileEncoding> encoding, std::function<void(std::vector<uint8_t>&)> deliver)
{
	pendingWrites->Add(std::move(encoding), std::move(deliver));
}

size_t Client::PendingWriteCount() const
{
	return pendingWrites->Count();
}

void Client::AddListener(ClientListener* listener)
{
	listeners.push_back(listener);
}

void Client::RemoveListener(ClientListener* listener)
{
	// Only the first match goes, so a listener added twice stays registered once.
	auto found = std::find(listeners.begin(), listeners.end(), listener);
	if (found != listeners.end())
		listeners.erase(found);
}

User Client::GetAuthUser() const
{
	std::lock_guard<std::mutex> guard(sessionLock);
	return authUser;
}

void Client::SetAuthUser(const User& user)
{
	{
		// The lock ends with this block: a listener that calls GetAuthUser takes the same mutex
		// and would otherwise deadlock.
		std::lock_guard<std::mutex> guard(sessionLock);
		authUser = user;
	}
	// A listener may remove itself while being told; walk a copy.
	for (ClientListener* listener : std::vector<ClientListener*>(listeners))
		listener->NotifyAuthUserChanged(this);
}

std::string Client::GetMessageOfTheDay() const
{
	return messageOfTheDay;
}

void Client::SetMessageOfTheDay(const std::string& message)
{
	messageOfTheDay = message;
	for (ClientListener* listener : std::vector<ClientListener*>(listeners))
		listener->NotifyMessageOfTheDay(this);
}

std::string Client::GetLastError() const
{
	std::lock_guard<std::mutex> guard(sessionLock);
	return lastError;
}

void Client::ClearThumbnailRequests()
{
}
