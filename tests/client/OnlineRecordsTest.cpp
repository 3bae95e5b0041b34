/*
 * Checks the small records the online code passes around and the shrinking of thumbnails. The
 * record tests construct a value and confirm that the fields not named in the constructor get
 * empty or zero defaults. The thumbnail test runs a table of bounds over single-coloured images,
 * then tries one without pixels.
 */
#include "client/SaveComment.h"
#include "client/Thumbnail.h"
#include "client/UpdateInfo.h"
#include "client/User.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(OnlineRecords, UserStartsSignedOutOfSessionsWithNoElevation)
{
	const User u(5, "ann");
	EXPECT_EQ(u.ID, 5);
	EXPECT_EQ(u.Username, "ann");
	EXPECT_TRUE(u.SessionID.empty());
	EXPECT_TRUE(u.SessionKey.empty());
	EXPECT_EQ(u.Elevation, User::ElevationNone);
	User copy = u;
	copy.SessionKey = "k";
	copy = u; // assignment replaces all five fields
	EXPECT_TRUE(copy.SessionKey.empty());
}

TEST(OnlineRecords, UpdateInfoConstructorsFillTheRest)
{
	const UpdateInfo numbered(84, 3, 0, "/Download/Builds/84.3.ptu", UpdateInfo::Stable);
	EXPECT_EQ(numbered.Time, 0);
	EXPECT_EQ(numbered.Major, 84);
	EXPECT_EQ(numbered.Minor, 3);
	EXPECT_EQ(numbered.File, "/Download/Builds/84.3.ptu");
	const UpdateInfo snapshot(1700000000, "/snap", UpdateInfo::Snapshot);
	EXPECT_EQ(snapshot.Major + snapshot.Minor + snapshot.Build, 0);
	EXPECT_EQ(snapshot.Time, 1700000000);
	const UpdateInfo none;
	EXPECT_TRUE(none.File.empty());
	EXPECT_EQ(none.Type, UpdateInfo::Stable);
}

TEST(OnlineRecords, SaveCommentHoldsItsThreeFields)
{
	const SaveComment c(7, "bob", "nice");
	const SaveComment copy = c;
	EXPECT_EQ(copy.authorID, 7);
	EXPECT_EQ(copy.authorName, "bob");
	EXPECT_EQ(copy.comment, "nice");
}

TEST(ThumbnailResize, ShrinksIntoTheBoundKeepingProportions)
{
	struct Case
	{
		// A bound of -1 leaves that side unlimited. Both sides shrink by one factor and fractions
		// are cut off: 384 * 100 / 612 is 62.7 and gives 62. For 128 x 128 within 64 x 32 the
		// factors are 0.5 and 0.25, so the result is 32 x 32.
		int w, h, boundX, boundY, wantW, wantH;
	};
	const Case cases[] = {
		{612, 384, 306, 1000, 306, 192},
		{612, 384, 1000, 96, 153, 96},
		{612, 384, 1000, 1000, 612, 384}, // never enlarged
		{612, 384, 100, -1, 100, 62},
		{612, 384, -1, 96, 153, 96},
		{612, 384, -1, -1, 612, 384},
		{128, 128, 64, 32, 32, 32}, // the smaller factor wins
		{612, 384, 0, 0, 612, 384}, // nothing would be left: kept as it is
	};
	for (const auto& c : cases)
	{
		// With a single colour, resampling cannot change a pixel value, so the check of the last
		// pixel holds for whatever size results.
		const std::vector<uint32_t> pixels(size_t(c.w) * c.h, 0x336699);
		Thumbnail t(1, 0, pixels.data(), ui::Point(c.w, c.h));
		t.Resize(ui::Point(c.boundX, c.boundY));
		EXPECT_EQ(t.Size, ui::Point(c.wantW, c.wantH)) << c.boundX << "," << c.boundY;
		ASSERT_NE(t.Data, nullptr);
		EXPECT_EQ(t.Data[size_t(t.Size.X) * t.Size.Y - 1], 0x336699u); // resampled, still the same colour
	}
	// Without pixel data there is nothing to scale, and Size must stay as it was.
	Thumbnail empty(1, 0, nullptr, ui::Point(612, 384));
	empty.Resize(100, 100);
	EXPECT_EQ(empty.Size, ui::Point(612, 384));
}
}
