#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/Renderer.h"
#include "simulation/elements/Elements.h"
#include "simulation/pipe/PipeWorld.h"

namespace
{
constexpr int FORWARD = 0x200;
constexpr int SINGLE_FILE = 0x100;
constexpr int REVERSED = 0x1000000;
constexpr int OFF = 0x2000000;
constexpr int REQ_REVERSE = 0x4000000;
constexpr int REQ_OFF = 0x8000000;
constexpr int REQ_ON = 0x10000000;

// Direction k leads to (x + dx[k], y + dy[k]); a forward way of value v leads to direction v ^ 7.
constexpr int dirX[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int dirY[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
int WayTowards(int dx, int dy)
{
	for (int k = 0; k < 8; k++)
		if (dirX[k] == dx && dirY[k] == dy)
			return FORWARD | ((k ^ 7) << 10);
	return 0;
}

// A pipe drawn from x0 to x1 on row y at room temperature: the pipes' indices rise with x.
struct DrawnPipe : PipeWorld
{
	static constexpr int x0 = 100, x1 = 120, y = 100;
	std::vector<int> pipes;

	explicit DrawnPipe(int type = PT_PIPE, uint64_t seed = 1) : PipeWorld(seed)
	{
		for (int x = x0; x <= x1; x++)
			pipes.push_back(put(type, x, y));
	}
	Particle& pipeAt(int x) { return part(pipes[x - x0]); }

	void open(int x, int y) { sim->DeletePartAt(x, y); }

	// Built, then opened at one end; steps until the colour wave has reached the other end.
	void activate(bool seedLeft = true)
	{
		step(60);
		open(seedLeft ? x0 - 1 : x1 + 1, y);
		for (int k = 0; k < 200 && pipeAt(seedLeft ? x1 : x0).ctype < 2; k++)
			step();
		step(4);
	}

	// The x of the pipe carrying a particle, -1 when none does.
	int carrier()
	{
		for (int x = x0; x <= x1; x++)
			if (pipeAt(x).tmp & 0xFF)
				return x;
		return -1;
	}
};
}

TEST(Pipe, DrawnPipeWallsItselfInAfterFiftyFramesAndWaits)
{
	PipeWorld w;
	int const pipe = w.put(PT_PIPE, 100, 100);
	EXPECT_EQ(w.part(pipe).life, 60);
	w.step(49);
	EXPECT_EQ(w.count(PT_BRCK), 0);
	w.step(1);
	EXPECT_EQ(w.count(PT_BRCK), 24); // every empty pixel within two pixels
	w.step(30);
	EXPECT_EQ(w.part(pipe).ctype, 1);
	EXPECT_EQ(w.part(pipe).life, 0);
	EXPECT_EQ(w.count(PT_BRCK), 24);
}

TEST(Pipe, ColdPipeTakesItsStageFromItsTemperature)
{
	struct Case
	{
		float temp;
		int stage; // 0: stays new
	};
	Case const cases[] = {{200.0f, 2}, {100.0f, 3}, {50.0f, 4}, {0.0f, 4}, {173.2f, 0}, {73.2f, 0}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const pipe = w.put(PT_PIPE, 100, 100);
		w.part(pipe).temp = c.temp;
		w.step(60);
		EXPECT_EQ(w.part(pipe).ctype, c.stage) << c.temp;
		EXPECT_EQ(w.count(PT_BRCK), 0) << c.temp;
	}
}

TEST(Pipe, OpeningStartsTheWaveUnlessItsWallBlocksEverything)
{
	struct Case
	{
		uint8_t wall;
		uint8_t timer;
		bool seeds;
	};
	Case const cases[] = {{0, 0, true}, {WL_WALL, 0, false}, {WL_CONDUCTIVE_WALL, 0, false},
		{WL_AIRONLY_WALL, 0, false}, {WL_EWALL, 0, false}, {WL_EWALL, 5, true}, {WL_FAN, 0, true},
		{WL_STREAMLINE, 0, true}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		// Pipe at the left of its cell, the opening in the cell to its left.
		int const pipe = w.put(PT_PIPE, 104, 101);
		w.part(pipe).ctype = 1;
		w.part(pipe).life = 0;
		w.ring(PT_BRCK, 104, 101);
		w.sim->DeletePartAt(103, 101);
		w.sim->wallMap[101 / CELL][103 / CELL] = c.wall;
		w.sim->electricMap[101 / CELL][103 / CELL] = c.timer;
		w.update(pipe);
		EXPECT_EQ(w.part(pipe).life, c.seeds ? 50 : 0) << int(c.wall);
	}
}

TEST(Pipe, ColourWaveRunsFromTheSeedOnePixelEveryThreeFrames)
{
	DrawnPipe w;
	w.step(60);
	w.open(DrawnPipe::x0 - 1, DrawnPipe::y);
	std::vector<int> activeAt(w.pipes.size(), -1);
	for (int frame = 0; frame < 200; frame++)
	{
		w.step();
		for (size_t k = 0; k < w.pipes.size(); k++)
			if (activeAt[k] < 0 && w.part(w.pipes[k]).ctype >= 2)
				activeAt[k] = frame;
	}
	int const stages[3] = {2, 4, 3};
	for (size_t k = 0; k < w.pipes.size(); k++)
	{
		EXPECT_EQ(w.part(w.pipes[k]).ctype, stages[k % 3]) << k;
		ASSERT_GE(activeAt[k], 0) << k;
		if (k > 0)
		{
			EXPECT_EQ(activeAt[k] - activeAt[k - 1], 3) << k;
		}
	}
	// Behind the seed's neighbour every pipe's way leads back towards the seed.
	for (int x = DrawnPipe::x0 + 2; x <= DrawnPipe::x1; x++)
		EXPECT_EQ(w.pipeAt(x).tmp & 0x1E00, WayTowards(-1, 0)) << x;
	EXPECT_FALSE(w.pipeAt(DrawnPipe::x0).tmp & (FORWARD | SINGLE_FILE));
}

TEST(Pipe, CarriesAParticleToTheOpeningWithItsFieldsKept)
{
	DrawnPipe w;
	w.sim->elements[PT_SAND].HeatConduct = 0; // no exchange with the bricks on the way out
	w.activate();
	int const ix = DrawnPipe::x1 + 1, y = DrawnPipe::y;
	w.open(ix, y);
	int const sand = w.put(PT_SAND, ix, y);
	ASSERT_GE(sand, 0);
	Particle& s = w.part(sand);
	s.life = 7;
	s.tmp = 16777217; // 2^24 + 1: not a float
	s.ctype = 123;
	s.temp = 500.0f;
	s.tmp2 = 9;
	s.dcolour = 0xFF112233;

	bool taken = false;
	for (int frame = 0; frame < 100 && !(taken && w.count(PT_SAND)); frame++)
	{
		w.step();
		taken |= w.count(PT_SAND) == 0;
	}
	ASSERT_TRUE(taken);
	ASSERT_EQ(w.count(PT_SAND), 1);
	// Out at the far end, through the opening the wave started from.
	ASSERT_EQ(w.typeAt(DrawnPipe::x0 - 1, y), PT_SAND);
	Particle const& out = w.part(w.at(DrawnPipe::x0 - 1, y));
	EXPECT_EQ(out.life, 7);
	EXPECT_EQ(out.tmp, 16777216);
	EXPECT_EQ(out.ctype, 123);
	EXPECT_FLOAT_EQ(out.temp, 500.0f);
	EXPECT_EQ(out.tmp2, 0);
	EXPECT_EQ(out.dcolour, 0u);
}

TEST(Pipe, ParticleMovesTwoPipePixelsPerFrameWhicheverWayTheIndicesRun)
{
	for (bool seedLeft : {true, false})
	{
		DrawnPipe w;
		w.activate(seedLeft);
		int const start = DrawnPipe::x0 + 10;
		Particle dust{};
		dust.type = PT_DUST;
		Element_PIPE::StoreInPipe(dust, w.pipeAt(start));
		w.step();
		EXPECT_EQ(w.carrier(), seedLeft ? start - 2 : start + 2) << seedLeft;
		w.step();
		EXPECT_EQ(w.carrier(), seedLeft ? start - 4 : start + 4) << seedLeft;
	}
}

TEST(Pipe, FieldCopiesKeepTypeLifeTempAndRoundTmpAndCtypeThroughFloats)
{
	struct Case
	{
		int type;
		int tmp, ctype;
		int outTmp, outCtype;
		bool keepsVelocity;
	};
	Case const cases[] = {
		{PT_SAND, 16777217, -16777217, 16777216, -16777216, false},
		{PT_PHOT, 5, 0x3FFFFFFF, 5, 0x3FFFFFFF, true},
		{PT_WATR, 0x3FFFFFFF, 0x3FFFFFFF, 0x40000000, 0x40000000, false}, // the photon fix is for PHOT only
		{PT_NEUT, 0, 0, 0, 0, true},
		{PT_ELEC, 0, 0, 0, 0, true},
		{PT_GAS, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, false}, // 2^31 saturates, not undefined
	};
	for (Case const& c : cases)
	{
		Particle in{};
		in.type = c.type;
		in.life = 77;
		in.temp = 321.5f;
		in.tmp = c.tmp;
		in.ctype = c.ctype;
		Particle pipe{};
		pipe.type = PT_PIPE;
		pipe.tmp = 0x2A00 | 0x100;
		Element_PIPE::StoreInPipe(in, pipe);
		EXPECT_EQ(pipe.tmp, 0x2A00 | 0x100 | c.type);
		Particle next{};
		next.tmp = 0x200;
		Element_PIPE::PassBetweenPipes(pipe, next);
		EXPECT_EQ(pipe.tmp, 0x2A00 | 0x100);
		Particle out{};
		out.vx = 1.5f;
		out.vy = -2.0f;
		out.tmp2 = 4;
		out.flags = FLAG_STAGNANT;
		out.dcolour = 0xFF00FF00;
		Element_PIPE::ReleaseFromPipe(next, out);
		EXPECT_EQ(next.tmp, 0x200);
		EXPECT_EQ(out.type, c.type);
		EXPECT_EQ(out.life, 77);
		EXPECT_FLOAT_EQ(out.temp, 321.5f);
		EXPECT_EQ(out.tmp, c.outTmp) << c.type;
		EXPECT_EQ(out.ctype, c.outCtype) << c.type;
		EXPECT_EQ(out.vx, c.keepsVelocity ? 1.5f : 0.0f) << c.type;
		EXPECT_EQ(out.tmp2, 0);
		EXPECT_EQ(out.flags, 0u);
		EXPECT_EQ(out.dcolour, 0u);
	}
}

namespace
{
// An active, empty pipe (stage 2) at (100, 100) with its eight neighbours set up by the test.
struct ActivePipe : PipeWorld
{
	int pipe;
	ActivePipe()
	{
		pipe = put(PT_PIPE, 100, 100);
		part(pipe).ctype = 2;
		part(pipe).life = 0;
	}
	int carried() { return part(pipe).tmp & 0xFF; }
	void carry(int type, int ctype = 0)
	{
		Particle p{};
		p.type = type;
		p.ctype = ctype;
		p.life = 33;
		p.temp = 400.0f;
		Element_PIPE::StoreInPipe(p, part(pipe));
	}
};
}

TEST(Pipe, IntakeTakesPowdersLiquidsGasesAndEnergyButNoSolids)
{
	struct Case
	{
		int type;
		bool taken;
	};
	Case const cases[] = {{PT_SAND, true}, {PT_WATR, true}, {PT_GAS, true}, {PT_PHOT, true}, {PT_NEUT, true},
		{PT_METL, false}, {PT_BRCK, false}, {PT_PIPE, false}};
	for (Case const& c : cases)
	{
		ActivePipe w;
		w.ring(c.type, 100, 100);
		int const before = w.count(c.type);
		w.update(w.pipe);
		EXPECT_EQ(w.carried(), c.taken ? c.type : 0) << c.type;
		EXPECT_EQ(w.count(c.type), before - (c.taken ? 1 : 0)) << c.type;
	}
}

TEST(Pipe, StorGivesUpItsParticleOnlyWhenItIsNoSolid)
{
	struct Case
	{
		int stored;
		bool taken;
	};
	// 300 and -4 are element ids from a save that no element has: a blocked intake, no crash.
	Case const cases[] = {{PT_WATR, true}, {PT_METL, false}, {300, false}, {-4, false}};
	for (Case const& c : cases)
	{
		ActivePipe w;
		w.ring(PT_STOR, 100, 100);
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_STOR)
			{
				w.part(i).tmp = c.stored;
				w.part(i).tmp2 = 12;
				w.part(i).temp = 350.0f;
			}
		w.update(w.pipe);
		EXPECT_EQ(w.carried(), c.taken ? c.stored : 0) << c.stored;
		if (c.taken)
		{
			EXPECT_EQ(w.part(w.pipe).tmp2, 12);
			EXPECT_FLOAT_EQ(w.part(w.pipe).temp, 350.0f);
		}
	}
}

TEST(Pipe, SoapIsUnlinkedBeforeItIsTakenIn)
{
	// Every neighbour is a bubble linked forward to the next one round the ring.
	ActivePipe w;
	w.ring(PT_SOAP, 100, 100);
	std::vector<int> soap;
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_SOAP)
			soap.push_back(i);
	for (size_t k = 0; k < soap.size(); k++)
	{
		int const next = soap[(k + 1) % soap.size()], prev = soap[(k + soap.size() - 1) % soap.size()];
		w.part(soap[k]).ctype = 1 | 2 | 4;
		w.part(soap[k]).tmp = next;
		w.part(soap[k]).tmp2 = prev;
	}
	w.update(w.pipe);
	ASSERT_EQ(w.carried(), PT_SOAP);
	EXPECT_EQ(w.part(w.pipe).pressureMemory[1], 0.0f); // its ctype went in as 0
	for (size_t k = 0; k < soap.size(); k++)
	{
		if (!w.part(soap[k]).type)
		{
			// Its partners no longer point at the gone particle.
			EXPECT_EQ(w.part(soap[(k + 1) % soap.size()]).ctype, 1 | 2);
			EXPECT_EQ(w.part(soap[(k + soap.size() - 1) % soap.size()]).ctype, 1 | 4);
		}
	}
}

