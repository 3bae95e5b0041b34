/*
 * Checks the byte form in which GameSave stores a world and how it reads that form back. In one
 * direction a test fills a GameSave, calls ToBytes, and then inspects the bytes or hands them to
 * the reading constructor, directly or through RoundTrip. In the other it builds a BSON document
 * by hand and wraps it with OpsFile, which allows old versions, wrong types and damage. Input is
 * accepted quietly, accepted with a message on stderr, or refused with a parse error that has a
 * code and a text. Tests that check messages must start the stderr capture before the constructor
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "SaveTestUtil.h"
#include "client/GameSave.h"
#include "simulation/ElementIds.h"

using namespace savetest;

namespace
{
// NaN compares unequal to everything, itself included, so the cases that use it check the ordinary
// value it turns into.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Writes the document and reads it back.
std::unique_ptr<GameSave> RoundTrip(const GameSave& doc)
{
	// This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
	// function that returns one.
	Bytes const file = doc.ToBytes();
	EXPECT_FALSE(file.empty());
	// The bytes are destroyed on return, so callers rely on the new GameSave holding no pointer
	// into them.
	return std::make_unique<GameSave>(file.data(), file.size());
}

// One particle field at the edge of what its stored form holds.
struct RecordCase
{
	const char* name;
	// Plain function pointers, so the lambdas in the table must not capture anything.
	void (*set)(Particle&);
	// Stands low byte first in the record, directly after the type byte. Each set bit announces a
	// field or a longer form of one.
	unsigned descriptor;  // expected field descriptor
	// Never empty, because the temperature is stored even when nothing else is: one byte normally,
	// two when descriptor bit 0x0001 is set.
	Bytes fields;         // expected bytes after the descriptor
	void (*check)(const Particle&);
};

// Temperature is one signed byte of whole degrees from 294.15, truncated toward zero, while that
// offset stays below 127; otherwise it is whole kelvins in two bytes: 294.15 + 127 gives 421,
// stored as A5 01. Velocities are stored as v * 16 + 127, so 1 becomes 143, and byte 255 reads
// back as 8. Wider integers put their low part first but the upper part high byte first: tmp 70000
// is 0x11170, stored as 70 11 and then 00 01, and ctype 0x01020304 is stored as 04 and then 01 02
// 03.
const RecordCase recordCases[] = {
	{"room temperature", [](Particle&) {}, 0x0000, {0x00}, [](const Particle& p) { EXPECT_FLOAT_EQ(p.temp, 294.15f); }},
	{"1-byte temperature", [](Particle& p) { p.temp = 294.15f + 126.9f; }, 0x0000, {126},
		[](const Particle& p) { EXPECT_FLOAT_EQ(p.temp, 420.15f); }},
	{"cold 1-byte temperature", [](Particle& p) { p.temp = 294.15f - 126.5f; }, 0x0000, {uint8_t(-126)},
		[](const Particle& p) { EXPECT_FLOAT_EQ(p.temp, 168.15f); }},
	{"2-byte temperature", [](Particle& p) { p.temp = 294.15f + 127.0f; }, 0x0001, {0xA5, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.temp, 421.0f); }},
	{"0 K", [](Particle& p) { p.temp = 0.0f; }, 0x0001, {0x00, 0x00}, [](const Particle& p) { EXPECT_EQ(p.temp, 0.0f); }},
	{"9999 K", [](Particle& p) { p.temp = 9999.0f; }, 0x0001, {0x0F, 0x27},
		[](const Particle& p) { EXPECT_EQ(p.temp, 9999.0f); }},
	{"temperature above the field", [](Particle& p) { p.temp = 1e9f; }, 0x0001, {0xFF, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.temp, 65535.0f); }},
	{"temperature below zero", [](Particle& p) { p.temp = -500.0f; }, 0x0001, {0x00, 0x00},
		[](const Particle& p) { EXPECT_EQ(p.temp, 0.0f); }},
	{"NaN temperature", [](Particle& p) { p.temp = NaN; }, 0x0000, {0x00},
		[](const Particle& p) { EXPECT_FLOAT_EQ(p.temp, 294.15f); }},
	{"life 255", [](Particle& p) { p.life = 255; }, 0x0002, {0x00, 0xFF}, [](const Particle& p) { EXPECT_EQ(p.life, 255); }},
	{"life 256", [](Particle& p) { p.life = 256; }, 0x0006, {0x00, 0x00, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.life, 256); }},
	{"life 65535", [](Particle& p) { p.life = 65535; }, 0x0006, {0x00, 0xFF, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.life, 65535); }},
	{"tmp 200", [](Particle& p) { p.tmp = 200; }, 0x0008, {0x00, 200}, [](const Particle& p) { EXPECT_EQ(p.tmp, 200); }},
	{"tmp 70000", [](Particle& p) { p.tmp = 70000; }, 0x1018, {0x00, 0x70, 0x11, 0x00, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.tmp, 70000); }},
	{"tmp -1", [](Particle& p) { p.tmp = -1; }, 0x1018, {0x00, 0xFF, 0xFF, 0xFF, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.tmp, -1); }},
	{"ctype 1 byte", [](Particle& p) { p.ctype = 255; }, 0x0020, {0x00, 0xFF}, [](const Particle& p) { EXPECT_EQ(p.ctype, 255); }},
	{"ctype 0x01020304", [](Particle& p) { p.ctype = 0x01020304; }, 0x0220, {0x00, 4, 1, 2, 3},
		[](const Particle& p) { EXPECT_EQ(p.ctype, 0x01020304); }},
	{"ctype negative", [](Particle& p) { p.ctype = -5; }, 0x0220, {0x00, 0xFB, 0xFF, 0xFF, 0xFF},
		[](const Particle& p) { EXPECT_EQ(p.ctype, -5); }},
	{"white without alpha", [](Particle& p) { p.dcolour = 0x00FFFFFF; }, 0x0000, {0x00},
		[](const Particle& p) { EXPECT_EQ(p.dcolour, 0u); }},
	{"black with alpha 128", [](Particle& p) { p.dcolour = 0x80000000; }, 0x0040, {0x00, 0x80, 0, 0, 0},
		[](const Particle& p) { EXPECT_EQ(p.dcolour, 0x80000000u); }},
	{"dcolour bytes alpha first", [](Particle& p) { p.dcolour = 0xFF102030; }, 0x0040, {0x00, 0xFF, 0x10, 0x20, 0x30},
		[](const Particle& p) { EXPECT_EQ(p.dcolour, 0xFF102030u); }},
	{"vx 0.0005", [](Particle& p) { p.vx = 0.0005f; }, 0x0000, {0x00}, [](const Particle& p) { EXPECT_EQ(p.vx, 0.0f); }},
	{"vx 1", [](Particle& p) { p.vx = 1.0f; }, 0x0080, {0x00, 143}, [](const Particle& p) { EXPECT_EQ(p.vx, 1.0f); }},
	{"vx 100", [](Particle& p) { p.vx = 100.0f; }, 0x0080, {0x00, 255}, [](const Particle& p) { EXPECT_EQ(p.vx, 8.0f); }},
	{"vx -100", [](Particle& p) { p.vx = -100.0f; }, 0x0080, {0x00, 0}, [](const Particle& p) { EXPECT_EQ(p.vx, -7.9375f); }},
	{"vx huge", [](Particle& p) { p.vx = 3e38f; }, 0x0080, {0x00, 255}, [](const Particle& p) { EXPECT_EQ(p.vx, 8.0f); }},
	{"vx NaN", [](Particle& p) { p.vx = NaN; }, 0x0000, {0x00}, [](const Particle& p) { EXPECT_EQ(p.vx, 0.0f); }},
	{"vy -1", [](Particle& p) { p.vy = -1.0f; }, 0x0100, {0x00, 111}, [](const Particle& p) { EXPECT_EQ(p.vy, -1.0f); }},
	{"tmp2 255", [](Particle& p) { p.tmp2 = 255; }, 0x0400, {0x00, 0xFF}, [](const Particle& p) { EXPECT_EQ(p.tmp2, 255); }},
	{"tmp2 300", [](Particle& p) { p.tmp2 = 300; }, 0x0C00, {0x00, 0x2C, 0x01},
		[](const Particle& p) { EXPECT_EQ(p.tmp2, 300); }},
	{"every field", [](Particle& p) {
		 // With every field in its longest form, this case fixes the order in the record:
		 // temperature, life, tmp, ctype, dcolour, vx, vy, tmp2. The velocities 2 and -2 become 2
		 // * 16 + 127 = 159 and -2 * 16 + 127 = 95. All thirteen descriptor bits are set, giving
		 // 0x1FFF.
		 p.temp = 5000; p.life = 1000; p.tmp = 100000; p.ctype = 0x7FFFFFFF; p.dcolour = 0xFFFFFFFF;
		 p.vx = 2; p.vy = -2; p.tmp2 = 1000; },
		0x1FFF, {0x88, 0x13, 0xE8, 0x03, 0xA0, 0x86, 0x00, 0x01, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 159, 95, 0xE8, 0x03},
		[](const Particle& p) {
			EXPECT_EQ(p.temp, 5000.0f); EXPECT_EQ(p.life, 1000); EXPECT_EQ(p.tmp, 100000);
			EXPECT_EQ(p.ctype, 0x7FFFFFFF); EXPECT_EQ(p.dcolour, 0xFFFFFFFFu); EXPECT_EQ(p.vx, 2.0f);
			EXPECT_EQ(p.vy, -2.0f); EXPECT_EQ(p.tmp2, 1000); }},
};
}

// Runs the table in both directions: the bytes written must match exactly, and the same bytes must
// read back as the value the stored form can hold, which for clamped or rounded input differs from
// the value set.
TEST(Ops1, RecordFieldsAtTheEdgesOfTheirRanges)
{
	for (const RecordCase& c : recordCases)
	{
		SCOPED_TRACE(c.name);
		// One cell is 4 x 4 pixels, so the particle at (2, 3) lies inside.
		GameSave doc(1, 1);
		Particle p = MakeParticle(PT_METL, 2, 3);
		c.set(p);
		doc << p;
		Bytes const file = doc.ToBytes();
		Bytes const parts = Binary(OpsDocument(file), "parts");
		// A record starts with the type and the two descriptor bytes, low one first. As the
		// document holds one particle, this record must be the whole "parts" block, and a stray
		// extra byte also fails the comparison.
		Bytes expected = {uint8_t(PT_METL), uint8_t(c.descriptor), uint8_t(c.descriptor >> 8)};
		expected.insert(expected.end(), c.fields.begin(), c.fields.end());
		EXPECT_EQ(parts, expected);

		GameSave read(file.data(), file.size());
		// ASSERT, because the lines below index slot 0.
		ASSERT_EQ(read.particleCount, 1);
		const Particle& r = read.particles[0];
		EXPECT_EQ(r.type, PT_METL);
		// Position is not part of the record; it comes back from the particle's place in the
		// "partsPos" counts, as whole pixels.
		EXPECT_EQ(r.x, 2.0f);
		EXPECT_EQ(r.y, 3.0f);
		c.check(r);
	}
}

// With no particles, walls, signs or palette, their keys are left out altogether instead of being
// written empty; only "partsPos" is always there.
TEST(Ops1, EmptyDocumentWritesOptionsAndPositionsOnly)
{
	GameSave doc(1, 1);
	Bytes const file = doc.ToBytes();
	// The header takes 12 bytes, the last four being the declared size; the check also keeps the
	// slice below in range.
	ASSERT_GE(file.size(), 12u);
	// Magic, then version 84, cell size 4, and width and height in cells.
	EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{'O', 'P', 'S', '1', 84, 4, 1, 1}));
	Bytes const document = OpsDocument(file);
	// Compares a list, so the order of the keys is fixed as well as their presence.
	EXPECT_EQ(Keys(document), (std::vector<std::string>{"waterEEnabled", "legacyEnable", "gravityEnable", "paused",
								  "gravityMode", "airMode", "partsPos"}));
	// Three count bytes for each of the 4 x 4 pixels: 16 * 3 = 48.
	EXPECT_EQ(Binary(document, "partsPos"), Bytes(48, 0));

	GameSave read(file.data(), file.size());
	EXPECT_EQ(read.cellsWide, 1);
	EXPECT_EQ(read.cellsHigh, 1);
	EXPECT_EQ(read.particleCount, 0);
	EXPECT_TRUE(read.signs.empty());
	EXPECT_TRUE(read.palette.empty());
}

// Sends a full-size world with all parts of the format in use through one write and read. The
// values are chosen so that the stored forms hold them exactly, which is why floats can be
// compared with EXPECT_EQ.
TEST(Ops1, WorldRoundTrip)
{
	GameSave doc(XCELLS, YCELLS);
	doc.waterEEnabled = true;
	doc.gravityEnable = true;
	doc.paused = true;
	doc.gravityMode = 2;
	doc.airMode = 4;
	// Particles of every built-in element in pixel order, fields varied by id; two
	// more stacked on the last pixel.
	for (int t = 1; t < PT_NUM_BUILTIN; t++)
	{
		// SOAP gives ctype, tmp and tmp2 a meaning of their own as links to other slots, so
		// arbitrary values would not survive; a linked pair is added below instead.
		if (t == PT_SOAP)
			continue;
		// Ids ascend row by row and left to right, for example 205 lands on (15, 24). Writing
		// sorts by pixel, so this order is what lets slot i of the source be compared with slot i
		// of the copy.
		Particle p = MakeParticle(t, float(t % 100) * 3, float(t / 100) * 7 + 10);
		p.temp = float(500 + t * 50); // in the 2-byte form, which keeps whole kelvins exactly
		p.life = t * 17;
		p.tmp = t * 1000;
		// The low byte is zero and the value sits in the upper bytes, so the 4-byte form of ctype
		// is needed.
		p.ctype = t << 20;
		p.tmp2 = t * 3;
		// The id serves as alpha, which is therefore not zero; a colour with zero alpha would read
		// back as 0.
		p.dcolour = uint32_t(t) << 24 | 0x123456;
		// Whole numbers from -4 to 4 here and halves from -1 to 1 for vy are exact multiples of
		// 1/16, the step of the stored velocity.
		p.vx = float(t % 9 - 4);
		p.vy = float(t % 5 - 2) * 0.5f;
		doc << p;
	}
	// Both stand on one pixel that comes after those used above, so they keep the last two slots
	// after the sort and sa and sb stay valid in the copy.
	Particle a = MakeParticle(PT_SOAP, 600, 380);
	Particle b = MakeParticle(PT_SOAP, 600, 380);
	doc << a << b;
	int const sa = doc.particleCount - 2, sb = doc.particleCount - 1;
	// Links are set only after insertion, since the slot numbers are not known before. Bits 2 and
	// 4 mark tmp and tmp2 as holding a slot; bit 1 is independent of the links and is set on one
	// particle only, to show that it is kept apart.
	doc.particles[sa].ctype = 2 | 4;
	doc.particles[sa].tmp = sb;
	doc.particles[sa].tmp2 = sb;
	doc.particles[sb].ctype = 2 | 4 | 1;
	doc.particles[sb].tmp = sa;
	doc.particles[sb].tmp2 = sa;
	// Sixteen is the most signs that are read back, so this fills the list to its limit; k % 3
	// goes through the justifications 0 to 2.
	for (int k = 0; k < 16; k++)
		doc << Sign{k * 30, k * 20, k % 3, "sign " + std::to_string(k)};
	for (int y = 0; y < YCELLS; y += 7)
		for (int x = 0; x < XCELLS; x += 5)
		{
			// Gives ids 1 to 15, never 0, so each visited cell has a wall and the skipped cells
			// check that empty ones stay empty.
			doc.wallMap[y][x] = uint8_t((x + y) % 15 + 1);
			// Wall 5 is the kind that carries fan velocities. Cells with another wall keep their
			// default velocities, and these are compared too.
			if (doc.wallMap[y][x] == 5)
			{
				// Values from -1.5 to 1.5 in halves, and -0.25 for y, are multiples of 1/64, the
				// step of the fan byte, and lie inside its range.
				doc.fanVelocityX[y][x] = float(x % 7 - 3) / 2.0f;
				doc.fanVelocityY[y][x] = -0.25f;
			}
		}
	doc.palette.emplace_back("DEFAULT_PT_DUST", 1);
	doc.palette.emplace_back("DEFAULT_PT_GUNP", 7);
	doc.palette.emplace_back("MOD_PT_THING", 200);

	std::unique_ptr<GameSave> read = RoundTrip(doc);
	EXPECT_EQ(read->cellsWide, XCELLS);
	EXPECT_EQ(read->cellsHigh, YCELLS);
	EXPECT_EQ(read->waterEEnabled, true);
	EXPECT_EQ(read->legacyEnable, false);
	EXPECT_EQ(read->gravityEnable, true);
	EXPECT_EQ(read->paused, true);
	EXPECT_EQ(read->gravityMode, 2);
	EXPECT_EQ(read->airMode, 4);
	// Must stop the test on a mismatch, because the loop and the SOAP checks index both arrays by
	// the source's count.
	ASSERT_EQ(read->particleCount, doc.particleCount);
	// Leaves out the SOAP pair in the last two slots, which is checked separately after the loop.
	for (int i = 0; i < doc.particleCount - 2; i++)
	{
		const Particle& w = doc.particles[i];
		const Particle& r = read->particles[i];
		SCOPED_TRACE(w.type);
		EXPECT_EQ(r.type, w.type);
		EXPECT_EQ(r.x, w.x);
		EXPECT_EQ(r.y, w.y);
		EXPECT_EQ(r.temp, w.temp);
		EXPECT_EQ(r.life, w.life);
		EXPECT_EQ(r.tmp, w.tmp);
		EXPECT_EQ(r.ctype, w.ctype);
		EXPECT_EQ(r.tmp2, w.tmp2);
		EXPECT_EQ(r.dcolour, w.dcolour);
		EXPECT_EQ(r.vx, w.vx);
		EXPECT_EQ(r.vy, w.vy);
	}
	// The two SOAP particles point at each other's slots again; the bubble bit travels.
	EXPECT_EQ(read->particles[sa].ctype, 6);
	EXPECT_EQ(read->particles[sa].tmp, sb);
	EXPECT_EQ(read->particles[sa].tmp2, sb);
	EXPECT_EQ(read->particles[sb].ctype, 7);
	EXPECT_EQ(read->particles[sb].tmp, sa);
	EXPECT_EQ(read->particles[sb].tmp2, sa);

	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			// ASSERT instead of EXPECT, so a shifted wall map reports its first bad cell and not
			// thousands of them.
			ASSERT_EQ(read->wallMap[y][x], doc.wallMap[y][x]) << x << "," << y;
			ASSERT_EQ(read->fanVelocityX[y][x], doc.fanVelocityX[y][x]) << x << "," << y;
			ASSERT_EQ(read->fanVelocityY[y][x], doc.fanVelocityY[y][x]) << x << "," << y;
		}
	ASSERT_EQ(read->signs.size(), 16u);
	for (int k = 0; k < 16; k++)
	{
		EXPECT_EQ(read->signs[k].text, doc.signs[k].text);
		EXPECT_EQ(read->signs[k].x, doc.signs[k].x);
		EXPECT_EQ(read->signs[k].y, doc.signs[k].y);
		EXPECT_EQ(read->signs[k].justification, doc.signs[k].justification);
	}
	EXPECT_EQ(read->palette, doc.palette);
}

// Particles come back in pixel order, not insertion order, but those that share a pixel keep the
// order in which they were added. Code that holds slot numbers across a save must allow for this.
TEST(Ops1, ParticlesAreGroupedByPixel)
{
	GameSave doc(1, 1);
	doc << MakeParticle(PT_DUST, 3, 3) << MakeParticle(PT_WATR, 0, 0) << MakeParticle(PT_SAND, 3, 3);
	std::unique_ptr<GameSave> read = RoundTrip(doc);
	ASSERT_EQ(read->particleCount, 3);
	EXPECT_EQ(read->particles[0].type, PT_WATR);
	EXPECT_EQ(read->particles[1].type, PT_DUST);
	EXPECT_EQ(read->particles[2].type, PT_SAND);
	Bytes pos = Binary(OpsDocument(doc.ToBytes()), "partsPos");
	// Pixel (3, 3) is number 3 * 4 + 3 = 15 in row order, and its count of 2 is stored in three
	// bytes with the high byte first.
	EXPECT_EQ(Bytes(pos.begin() + 15 * 3, pos.begin() + 16 * 3), (Bytes{0, 0, 2}));
}

// One cell spans pixels 0 to 3, so x = 4 is the first position outside. NaN lies on no pixel and
// is dropped in the same way, without making the whole write fail.
TEST(Ops1, ParticleOutsideTheDocumentIsNotWritten)
{
	GameSave doc(1, 1);
	doc << MakeParticle(PT_DUST, 1, 1) << MakeParticle(PT_DUST, 4, 1) << MakeParticle(PT_DUST, NaN, 1);
	std::unique_ptr<GameSave> read = RoundTrip(doc);
	EXPECT_EQ(read->particleCount, 1);
}

TEST(Ops1, SoapLinkToAnEmptySlotReadsBackUnlinked)
{
	GameSave doc(1, 1);
	Particle soap = MakeParticle(PT_SOAP, 1, 1);
	// Claims a link to the slot in tmp, but slot 5000 holds no particle in this one-particle
	// document.
	soap.ctype = 2;
	soap.tmp = 5000;
	doc << soap;
	Bytes const document = OpsDocument(doc.ToBytes());
	// A link takes three bytes for this particle, and zero stands for no link. The reader then
	// clears bit 2, which leaves ctype 0.
	EXPECT_EQ(Binary(document, "soapLinks"), (Bytes{0, 0, 0}));
	std::unique_ptr<GameSave> read = RoundTrip(doc);
	EXPECT_EQ(read->particles[0].ctype, 0); // tmp travels as an ordinary field
}

// A fan velocity is stored as v * 64 + 127 in one byte: 0.5 becomes 159, and 3 would be 319 and is
// held at 255, which reads back as (255 - 127) / 64 = 2. The range is lopsided because 127 is the
// zero point: the lowest value is -127 / 64 = -1.984375. NaN is stored as that zero point.
TEST(Ops1, FanVelocitiesAreClampedIntoTheirByte)
{
	struct
	{
		float in;
		uint8_t stored;
		float out;
	} const cases[] = {
		{-3.0f, 0, -1.984375f},
		{3.0f, 255, 2.0f},
		{0.5f, 159, 0.5f},
		{NaN, 127, 0.0f},
		{-1e30f, 0, -1.984375f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.in);
		GameSave doc(1, 1);
		// Fan bytes belong to cells with wall 5, so without this wall there would be no pair to
		// inspect.
		doc.wallMap[0][0] = 5;
		doc.fanVelocityX[0][0] = c.in;
		doc.fanVelocityY[0][0] = 0.0f;
		Bytes const file = doc.ToBytes();
		// One pair per fan cell, x before y; the second byte is 127 because the y velocity is 0.
		EXPECT_EQ(Binary(OpsDocument(file), "fanMap"), (Bytes{c.stored, 127}));
		GameSave read(file.data(), file.size());
		EXPECT_EQ(read.fanVelocityX[0][0], c.out);
		EXPECT_EQ(read.fanVelocityY[0][0], 0.0f);
	}
}

// The limits are inclusive: in a document of 8 x 4 pixels a sign at (8, 4) is kept, while x = 9 is
// dropped. The signs behind a dropped one move up, so the third sign ends up at index 1.
TEST(Ops1, SignsQualifyInsideTheDocument)
{
	GameSave doc(2, 1); // 8 x 4 pixels
	doc << Sign{8, 4, 1, "at the edge"} << Sign{9, 0, 0, "beyond"} << Sign{0, 0, 2, "a text of twenty chars"};
	std::unique_ptr<GameSave> read = RoundTrip(doc);
	ASSERT_EQ(read->signs.size(), 2u);
	EXPECT_EQ(read->signs[0].text, "at the edge");
	EXPECT_EQ(read->signs[0].justification, 1);
	EXPECT_EQ(read->signs[1].text, "a text of twen"); // cut to 14 characters
}

// Each invalid byte is replaced by one question mark, so C0 AF turns into two and the text keeps
// its length. One bad sign must neither spoil its neighbour nor make ToBytes return nothing.
TEST(Ops1, SignTextThatIsNotUtf8IsCleanedWhenWritten)
{
	GameSave doc(2, 1);
	// The space after \xAF also ends the escape; a hex digit directly behind it, such as the b of
	// "bad", would be read as part of the number.
	doc << Sign{1, 1, 0, "ok \xC0\xAF bad"} << Sign{2, 2, 0, "fine"};
	Bytes const file = doc.ToBytes();
	ASSERT_FALSE(file.empty());
	GameSave read(file.data(), file.size());
	ASSERT_EQ(read.signs.size(), 2u);
	EXPECT_EQ(read.signs[0].text, "ok ?? bad");
	EXPECT_EQ(read.signs[1].text, "fine");
	EXPECT_EQ(doc.signs[0].text, "ok \xC0\xAF bad"); // the document itself is left alone
}

// The same replacement applies to palette identifiers. The entry keeps its number and its place in
// the list, so ids are still mapped after the repair.
TEST(Ops1, PaletteIdentifierThatIsNotUtf8IsCleanedWhenWritten)
{
	GameSave doc(1, 1);
	doc << MakeParticle(PT_DUST, 1, 1);
	doc.palette.emplace_back("BAD\xFF", 1);
	doc.palette.emplace_back("DEFAULT_PT_DUST", 2);
	std::unique_ptr<GameSave> read = RoundTrip(doc);
	EXPECT_EQ(read->palette, (std::vector<GameSave::PaletteItem>{{"BAD?", 1}, {"DEFAULT_PT_DUST", 2}}));
}

// Starts from a valid file and damages one header value or stream byte at a time, so that the code
// and message can be traced to that single change.
TEST(Ops1, HeaderErrors)
{
	Bytes const good = GameSave(1, 1).ToBytes();
	struct
	{
		const char* name;
		// Offset in the file: 4 is the version, 5 the cell size, 6 and 7 the dimensions, 8 to 11
		// the declared size; 20 lies in the compressed data after the header.
		size_t at;
		uint8_t value;
		int code;
		const char* message;
	} const cases[] = {
		{"version 85", 4, 85, 2, "Save from newer version"},
		{"cell size 5", 5, 5, 3, "Incorrect CELL size"},
		{"width 154", 6, 154, 3, "Save too large"},
		{"height 97", 7, 97, 3, "Save too large"},
		{"magic", 2, 'X', 1, "Invalid save format"},
		{"declared size too large", 11, 0xFF, 4, "Unable to allocate memory"},
		{"declared size too small", 8, 10, 1, "Unable to decompress"},
		{"compressed stream damaged", 20, 0x55, 1, "Unable to decompress"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Bytes bad = good;
		// Offset 8 stands for the whole four-byte size, which becomes 10. Offset 11 goes through
		// the other branch and changes only the top byte, which makes the declared size more than
		// four billion.
		if (c.at == 8)
			PutLE32(bad, 8, c.value);
		else
			bad[c.at] = c.value;
		ExpectParseError(bad, c.code, c.message);
	}
	// Version 84, cell size 4, the largest dimensions: all accepted.
	Bytes big = good;
	// Only the header grows; the document inside still has the position map of a single cell and
	// carries no particle records.
	big[6] = XCELLS;
	big[7] = YCELLS;
	EXPECT_NO_THROW(GameSave(big.data(), big.size()));

	// Eleven bytes are one short of the header, so even a correct beginning is refused.
	ExpectParseError(Bytes(good.begin(), good.begin() + 11), 1, "Invalid save format");
}

// These documents sit in a well-formed file but contradict themselves. They all end in the same
// error, and the text on stderr tells some causes apart; an empty diagnostic means that nothing
// may be printed.
TEST(Ops1, DamagedDocumentsAreCorrupt)
{
	struct
	{
		const char* name;
		std::function<void(BsonDocument*)> fill;
		const char* diagnostic;
		// The default covers cases that do not depend on the dimensions; only the wall map case
		// sets its own 2 x 2 cells, for which 3 bytes are one too few.
		OpsHeader header = {};
	} const cases[] = {
		{"short wall map", [](BsonDocument* d) { AppendBinary(d, "wallMap", Bytes(3, 1)); }, "Not enough wall data\n",
			{84, 4, 2, 2, -1}},
		{"short position map",
			[](BsonDocument* d) {
				// The records must be present for this case; the map then has 47 of the 48 bytes
				// it needs.
				AppendBinary(d, "parts", Bytes(4, 1));
				AppendBinary(d, "partsPos", Bytes(47, 0));
			},
			"Not enough particle position data\n"},
		{"truncated record",
			[](BsonDocument* d) {
				// Byte 2 is the low byte of the first pixel's three-byte count, so the map
				// announces one particle at (0, 0).
				Bytes pos(48, 0);
				pos[2] = 1;
				AppendBinary(d, "parts", Bytes{1, 0x02, 0x00, 0}); // announces life, has none
				AppendBinary(d, "partsPos", pos);
			},
			""},
		{"record shorter than 4 bytes",
			[](BsonDocument* d) {
				Bytes pos(48, 0);
				pos[2] = 1;
				// The smallest record has 4 bytes: type, two descriptor bytes and a one-byte
				// temperature. Here the temperature is missing.
				AppendBinary(d, "parts", Bytes{1, 0, 0});
				AppendBinary(d, "partsPos", pos);
			},
			""},
		{"more particles than slots",
			[](BsonDocument* d) {
				Bytes pos(48, 0);
				pos[0] = 0xFF; // 16 million on the first pixel
				// Supplies enough minimal records to pass NPART, so that it is the slots that run
				// out and not the data.
				AppendBinary(d, "parts", Bytes(4 * (NPART + 1), 0));
				AppendBinary(d, "partsPos", pos);
			},
			""},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Bytes const file = OpsFile(c.fill, c.header);
		// Reading the captured text also ends the capture, so it has to be started again for each
		// case, before the parse.
		testing::internal::CaptureStderr();
		ExpectParseError(file, 1, "Save data corrupt");
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.diagnostic);
	}

	// BSON whose element length runs past the document.
	BsonDocument doc;
	bson_doc_init(&doc);
	AppendBinary(&doc, "wallMap", Bytes(16, 1));
	bson_doc_finish(&doc);
	// Copied before the destroy call below, because the document owns the buffer behind
	// bson_doc_data.
	Bytes raw(bson_doc_data(&doc), bson_doc_data(&doc) + bson_doc_size(&doc));
	bson_doc_destroy(&doc);
	// The length follows the document's own 4-byte size, one type byte and the 8 bytes of
	// "wallMap" with its terminator, which puts it at offset 13. The value 1000 points far beyond
	// the end.
	PutLE32(raw, 4 + 1 + 8, 1000); // the binary's length
	ExpectParseError(OpsFileFromDocument(raw), 1, "Save data corrupt");
}

// A known key with the wrong type is reported and its default kept, while the rest of the document
// is still read. Types are matched strictly: the integer 1 does not count as true for "paused",
// nor a boolean as a number for "airMode".
TEST(Ops1, WrongTypesAreReportedAndSkipped)
{
	Bytes const file = OpsFile([](BsonDocument* d) {
		bson_append_int32(d, "parts", 3);
		bson_append_int32(d, "paused", 1);
		bson_append_bool(d, "airMode", 1);
		bson_append_int32(d, "signs", 1);
		// This one is binary, but with subtype 0, which is refused. In the message the number in
		// brackets tells whether that check passed: type 5 and length 1 did, subtype 0 did not.
		bson_append_binary(d, "wallMap", 0, "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01", 1);
		// A key that is not known is skipped without a message, as the expected text shows.
		bson_append_string(d, "unknownKey", "ignored");
		AppendBinary(d, "partsPos", Bytes(48, 0));
	});
	testing::internal::CaptureStderr();
	GameSave read(file.data(), file.size());
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		"Invalid datatype of particle data: 16[0] 0[0] 0[0]\n"
		"Wrong type for paused\n"
		"Wrong type for airMode\n"
		"Wrong type for signs\n"
		"Invalid datatype of wall data: 5[1] 0[0] 1[1]\n");
	EXPECT_EQ(read.particleCount, 0);
	EXPECT_FALSE(read.paused);
	EXPECT_EQ(read.wallMap[0][0], 0);
}

// Old wall numbers are translated while reading: 127 and 255 become 5, 122 becomes 1, and 130
// leaves the cell empty. Fan bytes are then handed out in cell order to the cells that ended up as
// 5.
TEST(Ops1, OldWallIdsAreConverted)
{
	// Cells in row order of a 4 x 1 document.
	Bytes const file = OpsFile(
		[](BsonDocument* d) {
			AppendBinary(d, "wallMap", Bytes{127, 255, 130, 122});
			AppendBinary(d, "fanMap", Bytes{200, 100, 50});
		},
		{84, 4, 4, 1, -1});
	testing::internal::CaptureStderr();
	GameSave read(file.data(), file.size());
	// Unlike a short wall map, short fan data is reported but does not fail the load.
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough fan data\n");
	EXPECT_EQ(read.wallMap[0][0], 5);
	EXPECT_EQ(read.wallMap[0][1], 5);
	EXPECT_EQ(read.wallMap[0][2], 0);
	EXPECT_EQ(read.wallMap[0][3], 1);
	// The first fan takes 200 and 100, giving 73 / 64 and -27 / 64; the single byte 50 is no
	// complete pair, so the second fan stays at 0.
	EXPECT_EQ(read.fanVelocityX[0][0], float(200 - 127) / 64.0f);
	EXPECT_EQ(read.fanVelocityY[0][0], float(100 - 127) / 64.0f);
	EXPECT_EQ(read.fanVelocityX[0][1], 0.0f); // only one byte left for it
}

TEST(Ops1, SeventeenSignsReadBackAsTheFirstSixteen)
{
	Bytes const file = OpsFile([](BsonDocument* d) {
		bson_start_array(d, "signs");
		for (int k = 0; k < 17; k++)
		{
			bson_start_object(d, "sign");
			bson_append_string(d, "text", ("s" + std::to_string(k)).c_str());
			bson_append_int32(d, "x", 1);
			bson_append_int32(d, "y", 2);
			bson_close_nested(d);
		}
		// An entry that is no "sign" object is skipped silently, whereas the unknown property
		// after it is reported even though the list is already full.
		bson_append_int32(d, "other", 5);
		bson_start_object(d, "sign");
		bson_append_string(d, "colour", "red");
		// Closes the sign object; the next call closes the array. The two must stay paired with
		// the start calls, innermost first.
		bson_close_nested(d);
		bson_close_nested(d);
	});
	testing::internal::CaptureStderr();
	GameSave read(file.data(), file.size());
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown sign property colour\n");
	ASSERT_EQ(read.signs.size(), 16u);
	EXPECT_EQ(read.signs[0].text, "s0");
	EXPECT_EQ(read.signs[15].text, "s15");
	EXPECT_EQ(read.signs[15].x, 1);
	EXPECT_EQ(read.signs[15].y, 2);
}

// The reader applies the same inclusive limits as the writer: on 4 x 4 pixels (4, 4) stays and x =
// 5 goes. Negative and very large coordinates are dropped without failing the load.
TEST(Ops1, SignsOutsideTheDocumentAreDropped)
{
	Bytes const file = OpsFile([](BsonDocument* d) {
		bson_start_array(d, "signs");
		int const positions[][2] = {{-1, 0}, {0, -5}, {5, 0}, {4, 4}, {1 << 30, 1}};
		for (const auto& p : positions)
		{
			bson_start_object(d, "sign");
			bson_append_string(d, "text", "t");
			bson_append_int32(d, "x", p[0]);
			bson_append_int32(d, "y", p[1]);
			bson_close_nested(d);
		}
		bson_close_nested(d);
	});
	GameSave read(file.data(), file.size());
	ASSERT_EQ(read.signs.size(), 1u);
	EXPECT_EQ(read.signs[0].x, 4);
	EXPECT_EQ(read.signs[0].y, 4);
}

// Files up to version 80 have some particles turned into EMBR on reading; version 81 leaves the
// same DUST record as it is. For DUST, tmp2 and tmp move into ctype, so 0x34 and 0x12 give
// 0x341200, and tmp becomes 1. For BOMB, a tmp of 1 becomes 0, while 7 is kept.
TEST(Ops1, OldVersionEmberConversions)
{
	auto record = [](int type, int life, int tmp, int tmp2) {
		// type, descriptor (life, tmp, tmp2 present), temperature, fields
		unsigned const desc = 0x0002 | 0x0008 | 0x0400;
		// The descriptor is 0x040A, stored as 0A 04, and announces only the short forms, so each
		// argument must fit in one byte.
		return Bytes{uint8_t(type), uint8_t(desc), uint8_t(desc >> 8), 0, uint8_t(life), uint8_t(tmp), uint8_t(tmp2)};
	};
	struct
	{
		int version;
		Bytes rec;
		int type, ctype, tmp;
	} const cases[] = {
		{80, record(PT_DUST, 5, 0x12, 0x34), PT_EMBR, 0x341200, 1},
		{81, record(PT_DUST, 5, 0x12, 0x34), PT_DUST, 0, 0x12},
		{80, record(PT_FIRW, 0, 2, 0), PT_EMBR, 0xFF00FF, 1},
		{80, record(PT_FIRW, 0, 44, 0), PT_EMBR, 0x0100FF, 1},
		{80, record(PT_FIRW, 0, 250, 0), PT_EMBR, 0xFF0000, 1},
		{80, record(PT_BOMB, 0, 1, 0), PT_EMBR, 0, 0},
		{80, record(PT_BOMB, 0, 7, 0), PT_EMBR, 0, 7},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.version);
		Bytes pos(48, 0);
		pos[2] = 1;
		Bytes const file = OpsFile(
			[&](BsonDocument* d) {
				AppendBinary(d, "parts", c.rec);
				AppendBinary(d, "partsPos", pos);
			},
			{c.version, 4, 1, 1, -1});
		GameSave read(file.data(), file.size());
		ASSERT_EQ(read.particleCount, 1);
		EXPECT_EQ(read.particles[0].type, c.type);
		EXPECT_EQ(read.particles[0].ctype, c.ctype);
		EXPECT_EQ(read.particles[0].tmp, c.tmp);
	}
}

TEST(Ops1, SoapLinkBitsComeOnlyFromTheLinkBlock)
{
	unsigned const desc = 0x0020; // ctype
	// ctype is 7, that is bit 1 together with both link bits, but the document has no "soapLinks"
	// block. The link bits are therefore dropped and 1 remains, since tmp and tmp2 would otherwise
	// be taken for slot numbers nobody stored.
	Bytes const rec{uint8_t(PT_SOAP), uint8_t(desc), 0, 0, 7};
	Bytes pos(48, 0);
	pos[2] = 1;
	Bytes const file = OpsFile([&](BsonDocument* d) {
		AppendBinary(d, "parts", rec);
		AppendBinary(d, "partsPos", pos);
	});
	GameSave read(file.data(), file.size());
	EXPECT_EQ(read.particles[0].ctype, 1);
}

// For a repeated key the last value wins. A second palette replaces the first instead of adding to
// it, and an entry whose value is not an integer is left out without affecting the others.
TEST(Ops1, RepeatedKeysOverrideAndPaletteIsReplaced)
{
	Bytes const file = OpsFile([](BsonDocument* d) {
		bson_append_int32(d, "gravityMode", 1);
		bson_append_int32(d, "gravityMode", 2);
		bson_start_array(d, "palette");
		bson_append_int32(d, "DEFAULT_PT_DUST", 1);
		bson_close_nested(d);
		bson_start_array(d, "palette");
		bson_append_int32(d, "DEFAULT_PT_WATR", 2);
		bson_append_string(d, "DEFAULT_PT_SAND", "not a number");
		bson_close_nested(d);
	});
	GameSave read(file.data(), file.size());
	EXPECT_EQ(read.gravityMode, 2);
	EXPECT_EQ(read.palette, (std::vector<GameSave::PaletteItem>{{"DEFAULT_PT_WATR", 2}}));
}

// One palette entry per element slot is read; a save cannot make loading slow with more.
TEST(Ops1, PaletteKeepsOneEntryPerElementSlot)
{
	Bytes const file = OpsFile([](BsonDocument* d) {
		bson_start_array(d, "palette");
		// The surplus entries carry another name, so the check of the last entry shows that the
		// first PT_NUM are kept and later ones do not push them out.
		for (int k = 0; k < PT_NUM + 50; k++)
			bson_append_int32(d, k < PT_NUM ? "DEFAULT_PT_DUST" : "DEFAULT_PT_WATR", k % PT_NUM);
		bson_close_nested(d);
	});
	GameSave read(file.data(), file.size());
	ASSERT_EQ(read.palette.size(), size_t(PT_NUM));
	EXPECT_EQ(read.palette.back(), GameSave::PaletteItem("DEFAULT_PT_DUST", PT_NUM - 1));
}
