// Renderer state: construction, the mode lists, the presets, the order of one frame
// and the drawing primitives on `screen`.
#include "graphics/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/Blend.h"
#include "graphics/ElementIcons.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int W = 629; // screen row length
constexpr int H = 424;

// An empty list gives 0, which means no mode bit is set.
uint32_t OrOf(const std::vector<uint32_t>& modes)
{
	uint32_t all = 0;
	for (uint32_t m : modes)
		all |= m;
	return all;
}

// Fills out with 200 entries of 3 bytes. Both lists must be equally long, because only the number
// of colours is passed on. Without a table, out keeps what it held, and std::free accepts the
// null.
void BuildPalette(uint8_t* out, std::initializer_list<uint32_t> colours, std::initializer_list<float> positions)
{
	std::vector<uint32_t> c(colours);
	std::vector<float> p(positions);
	uint8_t* table = Graphics::GenerateGradient(c.data(), p.data(), int(c.size()), 200);
	if (table)
		std::memcpy(out, table, 200 * 3);
	std::free(table);
}

// The Graphics twins draw into their vid; pointing it at screen for one call keeps
// every primitive identical to its twin, also while a warp frame draws into warpScreen.
template <typename Draw>
void Redirected(Graphics* g, uint32_t* screen, Draw&& draw)
{
	// With no frame buffer the draw is skipped altogether, so callers that return a value must set
	// a default for it beforehand.
	if (!g || !screen)
		return;
	// The old target is put back after the call, so later drawing through the same Graphics lands
	// where its owner expects.
	uint32_t* own = g->vid;
	g->vid = screen;
	draw(*g);
	g->vid = own;
}
}

