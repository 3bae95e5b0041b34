// Signs on the simulation and the zoom window.
//
// Not drawn yet; they come with their own work. The frame and RenderZoom already
// call them in their places.
#include "graphics/Renderer.h"

void Renderer::DrawSigns()
{
}

void Renderer::DrawZoomWindow()
{
}
