/*
 * Builds legacy save files byte by byte and checks what GameSave makes of them. Each body is laid
 * out as planes in a fixed order: walls, fan bytes, particle types, then one plane per property
 * with entries for the particles in pixel order, and signs at the end. Which planes exist and how
 * wide they are depends on the version, so a test must supply exactly the bytes its version reads.
 * LegacyFile compresses the body behind a header, Load parses it quietly, and ExpectParseError
 * covers input that must be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveTestUtil.h"
#include "client/GameSave.h"
#include "simulation/ElementIds.h"
#include "simulation/ElementList.h"
#include "simulation/Tables.h"

using namespace savetest;

namespace
{
// A legacy file: signature, option byte, version, cell size 4, size, bzip2 body.
Bytes LegacyFile(const char* signature, int version, int options, int w, int h, const Bytes& body, int cellSize = 4)
{
	// The header is 12 bytes long. Its last four start as zero and then receive the uncompressed
	// body size in little-endian order; the bzip2 stream begins at offset 12.
	Bytes file = {uint8_t(signature[0]), uint8_t(signature[1]), uint8_t(signature[2]), uint8_t(options),
		uint8_t(version), uint8_t(cellSize), uint8_t(w), uint8_t(h), 0, 0, 0, 0};
	PutLE32(file, 8, uint32_t(body.size()));
	Bytes const packed = Bzip(body);
	file.insert(file.end(), packed.begin(), packed.end());
	return file;
}

Bytes& operator+=(Bytes& a, const Bytes& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// The type plane of a 1 x 1 cell save (16 pixels) with one particle at pixel (1, 2).
Bytes OneParticle(int type)
{
	Bytes types(16, 0);
	// A cell is 4 x 4 pixels stored row by row, so pixel (1, 2) lies at index 2 * 4 + 1 = 9.
	types[2 * 4 + 1] = uint8_t(type);
	return types;
}

// Parsing prints a line to standard output, which is captured here and thrown away. GoogleTest
// allows one stdout capture at a time, so Load must not be called between a test's own
// CaptureStdout and GetCapturedStdout.
GameSave Load(const Bytes& file)
{
	testing::internal::CaptureStdout();
	GameSave save(file.data(), file.size());
	testing::internal::GetCapturedStdout();
	return save;
}

// The line number is part of the parser's message and tells which section ran short, so the tests
// use it to tell the sections apart.
std::string NotEnough(int line)
{
	return "Not enough data at line " + std::to_string(line) + " in \"client/GameSave\"";
}
}

TEST(Legacy, HeaderErrors)
{
	// One wall byte and 16 type bytes are the smallest complete body of a 1 x 1 cell save without
	// particles; the sign section may be absent.
	Bytes const body(1 + 16, 0);
	Bytes const good = LegacyFile("PSv", 84, 0, 1, 1, body);
	testing::internal::CaptureStdout();
	// Fifteen bytes hold the whole header and three bytes of the stream, which still counts as no
	// save data.
	Bytes shortFile(good.begin(), good.begin() + 15);
	ExpectParseError(shortFile, 1, "No save data");
	Bytes bad = good;
	bad[2] = 'x';
	ExpectParseError(bad, 1, "Unknown format");
	ExpectParseError(LegacyFile("fuC", 85, 0, 1, 1, body), 2, "Save from newer version");
	ExpectParseError(LegacyFile("PSv", 84, 0, 1, 1, body, 3), 3, "Save too large");
	ExpectParseError(LegacyFile("PSv", 84, 0, 154, 1, body), 3, "Save too large");
	ExpectParseError(LegacyFile("PSv", 84, 0, 1, 97, body), 3, "Save too large");
	bad = good;
	PutLE32(bad, 8, 0xFFFFFFFFu);
	ExpectParseError(bad, 1, "Cannot allocate memory");
	bad = good;
	// The declared size is the room given to the decompressor. Five bytes cannot take the 17 of
	// the body, so bzip2 reports a full output buffer.
	PutLE32(bad, 8, 5);
	ExpectParseError(bad, 1, "Cannot decompress: " + std::to_string(BZ_OUTBUFF_FULL));
	bad = good;
	// Offset 20 is byte 8 of the bzip2 stream, inside the block signature that follows the
	// four-byte stream header. Damage within that stream header would give BZ_DATA_ERROR_MAGIC
	// instead.
	bad[20] ^= 0xFF;
	ExpectParseError(bad, 1, "Cannot decompress: " + std::to_string(BZ_DATA_ERROR));
	// Fewer body bytes than cells.
	ExpectParseError(LegacyFile("PSv", 84, 0, 3, 1, Bytes{0, 0}), 1, "Save data corrupt (missing data)");
	testing::internal::GetCapturedStdout();
}

TEST(Legacy, ParsingLineGoesToStandardOutput)
{
	// The 17 in the expected line is the uncompressed size, not the length of the file.
	Bytes const file = LegacyFile("PSv", 84, 0, 1, 1, Bytes(17, 0));
	testing::internal::CaptureStdout();
	GameSave save(file.data(), file.size());
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Parsing 17 bytes of data, version 84\n");
	EXPECT_EQ(save.particleCount, 0);
}

TEST(Legacy, WallsAndFans)
{
	// 4 x 1 cells in row order, then one fan X and one fan Y byte for the cell stored as 4.
	auto body = [](int wall) {
		Bytes b = {122, 4, uint8_t(wall), 1, 200, 60};
		b += Bytes(16 * 4, 0); // no particles
		return b;
	};
	// Old wall codes are translated: 122 becomes 1, 4 becomes 5 and 1 becomes 8, while 126 stays
	// as it is. The map is indexed by row, then column. Fan bytes are centred on 127 in steps of
	// 1/64, so 200 gives 73 / 64 = 1.140625 and 60 gives -67 / 64 = -1.046875.
	GameSave v84 = Load(LegacyFile("PSv", 84, 0, 4, 1, body(126)));
	EXPECT_EQ(v84.wallMap[0][0], 1);
	EXPECT_EQ(v84.wallMap[0][1], 5);
	EXPECT_EQ(v84.wallMap[0][2], 126);
	EXPECT_EQ(v84.wallMap[0][3], 8);
	EXPECT_EQ(v84.fanVelocityX[0][1], float(200 - 127) / 64.0f);
	EXPECT_EQ(v84.fanVelocityY[0][1], float(60 - 127) / 64.0f);

	// Code 126 is dropped up to version 70 and kept from 71 on, so the two versions on either side
	// of the change are loaded.
	GameSave v70 = Load(LegacyFile("PSv", 70, 0, 4, 1, body(126)));
	EXPECT_EQ(v70.wallMap[0][2], 0);
	GameSave v71 = Load(LegacyFile("PSv", 71, 0, 4, 1, body(126)));
	EXPECT_EQ(v71.wallMap[0][2], 126);

	// A stored 127 is a fan and reads its bytes too; the fan planes must be there.
	ExpectParseError(LegacyFile("PSv", 84, 0, 1, 1, Bytes{127}), 1, NotEnough(1203));
	// With one fan byte present the X plane is complete, and it is the Y plane that runs short.
	ExpectParseError(LegacyFile("PSv", 84, 0, 1, 1, Bytes{127, 1}), 1, NotEnough(1211));
}

TEST(Legacy, OptionBitsByVersion)
{
	// Bit 0 is legacyEnable, bit 1 paused, bits 2 and 3 gravityMode, bits 4 to 6 airMode and bit 7
	// gravityEnable. For example 0x7E leaves bits 0 and 7 clear and gives modes 3 and 7. Version
	// 45 with 0xFF shows that the gravity and air bits are ignored there, and version 33 is legacy
	// even with a zero byte.
	struct
	{
		int version, options;
		bool legacy, paused, gravity;
		int gravityMode, airMode;
	} const cases[] = {
		{33, 0, true, false, false, 0, 0},
		{40, 1, true, false, false, 0, 0},
		{40, 0, false, false, false, 0, 0},
		{45, 0xFF, true, true, false, 0, 0},
		{46, 0x7E, false, true, false, 3, 7},
		{49, 0x80 | 0x04 | 0x10, false, false, true, 1, 1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.version);
		// No particles: walls and types only; no signs.
		GameSave save = Load(LegacyFile("PSv", c.version, c.options, 1, 1, Bytes(17, 0)));
		EXPECT_EQ(save.legacyEnable, c.legacy);
		EXPECT_EQ(save.paused, c.paused);
		EXPECT_EQ(save.gravityEnable, c.gravity);
		EXPECT_EQ(save.gravityMode, c.gravityMode);
		EXPECT_EQ(save.airMode, c.airMode);
		EXPECT_FALSE(save.waterEEnabled);
	}
}

TEST(Legacy, LifeAndTmpPlanesByVersion)
{
	// Version 43: 1-byte life (times 4), no tmp plane, 2-byte temperatures.
	Bytes b43 = {0};
	b43 += OneParticle(PT_METL);
	// Particle velocities are centred on 127 in steps of 1/16: +16 gives 1.0 and -8 gives -0.5.
	b43 += Bytes{127 + 16, 127 - 8}; // velocities
	b43 += Bytes{25};                // life
	b43 += Bytes{0x01, 0x2C};        // temperature 300
	GameSave v43 = Load(LegacyFile("PSv", 43, 0, 1, 1, b43));
	ASSERT_EQ(v43.particleCount, 1);
	const Particle& p43 = v43.particles[0];
	EXPECT_EQ(p43.type, PT_METL);
	EXPECT_EQ(p43.x, 1.0f);
	EXPECT_EQ(p43.y, 2.0f);
	EXPECT_EQ(p43.vx, 1.0f);
	EXPECT_EQ(p43.vy, -0.5f);
	// The single life byte is scaled by four: 25 becomes 100.
	EXPECT_EQ(p43.life, 100);
	EXPECT_EQ(p43.tmp, 0);
	EXPECT_EQ(p43.temp, 300.0f);

	// Version 44: both as 2-byte big-endian planes.
	Bytes b44 = {0};
	b44 += OneParticle(PT_METL);
	b44 += Bytes{127, 127};
	b44 += Bytes{0x01, 0x02}; // life 258
	b44 += Bytes{0x03, 0x04}; // tmp 772
	b44 += Bytes{0x00, 0x00}; // temperature
	GameSave v44 = Load(LegacyFile("PSv", 44, 0, 1, 1, b44));
	EXPECT_EQ(v44.particles[0].life, 258);
	EXPECT_EQ(v44.particles[0].tmp, 772);
}

TEST(Legacy, TemperaturePlanes)
{
	// Both signature and version decide the format: version 42 has one byte per temperature under
	// "fuC" but two big-endian bytes under "PSv". PUMP reads a stored 0 as 0.15, which is why the
	// comparison below allows for float rounding.
	struct
	{
		const char* name;
		const char* signature;
		int version, options, type;
		Bytes temperature;
		float expected;
	} const cases[] = {
		{"v41 one byte times 14", "PSv", 41, 0, PT_METL, {10}, 140.0f},
		{"v42 fuC one byte times 39", "fuC", 42, 0, PT_METL, {10}, 390.0f},
		{"v42 PSv 16 bits", "PSv", 42, 0, PT_METL, {0x01, 0x2C}, 300.0f},
		{"v42 PSv PUMP", "PSv", 42, 0, PT_PUMP, {0x00, 0x00}, 0.15f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Bytes body = {0};
		body += OneParticle(c.type);
		body += Bytes{127, 127, 0}; // velocities, 1-byte life
		body += c.temperature;
		GameSave save = Load(LegacyFile(c.signature, c.version, c.options, 1, 1, body));
		ASSERT_EQ(save.particleCount, 1);
		EXPECT_FLOAT_EQ(save.particles[0].temp, c.expected);
	}

	// Option byte 2 in version 40: no temperature plane, every particle at its element's default.
	Bytes body = {0};
	Bytes types(16, 0);
	types[0] = PT_WATR;
	types[1] = PT_LAVA;
	types[2] = 200; // no element of the list
	body += types;
	// Three particles need three velocity pairs and three one-byte lives. Leaving out a
	// temperature plane means that the next byte is already read as a ctype.
	body += Bytes{127, 127, 127, 127, 127, 127, 0, 0, 0};
	body += Bytes{7}; // LAVA's ctype byte (version 34 and later)
	GameSave save = Load(LegacyFile("PSv", 40, 2, 1, 1, body));
	ASSERT_EQ(save.particleCount, 3);
	std::vector<Element> const elements = make_element_list();
	EXPECT_EQ(save.particles[0].temp, elements[PT_WATR].Temperature);
	EXPECT_EQ(save.particles[1].temp, elements[PT_LAVA].Temperature);
	EXPECT_EQ(save.particles[1].ctype, 7);
	// A type outside the element list falls back to the temperature of a default-constructed
	// Element.
	EXPECT_EQ(save.particles[2].temp, Element().Temperature);
	EXPECT_FALSE(save.legacyEnable);
}

TEST(Legacy, OldGameOfLifeParticles)
{
	std::vector<int32_t> const golIds = make_legacy_gol_ids();
	std::vector<std::array<int32_t, 10>> const rules = make_gol_rules();
	// Version 50: deco planes, tmp planes; 79 is the second old Game-of-Life id.
	Bytes body = {0};
	Bytes types(16, 0);
	types[0] = 79;
	types[1] = PT_CLNE;
	body += types;
	body += Bytes{127, 127, 127, 127};     // velocities
	body += Bytes{0, 0, 0, 0};             // life
	body += Bytes{0, 0, 0, 0};             // tmp
	body += Bytes(8, 0);                   // decoration
	body += Bytes{0, 0, 0, 0};             // temperatures
	// The ctype plane has an entry only for types that store one, so CLNE, the second particle,
	// owns its single byte.
	body += Bytes{uint8_t(golIds[3])};     // CLNE's ctype
	GameSave save = Load(LegacyFile("PSv", 50, 0, 1, 1, body));
	ASSERT_EQ(save.particleCount, 2);
	EXPECT_EQ(save.particles[0].type, PT_LIFE);
	EXPECT_EQ(save.particles[0].ctype, 1);
	// The old id becomes LIFE with its zero-based index as ctype, here 1. The rule table is
	// shifted by one against that index, so row 2 is consulted, and the expected tmp is 1 only if
	// its column 9 equals 2.
	EXPECT_EQ(save.particles[0].tmp, rules[2][9] == 2 ? 1 : 0);
	EXPECT_EQ(save.particles[1].type, PT_CLNE);
	EXPECT_EQ(save.particles[1].ctype, PT_LIFE);
	// An old id held as a ctype is split in the same way, but the index goes to tmp because ctype
	// now says LIFE.
	EXPECT_EQ(save.particles[1].tmp, 3);
}

TEST(Legacy, ParticleFixups)
{
	// Each row pairs a stored particle with the state it must have after loading. The LCRY rows
	// show a version boundary: a life of 12 becomes 10 in version 66 but stays 12 in 67. In the
	// DUST row the stored tmp of 2 ends up in ctype as 2 * 256 = 0x200.
	struct
	{
		const char* name;
		int version, type;
		// The order is velocity pair, life, tmp, tmp2 where stored, four colour bytes,
		// temperature, ctype where stored. The lengths differ by version: version 43 has one life
		// byte and neither tmp nor colour, version 47 has no colour, and TRON in version 77 has
		// its tmp2 byte between tmp and colour.
		Bytes planes; // everything after the type plane
		// A plain function pointer is enough because the lambdas in the table capture nothing.
		void (*check)(const Particle&);
	} const cases[] = {
		{"sponge that moved", 78, PT_SPNG, {127 + 1, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.flags, FLAG_MOVABLE); }},
		{"resting sponge", 78, PT_SPNG, {127, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.flags, 0u); }},
		{"BRAY without life", 47, PT_BRAY, {127, 127, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.type, PT_DMND); EXPECT_EQ(p.dcolour, 0xFF000000u); }},
		{"LCRY on", 66, PT_LCRY, {127, 127, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.life, 10); EXPECT_EQ(p.tmp2, 10); EXPECT_EQ(p.tmp, 3); }},
		{"LCRY v67", 67, PT_LCRY, {127, 127, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.life, 12); EXPECT_EQ(p.tmp2, 12); }},
		{"DUST ember", 80, PT_DUST, {127, 127, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.type, PT_EMBR); EXPECT_EQ(p.ctype, 0x200); EXPECT_EQ(p.tmp, 1); }},
		{"PHOT colour", 84, PT_PHOT, {127, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.ctype, 0x3FFFFFFF); }},
		{"COAL default tmp", 43, PT_COAL, {127, 127, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.tmp, 50); }},
		{"PBCN v52 tmp to tmp2", 52, PT_PBCN, {127, 127, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 5},
			[](const Particle& p) { EXPECT_EQ(p.tmp, 0); EXPECT_EQ(p.tmp2, 9); EXPECT_EQ(p.ctype, 5); }},
		{"TRON tmp2 v77", 77, PT_TRON, {127, 127, 0, 0, 0, 0, 33, 0, 0, 0, 0, 0, 0},
			[](const Particle& p) { EXPECT_EQ(p.tmp2, 33); }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Bytes body = {0};
		body += OneParticle(c.type);
		body += c.planes;
		GameSave save = Load(LegacyFile("PSv", c.version, 0, 1, 1, body));
		ASSERT_EQ(save.particleCount, 1);
		c.check(save.particles[0]);
	}
}

TEST(Legacy, TruncatedPlanesNameTheirSection)
{
	// Version 84 with one particle: each plane cut in turn.
	Bytes full = {0};
	full += OneParticle(PT_METL);
	size_t const typesEnd = full.size();
	full += Bytes{127, 127}; // 1258
	full += Bytes{0, 1};     // 1275
	full += Bytes{0, 2};     // 1301
	full += Bytes{0xFF, 1, 2, 3}; // 1347, 1365, 1383, 1401
	full += Bytes{0x01, 0x2C};    // 1421
	struct
	{
		// The number of body bytes that survive. typesEnd + 3, for example, leaves the velocity
		// pair and half of the life value, so the life section is the one that fails. The colour
		// planes are one byte each here and are cut one after the other.
		size_t keep;
		int line;
	} const cases[] = {
		{1 + 10, 1223}, {typesEnd + 1, 1258}, {typesEnd + 3, 1275}, {typesEnd + 5, 1301}, {typesEnd + 6, 1347},
		{typesEnd + 7, 1365}, {typesEnd + 8, 1383}, {typesEnd + 9, 1401}, {typesEnd + 11, 1421},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		// The body is cut before it is compressed, so the declared size matches and decompression
		// succeeds; the error then comes from reading the planes.
		Bytes const body(full.begin(), full.begin() + c.keep);
		testing::internal::CaptureStdout();
		ExpectParseError(LegacyFile("PSv", 84, 0, 1, 1, body), 1, NotEnough(c.line));
		testing::internal::GetCapturedStdout();
	}
	GameSave save = Load(LegacyFile("PSv", 84, 0, 1, 1, full));
	// The four colour planes are alpha, red, green and blue, in that order.
	EXPECT_EQ(save.particles[0].dcolour, 0xFF010203u);
	EXPECT_EQ(save.particles[0].temp, 300.0f);

	Bytes ctype = {0};
	ctype += OneParticle(PT_CLNE);
	// These planes are complete for version 84, but CLNE also needs a ctype byte, and that is the
	// one left out.
	ctype += Bytes{127, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	testing::internal::CaptureStdout();
	ExpectParseError(LegacyFile("PSv", 84, 0, 1, 1, ctype), 1, NotEnough(1463));
	testing::internal::GetCapturedStdout();
}

namespace
{
// A 10 x 10 cell save without particles, followed by a sign section.
Bytes WithSigns(const Bytes& signs)
{
	// 10 x 10 wall bytes and 40 x 40 type bytes, so the sign count lands directly after the last
	// type.
	Bytes body(100 + 40 * 40, 0);
	body += signs;
	return body;
}

Bytes SignBytes(int x, int y, int justification, const std::string& text, int declaredLength = -1)
{
	// A declared length of zero or more overrides the real one, which lets a test claim more text
	// than it supplies. The field is a single byte, so a text may have at most 255 bytes.
	int const length = declaredLength >= 0 ? declaredLength : int(text.size());
	Bytes b = {uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8), uint8_t(justification), uint8_t(length)};
	b.insert(b.end(), text.begin(), text.end());
	return b;
}
}

TEST(Legacy, Signs)
{
	Bytes signs = {3};
	signs += SignBytes(10, 20, 1, "first");
	// The longest text the length byte allows is cut to 254 characters on loading. The y of 40 is
	// one past the last pixel row, 39, and the sign is still kept.
	signs += SignBytes(39, 40, 2, std::string(255, 'a'));
	// An x of 300 needs the high byte of the coordinate (300 = 1 * 256 + 44). It lies outside the
	// 40 pixel width, so this sign is dropped and two of three remain.
	signs += SignBytes(300, 2, 0, "beyond the save");
	GameSave save = Load(LegacyFile("PSv", 84, 0, 10, 10, WithSigns(signs)));
	ASSERT_EQ(save.signs.size(), 2u);
	EXPECT_EQ(save.signs[0].text, "first");
	EXPECT_EQ(save.signs[0].x, 10);
	EXPECT_EQ(save.signs[0].y, 20);
	EXPECT_EQ(save.signs[0].justification, 1);
	EXPECT_EQ(save.signs[1].text, std::string(254, 'a'));
	EXPECT_EQ(save.signs[1].justification, 2);

	// A text ends at its first zero byte; the next sign starts after all its bytes.
	Bytes zero = {2};
	zero += SignBytes(1, 1, 0, std::string("ab\0cd", 5));
	zero += SignBytes(2, 2, 0, "next");
	GameSave z = Load(LegacyFile("PSv", 84, 0, 10, 10, WithSigns(zero)));
	ASSERT_EQ(z.signs.size(), 2u);
	EXPECT_EQ(z.signs[0].text, "ab");
	EXPECT_EQ(z.signs[1].text, "next");

	Bytes twenty = {20};
	for (int k = 0; k < 20; k++)
		twenty += SignBytes(k, k, 0, "s" + std::to_string(k));
	GameSave t = Load(LegacyFile("PSv", 84, 0, 10, 10, WithSigns(twenty)));
	// At most 16 signs are kept, the first ones in file order; the other four cause no error.
	ASSERT_EQ(t.signs.size(), 16u);
	EXPECT_EQ(t.signs[15].text, "s15");

	// The count promises one sign, but only three of its six header bytes follow.
	Bytes cutHeader = {1, 5, 0, 5};
	testing::internal::CaptureStdout();
	ExpectParseError(LegacyFile("PSv", 84, 0, 10, 10, WithSigns(cutHeader)), 1, NotEnough(1565));
	Bytes cutText = {1};
	// The header is complete and claims 10 text bytes where three are present, so the failure
	// moves on to the text section.
	cutText += SignBytes(1, 1, 0, "abc", 10);
	ExpectParseError(LegacyFile("PSv", 84, 0, 10, 10, WithSigns(cutText)), 1, NotEnough(1576));
	testing::internal::GetCapturedStdout();
}

TEST(Legacy, SignThatIsNotUtf8CanBeSavedAgain)
{
	Bytes signs = {2};
	signs += SignBytes(5, 5, 0, "caf\xE9");
	signs += SignBytes(6, 6, 0, "plain");
	GameSave save = Load(LegacyFile("fuC", 84, 0, 10, 10, WithSigns(signs)));
	ASSERT_EQ(save.signs.size(), 2u);
	EXPECT_EQ(save.signs[0].text, "caf\xE9"); // taken as it is
	Bytes const again = save.ToBytes();
	// One text that is not valid UTF-8 must not make the whole save fail. Its odd byte is replaced
	// by a question mark when written, and the plain sign after it comes through unchanged.
	ASSERT_FALSE(again.empty());
	GameSave reread(again.data(), again.size());
	ASSERT_EQ(reread.signs.size(), 2u);
	EXPECT_EQ(reread.signs[0].text, "caf?");
	EXPECT_EQ(reread.signs[1].text, "plain");
}

TEST(Legacy, WholeLegacySaveRoundTripsThroughOps1)
{
	Bytes body = {0};
	Bytes types(16, 0);
	types[0] = PT_WATR;
	types[5] = PT_SPRK;
	body += types;
	body += Bytes{127, 127, 143, 127};      // velocities
	body += Bytes{0, 64, 0, 4};             // life
	body += Bytes{0, 0, 0, 0};              // tmp
	// Each plane lists both particles before the next plane starts, so the first particle takes
	// every other byte: FF, 10, 20, 30, which is 0xFF0A141E.
	body += Bytes{0xFF, 0, 10, 0, 20, 0, 30, 0}; // decoration planes
	body += Bytes{0x01, 0x2C, 0x0B, 0xB8};  // temperatures 300 and 3000
	body += Bytes{PT_METL};                 // SPRK's ctype
	GameSave save = Load(LegacyFile("PSv", 84, 0, 1, 1, body));
	ASSERT_EQ(save.particleCount, 2);
	EXPECT_EQ(save.particles[0].dcolour, 0xFF0A141Eu);
	EXPECT_EQ(save.particles[1].ctype, PT_METL);
	EXPECT_EQ(save.particles[1].vx, 1.0f);
	EXPECT_EQ(save.particles[1].life, 4);
	EXPECT_EQ(save.particles[1].temp, 3000.0f);

	Bytes const ops = save.ToBytes();
	// The loaded save is written in the current format and parsed again, so this checks that the
	// converted values, and not just the legacy bytes, survive.
	GameSave back(ops.data(), ops.size());
	ASSERT_EQ(back.particleCount, 2);
	EXPECT_EQ(back.particles[1].type, PT_SPRK);
	EXPECT_EQ(back.particles[1].ctype, PT_METL);
	EXPECT_EQ(back.particles[1].temp, 3000.0f);
	EXPECT_EQ(back.particles[0].life, 64);
}
