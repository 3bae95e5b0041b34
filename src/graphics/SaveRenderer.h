#pragma once

#include <memory>
#include <mutex>

#include "common/Singleton.h"

class GameSave;
class Graphics;
class Renderer;
class Simulation;
class Thumbnail;

// Renders a save into a thumbnail with a Simulation, Graphics and Renderer of its own.
// Used from the thumbnail worker and from the main thread; one lock serialises renders.
class SaveRenderer : public Singleton<SaveRenderer>
{
	friend class Singleton<SaveRenderer>;

	std::unique_ptr<Graphics> g;
	std::unique_ptr<Simulation> sim;
	std::unique_ptr<Renderer> ren;
	std::mutex renderLock;

	SaveRenderer();

public:
	~SaveRenderer() override;

	// A new thumbnail of the save's area (4 pixels per cell), owned by the caller, or null
	// when there is no save. A save holding only bytes is returned to that state.
	// A ParseException from parsing the bytes leaves to the caller.
	Thumbnail* Render(GameSave* save, bool decorations = true, bool fire = true);
	// Parses the bytes (unlocked) and renders them; a ParseException leaves to the caller.
	Thumbnail* Render(const unsigned char* data, int size, bool decorations = true, bool fire = true);
};
