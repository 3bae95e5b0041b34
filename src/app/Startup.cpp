/*
 * Turns the command line into a map, settles the window and proxy settings from it and the stored
 * preferences, and opens a save named at start-up. parse_arguments comes first, since the other
 * steps work from its map; ApplyArguments lets an argument win over a preference and writes it
 * back. The two open functions turn standard exceptions into an error window, so a bad save does
 * not end the program.
 */
#include "app/Startup.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <exception>
#include <memory>
#include <stdexcept>

#include "client/Client.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "common/Format.h"
#include "dialogs/ErrorMessage.h"
#include "game/GameController.h"

ArgumentMap parse_arguments(int argc, char** argv)
{
	// Each key gets a default here, because the functions below read with at(), which throws on an
	// absent key.
	ArgumentMap arguments = {{"nohud", "false"}, {"sound", "false"}, {"kiosk", "false"}, {"scripts", "false"},
		{"scale", ""}, {"proxy", ""}, {"open", ""}, {"ddir", ""}, {"fmsave", ""}};
	for (int i = 1; i < argc; i++)
	{
		const char* a = argv[i];
		bool hasNext = i + 1 < argc;
		// The text after the colon is kept: "scale:2" stores "2". The strncmp tests accept longer
		// words with the same start, while strcmp wants the whole word.
		if (!std::strncmp(a, "scale:", 6))
			arguments["scale"] = a + 6;
		else if (!std::strncmp(a, "proxy:", 6))
			arguments["proxy"] = a + 6;
		else if (!std::strncmp(a, "nohud", 5))
			arguments["nohud"] = "true";
		else if (!std::strncmp(a, "kiosk", 5))
			arguments["kiosk"] = "true";
		else if (!std::strncmp(a, "sound", 5))
			arguments["sound"] = "true";
		else if (!std::strcmp(a, "scripts"))
			arguments["scripts"] = "true";
		else if (!std::strcmp(a, "open") && hasNext)
			arguments["open"] = argv[++i];
		else if (!std::strcmp(a, "ddir") && hasNext)
			arguments["ddir"] = argv[++i];
		else if (!std::strcmp(a, "fmsave"))
		{
			// A save link ends the command line.
			if (hasNext)
				arguments["fmsave"] = argv[i + 1];
			break;
		}
	}
	return arguments;
}

void EnterWorkingDirectory(const ArgumentMap& arguments)
{
	const std::string& ddir = arguments.at("ddir");
	if (!ddir.empty() && chdir(ddir.c_str()) != 0)
		std::perror(ddir.c_str());
}

StartupSettings ApplyArguments(const ArgumentMap& arguments, Client& client)
{
	StartupSettings settings;
	settings.scale = client.GetPrefInteger("Scale", 1);
	settings.fullscreen = client.GetPrefBool("Fullscreen", false);
	if (arguments.at("kiosk") == "true")
	{
		settings.fullscreen = true;
		client.SetPrefBool("Fullscreen", true);
	}
	if (const std::string& scale = arguments.at("scale"); !scale.empty())
	{
		settings.scale = format::string_to_number(scale);
		client.SetPrefInteger("Scale", settings.scale);
	}
	const std::string& proxy = arguments.at("proxy");
	if (proxy == "false")
	{
		// Stored as a boolean, which the string getter skips: later starts stay direct too.
		settings.proxy = "";
		client.SetPrefBool("Proxy", true);
	}
	else if (!proxy.empty())
	{
		settings.proxy = proxy;
		client.SetPrefString("Proxy", proxy);
	}
	else
		settings.proxy = client.GetPrefString("Proxy", "");
	// Checked after the preference was written: "scale:3" stays stored as 3 while this run uses 1.
	if (settings.scale != 1 && settings.scale != 2)
		settings.scale = 1;
	return settings;
}

void OpenStartupFile(GameController& controller, const std::string& path)
{
	try
	{
		if (!Client::FileExists(path))
		{
			new ErrorMessage("Error", "Could not open file");
			return;
		}
		std::vector<unsigned char> data = Client::ReadFile(path);
		if (data.empty())
		{
			new ErrorMessage("Error", "Could not read file");
			return;
		}
		// The SaveFile lives on the stack, so its address is good only during LoadSaveFile.
		SaveFile file(path);
		file.SetGameSave(new GameSave(data));
		controller.LoadSaveFile(&file);
	}
	catch (const std::exception& e)
	{
		new ErrorMessage("Error", std::string("Could not open save file:\n") + e.what());
	}
}

void OpenStartupLink(GameController& controller, Client& client, const std::string& link)
{
	const std::string prefix = "fmsave:";
	if (link.compare(0, prefix.size(), prefix) != 0)
		return;
	try
	{
		std::string idText = link.substr(prefix.size());
		// From "1234#x" this keeps "1234"; without a '#', find gives npos and the whole text
		// stays.
		idText = idText.substr(0, idText.find('#'));
		// The texts thrown here end in the handler below, which shows one fixed message for all of
		// them.
		if (idText.empty())
			throw std::runtime_error("No Save ID");
		int id = format::string_to_number(idText);
		if (!id)
			throw std::runtime_error("Invalid Save ID");
		std::unique_ptr<SaveInfo> info(client.GetSave(id, 0));
		std::vector<unsigned char> data = client.GetSaveData(id, 0);
		// Held by a unique_ptr until info is known to exist, so a throw in between frees it;
		// release then hands it to info.
		auto save = std::make_unique<GameSave>(data);
		if (!info)
			throw std::runtime_error("Could not load save");
		info->SetGameSave(save.release());
		controller.LoadSave(info.get());
	}
	catch (const std::exception&)
	{
		new ErrorMessage("Error", "Invalid save link");
	}
}
