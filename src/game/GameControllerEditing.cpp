// The game controller's editing operations: undo, regions and stamps, brush and zoom sizes,
// tools, simulation modes, colours and render presets.
#include "game/GameController.h"

#include <algorithm>

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveInfo.h"
#include "dialogs/ErrorMessage.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/brush/Brush.h"
#include "graphics/Renderer.h"
#include "scripting/CommandInterface.h"
#include "simulation/AirField.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"

// Carries out the editing commands on the simulation, the model and the renderer: undo, copied and
// placed regions, brush and zoom sizes, tool choice, simulation modes and render presets. Regions
// leave the simulation as a GameSave that passes to the model as clipboard or stamp; loading one
// makes it the place save, which can be transformed before PlaceSave puts it into the world. Undo
// relies on HistorySnapshot running before the change that HistoryRestore should take back. Brush
// changes are also reported to the scripts.
void GameController::HistorySnapshot()
{
	// This is a local copy of the list, so a change counts only once SetHistory writes it back;
	// the snapshots themselves are shared pointers in the plain sense and are deleted by hand.
	std::deque<Snapshot*> history = model->GetHistory();
	std::unique_ptr<Snapshot> snapshot = model->GetSimulation()->TakeSnapshot();
	// When no snapshot can be taken, the previous one stays available for undo.
	if (!snapshot)
		return;
	// Only the newest snapshot is kept: undo goes back one stroke.
	if (!history.empty())
	{
		delete history.front();
		history.pop_front();
	}
	history.push_back(snapshot.release());
	model->SetHistory(history);
}

void GameController::HistoryRestore()
{
	std::deque<Snapshot*> history = model->GetHistory();
	if (history.empty())
		return;
	model->GetSimulation()->RestoreSnapshot(*history.back());
	// A sole snapshot, which is what HistorySnapshot normally leaves, is kept, so a second undo
	// restores the same state again.
	if (history.size() > 1)
	{
		delete history.back();
		history.pop_back();
		model->SetHistory(history);
	}
}

void GameController::CopyRegion(ui::Point p1, ui::Point p2)
{
	// A failed copy leaves the clipboard as it was; on success release() hands the save to the
	// model.
	if (std::unique_ptr<GameSave> save = model->GetSimulation()->SaveRegion(p1.X, p1.Y, p2.X, p2.Y))
		model->SetClipboard(save.release());
}

void GameController::CutRegion(ui::Point p1, ui::Point p2)
{
	std::unique_ptr<GameSave> save = model->GetSimulation()->SaveRegion(p1.X, p1.Y, p2.X, p2.Y);
	// Clearing what could not be copied would lose it for good.
	if (!save)
		return;
	model->SetClipboard(save.release());
	// SaveRegion takes two corners, ClearArea a corner and a size: (10, 20) to (50, 40) is cleared
	// as 40 by 20 from (10, 20).
	model->GetSimulation()->ClearArea(p1.X, p1.Y, p2.X - p1.X, p2.Y - p1.Y);
}

void GameController::StampRegion(ui::Point p1, ui::Point p2)
{
	if (std::unique_ptr<GameSave> save = model->GetSimulation()->SaveRegion(p1.X, p1.Y, p2.X, p2.Y))
		model->AddStamp(save.release());
	else
		new ErrorMessage("Could not create stamp", "Error generating save file");
}

namespace
{
void PlaceFrom(GameModel* model, GameSave* save)
{
	model->SetPlaceSave(save);
	// Read back because the save to parse is the one the model now holds, which may be null.
	GameSave* place = model->GetPlaceSave();
	if (place && place->NeedsParsing())
		place->EnsureParsed();
}
}

void GameController::LoadClipboard()
{
	PlaceFrom(model, model->GetClipboard());
}

void GameController::LoadStamp()
{
	PlaceFrom(model, model->GetStamp());
}

void GameController::TransformPlaceSave(matrix2d transform)
{
	if (GameSave* place = model->GetPlaceSave())
	{
		place->Transform(transform, vector2d{0, 0});
		// The save was changed in place and the same pointer goes back, so SetPlaceSave has to
		// accept the save it already holds.
		model->SetPlaceSave(place);
	}
}

void GameController::TranslatePlaceSave(ui::Point offset)
{
	if (GameSave* place = model->GetPlaceSave())
	{
		// The identity matrix keeps size and orientation, so only the offset takes effect.
		place->Transform(m2d_identity, vector2d{float(offset.X), float(offset.Y)});
		model->SetPlaceSave(place);
	}
}

