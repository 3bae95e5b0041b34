// The game controller: construction, the per-frame operations, input routing and drawing with
// the tools.
#include "game/GameController.h"

#include <cstdlib>

#include "client/Client.h"
#include "common/Format.h"
#include "common/OpenUri.h"
#include "common/Regex.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/brush/Brush.h"
#include "game/tool/Tool.h"
#include "graphics/Renderer.h"
#include "scripting/Console.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/CursorSample.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
// Routes the game screen's mouse and key events through the script hooks first, then acts on what
// they let through, and turns pointer input into tool strokes on the simulation. The constructor
// wires model, view and script interface together, and the destructor takes them apart in an order
// their raw pointers depend on. In each frame Update samples the cursor and steps the simulation,
// while Tick starts the Lua scripts on its first call and then runs their tick. Drawing calls
// fetch tool, brush and strength from the model each time, so no stroke state is kept here.
constexpr int KEY_UP = 273, KEY_DOWN = 274, KEY_RIGHT = 275, KEY_LEFT = 276;

// The save server's host: a setting, never a real site by default.
std::string ServerHost()
{
	// An empty variable counts as unset. The null test has to come first, because *host reads the
	// first character.
	if (const char* host = std::getenv("FENMOSS_SERVER"); host && *host)
		return host;
	return "saves.fenmoss.invalid";
}

// Which stickman bits a key drives: the arrows steer the first stickman, w/a/s/d the second.
struct StickmanKey
{
	int key;
	bool second;
	uint8_t bit;
};
constexpr StickmanKey stickmanKeys[] = {
	{KEY_LEFT, false, STKM_LEFT}, {KEY_RIGHT, false, STKM_RIGHT}, {KEY_UP, false, STKM_UP}, {KEY_DOWN, false, STKM_DOWN},
	{'a', true, STKM_LEFT}, {'d', true, STKM_RIGHT}, {'w', true, STKM_UP}, {'s', true, STKM_DOWN},
};

// Bits add up, so left and up held together give both, and a repeated press of a held key changes
// nothing.
void StickmanPress(Simulation* sim, int key)
{
	for (const StickmanKey& k : stickmanKeys)
		if (k.key == key)
			(k.second ? sim->player2 : sim->player1).command |= k.bit;
}

void StickmanRelease(Simulation* sim, int key)
{
	for (const StickmanKey& k : stickmanKeys)
		if (k.key == key)
		{
			StickmanState& s = k.second ? sim->player2 : sim->player1;
			// Releasing either direction stops the walk, so the previous command keeps it.
			if (k.bit == STKM_LEFT || k.bit == STKM_RIGHT)
			{
				s.previousCommand = s.command;
				// The mask drops both directions at once: with left, right and up held, letting go
				// of left leaves only up.
				s.command &= STKM_UP | STKM_DOWN;
			}
			else
				s.command &= uint8_t(~k.bit);
		}
}

// Scans the particles up to the last active one on every call; KeyPress uses it to decide whether
// w, s and d are free to be shortcuts.
bool HasSecondStickman(const Simulation* sim)
{
	for (int i = 0; i <= sim->lastActiveIndex && i < NPART; i++)
		if (sim->parts[i].type == PT_STKM2)
			return true;
	return false;
}
}

GameController::GameController() : GameController(Client::Instance()) {}

GameController::GameController(Client& client) : client(client)
{
	view = new GameView();
	model = new GameModel(client);
	model->BuildQuickOptionMenu(this);
	view->AttachController(this);
	model->AddObserver(view);
	auto lua = std::make_unique<LuaScriptInterface>(this, model);
	lua->SetWindow(view);
	// Taken before the move below empties lua; it stays valid only as long as scriptInterface
	// holds this object.
	luaInterface = lua.get();
	scriptInterface = std::move(lua);
	// The opener captures nothing and receives the controller as an argument, so it keeps no
	// pointer to this one.
	CommandInterface::SetSavePreviewOpener([](GameController* c, int saveID) { c->OpenSavePreview(saveID); });
	client.AddListener(this);
	InstallToolEditors();
}

GameController::~GameController()
{
	// Goes first, because an update offer arriving during the teardown would reach for the model.
	client.RemoveListener(this);
	DeleteOnlineScreens();
	DeleteScreens();
	DeleteSearch();
	ui::Engine& engine = ui::Engine::Ref();
	if (engine.GetWindow() == view)
		engine.CloseWindow();
	model->RemoveObserver(view);
	// The console stores its history; the scripts let go of the elements before the model goes.
	console.reset();
	// The console was built with a raw pointer to this interface, so it has to be gone by now.
	scriptInterface.reset();
	delete model;
	delete view;
}

