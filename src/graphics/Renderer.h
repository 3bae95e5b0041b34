#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "graphics/Blend.h"
#include "simulation/RendererView.h"
#include "simulation/SimulationConfig.h"

class Graphics;
class PixelBuffer;
class Simulation;
struct Particle;

// Render mode sets: the pixel-mode bits a render of that kind lets through.
constexpr uint32_t RENDER_EFFE = 0xFF00F270; // effects, options, spark, flare, long flare, stickmen
constexpr uint32_t RENDER_FIRE = 0x00FFF380; // fire modes, options, add, blend, stickmen
constexpr uint32_t RENDER_GLOW = 0x0000F388; // options, glow, add, blend, stickmen
constexpr uint32_t RENDER_BLUR = 0x0000F384; // options, blur, add, blend, stickmen
constexpr uint32_t RENDER_BLOB = 0x0000F382; // options, blob, add, blend, stickmen
constexpr uint32_t RENDER_BASC = 0x0000F381; // options, flat, add, blend, stickmen
constexpr uint32_t RENDER_NONE = 0x0000F201; // options, flat, stickmen

// Colour modes (how particle colours are computed).
constexpr uint32_t COLOUR_DEFAULT = 0;
constexpr uint32_t COLOUR_HEAT = 1; // temperature through heatColourTable
constexpr uint32_t COLOUR_LIFE = 2; // grey waves of the particle's life
constexpr uint32_t COLOUR_GRAD = 4; // element colour shaded by temperature
constexpr uint32_t COLOUR_BASC = 8; // flat element colour, no graphics functions

// Display modes (what is drawn behind and around the particles).
constexpr uint32_t DISPLAY_AIRC = 1;  // combined air velocity and pressure
constexpr uint32_t DISPLAY_AIRP = 2;  // pressure
constexpr uint32_t DISPLAY_AIRV = 4;  // velocity
constexpr uint32_t DISPLAY_AIRH = 8;  // ambient heat
constexpr uint32_t DISPLAY_AIR = 15;  // mask of the four air displays; at most one is listed
constexpr uint32_t DISPLAY_WARP = 16; // gravity lens over the finished frame
constexpr uint32_t DISPLAY_PERS = 32; // persistent trails
constexpr uint32_t DISPLAY_EFFE = 64; // kept for scripts and preferences; no drawing step reads it

// Temperature colours: entry = min(1023, trunc(T * 0.11111111)) for T in 0..9999 K,
// blue through cyan, green, yellow, orange and red to magenta. Red, green, blue.
extern const std::array<std::array<uint8_t, 3>, 1024> heatColourTable;

// The heatColourTable entry of a temperature (clamped to 0..9999 K; NaN counts as 0).
// Inline: the heat display asks it for every particle.
inline int HeatColourEntry(float temperature)
{
	// Every 9 K is one entry; from 9207 K up everything is the last one.
#if defined(__SSE2__)
	// Without branches: max takes its second operand, 0, for NaN, and for either zero.
	__m128 const v = _mm_min_ss(_mm_max_ss(_mm_set_ss(temperature), _mm_setzero_ps()), _mm_set_ss(9999.0f));
	int const entry = _mm_cvtt_ss2si(_mm_mul_ss(v, _mm_set_ss(0.11111111f)));
#else
	if (!(temperature > 0.0f))
		return 0;
	if (temperature > 9999.0f)
		temperature = 9999.0f;
	int const entry = int(temperature * 0.11111111f);
#endif
	return entry > 1023 ? 1023 : entry;
}

// A pixel position with the fields of ui::Point.
struct ScreenPoint
{
	int X = 0;
	int Y = 0;
};

// A named set of the three render settings; the render options screen loads one by index.
struct RenderPreset
{
	std::string Name;
	std::vector<uint32_t> RenderModes;  // render mode sets
	std::vector<uint32_t> DisplayModes; // display mode sets
	uint32_t ColourMode = COLOUR_DEFAULT;

