// fnm.getscript against the loopback server: names checked before any request, the
// prompts, and a script that runs only with a signature by the program's key.

#include <sodium.h>

#include <filesystem>
#include <fstream>

#include "ScriptFixture.h"
#include "client/UpdateSignature.h"
#include "client/http/Http.h"
#include "client/http/LoopbackServer.h"
#include "scripting/LuaWindow.h"

namespace
{
// The answer every prompt gets, and how many prompts came.
bool confirm = true;
int prompts = 0;

// Runs as the engine's frame loop while a prompt is open and plays the user: 13 is Enter, 27 is
// Escape. UnBreak comes last and lets the script call that opened the prompt go on.
void AnswerPrompt()
{
	ui::Engine& engine = ui::Engine::Ref();
	prompts++;
	engine.HandleKeyPress(confirm ? 13 : 27, 0, false, false, false);
	engine.Tick();
	engine.UnBreak();
}

// Points fnm.getscript at a loopback server and puts a fresh key in place of the program's own, so
// that a test can sign the scripts it publishes.
struct ScriptInstallTest : ScriptFixture
{
	std::unique_ptr<LoopbackServer> server;
	std::unique_ptr<Client> serverClient;
	unsigned char publicKey[crypto_sign_PUBLICKEYBYTES], secretKey[crypto_sign_SECRETKEYBYTES];

	void SetUp() override
	{
		ScriptFixture::SetUp();
		server = std::make_unique<LoopbackServer>();
		setenv("FENMOSS_SAVE_SERVER", server->Host().c_str(), 1);
		serverClient = std::make_unique<Client>(); // reads the setting; the model keeps its own
		luaapi::UseClient(serverClient.get());
		http_init(nullptr);
		ASSERT_EQ(sodium_init() >= 0, true);
		crypto_sign_keypair(publicKey, secretKey);
		update_signature_use_test_key(publicKey);
		ui::Engine::Ref().Begin(Graphics::WIDTH, Graphics::HEIGHT);
		ui::Engine::Ref().SetFrameLoop(AnswerPrompt);
		confirm = true;
		prompts = 0;
	}
	void TearDown() override
	{
		ui::Engine::Ref().SetFrameLoop(nullptr);
		update_signature_use_test_key(nullptr);
		// luaapi has to let go of serverClient before the object is destroyed, and the client goes
		// before the server it talks to.
		luaapi::UseClient(nullptr);
		serverClient.reset();
		server.reset();
		ScriptFixture::TearDown();
	}
	// Call it before the script asks for the download. Without sign the script itself is served
	// but its signature is not, which getscript has to treat as unsigned.
	void Publish(const std::string& script, bool sign)
	{
		const std::string query = "?Author=ann&Filename=hello";
		server->Serve("/GetScript.api" + query, 200, script);
		if (!sign)
			return;
		unsigned char signature[crypto_sign_BYTES];
		// The signature covers the exact bytes of the script. It is served raw with an explicit
		// length, since it may contain zero bytes.
		crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(script.data()), script.size(),
			secretKey);
		server->Serve("/GetScriptSignature.api" + query, 200,
			std::string(reinterpret_cast<char*>(signature), sizeof signature));
	}
};

TEST_F(ScriptInstallTest, NothingIsAskedOrSentForEmptyOrUnsafeNames)
{
	struct Case
	{
		const char* line;
		const char* error; // empty: returns quietly
	};
	// A name is refused for a slash, for '..' and for its length, 65 characters being too many.
	// The slash is tried in the author as well as in the file name.
	const Case cases[] = {
		{"fnm.getscript('', 'hello', 1)", ""},
		{"fnm.getscript('ann', '', 1)", ""},
		{"fnm.getscript('ann', '../evil', 1)", "Invalid script name"},
		{"fnm.getscript('a/b', 'hello', 1)", "Invalid script name"},
		{"fnm.getscript('ann', '..', 1)", "Invalid script name"},
		{"fnm.getscript(string.rep('a', 65), 'hello', 1)", "Invalid script name"},
	};
	for (const Case& c : cases)
	{
		std::string result = run(c.line);
		if (*c.error)
			EXPECT_NE(result.find(c.error), std::string::npos) << c.line << " -> " << result;
		else
			EXPECT_EQ(result, "") << c.line;
	}
	EXPECT_EQ(prompts, 0);
	EXPECT_EQ(server->Requests(), 0);
}

TEST_F(ScriptInstallTest, DecliningInstallSendsNothing)
{
	confirm = false;
	EXPECT_EQ(run("fnm.getscript('ann', 'hello', 1)"), "");
	EXPECT_EQ(prompts, 1);
	EXPECT_EQ(server->Requests(), 0);
	// The folder is not made either, so declining leaves no trace on disk.
	EXPECT_FALSE(std::filesystem::exists("Lua"));
}

TEST_F(ScriptInstallTest, AnUnsignedScriptIsSavedButNotRun)
{
	Publish("installed = 'yes'", false);
	EXPECT_NE(run("fnm.getscript('ann', 'hello', 1)").find("Script is not signed; saved but not run"),
		std::string::npos);
	EXPECT_TRUE(std::filesystem::exists("Lua/ann_hello.lua"));
	EXPECT_EQ(run("print(tostring(installed))"), "nil");
}

TEST_F(ScriptInstallTest, ASignedScriptRunsAndAFailedDownloadLeavesNoFile)
{
	Publish("installed = 'yes'", true);
	EXPECT_EQ(run("fnm.getscript('ann', 'hello', 1)"), "");
	EXPECT_EQ(run("print(installed)"), "yes");
	std::ifstream saved("Lua/ann_hello.lua");
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "installed = 'yes'");

	// Nothing was published for bob, so the download fails after the prompt has been accepted. No
	// file may be left behind, not even an empty one.
	EXPECT_NE(run("fnm.getscript('bob', 'gone', 1)").find("Not Found"), std::string::npos);
	EXPECT_FALSE(std::filesystem::exists("Lua/bob_gone.lua"));
}
}