// The new interface must not be null: Tick and the input handlers call it unchecked.
void GameController::SetCommandInterface(std::unique_ptr<CommandInterface> commandInterface)
{
	// The console still points to the old interface; the next ShowConsole builds one on the new.
	console.reset();
	// Otherwise Tick could call Init on the interface that the next line destroys.
	luaInterface = nullptr;
	scriptInterface = std::move(commandInterface);
}

void GameController::Exit()
{
	if (ui::Engine::Ref().GetWindow() == view)
		ui::Engine::Ref().CloseWindow();
	exited = true;
}

void GameController::Tick()
{
	if (firstTick && luaInterface)
		luaInterface->Init();
	// Cleared even without a Lua interface, so start-up is tried on the first call and not again.
	firstTick = false;
	scriptInterface->OnTick();
}

void GameController::Update()
{
	DeleteExitedOnlineScreens();
	DeleteExitedScreens();
	ui::Point pos = view->GetMousePosition();
	Simulation* sim = model->GetSimulation();
	Renderer* ren = model->GetRenderer();
	// With the cursor outside the simulation area, the renderer and the view keep the last
	// position and sample.
	if (pos.X >= 0 && pos.Y >= 0 && pos.X < XRES && pos.Y < YRES)
	{
		ren->cursorX = pos.X;
		ren->cursorY = pos.Y;
		// Sampled before Step, so the readout describes the world as it was before this frame's
		// step.
		view->SetSample(sim->SampleAt(pos.X, pos.Y));
	}
	sim->Step();
}

void GameController::LoadSave(SaveInfo* save)
{
	model->SetSave(save);
}

void GameController::LoadSaveFile(SaveFile* file)
{
	model->SetSaveFile(file);
}

void GameController::ShowConsole()
{
	if (!console)
		console = std::make_unique<ConsoleController>(nullptr, scriptInterface.get(), client);
	ui::Engine::Ref().ShowWindow(console->GetView());
}

bool GameController::MouseMove(int x, int y, int dx, int dy)
{
	return scriptInterface->OnMouseMove(x, y, dx, dy);
}

bool GameController::MouseDown(int x, int y, unsigned button)
{
	return scriptInterface->OnMouseDown(x, y, button);
}

bool GameController::MouseUp(int x, int y, unsigned button)
{
	bool ret = scriptInterface->OnMouseUp(x, y, button);
	Tool* left = model->GetActiveTool(0);
	// Signs act as links only for button 1 inside the simulation area, when no script took the
	// event and the sign tool is not active in slot 0.
	if (!ret || button != 1 || y >= YRES || x > XRES - 1 || (left && left->GetIdentifier() == "DEFAULT_UI_SIGN"))
		return ret;
	for (const Sign& sign : model->GetSimulation()->signs)
	{
		int left_, top, width, height;
		sign.TextBounds(left_, top, width, height);
		if (x < left_ || x > left_ + width || y < top || y > top + height)
			continue;
		// A result of 0 means a match; signs with plain text are passed over.
		if (regex_match(sign.text.c_str(), "^{[c|t]:[0-9]*|.*}$") != 0)
			continue;
		// For "{c:1234|Hello}" the bar is at index 7, so 7 - 3 = 4 characters from index 3 give
		// "1234".
		std::string digits = sign.text.substr(3, sign.text.find('|') - 3).substr(0, 255);
		int id = format::string_to_number(digits);
		if (id == 0)
			break;
		if (sign.text[1] == 'c')
			OpenSavePreview(id);
		else if (sign.text[1] == 't')
			fenmoss::open_uri("http://" + ServerHost() + "/Discussions/Thread/View.html?Thread=" +
				format::number_to_string(id));
		// The first link under the cursor ends the search, so overlapping signs open one target.
		break;
	}
	return ret;
}

bool GameController::MouseWheel(int x, int y, int delta)
{
	return scriptInterface->OnMouseWheel(x, y, delta);
}

bool GameController::KeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!scriptInterface->OnKeyPress(key, character, shift, ctrl, alt))
		return false;
	Simulation* sim = model->GetSimulation();
	// Runs before the shortcuts and regardless of them: 's' sets the second stickman's down bit
	// even when it also starts a stamp selection.
	StickmanPress(sim, key);
	// While a second stickman exists, w, s and d steer it and need ctrl to work as shortcuts.
	// During a selection they are no shortcuts at all.
	if ((!HasSecondStickman(sim) || ctrl) && view->GetSelectMode() == GameView::SelectNone)
	{
		switch (key)
		{
		case 's': view->BeginStampSelection(); break;
		case 'w': CycleGravityMode(); break;
		case 'd': view->ToggleDebug(); break;
		}
	}
	return true;
}

