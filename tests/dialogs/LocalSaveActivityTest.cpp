/*
 * Drives the dialog that saves a world into the Saves folder, covering its layout, accepted and
 * refused names, overwriting, a failed write and the preview picture. Open builds the dialog over
 * a fresh world, keys and clicks reach it through the engine, and TickWhileSaving runs frames
 * until the compression is over. What the dialog reports lands in the saved list through SavedLog,
 * while the files are read back from disk. A save is not finished when the key press returns, so
 * its results may be checked only after the ticking.
 */
#include "SaveDialogFixture.h"
#include "client/TempFolder.h"

#include "client/SaveFile.h"
#include "client/Thumbnail.h"
#include "dialogs/ConfirmPrompt.h"
#include "dialogs/DialogueCallbacks.h"
#include "dialogs/ErrorMessage.h"
#include "dialogs/LocalSaveActivity.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

#include <memory>

namespace
{
// Records what the dialog reported.
struct SavedLog : FileSavedCallback
{
	// Not owned: it points at the fixture's list, so the entries can still be read after the
	// dialog has closed.
	std::vector<std::pair<std::string, std::string>>* saved; // display name, file name
	explicit SavedLog(std::vector<std::pair<std::string, std::string>>* saved) : saved(saved) {}
	// Both names are stored as strings during the call, so the list never depends on how long the
	// file lives.
	void FileSaved(SaveFile* file) override { saved->emplace_back(file->GetDisplayName(), file->GetFileName()); }
};

struct LocalSaveTest : SaveDialogTest
{
	std::vector<std::pair<std::string, std::string>> saved;