	RenderPreset() = default;
	RenderPreset(std::string name, std::vector<uint32_t> renderModes, std::vector<uint32_t> displayModes,
		uint32_t colourMode) :
		Name(std::move(name)), RenderModes(std::move(renderModes)), DisplayModes(std::move(displayModes)),
		ColourMode(colourMode)
	{
	}
};

// Draws one frame of a Simulation into the 629 x 424 frame buffer of a Graphics.
//
// A default-constructed Renderer is bare: no frame buffer, no presets, zero palettes.
// It only serves element graphics functions under test, which read sim, the palettes,
// decorationsEnabled and graphicsCache; it draws nothing. Its special members are all
// inline so that code outside graphics can make one without linking the renderer.
// The fields element graphics functions read (sim, the palettes, decorationsEnabled,
// graphicsCache) come from RendererView.
class Renderer : public RendererView
{
public:
	static constexpr int PRESET_COUNT = 11;

	std::vector<uint32_t> renderModes;  // render mode sets, in the order added
	uint32_t renderMode = 0;            // always the OR of renderModes
	uint32_t colourMode = COLOUR_DEFAULT;
	std::vector<uint32_t> displayModes; // display mode sets; at most one air display
	uint32_t displayMode = 0;           // always the OR of displayModes
	RenderPreset presets[PRESET_COUNT]; // "Alternative Velocity Display" .. "Life Gradient Display"

	uint8_t fireRed[YCELLS][XCELLS] = {};   // fire glow fed per 4 x 4 cell, spread by RenderFire
	uint8_t fireGreen[YCELLS][XCELLS] = {};
	uint8_t fireBlue[YCELLS][XCELLS] = {};
	int32_t fireKernel[12][12] = {};        // alpha of each pixel around a fire cell

	bool showGravityZones = false;       // set while the gravity wall tool is selected
	bool showGravityField = false;       // "Renderer.GravityField"
	bool blackDecorationsOnly = false;   // draw only near-black decoration (thumbnails)
	bool showLinkLines = false;          // with EFFECT_DBGLINES: links of the particle under the cursor

	Graphics* g = nullptr;               // the frame buffer drawn into, not owned

	int32_t cursorX = -1, cursorY = -1; // cursor in simulation pixels, set by the game screen each frame
	ScreenPoint zoomWindow;              // top-left of the magnified view on the screen
	ScreenPoint zoomScope;               // top-left of the magnified area
	int32_t zoomSize = 32;               // side of the scope in pixels
	bool zoomEnabled = false;
	int32_t zoomScale = 8;               // magnification

	uint32_t* screen = nullptr;          // what is drawn into: g->vid, or warpScreen during a warp frame
	std::vector<uint32_t> persistentScreen; // 629 x 384 trails of the persistent display
	std::vector<uint32_t> warpScreen;    // 629 x 424 frame drawn before the gravity lens
	int32_t gridSize = 0;                // grid spacing in cells; 0 = no grid

	Renderer() = default;
	// Default modes (basic and fire render, no display mode, default colours), the
	// eleven presets, the palettes and the fire kernel. Installs WallIcon into sim's wall table.
	Renderer(Graphics* g, Simulation* sim);
	Renderer(const Renderer&) = delete;
	Renderer& operator=(const Renderer&) = delete;

	// --- one frame ---
	// Draws sim into screen. The caller clears the screen first, may draw its own
	// overlays afterwards, then calls RenderZoom.
	void RenderSimulation();
	void RenderZoom();
	void ClearScreen();

	// --- modes ---
	void AddRenderMode(uint32_t mode);
	void RemoveRenderMode(uint32_t mode);
	void SetRenderModes(const std::vector<uint32_t>& modes);
	std::vector<uint32_t> GetRenderModes() const;
	void CompileRenderMode();
	void AddDisplayMode(uint32_t mode);
	void RemoveDisplayMode(uint32_t mode);
	void SetDisplayModes(const std::vector<uint32_t>& modes);
	std::vector<uint32_t> GetDisplayModes() const;
	void CompileDisplayMode();
	void SetColourMode(uint32_t mode) { colourMode = mode; }
	uint32_t GetColourMode() const { return colourMode; }
	void SetGridSize(int size) { gridSize = size; }
	int GetGridSize() const { return gridSize; }