Renderer::Renderer(Graphics* g, Simulation* sim) : g(g)
{
	this->sim = sim;
	screen = g ? g->vid : nullptr;
	// Covers only the rows of the simulation area, but at full screen row length, so y * W + x
	// finds the same pixel here and in screen.
	persistentScreen.assign(size_t(W) * YRES, 0);
	warpScreen.assign(size_t(W) * H, 0);

	// Going through AddRenderMode also compiles renderMode: 0x0000F381 | 0x00FFF380 = 0x00FFF381.
	AddRenderMode(RENDER_BASC);
	AddRenderMode(RENDER_FIRE);

	// Presets are picked by index, so their order matters: one inserted in the middle would shift
	// all those after it. PRESET_COUNT has to grow with the list.
	presets[0] = RenderPreset("Alternative Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRC}, COLOUR_DEFAULT);
	presets[1] = RenderPreset("Velocity Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRV}, COLOUR_DEFAULT);
	presets[2] = RenderPreset("Pressure Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_AIRP}, COLOUR_DEFAULT);
	presets[3] = RenderPreset("Persistent Display", {RENDER_EFFE, RENDER_BASC}, {DISPLAY_PERS}, COLOUR_DEFAULT);
	presets[4] = RenderPreset("Fire Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BASC}, {}, COLOUR_DEFAULT);
	presets[5] = RenderPreset("Blob Display", {RENDER_FIRE, RENDER_EFFE, RENDER_BLOB}, {}, COLOUR_DEFAULT);
	presets[6] = RenderPreset("Heat Display", {RENDER_BASC}, {DISPLAY_AIRH}, COLOUR_HEAT);
	presets[7] = RenderPreset("Fancy Display", {RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC},
		{DISPLAY_WARP}, COLOUR_DEFAULT);
	presets[8] = RenderPreset("Nothing Display", {RENDER_BASC}, {}, COLOUR_DEFAULT);
	presets[9] = RenderPreset("Heat Gradient Display", {RENDER_BASC}, {}, COLOUR_GRAD);
	presets[10] = RenderPreset("Life Gradient Display", {RENDER_BASC}, {}, COLOUR_LIFE);

	// The stops run from position 1.0 down to 0.0, each colour paired with the position at the
	// same place in the second list.
	BuildPalette(flamePalette, {0xAF9F0F, 0xDFBF6F, 0x60300F, 0x000000}, {1.0f, 0.9f, 0.5f, 0.0f});
	BuildPalette(plasmaPalette, {0xAFFFFF, 0xAFFFFF, 0x301060, 0x301040, 0x000000}, {1.0f, 0.9f, 0.5f, 0.25f, 0.0f});

	BuildFireKernel(4, 1.0f);
	InstallWallIcons(sim);
	InstallElementIcons(sim);
	// Signs are measured in the built-in font; the simulation cannot link the font itself.
	Sign::SetTextMeasure(static_cast<int (*)(const char*)>(&Graphics::TextWidth));
}

void Renderer::InstallWallIcons(Simulation* sim)
{
	if (sim)
		for (WallType& w : sim->wallTypes)
			w.IconGenerator = &Renderer::WallIcon;
	// Written only once, so renderers made later (the thumbnail worker's) only read it.
	for (WallType& w : globalWallTypes)
		if (w.IconGenerator != &Renderer::WallIcon)
			w.IconGenerator = &Renderer::WallIcon;
}

// Draws from back to front: air and gravity fields, walls, particles, then the overlays. The steps
// write to screen, so swapping that one pointer redirects the whole frame.
void Renderer::RenderSimulation()
{
	if (!screen)
		return;
	if (displayMode & DISPLAY_PERS)
		CopyPersistentScreen();
	bool const warp = (displayMode & DISPLAY_WARP) && !warpScreen.empty();
	// Remembers the real target, because screen points into warpScreen until the lens is applied.
	uint32_t* const frame = screen;
	if (warp)
	{
		screen = warpScreen.data();
		// The caller clears only the frame buffer, so without this the previous warp frame would
		// show through.
		std::fill(warpScreen.begin(), warpScreen.end(), 0u);
	}
	DrawAirField();
	DrawGravityField();
	DrawWalls();
	RenderParticles();
	// Fire, flash, zones and signs come after the fade, so they never leave trails.
	if (displayMode & DISPLAY_PERS)
		FadePersistentScreen();
	RenderFire();
	DrawEmpFlash();
	DrawGravityZones();
	DrawSigns();
	if (warp)
	{
		// Must come before the lens call: the lens reads warpScreen and needs screen to be the
		// real frame again, as do the caller's overlays and the zoom window that follow.
		screen = frame;
		RenderGravityLens(warpScreen.data());
	}
}

void Renderer::RenderZoom()
{
	if (zoomEnabled)
		DrawZoomWindow();
}

void Renderer::ClearScreen()
{
	if (g)
		g->Clear();
}

// --- modes ---

void Renderer::AddRenderMode(uint32_t mode)
{
	// A mode already listed is not added twice and keeps its place in the order.
	if (std::find(renderModes.begin(), renderModes.end(), mode) == renderModes.end())
		renderModes.push_back(mode);
	CompileRenderMode();
}

void Renderer::RemoveRenderMode(uint32_t mode)
{
	// Matches whole mode sets, not single bits. The sets overlap, so the mask is rebuilt from the
	// list instead of clearing bits: dropping RENDER_FIRE from 0x00FFF381 must leave RENDER_BASC's
	// 0x0000F381, while masking out its bits would leave only 1.
	renderModes.erase(std::remove(renderModes.begin(), renderModes.end(), mode), renderModes.end());
	CompileRenderMode();
}

void Renderer::SetRenderModes(const std::vector<uint32_t>& modes)
{
	// Taken as given, without dropping duplicates; they make no difference to the OR, and
	// RemoveRenderMode erases every copy.
	renderModes = modes;
	CompileRenderMode();
}

std::vector<uint32_t> Renderer::GetRenderModes() const
{
	return renderModes;
}

void Renderer::CompileRenderMode()
{
	// The old mask is needed to spot the change from some fire bit to none; only that change
	// clears the glow, so switching between two fire modes keeps it.
	uint32_t const old = renderMode;
	renderMode = OrOf(renderModes);
	// Fire left on would show stale glow the next time a fire mode comes back.
	if ((old & FIREMODE) && !(renderMode & FIREMODE))
		ClearAccumulation();
}

void Renderer::AddDisplayMode(uint32_t mode)
{
	// Only one air display at a time: adding any mode drops the air displays before it.
	bool present = false;
	// Stops at the mode itself if it is already listed, so that entry stays where it is. For
	// example {DISPLAY_PERS, DISPLAY_AIRP} plus DISPLAY_AIRV becomes {DISPLAY_PERS, DISPLAY_AIRV}.
	// Since erase returns the next element, the iterator moves on only when nothing was erased.
	for (auto it = displayModes.begin(); it != displayModes.end();)
	{
		if (*it == mode)
		{
			present = true;
			break;
		}
		if (*it & DISPLAY_AIR)
			it = displayModes.erase(it);
		else
			++it;
	}
	if (!present)
		displayModes.push_back(mode);
	CompileDisplayMode();
}

void Renderer::RemoveDisplayMode(uint32_t mode)
{
	// As with render modes, only an entry equal to the whole value goes; passing the DISPLAY_AIR
	// mask would not remove a single air display.
	displayModes.erase(std::remove(displayModes.begin(), displayModes.end(), mode), displayModes.end());
	CompileDisplayMode();
}

void Renderer::SetDisplayModes(const std::vector<uint32_t>& modes)
{
	displayModes = modes;
	CompileDisplayMode();
}

std::vector<uint32_t> Renderer::GetDisplayModes() const
{
	return displayModes;
}

void Renderer::CompileDisplayMode()
{
	displayMode = OrOf(displayModes);
}

// --- screen access ---

PixelBuffer* Renderer::CopySimulationArea() const
{
	// Rows are 629 pixels long on the screen but 612 in the copy, so each is copied separately,
	// leaving out the 17 columns on the right. Without a screen the copy stays black.
	auto* copy = new PixelBuffer(XRES, YRES);
	if (screen)
		for (int y = 0; y < YRES; y++)
			std::memcpy(copy->Buffer + y * XRES, screen + y * W, sizeof(uint32_t) * XRES);
	return copy;
}

// Reads whatever screen points at, which during a warp frame is the picture before the lens.
uint32_t Renderer::GetPixel(int x, int y) const
{
	if (!screen || x < 0 || y < 0 || x >= W || y >= H)
		return 0;
	return screen[y * W + x];
}

// --- primitives ---

void Renderer::BlendPixel(int x, int y, int r, int g, int b, int a)
{
	// The limits are those of the whole 629 x 424 screen, so this can also draw outside the
	// simulation area.
	if (screen && x >= 0 && y >= 0 && x < W && y < H)
		BlendPixelUnchecked(x, y, r, g, b, a);
}

void Renderer::AddPixel(int x, int y, int r, int g, int b, int a)
{
	if (screen && x >= 0 && y >= 0 && x < W && y < H)
		AddPixelUnchecked(x, y, r, g, b, a);
}

void Renderer::XorPixel(int x, int y)
{
	// Unlike the blend and add forms, this one stops at the simulation area, 612 x 384.
	if (screen && x >= 0 && y >= 0 && x < XRES && y < YRES)
		XorPixelUnchecked(x, y);
}

// Each of the eight pixels is clipped on its own, so a cross at the screen edge keeps the part
// that fits. None is touched twice, so their order does not matter.
void Renderer::BlendCross(int x, int y, int r, int g, int b)
{
	BlendPixel(x + 1, y, r, g, b, 112);
	BlendPixel(x - 1, y, r, g, b, 112);
	BlendPixel(x, y + 1, r, g, b, 112);
	BlendPixel(x, y - 1, r, g, b, 112);
	BlendPixel(x + 1, y - 1, r, g, b, 64);
	BlendPixel(x - 1, y - 1, r, g, b, 64);
	BlendPixel(x + 1, y + 1, r, g, b, 64);
	BlendPixel(x - 1, y + 1, r, g, b, 64);
}

void Renderer::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	// Written this->g because the green parameter g hides the member; methods without colour
	// parameters use plain g.
	Redirected(this->g, screen, [&](Graphics& gr) { gr.DrawLine(x1, y1, x2, y2, r, g, b, a); });
}

void Renderer::DrawLineOpaque(int x1, int y1, int x2, int y2, int r, int g, int b)
{
	// A blend at alpha 255 writes the colour unchanged: the same pixels, opaque.
	DrawLine(x1, y1, x2, y2, r, g, b, 255);
}

void Renderer::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Redirected(this->g, screen, [&](Graphics& gr) { gr.DrawRect(x, y, w, h, r, g, b, a); });
}

void Renderer::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Redirected(this->g, screen, [&](Graphics& gr) { gr.FillRect(x, y, w, h, r, g, b, a); });
}

void Renderer::ClearRect(int x, int y, int w, int h)
{
	Redirected(g, screen, [&](Graphics& gr) { gr.ClearRect(x, y, w, h); });
}

int Renderer::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	// Returned when there is nothing to draw into; the single-character methods return x in that
	// case, meaning no advance.
	int result = 0;
	Redirected(this->g, screen, [&](Graphics& gr) { result = gr.DrawText(x, y, text, r, g, b, a); });
	return result;
}

