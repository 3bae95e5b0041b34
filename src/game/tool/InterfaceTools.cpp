/*
 * Implements the tools that sample the screen, open the sign and property editors, or push the
 * air. The sampler changes the model's colour or active tool. The sign and property tools only
 * work out what was clicked and hand over to the shared editors object, which has to be set first.
 * Wind writes straight into the simulation's air velocity arrays.
 */
#include "game/tool/InterfaceTools.h"

#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/brush/Brush.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
// Not owned. While it is null, clicks of the sign and property tools open nothing.
ToolEditors* editors = nullptr;

// Black with a one-pixel grey frame, then two glyphs: the first opaque, the second blended.
PixelBuffer* TwoGlyphIcon(int width, int height, int first, ui::Colour firstColour, int second,
	ui::Colour secondColour)
{
	// The caller takes ownership of the new icon.
	auto* icon = new PixelBuffer(width, height);
	for (int x = 0; x < width; x++)
	{
		icon->BlendPixel(x, 0, 159, 159, 159, 255);
		icon->BlendPixel(x, height - 1, 159, 159, 159, 255);
	}
	for (int y = 0; y < height; y++)
	{
		icon->BlendPixel(0, y, 159, 159, 159, 255);
		icon->BlendPixel(width - 1, y, 159, 159, 159, 255);
	}
	// Both glyphs share one origin so that they overlay each other; a 26 x 14 icon puts it at (8,
	// 2).
	int const x = width / 2 - 5, y = height / 2 - 5;
	icon->SetChar(x, y, first, firstColour.Red, firstColour.Green, firstColour.Blue, firstColour.Alpha);
	icon->BlendChar(x, y, second, secondColour.Red, secondColour.Green, secondColour.Blue, secondColour.Alpha);
	return icon;
}

// The particle under a pixel: the ordinary map first, then the energy map; -1 for none.
int ParticleAt(const Simulation& sim, ui::Point p)
{
	// The maps are indexed directly below, so a position off the field has to be turned away
	// first.
	if (p.X < 0 || p.Y < 0 || p.X >= XRES || p.Y >= YRES)
		return -1;
	uint32_t entry = sim.partMap[p.Y][p.X];
	if (!entry)
		entry = sim.energyMap[p.Y][p.X];
	return entry ? ID(entry) : -1;
}
}

void SetToolEditors(ToolEditors* e)
{
	editors = e;
}

ToolEditors* GetToolEditors()
{
	return editors;
}

SampleTool::SampleTool(GameModel* model) :
	InertTool(0, "SMPL", "Sample an element on the screen", 0, 0, 0, "DEFAULT_UI_SAMPLE", &SampleTool::GenerateIcon),
	gameModel(model)
{
}

PixelBuffer* SampleTool::GenerateIcon(int, int width, int height)
{
	return TwoGlyphIcon(width, height, 0xE6, ui::Colour(255, 255, 255, 255), 0xE7, ui::Colour(100, 180, 255, 255));
}

void SampleTool::Draw(Simulation* sim, Brush*, ui::Point position)
{
	// While the colour selector is open, the sampler picks a colour and leaves the active tool
	// alone.
	if (gameModel->GetColourSelectorVisibility())
	{
		uint32_t const pixel = gameModel->GetRenderer()->GetPixel(position.X, position.Y);
		// Red, green and blue sit in the low 24 bits: 0x0040FF gives 0, 64, 255. The top byte is
		// dropped and the colour made opaque.
		gameModel->SetColourSelectorColour(
			ui::Colour(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255));
		return;
	}
	int const i = ParticleAt(*sim, position);
	if (i < 0)
		return;
	Particle const& p = sim->parts[i];
	if (p.type == 0)
		return;
	// Sampling always sets the left-button tool, whichever button holds the sampler.
	if (p.type == PT_LIFE)
	{
		// The type alone cannot tell one Life rule from another, so the particle's ctype is
		// matched with the tool ids of the Life menu. Without a match the active tool stays.
		std::vector<Menu*> const menus = gameModel->GetMenuList();
		if (menus.size() <= size_t(MENU_LIFE))
			return;
		for (Tool* t : menus[MENU_LIFE]->GetToolList())
			if (t->GetToolID() == p.ctype)
				gameModel->SetActiveTool(0, t);
		return;
	}
	if (Tool* t = gameModel->GetElementTool(p.type))
		gameModel->SetActiveTool(0, t);
}

SignTool::SignTool() :
	InertTool(0, "SIGN", "Sign. Click a sign to edit or anywhere else to create a new one", 0, 0, 0, "DEFAULT_UI_SIGN",
		&SignTool::GenerateIcon)
{
}

PixelBuffer* SignTool::GenerateIcon(int, int width, int height)
{
	return TwoGlyphIcon(width, height, 0xA1, ui::Colour(32, 64, 128, 255), 0xA0, ui::Colour(255, 255, 255, 255));
}

void SignTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	int hit = -1;
	// The first sign in list order wins where signs overlap.
	for (size_t i = 0; i < sim->signs.size() && hit < 0; i++)
	{
		int left, top, width, height;
		sim->signs[i].TextBounds(left, top, width, height);
		// The edges do not count: left 10 and width 20 accept x from 11 to 29.
		if (position.X > left && position.X < left + width && position.Y > top && position.Y < top + height)
			hit = int(i);
	}
	// A full list blocks only new signs; a click on an existing one still opens it.
	if (hit < 0 && sim->signs.size() >= size_t(MAX_SIGNS))
		return;
	if (editors)
		editors->OpenSignEditor(this, sim, hit, position);
}

PropertyTool::PropertyTool() :
	InertTool(0, "PROP", "Property Edit. Click to alter the properties of elements in the field", 254, 169, 0,
		"DEFAULT_UI_PROPERTY")
{
}

void PropertyTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	if (editors)
		editors->OpenPropertyEditor(this, sim, position);
}

// The brush is applied once, around the start point; the end point only gives the push its
// direction and strength.
void WindTool::DrawLine(Simulation* sim, Brush* brush, ui::Point from, ui::Point to, bool dragging)
{
	// Dragging pushes five times harder: 10 pixels at strength 1 add 0.1 per brush pixel, against
	// 0.02 otherwise.
	float const f = (dragging ? 0.01f : 0.002f) * strength;
	float const dx = float(to.X - from.X) * f;
	float const dy = float(to.Y - from.Y) * f;
	unsigned char const* bitmap = brush->GetBitmap();
	if (!bitmap)
		return;
	ui::Point const radius = brush->GetRadius(), size = brush->GetSize();
	for (int j = 0; j < size.Y; j++)
	{
		int const r = from.Y - radius.Y + j;
		if (r < 0 || r >= YRES)
			continue;
		for (int i = 0; i < size.X; i++)
		{
			int const c = from.X - radius.X + i;
			// Columns off the field are skipped before the mask is read, so a brush may overlap
			// the edge.
			if (c < 0 || c >= XRES || !bitmap[j * size.X + i])
				continue;
			// Several pixels fall into one air cell and each adds its share, so a fully covered
			// cell gets CELL * CELL times the push and a partly covered one less.
			int const cell = (r / CELL) * XCELLS + c / CELL;
			sim->airVelocityX[cell] += dx;
			sim->airVelocityY[cell] += dy;
		}
	}
}
