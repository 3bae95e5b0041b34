// The image machine's loader under hostile images; every accepted image is called on a
// small world with a small instruction budget. Its own exceptions are the expected ends.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PimFuzzWorld.h"
#include "pim/qvm/VirtualMachine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (256u << 10))
		return 0;
	Simulation& sim = pim_fuzz::World();
	static vm::VirtualMachine machine;
	machine.simulation = &sim;
	machine.instructionBudget = 20000;
	try
	{
		machine.LoadProgram(std::vector<uint8_t>(data, data + size));
		machine.Call(int(size));
		machine.Call(-1); // again, from whatever the first call left
	}
	catch (const vm::RuntimeException&)
	{
	}
	return 0;
}
