// The save-server requests: one blocking HTTP exchange each, judged by its answer.

#include "client/Client.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "client/GameSave.h"
#include "client/SaveComment.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"
#include "client/http/Http.h"
#include "client/http/HttpForm.h"
#include "client/http/Md5.h"
#include "client/json/Read.h"
#include "client/json/Reader.h"
#include "common/Format.h"

// Turns calls such as login, search, comment, vote and upload into HTTP requests and their answers
// into objects or a status. A typical request opens a RequestScope, builds its path and form
// fields, lets Exchange do the transfer and the session check, and then reads the body as JSON or
// as plain text beginning with "OK". Failures on the way go to SetLastError, which collects them
// for the running request until the scope ends and publishes the text. Saves' raw data comes from
// a separate static server and bypasses Exchange. Objects returned by pointer belong to the
// caller.
struct Client::FormField
{
	const char* name;  // "name", or "name:file name" for a file part
	std::string value; // bytes
};

namespace
{
const char NotAuthenticated[] = "Not authenticated";
const char CouldNotRead[] = "Could not read response";
constexpr int PreviewSize = 128;

struct FreeBody
{
	// The HTTP functions hand over a C buffer, which must go back through free and not delete.
	void operator()(char* body) const { std::free(body); }
};
using Body = std::unique_ptr<char, FreeBody>;

std::string Number(int value)
{
	return std::to_string(value);
}

// The part of a static-server path that names the save's version: "_" and the date
// unless it is the latest.
std::string SaveName(int saveID, int saveDate)
{
	// Save 12 with date 0 gives "12", and with date 99 it gives "12_99". The parentheses are
	// needed because + binds tighter than the conditional.
	return Number(saveID) + (saveDate ? "_" + Number(saveDate) : "");
}

json::Object ReadObject(const std::string& body)
{
	json::Object object;
	// Throws json::Exception when the text does not parse, so callers keep this inside their try
	// block.
	json::Reader::Read(object, body);
	return object;
}

std::list<std::string> ReadTexts(const json::Array& array)
{
	std::list<std::string> texts;
	// An item that is no string throws, so the caller rejects the whole answer and not just that
	// item.
	for (const json::UnknownElement& element : array)
		texts.push_back(element.CastTo<json::String>().Value());
	return texts;
}

bool BeginsWithOK(const std::string& body)
{
	// A body shorter than two characters compares unequal, so an empty answer counts as a refusal.
	return body.compare(0, 2, "OK") == 0;
}
}

// The last error is one text for every thread, because callers read it on another
// thread than the one that ran the request (a search worker, an upload task). A
// request writes it once, under the lock, when it ends (empty on success): requests
// running meanwhile on other threads cannot clear it while it is under way; only one
// that ends between its end and its caller's read replaces it.
namespace
{
thread_local std::string* requestError = nullptr; // the running request's error on this thread
}

// Create one at the start of a request, as a local variable. While it lives, SetLastError on this
// thread writes to its own text; its destructor then publishes that text, on early returns and
// exceptions too. Scopes may nest, and the inner one hands its result, even an empty one, to the
// outer.
class Client::RequestScope
{
public:
	explicit RequestScope(Client& client) : client(client), outer(requestError) { requestError = &error; }
	~RequestScope()
	{
		// The outer target must be restored first. Otherwise SetLastError would write the text
		// back into this dying object and the error would never be published.
		requestError = outer;
		client.SetLastError(error);
	}
	// A copy would publish the error a second time and restore a stale target.
	RequestScope(const RequestScope&) = delete;
	RequestScope& operator=(const RequestScope&) = delete;

private:
	Client& client;
	std::string error;
	std::string* outer;
};

void Client::SetLastError(const std::string& text)
{
	// No lock is needed here, since the text belongs to a scope on this very thread.
	if (requestError)
	{
		*requestError = text;
		return;
	}
	// The mutex is not recursive, so neither this branch nor the end of an outermost RequestScope
	// may be reached with sessionLock held.
	std::lock_guard<std::mutex> guard(sessionLock);
	lastError = text;
}

