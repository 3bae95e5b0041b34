#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "simulation/GravityField.h"
#include "simulation/World.h"

using namespace std::chrono_literals;

namespace
{
constexpr int MASS_X = 76, MASS_Y = 48;

int Cell(int cx, int cy)
{
	return cy * XCELLS + cx;
}

// The field of one mass m at (mx, my) on cell (x, y), summed directly with the kernel as the
// transform builds it; 58752 is the scale of the unnormalised inverse transform.
void DirectForce(float m, int mx, int my, int x, int y, double& fx, double& fy)
{
	int const dx = x - mx, dy = y - my;
	fx = fy = 0.0;
	if (!dx && !dy)
		return;
	float const r = float(std::sqrt(double(dx * dx + dy * dy)));
	double const inv = 1.0 / (double(r) * r * r);
	fx = 58752.0 * m * float(double(float(dx) * -1.1357911e-5f) * inv);
	fy = 58752.0 * m * float(double(float(dy) * -1.1357911e-5f) * inv);
}

// Steps until the condition holds, writing this frame's masses first each time.
bool StepUntil(World& w, const std::function<void(Simulation&)>& masses, const std::function<bool()>& done)
{
	auto const deadline = std::chrono::steady_clock::now() + 30s;
	while (std::chrono::steady_clock::now() < deadline)
	{
		masses(*w.sim);
		w.step();
		if (done())
			return true;
		std::this_thread::sleep_for(1ms);
	}
	return false;
}

void PointMass(Simulation& sim)
{
	sim.gravityMass[Cell(MASS_X, MASS_Y)] = 5.0f;
}

bool AllZero(const float* grid)
{
	for (int k = 0; k < XCELLS * YCELLS; k++)
		if (grid[k] != 0.0f)
			return false;
	return true;
}

// A field whose worker can be held inside its computation, to see what the main thread does
// meanwhile.
class HeldField : public GravityField
{
public:
	~HeldField() override
	{
		Release();
		Stop(); // before this object's members go: the worker calls back into it
	}
	void Hold()
	{
		std::lock_guard<std::mutex> lock(m);
		hold = true;
	}
	void Release()
	{
		std::lock_guard<std::mutex> lock(m);
		hold = false;
		cv.notify_all();
	}
	bool WaitEntered(int n, std::chrono::milliseconds timeout)
	{
		std::unique_lock<std::mutex> lock(m);
		return cv.wait_for(lock, timeout, [&] { return entered >= n; });
	}
	bool WaitFinished(int n)
	{
		std::unique_lock<std::mutex> lock(m);
		return cv.wait_for(lock, 30s, [&] { return finished >= n; });
	}

protected:
	void Compute() override
	{
		{
			std::unique_lock<std::mutex> lock(m);
			entered++;
			cv.notify_all();
			cv.wait(lock, [&] { return !hold; });
		}
		GravityField::Compute();
		std::lock_guard<std::mutex> lock(m);
		finished++;
		cv.notify_all();
	}

private:
	std::mutex m;
	std::condition_variable cv;
	bool hold = false;
	int entered = 0;
	int finished = 0;
};

// Hands this frame's masses over until the worker has started computing from them.
bool HandOver(HeldField& f, int computation, const std::function<void()>& masses)
{
	for (int k = 0; k < 30000; k++)
	{
		masses();
		f.Exchange();
		if (f.WaitEntered(computation, 1ms))
			return true;
	}
	return false;
}
}

TEST(GravityField, WithoutMassNoTransformIsEverSetUp)
{
	World w;
	w.sim->gravityField->Start();
	for (int k = 0; k < 50; k++)
	{
		w.step();
		std::this_thread::sleep_for(1ms);
	}
	EXPECT_TRUE(AllZero(w.sim->gravityX));
	EXPECT_TRUE(AllZero(w.sim->gravityY));
	w.sim->gravityField->Stop();
	EXPECT_EQ(w.sim->gravityField->fftReady, 0); // read after the join
}