void GameController::PlaceSave(ui::Point position)
{
	if (GameSave* place = model->GetPlaceSave())
	{
		model->GetSimulation()->LoadAt(position.X, position.Y, place);
		// The value does not change; the setter runs again so that its effects also hold after the
		// load.
		model->SetPaused(model->GetPaused());
	}
}

void GameController::AdjustBrushSize(int delta, bool logarithmic, bool xAxis, bool yAxis)
{
	// The flags limit the change to one axis. Neither means both axes, and setting both does
	// nothing.
	if (xAxis && yAxis)
		return;
	Brush* brush = model->GetBrush();
	if (!brush)
		return;
	ui::Point r = brush->GetRadius();
	int dx = delta, dy = delta;
	if (logarithmic)
	{
		// Steps are about a fifth of the radius: at 20 a delta of 1 adds 4, at 4 or less it adds
		// 1.
		dx = delta * (r.X > 4 ? r.X / 5 : 1);
		dy = delta * (r.Y > 4 ? r.Y / 5 : 1);
	}
	ui::Point n(std::clamp(r.X + dx, 0, 128), std::clamp(r.Y + dy, 0, 128));
	if (xAxis)
		brush->SetRadius(ui::Point(n.X, r.Y));
	else if (yAxis)
		brush->SetRadius(ui::Point(r.X, n.Y));
	else
		brush->SetRadius(n);
	// Read back so that the scripts hear the radius the brush really has after SetRadius.
	r = brush->GetRadius();
	BrushChanged(model->GetBrushIndex(), r.X, r.Y);
}

void GameController::NextBrush()
{
	model->SetBrushIndex(model->GetBrushIndex() + 1);
	ui::Point r = model->GetBrush()->GetRadius();
	BrushChanged(model->GetBrushIndex(), r.X, r.Y);
}

void GameController::BrushChanged(int brushIndex, int radiusX, int radiusY)
{
	scriptInterface->OnBrushChanged(brushIndex, radiusX, radiusY);
}

void GameController::AdjustZoomSize(int delta, bool logarithmic)
{
	int size = model->GetZoomSize();
	// Steps are a tenth of the size: 30 grows to 33, while 8 grows to 9.
	if (logarithmic)
		size += delta * (size > 9 ? size / 10 : 1);
	else
		size += delta;
	// The lower limit also protects the division below from zero. Factors run from 256 / 64 = 4 to
	// 256 / 5 = 51.
	size = std::clamp(size, 5, 64);
	model->SetZoomSize(size);
	// The zoom window stays about 256 pixels wide.
	model->SetZoomFactor(256 / size);
}

void GameController::SetZoomEnabled(bool enabled)
{
	model->SetZoomEnabled(enabled);
}

// Centres the zoomed square on the cursor and pushes it back inside the area at the edges: with
// size 32, X = 10 gives -6, which becomes 0. Size and factor are read from the model, so a resize
// has to come first for the window to fit.
void GameController::SetZoomPosition(ui::Point position)
{
	int s = model->GetZoomSize();
	int x = std::max(position.X - s / 2, 0);
	int y = std::max(position.Y - s / 2, 0);
	if (x >= XRES - s)
		x = XRES - s;
	if (y >= YRES - s)
		y = YRES - s;
	model->SetZoomPosition(ui::Point(x, y));
	// The window goes to the side away from the cursor.
	int windowX = position.X <= XRES / 2 ? XRES - s * model->GetZoomFactor() : 0;
	model->SetZoomWindowPosition(ui::Point(windowX, 0));
}

void GameController::AdjustGridSize(int direction)
{
	Renderer* ren = model->GetRenderer();
	int size = ren->GetGridSize();
	// Adding 9 steps down without going negative, so 0 wraps to 9, and stepping up from 9 gives 0.
	// A direction of 0 also counts down.
	ren->SetGridSize(direction > 0 ? (size + 1) % 10 : (size + 9) % 10);
}

void GameController::SetToolStrength(float value)
{
	model->SetToolStrength(value);
}

void GameController::SetActiveMenu(Menu* menu)
{
	model->SetActiveMenu(menu);
	std::vector<Menu*> menus = model->GetMenuList();
	// The size test guards the index; the colour selector shows for the decoration menu alone.
	model->SetColourSelectorVisibility(menus.size() > MENU_DECORATION && menus[MENU_DECORATION] == menu);
}

