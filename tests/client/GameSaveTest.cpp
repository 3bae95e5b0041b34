/*
 * Checks how a GameSave moves between bytes and parsed content, and what appending, copying and
 * transforming do to it. A save built from bytes offers its signs and palette at once, but has no
 * particles and cannot be written until it is parsed. A save built from a size starts out parsed
 * and is filled with the << operators. The Transform tests turn or mirror such saves and compare
 * the results with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SaveTestUtil.h"
#include "client/GameSave.h"
#include "common/Matrix2D.h"

using namespace savetest;

namespace
{
// A save of 2 x 1 cells with two particles, one sign and a palette, as bytes.
Bytes SmallSave()
{
	// A cell is 4 pixels wide and high, so this area is 8 x 4 pixels and both particles lie
	// inside.
	GameSave doc(2, 1);
	doc << MakeParticle(1, 1, 1) << MakeParticle(2, 6, 3);
	doc << Sign{3, 2, 0, "hello"};
	doc.palette.emplace_back("DEFAULT_PT_DUST", 1);
	doc.palette.emplace_back("DEFAULT_PT_WATR", 2);
	return doc.ToBytes();
}
}

TEST(GameSave, DispatchErrors)
{
	ExpectParseError({}, 1, "No data");
	// The parser reports the unknown first byte on stderr; capturing it allows the exact text to
	// be compared.
	testing::internal::CaptureStderr();
	ExpectParseError({'X', 1, 2, 3}, 1, "Invalid save format");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Got Magic number 'X'\n");
}

TEST(GameSave, VectorConstructorKeepsBytesSignsAndPalette)
{
	Bytes const bytes = SmallSave();
	ASSERT_FALSE(bytes.empty());
	GameSave save(bytes);
	EXPECT_FALSE(save.Parsed());
	EXPECT_TRUE(save.NeedsParsing());
	EXPECT_FALSE(save.particles);
	ASSERT_EQ(save.signs.size(), 1u);
	EXPECT_EQ(save.palette.size(), 2u);

	save.EnsureParsed();
	EXPECT_TRUE(save.Parsed());
	EXPECT_EQ(save.particleCount, 2);
	EXPECT_EQ(save.signs.size(), 1u); // replaced, not added to
	EXPECT_EQ(save.palette.size(), 2u);

	// Only the parsed content goes; the signs stay, as they did before parsing.
	save.ReleaseParsed();
	EXPECT_FALSE(save.Parsed());
	EXPECT_EQ(save.signs.size(), 1u);
}

TEST(GameSave, ConstructorsPassParseErrorsOn)
{
	Bytes bytes = SmallSave();
	bytes.resize(20); // header intact, compressed stream cut short
	// Signs and palette are read during construction, so a damaged stream already throws here and
	// not first in EnsureParsed.
	EXPECT_THROW(GameSave(bytes.data(), bytes.size()), ParseException);
	EXPECT_THROW(GameSave{bytes}, ParseException);
}

TEST(GameSave, Appenders)
{
	GameSave save(2, 2);
	save << Sign{1, 1, 0, ""};
	EXPECT_TRUE(save.signs.empty());
	// The limit is 16 signs, so the one for k = 16 is dropped and "s15" is the last. Positions are
	// not checked on appending: x = 15 is kept although the area is 8 pixels wide.
	for (int k = 0; k < 17; k++)
		save << Sign{k, 1, 0, "s" + std::to_string(k)};
	ASSERT_EQ(save.signs.size(), 16u);
	EXPECT_EQ(save.signs.back().text, "s15");

	// Type 0 means no particle, so nothing is appended.
	save << MakeParticle(0, 1, 1);
	EXPECT_EQ(save.particleCount, 0);
	save << MakeParticle(5, 1, 1);
	EXPECT_EQ(save.particleCount, 1);
	// Setting the count by hand imitates a full save; the next append has to be ignored, as there
	// is no room for it.
	save.particleCount = NPART;
	save << MakeParticle(5, 1, 1);
	EXPECT_EQ(save.particleCount, NPART);
}

TEST(GameSave, CopyConstructor)
{
	GameSave bytesOnly(SmallSave());
	GameSave copy(bytesOnly);
	EXPECT_FALSE(copy.Parsed());
	EXPECT_TRUE(copy.HasBytes());
	EXPECT_EQ(copy.cellsWide, bytesOnly.cellsWide);
	EXPECT_EQ(copy.Bytes(), bytesOnly.Bytes());

	GameSave parsed(3, 2);
	parsed << MakeParticle(7, 2, 2) << MakeParticle(8, 9, 5);
	// Maps are indexed row first: [1][2] is the bottom right cell of this 3 x 2 save.
	parsed.wallMap[1][2] = 5;
	parsed.fanVelocityX[1][2] = 0.5f;
	parsed.gravityMode = 2;
	GameSave deep(parsed);
	ASSERT_TRUE(deep.Parsed());
	EXPECT_EQ(deep.particleCount, 2);
	EXPECT_EQ(deep.particles[1].type, 8);
	// The copy must own its particles, or a change to one save would show in the other.
	EXPECT_NE(deep.particles.get(), parsed.particles.get());
	EXPECT_EQ(deep.wallMap[1][2], 5);
	EXPECT_EQ(deep.fanVelocityX[1][2], 0.5f);
	EXPECT_EQ(deep.gravityMode, 2);
}

TEST(GameSave, ConstructorsStartOptionsCleared)
{
	GameSave sized(1, 1);
	EXPECT_FALSE(sized.waterEEnabled || sized.legacyEnable || sized.gravityEnable || sized.paused);
	EXPECT_EQ(sized.gravityMode, 0);
	EXPECT_EQ(sized.airMode, 0);
	EXPECT_TRUE(sized.Parsed());
	EXPECT_FALSE(sized.HasBytes());
}

TEST(GameSave, UnparsedDocumentDoesNotSerialise)
{
	GameSave bytesOnly(SmallSave());
	// Starts at 1, so the 0 expected below must come from the call.
	unsigned int size = 1;
	EXPECT_EQ(bytesOnly.ToBuffer(size), nullptr);
	EXPECT_EQ(size, 0u);
	EXPECT_TRUE(bytesOnly.ToBytes().empty());
}

namespace
{
const matrix2d Rotate90{0, -1, 1, 0};  // (x, y) -> (-y, x)
// (x, y) -> (-x, y). Both matrices give negative coordinates, which Transform then shifts back
// into the area.
const matrix2d MirrorX{-1, 0, 0, 1};
}

TEST(GameSaveTransform, RotationSwapsSizeAndKeepsContentInside)
{
	GameSave save(10, 5);
	// The area is 40 x 20 pixels; the first two particles sit in opposite corners, so a shift that
	// is off by one would show.
	save << MakeParticle(1, 0, 0) << MakeParticle(2, 39, 19) << MakeParticle(3, 10, 4);
	save.particles[2].vx = 1.0f;
	save.wallMap[0][9] = 8;
	save.wallMap[4][0] = 5;
	save.fanVelocityX[4][0] = 1.0f;
	save.fanVelocityY[4][0] = 0.0f;
	save << Sign{2, 3, 0, "in"};
	save.Transform(Rotate90, v2d_zero);

	EXPECT_EQ(save.cellsWide, 5);
	EXPECT_EQ(save.cellsHigh, 10);
	for (int i = 0; i < save.particleCount; i++)
	{
		const Particle& p = save.particles[i];
		ASSERT_NE(p.type, 0);
		EXPECT_GE(p.x, 0.0f);
		EXPECT_LT(p.x, 20.0f);
		EXPECT_GE(p.y, 0.0f);
		EXPECT_LT(p.y, 40.0f);
	}
	// (x, y) -> (19 - y, x): the content is moved back to the origin.
	EXPECT_EQ(save.particles[0].x, 19.0f);
	EXPECT_EQ(save.particles[0].y, 0.0f);
	EXPECT_EQ(save.particles[1].x, 0.0f);
	EXPECT_EQ(save.particles[1].y, 39.0f);
	EXPECT_EQ(save.particles[2].x, 15.0f);
	EXPECT_EQ(save.particles[2].y, 10.0f);
	// Velocities are turned but not shifted: (1, 0) becomes (0, 1).
	EXPECT_EQ(save.particles[2].vx, 0.0f);
	EXPECT_EQ(save.particles[2].vy, 1.0f);
	EXPECT_EQ(save.signs[0].x, 16);
	EXPECT_EQ(save.signs[0].y, 2);
	// Cell (9, 0) -> pixel (19 - 1.6, 37.6) -> cell (4, 9); the fan (0, 4) -> (0, 0).
	EXPECT_EQ(save.wallMap[9][4], 8);
	// The fan's cell (0, 4) is taken at pixel (1.6, 17.6), which goes to (19 - 17.6, 1.6) = (1.4,
	// 1.6), in cell (0, 0).
	EXPECT_EQ(save.wallMap[0][0], 5);
	EXPECT_EQ(save.fanVelocityX[0][0], 0.0f);
	EXPECT_EQ(save.fanVelocityY[0][0], 1.0f);
}

TEST(GameSaveTransform, MirrorKeepsSize)
{
	GameSave save(3, 2);
	save << MakeParticle(1, 0, 5);
	save.Transform(MirrorX, v2d_zero);
	EXPECT_EQ(save.cellsWide, 3);
	EXPECT_EQ(save.cellsHigh, 2);
	// Three cells are 12 pixels, so x = 0 becomes 11 - 0 = 11.
	EXPECT_EQ(save.particles[0].x, 11.0f);
	EXPECT_EQ(save.particles[0].y, 5.0f);
}

TEST(GameSaveTransform, SignOutsideIsNoLongerWritten)
{
	GameSave save(2, 1);
	save << Sign{8, 0, 0, "edge"}; // at x = 4W, allowed, but rotated it lands beyond the area
	// The sign goes from (8, 0) to (3, 8), while the turned area is 4 x 8 pixels and ends at row
	// 7.
	save.Transform(Rotate90, v2d_zero);
	// The sign keeps its place in the list with its text cleared; writing then leaves it out.
	ASSERT_EQ(save.signs.size(), 1u);
	EXPECT_TRUE(save.signs[0].text.empty());
	GameSave reread(save.ToBytes());
	EXPECT_TRUE(reread.signs.empty());
}

TEST(GameSaveTransform, FullWorldRotationIsCappedAndDropsWhatFallsBelow)
{
	GameSave save(XCELLS, YCELLS);
	save << MakeParticle(1, 0, 0) << MakeParticle(2, 611, 0);
	// The turned world would be taller than the world allows, so its height is capped at 96 cells,
	// or 384 pixels. The particle at (611, 0) goes to (383, 611) and is lost.
	save.Transform(Rotate90, v2d_zero);
	EXPECT_EQ(save.cellsWide, 96);
	EXPECT_EQ(save.cellsHigh, 96);
	EXPECT_EQ(save.particles[0].type, 1);
	EXPECT_EQ(save.particles[0].x, 383.0f);
	EXPECT_EQ(save.particles[1].type, 0); // lands at y = 611, below the capped height
	// A lost particle keeps its slot with type 0, so the count includes it and the indices of the
	// others do not move.
	EXPECT_EQ(save.particleCount, 2);
}

TEST(GameSaveTransform, BytesOnlyDocumentIsParsedFirst)
{
	GameSave save(SmallSave());
	save.Transform(MirrorX, v2d_zero);
	EXPECT_TRUE(save.Parsed());
	EXPECT_EQ(save.particleCount, 2);
	// The area is 8 pixels wide, so x = 1 becomes 7 - 1 = 6.
	EXPECT_EQ(save.particles[0].x, 6.0f);
}
