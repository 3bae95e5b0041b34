/*
 * Checks that SaveInfo and SaveFile own the GameSave handed to them: a setter takes over the raw
 * pointer and drops the earlier one, and a copy gets a save of its own. Each copy test lets one of
 * the two records die and then reads the other, so shared ownership would show up as a use of
 * freed memory.
 */
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "client/Thumbnail.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SaveInfoRecord, DefaultsOfBothConstructors)
{
	SaveInfo shortForm(12, 34, 5, 6, "user", "title");
	// The 1 is the vote and false is the published flag, which the short form takes as true.
	SaveInfo longForm(12, 34, 5, 6, 1, "user", "title", "desc", false, {"a", "b"});
	for (const SaveInfo* s : {&shortForm, &longForm})
	{
		EXPECT_FALSE(s->Favourite);
		EXPECT_EQ(s->Comments, 0);
		EXPECT_EQ(s->Views, 0);
		EXPECT_EQ(s->GetVersion(), 0);
		EXPECT_EQ(s->GetGameSave(), nullptr);
		EXPECT_EQ(s->GetID(), 12);
		EXPECT_EQ(s->date, 34);
	}
	EXPECT_TRUE(shortForm.GetPublished());
	EXPECT_FALSE(longForm.GetPublished());
	EXPECT_EQ(longForm.GetVote(), 1);
	EXPECT_EQ(longForm.GetTags().size(), 2u);
}

TEST(SaveInfoRecord, CopyOwnsItsOwnGameSaveAndSetReplaces)
{
	SaveInfo first(1, 0, 0, 0, "u", "n");
	first.SetGameSave(new GameSave(4, 4));
	{
		// The copy dies at the end of this block, before first is used again.
		auto copy = std::make_unique<SaveInfo>(first);
		ASSERT_NE(copy->GetGameSave(), nullptr);
		EXPECT_NE(copy->GetGameSave(), first.GetGameSave());
	}
	ASSERT_NE(first.GetGameSave(), nullptr); // still usable under the sanitizer
	EXPECT_TRUE(first.GetGameSave()->Parsed());
	first.SetGameSave(nullptr);
	EXPECT_EQ(first.GetGameSave(), nullptr);
}

TEST(SaveFileRecord, CopyDuplicatesSaveAndPicture)
{
	auto first = std::make_unique<SaveFile>("Saves/a.cps");
	EXPECT_EQ(first->GetDisplayName(), "Saves/a.cps");
	EXPECT_EQ(first->GetFileName(), "Saves/a.cps");
	const uint32_t px[4] = {1, 2, 3, 4};
	first->SetGameSave(new GameSave(4, 4));
	first->SetThumbnail(new Thumbnail(0, 0, px, ui::Point(2, 2)));
	first->SetGameSave(new GameSave(8, 8)); // the earlier save is deleted (the sanitizer sees a leak otherwise)
	SaveFile copy(*first);
	first.reset();
	ASSERT_NE(copy.GetThumbnail(), nullptr);
	EXPECT_EQ(copy.GetThumbnail()->Data[3], 4u);
	ASSERT_NE(copy.GetGameSave(), nullptr);
}
