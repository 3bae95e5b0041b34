// The save-server requests of a build without the online client: each checks what it
// would check before sending, then fails with the "Offline" error; nothing is sent.

#include "client/Client.h"

#include <vector>

#include "client/SaveInfo.h"
#include "client/Thumbnail.h"

namespace
{
const char OfflineError[] = "Offline";
const char NotAuthenticated[] = "Not authenticated";
constexpr int PreviewSize = 128;
}

void Client::SetLastError(const std::string& text)
{
	std::lock_guard<std::mutex> guard(sessionLock);
	lastError = text;
}

// Clears the last error, then fails as the request would when it cannot be sent.
RequestStatus Client::Offline(bool needsSession)
{
	SetLastError(needsSession && GetAuthUser().ID == 0 ? NotAuthenticated : OfflineError);
	return RequestFailure;
}

RequestStatus Client::Login(const std::string& username, const std::string& password, User& user)
{
	user.ID = 0;
	user.Username.clear();
	user.SessionID.clear();
	user.SessionKey.clear();
	return Offline(false);
}

std::vector<SaveInfo*>* Client::SearchSaves(int start, int count, const std::string& query, const std::string& sort,
	const std::string& category, int& resultCount)
{
	resultCount = 0;
	Offline(false);
	return new std::vector<SaveInfo*>();
}

SaveInfo* Client::GetSave(int saveID, int saveDate)
{
	Offline(false);
	return nullptr;
}

std::vector<SaveComment*>* Client::GetComments(int saveID, int start, int count)
{
	Offline(false);
	return new std::vector<SaveComment*>();
}

RequestStatus Client::AddComment(int saveID, const std::string& comment) { return Offline(true); }
RequestStatus Client::ReportSave(int saveID, const std::string& message) { return Offline(true); }
RequestStatus Client::DeleteSave(int saveID) { return Offline(true); }
RequestStatus Client::UnpublishSave(int saveID) { return Offline(true); }
RequestStatus Client::FavouriteSave(int saveID, bool favourite) { return Offline(true); }
RequestStatus Client::ExecVote(int saveID, int direction) { return Offline(true); }

std::list<std::string>* Client::AddTag(int saveID, const std::string& tag)
{
	Offline(true);
	return nullptr;
}

std::list<std::string>* Client::RemoveTag(int saveID, const std::string& tag)
{
	Offline(true);
	return nullptr;
}

std::vector<std::pair<std::string, int>>* Client::GetTags(int start, int count, const std::string& query, int& resultCount)
{
	resultCount = 0;
	Offline(false);
	return new std::vector<std::pair<std::string, int>>();
}

RequestStatus Client::UploadSave(SaveInfo& save)
{
	if (GetAuthUser().ID == 0)
		return Offline(true);
	if (!save.GetGameSave())
	{
		SetLastError("Empty game save");
		return RequestFailure;
	}
	return Offline(false);
}

unsigned char* Client::GetSaveDataRaw(int saveID, int saveDate, int& dataLength)
{
	dataLength = 0;
	Offline(false);
	return nullptr;
}

std::vector<unsigned char> Client::GetSaveData(int saveID, int saveDate)
{
	Offline(false);
	return {};
}

Thumbnail* Client::GetPreview(int saveID, int saveDate)
{
	std::vector<uint32_t> const blank(size_t(PreviewSize) * PreviewSize, 0);
	return new Thumbnail(saveID, saveDate, blank.data(), ui::Point(PreviewSize, PreviewSize));
}

Thumbnail* Client::GetThumbnail(int saveID, int saveDate)
{
	return nullptr;
}