TEST(Pipe, OutputReleasesIntoAnEmptyNeighbour)
{
	for (int type : {PT_SAND, PT_PHOT})
	{
		ActivePipe w;
		w.carry(type, type == PT_PHOT ? 0x3FFFFFFF : 0);
		w.update(w.pipe);
		EXPECT_EQ(w.carried(), 0) << type;
		ASSERT_EQ(w.count(type), 1) << type;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == type)
			{
				EXPECT_EQ(w.part(i).life, 33);
				EXPECT_FLOAT_EQ(w.part(i).temp, 400.0f);
				EXPECT_EQ(w.part(i).ctype, type == PT_PHOT ? 0x3FFFFFFF : 0);
				EXPECT_LE(std::abs(PixelOf(w.part(i).x) - 100), 1);
				EXPECT_LE(std::abs(PixelOf(w.part(i).y) - 100), 1);
			}
	}
}

TEST(Pipe, PipeAmongItsOwnKindNeitherTakesInNorLetsOut)
{
	ActivePipe w;
	w.ring(PT_PIPE, 100, 100);
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (i != w.pipe)
			w.part(i).ctype = 4; // next(2): no pipe here may receive
	w.carry(PT_SAND);
	w.update(w.pipe);
	EXPECT_EQ(w.carried(), PT_SAND);
	EXPECT_EQ(w.count(PT_SAND), 0);
}