	// --- frame steps ---
	void RenderParticles();
	void DrawAirField();
	void DrawGravityField();
	void DrawWalls();
	void DrawGravityZones();
	void DrawEmpFlash();
	void DrawSigns();
	void DrawZoomWindow();

	// --- fire glow, persistent display, gravity lens ---
	void ClearAccumulation();
	void BuildFireKernel(int size, float strength);
	void RenderFire();
	void RenderGravityLens(const uint32_t* source);
	void ApplyGravityLens();

	// The wall type's menu icon, or null for a type outside the wall table. The caller owns it.
	static PixelBuffer* WallIcon(int wallType, int width, int height);
	// Makes WallIcon the icon function of every row of sim's wall table (sim may be
	// null) and of the global copy; the simulation library does not link the renderer.
	static void InstallWallIcons(Simulation* sim);

	// A new 612 x 384 copy of the simulation area of screen; the caller owns it.
	PixelBuffer* CopySimulationArea() const;
	// The pixel of screen at (x, y); 0 outside the screen.
	uint32_t GetPixel(int x, int y) const;

	// --- drawing on screen; each behaves as its Graphics twin ---
	void BlendPixel(int x, int y, int r, int g, int b, int a);
	void AddPixel(int x, int y, int r, int g, int b, int a);
	// The four direct neighbours at alpha 112, the four diagonal ones at 64; not the centre.
	void BlendCross(int x, int y, int r, int g, int b);
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawLineOpaque(int x1, int y1, int x2, int y2, int r, int g, int b);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void ClearRect(int x, int y, int w, int h);
	int DrawText(int x, int y, const char* text, int r, int g, int b, int a);
	int DrawText(int x, int y, const std::string& text, int r, int g, int b, int a);
	int DrawChar(int x, int y, int c, int r, int g, int b, int a);
	int AddChar(int x, int y, int c, int r, int g, int b, int a);
	void DrawImage(const uint32_t* pixels, int x, int y, int w, int h, int a);
	void XorPixel(int x, int y);
	void XorLine(int x1, int y1, int x2, int y2);
	void XorDottedRect(int x, int y, int w, int h);
	void XorBitmap(const uint8_t* mask, int x, int y, int w, int h);

	// Unchecked forms for the particle pass, which keeps (x, y) on the screen.
	void BlendPixelUnchecked(int x, int y, int r, int g, int b, int a)
	{
		uint32_t& p = screen[y * 629 + x];
		p = blend::Blend(p, r, g, b, a);
	}
	void AddPixelUnchecked(int x, int y, int r, int g, int b, int a)
	{
		uint32_t& p = screen[y * 629 + x];
		p = blend::Add(p, r, g, b, a);
	}
	void XorPixelUnchecked(int x, int y)
	{
		uint32_t& p = screen[y * 629 + x];
		p = blend::Xor(p);
	}

private:
	// The colours the first half of the particle pass decided on.
	struct ParticleLook
	{
		uint32_t pixelMode;
		int colA, colR, colG, colB;
		int fireA, fireR, fireG, fireB;
	};

