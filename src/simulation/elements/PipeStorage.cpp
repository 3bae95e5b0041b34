#include "simulation/Simulation.h"
#include "simulation/elements/Elements.h"

namespace
{
// Stored values come back truncated toward zero. A stored INT_MAX rounds up to 2^31, and a
// save can hold anything, so the conversion saturates (NaN gives 0) instead of overflowing.
int StoredToInt(float v)
{
	if (!(v == v))
		return 0;
	if (v >= 2147483648.0f)
		return INT32_MAX;
	if (v <= -2147483648.0f)
		return INT32_MIN;
	return int(v);
}
}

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

void Element_PIPE::PassBetweenPipes(Particle& from, Particle& to)
{
	to.temp = from.temp;
	to.tmp = (to.tmp & ~0xFF) | (from.tmp & 0xFF);
	to.tmp2 = from.tmp2;
	to.pressureMemory[0] = from.pressureMemory[0];
	to.pressureMemory[1] = from.pressureMemory[1];
	from.tmp &= ~0xFF;
}

void Element_PIPE::ReleaseFromPipe(Particle& pipe, Particle& part)
{
	part.type = pipe.tmp & 0xFF;
	part.temp = pipe.temp;
	part.life = pipe.tmp2;
	part.tmp = StoredToInt(pipe.pressureMemory[0]);
	part.ctype = StoredToInt(pipe.pressureMemory[1]);
	pipe.tmp &= ~0xFF;
	// A full photon colour set does not survive the float; the nearest float is 2^30.
	if (part.type == PT_PHOT && part.ctype == 0x40000000)
		part.ctype = 0x3FFFFFFF;
	if (part.type != PT_NEUT && part.type != PT_PHOT && part.type != PT_ELEC)
	{
		part.vx = 0.0f;
		part.vy = 0.0f;
	}
	part.tmp2 = 0;
	part.flags = 0;
	part.dcolour = 0;
}
