/*
 * Tests how Client keeps its preferences in fenmoss.pref, a JSON file in the current folder.
 * Starting a Client reads the file, the getters and setters work on dotted paths in memory, and
 * WritePrefs or Shutdown puts the result back on disk. The tests therefore write a file, start a
 * Client, change or query it, shut it down and compare the text or start a second Client on it.
 * They share the folder helpers of TempFolder and depend on Shutdown coming before the file is
 * read.
 */
#include "client/Client.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "TempFolder.h"

namespace
{
class Preferences : public TempFolder
{
protected:
	// A Client started in the test's folder, as the program starts it.
	static std::unique_ptr<Client> Start(const std::string& prefsText = std::string())
	{
		// Without text an existing file is left alone, so a second Start in the same test reads
		// what the previous Client wrote.
		if (!prefsText.empty())
			Write("fenmoss.pref", prefsText);
		return std::make_unique<Client>();
	}

	static unsigned Mode(const char* path)
	{
		struct stat info;
		// Returns 0 when the file is missing, which differs from the modes the tests expect and so
		// fails the comparison.
		return stat(path, &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
	}
};
}

// Integers are kept as strings of hexadecimal digits. Parsing skips leading blanks and an 0x
// prefix and stops at the first other character: "12zz" gives 0x12 = 18 and "zz" gives 0. The
// default is used only when the member is not a string or the string is empty.
TEST_F(Preferences, IntegersAreHexadecimalText)
{
	struct Case
	{
		const char* stored; // the "Scale" member as it stands in the file
		int read;           // GetPrefInteger("Scale", 1)
	};
	const Case cases[] = {
		{"2", 1},          // a number is another type: the default
		{"\"2\"", 2},
		{"\"zz\"", 0},
		{"\"12zz\"", 18},
		{"\"\"", 1},
		{"\" 0x1F\"", 31},
		{"\"ffffffff\"", -1},
		{"\"123456789\"", -1}, // more than 32 bits: all ones
		{"true", 1},
	};
	for (const Case& c : cases)
	{
		auto client = Start(std::string("{\"Scale\" : ") + c.stored + "}");
		EXPECT_EQ(client->GetPrefInteger("Scale", 1), c.read) << c.stored;
	}
	auto client = Start();
	client->SetPrefInteger("Simulation.EdgeMode", 255);
	EXPECT_EQ(client->GetPrefString("Simulation.EdgeMode", ""), "ff");
	client->SetPrefInteger("Simulation.EdgeMode", -1);
	// Negative numbers are written as their 32-bit pattern, so -1 becomes eight f digits and reads
	// back as -1.
	EXPECT_EQ(client->GetPrefString("Simulation.EdgeMode", ""), "ffffffff");
	EXPECT_EQ(client->GetPrefInteger("Simulation.EdgeMode", 0), -1);
	client->SetPrefUInteger("Renderer.ColourMode", 0xff000000u);
	EXPECT_EQ(client->GetPrefUInteger("Renderer.ColourMode", 0), 0xff000000u);
	EXPECT_EQ(client->GetPrefUInteger("Renderer.Missing", 7), 7u);
}

// Here a value that exists with the wrong type yields an empty string, 0 or false, not the
// caller's default; the default is only for missing paths. Integers differ, as the test above
// shows.
TEST_F(Preferences, OtherTypesReadAsEmptyValues)
{
	auto client = Start("{\"Proxy\" : true, \"n\" : \"1\", \"b\" : 1, \"list\" : [1, \"a\", true], \"o\" : {\"x\" : 1}}");
	EXPECT_EQ(client->GetPrefString("Proxy", "default"), "");
	EXPECT_EQ(client->GetPrefNumber("n", 5), 0);
	EXPECT_FALSE(client->GetPrefBool("b", true));
	EXPECT_EQ(client->GetPrefNumberArray("list"), (std::vector<double>{1, 0, 0}));
	EXPECT_EQ(client->GetPrefStringArray("list"), (std::vector<std::string>{"", "a", ""}));
	EXPECT_EQ(client->GetPrefBoolArray("list"), (std::vector<bool>{false, false, true}));
	// Array elements are converted one by one and keep their places: "a" is hexadecimal 10, while
	// the number 1 and true are no strings and become 0.
	EXPECT_EQ(client->GetPrefIntegerArray("list"), (std::vector<int>{0, 10, 0}));
	EXPECT_TRUE(client->GetPrefStringArray("o").empty());
	// Missing paths, including a path through a value that is no object.
	EXPECT_EQ(client->GetPrefString("missing", "d"), "d");
	EXPECT_EQ(client->GetPrefString("n.deeper", "d"), "d");
	EXPECT_TRUE(client->GetPrefBool("o.y", true));
	EXPECT_EQ(client->GetPrefNumber("..o..x.", 0), 1); // empty components are dropped
	EXPECT_TRUE(client->GetPrefUIntegerArray("missing").empty());
}

TEST_F(Preferences, SettersNestAndReplace)
{
	auto client = Start("{\"version\" : \"old\"}");
	// "version" holds a string at this point; setting a path below it replaces the string with an
	// object.
	client->SetPrefBool("version.update", true);
	EXPECT_TRUE(client->GetPrefBool("version.update", false));
	client->SetPrefStringArray("Console.History", {"a", "b"});
	client->SetPrefUIntegerArray("Renderer.RenderModes", {0x98000000u, 1});
	client->SetPrefIntegerArray("i", {-1, 16});
	client->SetPrefBoolArray("bools", {true, false});
	client->SetPrefNumberArray("numbers", {0.5});
	client->SetPrefString("", "nowhere"); // a path without components stores nothing
	EXPECT_EQ(client->GetPrefStringArray("Console.History"), (std::vector<std::string>{"a", "b"}));
	EXPECT_EQ(client->GetPrefUIntegerArray("Renderer.RenderModes"), (std::vector<unsigned>{0x98000000u, 1}));
	EXPECT_EQ(client->GetPrefIntegerArray("i"), (std::vector<int>{-1, 16}));
	EXPECT_EQ(client->GetPrefBoolArray("bools"), (std::vector<bool>{true, false}));
	EXPECT_EQ(client->GetPrefNumberArray("numbers"), (std::vector<double>{0.5}));
	client->Shutdown();
	// Members stand in the order in which they were first set, and "version" keeps its place
	// although its value was replaced. "User" comes last and is null, because nobody is signed in.
	EXPECT_EQ(Read("fenmoss.pref"), "{\n"
									"\t\"version\" : {\n"
									"\t\t\"update\" : true\n"
									"\t},\n"
									"\t\"Console\" : {\n"
									"\t\t\"History\" : [\n"
									"\t\t\t\"a\",\n"
									"\t\t\t\"b\"\n"
									"\t\t]\n"
									"\t},\n"
									"\t\"Renderer\" : {\n"
									"\t\t\"RenderModes\" : [\n"
									"\t\t\t\"98000000\",\n"
									"\t\t\t\"1\"\n"
									"\t\t]\n"
									"\t},\n"
									"\t\"i\" : [\n"
									"\t\t\"ffffffff\",\n"
									"\t\t\"10\"\n"
									"\t],\n"
									"\t\"bools\" : [\n"
									"\t\ttrue,\n"
									"\t\tfalse\n"
									"\t],\n"
									"\t\"numbers\" : [\n"
									"\t\t0.5\n"
									"\t],\n"
									"\t\"User\" : null\n"
									"}");
}

// Compares a whole first run, from a folder without a preference file to shutdown, byte for byte
// with a stored file. A change in member order, indentation or escaping shows up here.
TEST_F(Preferences, FirstRunWritesTheGoldenFile)
{
	auto client = Start();
	EXPECT_EQ(client->GetPrefInteger("Scale", 1), 1);
	client->Initialise("");
	// What the game model and the console model store on their way out.
	client->SetPrefUInteger("Renderer.ColourMode", 0);
	client->SetPrefUIntegerArray("Renderer.DisplayModes", {});
	client->SetPrefUIntegerArray("Renderer.RenderModes", {0x98000000u, 0x00008000u, 0x00000001u});
	client->SetPrefBool("Renderer.GravityField", false);
	client->SetPrefBool("Renderer.Decorations", true);
	client->SetPrefInteger("Simulation.EdgeMode", 0);
	client->SetPrefInteger("Decoration.Red", 200);
	client->SetPrefInteger("Decoration.Green", 100);
	client->SetPrefInteger("Decoration.Blue", 50);
	client->SetPrefInteger("Decoration.Alpha", 255);
	client->SetPrefStringArray("Console.History", {"print(1 + 1)", "say \"hi\"\\"});
	client->Shutdown();
	client.reset();
	EXPECT_EQ(Read("fenmoss.pref"), Read(FENMOSS_TEST_DATA "/first-run.pref"));
	// Only the owner may read or write the file.
	EXPECT_EQ(Mode("fenmoss.pref"), 0600u);

	// It reads back whole, and with CR LF line ends it reads back the same.
	auto again = Start();
	EXPECT_EQ(again->GetPrefUIntegerArray("Renderer.RenderModes").size(), 3u);
	std::string crlf;
	for (char c : Read("fenmoss.pref"))
		crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
	auto fromCrlf = Start(crlf);
	EXPECT_EQ(fromCrlf->GetPrefStringArray("Console.History"), again->GetPrefStringArray("Console.History"));
	fromCrlf->Shutdown();
	// Input with CR LF is written out with plain line feeds again, so the result equals the stored
	// file.
	EXPECT_EQ(Read("fenmoss.pref"), Read(FENMOSS_TEST_DATA "/first-run.pref"));
}

// A file that cannot be parsed is reported, moved into the name with .bad and followed by a fresh
// valid one at shutdown. Members read before the fault are kept, but the user is not: the second
// case holds ID 5 and still starts signed out.
TEST_F(Preferences, UnreadableFileIsReportedAndKeptAside)
{
	struct Case
	{
		const char* text;
		bool keepsFirst; // the member "First" read before the fault survives
	};
	const Case cases[] = {
		{"[\"First\", 1]", false},
		{"{\"First\" : \"2\", \"User\" : {\"ID\" : 5}, oops}", true},
	};
	for (const Case& c : cases)
	{
		// Removes the copy from the previous case, which could otherwise hide that this one made
		// none.
		std::remove("fenmoss.pref.bad");
		testing::internal::CaptureStderr();
		auto client = Start(c.text);
		std::string const errors = testing::internal::GetCapturedStderr();
		// rfind with position 0 can match only at the start, so this is a prefix check; the rest
		// of the message is left open.
		EXPECT_EQ(errors.rfind("Error: Could not read data from prefs: ", 0), 0u) << errors;
		EXPECT_EQ(errors.back(), '\n');
		EXPECT_EQ(client->GetAuthUser().ID, 0);
		EXPECT_EQ(client->GetPrefInteger("First", 0), c.keepsFirst ? 2 : 0);
		client->Shutdown();
		EXPECT_EQ(Read("fenmoss.pref.bad"), c.text);
		EXPECT_EQ(Read("fenmoss.pref").front(), '{');
	}
}

// The session id and key must not appear as plain text in the preference file, yet a second Client
// in the same folder has to recover them. It can do so through session.key, which lives outside
// the preference file and is readable by its owner alone.
TEST_F(Preferences, SessionIsStoredSealedAndReadBack)
{
	auto client = Start();
	User user(5, "name\"with quote");
	user.SessionID = "session-id-123";
	user.SessionKey = "session-key-456";
	user.Elevation = User::ElevationModerator;
	client->SetAuthUser(user);
	client->Shutdown();
	std::string const file = Read("fenmoss.pref");
	EXPECT_EQ(file.find("session-id-123"), std::string::npos);
	EXPECT_EQ(file.find("session-key-456"), std::string::npos);
	EXPECT_NE(file.find("\"Elevation\" : \"Mod\""), std::string::npos);
	EXPECT_NE(file.find("\"Username\" : \"name\\\"with quote\""), std::string::npos);
	EXPECT_EQ(Mode("home/config/fenmoss/session.key"), 0600u);

	auto again = Start();
	User const back = again->GetAuthUser();
	EXPECT_EQ(back.ID, 5);
	EXPECT_EQ(back.Username, user.Username);
	EXPECT_EQ(back.SessionID, user.SessionID);
	EXPECT_EQ(back.SessionKey, user.SessionKey);
	EXPECT_EQ(back.Elevation, User::ElevationModerator);

	// Signing out: "User" becomes null.
	again->SetAuthUser(User(0, ""));
	again->Shutdown();
	EXPECT_NE(Read("fenmoss.pref").find("\"User\" : null"), std::string::npos);
}

// Unsealed session values from older files are still accepted. A sealed value that cannot be
// opened gives an empty session id but keeps the user's ID. The ID must be a number, and 7.9 is
// cut to 7; elevation names are case-sensitive, so "admin" grants nothing.
TEST_F(Preferences, OlderFilesAndOtherKeys)
{
	struct Case
	{
		const char* user;  // the "User" member in the file
		int id;
		const char* sessionID;
		int elevation;
	};
	const Case cases[] = {
		{"{\"ID\" : 7, \"SessionID\" : \"plain\", \"SessionKey\" : \"k\", \"Username\" : \"u\", \"Elevation\" : \"Admin\"}",
			7, "plain", User::ElevationAdmin},
		{"{\"ID\" : 7.9, \"SessionID\" : \"sealed:AAAA\", \"Elevation\" : \"admin\"}", 7, "", User::ElevationNone},
		{"{\"ID\" : \"7\", \"SessionID\" : 3}", 0, "", User::ElevationNone},
		{"null", 0, "", User::ElevationNone},
	};
	for (const Case& c : cases)
	{
		auto client = Start(std::string("{\"User\" : ") + c.user + "}");
		User const user = client->GetAuthUser();
		EXPECT_EQ(user.ID, c.id) << c.user;
		EXPECT_EQ(user.SessionID, c.sessionID) << c.user;
		EXPECT_EQ(user.Elevation, c.elevation) << c.user;
	}
}

// A write that fails, from a full disk or a folder without write permission, must leave the
// previous file complete.
TEST_F(Preferences, FailedWriteKeepsTheOldFile)
{
	std::string const old = "{\n\t\"Scale\" : \"2\"\n}";
	auto client = Start(old);
	// Makes the new contents much longer than the old, so a partial write over the old file would
	// be noticed.
	client->SetPrefStringArray("Console.History", std::vector<std::string>(100, "a long line of history"));
	{
		// The block limits the simulated full disk to this one write; it ends when the object goes
		// out of scope.
		FullDisk full(16);
		client->WritePrefs();
	}
	EXPECT_EQ(Read("fenmoss.pref"), old);
	if (geteuid() != 0) // permissions do not bind root
	{
		// Without write permission on the folder no new file can be created in it. The permission
		// is restored before the checks, so that the folder can be used and removed again.
		chmod(".", 0500);
		client->WritePrefs();
		chmod(".", 0700);
		EXPECT_EQ(Read("fenmoss.pref"), old);
	}
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1); // no temporary left
}