TEST(Pipe, PortalTakesTheParticleIntoItsChannelRowByStepCount)
{
	{
		ActivePipe w;
		w.ring(PT_PRTI, 100, 100);
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			if (w.part(i).type == PT_PRTI)
				w.part(i).tmp = 5;
		w.carry(PT_WATR);
		Element_PIPE::PushAlongPipe(w.sim.get(), w.pipe, 0, w.pipe);
		EXPECT_EQ(w.carried(), 0);
		EXPECT_EQ(w.sim->portalParticles[5][0][0].type, PT_WATR);
		EXPECT_EQ(w.sim->portalParticles[5][0][0].life, 33);
	}
	{
		// One pipe pixel first, then the portal: row 1.
		PipeWorld w;
		int const a = w.put(PT_PIPE, 100, 100), b = w.put(PT_PIPE, 101, 100), prti = w.put(PT_PRTI, 102, 100);
		w.part(a).ctype = 2;
		w.part(b).ctype = 3;
		w.part(a).tmp = WayTowards(1, 0);
		w.part(b).tmp = WayTowards(1, 0);
		w.part(prti).tmp = 5;
		Particle dust{};
		dust.type = PT_DUST;
		Element_PIPE::StoreInPipe(dust, w.part(a));
		Element_PIPE::PushAlongPipe(w.sim.get(), a, 0, a);
		EXPECT_EQ(w.sim->portalParticles[5][1][0].type, PT_DUST);
		EXPECT_EQ(w.part(b).tmp & 0xFF, 0);
		// A full row keeps the particle in the pipe.
		for (Particle& slot : w.sim->portalParticles[5][1])
			slot.type = PT_DUST;
		Element_PIPE::StoreInPipe(dust, w.part(a));
		Element_PIPE::PushAlongPipe(w.sim.get(), a, 0, a);
		EXPECT_EQ(w.part(b).tmp & 0xFF, PT_DUST);
		// A channel from a save outside 0..100 is a blocked target.
		w.part(prti).tmp = 5000;
		w.part(b).tmp = WayTowards(1, 0) | PT_DUST;
		Element_PIPE::PushAlongPipe(w.sim.get(), b, 0, b);
		EXPECT_EQ(w.part(b).tmp & 0xFF, PT_DUST);
	}
}

