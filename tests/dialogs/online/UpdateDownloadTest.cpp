/*
 * Runs the self-update against the loopback server and checks that the program file is either
 * replaced as a whole or left as it was. A test serves an image and a signature, Run drives the
 * download task to its end, and Started takes the place of launching the new program and records
 * what it would have run. SetUp points the updater at a throwaway program and a fresh test key.
 * Both settings are global, so TearDown takes them back.
 */
#include "OnlineFixture.h"
#include "Polling.h"

#include "client/Client.h"
#include "client/UpdateSignature.h"
#include "common/OpenUri.h"
#include "common/UpdateHandOver.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/TaskWindow.h"
#include "dialogs/UpdateDownload.h"
#include "ui/Label.h"

#include <bzlib.h>
#include <fstream>
#include <iterator>
#include <sodium.h>
#include <sys/stat.h>

namespace
{
const std::string NewProgram = "#!/bin/sh\necho the new version\n";
const std::string OldProgram = "the program as it runs";

std::string Compress(const std::string& content)
{
	// The spare 1024 bytes are needed because bzip2 output can be longer than a short input. The
	// length holds the capacity going in and the compressed size coming out.
	std::string out(content.size() + 1024, '\0');
	unsigned int length = unsigned(out.size());
	EXPECT_EQ(BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(content.data()), unsigned(content.size()), 9, 0, 0), BZ_OK);
	out.resize(length);
	return out;
}

// "BuTT", the declared size (little-endian) and the compressed content.
std::string Image(const std::string& content, uint32_t declared)
{
	// The declared size is a separate argument so that tests can make it disagree with the
	// content. It is written lowest byte first: 300, or 0x12C, becomes 2C 01 00 00.
	std::string image = "BuTT";
	for (int i = 0; i < 4; ++i)
		image += char((declared >> (8 * i)) & 0xff);
	return image + Compress(content);
}

std::string Image(const std::string& content) { return Image(content, uint32_t(content.size())); }

std::string ReadText(const std::filesystem::path& path)
{
	// A missing file reads as an empty string, which differs from both program texts, so
	// comparisons with them still fail.
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the stand-in for execv saw when the new program was started.
struct Started
{
	// Static, because the updater is handed a plain function with no object to keep results in.
	// The values outlast a test, and SetUp clears the path and the answer.
	static inline std::string path, content;
	static inline bool updatePending = false;
	static inline int answer = 0;
	static int Start(const std::string& p)
	{
		path = p;
		// Read at the moment of the start, so it shows what was in place then even if the old
		// program is put back afterwards.
		content = ReadText(p);
		updatePending = Client().GetPrefBool("version.update", false); // as the file on disk says
		return answer;
	}
};

struct UpdateTest : OnlineDialogTest
{
	unsigned char publicKey[crypto_sign_PUBLICKEYBYTES], secretKey[crypto_sign_SECRETKEYBYTES];
	std::filesystem::path program;

	void SetUp() override
	{
		OnlineDialogTest::SetUp();
		// sodium_init returns 1 when the library is already initialised, as in every test after
		// the first, so only a negative result is a failure.
		ASSERT_GE(sodium_init(), 0);
		crypto_sign_keypair(publicKey, secretKey);
		update_signature_use_test_key(publicKey);
		// The program is alone in its own folder, which lets ExpectProgramUntouched find leftovers
		// by counting entries.
		std::filesystem::create_directory(folder / "bin");
		program = folder / "bin" / "fenmoss";
		std::ofstream(program) << OldProgram;
		update_set_program_for_tests(program.string(), Started::Start);
		Started::path.clear();
		Started::answer = 0;
		Client::Instance().SetPrefBool("version.update", false);
	}
	void TearDown() override
	{
		// Undone while the fixture's key and folder still exist, so the updater does not go on
		// referring to them.
		update_set_program_for_tests("", nullptr);
		update_signature_use_test_key(nullptr);
		OnlineDialogTest::TearDown();
	}

	std::string Sign(const std::string& content, const unsigned char* key)
	{
		// A detached signature has a fixed length, so the buffer is sized in advance and no length
		// is asked for.
		std::string signature(crypto_sign_BYTES, '\0');
		crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
			reinterpret_cast<const unsigned char*>(content.data()), content.size(), key);
		return signature;
	}
	void Offer(const std::string& image, const std::string& content)
	{
		// The signature covers the uncompressed program and not the image, so the two are passed
		// separately.
		server->Serve("/Update/fenmoss", 200, image);
		server->Serve("/Update/fenmoss.sig", 200, Sign(content, secretKey));
	}
	// Runs the download to its end; the error it reported ("" on success).
	std::string Run(const std::string& file = "/Update/fenmoss")
	{
		UpdateDownloadTask task(UpdateDownloadTask::UpdateUrl(server->Host(), file), nullptr);
		EXPECT_EQ(task.Start(), 0);
		PollUntil([&] { return task.GetDone(); }, [&] { task.Poll(); }, std::chrono::milliseconds(2));
		// The polling is bounded and may give up, so the end is checked again before the result is
		// read.
		EXPECT_TRUE(task.GetDone());
		// Success and an error text exclude each other: a failure without a reason, or a success
		// with one, fails here.
		EXPECT_EQ(task.GetSuccess(), task.GetError().empty());
		return task.GetError();
	}
	// Nothing was written over the program, beside it or under its update name.
	void ExpectProgramUntouched()
	{
		EXPECT_EQ(ReadText(program), OldProgram);
		// A count of one means that neither a new file nor a renamed old program was left beside
		// it.
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "bin"), {}), 1);
		EXPECT_TRUE(Started::path.empty());
		EXPECT_FALSE(Client::Instance().GetPrefBool("version.update", false));
	}
};

