#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "common/Random.h"
#include "graphics/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/World.h"

// Whole-world fingerprints after seeded frames of mixed worlds. The golden values were taken
// from the code before its shared shapes were merged, so any change to what the elements do,
// or to the number and order of their draws, shows here.
namespace
{
struct Fingerprint
{
	uint64_t h = 1469598103934665603ull; // FNV-1a
	void add(const void* data, size_t n)
	{
		auto const* b = static_cast<const uint8_t*>(data);
		for (size_t k = 0; k < n; k++)
			h = (h ^ b[k]) * 1099511628211ull;
	}
	template <typename T>
	void add(const T& v)
	{
		add(&v, sizeof(v));
	}
	// Field by field: the record has padding between its bytes and ints.
	void add(const StickmanState& s)
	{
		add(s.command);
		add(s.previousCommand);
		add(s.element);
		add(s.legs);
		add(s.accelerations);
		add(s.spawned);
		add(s.frames);
	}
};

uint64_t StateOf(const Simulation& sim)
{
	Fingerprint f;
	f.add(sim.parts, sizeof(sim.parts)); // Particle has no padding
	f.add(sim.partMap, sizeof(sim.partMap));
	f.add(sim.energyMap, sizeof(sim.energyMap));
	f.add(sim.stackCount, sizeof(sim.stackCount));
	AirField const& air = *sim.airField;
	f.add(air.velocityX);
	f.add(air.velocityY);
	f.add(air.pressure);
	f.add(air.ambientHeat);
	f.add(sim.wallMap);
	f.add(sim.electricMap);
	f.add(sim.player1);
	f.add(sim.player2);
	for (auto const& fighter : sim.fighters)
		f.add(fighter);
	f.add(sim.fighterCount);
	f.add(sim.portalParticles, sizeof(sim.portalParticles));
	f.add(sim.wireless);
	f.add(sim.lastActiveIndex);
	f.add(sim.freeIndex);
	f.add(sim.partCount);
	f.add(sim.typeCounts);
	f.add(sim.currentTick);
	f.add(sim.lightningCounter);
	f.add(sim.empFlash);
	f.add(sim.golMap);
	f.add(sim.lovePresent);
	f.add(sim.loveCells);
	f.add(sim.lolzPresent);
	f.add(sim.lolzCells);
	f.add(fenmoss::randomState.s0); // the draws made, not only their effects
	f.add(fenmoss::randomState.s1);
	return f.h;
}

struct Builder : World
{
	void row(int type, int x0, int x1, int y) { fill(type, x0, y, x1, y); }
	int hot(int type, int x, int y, float temp)
	{
		int const i = put(type, x, y);
		if (i >= 0)
			part(i).temp = temp;
		return i;
	}
	int moving(int type, int x, int y, float vx, float vy)
	{
		int const i = put(type, x, y);
		if (i >= 0)
		{
			part(i).vx = vx;
			part(i).vy = vy;
		}
		return i;
	}
};

// Fission, radiation of every kind, waters and salts, plants and vines.
void Radiation(Builder& w)
{
	w.fill(PT_PLUT, 60, 300, 90, 330);
	w.fill(PT_URAN, 120, 300, 150, 330);
	w.fill(PT_DEUT, 180, 310, 200, 330);
	w.fill(PT_WATR, 220, 300, 250, 330);
	w.fill(PT_DSTW, 260, 300, 290, 330);
	w.fill(PT_SLTW, 300, 300, 330, 330);
	w.fill(PT_CBNW, 340, 300, 370, 330);
	w.fill(PT_SALT, 380, 320, 395, 330);
	w.fill(PT_GLAS, 40, 200, 560, 202);
	w.fill(PT_PLNT, 420, 300, 440, 330);
	w.fill(PT_VINE, 450, 300, 452, 330);
	w.fill(PT_WATR, 460, 300, 480, 330);
	w.fill(PT_LAVA, 500, 310, 520, 330);
	w.fill(PT_ICEI, 530, 310, 550, 330);
	int const energy[] = {PT_NEUT, PT_PHOT, PT_ELEC, PT_ALPH, PT_BETA, PT_GMMA, PT_MORT};
	for (int k = 0; k < 7; k++)
		for (int n = 0; n < 6; n++)
			w.moving(energy[k], 60 + k * 60 + n * 5, 100 + n * 7, float(n % 3) - 1.0f, 2.0f);
	for (int x = 60; x < 380; x += 9)
		w.moving(PT_NEUT, x, 290, 0.0f, 3.0f);
	for (int x = 220; x < 380; x += 13)
		w.moving(PT_ELEC, x, 280, 0.5f, 2.5f);
	w.hot(PT_CBNW, 355, 295, 900.0f);
	w.hot(PT_SLTW, 315, 295, 900.0f);
	w.row(PT_FIRE, 420, 440, 298);
}

// Powered machines: batteries, switches, shields, accelerators, thermal conductors,
// detectors, portals, rays and stores, spawn points and TNT.
void Machines(Builder& w)
{
	w.sim->gravityMode = 0;
	// A battery feeding a metal line that runs past the machines.
	w.put(PT_BTRY, 20, 200);
	w.row(PT_METL, 21, 300, 200);
	w.row(PT_PSCN, 301, 303, 200);
	w.row(PT_NSCN, 304, 306, 200);
	w.row(PT_INWR, 307, 320, 200);
	w.put(PT_SHLD1, 40, 199);
	w.put(PT_SHLD1, 44, 199);
	w.put(PT_SHLD1, 48, 201);
	w.fill(PT_NTCT, 60, 201, 66, 203);
	w.fill(PT_PTCT, 70, 201, 76, 203);
	w.hot(PT_NTCT, 80, 201, 600.0f);
	w.hot(PT_PTCT, 84, 201, 200.0f);
	w.put(PT_ARAY, 100, 199);
	w.put(PT_ARAY, 104, 201);
	w.put(PT_STOR, 130, 199);
	w.put(PT_STOR, 140, 210);
	w.row(PT_PSCN, 139, 141, 211);
	w.put(PT_BTRY, 142, 211);
	w.fill(PT_SAND, 128, 180, 132, 190);
	w.fill(PT_WATR, 138, 195, 142, 205);
	// Accelerators and decelerators under falling sand and water.
	w.row(PT_ACEL, 160, 190, 250);
	w.row(PT_DCEL, 200, 230, 250);
	w.fill(PT_SAND, 165, 220, 185, 235);
	w.fill(PT_WATR, 205, 220, 225, 235);
	// Detectors and temperature sensors next to wire.
	w.put(PT_DTEC, 250, 199);
	w.put(PT_TSNS, 260, 199);
	w.hot(PT_TSNS, 270, 199, 500.0f);
	w.fill(PT_SAND, 245, 180, 275, 190);
	// A portal pair on the same channel.
	w.put(PT_PRTI, 400, 150);
	w.put(PT_PRTO, 500, 150);
	w.fill(PT_DUST, 395, 120, 405, 140);
	w.fill(PT_WATR, 380, 140, 392, 160);
	// Spawn points (stickmen appear on them) and TNT lit by fire. LOVE and LOLZ stay out: the
	// sanitizer build (GCC 12) sends their pattern pass's writes to other cells, so no one
	// fingerprint would hold in both builds.
	w.put(PT_SPAWN, 550, 300);
	w.put(PT_SPAWN2, 570, 300);
	w.row(PT_METL, 530, 590, 320);
	w.fill(PT_BANG, 300, 300, 340, 330);
	w.put(PT_FIRE, 320, 299);
	w.row(PT_BANG, 380, 480, 330);
	w.fill(PT_BANG, 380, 300, 381, 329);
	w.put(PT_FIRE, 481, 330);
	w.fill(PT_BANG, 500, 340, 510, 345);
	w.hot(PT_BANG, 505, 343, 700.0f);
	w.fill(PT_STNE, 280, 340, 360, 345);
}

// Air and heat: fans, pressure, gases and flames, clones, snow and freezing powder.
void Airs(Builder& w)
{
	w.sim->ambientHeatEnable = 1;
	for (int cy = 20; cy < 30; cy++)
		for (int cx = 20; cx < 24; cx++)
		{
			w.sim->wallMap[cy][cx] = WL_FAN;
			w.sim->fanVelocityX[cy][cx] = 3.0f;
			w.sim->fanVelocityY[cy][cx] = -0.5f;
		}
	for (int cy = 40; cy < 60; cy++)
		w.sim->wallMap[cy][70] = WL_WALL;
	for (int cy = 50; cy < 60; cy++)
		for (int cx = 100; cx < 110; cx++)
			w.sim->airField->pressure[cy][cx] = 40.0f;
	for (int cy = 10; cy < 20; cy++)
		for (int cx = 120; cx < 130; cx++)
			w.sim->airField->ambientHeat[cy][cx] = 1500.0f;
	w.fill(PT_H2, 100, 100, 130, 130);
	w.fill(PT_O2, 135, 100, 165, 130);
	w.fill(PT_GAS, 170, 100, 200, 130);
	w.fill(PT_NBLE, 205, 100, 235, 130);
	w.fill(PT_NTRG, 240, 100, 270, 130);
	w.fill(PT_CO2, 275, 100, 305, 130);
	w.row(PT_FIRE, 100, 200, 132);
	w.fill(PT_SNOW, 320, 100, 340, 120);
	w.fill(PT_FRZZ, 345, 100, 365, 120);
	w.fill(PT_WATR, 320, 140, 365, 160);
	w.hot(PT_PLSM, 150, 250, 4000.0f);
	w.put(PT_CLNE, 400, 60);
	w.put(PT_SAND, 400, 59);
	w.put(PT_BCLN, 420, 60);
	w.put(PT_WATR, 420, 59);
	w.put(PT_PCLN, 440, 60);
	w.put(PT_PBCN, 460, 60);
	w.put(PT_BTRY, 450, 61);
	w.put(PT_OIL, 441, 59);
	w.put(PT_DUST, 461, 59);
	w.fill(PT_STKM, 500, 300, 500, 300);
	w.put(PT_FIGH, 520, 300);
	w.row(PT_STNE, 480, 560, 320);
}

// Many small bodies side by side: melting, burning, soaking, holes and sensors of pressure.
void Mixture(Builder& w)
{
	int const bodies[] = {PT_EXOT, PT_LAVA, PT_GOO, PT_NICE, PT_DRIC, PT_CAUS, PT_BREC, PT_BRMT, PT_THRM, PT_COAL,
		PT_FUSE, PT_QRTZ, PT_SPNG, PT_MRBR, PT_PSTS, PT_PSTE, PT_INSL, PT_RBER, PT_YEST, PT_DYST, PT_FSEP, PT_116,
		PT_GUNP, PT_WOOD, PT_ACID, PT_OIL, PT_MERC, PT_GEL, PT_SOAP, PT_LNTG, PT_LO2, PT_NITR, PT_C5, PT_IGNT};
	int k = 0;
	for (int t : bodies)
	{
		int const x = 20 + (k % 12) * 48, y = 80 + (k / 12) * 90;
		w.fill(t, x, y, x + 14, y + 14);
		w.fill(k % 2 ? PT_WATR : PT_SAND, x + 15, y, x + 22, y + 14);
		k++;
	}
	w.row(PT_FIRE, 20, 580, 79);
	w.hot(PT_LAVA, 300, 60, 3000.0f);
	w.put(PT_BHOL, 100, 360);
	w.put(PT_WHOL, 200, 360);
	w.put(PT_NBHL, 300, 360);
	w.put(PT_NWHL, 400, 360);
	w.fill(PT_HFLM, 500, 355, 510, 365);
	w.put(PT_DMG, 560, 40);
	w.put(PT_PVOD, 50, 40);
	w.put(PT_SPRK, 51, 40);
	w.put(PT_STKM2, 580, 360);
	w.put(PT_FIGH, 560, 360);
	w.row(PT_DMND, 10, 600, 372);
}

struct Case
{
	const char* name;
	void (*build)(Builder&);
	uint64_t seed;
	uint64_t golden;
};

Case const cases[] = {
	{"radiation", &Radiation, 3, 0x8c788c4056a5b3c2ull},
	{"machines", &Machines, 5, 0x657b1237a5bcaddaull},
	{"air", &Airs, 11, 0x161a42c7d4ae530dull},
	{"mixture", &Mixture, 17, 0x041c212d58134424ull},
};
}

