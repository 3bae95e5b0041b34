#include "ElementTest.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "simulation/GravityField.h"

// Saves, the property editor and scripts can put any value into any field of a particle. Every
// element, among neighbours it reacts with, must then stay defined (the sanitizer build halts
// on overflow and wild conversions) and leave the maps naming live particles.
namespace
{
// The values each field is swept over.
constexpr int32_t WILD[] = {INT32_MIN, -1, 1 << 24, 0x3FFFFFFF, INT32_MAX};

enum class Field
{
	Life,
	Ctype,
	Tmp,
	Tmp2,
	Temp,
	Velocity,
};

void Set(Particle& p, Field f, int32_t v)
{
	switch (f)
	{
	case Field::Life: p.life = v; break;
	case Field::Ctype: p.ctype = v; break;
	case Field::Tmp: p.tmp = v; break;
	case Field::Tmp2: p.tmp2 = v; break;
	// Temperatures and velocities take the value as a float, and the two non-numbers.
	case Field::Temp: p.temp = v == -1 ? std::numeric_limits<float>::quiet_NaN() : float(v); break;
	case Field::Velocity:
		p.vx = v == -1 ? std::numeric_limits<float>::infinity() : float(v);
		p.vy = -p.vx;
		break;
	}
}

// Neighbours around every block: the elements most others react with.
constexpr int NEIGHBOURS[] = {PT_WATR, PT_FIRE, PT_METL, PT_DUST, PT_PLSM, PT_ICEI, PT_URAN, PT_OIL, PT_PLNT,
	PT_NEUT, PT_PHOT, PT_ELEC, PT_NBLE, PT_GRAV, PT_BRAY, PT_SPRK, PT_LAVA, PT_CLNE, PT_INSL, PT_ACID};

// Each element in a tile of its own: a 4 x 4 block with a ring of neighbours around it.
constexpr int TILE = 16;

struct HostileWorld : ElementWorld
{
	Renderer ren;

	HostileWorld() { ren.sim = sim.get(); }

	std::vector<int> tileElement; // the element each tile was built around

	// The element whose tile holds the pixel, for failure messages.
	int elementAt(int x, int y) const
	{
		int const cols = (XRES - 16) / TILE;
		size_t const tile = size_t((y - 8) / TILE * cols + (x - 8) / TILE);
		return x >= 8 && y >= 8 && tile < tileElement.size() ? tileElement[tile] : 0;
	}

	void build()
	{
		int tile = 0;
		for (int t = 1; t < PT_NUM; t++)
		{
			if (!sim->elements[t].Enabled)
				continue;
			int const ox = 8 + (tile % ((XRES - 16) / TILE)) * TILE;
			int const oy = 8 + (tile / ((XRES - 16) / TILE)) * TILE;
			tile++;
			tileElement.push_back(t);
			for (int dy = 0; dy < 4; dy++)
				for (int dx = 0; dx < 4; dx++)
					place(t, ox + 5 + dx, oy + 5 + dy);
			int k = t;
			for (int d = 0; d < 6; d++)
			{
				place(NEIGHBOURS[k++ % std::size(NEIGHBOURS)], ox + 4 + d, oy + 3);
				place(NEIGHBOURS[k++ % std::size(NEIGHBOURS)], ox + 4 + d, oy + 10);
				place(NEIGHBOURS[k++ % std::size(NEIGHBOURS)], ox + 3, oy + 4 + d);
				place(NEIGHBOURS[k++ % std::size(NEIGHBOURS)], ox + 10, oy + 4 + d);
			}
		}
	}
	// Creates the element the ordinary way, or, where it refuses (sparks, single fighters,
	// ...), turns a plain particle into it as a save would.
	void place(int t, int x, int y)
	{
		if (t == PT_SPRK)
		{
			int const i = World::put(PT_METL, x, y);
			if (i >= 0)
				sim->ChangePartType(i, x, y, PT_SPRK);
			return;
		}
		if (World::put(t, x, y) >= 0)
			return;
		int const i = World::put(PT_DUST, x, y);
		if (i >= 0)
			sim->ChangePartTypeRaw(i, x, y, t);
	}
	void setAll(Field f, int32_t v)
	{
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			if (part(i).type)
				Set(part(i), f, v);
	}
	// Every integer field but f, in every particle.
	void setOthers(Field f, int32_t v)
	{
		for (Field g : {Field::Life, Field::Ctype, Field::Tmp, Field::Tmp2})
			if (g != f)
				setAll(g, v);
	}
	void drawAll()
	{
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			if (part(i).type)
			{
				Particle copy = part(i);
				Draw(ren, copy);
			}
	}
};

std::string FieldName(const testing::TestParamInfo<Field>& info)
{
	const char* const names[] = {"life", "ctype", "tmp", "tmp2", "temp", "velocity"};
	return names[int(info.param)];
}

struct Sweep : testing::TestWithParam<Field>
{
};

TEST_P(Sweep, EveryElementStaysDefinedWithMapsIntact)
{
	// The other fields as the elements made them (0), or at the small values many elements
	// take as modes and directions.
	for (int32_t others : {0, 1, 2})
		for (int32_t v : WILD)
		{
			HostileWorld w;
			w.build();
			if (others)
				w.setOthers(GetParam(), others);
			w.setAll(GetParam(), v);
			w.drawAll();
			for (int frame = 0; frame < 20; frame++)
			{
				w.step();
				::testing::AssertionResult const maps = MapEntriesNameLiveParticles(*w.sim);
				ASSERT_TRUE(maps) << "value " << v << ", others " << others << ", frame " << frame
								  << ", tile of element " << w.elementAt(lastX, lastY);
			}
			w.drawAll();
		}
}

INSTANTIATE_TEST_SUITE_P(HostileValues, Sweep,
	testing::Values(Field::Life, Field::Ctype, Field::Tmp, Field::Tmp2, Field::Temp, Field::Velocity),
	FieldName);

// Newtonian gravity of any strength, handed to the frame step at once instead of by the
// worker, so each run is the same: the maps must stay right however far and oddly gravity
// throws the particles.
TEST(HostileValues, NewtonianGravityKeepsTheMapsIntact)
{
	float const pulls[] = {0.5f, 1.0e4f, 3.0e38f, std::numeric_limits<float>::infinity(),
		std::numeric_limits<float>::quiet_NaN()};
	for (float pull : pulls)
		for (int32_t v : WILD)
		{
			HostileWorld w;
			GravityField& g = *w.sim->gravityField;
			g.enabled = 1; // no worker: Exchange keeps the forces written here
			w.build();
			for (Field f : {Field::Life, Field::Ctype, Field::Tmp, Field::Tmp2})
				w.setAll(f, v);
			for (int frame = 0; frame < 10; frame++)
			{
				// Towards the middle of the world, in every cell.
				for (int cy = 0; cy < YCELLS; cy++)
					for (int cx = 0; cx < XCELLS; cx++)
					{
						int const k = cy * XCELLS + cx;
						g.forceX[k] = cx < XCELLS / 2 ? pull : -pull;
						g.forceY[k] = cy < YCELLS / 2 ? pull : -pull;
						g.magnitude[k] = pull;
					}
				w.step();
				::testing::AssertionResult const maps = MapEntriesNameLiveParticles(*w.sim);
				ASSERT_TRUE(maps) << "pull " << pull << ", value " << v << ", frame " << frame
								  << ", tile of element " << w.elementAt(lastX, lastY);
			}
			w.drawAll();
			g.enabled = 0;
		}
}
}