TEST(Pipe, WaysFromASaveThatLeadOutOfTheWorldAreBlocked)
{
	// Pipes on the world's edges whose ways point outside: nothing is read or written there.
	struct Case
	{
		int x, y, dx, dy;
	};
	Case const cases[] = {{0, 0, -1, -1}, {0, 200, -1, 0}, {XRES - 1, YRES - 1, 1, 1}, {300, YRES - 1, 0, 1},
		{XRES - 1, 0, 1, -1}};
	for (Case const& c : cases)
	{
		PipeWorld w;
		int const pipe = w.sim->CreatePart(-3, c.x, c.y, PT_PIPE);
		ASSERT_GE(pipe, 0);
		w.part(pipe).ctype = 3;
		w.part(pipe).tmp = WayTowards(c.dx, c.dy) | SINGLE_FILE;
		Particle dust{};
		dust.type = PT_DUST;
		Element_PIPE::StoreInPipe(dust, w.part(pipe));
		Element_PIPE::PushAlongPipe(w.sim.get(), pipe, 0, pipe);
		EXPECT_EQ(w.part(pipe).tmp & 0xFF, PT_DUST);
		for (int k = 0; k < 50; k++)
			w.update(pipe); // random intake and output on the edge too
	}
}

TEST(PoweredPipe, BuildsGlowingBricksAndSwitchesThemWithItsState)
{
	PipeWorld w;
	int const pipe = w.put(PT_PPIP, 100, 100);
	w.step(60);
	ASSERT_EQ(w.count(PT_BRCK), 24);
	auto bricks = [&](int tmp) {
		int n = 0;
		for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			n += w.part(i).type == PT_BRCK && w.part(i).tmp == tmp;
		return n;
	};
	EXPECT_EQ(bricks(1), 24);
	Particle& p = w.part(pipe);
	p.ctype = 2;
	p.tmp |= REQ_OFF;
	w.update(pipe);
	EXPECT_TRUE(p.tmp & OFF);
	EXPECT_EQ(bricks(0), 24);
	EXPECT_FALSE(p.tmp & (REQ_OFF | REQ_ON | REQ_REVERSE));
	// Off again: no change of state, so the bricks are left alone.
	w.part(w.at(98, 98)).tmp = 7;
	p.tmp |= REQ_OFF;
	w.update(pipe);
	EXPECT_EQ(w.part(w.at(98, 98)).tmp, 7);
	// On and off together: on wins.
	p.tmp |= REQ_ON | REQ_OFF;
	w.update(pipe);
	EXPECT_FALSE(p.tmp & OFF);
	EXPECT_EQ(bricks(1), 24);
}