int Renderer::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	return DrawText(x, y, text.c_str(), r, g, b, a);
}

int Renderer::DrawChar(int x, int y, int c, int r, int g, int b, int a)
{
	// Keeps the pen position where it was if the draw is skipped.
	int result = x;
	Redirected(this->g, screen, [&](Graphics& gr) { result = gr.DrawChar(x, y, c, r, g, b, a); });
	return result;
}

int Renderer::AddChar(int x, int y, int c, int r, int g, int b, int a)
{
	int result = x;
	Redirected(this->g, screen, [&](Graphics& gr) { result = gr.AddChar(x, y, c, r, g, b, a); });
	return result;
}

void Renderer::DrawImage(const uint32_t* pixels, int x, int y, int w, int h, int a)
{
	Redirected(g, screen, [&](Graphics& gr) { gr.DrawImage(pixels, x, y, w, h, a); });
}

void Renderer::XorLine(int x1, int y1, int x2, int y2)
{
	Redirected(g, screen, [&](Graphics& gr) { gr.XorLine(x1, y1, x2, y2); });
}

void Renderer::XorDottedRect(int x, int y, int w, int h)
{
	Redirected(g, screen, [&](Graphics& gr) { gr.XorDottedRect(x, y, w, h); });
}

void Renderer::XorBitmap(const uint8_t* mask, int x, int y, int w, int h)
{
	Redirected(g, screen, [&](Graphics& gr) { gr.XorBitmap(mask, x, y, w, h); });
}
