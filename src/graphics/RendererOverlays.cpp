// The cell-based state drawn under and over the particles: air displays, the gravity
// field and zones, walls and the EMP flash, and the menu icons of the wall types.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Maths.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Renderer.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"
#include "simulation/Tables.h"

namespace
{
// Row length of the screen buffer in pixels. Rows are wider than the simulation area, so offsets
// are y * W + x and not y * XRES + x.
constexpr int W = 629;
constexpr int H = 424;

inline int F(float v, float hi)
{
	return float_to_byte_range(v, 0.0f, hi);
}

// The bits are tested in a fixed order, so with several set the first match wins: pressure,
// velocity, heat. Whatever is left gets the combined display.
inline uint32_t AirColour(uint32_t mode, float vx, float vy, float p, float h)
{
	if (mode & DISPLAY_AIRP)
		return p > 0 ? blend::Pack(F(p, 8), 0, 0) : blend::Pack(0, 0, F(-p, 8));
	if (mode & DISPLAY_AIRV)
		return blend::Pack(F(std::fabs(vx), 8), F(p, 8), F(std::fabs(vy), 8));
	if (mode & DISPLAY_AIRH)
	{
		auto const& c = heatColourTable[HeatColourEntry(h)];
		return blend::Pack(int(float(c[0]) * 0.7f), int(float(c[1]) * 0.7f), int(float(c[2]) * 0.7f));
	}
	// DISPLAY_AIRC
	float const ax = std::fabs(vx), ay = std::fabs(vy);
	// A smaller upper bound makes a brighter channel, so vy weighs more in red and blue and vx
	// more in green. The parts can add up past 255, hence the limit before packing.
	int r = F(ax, 24) + F(ay, 20);
	int g = F(ax, 20) + F(ay, 24);
	int b = F(ax, 24) + F(ay, 20);
	if (p > 0)
		r += F(p, 16);
	else
		b += F(-p, 16);
	return blend::Pack(std::min(r, 255), std::min(g, 255), std::min(b, 255));
}

// The wall table an icon is drawn from; the same for every simulation.
const std::vector<WallType>& IconWallTypes()
{
	// Built on the first call and kept, so references into the table stay valid between icons.
	static const std::vector<WallType> table = make_wall_types();
	return table;
}
}

void Renderer::DrawAirField()
{
	if (!screen || !sim || !(displayMode & DISPLAY_AIR))
		return;
	// The heat display draws nothing while ambient heat is off, even if another air bit is set
	// too.
	if ((displayMode & DISPLAY_AIRH) && !sim->ambientHeatEnable)
		return;
	uint32_t const mode = displayMode;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			int const i = cy * XCELLS + cx;
			uint32_t const c =
				AirColour(mode, sim->airVelocityX[i], sim->airVelocityY[i], sim->airPressure[i], sim->airHeat[i]);
			for (int j = 0; j < CELL; j++)
			{
				uint32_t* row = screen + (cy * CELL + j) * W + cx * CELL;
				// Four stores written out, which relies on CELL being 4. They overwrite instead of
				// blending, so anything drawn here earlier is lost.
				row[0] = row[1] = row[2] = row[3] = c;
			}
		}
}

