// Signs on the simulation and the zoom window.
#include <cstdio>
#include <cstring>

#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int W = 629;
constexpr int H = 424;
// Longest label in bytes; buffers add one more for the closing zero.
constexpr size_t MAX_LABEL = 255;

// Cheap test first, so the pattern match only runs for texts that could be links.
bool LooksLikeLink(const std::string& text)
{
	// The size test comes first so the indexed reads stay inside the text; the shortest match is
	// four characters, such as "{c:}".
	return text.size() >= 4 && text[0] == '{' && (text[1] == 'c' || text[1] == 't' || text[1] == '|') &&
		text[2] == ':' && text.back() == '}';
}
}

void Renderer::DrawSigns()
{
	if (!screen || !sim)
		return;
	// Drawn straight from the list: nothing here changes it, and a copy would allocate each frame.
	char buffer[MAX_LABEL + 1];
	for (const Sign& sign : sim->signs)
	{
		if (sign.text.empty())
			continue;
		int x0, y0, w, h;
		sign.TextBounds(x0, y0, w, h);
		ClearRect(x0, y0, w, h);
		DrawRect(x0, y0, w, h, 192, 192, 192, 255);

		// Guards both array reads below: a sign off the area reads as 0.00 instead of indexing
		// outside the pressure or particle map.
		bool const onArea = sign.x >= 0 && sign.x < XRES && sign.y >= 0 && sign.y < YRES;
		int r = 255, g = 255, b = 255;
		const char* text = buffer;
		if (sign.text == "{p}")
		{
			// Pressure is stored per cell, row by row. With 4 pixels per cell, a sign at (10, 9)
			// reads column 2 of row 2.
			float const p = onArea ? sim->airPressure[(sign.y / CELL) * XCELLS + sign.x / CELL] : 0.0f;
			std::snprintf(buffer, sizeof(buffer), "Pressure: %3.2f", double(p));
		}
		else if (sign.text == "{t}")
		{
			uint32_t const entry = onArea ? sim->partMap[sign.y][sign.x] : 0;
			if (entry)
				std::snprintf(buffer, sizeof(buffer), "Temp: %4.2f", double(sim->parts[ID(entry)].temp - 273.15f));
			else
				std::snprintf(buffer, sizeof(buffer), "Temp: 0.00");
		}
		else if (LooksLikeLink(sign.text) && Sign::IsLink(sign.text))
		{
			// The label: after the first bar, up to the next closing brace.
			size_t const bar = sign.text.find('|', 2);
			// Stays 0 when there is no bar or nothing follows it; the buffer is then an empty
			// string, and the box is drawn without text.
			size_t n = 0;
			if (bar != std::string::npos)
				for (size_t k = bar + 1; k < sign.text.size() && sign.text[k] != '}' && n < MAX_LABEL; k++)
					buffer[n++] = sign.text[k];
			buffer[n] = 0;
			r = 0, g = 191, b = 255;
		}
		else
			text = sign.text.c_str();
		if (*text)
			DrawText(x0 + 3, y0 + 3, text, r, g, b, 255);

		// The pointer is four pixels long: justification 0 leans it right, 1 keeps it vertical, 2
		// leans it left. It runs upwards unless the sign is within 19 rows of the top.
		int const dx = 1 - sign.justification;
		int const dy = sign.y < 19 ? 1 : -1;
		for (int k = 0; k < 4; k++)
		{
			int const px = sign.x + k * dx, py = sign.y + k * dy;
			if (px >= 0 && px < W && py >= 0 && py < H)
				screen[py * W + px] = 0xC0C0C0;
		}
	}
}

void Renderer::DrawZoomWindow()
{
	if (!zoomEnabled || !screen)
		return;
	int const S = zoomSize, Z = zoomScale;
	int const wx = zoomWindow.X, wy = zoomWindow.Y, sx = zoomScope.X, sy = zoomScope.Y;
	ClearRect(wx - 1, wy - 1, S * Z + 2, S * Z + 2);
	DrawRect(wx - 2, wy - 2, S * Z + 4, S * Z + 4, 192, 192, 192, 255);
	DrawRect(wx - 1, wy - 1, S * Z + 2, S * Z + 2, 0, 0, 0, 255);
	if (Z > 1)
		for (int j = 0; j < S; j++)
			for (int i = 0; i < S; i++)
			{
				int const fromX = sx + i, fromY = sy + j;
				if (fromX < 0 || fromX >= W || fromY < 0 || fromY >= H)
					continue;
				uint32_t const pix = screen[fromY * W + fromX];
				// Each source pixel fills Z - 1 by Z - 1 pixels of its Z by Z block, leaving the
				// last row and column cleared as grid lines. At scale 8 that is 7 by 7.
				for (int k = 0; k < Z - 1; k++)
				{
					int const y = wy + j * Z + k;
					if (y < 0 || y >= H)
						continue;
					for (int l = 0; l < Z - 1; l++)
					{
						int const x = wx + i * Z + l;
						if (x >= 0 && x < W)
							screen[y * W + x] = pix;
					}
				}
			}
	// Outlines the scope after the copy, so the outline stays out of the magnified picture. These
	// rows own the corners and the columns below skip them, because a pixel XORed twice would
	// return to its old value.
	for (int i = -1; i <= S; i++)
	{
		XorPixel(sx + i, sy - 1);
		XorPixel(sx + i, sy + S);
	}
	for (int i = 0; i < S; i++)
	{
		XorPixel(sx - 1, sy + i);
		XorPixel(sx + S, sy + i);
	}
}