TEST(PoweredPipe, ReverseRequestSwapsStagesTwoAndFourAndTheWays)
{
	struct Case
	{
		int stage, reversedStage;
		int tmp, reversedTmp;
	};
	int const fwd = 0x200 | (3 << 10), back = 0x2000 | (5 << 14);
	Case const cases[] = {
		{2, 4, 0, REVERSED},
		{4, 2, REVERSED, 0},
		{3, 3, 0, REVERSED},
		{3, 3, SINGLE_FILE | fwd | back, SINGLE_FILE | REVERSED | 0x200 | (5 << 10) | 0x2000 | (3 << 14)},
		{3, 3, fwd | back, REVERSED | fwd | back}, // ways move only in a single-file pipe
	};
	for (Case const& c : cases)
	{
		ActivePipe w;
		w.ring(PT_BRCK, 100, 100);
		Particle& p = w.part(w.pipe);
		p.ctype = c.stage;
		p.tmp = c.tmp | REQ_REVERSE;
		w.update(w.pipe);
		EXPECT_EQ(p.ctype, c.reversedStage);
		EXPECT_EQ(p.tmp, c.reversedTmp) << std::hex << c.tmp;
	}
}

TEST(PoweredPipe, TriggersReverseStopAndRestartTheFlow)
{
	DrawnPipe w(PT_PPIP);
	w.activate();
	int const start = DrawnPipe::x0 + 10;
	Particle dust{};
	dust.type = PT_DUST;
	Element_PIPE::StoreInPipe(dust, w.pipeAt(start));
	w.step();
	ASSERT_EQ(w.carrier(), start - 2);

	// INST reverses: from then on the particle runs away from the seed.
	Element_PPIP::FloodTrigger(w.sim.get(), start, DrawnPipe::y, PT_INST);
	w.step();
	int const at = w.carrier();
	w.step();
	EXPECT_EQ(w.carrier(), at + 2);

	// NSCN stops it inside; the bricks go dark.
	Element_PPIP::FloodTrigger(w.sim.get(), start, DrawnPipe::y, PT_NSCN);
	w.step();
	int const stopped = w.carrier();
	ASSERT_GE(stopped, 0);
	w.step(5);
	EXPECT_EQ(w.carrier(), stopped);
	EXPECT_EQ(w.part(w.at(start, DrawnPipe::y + 1)).tmp, 0);

	// PSCN starts it again.
	Element_PPIP::FloodTrigger(w.sim.get(), start, DrawnPipe::y, PT_PSCN);
	w.step(2);
	EXPECT_EQ(w.part(w.at(start, DrawnPipe::y + 1)).tmp, 1);
	EXPECT_NE(w.carrier(), stopped);
}

