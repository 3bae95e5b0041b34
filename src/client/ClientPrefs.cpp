// The preferences document of the Client: typed access by dotted paths, and the file
// "fenmoss.pref" it is read from and written to.

#include "client/Client.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "client/AtomicFile.h"
#include "client/SessionSeal.h"
#include "client/json/Reader.h"
#include "client/json/Writer.h"

namespace
{
// Holds the settings as one JSON tree in memory and gives typed access to it by paths such as
// "A.B". Getters walk the tree through GetPrefElement and turn its exceptions into defaults or
// empty arrays, while setters go through SetPrefElement, which creates the objects on the way.
// Changes reach the disk only with WritePrefs, which replaces the whole file, so ReadPrefs has to
// run first or the stored settings are lost. The signed-in user travels in the same tree under
// "User", with the session texts sealed.
const char PrefsFile[] = "fenmoss.pref";
const char UnreadablePrefsFile[] = "fenmoss.pref.bad";

std::string ToHex(uint32_t value)
{
	// Eight digits hold any 32-bit value, and the ninth place is for the terminator.
	char text[9];
	std::snprintf(text, sizeof text, "%x", unsigned(value));
	return text;
}

// Blanks, an optional "0x", then hexadecimal digits up to the first other character;
// empty text gives the fallback, text without a leading digit 0. A value too large for
// 32 bits reads as all ones.
uint32_t FromHex(const std::string& text, uint32_t fallback)
{
	if (text.empty())
		return fallback;
	size_t i = 0;
	while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
		i++;
	// A bare "0x" is skipped too and then reads as 0, since no digits follow.
	if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
		i += 2;
	uint64_t value = 0;
	for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); i++)
	{
		char const c = char(std::tolower(static_cast<unsigned char>(text[i])));
		// Clamping after each digit keeps the value at 32 bits, so the next multiplication by 16
		// cannot overflow the 64-bit type however long the text is.
		value = std::min<uint64_t>(value * 16 + uint64_t(c <= '9' ? c - '0' : c - 'a' + 10), 0xFFFFFFFFu);
	}
	return uint32_t(value);
}

template <typename Kind>
const Kind& Empty()
{
	// One shared object per kind lives until the program ends, so the references handed out by As
	// stay valid.
	static const Kind empty;
	return empty;
}

// The element read as the kind, or that kind's empty value.
template <typename Kind>
const Kind& As(const json::UnknownElement& element)
{
	return element.Is<Kind>() ? element.CastTo<Kind>() : Empty<Kind>();
}

std::string TextOf(const json::UnknownElement& element)
{
	return As<json::String>(element).Value();
}

// An element that is no array gives no items. Items keep their order and number, as the converter
// returns something even for one of the wrong kind.
template <typename Item, typename Convert>
std::vector<Item> ArrayOf(const json::UnknownElement& element, Convert convert)
{
	std::vector<Item> items;
	for (const json::UnknownElement& item : As<json::Array>(element))
		items.push_back(convert(item));
	return items;
}

template <typename Item, typename Convert>
json::Array ArrayFrom(const std::vector<Item>& items, Convert convert)
{
	json::Array array;
	// The item is taken by value because std::vector<bool> packs its elements and has no bool
	// objects that a plain reference could bind to.
	for (auto item : items)
		array.Insert(convert(item));
	return array;
}

const char* ElevationName(int elevation)
{
	// These names are what ElevationFromName reads back, so the two must change together.
	switch (elevation)
	{
	case User::ElevationAdmin: return "Admin";
	case User::ElevationModerator: return "Mod";
	default: return "None";
	}
}

int ElevationFromName(const std::string& name)
{
	if (name == "Admin")
		return User::ElevationAdmin;
	if (name == "Mod")
		return User::ElevationModerator;
	// An unknown or missing name gives the lowest rank, so a damaged entry never raises a user's
	// rights.
	return User::ElevationNone;
}

// A user with ID 0 stands for nobody signed in. That is the result when "User" is missing or is
// the Null that WritePrefs stores for a signed-out client.
User ReadUser(const json::Object& document)
{
	User user(0, "");
	auto found = document.Find("User");
	if (found == document.End() || !found->element.Is<json::Object>())
		return user;
	const json::Object& stored = found->element.CastTo<json::Object>();
	// The return type is spelled out so that the lambda gives a reference into the tree and not a
	// copy. A missing member becomes an empty element, which the conversions below read as empty
	// text or an empty number.
	auto member = [&](const char* name) -> const json::UnknownElement& {
		auto it = stored.Find(name);
		return it == stored.End() ? Empty<json::UnknownElement>() : it->element;
	};
	user.ID = int(As<json::Number>(member("ID")).Value());
	user.Username = TextOf(member("Username"));
	// Both session texts must be unsealed here because WritePrefs seals them before storing.
	user.SessionID = unseal_session_text(TextOf(member("SessionID")));
	user.SessionKey = unseal_session_text(TextOf(member("SessionKey")));
	user.Elevation = ElevationFromName(TextOf(member("Elevation")));
	return user;
}

