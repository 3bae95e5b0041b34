// fnm.getscript: installs a script published on the save server.

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "client/Client.h"
#include "client/UpdateSignature.h"
#include "client/http/Http.h"
#include "common/Format.h"
#include "dialogs/ConfirmPrompt.h"
#include "scripting/LuaApi.h"
#include "scripting/LuaWindow.h"

namespace
{
Client* scriptClient = nullptr; // null: the program's Client

// Author and file name become part of a path: only plain names of 1 to 64 characters.
bool PlainName(const std::string& name)
{
	if (name.empty() || name.size() > 64)
		return false;
	// The loop variable is unsigned because isalnum is undefined for negative char values. Dots
	// and slashes are refused, so a name cannot lead out of the Lua directory.
	for (unsigned char c : name)
		if (!std::isalnum(c) && c != '_' && c != '-')
			return false;
	return true;
}

// The buffer is released with free, not delete; a null data pointer means the request returned
// nothing.
struct Body
{
	std::unique_ptr<char, decltype(&std::free)> data{nullptr, &std::free};
	int status = 0;
	int length = 0;
};

Body Get(const std::string& url)
{
	Body b;
	b.data.reset(http_simple_get(url.c_str(), &b.status, &b.length));
	return b;
}
}

void luaapi::UseClient(Client* client)
{
	// The pointer is borrowed: GetScript uses it on later calls, so the object must live until
	// another one, or null, is set here.
	scriptClient = client;
}

int GetScript(lua_State* L)
{
	std::string author = luaL_optstring(L, 1, ""), filename = luaL_optstring(L, 2, "");
	bool run = luaL_optinteger(L, 3, 0) != 0;
	// Empty names end the call quietly, while malformed ones raise an error. Nothing is fetched
	// until the user has agreed.
	if (author.empty() || filename.empty())
		return 0;
	if (!PlainName(author) || !PlainName(filename))
		return luaL_error(L, "Invalid script name");
	if (!ConfirmPrompt::Blocking("Do you want to install script?", filename, "Install"))
		return 0;

	std::string query = "?Author=" + format::url_encode(author) + "&Filename=" + format::url_encode(filename);
	std::string server = "http://" + (scriptClient ? *scriptClient : Client::Instance()).SaveServer();
	std::string script, error;
	{
		// The inner scope frees the response before the error below leaves the function.
		Body answer = Get(server + "/GetScript.api" + query);
		if (!answer.data)
			error = "Server did not return data.";
		else if (answer.status != 200)
			error = http_status_text(answer.status);
		else
			script.assign(answer.data.get(), size_t(answer.length));
	}
	if (!error.empty())
		return luaL_error(L, "%s", error.c_str());

	// The result is ignored because the directory usually exists already; a real failure shows up
	// when the file is opened.
	mkdir("Lua", 0755);
	// Author bob and file name test give Lua/bob_test.lua.
	std::string path = "Lua/" + author + "_" + filename + ".lua";
	if (Client::FileExists(path) && !ConfirmPrompt::Blocking("File already exists, overwrite?", path, "Overwrite"))
		return 0;
	bool written = false;
	if (FILE* f = std::fopen(path.c_str(), "wb"))
	{
		written = std::fwrite(script.data(), 1, script.size(), f) == script.size();
		// fclose stands first so that it runs even after a short write; it can also report an
		// error from flushing the last data.
		written = std::fclose(f) == 0 && written;
	}
	if (!written)
	{
		std::remove(path.c_str());
		return luaL_error(L, "Unable to write to file");
	}
	if (!run)
		return 0;

	// The server's answer carries nothing to trust it by: the script runs only with a
	// detached signature by the program's key, fetched beside it.
	bool signedByUs = false;
	{
		// The signature is checked against the bytes in memory, the same ones just written.
		Body signature = Get(server + "/GetScriptSignature.api" + query);
		signedByUs = signature.data && signature.status == 200 &&
			update_signature_valid(reinterpret_cast<const unsigned char*>(script.data()), script.size(),
				reinterpret_cast<const unsigned char*>(signature.data.get()), size_t(signature.length));
	}
	if (!signedByUs)
		return luaL_error(L, "Script is not signed; saved but not run");
	lua_getglobal(L, "dofile");
	lua_pushstring(L, path.c_str());
	// An error inside the script stops here: its message is popped and the caller gets no sign of
	// it.
	if (lua_pcall(L, 1, 0, 0))
		lua_pop(L, 1);
	return 0;
}
