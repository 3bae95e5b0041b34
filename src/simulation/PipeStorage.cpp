#include "simulation/Simulation.h"
#include "simulation/elements/Elements.h"

// A carried particle lives in the pipe's fields: its element in the low byte of tmp, its
// life in tmp2, its tmp and ctype as the two pressure-memory floats.
void Element_PIPE::StoreInPipe(const Particle& part, Particle& pipe)
{
	pipe.temp = part.temp;
	pipe.tmp = (pipe.tmp & ~0xFF) | (part.type & 0xFF);
	pipe.tmp2 = part.life;
	pipe.pressureMemory[0] = float(part.tmp);
	pipe.pressureMemory[1] = float(part.ctype);
}