TEST(GravityField, OneMassPullsWithInverseSquareStrength)
{
	World w;
	w.sim->gravityField->Start();
	int const probe = Cell(MASS_X + 10, MASS_Y);
	ASSERT_TRUE(StepUntil(w, PointMass, [&] { return w.sim->gravityX[probe] != 0.0f; }));
	// 0.6673 x 5 / 10^2, towards the mass.
	EXPECT_NEAR(w.sim->gravityX[probe], -0.6673 * 5 / 100, 1e-4);
	EXPECT_NEAR(w.sim->gravityY[probe], 0.0, 1e-5);
	struct Probe
	{
		int x, y;
	} const probes[] = {{66, 48}, {76, 38}, {80, 51}, {0, 0}, {152, 95}, {77, 48}, {20, 90}};
	for (auto const& p : probes)
	{
		SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
		double fx, fy;
		DirectForce(5.0f, MASS_X, MASS_Y, p.x, p.y, fx, fy);
		float const gx = w.sim->gravityX[Cell(p.x, p.y)], gy = w.sim->gravityY[Cell(p.x, p.y)];
		EXPECT_NEAR(gx, fx, 1e-5 + 1e-3 * std::fabs(fx));
		EXPECT_NEAR(gy, fy, 1e-5 + 1e-3 * std::fabs(fy));
		EXPECT_NEAR(w.sim->gravityMagnitude[Cell(p.x, p.y)], std::sqrt(fx * fx + fy * fy), 2e-5 + 1e-3 * std::hypot(fx, fy));
	}
	// The mass cell itself feels nothing from its own mass.
	EXPECT_NEAR(w.sim->gravityX[Cell(MASS_X, MASS_Y)], 0.0, 1e-5);

	// GravityAt reads the same forces, plus the vertical pull of the mode.
	float gx, gy;
	w.sim->GravityAt(4 * (MASS_X + 10) + 2, 4 * MASS_Y + 1, 1.0f, 2.0f, gx, gy);
	EXPECT_FLOAT_EQ(gx, 2.0f * w.sim->gravityX[probe]);
	EXPECT_FLOAT_EQ(gy, 2.0f * w.sim->gravityY[probe] + 1.0f);

	// Once the masses stop, so do the forces.
	ASSERT_TRUE(StepUntil(w, [](Simulation&) {}, [&] { return w.sim->gravityX[probe] == 0.0f; }));
	EXPECT_TRUE(AllZero(w.sim->gravityY));
}

TEST(GravityField, GravityWallRingShieldsItsInside)
{
	World w;
	for (int c = 66; c <= 86; c++)
	{
		w.sim->SetWallCell(4 * c, 4 * 38, WL_GRAVITY_WALL);
		w.sim->SetWallCell(4 * c, 4 * 58, WL_GRAVITY_WALL);
	}
	for (int r = 38; r <= 58; r++)
	{
		w.sim->SetWallCell(4 * 66, 4 * r, WL_GRAVITY_WALL);
		w.sim->SetWallCell(4 * 86, 4 * r, WL_GRAVITY_WALL);
	}
	ASSERT_TRUE(w.sim->gravityWallChanged);
	w.sim->gravityField->Start();
	int const outside = Cell(100, 48);
	ASSERT_TRUE(StepUntil(w, PointMass, [&] { return w.sim->gravityX[outside] != 0.0f; }));
	EXPECT_FALSE(w.sim->gravityWallChanged);
	for (int cy = 38; cy <= 58; cy++)
		for (int cx = 66; cx <= 86; cx++)
		{
			ASSERT_EQ(w.sim->gravityX[Cell(cx, cy)], 0.0f) << cx << "," << cy;
			ASSERT_EQ(w.sim->gravityY[Cell(cx, cy)], 0.0f) << cx << "," << cy;
		}
	// The magnitude is not shielded, and outside the ring the forces are those of the mass.
	EXPECT_GT(w.sim->gravityMagnitude[Cell(80, 48)], 0.0f);
	for (int x : {100, 30, 87})
	{
		double fx, fy;
		DirectForce(5.0f, MASS_X, MASS_Y, x, 48, fx, fy);
		EXPECT_NEAR(w.sim->gravityX[Cell(x, 48)], fx, 1e-3 * std::fabs(fx)) << x;
	}
}

TEST(GravityField, MaskOpensOnlyRegionsThatReachTheBorder)
{
	World w;
	Simulation& s = *w.sim;
	for (int c = 10; c <= 20; c++)
		s.wallMap[10][c] = s.wallMap[20][c] = s.wallMap[c][10] = s.wallMap[c][20] = WL_GRAVITY_WALL;
	// A pocket against the border stays open; a diagonal gap does not let forces in.
	for (int r = 0; r <= 5; r++)
		s.wallMap[r][100] = WL_GRAVITY_WALL;
	s.wallMap[30][30] = s.wallMap[31][31] = s.wallMap[30][32] = s.wallMap[29][31] = WL_GRAVITY_WALL;
	s.gravityField->BuildMask();
	uint32_t const* mask = s.gravityField->mask;
	struct Case
	{
		int x, y;
		uint32_t value;
	} const cases[] = {{15, 15, 0}, {11, 11, 0}, {10, 15, 0}, {20, 20, 0}, {9, 15, ~0u}, {21, 21, ~0u},
		{101, 0, ~0u}, {100, 3, 0}, {31, 30, 0}, {0, 0, ~0u}, {152, 95, ~0u}};
	for (auto const& c : cases)
		EXPECT_EQ(mask[Cell(c.x, c.y)], c.value) << c.x << "," << c.y;

	// Walls all round the border close the whole world.
	World closed;
	closed.sim->PaintWallBox(0, 0, XRES - 1, 3, WL_GRAVITY_WALL);
	closed.sim->PaintWallBox(0, YRES - 4, XRES - 1, YRES - 1, WL_GRAVITY_WALL);
	closed.sim->PaintWallBox(0, 0, 3, YRES - 1, WL_GRAVITY_WALL);
	closed.sim->PaintWallBox(XRES - 4, 0, XRES - 1, YRES - 1, WL_GRAVITY_WALL);
	closed.sim->gravityField->BuildMask();
	for (int k = 0; k < XCELLS * YCELLS; k++)
		ASSERT_EQ(closed.sim->gravityField->mask[k], 0u) << k;
}