// Returns true only for status 200 with an answer. Otherwise the error is set and the body stays
// as the caller passed it.
bool Client::Exchange(const std::string& path, Session session, const User& user, const std::vector<FormField>* form,
	std::string& body)
{
	// A request that needs a session fails before anything is sent.
	if (session == Session::Required && user.ID == 0)
	{
		SetLastError(NotAuthenticated);
		return false;
	}
	// With IfSignedIn a guest's request still goes out, just without the session.
	bool const sendSession = session != Session::Never && user.ID != 0;
	std::string const url = "http://" + saveServer + path;
	// Needs a variable of its own because id points into its buffer during the HTTP call.
	std::string const userID = Number(user.ID);
	const char* id = sendSession ? userID.c_str() : nullptr;
	const char* sessionID = sendSession ? user.SessionID.c_str() : nullptr;
	int status = 0, length = 0;
	Body answer;
	if (form)
	{
		// Three parallel arrays in the form the C function takes. The pointers refer to the
		// caller's form, which outlives the call, and the name list ends with a null pointer.
		std::vector<const char*> names, values;
		std::vector<int> lengths;
		for (const FormField& field : *form)
		{
			names.push_back(field.name);
			values.push_back(field.value.data());
			// Lengths are passed explicitly because a value such as save data may contain zero
			// bytes.
			lengths.push_back(int(field.value.size()));
		}
		names.push_back(nullptr);
		answer.reset(http_multipart_post(url.c_str(), names.data(), values.data(), lengths.data(), id, nullptr,
			sessionID, &status, &length));
	}
	else if (sendSession)
		answer.reset(http_auth_get(url.c_str(), id, nullptr, sessionID, &status, &length));
	else
		answer.reset(http_simple_get(url.c_str(), &status, &length));
	if (status != 200 || !answer)
	{
		SetLastError(http_status_text(status));
		return false;
	}
	// Uses the reported length and not the terminator, so zero bytes in the answer survive.
	body.assign(answer.get(), size_t(length));
	return true;
}

RequestStatus Client::Login(const std::string& username, const std::string& password, User& user)
{
	// The user is emptied before anything can fail, so after a failed login the caller holds ID 0
	// and no old session.
	user.ID = 0;
	user.Username.clear();
	user.SessionID.clear();
	user.SessionKey.clear();
	RequestScope scope(*this);
	// The server knows the user by this hash; the password goes nowhere else.
	char passwordHash[33], loginHash[33];
	// The hash sent is the MD5 of the name, "-" and the password's own MD5 in hexadecimal. Each
	// buffer takes 32 digits and the terminator.
	md5_hex(passwordHash, password.data(), int(password.size()));
	std::string const joined = username + "-" + passwordHash;
	md5_hex(loginHash, joined.data(), int(joined.size()));
	std::vector<FormField> const form = {{"Username", username}, {"Hash", loginHash}};
	std::string body;
	if (!Exchange("/Login.json", Session::Never, User(0, ""), &form, body))
		return RequestFailure;
	try
	{
		json::Object const answer = ReadObject(body);
		if (json::IntMember(answer, "Status") != 1)
		{
			SetLastError(json::TextMember(answer, "Error"));
			return RequestFailure;
		}
		// The members are read into locals first, so an exception halfway cannot leave the user
		// partly filled.
		int const id = json::IntMember(answer, "UserID");
		std::string const sessionID = json::TextMember(answer, "SessionID");
		std::string const sessionKey = json::TextMember(answer, "SessionKey");
		std::string const elevation = json::TextMember(answer, "Elevation");
		user.ID = id;
		user.Username = username;
		user.SessionID = sessionID;
		user.SessionKey = sessionKey;
		user.Elevation = elevation == "Admin" ? User::ElevationAdmin
			: elevation == "Mod"              ? User::ElevationModerator
											  : User::ElevationNone;
		return RequestOk;
	}
	catch (const json::Exception&)
	{
		SetLastError("Server responded with crap");
		return RequestFailure;
	}
}

