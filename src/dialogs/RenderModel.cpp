/*
 * Applies mode changes to the renderer and then has the observing views read the result back, so
 * the check boxes show what the renderer holds and not what was clicked. No mode is stored here:
 * the getters ask the renderer each time. A null renderer is allowed; changes are then dropped and
 * modes read as 0, yet the views are still told.
 */
#include "dialogs/RenderModel.h"

#include "dialogs/RenderView.h"
#include "graphics/Renderer.h"

void RenderModel::AddObserver(RenderView* view)
{
	// Only the new view is brought up to date here; views added earlier are left alone. The
	// pointer stays in the list for the model's life, so a view must outlive the last
	// notification.
	observers.push_back(view);
	view->NotifyRendererChanged(this);
	view->NotifyRenderChanged(this);
	view->NotifyDisplayChanged(this);
	view->NotifyColourChanged(this);
}

void RenderModel::SetRenderer(Renderer* ren)
{
	renderer = ren;
	notifyRendererChanged();
	notifyRenderChanged();
	notifyDisplayChanged();
	notifyColourChanged();
}

uint32_t RenderModel::GetRenderMode() const
{
	return renderer ? renderer->renderMode : 0;
}

uint32_t RenderModel::GetDisplayMode() const
{
	return renderer ? renderer->displayMode : 0;
}

uint32_t RenderModel::GetColourMode() const
{
	return renderer ? renderer->GetColourMode() : 0;
}

void RenderModel::SetRenderMode(uint32_t mode)
{
	if (renderer)
		renderer->AddRenderMode(mode);
	notifyRenderChanged();
}

void RenderModel::UnsetRenderMode(uint32_t mode)
{
	if (renderer)
		renderer->RemoveRenderMode(mode);
	notifyRenderChanged();
}

void RenderModel::SetDisplayMode(uint32_t mode)
{
	if (renderer)
		renderer->AddDisplayMode(mode);
	notifyDisplayChanged();
}

void RenderModel::UnsetDisplayMode(uint32_t mode)
{
	if (renderer)
		renderer->RemoveDisplayMode(mode);
	notifyDisplayChanged();
}

void RenderModel::SetColourMode(uint32_t mode)
{
	if (renderer)
		renderer->SetColourMode(mode);
	notifyColourChanged();
}

void RenderModel::LoadRenderPreset(int index)
{
	// An index outside the presets changes nothing, but the views are still refreshed below.
	if (renderer && index >= 0 && index < Renderer::PRESET_COUNT)
	{
		const RenderPreset& preset = renderer->presets[index];
		renderer->SetRenderModes(preset.RenderModes);
		renderer->SetDisplayModes(preset.DisplayModes);
		renderer->SetColourMode(preset.ColourMode);
	}
	notifyRenderChanged();
	notifyDisplayChanged();
	notifyColourChanged();
}

void RenderModel::notifyRendererChanged()
{
	for (RenderView* view : observers)
		view->NotifyRendererChanged(this);
}

void RenderModel::notifyRenderChanged()
{
	for (RenderView* view : observers)
		view->NotifyRenderChanged(this);
}

void RenderModel::notifyDisplayChanged()
{
	for (RenderView* view : observers)
		view->NotifyDisplayChanged(this);
}

void RenderModel::notifyColourChanged()
{
	for (RenderView* view : observers)
		view->NotifyColourChanged(this);
}