TEST(GravityField, MainThreadNeverWaitsForTheTransform)
{
	HeldField f;
	f.Clear();
	f.Start();
	ASSERT_TRUE(f.WaitFinished(1)); // the first computation: nothing changed, nothing to do

	// Hand over a mass and hold the worker inside the computation it starts.
	f.Hold();
	ASSERT_TRUE(HandOver(f, 2, [&] { f.mass[Cell(MASS_X, MASS_Y)] = 5.0f; }));

	// Exchanges now find no result: they return at once with the old forces, and the masses of
	// their frames are dropped.
	auto frames = std::async(std::launch::async, [&] {
		for (int k = 0; k < 20; k++)
		{
			f.mass[Cell(20, 20)] = 7.0f;
			f.Exchange();
			if (!AllZero(f.forceX) || !AllZero(f.mass))
				return false;
		}
		return true;
	});
	bool const returned = frames.wait_for(10s) == std::future_status::ready;
	f.Release();
	ASSERT_TRUE(returned) << "an exchange waited for the worker";
	EXPECT_TRUE(frames.get());

	// Released, the worker delivers the forces of the mass it was given, and of nothing else.
	int const probe = Cell(MASS_X + 10, MASS_Y);
	for (int k = 0; k < 30000 && f.forceX[probe] == 0.0f; k++)
	{
		f.Exchange();
		std::this_thread::sleep_for(1ms);
	}
	EXPECT_NEAR(f.forceX[probe], -0.6673 * 5 / 100, 1e-4);
	double fx, fy;
	DirectForce(5.0f, MASS_X, MASS_Y, 25, 20, fx, fy);
	EXPECT_NEAR(f.forceX[Cell(25, 20)], fx, 1e-5 + 1e-3 * std::fabs(fx));
	EXPECT_NEAR(f.forceY[Cell(25, 20)], fy, 1e-5 + 1e-3 * std::fabs(fy));
}

TEST(GravityField, StopRightAfterStartEndsAndZeroesTheGrids)
{
	World w;
	GravityField& g = *w.sim->gravityField;
	for (int k = 0; k < 100; k++)
	{
		g.Start();
		// The field's own grid: the simulation's copy of the pointer is refreshed only by Step.
		g.mass[Cell(k % XCELLS, 10)] = 1.0f;
		if (k % 2)
			g.Exchange();
		g.Stop();
		EXPECT_EQ(g.enabled, 0);
		EXPECT_TRUE(AllZero(g.forceX) && AllZero(g.forceY) && AllZero(g.magnitude) && AllZero(g.mass));
	}
	// Starting a running field replaces its worker.
	g.Start();
	g.Start();
	EXPECT_EQ(g.enabled, 1);
	g.Stop();
	g.Stop(); // stopping a stopped field only zeroes
	EXPECT_EQ(g.enabled, 0);
}

TEST(GravityField, DestroyedWhileComputing)
{
	for (int k = 0; k < 5; k++)
	{
		// A field alone, destroyed with its worker inside a transform.
		auto f = std::make_unique<HeldField>();
		f->Clear();
		f->Start();
		ASSERT_TRUE(HandOver(*f, 2, [&] { f->mass[Cell(MASS_X, MASS_Y + k)] = 5.0f; }));
		f.reset();

		// A whole simulation, destroyed a few frames after the mass appeared.
		World w;
		w.sim->gravityField->Start();
		for (int frame = 0; frame < 3 + k; frame++)
		{
			PointMass(*w.sim);
			w.step();
		}
		w.sim.reset();
	}
}

TEST(GravityAt, ModesAddTheirPull)
{
	World w;
	float gx, gy;
	w.sim->gravityMode = 2;
	w.sim->GravityAt(306, 192, 1.0f, 1.0f, gx, gy);
	EXPECT_EQ(gx, 0.0f);
	EXPECT_EQ(gy, 0.0f);
	w.sim->GravityAt(406, 192, 1.0f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gx, -1.0f);
	EXPECT_FLOAT_EQ(gy, 0.0f);
	w.sim->gravityMode = 1;
	w.sim->GravityAt(406, 192, 1.0f, 1.0f, gx, gy);
	EXPECT_EQ(gy, 0.0f);
	w.sim->gravityMode = 0;
	w.sim->GravityAt(406, 192, 0.5f, 1.0f, gx, gy);
	EXPECT_FLOAT_EQ(gy, 0.5f);
}