TEST_F(UpdateTest, BadAnswersAreRefusedWithTheirReason)
{
	const std::string corrupted = "Downloaded update is corrupted\n";
	const std::string content = "x" + std::string(3000, 'y');
	// The first body is 4 + 11 = 15 bytes long. The declared size 0xffffffff is reported as a
	// signed number, hence -1, and the next is one byte over 256 MiB. Declaring one byte less than
	// the content makes bzip2 run out of output space (-8), and data that is no bzip2 stream gives
	// -5.
	struct Case
	{
		std::string body;
		int status;
		std::string error;
	} cases[] = {
		{"BuTT" + std::string(11, '\0'), 200, corrupted + "Unsufficient data, got 15 bytes"},
		{"BUTT" + std::string(20, '\0'), 200, corrupted + "Invalid update format"},
		{Image(content, 0xffffffffu), 200, corrupted + "Unable to allocate -1 bytes of memory for decompression"},
		{Image(content, 256u * 1024 * 1024 + 1), 200,
			corrupted + "Unable to allocate 268435457 bytes of memory for decompression"},
		{Image(content, uint32_t(content.size() - 1)), 200, corrupted + "Unable to decompress update: -8"},
		{"BuTT" + std::string("\x10\0\0\0", 4) + std::string(20, 'z'), 200, corrupted + "Unable to decompress update: -5"},
		{"gone", 404, "Could not download update"},
	};
	for (const Case& c : cases)
	{
		// No signature is served, as each refusal is expected to name a fault in the answer
		// itself.
		server->Serve("/Update/fenmoss", c.status, c.body);
		EXPECT_EQ(Run(), c.error) << c.body.size();
		ExpectProgramUntouched();
	}
}

TEST_F(UpdateTest, OnlyAnImageSignedByTheKeyIsInstalled)
{
	const std::string image = Image(NewProgram);
	unsigned char otherPublic[crypto_sign_PUBLICKEYBYTES], otherSecret[crypto_sign_SECRETKEYBYTES];
	crypto_sign_keypair(otherPublic, otherSecret);
	// The image is good in every case and only the signature varies. The last one is cut to 63 of
	// its 64 bytes.
	struct Case
	{
		const char* what;
		int status;
		std::string signature;
	} cases[] = {
		{"no signature", 404, ""},
		{"another key's", 200, Sign(NewProgram, otherSecret)},
		{"of other content", 200, Sign(NewProgram + " ", secretKey)},
		{"cut short", 200, Sign(NewProgram, secretKey).substr(0, 63)},
	};
	for (const Case& c : cases)
	{
		server->Serve("/Update/fenmoss", 200, image);
		server->Serve("/Update/fenmoss.sig", c.status, c.signature);
		EXPECT_EQ(Run(), "Update signature is not valid") << c.what;
		ExpectProgramUntouched();
	}
	// The built-in key signed none of these.
	update_signature_use_test_key(nullptr);
	Offer(image, NewProgram);
	EXPECT_EQ(Run(), "Update signature is not valid");
	ExpectProgramUntouched();
}

TEST_F(UpdateTest, SignedImageReplacesTheProgramAfterThePreferencesSayUpdated)
{
	// A larger declared size is fine: the program is the stream's true content.
	Offer(Image(NewProgram, uint32_t(NewProgram.size() + 100)), NewProgram);
	EXPECT_EQ(Run(), "");
	EXPECT_EQ(Started::path, program.string());
	EXPECT_EQ(Started::content, NewProgram);
	// Started reads the preference from disk during the start, so it must have been saved before
	// the new program was launched.
	EXPECT_TRUE(Started::updatePending);
	EXPECT_EQ(ReadText(program), NewProgram);
	// The file was first written without execute permission, so the update has to set it.
	EXPECT_NE(std::filesystem::status(program).permissions() & std::filesystem::perms::owner_exec,
		std::filesystem::perms::none);
	// The old program is kept under the update name, which is what makes it possible to put it
	// back when the start fails.
	EXPECT_EQ(ReadText(update_file_name(program.string())), OldProgram);
	// The next run removes the old program.
	EXPECT_EQ(cleanup_update(), 0);
	EXPECT_FALSE(std::filesystem::exists(update_file_name(program.string())));
}