	// The particle pass, compiled per colour mode; see RendererParticles.cpp.
	struct ParticlePass;
	struct RawLook;
	struct BlendedFire;
	enum class RunEnd;
	template <uint32_t Colours>
	int RenderParticlesWith(int first, uint32_t renderMode, bool& careful, const bool* energyRows);
	template <uint32_t Colours, bool Careful, bool Energy>
	int RenderParticlesFrom(int first, uint32_t renderMode, bool& careful, const bool* energyRows);
	template <uint32_t Colours>
	void PlanPlainPixel(ParticlePass& pass, int t) const;
	template <uint32_t Colours>
	void PlanLook(ParticlePass& pass, int t) const;
	template <uint32_t Colours>
	RunEnd DrawParticleLook(int i, Particle& p, int t, int nx, int ny, ParticlePass& pass);
	template <uint32_t Colours>
	[[gnu::always_inline]] void AskGraphics(int i, Particle& p, int t, int nx, int ny, ParticlePass& pass);
	template <uint32_t Colours>
	[[gnu::noinline]] void KeepOrFinishAnswer(int i, Particle& p, int t, int nx, int ny, RawLook& look, int kept,
		ParticlePass& pass);
	template <uint32_t Colours>
	[[gnu::always_inline]] void DrawFlatAnswer(int i, const Particle& p, int t, int at, int r, int g, int b,
		const ParticlePass& pass);
	[[gnu::noinline]] void DrawShownFlat(int i, const Particle& p, int t, int nx, int ny, int r, int g, int b,
		const ParticlePass& pass);
	template <uint32_t Colours>
	[[gnu::always_inline]] void DrawAnswer(int i, Particle& p, int t, int nx, int ny, const RawLook& look, const ParticlePass& pass);
	template <uint32_t Colours>
	void DrawRawLook(int i, const Particle& p, int t, int nx, int ny, const RawLook& look, uint32_t renderMode);
	// Inline into the pass: a gas particle only feeds the fire glow.
	[[gnu::always_inline]] void DrawFinalLook(int i, const Particle& p, int t, int nx, int ny,
		const ParticleLook& look);

	// Draws particle i and those after it on its row with the same planned look; returns how many.
	int DrawLookRun(int i, int last, int t, int nx, int ny, const uint32_t* energyRow, const ParticlePass& pass);

	void DrawGrid();
	// Draws particle i at (nx, ny) with its final look and feeds its fire colour.
	void DrawParticle(int i, const Particle& p, int t, int nx, int ny, const ParticleLook& look);
	// Whether particles of this look side by side on a row may be drawn as one run, and the
	// run of count particles from (x0, y) on: the pixels DrawParticle gives them one by one.
	// Every particle of a run lies at least 3 pixels from the left and top edges.
	static bool DrawsInRuns(const ParticleLook& look);
	void DrawRun(int x0, int count, int y, const ParticleLook& look);
	// The same for every pixel mode; DrawParticle takes a short path for the common ones.
	[[gnu::noinline]] void DrawParticleModes(int i, const Particle& p, int t, int nx, int ny, const ParticleLook& look);
	void DrawStickman(const Particle& p, int t, int nx, int ny, const ParticleLook& look);
	// Sparks, flares, portal dots and link lines, in that order; kept out of line, as few particles have them.
	[[gnu::noinline]] void DrawEffects(const Particle& p, int t, int nx, int ny, const ParticleLook& look);
	void DrawPortalDots(const Particle& p, int nx, int ny, const ParticleLook& look, int hidingElement);
	void DrawLinkLines(const Particle& p, int t);
	void FeedFire(int nx, int ny, const ParticleLook& look);
	[[gnu::always_inline]] void BlendFire(int nx, int ny, const BlendedFire& fire);

	void CopyPersistentScreen();
	void FadePersistentScreen();
};

// Inline: the particle pass feeds the glow of every gas particle.
inline void Renderer::FeedFire(int nx, int ny, const ParticleLook& look)
{
	unsigned const cx = unsigned(nx) / CELL, cy = unsigned(ny) / CELL; // on the screen: never negative
	uint8_t& red = fireRed[cy][cx];
	uint8_t& green = fireGreen[cy][cx];
	uint8_t& blue = fireBlue[cy][cx];
	int a = look.fireA;
	if (look.pixelMode & FIRE_BLEND)
	{
		a /= 2;
		red = uint8_t((look.fireR * a + red * (255 - a)) >> 8);
		green = uint8_t((look.fireG * a + green * (255 - a)) >> 8);
		blue = uint8_t((look.fireB * a + blue * (255 - a)) >> 8);
		if (a == 0)
			return;
	}
	if (look.pixelMode & FIRE_ADD)
	{
		a /= 8;
		int const r = red + ((look.fireR * a) >> 8), g = green + ((look.fireG * a) >> 8),
				  b = blue + ((look.fireB * a) >> 8);
		red = uint8_t(r > 255 ? 255 : r);
		green = uint8_t(g > 255 ? 255 : g);
		blue = uint8_t(b > 255 ? 255 : b);
	}
}
