// The "PVM1" loader under hostile images; every accepted program is run for each particle
// of a small world, as the element update would, and once more through a frame step.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "PimFuzzWorld.h"
#include "pim/ElementPrograms.h"
#include "pim/VirtualMachine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (64u << 10))
		return 0;
	Simulation& sim = pim_fuzz::World();
	std::vector<uint8_t> image(data, data + size);
	pim::VirtualMachine machine(&sim);
	try
	{
		machine.LoadProgram(image);
	}
	catch (const std::exception&)
	{
		return 0;
	}
	int const types[] = {PT_DUST, PT_SAND, PT_WATR, PT_METL};
	for (int t : types)
		pim::AttachProgram(sim, t, &machine);
	for (int i = 0; i <= sim.lastActiveIndex && i < 64; i++)
		if (sim.parts[i].type)
			pim::ProgramElementUpdate(&sim, i, int(sim.parts[i].x), int(sim.parts[i].y), 0, 0, sim.parts,
				sim.partMap);
	machine.Call(0); // with whatever the last run left in the frame
	if (size % 8 == 0)
		sim.Step();
	for (int t : types)
		pim::DetachProgram(sim, t);
	return 0;
}
