#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <list>
#include <utility>
#include <mutex>
#include <string>
#include <vector>

#include "client/UpdateInfo.h"
#include "client/User.h"
#include "client/json/Elements.h"
#include "common/Singleton.h"

class ClientListener;
class FileEncoding;
class PendingWrites;
class GameSave;
class SaveComment;
class SaveFile;
class SaveInfo;
class Thumbnail;
struct HttpRequest;

// The results of the server requests that return no data.
enum RequestStatus
{
	RequestOk = 0,
	RequestFailure = 1,
};

// The one object through which the program reaches its settings, its stamps, local
// files and the save server. The program reaches it through
// Singleton<Client>::Instance(); tests build their own in a temporary folder. Every
// path is relative to the working directory. Main thread unless a line says otherwise.
class Client : public Singleton<Client>
{
public:
	// Reads "fenmoss.pref" and the session user stored in it, and settles the server
	// hosts.
	Client();
	// Frees the members only (a start-up request still pending is dropped); writes nothing.
	~Client() override;

	// Start of the run: the post-update flag, the HTTP layer, the stamp index and the
	// start-up request ("/Startup.json": session check, message of the day, updates).
	// proxy is a host with an optional ":port", empty for direct connections.
	void Initialise(const std::string& proxy);
	// Per-frame step of the frame loop, every 250 ms or more: finished thumbnails go
	// to their listeners, files whose bytes are ready are written and the start-up
	// request advances by one step.
	void Tick();
	// End of the run: waits for the files still being encoded and writes them, closes
	// the requests, stops the HTTP layer, writes the preferences.
	void Shutdown();
	// Hands the encoding's bytes to deliver, on the main thread in a later Tick (or in
	// Shutdown), in the order asked, so a file is written without the frame loop
	// waiting for it to be compressed.
	void WriteWhenEncoded(std::unique_ptr<FileEncoding> encoding, std::function<void(std::vector<uint8_t>&)> deliver);
	// Encodings handed over and not yet delivered.
	size_t PendingWriteCount() const;
	// Restarts the HTTP layer with another proxy (empty: none).
	void SetProxy(const std::string& proxy);
	// What Tick runs first: the thumbnail broker's delivery, which lives in a library
	// above this one. None at first.
	void SetThumbnailFlush(void (*flush)());

	// The save server and the static content server, "host" or "host:port": the
	// environment variables "FENMOSS_SAVE_SERVER" and "FENMOSS_STATIC_SERVER", else
	// the preferences "Server.Save" and "Server.Static", else hosts of our own. Fixed
	// at construction, so any thread may read them.
	const std::string& SaveServer() const { return saveServer; }
	const std::string& StaticServer() const { return staticServer; }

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
	// The text left by the last server request that ended, on any thread (copied
	// under a lock: a request on another thread may be writing it).
	std::string GetLastError() const;
	// The newer version the start-up request found (after NotifyUpdateAvailable).
	UpdateInfo GetUpdateInfo() const;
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
	// The same with the save encoded and its file written on a worker: the stamp is
	// named now and takes its place in the list in a later Tick. Nothing is kept when
	// it cannot be serialised.
	void AddStampWhenEncoded(std::unique_ptr<GameSave> save);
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
	// never throw; each clears and then sets the last error (the HTTP status text, the
	// server's "Error", "Not authenticated" or "Could not read response"). One that
	// needs a session fails with "Not authenticated" without one and sends nothing.
	// The caller owns every result.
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
	// Nothing calls these two (the thumbnail broker fetches every picture), and the
	// picture decoder lives in a library above this one: a 128 x 128 placeholder,
	// and null.
	Thumbnail* GetPreview(int saveID, int saveDate);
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
	// The id the next stamp gets, unique in the folder and after every earlier one.
	std::string NextStampID();
	// Puts the id of a stamp whose file is written first in the list and the index.
	void ListStamp(const std::string& id);
	// Inside a request: its error, written when the request ends. Elsewhere at once.
	void SetLastError(const std::string& text);
	class RequestScope;
	// Settles saveServer and staticServer from the environment and the preferences.
	void ChooseServers();
	// Who a request must be sent as.
	enum class Session
	{
		Never,      // no session lines
		IfSignedIn, // the session lines when somebody is signed in
		Required,   // fails with "Not authenticated" when nobody is
	};
	struct FormField;
	// Sends one request to the save server as the user (a form post when there are
	// fields); true with the body of a status-200 answer, else false with the last
	// error set.
	bool Exchange(const std::string& path, Session session, const User& user, const std::vector<FormField>* form,
		std::string& body);
	// A session request to prefix + "&Key=" + the session key + suffix, answered by a
	// "Status" of 1; otherwise the answer's "Error" becomes the last error when
	// reportError is set.
	RequestStatus StatusRequest(const std::string& prefix, const std::string& suffix,
		const std::vector<FormField>* form, bool reportError);
	// Adds or removes (op "add" or "delete") a tag; the save's new tags or null.
	std::list<std::string>* TagRequest(const char* op, int saveID, const std::string& tag);
	// The start-up reply, parsed; dropped silently when it is not a JSON object.
	void ApplyStartupReply(const std::string& body);

	std::string saveServer;   // "host" or "host:port"
	std::string staticServer;
	std::string messageOfTheDay;
	HttpRequest* startupRequest = nullptr; // pending until Tick sees it end
	bool updateAvailable = false;
	UpdateInfo updateInfo;
	void (*thumbnailFlush)() = nullptr;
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
	std::unique_ptr<PendingWrites> pendingWrites; // never null
};
