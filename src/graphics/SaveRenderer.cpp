#include "graphics/SaveRenderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "client/GameSave.h"
#include "client/Thumbnail.h"
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int FIRE_WARM_UP_PASSES = 15;
}

SaveRenderer::SaveRenderer()
{
	g = std::make_unique<Graphics>();
	sim = std::make_unique<Simulation>();
	ren = std::make_unique<Renderer>(g.get(), sim.get());
	ren->decorationsEnabled = 1;
	ren->blackDecorationsOnly = true;
}

// Lives until process exit; the members go with it.
SaveRenderer::~SaveRenderer() = default;

Thumbnail* SaveRenderer::Render(GameSave* save, bool decorations, bool fire)
{
	if (!save)
		return nullptr;
	std::lock_guard<std::mutex> lock(renderLock);

	// The document keeps its size within the area, but a copy outside the screen is never made.
	int const w = std::clamp(save->cellsWide, 0, XCELLS);
	int const h = std::clamp(save->cellsHigh, 0, YCELLS);
	bool const wasUnparsed = save->NeedsParsing();

	g->BeginDraw();
	g->Clear();
	sim->Clear();

	Thumbnail* result = nullptr;
	if (sim->Load(save) == 0)
	{
		ren->decorationsEnabled = 1;
		ren->blackDecorationsOnly = !decorations;
		ren->ClearAccumulation();
		if (fire)
			for (int pass = 0; pass < FIRE_WARM_UP_PASSES; pass++)
			{
				ren->RenderParticles();
				ren->RenderFire();
				ren->ClearScreen();
			}
		ren->RenderSimulation();
		ren->RenderZoom();

		int const pw = w * CELL, ph = h * CELL;
		std::vector<uint32_t> pixels(size_t(pw) * size_t(ph));
		for (int y = 0; y < ph; y++)
			std::memcpy(pixels.data() + size_t(y) * pw, g->vid + size_t(y) * Graphics::WIDTH, sizeof(uint32_t) * pw);
		result = new Thumbnail(0, 0, pixels.data(), ui::Point(pw, ph));
	}
	if (wasUnparsed)
		save->ReleaseParsed();
	g->EndDraw();
	return result;
}

Thumbnail* SaveRenderer::Render(const unsigned char* data, int size, bool decorations, bool fire)
{
	// Nothing to read is the reader's "No data", like any other unreadable save.
	GameSave save(data, data && size > 0 ? size_t(size) : 0);
	return Render(&save, decorations, fire);
}