// The list is never null: after a failed exchange it is empty, the count is 0 and the last error
// tells why. If the answer turns out malformed halfway, the saves read so far stay in the list.
std::vector<SaveInfo*>* Client::SearchSaves(int start, int count, const std::string& query, const std::string& sort,
	const std::string& category, int& resultCount)
{
	RequestScope scope(*this);
	resultCount = 0;
	auto* saves = new std::vector<SaveInfo*>();
	std::string path = "/Browse.json?Start=" + Number(start) + "&Count=" + Number(count);
	if (!query.empty() || !sort.empty())
	{
		path += "&Search_Query=";
		if (!query.empty())
			path += format::url_encode(query);
		// Only "date" adds a sort term. The query "sand" sorted by date becomes the encoded query,
		// "%20" and the encoded "sort:date"; the blank is written already encoded because it joins
		// two encoded parts.
		if (sort == "date")
			path += (query.empty() ? "" : "%20") + format::url_encode("sort:") + format::url_encode(sort);
	}
	if (!category.empty())
		path += "&Category=" + format::url_encode(category);
	std::string body;
	if (!Exchange(path, Session::IfSignedIn, GetAuthUser(), nullptr, body))
		return saves;
	try
	{
		json::Object const answer = ReadObject(body);
		resultCount = json::IntMember(answer, "Count");
		for (const json::UnknownElement& element : json::ArrayMember(answer, "Saves"))
		{
			const json::Object& save = element;
			// The unique_ptr owns the save until it is complete, so an exception from a member
			// read or a setter frees it.
			auto info = std::make_unique<SaveInfo>(json::IntMember(save, "ID"), json::IntMember(save, "Date"),
				json::IntMember(save, "ScoreUp"), json::IntMember(save, "ScoreDown"),
				json::TextMember(save, "Username"), json::TextMember(save, "Name"));
			info->SetVersion(json::IntMember(save, "Version"));
			info->SetPublished(json::BoolMember(save, "Published"));
			saves->push_back(info.release());
		}
	}
	catch (const json::Exception&)
	{
		SetLastError(CouldNotRead);
	}
	return saves;
}

SaveInfo* Client::GetSave(int saveID, int saveDate)
{
	RequestScope scope(*this);
	std::string path = "/Browse/View.json?ID=" + Number(saveID);
	// Date 0 asks for the latest version, so the parameter is left out.
	if (saveDate)
		path += "&Date=" + Number(saveDate);
	std::string body;
	if (!Exchange(path, Session::IfSignedIn, GetAuthUser(), nullptr, body))
		return nullptr;
	try
	{
		json::Object const answer = ReadObject(body);
		// A failure while the answer is read gives null and never a half-filled save.
		auto info = std::make_unique<SaveInfo>(json::IntMember(answer, "ID"), json::IntMember(answer, "Date"),
			json::IntMember(answer, "ScoreUp"), json::IntMember(answer, "ScoreDown"),
			json::IntMember(answer, "ScoreMine"), json::TextMember(answer, "Username"),
			json::TextMember(answer, "Name"), json::TextMember(answer, "Description"),
			json::BoolMember(answer, "Published"), ReadTexts(json::ArrayMember(answer, "Tags")));
		info->Favourite = json::BoolMember(answer, "Favourite");
		info->Comments = json::IntMember(answer, "Comments");
		info->Views = json::IntMember(answer, "Views");
		info->SetVersion(json::IntMember(answer, "Version"));
		return info.release();
	}
	catch (const json::Exception&)
	{
		SetLastError(CouldNotRead);
		return nullptr;
	}
}

std::vector<SaveComment*>* Client::GetComments(int saveID, int start, int count)
{
	RequestScope scope(*this);
	auto* comments = new std::vector<SaveComment*>();
	std::string const path =
		"/Browse/Comments.json?ID=" + Number(saveID) + "&Start=" + Number(start) + "&Count=" + Number(count);
	std::string body;
	// With Session::Never nothing of the user is sent, so guests and signed-in users make the same
	// request.
	if (!Exchange(path, Session::Never, GetAuthUser(), nullptr, body))
		return comments;
	try
	{
		// The top level of this answer is an array, so ReadObject does not fit here.
		json::Array answer;
		json::Reader::Read(answer, body);
		for (const json::UnknownElement& element : answer)
		{
			const json::Object& comment = element;
			comments->push_back(new SaveComment(json::IntMember(comment, "UserID"),
				json::TextMember(comment, "FormattedUsername"), json::TextMember(comment, "Text")));
		}
	}
	catch (const json::Exception&)
	{
		SetLastError(CouldNotRead);
	}
	return comments;
}