void Renderer::DrawGravityField()
{
	if (!showGravityField || !screen || !sim)
		return;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			float const gx = sim->gravityX[cy * XCELLS + cx], gy = sim->gravityY[cy * XCELLS + cx];
			if (!(std::fabs(gx) > 0.001f || std::fabs(gy) > 0.001f))
				continue;
			float const sum = (std::fabs(gx) + std::fabs(gy)) * 20.0f;
			// Strength grows with both components: gx = 3, gy = -1 gives (3 + 1) * 20 = 80, and a
			// sum of 12.75 or more gives the full 255.
			int const a = sum >= 255.0f ? 255 : int(sum);
			float const x = float(cx * CELL), y = float(cy * CELL);
			float ox = 0, oy = 0;
			float const stepX = gx * 0.5f, stepY = gy * 0.5f;
			// Four dots, half the field vector apart, trail against its sign: a cell at x = 40
			// with gx = 2 and gy = 0 gets dots at 39, 38, 37 and 36.
			for (int k = 1; k <= 4; k++)
			{
				ox += stepX;
				oy += stepY;
				float const fx = x - ox + 0.5f, fy = y - oy + 0.5f;
				// Range test on the float, so huge forces never reach an int conversion.
				if (!(fx > -1.0f && fx < float(W) && fy > -1.0f && fy < float(H)))
					continue;
				AddPixel(int(fx), int(fy), 255, 255, 255, a);
			}
		}
}

// Each wall cell is painted in two layers: the pattern of its draw style, then the special cases
// by wall type, which overwrite it. Powered walls with a glow colour finally feed the fire
// buffers, which RenderFire draws and fades.
void Renderer::DrawWalls()
{
	if (!screen || !sim)
		return;
	for (int cy = 0; cy < YCELLS; cy++)
	{
		// Most rows hold no wall at all.
		uint8_t const* const row = sim->wallMap[cy];
		if (std::all_of(row, row + XCELLS, [](uint8_t w) { return w == 0; }))
			continue;
		for (int cx = 0; cx < XCELLS; cx++)
		{
			int const wt = row[cx];
			// Keeps the index into wallTypes in range; 0 means no wall.
			if (wt < 1 || wt >= WALL_TYPE_COUNT)
				continue;
			const WallType& type = sim->wallTypes[wt];
			uint32_t const pc = type.colour, gc = type.glowColour;
			bool const powered = sim->electricMap[cy][cx] != 0;
			int const x0 = cx * CELL, y0 = cy * CELL;
			auto px = [&](int i, int j) -> uint32_t& { return screen[(y0 + j) * W + x0 + i]; };
			switch (type.drawStyle)
			{
			case 1:
				px(0, 0) = px(2, 0) = px(1, 2) = px(3, 2) = pc;
				break;
			case 2:
				px(0, 0) = px(2, 0) = px(0, 2) = px(2, 2) = pc;
				break;
			case 3:
				for (int j = 0; j < 4; j++)
					for (int i = 0; i < 4; i++)
						px(i, j) = pc;
				break;
			case 4:
				for (int j = 0; j < 4; j++)
					for (int i = 0; i < 4; i++)
						px(i, j) = i == j ? pc : i == (j + 1) % 4 ? gc : 0x202020u;
				break;
			default:
				break;
			}
			switch (wt)
			{
			case WL_CONDUCTIVE_WALL:
				for (int j = 0; j < 4; j++)
					for (int i = 0; i < 4; i++)
						px(i, j) = (!(i & 1) && !(j & 1)) ? pc : 0x808080u;
				break;
			case WL_EWALL:
				// The two states are complements: powered sets the 4 pixels with both coordinates
				// odd, unpowered the other 12. The pixels not set keep what was drawn before.
				if (powered)
					px(1, 1) = px(3, 1) = px(1, 3) = px(3, 3) = pc;
				else
				{
					for (int i = 0; i < 4; i++)
						px(i, 0) = px(i, 2) = pc;
					px(0, 1) = px(2, 1) = px(0, 3) = px(2, 3) = pc;
				}
				break;
			case WL_EHOLE:
				if (powered)
				{
					for (int i = 0; i < 4; i++)
						px(i, 1) = px(i, 3) = 0x242424u;
					px(1, 0) = px(3, 0) = px(1, 2) = px(3, 2) = 0x242424u;
					px(0, 0) = px(2, 0) = px(0, 2) = px(2, 2) = 0;
				}
				else
					px(0, 0) = px(2, 0) = px(0, 2) = px(2, 2) = 0x242424u;
				break;
			case WL_STREAMLINE:
			{
				float fx = float(x0 + 2), fy = float(y0 + 2);
				// Follows the air flow from the cell's centre, an eighth of the local velocity per
				// step. The step limit ends paths that circle or stand still, where the adds pile
				// up on the same pixels.
				for (int step = 0; step < 1024; step++)
				{
					float const rx = fx + 0.5f, ry = fy + 0.5f;
					// Tested as floats first: a NaN or runaway flow never reaches an int conversion.
					if (!(rx >= 0.0f && rx < float(XRES) && ry >= 0.0f && ry < float(YRES)))
						break;
					int const x = int(rx), y = int(ry);
					AddPixelUnchecked(x, y, 255, 255, 255, 64);
					int const ncx = int(float(x) * 0.25f), ncy = int(float(y) * 0.25f);
					// Another streamline cell ends the path only if both its column and row differ
					// from the start, so neighbours in a straight line of such walls don't cut
					// each other off.
					if (sim->wallMap[ncy][ncx] == WL_STREAMLINE && ncx != cx && ncy != cy)
						break;
					fx += sim->airVelocityX[ncy * XCELLS + ncx] * 0.125f;
					fy += sim->airVelocityY[ncy * XCELLS + ncx] * 0.125f;
				}
				char const glyph[2] = {char(0x8D), 0};
				DrawText(x0, y0 - 2, glyph, 255, 255, 255, 128);
				break;
			}
			default:
				break;
			}
			if (gc && powered)
			{
				// Limited before narrowing to a byte: 200 + 100 would otherwise wrap to 44. Red is
				// not masked, so glowColour must have a clear top byte.
				fireRed[cy][cx] = uint8_t(std::min(255, fireRed[cy][cx] + int(gc >> 16)));
				fireGreen[cy][cx] = uint8_t(std::min(255, fireGreen[cy][cx] + int((gc >> 8) & 0xFF)));
				fireBlue[cy][cx] = uint8_t(std::min(255, fireBlue[cy][cx] + int(gc & 0xFF)));
			}
		}
	}
}