bool GameController::KeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (!scriptInterface->OnKeyRelease(key, character, shift, ctrl, alt))
		return false;
	StickmanRelease(model->GetSimulation(), key);
	return true;
}

void GameController::DrawPoints(int toolSelection, std::deque<ui::Point>& pointQueue)
{
	Simulation* sim = model->GetSimulation();
	Tool* tool = model->GetActiveTool(toolSelection);
	Brush* brush = model->GetBrush();
	// Set before the null check, so an empty slot also becomes the last tool.
	model->SetLastTool(tool);
	if (!tool || !brush)
	{
		// Without this the points would stay queued and be drawn once a tool is chosen.
		pointQueue.clear();
		return;
	}
	tool->SetStrength(model->GetToolStrength());
	bool first = true;
	ui::Point previous(0, 0);
	while (!pointQueue.empty())
	{
		ui::Point point = pointQueue.front();
		pointQueue.pop_front();
		// Queued points A, B, C become Draw(A), DrawLine(A, B) and DrawLine(B, C), which closes
		// the gaps a fast mouse leaves.
		if (first)
			tool->Draw(sim, brush, point);
		else
			tool->DrawLine(sim, brush, previous, point, true);
		first = false;
		previous = point;
	}
}

namespace
{
// The pattern every drawing operation but the point queue shares: the tool becomes the last
// used one and draws with the model's strength when it and a brush exist.
template<typename Draw>
void WithTool(GameModel* model, int toolSelection, Draw draw)
{
	Tool* tool = model->GetActiveTool(toolSelection);
	Brush* brush = model->GetBrush();
	model->SetLastTool(tool);
	if (!tool || !brush)
		return;
	tool->SetStrength(model->GetToolStrength());
	draw(tool, model->GetSimulation(), brush);
}
}

void GameController::DrawLine(int toolSelection, ui::Point from, ui::Point to)
{
	WithTool(model, toolSelection, [&](Tool* t, Simulation* s, Brush* b) { t->DrawLine(s, b, from, to, false); });
}

void GameController::DrawRect(int toolSelection, ui::Point corner1, ui::Point corner2)
{
	WithTool(model, toolSelection, [&](Tool* t, Simulation* s, Brush* b) { t->DrawRect(s, b, corner1, corner2); });
}

void GameController::DrawFill(int toolSelection, ui::Point point)
{
	WithTool(model, toolSelection, [&](Tool* t, Simulation* s, Brush* b) { t->DrawFill(s, b, point); });
}

// Unlike the drawing calls, a click neither changes the last tool nor sets the strength.
void GameController::Click(int toolSelection, ui::Point point)
{
	Tool* tool = model->GetActiveTool(toolSelection);
	Brush* brush = model->GetBrush();
	if (tool && brush)
		tool->Click(model->GetSimulation(), brush, point);
}

ui::Point GameController::TranslatePoint(ui::Point screen) const
{
	ui::Point p(std::clamp(screen.X, 0, XRES - 1), std::clamp(screen.Y, 0, YRES - 1));
	if (model->GetZoomEnabled())
	{
		int f = model->GetZoomFactor();
		int s = model->GetZoomSize();
		ui::Point w = model->GetZoomWindowPosition();
		ui::Point z = model->GetZoomPosition();
		// With factor 8, the window at (0, 0) and the zoomed area at (100, 50), the point (80, 16)
		// becomes (100 + 10, 50 + 2) = (110, 52).
		if (p.X >= w.X && p.X <= w.X + f * s && p.Y >= w.Y && p.Y <= w.Y + f * s)
			return ui::Point(z.X + (p.X - w.X) / f, z.Y + (p.Y - w.Y) / f);
	}
	return p;
}

// Integer division rounds non-negative coordinates down to the cell's corner: if CELL were 4, 11
// would become 8.
ui::Point GameController::SnapToCell(ui::Point point)
{
	return ui::Point(point.X / CELL * CELL, point.Y / CELL * CELL);
}

// An unknown type or a missing name gives an empty string, so callers need no check of their own.
std::string GameController::ElementName(int type) const
{
	Simulation* sim = model ? model->GetSimulation() : nullptr;
	if (!sim || type < 0 || type > 255 || !sim->elements[type].Name)
		return "";
	return sim->elements[type].Name;
}

std::string GameController::WallName(int wallType) const
{
	Simulation* sim = model ? model->GetSimulation() : nullptr;
	if (!sim || wallType < 0 || wallType >= WALL_TYPE_COUNT || !sim->wallTypes[wallType].name)
		return "";
	return sim->wallTypes[wallType].name;
}
