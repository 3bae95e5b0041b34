#include "simulation/GravityField.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/FloatMode.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int CELLS = XCELLS * YCELLS;
// The transform grid is twice the cell grid each way, so the circular convolution of the
// masses with the kernel never wraps one side of the world onto the other.
constexpr int FFT_COLUMNS = 2 * XCELLS;             // 306
constexpr int FFT_ROWS = 2 * YCELLS;                // 192
constexpr int FFT_REALS = FFT_COLUMNS * FFT_ROWS;
constexpr int FFT_COMPLEX_COLUMNS = FFT_COLUMNS / 2 + 1; // 154
constexpr int FFT_COMPLEXES = FFT_ROWS * FFT_COMPLEX_COLUMNS;
// The unnormalised inverse transform multiplies by FFT_REALS (58752), which turns this into the
// force constant: one unit of mass pulls with 0.6673 / r^2 at r cells.
constexpr float FORCE_CONSTANT = -1.1357911e-5f;

// FFTW's planner, allocator and plan destruction are not thread-safe (only execution is), and
// every simulation's worker plans on its own thread.
std::mutex fftwPlannerMutex;

float* NewGrid()
{
	return new float[CELLS]();
}

void ZeroGrid(float* grid)
{
	std::memset(grid, 0, CELLS * sizeof(float));
}

// Both values numbers and unequal: a NaN mass never counts as a change.
bool Differs(float a, float b)
{
	return a < b || a > b;
}
}

GravityField::GravityField() :
	previousMass(NewGrid()),
	workerMass(NewGrid()),
	workerForceX(NewGrid()),
	workerForceY(NewGrid()),
	workerMagnitude(NewGrid()),
	changed(0),
	resultReady(0),
	stopRequested(0),
	fftReady(0),
	kernelInputX(nullptr),
	kernelInputY(nullptr),
	massInput(nullptr),
	forceOutputX(nullptr),
	forceOutputY(nullptr),
	kernelSpectrumX(nullptr),
	kernelSpectrumY(nullptr),
	massSpectrum(nullptr),
	productX(nullptr),
	productY(nullptr),
	massPlan(nullptr),
	forcePlanX(nullptr),
	forcePlanY(nullptr),
	mask(new uint32_t[CELLS]()),
	mass(NewGrid()),
	magnitude(NewGrid()),
	forceY(NewGrid()),
	forceX(NewGrid()),
	wallMap(nullptr),
	enabled(0)
{
}

GravityField::~GravityField()
{
	Stop();
	if (fftReady)
		FreeTransforms();
	delete[] previousMass;
	delete[] workerMass;
	delete[] workerForceX;
	delete[] workerForceY;
	delete[] workerMagnitude;
	delete[] mask;
	delete[] mass;
	delete[] magnitude;
	delete[] forceY;
	delete[] forceX;
}

void GravityField::Start()
{
	if (enabled)
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			stopRequested = 1;
		}
		condition.notify_one();
		thread.join();
	}
	stopRequested = 0;
	resultReady = 0;
	thread = std::thread(&GravityField::WorkerLoop, this);
	enabled = 1;
	ZeroGrid(forceX);
	ZeroGrid(forceY);
	ZeroGrid(magnitude);
	ZeroGrid(mass);
}

void GravityField::Stop()
{
	if (enabled)
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			stopRequested = 1;
		}
		condition.notify_one();
		// The worker checks the flag after every computation and before every wait, so this
		// waits at most for the computation in progress.
		thread.join();
		enabled = 0;
	}
	ZeroGrid(forceX);
	ZeroGrid(forceY);
	ZeroGrid(magnitude);
	ZeroGrid(mass);
}

void GravityField::Exchange()
{
	if (!enabled)
		return;
	{
		std::lock_guard<std::mutex> lock(mutex);
		// Only while the worker has a finished result is it waiting, away from its buffers;
		// otherwise it is still computing and the main thread goes on with the old forces.
		if (resultReady)
		{
			if (changed)
			{
				std::swap(workerForceX, forceX);
				std::swap(workerForceY, forceY);
				std::swap(workerMagnitude, magnitude);
			}
			resultReady = 0;
			std::swap(mass, workerMass);
			condition.notify_one();
		}
	}
	for (int k = 0; k < CELLS; k++)
	{
		forceX[k] = std::bit_cast<float>(std::bit_cast<uint32_t>(forceX[k]) & mask[k]);
		forceY[k] = std::bit_cast<float>(std::bit_cast<uint32_t>(forceY[k]) & mask[k]);
	}
	// Masses of a frame in which no result was ready are dropped here.
	ZeroGrid(mass);
}