bool ReadWholeFile(const char* path, std::string& text)
{
	// False means only that the file could not be opened; an empty file gives true with empty
	// text.
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return true;
}
}

std::vector<std::string> Client::SplitPrefPath(const std::string& path)
{
	std::vector<std::string> components;
	std::istringstream in(path);
	// Empty parts are dropped, so "A..B." gives the same two components as "A.B".
	for (std::string component; std::getline(in, component, '.');)
		if (!component.empty())
			components.push_back(component);
	return components;
}

json::UnknownElement Client::GetPrefElement(const std::string& path) const
{
	// Null means the walk is still at the root, which is an Object and not an UnknownElement and
	// so needs no cast in the first round.
	const json::UnknownElement* current = nullptr;
	const json::Object* object = &preferences;
	for (const std::string& component : SplitPrefPath(path))
	{
		if (current)
			object = &current->CastTo<json::Object>(); // throws when not an object
		current = &(*object)[component];              // throws when not a member
	}
	// A path without components gives a copy of the whole document.
	return current ? *current : json::UnknownElement(preferences);
}

void Client::SetPrefElementAtPath(json::UnknownElement& current, std::vector<std::string>::const_iterator component,
	std::vector<std::string>::const_iterator end, const json::UnknownElement& value)
{
	if (component == end)
	{
		current = value;
		return;
	}
	// Non-const member access replaces a value that is no object by an empty one.
	SetPrefElementAtPath(current[*component], std::next(component), end, value);
}

void Client::SetPrefElement(const std::string& path, const json::UnknownElement& value)
{
	std::vector<std::string> const components = SplitPrefPath(path);
	if (components.empty())
		return; // no member to store it in
	// The root is an Object, so the first component is resolved here and the recursion takes the
	// rest. For "A.B.C" it starts at the element "A", steps to "B" and then "C", and assigns
	// there.
	SetPrefElementAtPath(preferences[components.front()], std::next(components.begin()), components.end(), value);
}

bool Client::GetPrefBool(const std::string& path, bool defaultValue) const
{
	try
	{
		// The default is used only when the walk throws, because a member is missing or a step is
		// no object. An element that is there but of another kind gives the empty value of the
		// wanted kind instead.
		return As<json::Boolean>(GetPrefElement(path)).Value();
	}
	catch (const json::Exception&)
	{
		return defaultValue;
	}
}

double Client::GetPrefNumber(const std::string& path, double defaultValue) const
{
	try
	{
		return As<json::Number>(GetPrefElement(path)).Value();
	}
	catch (const json::Exception&)
	{
		return defaultValue;
	}
}

std::string Client::GetPrefString(const std::string& path, const std::string& defaultValue) const
{
	try
	{
		return TextOf(GetPrefElement(path));
	}
	catch (const json::Exception&)
	{
		return defaultValue;
	}
}

int Client::GetPrefInteger(const std::string& path, int defaultValue) const
{
	// The sign survives the trip through unsigned: -1 is stored as "ffffffff" and comes back as
	// -1.
	return int(GetPrefUInteger(path, unsigned(defaultValue)));
}

unsigned int Client::GetPrefUInteger(const std::string& path, unsigned int defaultValue) const
{
	// The default goes in as hexadecimal text so that a missing path parses back to it: 26 becomes
	// "1a" and then 26 again. It is passed a second time as the fallback for an element whose text
	// is empty or that is no string.
	return FromHex(GetPrefString(path, ToHex(defaultValue)), defaultValue);
}

namespace
{
// The member pointer is formed inside the Client's own methods, so this free function needs no
// access to GetPrefElement itself. A path that cannot be walked gives an empty array.
template <typename Item, typename Convert>
std::vector<Item> PrefArray(const Client& client, const std::string& path, json::UnknownElement (Client::*get)(const std::string&) const,
	Convert convert)
{
	try
	{
		return ArrayOf<Item>((client.*get)(path), convert);
	}
	catch (const json::Exception&)
	{
		return {};
	}
}
}

std::vector<bool> Client::GetPrefBoolArray(const std::string& path) const
{
	return PrefArray<bool>(*this, path, &Client::GetPrefElement,
		[](const json::UnknownElement& e) { return As<json::Boolean>(e).Value(); });
}

std::vector<double> Client::GetPrefNumberArray(const std::string& path) const
{
	return PrefArray<double>(*this, path, &Client::GetPrefElement,
		[](const json::UnknownElement& e) { return As<json::Number>(e).Value(); });
}

