#include <climits>
#include <cmath>
#include <limits>

#include "Lab.h"

namespace
{
int Sensor(Lab& w, int t, int x, int y, int radius)
{
	int const i = w.at(t, x, y);
	w.part(i).tmp2 = radius;
	return i;
}
}

TEST(Sensors, CreatedWithRadiusTwo)
{
	Lab w;
	for (int t : {PT_DTEC, PT_TSNS})
		EXPECT_EQ(w.part(w.at(t, 100 + t, 100)).tmp2, 2) << t;
}

TEST(Sensors, InRadius)
{
	struct Case
	{
		int r, dx, dy;
		bool in;
	} const cases[] = {
		{0, 2, 2, true}, {0, 25, -25, true}, {1, 1, 0, true}, {1, 1, 1, false}, {2, 2, 0, true},
		{2, 2, 1, false}, {2, 1, 1, true}, {5, 3, 4, true}, {5, 4, 4, false}, {-2, 2, 0, true},
	};
	for (Case const& c : cases)
		EXPECT_EQ(Element_DTEC::InRadius(c.r, c.dx, c.dy), c.in) << c.r << " " << c.dx << "," << c.dy;
}

// A sensor that detected something in the previous frame sparks the idle conductors of its
// 5 x 5 area that lie within its radius.
TEST(Sensors, SparkOutputsWithinTheRadius)
{
	struct Case
	{
		int radius;
		int sparked; // of the 24 metal pixels around the sensor
	} const cases[] = {
		{0, 24}, // every offset is within radius 0
		{1, 4},  // the orthogonal neighbours
		{2, 12}, // distance at most 2: not (2, 1) or the corners
		{3, 24}, // the corners lie at 2.83
		{25, 24},
	};
	for (int t : {PT_DTEC, PT_TSNS})
		for (Case const& c : cases)
		{
			Lab w;
			int const s = Sensor(w, t, 100, 100, c.radius);
			for (int dx = -2; dx <= 2; dx++)
				for (int dy = -2; dy <= 2; dy++)
					if (dx || dy)
						w.at(PT_METL, 100 + dx, 100 + dy);
			w.part(s).life = 1;
			w.part(s).ctype = PT_DMND; // nothing to detect
			w.update(s);
			EXPECT_EQ(w.part(s).life, 0);
			auto const sparked = w.offsetsOf(PT_SPRK, 100, 100, 2);
			EXPECT_EQ(int(sparked.size()), c.sparked) << "element " << t << " radius " << c.radius;
			for (auto [dx, dy] : sparked)
			{
				EXPECT_TRUE(Element_DTEC::InRadius(c.radius, dx, dy));
				Particle const& p = w.partAt(100 + dx, 100 + dy);
				EXPECT_EQ(p.ctype, PT_METL);
				EXPECT_EQ(p.life, 4);
			}
		}
}

