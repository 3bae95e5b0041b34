// The particle-program compiler under arbitrary source text. Every program it accepts must
// pass the verifying loader (names the world lacks aside: the compiler leaves those to the
// loader) and then runs on a small world.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <unistd.h>

#include "PimFuzzWorld.h"
#include "pim/Errors.h"
#include "pim/VirtualMachine.h"
#include "pim/compiler/Parser.h"

namespace
{
char directory[] = "/tmp/fuzz_pim_compiler.XXXXXX";

void RemoveDirectory()
{
	std::remove((std::string(directory) + "/test.pvm").c_str());
	rmdir(directory);
}

// Each compile leaves "test.pvm" in the working directory: keep it out of the source tree.
void WorkInTemporaryDirectory()
{
	static bool done = false;
	if (done)
		return;
	done = true;
	if (!mkdtemp(directory) || chdir(directory) != 0)
		abort();
	std::atexit(RemoveDirectory);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (16u << 10))
		return 0;
	WorkInTemporaryDirectory();
	Simulation& sim = pim_fuzz::World();
	std::vector<uint8_t> image;
	try
	{
		std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
		pim::compiler::Parser parser(in);
		image = parser.Compile();
	}
	catch (const std::exception&)
	{
		return 0;
	}
	pim::VirtualMachine machine(&sim);
	try
	{
		machine.LoadProgram(image);
	}
	catch (const pim::UnresolvedValueException&)
	{
		return 0;
	}
	catch (const pim::InvalidProgramException&)
	{
		abort(); // the compiler wrote an image the loader refuses
	}
	for (int i = 0; i < 8; i++)
	{
		machine.ResetCallStack();
		machine.PushCallStack(i);
		machine.PushCallStack(int(sim.parts[i].x));
		machine.PushCallStack(int(sim.parts[i].y));
		machine.Call(0);
		// A compiled program keeps its data stack balanced whatever it does.
		if (machine.lastResult == pim::RunResult::StackUnderflow)
			abort();
	}
	return 0;
}
