#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "graphics/Graphics.h"
#include "GraphicsFixture.h" // Rgb
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

// A test element with a graphics function of our own: it answers with the look set in
// `answer` and counts its calls, so the tests see when the renderer asks it.
struct TestLook
{
	int pixelMode = PMODE_FLAT;
	int colA = 255, colR = 200, colG = 100, colB = 50;
	int fireA = 0, fireR = 0, fireG = 0, fireB = 0;
	int result = 0; // non-zero: cacheable
};

inline TestLook answer;
inline int graphicsCalls = 0;

inline int TestGraphics(RendererView*, Particle*, int, int, int* pixelMode, int* colA, int* colR, int* colG, int* colB,
	int* fireA, int* fireR, int* fireG, int* fireB)
{
	graphicsCalls++;
	*pixelMode = answer.pixelMode;
	*colA = answer.colA, *colR = answer.colR, *colG = answer.colG, *colB = answer.colB;
	*fireA = answer.fireA, *fireR = answer.fireR, *fireG = answer.fireG, *fireB = answer.fireB;
	return answer.result;
}

// A screen, a simulation and a renderer over them; particles are placed straight
// into the particle array, so only the renderer's rules decide what is drawn.
struct RenderWorld
{
	static constexpr int TEST_ELEMENT = 200; // a free id the tests configure themselves

	std::unique_ptr<Graphics> g = std::make_unique<Graphics>();
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<Renderer> ren = std::make_unique<Renderer>(g.get(), sim.get());
	int next = 0;

	RenderWorld()
	{
		g->Clear();
		answer = TestLook();
		graphicsCalls = 0;
		element(TEST_ELEMENT, 0xC86432, TYPE_SOLID, &TestGraphics);
	}

	// Sets the fields of an element record the renderer reads.
	Element& element(int t, uint32_t colour, int properties, GraphicsFunc graphics)
	{
		Element& el = sim->elements[t];
		el.Colour = colour;
		el.Properties = properties;
		el.Graphics = graphics;
		return el;
	}

	Particle& put(int t, float x, float y)
	{
		int const i = next++;
		Particle& p = sim->parts[i];
		p = Particle{};
		p.type = t;
		p.x = x;
		p.y = y;
		p.temp = 293.15f;
		if (i > sim->lastActiveIndex)
			sim->lastActiveIndex = i;
		return p;
	}
	int index(const Particle& p) const { return int(&p - sim->parts); }

	void render() { ren->RenderParticles(); }

	uint32_t px(int x, int y) const { return g->vid[y * Graphics::WIDTH + x]; }
	void fill(uint32_t colour)
	{
		for (int k = 0; k < Graphics::WIDTH * Graphics::HEIGHT; k++)
			g->vid[k] = colour;
	}

	// Offsets from (x, y) of every pixel that is no longer the background colour.
	std::set<std::pair<int, int>> changedAround(int x, int y, uint32_t background = 0) const
	{
		std::set<std::pair<int, int>> out;
		for (int j = 0; j < Graphics::HEIGHT; j++)
			for (int i = 0; i < Graphics::WIDTH; i++)
				if (px(i, j) != background)
					out.insert({i - x, j - y});
		return out;
	}
};
