#pragma once

class Client;

// Told by the Client on the main thread; pulls the news from the Client it is given.
// A listener removes itself (Client::RemoveListener) before it is destroyed.
class ClientListener
{
public:
	virtual ~ClientListener() = default;
	// A newer version is known: Client::GetUpdateInfo.
	virtual void NotifyUpdateAvailable(Client*) {}
	// The session user was replaced: Client::GetAuthUser.
	virtual void NotifyAuthUserChanged(Client*) {}
	// The message of the day arrived: Client::GetMessageOfTheDay.
	virtual void NotifyMessageOfTheDay(Client*) {}
};