// The prefix must already contain a "?" parameter, because "&Key=" follows directly.
// FavouriteSave(7, false) gives "/Browse/Favourite.json?ID=7", then the key, then "&Mode=Remove".
RequestStatus Client::StatusRequest(const std::string& prefix, const std::string& suffix,
	const std::vector<FormField>* form, bool reportError)
{
	RequestScope scope(*this);
	// The key in the path and the session in Exchange come from the same copy, so they match even
	// if another thread changes the user.
	User const user = GetAuthUser();
	std::string body;
	if (!Exchange(prefix + "&Key=" + user.SessionKey + suffix, Session::Required, user, form, body))
		return RequestFailure;
	try
	{
		json::Object const answer = ReadObject(body);
		if (json::IntMember(answer, "Status") == 1)
			return RequestOk;
		// Without reportError a refusal by the server returns RequestFailure with an empty last
		// error. Transport and parse errors are reported in either case.
		if (reportError)
			SetLastError(json::TextMember(answer, "Error"));
	}
	catch (const json::Exception&)
	{
		SetLastError(CouldNotRead);
	}
	return RequestFailure;
}

RequestStatus Client::AddComment(int saveID, const std::string& comment)
{
	std::vector<FormField> const form = {{"Comment", comment}};
	return StatusRequest("/Browse/Comments.json?ID=" + Number(saveID), "", &form, true);
}

RequestStatus Client::ReportSave(int saveID, const std::string& message)
{
	std::vector<FormField> const form = {{"Reason", message}};
	return StatusRequest("/Browse/Report.json?ID=" + Number(saveID), "", &form, true);
}

RequestStatus Client::DeleteSave(int saveID)
{
	// Differs from UnpublishSave only in the mode sent.
	return StatusRequest("/Browse/Delete.json?ID=" + Number(saveID) + "&Mode=Delete", "", nullptr, false);
}

RequestStatus Client::UnpublishSave(int saveID)
{
	return StatusRequest("/Browse/Delete.json?ID=" + Number(saveID) + "&Mode=Unpublish", "", nullptr, false);
}

RequestStatus Client::FavouriteSave(int saveID, bool favourite)
{
	return StatusRequest("/Browse/Favourite.json?ID=" + Number(saveID), favourite ? "" : "&Mode=Remove", nullptr, true);
}

std::list<std::string>* Client::TagRequest(const char* op, int saveID, const std::string& tag)
{
	// Shared by AddTag and RemoveTag, which differ in the operation. The result is the tag list
	// from the server's answer, or null with the last error set.
	RequestScope scope(*this);
	User const user = GetAuthUser();
	std::string const path = std::string("/Browse/EditTag.json?Op=") + op + "&ID=" + Number(saveID) +
		"&Tag=" + format::url_encode(tag) + "&Key=" + user.SessionKey;
	std::string body;
	if (!Exchange(path, Session::Required, user, nullptr, body))
		return nullptr;
	try
	{
		json::Object const answer = ReadObject(body);
		// Only 0 is a refusal here, whereas StatusRequest accepts nothing but 1.
		if (json::IntMember(answer, "Status") == 0)
		{
			SetLastError(json::TextMember(answer, "Error"));
			return nullptr;
		}
		return new std::list<std::string>(ReadTexts(json::ArrayMember(answer, "Tags")));
	}
	catch (const json::Exception&)
	{
		SetLastError(CouldNotRead);
		return nullptr;
	}
}

std::list<std::string>* Client::AddTag(int saveID, const std::string& tag)
{
	return TagRequest("add", saveID, tag);
}

std::list<std::string>* Client::RemoveTag(int saveID, const std::string& tag)
{
	return TagRequest("delete", saveID, tag);
}

std::vector<std::pair<std::string, int>>* Client::GetTags(int start, int count, const std::string& query, int& resultCount)
{
	RequestScope scope(*this);
	// Set before the exchange so that a failure leaves 0 beside the empty list.
	resultCount = 0;
	auto* tags = new std::vector<std::pair<std::string, int>>();
	std::string path = "/Browse/Tags.json?Start=" + Number(start) + "&Count=" + Number(count);
	if (!query.empty())
		path += "&Search_Query=" + format::url_encode(query);
	std::string body;
	if (!Exchange(path, Session::Never, GetAuthUser(), nullptr, body))
		return tags;
	try
	{
		json::Object const answer = ReadObject(body);
		// This is the server's own figure and may differ from the number of tags returned.
		resultCount = json::IntMember(answer, "TagTotal");
		for (const json::UnknownElement& element : json::ArrayMember(answer, "Tags"))
		{
			const json::Object& tag = element;
			tags->emplace_back(json::TextMember(tag, "Tag"), json::IntMember(tag, "Count"));
		}
	}
	catch (const json::Exception&)
	{
		SetLastError(CouldNotRead);
	}
	return tags;
}