void GravityField::WorkerLoop()
{
	fenmoss::SetFlushToZero();
	ZeroGrid(previousMass);
	ZeroGrid(workerMass);
	ZeroGrid(workerForceY);
	ZeroGrid(workerForceX);
	ZeroGrid(workerMagnitude);
	for (;;)
	{
		Compute();
		std::unique_lock<std::mutex> lock(mutex);
		resultReady = 1;
		// The predicate is tested before waiting, so a signal given earlier is not lost.
		condition.wait(lock, [this] { return !resultReady || stopRequested; });
		if (stopRequested)
			return;
	}
}

void GravityField::Compute()
{
	bool differs = false;
	for (int k = 0; k < CELLS && !differs; k++)
		differs = Differs(workerMass[k], previousMass[k]);
	if (!differs)
	{
		// Unchanged masses, unchanged forces: no transform at all (nor its set-up).
		changed = 0;
		std::memcpy(previousMass, workerMass, CELLS * sizeof(float));
		return;
	}
	changed = 1;
	if (!fftReady)
		SetUpTransforms();

	for (int y = 0; y < YCELLS; y++)
		std::memcpy(&massInput[(y + YCELLS) * FFT_COLUMNS + XCELLS], &workerMass[y * XCELLS], XCELLS * sizeof(float));
	fftwf_execute(massPlan);
	for (int k = 0; k < FFT_COMPLEXES; k++)
	{
		float const mr = massSpectrum[k][0], mi = massSpectrum[k][1];
		productX[k][0] = mr * kernelSpectrumX[k][0] - mi * kernelSpectrumX[k][1];
		productX[k][1] = mr * kernelSpectrumX[k][1] + mi * kernelSpectrumX[k][0];
		productY[k][0] = mr * kernelSpectrumY[k][0] - mi * kernelSpectrumY[k][1];
		productY[k][1] = mr * kernelSpectrumY[k][1] + mi * kernelSpectrumY[k][0];
	}
	fftwf_execute(forcePlanX);
	fftwf_execute(forcePlanY);
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			float const fx = forceOutputX[y * FFT_COLUMNS + x];
			float const fy = forceOutputY[y * FFT_COLUMNS + x];
			workerForceX[y * XCELLS + x] = fx;
			workerForceY[y * XCELLS + x] = fy;
			workerMagnitude[y * XCELLS + x] = std::sqrt(fx * fx + fy * fy);
		}
	std::memcpy(previousMass, workerMass, CELLS * sizeof(float));
}

void GravityField::SetUpTransforms()
{
	std::lock_guard<std::mutex> lock(fftwPlannerMutex);
	kernelInputX = fftwf_alloc_real(FFT_REALS);
	kernelInputY = fftwf_alloc_real(FFT_REALS);
	massInput = fftwf_alloc_real(FFT_REALS);
	forceOutputX = fftwf_alloc_real(FFT_REALS);
	forceOutputY = fftwf_alloc_real(FFT_REALS);
	kernelSpectrumX = fftwf_alloc_complex(FFT_COMPLEXES);
	kernelSpectrumY = fftwf_alloc_complex(FFT_COMPLEXES);
	massSpectrum = fftwf_alloc_complex(FFT_COMPLEXES);
	productX = fftwf_alloc_complex(FFT_COMPLEXES);
	productY = fftwf_alloc_complex(FFT_COMPLEXES);

	// Measuring overwrites the arrays, so they are filled only after planning.
	fftwf_plan const kernelPlanX =
		fftwf_plan_dft_r2c_2d(FFT_ROWS, FFT_COLUMNS, kernelInputX, kernelSpectrumX, FFTW_MEASURE);
	fftwf_plan const kernelPlanY =
		fftwf_plan_dft_r2c_2d(FFT_ROWS, FFT_COLUMNS, kernelInputY, kernelSpectrumY, FFTW_MEASURE);
	massPlan = fftwf_plan_dft_r2c_2d(FFT_ROWS, FFT_COLUMNS, massInput, massSpectrum, FFTW_MEASURE);
	forcePlanX = fftwf_plan_dft_c2r_2d(FFT_ROWS, FFT_COLUMNS, productX, forceOutputX, FFTW_MEASURE);
	forcePlanY = fftwf_plan_dft_c2r_2d(FFT_ROWS, FFT_COLUMNS, productY, forceOutputY, FFTW_MEASURE);

	// The kernel is centred on (153, 96); a mass placed at (153 + x, 96 + y) then lands on
	// output (x, y) with the displacement from the mass to the cell as the kernel offset.
	for (int i = 0; i < FFT_ROWS; i++)
		for (int j = 0; j < FFT_COLUMNS; j++)
		{
			int const dx = j - XCELLS, dy = i - YCELLS;
			float kx = 0.0f, ky = 0.0f;
			if (dx || dy)
			{
				float const r = float(std::sqrt(double(dx * dx + dy * dy)));
				double const inv = 1.0 / (double(r) * double(r) * double(r));
				kx = float(double(float(dx) * FORCE_CONSTANT) * inv);
				ky = float(double(float(dy) * FORCE_CONSTANT) * inv);
			}
			kernelInputX[i * FFT_COLUMNS + j] = kx;
			kernelInputY[i * FFT_COLUMNS + j] = ky;
		}
	fftwf_execute(kernelPlanX);
	fftwf_execute(kernelPlanY);
	fftwf_destroy_plan(kernelPlanX);
	fftwf_destroy_plan(kernelPlanY);
	fftwf_free(kernelInputX);
	fftwf_free(kernelInputY);
	kernelInputX = nullptr;
	kernelInputY = nullptr;
	std::memset(massInput, 0, FFT_REALS * sizeof(float));
	fftReady = 1;
}