std::vector<std::string> Client::GetPrefStringArray(const std::string& path) const
{
	return PrefArray<std::string>(*this, path, &Client::GetPrefElement, TextOf);
}

std::vector<int> Client::GetPrefIntegerArray(const std::string& path) const
{
	// Items are hexadecimal text as in the single integers, and one that is empty or no string
	// counts as 0.
	return PrefArray<int>(*this, path, &Client::GetPrefElement,
		[](const json::UnknownElement& e) { return int(FromHex(TextOf(e), 0)); });
}

std::vector<unsigned int> Client::GetPrefUIntegerArray(const std::string& path) const
{
	return PrefArray<unsigned int>(*this, path, &Client::GetPrefElement,
		[](const json::UnknownElement& e) { return unsigned(FromHex(TextOf(e), 0)); });
}

void Client::SetPrefBool(const std::string& path, bool value) { SetPrefElement(path, json::Boolean(value)); }
void Client::SetPrefNumber(const std::string& path, double value) { SetPrefElement(path, json::Number(value)); }
void Client::SetPrefString(const std::string& path, const std::string& value) { SetPrefElement(path, json::String(value)); }
// Integers must be stored as strings: GetPrefInteger reads text, so a JSON number at the path
// would look empty and give the default.
void Client::SetPrefInteger(const std::string& path, int value) { SetPrefElement(path, json::String(ToHex(uint32_t(value)))); }
void Client::SetPrefUInteger(const std::string& path, unsigned int value) { SetPrefElement(path, json::String(ToHex(value))); }

void Client::SetPrefBoolArray(const std::string& path, const std::vector<bool>& value)
{
	SetPrefElement(path, ArrayFrom(value, [](bool v) { return json::Boolean(v); }));
}

void Client::SetPrefNumberArray(const std::string& path, const std::vector<double>& value)
{
	SetPrefElement(path, ArrayFrom(value, [](double v) { return json::Number(v); }));
}

void Client::SetPrefStringArray(const std::string& path, const std::vector<std::string>& value)
{
	SetPrefElement(path, ArrayFrom(value, [](const std::string& v) { return json::String(v); }));
}

void Client::SetPrefIntegerArray(const std::string& path, const std::vector<int>& value)
{
	SetPrefElement(path, ArrayFrom(value, [](int v) { return json::String(ToHex(uint32_t(v))); }));
}

void Client::SetPrefUIntegerArray(const std::string& path, const std::vector<unsigned int>& value)
{
	SetPrefElement(path, ArrayFrom(value, [](unsigned int v) { return json::String(ToHex(v)); }));
}

void Client::ReadPrefs()
{
	std::string text;
	// A missing or empty file leaves the preferences and the session user as they were.
	if (!ReadWholeFile(PrefsFile, text) || text.empty())
		return;
	try
	{
		json::Reader::Read(preferences, text);
	}
	catch (const json::Exception& e)
	{
		std::fprintf(stderr, "Error: Could not read data from prefs: %s\n", e.what());
		// The raw text is kept in memory so that WritePrefs can save it under the other name
		// before it replaces the file. The session user stays untouched on this path.
		unreadablePrefs = text;
		preferencesUnreadable = true;
		return;
	}
	authUser = ReadUser(preferences);
}

void Client::WritePrefs()
{
	// Works on one copy, so the fields stored below belong to the same user even if the session
	// changes meanwhile.
	User const user = GetAuthUser();
	// When nobody is signed in, Null overwrites the stored user, so an earlier session is not
	// restored at the next start.
	if (user.ID)
	{
		json::UnknownElement& stored = preferences["User"];
		stored["ID"] = json::Number(user.ID);
		stored["SessionID"] = json::String(seal_session_text(user.SessionID));
		stored["SessionKey"] = json::String(seal_session_text(user.SessionKey));
		stored["Username"] = json::String(user.Username);
		stored["Elevation"] = json::String(ElevationName(user.Elevation));
	}
	else
		preferences["User"] = json::Null();

	// The text is complete before a file is touched, so an exception while it is composed leaves
	// the old file as it was.
	std::ostringstream out;
	json::Writer::Write(preferences, out);
	std::string const text = out.str();
	// A file that did not parse is kept aside before it is replaced, so hand-edited
	// settings are never lost without trace.
	if (preferencesUnreadable &&
		write_file_atomically(UnreadablePrefsFile, unreadablePrefs.data(), unreadablePrefs.size(), 0600))
	{
		// Cleared only once the copy is on disk; otherwise the text stays in memory for the next
		// call to try again.
		preferencesUnreadable = false;
		unreadablePrefs.clear();
	}
	// While the flag still stands, the unreadable original is not replaced and the new settings
	// stay in memory only. Mode 0600 limits the file to its owner, as it holds session data.
	if (!preferencesUnreadable)
		write_file_atomically(PrefsFile, text.data(), text.size(), 0600);
}