namespace
{
struct Drawn
{
	int mode = PMODE_FLAT, a = 255, r, g, b, fa = 0, fr = 0, fg = 0, fb = 0;
};

Drawn DrawPipe(Renderer& ren, Particle& pipe)
{
	Element const& el = ren.sim->elements[pipe.type];
	Drawn d;
	d.r = int(el.Colour >> 16);
	d.g = int((el.Colour >> 8) & 0xFF);
	d.b = int(el.Colour & 0xFF);
	EXPECT_EQ(Element_PIPE::graphics(&ren, &pipe, 100, 100, &d.mode, &d.a, &d.r, &d.g, &d.b, &d.fa, &d.fr, &d.fg,
				  &d.fb),
		0);
	return d;
}

Particle seen;
int Recorder(RendererView*, Particle* p, int, int, int* mode, int*, int* r, int*, int*, int*, int*, int*, int*)
{
	seen = *p;
	*mode |= PMODE_GLOW;
	*r += 1;
	return 1;
}
}

TEST(PipeGraphics, EmptyPipeShowsItsStage)
{
	struct Case
	{
		int ctype;
		float temp;
		int r, g, b;
	};
	Case const cases[] = {
		{2, 300.0f, 50, 1, 1},
		{3, 300.0f, 1, 50, 1},
		{4, 300.0f, 1, 1, 50},
		{1, 100.0f, 0x44, 0x44, 0x44}, // built: its own colour at any temperature
		{0, 300.0f, 0x44, 0x44, 0x44},
		{0, 200.0f, 50, 1, 1}, // cold and new: the stage its temperature chooses
		{0, 100.0f, 1, 50, 1},
		{0, 50.0f, 1, 1, 50},
		{0, 173.2f, 0x44, 0x44, 0x44},
		{9, 100.0f, 1, 50, 1},
	};
	PipeWorld w;
	Renderer ren;
	ren.sim = w.sim.get();
	for (Case const& c : cases)
	{
		Particle pipe{};
		pipe.type = PT_PIPE;
		pipe.ctype = c.ctype;
		pipe.temp = c.temp;
		Drawn const d = DrawPipe(ren, pipe);
		EXPECT_EQ(d.r, c.r) << c.ctype << " " << c.temp;
		EXPECT_EQ(d.g, c.g) << c.ctype << " " << c.temp;
		EXPECT_EQ(d.b, c.b) << c.ctype << " " << c.temp;
		EXPECT_EQ(d.mode, PMODE_FLAT);
	}
}