void GravityField::FreeTransforms()
{
	std::lock_guard<std::mutex> lock(fftwPlannerMutex);
	fftwf_destroy_plan(massPlan);
	fftwf_destroy_plan(forcePlanX);
	fftwf_destroy_plan(forcePlanY);
	fftwf_free(massInput);
	fftwf_free(forceOutputX);
	fftwf_free(forceOutputY);
	fftwf_free(kernelSpectrumX);
	fftwf_free(kernelSpectrumY);
	fftwf_free(massSpectrum);
	fftwf_free(productX);
	fftwf_free(productY);
	massPlan = forcePlanX = forcePlanY = nullptr;
	fftReady = 0;
}

void GravityField::BuildMask()
{
	// A region shields its cells unless it reaches the border, so the open cells are exactly
	// those reachable from a non-GRAVITY-WALL border cell through side neighbours.
	for (int k = 0; k < CELLS; k++)
		mask[k] = 0;
	if (!wallMap)
	{
		for (int k = 0; k < CELLS; k++)
			mask[k] = 0xFFFFFFFFu;
		return;
	}
	std::vector<int> pending;
	pending.reserve(CELLS);
	auto reach = [&](int x, int y) {
		int const k = y * XCELLS + x;
		if (mask[k] || wallMap[y][x] == WL_GRAVITY_WALL)
			return;
		mask[k] = 0xFFFFFFFFu;
		pending.push_back(k);
	};
	for (int x = 0; x < XCELLS; x++)
	{
		reach(x, 0);
		reach(x, YCELLS - 1);
	}
	for (int y = 1; y < YCELLS - 1; y++)
	{
		reach(0, y);
		reach(XCELLS - 1, y);
	}
	while (!pending.empty())
	{
		int const k = pending.back();
		pending.pop_back();
		int const x = k % XCELLS, y = k / XCELLS;
		if (x > 0)
			reach(x - 1, y);
		if (x < XCELLS - 1)
			reach(x + 1, y);
		if (y > 0)
			reach(x, y - 1);
		if (y < YCELLS - 1)
			reach(x, y + 1);
	}
}

void GravityField::Clear()
{
	ZeroGrid(forceX);
	ZeroGrid(forceY);
	ZeroGrid(magnitude);
	ZeroGrid(mass);
	for (int k = 0; k < CELLS; k++)
		mask[k] = 0xFFFFFFFFu;
}

void Simulation::GravityAt(int x, int y, float g, float f, float& gx, float& gy) const
{
	int const cell = (y / CELL) * XCELLS + (x / CELL);
	gx = gravityX[cell] * f;
	gy = gravityY[cell] * f;
	switch (gravityMode)
	{
	case 1: // off
		break;
	case 2: // radial, towards the centre of the world
		if (x != XRES / 2 || y != YRES / 2)
		{
			float const dx = float(x - XRES / 2);
			float const dy = float(y - YRES / 2);
			float const d = std::sqrt(dx * dx + dy * dy);
			gx -= g * dx / d;
			gy -= g * dy / d;
		}
		break;
	default: // vertical
		gy += g;
		break;
	}
}
