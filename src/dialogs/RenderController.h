#pragma once

#include <cstdint>

class ControllerCallback;
class Renderer;
class RenderModel;
class RenderView;

// The render options screen. The caller shows GetView; a press on the simulation ends it,
// and the owner deletes the controller once it has exited.
class RenderController
{
	RenderView* view;             // owned
	RenderModel* model;           // owned
	ControllerCallback* callback; // owned; may be null

public:
	bool HasExited = false;

	RenderController(Renderer* renderer, ControllerCallback* callback);
	virtual ~RenderController();
	RenderController(const RenderController&) = delete;
	RenderController& operator=(const RenderController&) = delete;

	RenderView* GetView() const { return view; }
	void SetRenderMode(uint32_t mode);
	void UnsetRenderMode(uint32_t mode);
	void SetDisplayMode(uint32_t mode);
	void UnsetDisplayMode(uint32_t mode);
	void SetColourMode(uint32_t mode);
	void LoadRenderPreset(int index); // 0..10
	void Exit();
};