TEST(PipeGraphics, CarryingPipeIsDrawnAsItsParticle)
{
	PipeWorld w;
	Renderer ren;
	ren.sim = w.sim.get();
	w.sim->elements[PT_PHOT].Graphics = &Recorder;
	Particle pipe{};
	pipe.type = PT_PIPE;
	pipe.ctype = 3;
	Particle phot{};
	phot.type = PT_PHOT;
	phot.life = 12;
	phot.tmp = 34;
	phot.ctype = 0x3FFFFFFF;
	phot.temp = 600.0f;
	Element_PIPE::StoreInPipe(phot, pipe);
	Particle const before = pipe;
	Drawn d = DrawPipe(ren, pipe);
	EXPECT_EQ(seen.type, PT_PHOT);
	EXPECT_EQ(seen.life, 12);
	EXPECT_EQ(seen.tmp, 34);
	EXPECT_EQ(seen.ctype, 0x3FFFFFFF);
	EXPECT_FLOAT_EQ(seen.temp, 600.0f);
	EXPECT_EQ(seen.vx, 0.0f);
	EXPECT_EQ(seen.flags, 0u);
	EXPECT_EQ(d.r, int(w.sim->elements[PT_PHOT].Colour >> 16) + 1);
	EXPECT_EQ(d.mode, PMODE_FLAT | PMODE_GLOW);
	EXPECT_EQ(pipe.tmp, before.tmp); // the pipe still carries it
	EXPECT_FALSE(ren.graphicsCache[PT_PHOT].isReady);

	// A kept answer is copied instead.
	GraphicsCacheEntry& kept = ren.graphicsCache[PT_PHOT];
	kept = {1, PMODE_BLUR, 200, 1, 2, 3, 4, 5, 6, 7};
	seen = {};
	d = DrawPipe(ren, pipe);
	EXPECT_EQ(seen.type, 0);
	EXPECT_EQ(d.mode, PMODE_BLUR);
	EXPECT_EQ(d.a, 200);
	EXPECT_EQ(d.r, 1);
	EXPECT_EQ(d.b, 3);
	EXPECT_EQ(d.fa, 4);
	EXPECT_EQ(d.fb, 7);

	// An element without graphics of its own gets the default: a liquid blurs.
	w.sim->elements[PT_WATR].Graphics = nullptr;
	Particle water{};
	water.type = PT_WATR;
	Particle pipe2{};
	pipe2.type = PT_PIPE;
	Element_PIPE::StoreInPipe(water, pipe2);
	d = DrawPipe(ren, pipe2);
	EXPECT_EQ(d.mode, PMODE_FLAT | PMODE_BLUR);
	EXPECT_EQ(d.b, int(w.sim->elements[PT_WATR].Colour & 0xFF));
}
