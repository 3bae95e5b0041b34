#include "SolidsWorld.h"

#include <cstdint>
#include <limits>

// Scripts and saves can put any value into a particle's fields. Every function of these elements
// must then stay defined (the sanitizer build checks for overflow and wild reads) and leave the
// maps consistent.
TEST(WildValues, ElementFunctionsStaySafe)
{
	int const elements[] = {PT_BMTL, PT_IRON, PT_GLAS, PT_TTAN, PT_BRCK, PT_FILT, PT_INVIS, PT_QRTZ, PT_PQRT,
		PT_ACID, PT_GEL, PT_GLOW, PT_GOO, PT_LGAS, PT_MRBR, PT_PLNT, PT_VINE, PT_SPNG, PT_WOOD, PT_SOAP, PT_BIZR,
		PT_BIZRG, PT_BIZRS, PT_SHLD1, PT_SHLD2, PT_SHLD3, PT_SHLD4, PT_LIFE, PT_LOVE, PT_LOLZ, PT_MORT};
	float const nan = std::numeric_limits<float>::quiet_NaN();
	float const inf = std::numeric_limits<float>::infinity();
	struct Wild
	{
		int32_t i;
		float f;
	} const wild[] = {{INT32_MIN, nan}, {INT32_MAX, inf}, {-1, -inf}, {NPART, 1e30f}, {INT32_MAX - 1, -1e30f}};
	for (int type : elements)
		for (Wild const& v : wild)
		{
			SolidsWorld w;
			// A block of the element among the elements its functions react to.
			w.fill(type, 99, 99, 101, 101);
			int const others[] = {PT_WATR, PT_SLTW, PT_SPNG, PT_GEL, PT_SOAP, PT_QRTZ, PT_ACID, PT_FIRE, PT_SPRK,
				PT_OIL, PT_IRON, PT_SHLD1, PT_SHLD2, PT_WOOD};
			int k = 0;
			for (int x = 97; x <= 103; x += 2)
				for (int y = 97; y <= 103; y += 6)
					w.put(others[k++ % 14], x, y);
			for (int i = 0; i <= w.sim->lastActiveIndex; i++)
			{
				Particle& p = w.part(i);
				p.life = p.ctype = p.tmp = p.tmp2 = v.i;
				p.temp = p.vx = p.vy = v.f;
				p.dcolour = 0xFFFFFFFFu;
			}
			for (int i = 0; i <= w.sim->lastActiveIndex; i++)
				if (w.part(i).type == type)
				{
					if (w.sim->elements[type].Update)
						w.update(i);
					if (w.part(i).type)
						Draw(*w.sim, w.part(i));
				}
			EXPECT_TRUE(MapsMatchParticles(*w.sim)) << type << " with " << v.i;
		}
}
