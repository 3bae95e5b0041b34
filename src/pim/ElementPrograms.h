#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulation/Element.h"

class Simulation;

// Particle programs as element update functions. One process-wide table holds, per element
// id, the machine that runs for it; an element runs its machine while its Update points at
// ProgramElementUpdate. Main thread only, like the simulation step that calls it.
namespace pim
{
class VirtualMachine;

// Compiles the source text (writing "test.pvm" too) and loads the image into a new machine
// for the simulation. Throws the compiler's or the loader's exception.
std::unique_ptr<VirtualMachine> LoadSourceProgram(Simulation& sim, const std::string& source);
// Loads an already compiled image (patched in place); throws the loader's exceptions.
std::unique_ptr<VirtualMachine> LoadImageProgram(Simulation& sim, std::vector<uint8_t>& image);

// Makes the machine the element's update function from the next frame on. The caller keeps
// the machine alive while it is attached; a machine may serve several elements.
void AttachProgram(Simulation& sim, int elementId, VirtualMachine* machine);
// Gives the element back the update function it had before its first attach, and clears the
// table entry. Nothing happens when no program is attached.
void DetachProgram(Simulation& sim, int elementId);
// The machine the table holds for the element (null for none or an id outside 0..255).
VirtualMachine* AttachedProgram(int elementId);

// The update function of an element with a program: runs the element's machine with the
// particle's index, x and y at frame offsets 0, 4 and 8. Always 0 but when the program
// removed the particle: the rest of a dead particle's step must not run.
int ProgramElementUpdate(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
	Particle* parts, uint32_t (*pmap)[XRES]);
}