TEST(Sensors, SparkOnlyIdleUninsulatedConductorsOfTheRightKind)
{
	struct Case
	{
		int element;
		int life;
		bool sparked;
	} const cases[] = {
		{PT_METL, 0, true}, {PT_PSCN, 0, true}, {PT_NSCN, 0, true}, {PT_METL, 1, false}, {PT_WATR, 0, false},
		{PT_SLTW, 0, false}, {PT_PTCT, 0, false}, {PT_NTCT, 0, false}, {PT_INWR, 0, false}, {PT_WOOD, 0, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const s = Sensor(w, PT_DTEC, 100, 100, 2);
		int const j = w.at(c.element, 101, 100);
		w.part(j).life = c.life;
		w.part(s).life = 1;
		w.update(s);
		EXPECT_EQ(w.part(j).type == PT_SPRK, c.sparked) << "element " << c.element;
	}

	// Insulation between the sensor and the conductor.
	Lab w;
	int const s = Sensor(w, PT_DTEC, 100, 100, 2);
	w.at(PT_INSL, 101, 100);
	int const j = w.at(PT_METL, 102, 100);
	w.part(s).life = 1;
	w.update(s);
	EXPECT_EQ(w.part(j).type, PT_METL);
}

// DTEC looks for its ctype in a square of side 2 * radius + 1 (the energy map where the
// particle map is empty); the result shows as life 1.
TEST(Sensors, ElementDetectorSearchesItsSquare)
{
	struct Case
	{
		int ctype, element, dx, dy, radius;
		bool detects;
	} const cases[] = {
		{PT_SAND, PT_SAND, 4, 0, 5, true},
		{PT_SAND, PT_SAND, 5, 5, 5, true}, // a square, not a circle
		{PT_SAND, PT_SAND, 6, 0, 5, false},
		{PT_SAND, PT_WATR, 1, 0, 5, false},
		{PT_PHOT, PT_PHOT, 3, -2, 5, true},
		{PT_SAND, PT_SAND, 1, 0, 0, false}, // radius 0 sees only its own pixel
		{PT_SAND, PT_SAND, 25, 25, 25, true},
		{PT_SAND, PT_SAND, 25, 0, 1000, true}, // cut to 25
		{PT_SAND, PT_SAND, 26, 0, 1000, false},
		{PT_SAND, PT_SAND, 1, 0, -3, false},
		{0, PT_SAND, 1, 0, 5, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const s = Sensor(w, PT_DTEC, 300, 200, c.radius);
		w.part(s).ctype = c.ctype;
		w.at(c.element, 300 + c.dx, 200 + c.dy);
		w.update(s);
		EXPECT_EQ(w.part(s).life, c.detects ? 1 : 0) << "ctype " << c.ctype << " at " << c.dx << "," << c.dy
													 << " radius " << c.radius;
		if (c.radius > 25)
			EXPECT_EQ(w.part(s).tmp2, 25);
	}
}

TEST(Sensors, ElementDetectorMatchesTheGameOfLifeRule)
{
	for (int rule : {3, 4})
	{
		Lab w;
		int const s = Sensor(w, PT_DTEC, 300, 200, 3);
		w.part(s).ctype = PT_LIFE;
		w.part(s).tmp = 3;
		int const cell = w.at(PT_LIFE, 301, 200);
		w.part(cell).tmp = rule;
		w.update(s);
		EXPECT_EQ(w.part(s).life, rule == 3 ? 1 : 0);
	}
}

TEST(Sensors, TemperatureSensorLooksForHotterParticles)
{
	struct Case
	{
		int element;
		float temp;
		bool detects;
	} const cases[] = {
		{PT_METL, 400.0f, true},
		{PT_METL, 300.0f, false}, // as hot as the sensor
		{PT_METL, 200.0f, false},
		{PT_TSNS, 400.0f, false}, // never another sensor
		{PT_PHOT, 9000.0f, true},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const s = Sensor(w, PT_TSNS, 300, 200, 2);
		w.part(s).temp = 300.0f;
		int const j = w.at(c.element, 302, 198);
		w.part(j).temp = c.temp;
		w.update(s);
		EXPECT_EQ(w.part(s).life, c.detects ? 1 : 0) << "element " << c.element << " at " << c.temp;
	}
}

// A detection in one frame gives sparks in the next, through the whole frame step.
TEST(Sensors, DetectionSparksInTheNextFrame)
{
	Lab w;
	int const s = Sensor(w, PT_DTEC, 300, 200, 4);
	w.part(s).ctype = PT_DMND;
	w.at(PT_DMND, 303, 203);
	int const out = w.at(PT_PSCN, 299, 200);
	w.step();
	EXPECT_EQ(w.part(s).life, 1);
	EXPECT_EQ(w.part(out).type, PT_PSCN);
	w.step();
	EXPECT_EQ(w.part(out).type, PT_SPRK);
	EXPECT_EQ(w.part(out).ctype, PT_PSCN);
}

// Any radius a script sets, at any place, keeps the scans inside the world.
TEST(Sensors, WildRadiiAtTheEdges)
{
	int const radii[] = {INT_MAX, INT_MIN, 26, -1, 25};
	int const places[][2] = {{0, 0}, {611, 383}, {0, 383}, {611, 1}};
	for (int t : {PT_DTEC, PT_TSNS})
		for (int r : radii)
			for (auto const& at : places)
			{
				Lab w;
				int const s = Sensor(w, t, at[0], at[1], r);
				w.part(s).life = 1;
				w.part(s).ctype = PT_SAND;
				w.update(s);
				w.update(s);
				EXPECT_LE(w.part(s).tmp2, 25);
			}
}

TEST(Wireless, ChannelFollowsTemperature)
{
	float const nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		float temp;
		int channel;
	} const cases[] = {
		{295.15f, 3}, {1000.0f, 10}, {20000.0f, 100}, {0.0f, 0}, {-500.0f, 0}, {nan, 0}, {1e30f, 100}, {9999.0f, 100},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_WIFI, 300, 200);
		w.part(i).temp = c.temp;
		w.update(i);
		EXPECT_EQ(w.part(i).tmp, c.channel) << c.temp;
	}
}