TEST(TidyDeterminism, WorldsStayTheSameAfter300SeededFrames)
{
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		fenmoss::SeedRandom(c.seed);
		Builder w;
		c.build(w);
		w.step(300);
		EXPECT_GT(w.sim->partCount, 1000);
		EXPECT_EQ(StateOf(*w.sim), c.golden) << "0x" << std::hex << StateOf(*w.sim);
	}
}

// Every element's graphics function on a spread of particle records, with the renderer's
// presets: the answers, and the draws some of them make, fingerprinted together.
TEST(TidyDeterminism, GraphicsAnswersStayTheSame)
{
	auto sim = std::make_unique<Simulation>();
	Renderer ren;
	ren.sim = sim.get();
	fenmoss::SeedRandom(23);
	int const lives[] = {0, 1, 5, 60, 1000, -7};
	int const ctypes[] = {0, PT_WATR, 0x3FFFFFFF, 123456, PT_LIFE, 7};
	int const tmps[] = {0, 1, 7, 300, 2, -3};
	float const temps[] = {0.0f, 295.15f, 1500.0f, 9000.0f, 250.0f, 400.0f};
	Fingerprint f;
	for (int t = 1; t < PT_NUM; t++)
	{
		Element const& el = sim->elements[t];
		if (!el.Graphics)
			continue;
		for (int k = 0; k < 6; k++)
		{
			Particle p{};
			p.type = t;
			p.x = 100.0f + k;
			p.y = 120.0f;
			p.life = lives[k];
			p.ctype = ctypes[(k + t) % 6];
			p.tmp = tmps[(k + 2 * t) % 6];
			p.tmp2 = tmps[(k + 1) % 6] * 3;
			p.temp = temps[(k + t) % 6];
			p.vx = float(k) - 2.5f;
			p.vy = float(t % 5) - 2.0f;
			p.dcolour = k % 2 ? 0xFF20A040u : 0u;
			int v[10] = {0, PMODE_FLAT, 255, int(el.Colour >> 16 & 0xFF), int(el.Colour >> 8 & 0xFF),
				int(el.Colour & 0xFF), 0, 0, 0, 0};
			v[0] = el.Graphics(&ren, &p, PixelOf(p.x), PixelOf(p.y), &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
				&v[8], &v[9]);
			f.add(v);
		}
	}
	f.add(fenmoss::randomState.s0);
	f.add(fenmoss::randomState.s1);
	EXPECT_EQ(f.h, 0x02a3638865f42da9ull) << "0x" << std::hex << f.h;
}