TEST_F(UpdateTest, ChunkedAnswerWithoutLengthStillInstalls)
{
	// Set before Run, so that it is in force when the download asks. The install must not depend
	// on knowing the length of the answer beforehand.
	server->Next("chunked-ext");
	Offer(Image(NewProgram), NewProgram);
	EXPECT_EQ(Run(), "");
	EXPECT_EQ(ReadText(program), NewProgram);
}

TEST_F(UpdateTest, FailedStartPutsTheOldProgramBack)
{
	// Anything but 0 from Started counts as a start that failed.
	Started::answer = 1;
	Offer(Image(NewProgram), NewProgram);
	EXPECT_EQ(Run(), "Update failed - try downloading a new version.");
	// The new program was already in place when the start was tried, so the old content checked
	// below is the result of putting it back.
	EXPECT_EQ(Started::content, NewProgram);
	// A start was attempted here, while ExpectProgramUntouched requires an empty path, so the
	// record is cleared first.
	Started::path.clear();
	ExpectProgramUntouched();
}

TEST_F(UpdateTest, LocationMustBeAPathOnTheSaveServer)
{
	const std::string host = server->Host();
	EXPECT_EQ(UpdateDownloadTask::UpdateUrl(host, "/Update/fenmoss"), "http://" + host + "/Update/fenmoss");
	// The location is joined directly to the host, so it has to begin with a single slash. An "@"
	// could turn the host into the user part of the address, a double slash could name another
	// host, and control characters could break up the request. Each of these yields an empty
	// address.
	for (const char* file : {"", "Update", "@evil.example/x", "/x@evil.example", "//evil.example/x", "/a//b",
			 "/a\r\nHost: evil", "/a\tb", "/a\x7f"})
		EXPECT_EQ(UpdateDownloadTask::UpdateUrl(host, file), "") << file;
	EXPECT_EQ(Run("//evil.example/x"), "Invalid update location");
	// The bad location is turned down before any connection is made.
	EXPECT_EQ(server->Requests(), 0);
	ExpectProgramUntouched();
}

TEST_F(UpdateTest, FailureAsksToVisitTheDownloadPageAndEndsTheProgram)
{
	for (const char* answer : {"cancel", "okay"})
	{
		std::vector<std::string> opened;
		// The launcher holds a reference to this round's list, so it is removed at the end of the
		// round, before the list goes out of scope.
		fenmoss::SetUriLauncher([&](const std::string& uri) { opened.push_back(uri); });
		engine.Begin(629, 424); // running again
		server->Serve("/Update/fenmoss", 404, "");
		UpdateInfo info(85, 0, 250, "/Update/fenmoss", UpdateInfo::Stable);
		UpdateActivity* activity = new UpdateActivity(server->Host(), info);
		EXPECT_EQ(engine.GetWindow(), activity->GetWindow());
		ASSERT_TRUE(TickUntil([&] { return dynamic_cast<ConfirmPrompt*>(engine.GetWindow()) != nullptr; }));
		ui::Window* prompt = engine.GetWindow();
		EXPECT_EQ(static_cast<ui::Label*>(prompt->GetComponent(0))->GetText(), "Autoupdate failed");
		EXPECT_EQ(static_cast<ui::Label*>(prompt->GetComponent(1))->GetText(),
			"Please visit the website to download a newer version.\nError: Could not download update");
		Answer(prompt, answer, 2);
		engine.Tick();
		// Both answers end the program; "okay" differs only in opening the download page first.
		EXPECT_FALSE(engine.Running());
		EXPECT_EQ(engine.GetWindow(), nullptr) << answer;
		EXPECT_EQ(opened, std::string(answer) == "okay" ? std::vector<std::string>{"http://" + server->Host() + "/Download.html"}
														: std::vector<std::string>{});
		fenmoss::SetUriLauncher({});
	}
}

TEST_F(UpdateTest, CleanupRemovesTheOldProgramOrGivesUp)
{
	const std::string old = update_file_name(program.string());
	EXPECT_EQ(cleanup_update(), 0); // none there: at once
	std::ofstream(old) << OldProgram;
	EXPECT_EQ(finish_update(), 0);
	EXPECT_FALSE(std::filesystem::exists(old));
	// A folder under the name cannot be unlinked: every try fails.
	std::filesystem::create_directories(std::filesystem::path(old) / "busy");
	// A short pause keeps the failing retries quick. The setting is global, so it is put back
	// below for the tests that follow.
	update_set_retry_pause_for_tests(1);
	EXPECT_EQ(cleanup_update(), 1);
	update_set_retry_pause_for_tests(500);
}

// Needs no fixture, as only names are worked out and no file is touched. The stem keeps its case,
// so "SIM.EXE" becomes "SIM_update.exe", with the suffix in lower case.
TEST(UpdateFileName, ExeSuffixIsReplacedInAnyCaseElseAppended)
{
	EXPECT_EQ(update_file_name("/opt/game/sim.exe"), "/opt/game/sim_update.exe");
	EXPECT_EQ(update_file_name("/opt/game/SIM.EXE"), "/opt/game/SIM_update.exe");
	EXPECT_EQ(update_file_name("/opt/game/fenmoss"), "/opt/game/fenmoss_update.exe");
}
}
