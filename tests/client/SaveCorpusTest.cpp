// The seed corpus of the save-reader fuzz targets: files this project writes itself,
// in the fuzz targets' input form. Every seed must read; with FENMOSS_WRITE_CORPUS
// set to the fuzz/corpus folder the seeds are (re)written there:
//   FENMOSS_WRITE_CORPUS=fuzz/corpus build/release/tests/client/client_tests --gtest_filter='SaveCorpus*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../fuzz/SaveFuzzInput.h"
#include "SaveTestUtil.h"
#include "client/GameSave.h"
#include "simulation/ElementIds.h"

using namespace savetest;

namespace
{
// One corpus entry. The name is also the file name in the corpus folder, so it must be unique
// within its list.
struct Seed
{
	std::string name;
	Bytes input;
};

// Builds a document that uses many parts of the format at once: linked particles, walls, a fan,
// signs and a palette. The first ten particles are laid out row by row from k; with w = 4, k = 18
// lands at pixel (2, 1).
GameSave Mixed(int w, int h)
{
	GameSave doc(w, h);
	doc.legacyEnable = true;
	doc.gravityMode = 1;
	int const types[] = {PT_DUST, PT_WATR, PT_SPRK, PT_PHOT, PT_LIFE, PT_STKM, PT_FIGH, PT_PIPE, PT_EMBR, PT_TRON};
	int k = 0;
	for (int t : types)
	{
		Particle p = MakeParticle(t, float(k % (w * 4)), float(k / (w * 4)));
		p.life = k * 300;
		p.tmp = k * 40000 - 100000;
		p.ctype = k << 24 | k;
		p.tmp2 = k * 77;
		p.temp = k * 900.0f;
		p.vx = float(k) - 4.5f;
		p.vy = 0.25f * k;
		p.dcolour = uint32_t(k * 25) << 24 | 0x336699;
		doc << p;
		k += 3;
	}
	// The two SOAP particles link to each other by index. particleCount is read before either is
	// appended, so it is the index a will get (10), and one more is that of b (11); appending a
	// earlier would shift the links.
	Particle a = MakeParticle(PT_SOAP, 1, 1), b = MakeParticle(PT_SOAP, 2, 1);
	a.ctype = 2 | 4;
	a.tmp = doc.particleCount + 1;
	a.tmp2 = doc.particleCount + 1;
	b.ctype = 2 | 4 | 1;
	b.tmp = doc.particleCount;
	b.tmp2 = doc.particleCount;
	doc << a << b;
	doc.wallMap[0][0] = 8;
	doc.wallMap[h - 1][w - 1] = 5;
	doc.fanVelocityX[h - 1][w - 1] = 1.5f;
	doc.fanVelocityY[h - 1][w - 1] = -0.5f;
	doc << Sign{1, 1, 0, "{p}"} << Sign{w * 4, h * 4, 2, "link {c:123|save}"};
	doc.palette.emplace_back("DEFAULT_PT_DUST", PT_DUST);
	doc.palette.emplace_back("DEFAULT_PT_WATR", PT_WATR);
	doc.palette.emplace_back("DEFAULT_PT_SOAP", PT_SOAP);
	return doc;
}

Bytes Document(const Bytes& file)
{
	return OpsDocument(file);
}

std::vector<Seed> Ops1Seeds()
{
	std::vector<Seed> seeds;
	Bytes const empty = GameSave(1, 1).ToBytes();
	Bytes const small = Mixed(4, 3).ToBytes();
	Bytes const world = Mixed(XCELLS, YCELLS).ToBytes();
	seeds.push_back({"empty.ops1", save_fuzz::RawInput(empty)});
	seeds.push_back({"mixed_4x3.ops1", save_fuzz::RawInput(small)});
	seeds.push_back({"mixed_world.ops1", save_fuzz::RawInput(world)});
	// A .doc seed skips compression: four header bytes in the order version, cell size, cells
	// wide, cells high, then the bare BSON. The size has to match the document, hence 4 by 3 here.
	seeds.push_back({"mixed_4x3.doc", save_fuzz::BodyInput({84, 4, 4, 3}, Document(small))});
	seeds.push_back({"empty_v80.doc", save_fuzz::BodyInput({80, 4, 1, 1}, Document(empty))});

	// One cell has 16 pixels at three bytes each, hence 48; the 2 in the first triple matches the
	// two particle records in parts below.
	Bytes pos(48, 0);
	pos[2] = 2;
	Bytes const old = OpsFile([&](BsonDocument* d) {
		AppendBinary(d, "parts", Bytes{PT_DUST, 0x0A, 0x04, 0, 5, 9, 3, PT_FIRW, 0x08, 0, 0, 60});
		AppendBinary(d, "partsPos", pos);
		AppendBinary(d, "wallMap", Bytes{127});
		AppendBinary(d, "fanMap", Bytes{200, 50});
		bson_append_int32(d, "paused", 1);
	}, {80, 4, 1, 1, -1});
	seeds.push_back({"old_embers.doc", save_fuzz::BodyInput({80, 4, 1, 1}, Document(old))});
	return seeds;
}

// a and b must be different vectors, since insert may not take its range from the vector it grows.
Bytes& operator+=(Bytes& a, const Bytes& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// Puts a 12-byte header before the compressed body: magic letters, options, version, cell size,
// width and height in cells, and at offset 8 the little-endian size of the body before
// compression.
Bytes LegacyHeaderless(int version, int options, int w, int h, const Bytes& body, bool fuc)
{
	Bytes file = {uint8_t(fuc ? 'f' : 'P'), uint8_t(fuc ? 'u' : 'S'), uint8_t(fuc ? 'C' : 'v'), uint8_t(options),
		uint8_t(version), 4, uint8_t(w), uint8_t(h), 0, 0, 0, 0};
	PutLE32(file, 8, uint32_t(body.size()));
	file += Bzip(body);
	return file;
}

std::vector<Seed> LegacySeeds()
{
	// Version 84, 2 x 1 cells: a fan cell, then particles of types with every plane.
	Bytes v84 = {4, 122, 140, 60};
	// Two cells make 8 x 4 pixels, one type byte each. Five are non-zero, and the planes below
	// have entries only for those, in pixel order: ten bytes of velocities, ten of life, twenty of
	// decoration. Another particle here lengthens each of these planes.
	Bytes types(8 * 4, 0);
	types[0] = PT_CLNE;
	types[3] = PT_PBCN;
	types[9] = PT_TRON;
	types[12] = PT_PUMP;
	types[31] = PT_LCRY;
	v84 += types;
	v84 += Bytes{127, 127, 140, 120, 127, 130, 110, 127, 127, 127}; // velocities
	v84 += Bytes{0, 5, 0, 0, 1, 0, 0, 0, 0, 12};                     // life
	v84 += Bytes{0, 1, 0, 2, 0, 3, 0, 0, 0, 0};                      // tmp
	v84 += Bytes{7, 9};                                              // tmp2 of PBCN, TRON
	v84 += Bytes{255, 0, 128, 0, 0, 10, 0, 20, 0, 0, 30, 0, 40, 0, 0, 50, 0, 60, 0, 0}; // decoration
	v84 += Bytes{0x01, 0x2C, 0x0F, 0xA0, 0x01, 0x00, 0x00, 0x00, 0x01, 0x10};            // temperatures
	v84 += Bytes{PT_WATR, PT_METL};                                  // ctype of CLNE, PBCN
	// Two signs: x and y take two bytes each, then come one more byte, the text length and the
	// text, so the first is at (4, 2) with five letters.
	v84 += Bytes{2, 4, 0, 2, 0, 1, 5, 'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 3, 'a', 'b', 'c'};

	Bytes v50 = {0};
	Bytes t50(16, 0);
	t50[0] = 79;
	t50[5] = PT_CLNE;
	v50 += t50;
	v50 += Bytes{127, 127, 127, 127, 0, 0, 0, 0, 0, 0, 0, 0};
	v50 += Bytes(8, 0);
	v50 += Bytes{0, 0, 0, 0, 80};

	Bytes v40 = {0};
	Bytes t40(16, 0);
	t40[0] = PT_WATR;
	t40[1] = PT_LAVA;
	v40 += t40;
	v40 += Bytes{127, 127, 127, 127, 3, 4, PT_STNE};

	std::vector<Seed> seeds;
	seeds.push_back({"v84_psv.psv", save_fuzz::RawInput(LegacyHeaderless(84, 0x93, 2, 1, v84, false))});
	seeds.push_back({"v84_fuc.fuc", save_fuzz::RawInput(LegacyHeaderless(84, 0, 2, 1, v84, true))});
	seeds.push_back({"v50_life.psv", save_fuzz::RawInput(LegacyHeaderless(50, 1, 1, 1, v50, false))});
	seeds.push_back({"v40_no_temperatures.psv", save_fuzz::RawInput(LegacyHeaderless(40, 2, 1, 1, v40, false))});
	// The header of a .body seed starts with 0 for PSv or 1 for fuC and then has options before
	// version, unlike the .doc seeds, which start with the version.
	seeds.push_back({"v84_psv.body", save_fuzz::BodyInput({0, 0x93, 84, 4, 2, 1}, v84)});
	seeds.push_back({"v50_life.body", save_fuzz::BodyInput({0, 1, 50, 4, 1, 1}, v50)});
	seeds.push_back({"v40_fuc.body", save_fuzz::BodyInput({1, 2, 40, 4, 1, 1}, v40)});
	return seeds;
}

// Without the environment variable nothing is written. Files of the same name are replaced, but
// one whose seed was renamed or dropped stays in the folder.
void WriteSeeds(const std::string& folder, const std::vector<Seed>& seeds)
{
	const char* root = std::getenv("FENMOSS_WRITE_CORPUS");
	if (!root)
		return;
	std::filesystem::path const dir = std::filesystem::path(root) / folder;
	std::filesystem::create_directories(dir);
	for (const Seed& seed : seeds)
	{
		std::ofstream out(dir / seed.name, std::ios::binary);
		out.write(reinterpret_cast<const char*>(seed.input.data()), std::streamsize(seed.input.size()));
	}
}
}

TEST(SaveCorpus, Ops1SeedsRead)
{
	std::vector<Seed> const seeds = Ops1Seeds();
	for (const Seed& seed : seeds)
	{
		SCOPED_TRACE(seed.name);
		Bytes file;
		ASSERT_TRUE(save_fuzz::Ops1File(seed.input.data(), seed.input.size(), file));
		testing::internal::CaptureStderr();
		EXPECT_NO_THROW(GameSave(file.data(), file.size()));
		testing::internal::GetCapturedStderr();
	}
	WriteSeeds("ops1", seeds);
}

TEST(SaveCorpus, LegacySeedsRead)
{
	std::vector<Seed> const seeds = LegacySeeds();
	for (const Seed& seed : seeds)
	{
		SCOPED_TRACE(seed.name);
		Bytes file;
		ASSERT_TRUE(save_fuzz::LegacyFile(seed.input.data(), seed.input.size(), file));
		testing::internal::CaptureStdout();
		// A parse error is recorded here rather than passed on, so that the capture below is
		// closed before the next seed; gtest allows one capture of stdout at a time.
		try
		{
			GameSave save(file.data(), file.size());
			EXPECT_GT(save.particleCount, 0);
		}
		catch (const ParseException& e)
		{
			ADD_FAILURE() << e.what();
		}
		testing::internal::GetCapturedStdout();
	}
	WriteSeeds("legacy", seeds);
}