// A spark passing beside a transmitter activates its channel for the next frame.
TEST(Wireless, SparkSetsThePendingChannel)
{
	struct Case
	{
		int ct, life;
		bool sets;
	} const cases[] = {
		{PT_METL, 4, true}, {PT_METL, 3, true}, {PT_PSCN, 3, true}, {PT_METL, 2, false}, {PT_NSCN, 4, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_WIFI, 300, 200);
		w.spark(c.ct, 301, 201, c.life);
		w.update(i);
		EXPECT_EQ(w.sim->wireless[3][1], c.sets ? 1 : 0) << c.ct << " " << c.life;
		EXPECT_EQ(w.sim->wirelessPending, c.sets ? 2 : 0);
		EXPECT_EQ(w.sim->wireless[3][0], 0);
	}
}

TEST(Wireless, ActiveChannelSparksSwitchesAndWireAround)
{
	struct Case
	{
		int element, life;
		bool sparked;
	} const cases[] = {
		{PT_PSCN, 0, true}, {PT_NSCN, 0, true}, {PT_INWR, 0, true}, {PT_METL, 0, false}, {PT_PSCN, 2, false},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_WIFI, 300, 200);
		w.sim->wireless[3][0] = 1;
		int const j = w.at(c.element, 299, 199);
		w.part(j).life = c.life;
		w.update(i);
		EXPECT_EQ(w.part(j).type == PT_SPRK, c.sparked) << c.element;
		if (c.sparked)
		{
			EXPECT_EQ(w.part(j).ctype, c.element);
			EXPECT_EQ(w.part(j).life, 4);
		}
	}
}

// Transmitters of one channel are joined across the world; other channels stay quiet.
TEST(Wireless, ChannelIsSharedAcrossTheWorld)
{
	Lab w;
	w.at(PT_WIFI, 50, 50);
	w.spark(PT_METL, 49, 50, 4);
	w.at(PT_WIFI, 500, 300);
	int const same = w.at(PT_PSCN, 501, 300);
	int const other = w.at(PT_WIFI, 500, 100);
	w.part(other).temp = 1000.0f;
	int const quiet = w.at(PT_PSCN, 501, 100);
	bool reached = false;
	for (int frame = 0; frame < 4 && !reached; frame++)
	{
		w.step();
		reached = w.part(same).type == PT_SPRK;
	}
	EXPECT_TRUE(reached);
	EXPECT_EQ(w.part(quiet).type, PT_PSCN);
}

TEST(Wireless, Graphics)
{
	struct Case
	{
		int channel, r, g, b;
	} const cases[] = {
		{0, 128, 243, 31},
		{25, 254, 75, 44},
	};
	for (Case const& c : cases)
	{
		Lab w;
		int const i = w.at(PT_WIFI, 300, 200);
		w.part(i).tmp = c.channel;
		Look const l = LookOf(w.sim.get(), w.part(i));
		EXPECT_EQ(l.r, c.r);
		EXPECT_EQ(l.g, c.g);
		EXPECT_EQ(l.b, c.b);
		EXPECT_EQ(l.pixelMode, PMODE_FLAT | EFFECT_DBGLINES);
		EXPECT_EQ(l.cacheable, 0);
	}
}
