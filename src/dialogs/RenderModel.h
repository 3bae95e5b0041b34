#pragma once

#include <cstdint>
#include <vector>

class Renderer;
class RenderView;

// Holds the renderer the screen changes and tells its views after every change.
class RenderModel
{
	std::vector<RenderView*> observers; // not owned
	Renderer* renderer = nullptr;       // not owned

	void notifyRendererChanged();
	void notifyRenderChanged();
	void notifyDisplayChanged();
	void notifyColourChanged();

public:
	virtual ~RenderModel() = default;

	// Appends the view and brings it up to date at once.
	void AddObserver(RenderView* view);
	void SetRenderer(Renderer* ren);
	Renderer* GetRenderer() const { return renderer; }

	// The renderer's compiled modes; 0 without a renderer.
	uint32_t GetRenderMode() const;
	uint32_t GetDisplayMode() const;
	uint32_t GetColourMode() const;

	void SetRenderMode(uint32_t mode);
	void UnsetRenderMode(uint32_t mode);
	void SetDisplayMode(uint32_t mode);
	void UnsetDisplayMode(uint32_t mode);
	void SetColourMode(uint32_t mode);
	// Replaces every mode by the renderer's preset of that index (0..10).
	void LoadRenderPreset(int index);
};