void GameController::SetActiveTool(int toolSelection, Tool* tool)
{
	model->SetActiveTool(toolSelection, tool);
	Renderer* ren = model->GetRenderer();
	// Cleared first and set again below if a slot still holds the gravity wall. The new tool is
	// already in its slot, so the scan sees it.
	ren->showGravityZones = false;
	model->SetLastTool(tool);
	// The wall menu must exist before any tool is set, as the list is indexed unchecked.
	std::vector<Tool*> walls = model->GetMenuList()[MENU_WALLS]->GetToolList();
	// The gravity zones show while the gravity wall is on any mouse button.
	constexpr size_t GRAVITY_WALL = 14;
	for (int slot = 0; slot < 3; slot++)
		if (walls.size() > GRAVITY_WALL && model->GetActiveTool(slot) == walls[GRAVITY_WALL])
			ren->showGravityZones = true;
}

void GameController::CycleGravityMode()
{
	static const char* const names[] = {"Gravity: Vertical", "Gravity: Off", "Gravity: Radial"};
	Simulation* sim = model->GetSimulation();
	// The mode doubles as the index into names, so the order of the texts must follow the mode
	// values.
	sim->gravityMode = (sim->gravityMode + 1) % 3;
	model->SetInfoTip(names[sim->gravityMode]);
}

void GameController::CycleAirMode()
{
	static const char* const names[] = {
		"Air: On", "Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update"};
	AirField* air = model->GetSimulation()->airField;
	// Five modes, wrapping from 4 to 0; a new mode needs both a text and a larger modulus.
	air->airMode = (air->airMode + 1) % 5;
	model->SetInfoTip(names[air->airMode]);
}

void GameController::ToggleAHeat()
{
	model->SetAHeatEnable(!model->GetAHeatEnable());
}

void GameController::ToggleDecoration()
{
	model->SetDecoration(!model->GetDecoration());
}

void GameController::SetDecoration(bool enabled)
{
	model->SetDecoration(enabled);
}

void GameController::ToggleGravityGrid()
{
	model->ShowGravityGrid(!model->GetGravityGrid());
	model->UpdateQuickOptions();
}

void GameController::InvertAir()
{
	model->GetSimulation()->airField->Invert();
}

void GameController::ResetAir()
{
	model->GetSimulation()->airField->Clear();
}

void GameController::ResetSparks()
{
	Simulation* sim = model->GetSimulation();
	for (int i = 0; i < NPART; i++)
	{
		Particle& p = sim->parts[i];
		if (p.type != PT_SPRK)
			continue;
		// A spark turns back into the element in its ctype. The range test must precede the
		// lookup, and a spark without an enabled element to return to is removed.
		if (p.ctype >= 0 && p.ctype < PT_NUM && sim->elements[p.ctype].Enabled)
		{
			p.type = p.ctype;
			p.life = 0;
		}
		else
			sim->KillPart(i);
	}
}

void GameController::SetPaused(bool paused)
{
	model->SetPaused(paused);
}

void GameController::TogglePaused()
{
	model->SetPaused(!model->GetPaused());
}

void GameController::FrameStep()
{
	// One frame is requested and the pause set, so repeated calls advance the world frame by
	// frame.
	model->FrameStep(1);
	model->SetPaused(true);
}

void GameController::ClearSim()
{
	model->SetSave(nullptr);
	model->ClearSimulation();
}

void GameController::ReloadSim()
{
	// The online save wins over the local file. One without game data is passed over, and with
	// neither nothing happens.
	if (SaveInfo* save = model->GetSave(); save && save->GetGameSave())
		model->SetSave(save);
	else if (SaveFile* file = model->GetSaveFile(); file && file->GetGameSave())
		model->SetSaveFile(file);
}

void GameController::SetColour(ui::Colour colour)
{
	model->SetColourSelectorColour(colour);
	model->SetPresetColour(colour);
}

void GameController::SetActiveColourPreset(int index)
{
	model->SetActiveColourPreset(index);
}

void GameController::LoadRenderPreset(int preset)
{
	// The index goes straight into the presets array, so a bad one must stop here, before even the
	// info tip changes.
	if (preset < 0 || preset >= Renderer::PRESET_COUNT)
		return;
	Renderer* ren = model->GetRenderer();
	RenderPreset p = ren->presets[preset];
	model->SetInfoTip(p.Name);
	ren->SetRenderModes(p.RenderModes);
	ren->SetDisplayModes(p.DisplayModes);
	ren->SetColourMode(p.ColourMode);
}

void GameController::RemoveNotification(Notification* notification)
{
	model->RemoveNotification(notification);
}