void Renderer::DrawGravityZones()
{
	if (!showGravityZones || !screen || !sim || !sim->gravityField || !sim->gravityField->mask)
		return;
	const uint32_t* mask = sim->gravityField->mask;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			if (!mask[cy * XCELLS + cx])
				continue;
			for (int j = 0; j < CELL; j++)
				for (int i = 0; i < CELL; i++)
				{
					if (i == j)
						BlendPixelUnchecked(cx * CELL + i, cy * CELL + j, 255, 200, 0, 120);
					else
						BlendPixelUnchecked(cx * CELL + i, cy * CELL + j, 32, 32, 32, 120);
				}
		}
}

void Renderer::DrawEmpFlash()
{
	if (!screen || !sim || sim->empFlash <= 0 || !(renderMode & EFFECT))
		return;
	// Counts above 40 all look alike, and the flash fades only below that. At 40 the values are r
	// = 100, g = 160, a = 92; at 10 they are 25, 115 and 23.
	float const e = float(std::min(sim->empFlash, 40));
	int const r = std::min(255, int(e * 2.5f));
	int const g = std::min(255, int(e * 1.5f + 100.0f));
	int const a = std::min(255, int(e * 2.318181818181818f));
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			BlendPixelUnchecked(x, y, r, g, 255, a);
}

