#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include <fftw3.h>

#include "simulation/SimulationConfig.h"

// Newtonian gravity on the cell grid: the mass grid convolved with a 1 / r^2 force kernel by
// FFT on a worker thread. Once per simulated frame the main thread hands the frame's masses to
// the worker and takes its last finished result, so it never waits for a transform and the
// forces it reads come from an earlier frame's masses. Cells closed off from the world's border
// by GRAVITY WALL are shielded.
//
// Grids are YCELLS x XCELLS floats, row-major. The simulation-side and worker-side grids swap
// pointers at every exchange, so each is allocated on its own.
class GravityField
{
public:
	// Worker side: touched only by the worker, and by Exchange under the mutex while the
	// worker waits with a finished result.
	float* previousMass;     // masses of the last computation (for the change test)
	float* workerMass;       // masses being computed from
	float* workerForceX;     // results: cells per frame squared, +x right, +y down
	float* workerForceY;
	float* workerMagnitude;  // sqrt(fx^2 + fy^2)
	int changed;             // 1: the last computation produced new results, 0: skipped

	std::thread thread;
	std::mutex mutex;        // guards resultReady, stopRequested and the hand-over
	std::condition_variable condition;
	int resultReady;         // 1: a finished result the main thread has not taken yet
	int stopRequested;       // 1: the worker must end
	uint8_t fftReady;        // the buffers, plans and kernel spectra below exist

	// Convolution work space, 306 x 192 (twice the grid each way, so nothing wraps around).
	float* kernelInputX;     // kernel inputs: freed once their spectra are taken
	float* kernelInputY;
	float* massInput;        // padded masses, zero outside rows 96..191, columns 153..305
	float* forceOutputX;
	float* forceOutputY;
	fftwf_complex* kernelSpectrumX; // 192 x 154
	fftwf_complex* kernelSpectrumY;
	fftwf_complex* massSpectrum;
	fftwf_complex* productX;
	fftwf_complex* productY;
	fftwf_plan massPlan;     // real to complex
	fftwf_plan forcePlanX;   // complex to real, unnormalised (scales by 306 x 192)
	fftwf_plan forcePlanY;

	// Simulation side: the main thread's, read and written freely during the frame.
	uint32_t* mask;          // per cell all ones (forces pass) or 0 (shielded)
	float* mass;             // mass input written during the frame, cleared after each exchange
	float* magnitude;        // results; magnitude is not shielded
	float* forceY;
	float* forceX;
	uint8_t (*wallMap)[XCELLS]; // the owner's walls
	int enabled;             // 1 while the worker runs

	GravityField();
	virtual ~GravityField();
	GravityField(const GravityField&) = delete;
	GravityField& operator=(const GravityField&) = delete;

	void Start();     // (re)starts the worker; zeroes the simulation-side grids
	void Stop();      // ends the worker; zeroes the simulation-side grids
	void Exchange();  // per-frame hand-over with the worker (main thread)
	void BuildMask(); // shields regions closed by GRAVITY WALL
	void Clear();     // zero forces and mass, mask all ones

protected:
	// The worker's computation, from workerMass into the worker results. Virtual so a test can
	// hold the worker inside it; a subclass doing so must Stop before its own destruction.
	virtual void Compute();

private:
	void WorkerLoop();
	void SetUpTransforms();
	void FreeTransforms();
};
