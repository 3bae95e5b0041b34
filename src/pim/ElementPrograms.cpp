/*
 * Compiles or loads particle programs and hooks them into elements by swapping the element's
 * update function for a shared one, which finds the machine by the particle's type. Loading
 * returns a machine the caller owns; attaching stores only a raw pointer, so detach before
 * destroying the machine.
 */
#include "pim/ElementPrograms.h"

#include <sstream>

#include "pim/VirtualMachine.h"
#include "pim/compiler/Parser.h"
#include "simulation/Simulation.h"

namespace pim
{
namespace
{
// Per element id: its machine, and the update function it had before the first attach.
struct ProgramSlot
{
	VirtualMachine* machine = nullptr;
	UpdateFunc previous = nullptr;
};
ProgramSlot programs[PT_NUM];

bool ValidElement(int id)
{
	return id >= 0 && id < PT_NUM;
}
}

std::unique_ptr<VirtualMachine> LoadImageProgram(Simulation& sim, std::vector<uint8_t>& image)
{
	auto machine = std::make_unique<VirtualMachine>(&sim);
	machine->LoadProgram(image);
	return machine;
}


std::unique_ptr<VirtualMachine> LoadSourceProgram(Simulation& sim, const std::string& source)
{
	std::istringstream in(source);
	compiler::Parser parser(in);
	std::vector<uint8_t> image = parser.Compile();
	return LoadImageProgram(sim, image);
}

void AttachProgram(Simulation& sim, int elementId, VirtualMachine* machine)
{
	if (!ValidElement(elementId) || !machine)
		return;
	ProgramSlot& slot = programs[elementId];
	UpdateFunc& update = sim.elements[elementId].Update;
	// Attaching again while a program is in place replaces the machine alone, so the shared
	// function is never saved as its own predecessor.
	if (update != ProgramElementUpdate)
		slot.previous = update;
	slot.machine = machine;
	update = ProgramElementUpdate;
}

void DetachProgram(Simulation& sim, int elementId)
{
	if (!ValidElement(elementId) || !programs[elementId].machine)
		return;
	ProgramSlot& slot = programs[elementId];
	UpdateFunc& update = sim.elements[elementId].Update;
	// An update function that other code installed since the attach is left in place.
	if (update == ProgramElementUpdate)
		update = slot.previous;
	slot = ProgramSlot{};
}

VirtualMachine* AttachedProgram(int elementId)
{
	return ValidElement(elementId) ? programs[elementId].machine : nullptr;
}

int ProgramElementUpdate(Simulation* sim, int i, int x, int y, int, int, Particle* parts, uint32_t (*)[XRES])
{
	int const t = parts[i].type;
	VirtualMachine* const machine = ValidElement(t) ? programs[t].machine : nullptr;
	// A machine runs only on the simulation it was loaded for.
	if (!machine || machine->simulation != sim)
		return 0;
	// Drops what an earlier run left behind, so that i, x and y land at the same frame offsets for
	// every particle.
	machine->ResetCallStack();
	machine->PushCallStack(i);
	machine->PushCallStack(x);
	machine->PushCallStack(y);
	machine->Call(0);
	// Read again from the particle, because t holds the type from before the run.
	return parts[i].type == 0;
}
}