// Returns a new buffer that the caller must free, or null for a type outside the table. As in
// DrawWalls, the style pattern comes first and the type's own picture over it.
PixelBuffer* Renderer::WallIcon(int wallType, int width, int height)
{
	const std::vector<WallType>& types = IconWallTypes();
	if (wallType < 0 || wallType >= WALL_TYPE_COUNT || wallType >= int(types.size()))
		return nullptr;
	const WallType& type = types[wallType];
	uint32_t const pc = type.colour, gc = type.glowColour;
	int const pr = (pc >> 16) & 0xFF, pg = (pc >> 8) & 0xFF, pb = pc & 0xFF;
	int const gr = (gc >> 16) & 0xFF, gg = (gc >> 8) & 0xFF, gb = gc & 0xFF;

	auto* icon = new PixelBuffer(width, height);
	// The size is read back from the buffer, because the index arithmetic in write must match its
	// real row length.
	width = icon->Width;
	height = icon->Height;
	auto set = [&](int x, int y) { icon->SetPixel(x, y, pr, pg, pb, 255); };
	auto setColour = [&](int x, int y, uint32_t c) {
		icon->SetPixel(x, y, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
	};
	// Stores a packed colour directly, so it does its own bounds test; the fixed positions used
	// below may fall outside a small icon.
	auto write = [&](int x, int y, uint32_t c) {
		if (x >= 0 && y >= 0 && x < width && y < height)
			icon->Buffer[y * width + x] = c;
	};

	switch (type.drawStyle)
	{
	case 1:
		for (int y = 0; y < height; y += 2)
			for (int x = (y >> 1) & 1; x < width; x += 2)
				set(x, y);
		break;
	case 2:
		for (int y = 0; y < height; y += 2)
			for (int x = 0; x < width; x += 2)
				set(x, y);
		break;
	case 3:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				set(x, y);
		break;
	case 4:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				int const i = x % 4, j = y % 4;
				if (i == j)
					set(x, y);
				else if (i == j + 1 || (i == 0 && j == 3))
					icon->SetPixel(x, y, gr, gg, gb, 255);
				else
					write(x, y, 0x1F1F1F);
			}
		break;
	default:
		break;
	}

	switch (wallType)
	{
	case WL_EWALL:
	case WL_EHOLE:
	{
		bool const swapped = wallType == WL_EHOLE;
		for (int y = 0; y < height; y++)
		{
			// The boundary moves right by one pixel per row, splitting the icon along a slant. For
			// WL_EWALL the left part shows the unpowered pattern and the right part the powered
			// one; WL_EHOLE swaps them.
			int const b = width / 4 + y;
			for (int x = 0; x < width; x++)
			{
				bool const bothOdd = (x & 1) && (y & 1);
				bool const left = x < b;
				if (left != swapped ? !bothOdd : bothOdd)
					set(x, y);
			}
		}
		break;
	}
	case WL_CONDUCTIVE_WALL:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				if (!(y & 1) && !(x & 1))
					set(x, y);
				else
					write(x, y, 0x7F7F7F);
			}
		break;
	case WL_ERASE:
		for (int y = 0; y < height; y += 2)
			for (int x = ((y >> 1) & 1) + 1; x < width / 2; x += 2)
				set(x, y);
		for (int y = 0; y < height; y++)
			for (int x = width / 2; x < width; x++)
				set(x, y);
		if ((width - 4) / 2 > 3)
			for (int k = 0; k < (width - 4) / 2 - 3; k++)
			{
				write(9 + k, 3 + k, 0xFE0000);
				write(10 + k, 3 + k, 0xFE0000);
				write(16 - k, 3 + k, 0xFE0000);
				write(17 - k, 3 + k, 0xFE0000);
			}
		break;
	case WL_STREAMLINE:
		for (int x = 0; x < width; x++)
		{
			write(x, 0, 0x9F9F9F);
			write(x, height - 1, 0x9F9F9F);
		}
		for (int y = 1; y < height - 1; y++)
			for (int x = 0; x < width; x++)
				setColour(x, y, (x == 0 || x == width - 1) ? 0xA0A0A0u : 0u);
		icon->SetChar(4, 2, 0x8D, 255, 255, 255, 255);
		for (int x = width / 3; x < width; x++)
			write(x, int(std::cos(x * 0.3) * 3.9) + 7, 0xFEFEFE);
		break;
	default:
		break;
	}
	return icon;
}