	// The dialog for a whole world named name, as the game screen opens it.
	LocalSaveActivity* Open(const std::string& name = "")
	{
		// This local ends when Open returns while the dialog lives on, so a dialog that kept a
		// reference to it would read a dead object.
		SaveFile file(name);
		file.SetGameSave(new GameSave(153, 96));
		return new LocalSaveActivity(file, new SavedLog(&saved));
	}
	// Ticks while the dialog on top compresses its save, as the frame loop would
	// (bounded, so a fault fails instead of hanging).
	void TickWhileSaving()
	{
		// At one millisecond or more a round this waits at least five seconds. Running out is
		// silent here; the caller's own expectations then fail.
		for (int i = 0; i < 5000; ++i)
		{
			// Looked up anew in each round, because a finished save closes and deletes the dialog
			// and a kept pointer would dangle. An error message on top also makes the cast null
			// and ends the wait.
			auto* d = dynamic_cast<LocalSaveActivity*>(engine.GetWindow());
			if (!d || !d->Saving())
				return;
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			engine.Tick();
		}
	}
	// The cast is unchecked, so component 1 must be a label, as it is in the error and
	// confirmation windows.
	std::string MessageOf(ui::Window* w) { return static_cast<ui::Label*>(w->GetComponent(1))->GetText(); }
	std::string TitleOf(ui::Window* w) { return static_cast<ui::Label*>(w->GetComponent(0))->GetText(); }
};

TEST_F(LocalSaveTest, LayoutOfTheDialog)
{
	LocalSaveActivity* d = Open("world");
	EXPECT_EQ(engine.GetWindow(), d);
	EXPECT_EQ(d->Size, ui::Point(220, 200));
	// Centred with integer division: 409 / 2 gives x 204 and 224 / 2 gives y 112.
	EXPECT_EQ(d->Position, ui::Point((629 - 220) / 2, (424 - 200) / 2));
	EXPECT_EQ(TitleOf(d), "Save to computer:");
	EXPECT_EQ(d->GetFilenameField()->GetText(), "world");
	EXPECT_EQ(Pos(d, 1), ui::Point(8, 25));
	EXPECT_EQ(Size(d, 1), ui::Point(204, 16));
	EXPECT_EQ(ButtonText(d, 2), "Cancel");
	// The buttons share one column: "Cancel" covers x 0-144 and "Save" x 144-219. Both end at the
	// bottom edge, 184 + 16 = 200.
	EXPECT_EQ(Pos(d, 2), ui::Point(0, 184));
	EXPECT_EQ(Size(d, 2), ui::Point(145, 16));
	EXPECT_EQ(ButtonText(d, 3), "Save");
	EXPECT_EQ(Pos(d, 3), ui::Point(144, 184));
	EXPECT_EQ(Size(d, 3), ui::Point(76, 16));
}

TEST_F(LocalSaveTest, TypedNameIsWrittenIntoSavesAndReported)
{
	struct Case
	{
		const char* typed;
		const char* path;
		const char* shown;
	};
	const Case cases[] = {
		{"a", "Saves/a.cps", "a"},
		{"x.cps", "Saves/x.cps", "x"}, // not given a second extension
		{"my world", "Saves/my world.cps", "my world"},
	};
	for (const auto& c : cases)
	{
		// The list gathers over the whole test, so it is emptied for the count of one below to
		// hold in each case.
		saved.clear();
		Open();
		Type(c.typed);
		Key(13);
		TickWhileSaving();
		EXPECT_EQ(engine.GetWindow(), under) << c.typed; // closed and deleted
		ASSERT_EQ(saved.size(), 1u) << c.typed;
		EXPECT_EQ(saved[0], std::make_pair(std::string(c.shown), std::string(c.path)));
		const std::string bytes = Read(c.path);
		// Leaves the test on a truncated file, before its bytes are cut up and parsed.
		ASSERT_GE(bytes.size(), 12u) << c.typed;
		EXPECT_EQ(bytes.substr(0, 4), "OPS1");
		GameSave back(std::vector<unsigned char>(bytes.begin(), bytes.end())); // parses
		EXPECT_EQ(back.cellsWide, 153);
	}
	EXPECT_FALSE(std::filesystem::exists("Saves/x.cps.cps"));
}

TEST_F(LocalSaveTest, RefusedNamesShowAnErrorAndKeepTheDialog)
{
	struct Case
	{
		std::string name;
		const char* message;
	};
	const Case cases[] = {
		{"", "You must specify a filename."},
		{".", "That name cannot be used for a file."},
		{"..", "That name cannot be used for a file."},
		{"../up", "A filename cannot contain \"/\" or control characters."},
		{"a/b", "A filename cannot contain \"/\" or control characters."},
		{std::string("bell\x07"), "A filename cannot contain \"/\" or control characters."},
	};
	for (const auto& c : cases)
	{
		LocalSaveActivity* d = Open();
		// Set directly instead of typed, so the control character reaches the dialog's check
		// without passing through key handling.
		d->GetFilenameField()->SetText(c.name);
		Click(d, 3); // "Save"
		ui::Window* error = engine.GetWindow();
		ASSERT_NE(error, d) << c.name;
		EXPECT_EQ(TitleOf(error), "Error");
		EXPECT_EQ(MessageOf(error), c.message) << c.name;
		Key(13); // dismissed: the dialog is back, name unchanged
		EXPECT_EQ(engine.GetWindow(), d);
		EXPECT_EQ(d->GetFilenameField()->GetText(), c.name);
		Key(27);
		EXPECT_EQ(engine.GetWindow(), under);
	}
	EXPECT_TRUE(saved.empty());
	// Passes when the folder is missing or empty. The order matters, since is_empty throws for a
	// path that does not exist.
	EXPECT_FALSE(std::filesystem::exists("Saves") && !std::filesystem::is_empty("Saves"));
	// "../up" taken from inside Saves would have landed here, in the working folder.
	EXPECT_FALSE(std::filesystem::exists("up.cps"));
}

TEST_F(LocalSaveTest, ExistingFileAsksBeforeOverwriting)
{
	Write("Saves/a.cps", {'o', 'l', 'd'});
	LocalSaveActivity* d = Open("a");
	Key(13);
	ui::Window* prompt = engine.GetWindow();
	ASSERT_NE(prompt, d);
	EXPECT_EQ(TitleOf(prompt), "Overwrite file");
	EXPECT_EQ(MessageOf(prompt), "Are you sure you wish to overwrite\nSaves/a.cps");
	// The 2 is the index of the prompt's "Cancel" button; the confirm button follows it as
	// component 3.
	Answer(prompt, "cancel", 2);
	EXPECT_EQ(engine.GetWindow(), d);
	EXPECT_EQ(Read("Saves/a.cps"), "old");
	EXPECT_TRUE(saved.empty());

	// The refusal left the dialog usable, so the same Return asks a second time.
	Key(13);
	Answer(engine.GetWindow(), "okay", 2); // "Continue"
	TickWhileSaving();
	EXPECT_EQ(engine.GetWindow(), under);
	EXPECT_EQ(Read("Saves/a.cps").substr(0, 4), "OPS1");
	EXPECT_EQ(saved.size(), 1u);
}

TEST_F(LocalSaveTest, FailedWriteKeepsTheOlderSaveAndTheDialog)
{
	const std::vector<unsigned char> older = SaveBytes();
	Write("Saves/a.cps", older);
	LocalSaveActivity* d = Open("a");
	{
		// The block keeps the limit in force through the confirmation and the ticking, and ends it
		// before the results are checked.
		FullDisk full(16); // not even the header fits
		Key(13);
		Answer(engine.GetWindow(), "okay", 2);
		TickWhileSaving();
	}
	ui::Window* error = engine.GetWindow();
	ASSERT_NE(error, d);
	EXPECT_EQ(MessageOf(error), "Could not write Saves/a.cps");
	Key(13);
	EXPECT_EQ(engine.GetWindow(), d);
	// Compared byte for byte, so a partly overwritten file would fail as well as a missing one.
	EXPECT_EQ(Read("Saves/a.cps"), std::string(older.begin(), older.end()));
	EXPECT_TRUE(saved.empty());
	int leftovers = 0;
	for (const auto& entry : std::filesystem::directory_iterator("Saves"))
		leftovers += entry.path().filename() != "a.cps";
	EXPECT_EQ(leftovers, 0); // no temporary file left behind
}

TEST_F(LocalSaveTest, ThumbnailIsDrawnUnderTheNameWithAGreyOutline)
{
	LocalSaveActivity* d = Open("a");
	engine.Draw();
	const int X = d->Position.X, Y = d->Position.Y;
	EXPECT_NE(Pixel(X + 8, Y + 45), 0xB4B4B4u); // nothing before it arrives
	ASSERT_TRUE(FlushUntil([&] { return d->GetThumbnail() != nullptr; }));
	EXPECT_EQ(d->GetThumbnail()->Size, ui::Point(204, 128));
	engine.Draw();
	EXPECT_EQ(Pixel(X + 8, Y + 45), 0xB4B4B4u);
	// The last pixel of a 204 x 128 picture lies 203 and 127 from its first; the two checks after
	// it look one column outside on each side.
	EXPECT_EQ(Pixel(X + 8 + 203, Y + 45 + 127), 0xB4B4B4u);
	EXPECT_NE(Pixel(X + 8 + 204, Y + 45), 0xB4B4B4u);
	EXPECT_NE(Pixel(X + 7, Y + 45), 0xB4B4B4u);
	// The frame: white outline, black inside.
	EXPECT_EQ(Pixel(X, Y + 100), 0xFFFFFFu);
	// Row 180 lies between the end of the picture (45 + 128 = 173) and the buttons at 184, so only
	// the background is there.
	EXPECT_EQ(Pixel(X + 4, Y + 180), 0u);
}

TEST_F(LocalSaveTest, ClosingBeforeTheThumbnailArrivesDropsIt)
{
	Open("a");
	Key(27); // "Cancel": closed and deleted before its render is done
	EXPECT_EQ(engine.GetWindow(), under);
	// A later request of our own is rendered after the dialog's: once it is here, the
	// dialog's picture has been handed over too, to nobody (ASan would see a delivery).
	struct Later : ThumbnailListener
	{
		// Takes ownership of the delivered picture, which is freed with the listener.
		std::unique_ptr<Thumbnail> got;
		void OnThumbnailReady(Thumbnail* t) override { got.reset(t); }
	} later;
	GameSave small(4, 4);
	ThumbnailBroker::Instance().RenderThumbnail(&small, 10, 10, &later);
	EXPECT_TRUE(FlushUntil([&] { return later.got != nullptr; }));
	// The listener is a local of this test, so the broker must not keep a pointer to it past the
	// end.
	ThumbnailBroker::Instance().DetachThumbnailListener(&later);
	EXPECT_TRUE(saved.empty());
}
}
