#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "client/User.h"
#include "client/json/Elements.h"
#include "common/Singleton.h"

class ClientListener;
class GameSave;
class SaveFile;

// The results of the server requests that return no data.
enum RequestStatus
{
	RequestOk = 0,
	RequestFailure = 1,
};

// The one object through which the program reaches its settings, its stamps, local
// files and (later) the save server. The program reaches it through
// Singleton<Client>::Instance(); tests build their own in a temporary folder. Every
// path is relative to the working directory. Main thread unless a line says otherwise.
class Client : public Singleton<Client>
{
public:
	// Reads "fenmoss.pref" and the session user stored in it.
	Client();
	// Frees the members only; writes and closes nothing.
	~Client() override;

	// Start of the run: the post-update flag and the stamp index. proxy is a host with
	// an optional ":port", empty for direct connections.
	void Initialise(const std::string& proxy);
	// Per-frame step of the frame loop, every 250 ms or more.
	void Tick();
	// End of the run: writes the preferences.
	void Shutdown();
	void SetProxy(const std::string& proxy);

	// Listeners are not owned; one added twice is told twice, one removed goes once.
	void AddListener(ClientListener* listener);
	void RemoveListener(ClientListener* listener);

	// The session user (ID 0: nobody). Any thread may read it.
	User GetAuthUser() const;
	// Replaces the session user and tells every listener.
	void SetAuthUser(const User& user);
	std::string GetMessageOfTheDay() const;
	// Stores the text and tells every listener.
	void SetMessageOfTheDay(const std::string& message);
	// The text left by the last server request, on any thread.
	std::string GetLastError() const;
	void ClearThumbnailRequests();

	// Preferences: a dotted path ("Renderer.ColourMode") names nested objects. Getters
	// answer the default for a missing path and a value of another kind reads as that
	// kind's empty value (the integer getters answer the default). Integers are kept
	// as lower-case hexadecimal text. Setters change only the document in memory.
	bool GetPrefBool(const std::string& path, bool defaultValue) const;
	double GetPrefNumber(const std::string& path, double defaultValue) const;
	std::string GetPrefString(const std::string& path, const std::string& defaultValue) const;
	int GetPrefInteger(const std::string& path, int defaultValue) const;
	unsigned int GetPrefUInteger(const std::string& path, unsigned int defaultValue) const;
	std::vector<bool> GetPrefBoolArray(const std::string& path) const;
	std::vector<double> GetPrefNumberArray(const std::string& path) const;
	std::vector<std::string> GetPrefStringArray(const std::string& path) const;
	std::vector<int> GetPrefIntegerArray(const std::string& path) const;
	std::vector<unsigned int> GetPrefUIntegerArray(const std::string& path) const;

	void SetPrefBool(const std::string& path, bool value);
	void SetPrefNumber(const std::string& path, double value);
	void SetPrefString(const std::string& path, const std::string& value);
	void SetPrefInteger(const std::string& path, int value);
	void SetPrefUInteger(const std::string& path, unsigned int value);
	void SetPrefBoolArray(const std::string& path, const std::vector<bool>& value);
	void SetPrefNumberArray(const std::string& path, const std::vector<double>& value);
	void SetPrefStringArray(const std::string& path, const std::vector<std::string>& value);
	void SetPrefIntegerArray(const std::string& path, const std::vector<int>& value);
	void SetPrefUIntegerArray(const std::string& path, const std::vector<unsigned int>& value);

	// Stores the session user into the document and replaces "fenmoss.pref" with it.
	// Also called from the update download's thread while the main thread waits.
	void WritePrefs();

private:
	static std::vector<std::string> SplitPrefPath(const std::string& path);
	// A copy of the element at the path; json::Exception when the path is missing.
	json::UnknownElement GetPrefElement(const std::string& path) const;
	void SetPrefElement(const std::string& path, const json::UnknownElement& value);
	static void SetPrefElementAtPath(json::UnknownElement& current, std::vector<std::string>::const_iterator component,
		std::vector<std::string>::const_iterator end, const json::UnknownElement& value);

	void ReadPrefs();
	void LoadStamps();

	std::string messageOfTheDay;
	mutable std::mutex sessionLock; // guards lastError and authUser against request threads
	std::string lastError;
	std::list<std::string> stampIDs; // newest first
	uint32_t lastStampTime = 0;      // second of the last stamp made
	int lastStampName = 0;           // per-second counter used with it
	User authUser{0, ""};
	json::Object preferences;
	bool preferencesUnreadable = false; // "fenmoss.pref" did not parse: keep it aside once
	std::string unreadablePrefs;        // its bytes, until they are kept aside
	std::vector<ClientListener*> listeners;
};