RequestStatus Client::ExecVote(int saveID, int direction)
{
	RequestScope scope(*this);
	// Only 1 votes up; any other direction, 0 included, is sent as "Down".
	std::vector<FormField> const form = {{"ID", Number(saveID)}, {"Action", direction == 1 ? "Up" : "Down"}};
	std::string body;
	if (!Exchange("/Vote.api", Session::Required, GetAuthUser(), &form, body))
		return RequestFailure;
	if (BeginsWithOK(body))
		return RequestOk;
	// The answer is plain text, so whatever does not begin with "OK" is shown as the error.
	SetLastError(body);
	return RequestFailure;
}

RequestStatus Client::UploadSave(SaveInfo& save)
{
	RequestScope scope(*this);
	User const user = GetAuthUser();
	// Checked ahead of Exchange's own test so that a signed-out attempt neither packs the data nor
	// touches the save's ID.
	if (user.ID == 0)
	{
		SetLastError(NotAuthenticated);
		return RequestFailure;
	}
	if (!save.GetGameSave())
	{
		SetLastError("Empty game save");
		return RequestFailure;
	}
	// From here on the ID is 0 until the server assigns one, so a save whose upload fails does not
	// keep its former ID.
	save.SetID(0);
	std::vector<uint8_t> const data = save.GetGameSave()->ToBytes();
	if (data.empty())
	{
		SetLastError("Cannot upload game save");
		return RequestFailure;
	}
	// The colon in "Data:save.bin" makes that field a file part. The string holds the raw bytes,
	// and Exchange passes its size along.
	std::vector<FormField> const form = {{"Name", save.GetName()}, {"Description", save.GetDescription()},
		{"Data:save.bin", std::string(data.begin(), data.end())},
		{"Publish", save.GetPublished() ? "Public" : "Private"}};
	std::string body;
	if (!Exchange("/Save.api", Session::Required, user, &form, body))
		return RequestFailure;
	if (!BeginsWithOK(body))
	{
		SetLastError(body);
		return RequestFailure;
	}
	// "OK", one separating character, then the new id in decimal.
	int id = 0;
	// "OK 1234" has seven characters, and cutting off three leaves "1234". A bare "OK" keeps the
	// ID at 0 and counts as a failure below.
	if (body.size() > 3)
		id = format::string_to_number(body.substr(3));
	if (id == 0)
	{
		SetLastError("Server did not return Save ID");
		return RequestFailure;
	}
	save.SetID(id);
	return RequestOk;
}

// The caller owns the buffer and must release it with free. A failure returns null with length 0
// and sets no error text, so the last error ends up empty.
unsigned char* Client::GetSaveDataRaw(int saveID, int saveDate, int& dataLength)
{
	RequestScope scope(*this);
	std::string const url = "http://" + staticServer + "/" + SaveName(saveID, saveDate) + ".cps";
	int status = 0;
	dataLength = 0;
	Body body(http_simple_get(url.c_str(), &status, &dataLength));
	if (status != 200 || !body)
	{
		// The HTTP call may have stored the length of an error page, so it is reset.
		dataLength = 0;
		return nullptr;
	}
	return reinterpret_cast<unsigned char*>(body.release());
}

std::vector<unsigned char> Client::GetSaveData(int saveID, int saveDate)
{
	int length = 0;
	// Frees the C buffer after the copy, and also if building the vector throws.
	std::unique_ptr<unsigned char, decltype(&std::free)> data(GetSaveDataRaw(saveID, saveDate, length), &std::free);
	if (!data)
		return {};
	// An empty result can mean a failed download or an empty answer.
	return std::vector<unsigned char>(data.get(), data.get() + length);
}

Thumbnail* Client::GetPreview(int saveID, int saveDate)
{
	// One 32-bit value per pixel, so 128 by 128 gives 16384 zeros.
	std::vector<uint32_t> const blank(size_t(PreviewSize) * PreviewSize, 0);
	return new Thumbnail(saveID, saveDate, blank.data(), ui::Point(PreviewSize, PreviewSize));
}

Thumbnail* Client::GetThumbnail(int saveID, int saveDate)
{
	return nullptr;
}
