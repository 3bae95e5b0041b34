#pragma once

#include <cstdint>
#include <list>
#include <utility>
#include <mutex>
#include <string>
#include <vector>

#include "client/User.h"
#include "client/json/Elements.h"
#include "common/Singleton.h"

class ClientListener;
class GameSave;
class SaveComment;
class SaveFile;
class SaveInfo;
class Thumbnail;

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

	// Stamps: one save each in "stamps/" (the id and ".stm"), ordered newest first by
	// the index "stamps/stamps.def".
	// Stores the save as a new stamp and answers its id (empty when it cannot be
	// serialised).
	std::string AddStamp(GameSave* save);
	// A new SaveFile named by the id holding the stamp's save (none when the file does
	// not parse); null when there is no such stamp. The caller owns it.
	SaveFile* GetStamp(const std::string& id);
	void DeleteStamp(const std::string& id);
	// Makes a stamp the newest, as when it is used again.
	void MoveStampToFront(const std::string& id);
	// Rebuilds the list from the stamp files in the folder.
	void RescanStamps();
	// The ids at list positions start to start + count - 1 (0 is the newest).
	std::vector<std::string> GetStamps(int start, int count) const;
	int GetStampsCount() const;
	void WriteStamps();

	// Where stamp ids take their second from; null restores the calendar clock. For tests.
	using SecondsSource = uint32_t (*)();
	static void SetStampClock(SecondsSource source);

	// Local files; none of these uses the Client's state.
	static bool FileExists(const std::string& path);
	// The whole file; empty when it cannot be read.
	static std::vector<unsigned char> ReadFile(const std::string& path);
	// Creates or truncates the file and writes the bytes; nothing when it cannot be opened.
	static void WriteFile(const std::vector<unsigned char>& bytes, const std::string& path);
	static void WriteFile(const std::vector<char>& bytes, const std::string& path);
	static void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
	// One folder; 0 on success, -1 on failure (an existing folder included).
	static int MakeDirectory(const std::string& path);
	// The paths (directory text, then the entry's name) of the folder's entries of at
	// least 5 characters that contain the search text and end in one of the extensions
	// (any when there are none), in the folder's order.
	static std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
		const std::string& extension);
	static std::vector<std::string> DirectorySearch(const std::string& directory, const std::string& search,
		const std::vector<std::string>& extensions);
	// Tells the desktop to open ".cps" and ".stm" files with this program, started in
	// the current working directory. True when everything was written.
	static bool RegisterFileTypes();

	// Save-server requests. They block the calling thread, may run on any thread and
	// never throw; each clears and then sets the last error. This build has no
	// connection: each fails ("Not authenticated" without a session where one is
	// needed, else "Offline") and sends nothing. The caller owns every result.
	RequestStatus Login(const std::string& username, const std::string& password, User& user);
	// Never null.
	std::vector<SaveInfo*>* SearchSaves(int start, int count, const std::string& query, const std::string& sort,
		const std::string& category, int& resultCount);
	SaveInfo* GetSave(int saveID, int saveDate);
	// Never null.
	std::vector<SaveComment*>* GetComments(int saveID, int start, int count);
	RequestStatus AddComment(int saveID, const std::string& comment);
	RequestStatus ReportSave(int saveID, const std::string& message);
	RequestStatus DeleteSave(int saveID);
	RequestStatus UnpublishSave(int saveID);
	RequestStatus FavouriteSave(int saveID, bool favourite);
	std::list<std::string>* AddTag(int saveID, const std::string& tag);
	std::list<std::string>* RemoveTag(int saveID, const std::string& tag);
	// Never null.
	std::vector<std::pair<std::string, int>>* GetTags(int start, int count, const std::string& query, int& resultCount);
	// direction 1 votes up, anything else down.
	RequestStatus ExecVote(int saveID, int direction);
	RequestStatus UploadSave(SaveInfo& save);
	// Released with free().
	unsigned char* GetSaveDataRaw(int saveID, int saveDate, int& dataLength);
	std::vector<unsigned char> GetSaveData(int saveID, int saveDate);
	// A 128 x 128 placeholder when the picture cannot be had.
	Thumbnail* GetPreview(int saveID, int saveDate);
	// Null until the picture is there; it stays the Client's.
	Thumbnail* GetThumbnail(int saveID, int saveDate);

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
	void SetLastError(const std::string& text);
	RequestStatus Offline(bool needsSession);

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
