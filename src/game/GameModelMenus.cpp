/*
 * Builds the menus with their tools and keeps track of which menu, tools and brush are selected.
 * BuildMenus can run again at any time: it notes the current selection as an icon and identifiers,
 * frees the old menus and tools, fills new ones from the simulation's tables, and looks the
 * selection up again. Tool and menu pointers taken before a rebuild are therefore dead afterwards.
 * Two toolsets of three slots exist, one for the decoration menu and one for the rest, and
 * activeTools points to the one in use.
 */
#include "game/GameModel.h"

#include <algorithm>

#include "game/GameModelObserver.h"
#include "game/Menu.h"
#include "game/QuickOption.h"
#include "game/brush/Brush.h"
#include "game/brush/EllipseBrush.h"
#include "game/brush/TriangleBrush.h"
#include "game/tool/DecorationTool.h"
#include "game/tool/ElementTools.h"
#include "game/tool/InterfaceTools.h"
#include "game/tool/WallTool.h"
#include "simulation/Simulation.h"
#include "simulation/tools/SimTool.h"

namespace
{
// Colours are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The mask
// drops anything higher: 0xFF204060 gives red 32, green 64 and blue 96.
int RedOf(uint32_t c)
{
	return int((c >> 16) & 0xFF);
}
int GreenOf(uint32_t c)
{
	return int((c >> 8) & 0xFF);
}
int BlueOf(uint32_t c)
{
	return int(c & 0xFF);
}

// The element's tool: the special ones for lightning, the coil and the stickmen.
Tool* NewElementTool(const Element& e, int id)
{
	uint32_t const c = e.Colour;
	switch (id)
	{
	case PT_LIGH:
		return new Element_LIGH_Tool(id, e.Name, e.Description, RedOf(c), GreenOf(c), BlueOf(c), e.Identifier,
			e.IconGenerator);
	case PT_TESC:
		return new Element_TESC_Tool(id, e.Name, e.Description, RedOf(c), GreenOf(c), BlueOf(c), e.Identifier,
			e.IconGenerator);
	case PT_STKM:
	case PT_STKM2:
	case PT_FIGH:
		return new PlopTool(id, e.Name, e.Description, RedOf(c), GreenOf(c), BlueOf(c), e.Identifier,
			e.IconGenerator);
	default:
		return new ElementTool(id, e.Name, e.Description, RedOf(c), GreenOf(c), BlueOf(c), e.Identifier,
			e.IconGenerator);
	}
}

// One row of the table from which BuildFixedMenus makes the decoration tools. Tools are looked up
// by exact identifier, so DECORATION_DEFAULTS has to repeat these strings letter for letter.
struct DecorationEntry
{
	int mode;
	const char* name;
	const char* description;
	const char* identifier;
};

// In menu order; SET comes after the blends.
constexpr DecorationEntry DECORATION_TOOLS[] = {
	{DECO_ADD, "ADD", "Colour blending: Add", "DEFAULT_DECOR_ADD"},
	{DECO_SUBTRACT, "SUB", "Colour blending: Subtract", "DEFAULT_DECOR_SUB"},
	{DECO_MULTIPLY, "MUL", "Colour blending: Multiply", "DEFAULT_DECOR_MUL"},
	{DECO_DIVIDE, "DIV", "Colour blending: Divide", "DEFAULT_DECOR_DIV"},
	{DECO_SMUDGE, "SMDG", "Smudge colour", "DEFAULT_DECOR_SMDG"},
	{DECO_DRAW, "SET", "Set colour (No blending)", "DEFAULT_DECOR_SET"},
	{DECO_CLEAR, "CLR", "Clear any set decoration", "DEFAULT_DECOR_CLR"},
};

// Indexed by slot: left, right, middle.
const char* const REGULAR_DEFAULTS[3] = {"DEFAULT_PT_DUST", "DEFAULT_PT_NONE", "DEFAULT_UI_SAMPLE"};
const char* const DECORATION_DEFAULTS[3] = {"DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR", "DEFAULT_UI_SAMPLE"};
}

void GameModel::BuildElementTools()
{
	for (int id = 0; id < PT_NUM; id++)
	{
		Element const& e = sim->elements[id];
		if (!e.Enabled)
			continue;
		Tool* tool = NewElementTool(e, id);
		// A hidden element, or one whose section lies outside 0 to 11, still gets a tool but no
		// menu. GetElementTool finds it by id, while GetToolFromIdentifier does not.
		if (e.MenuSection >= 0 && e.MenuSection <= MENU_LAST_ELEMENTS && e.MenuVisible)
			menuList[size_t(e.MenuSection)]->AddTool(tool);
		else
			extraElementTools.push_back(tool);
		elementTools.push_back(tool);
	}
}

void GameModel::BuildFixedMenus()
{
	for (int i = 0; i < NGOL; i++)
	{
		GolType const& g = sim->golTypes[i];
		menuList[MENU_LIFE]->AddTool(new GolTool(i, g.name, g.description, RedOf(g.colour), GreenOf(g.colour),
			BlueOf(g.colour), std::string("DEFAULT_PT_LIFE_") + g.name));
	}
	for (int i = 0; i < WALL_TYPE_COUNT; i++)
	{
		WallType const& w = sim->wallTypes[i];
		// The identifier comes from the position in the wall table, so the fourth wall is
		// DEFAULT_WL_3. Reordering that table would make a remembered identifier select another
		// wall.
		menuList[MENU_WALLS]->AddTool(new WallTool(i, "", w.description, RedOf(w.colour), GreenOf(w.colour),
			BlueOf(w.colour), "DEFAULT_WL_" + std::to_string(i), w.IconGenerator));
	}
	Menu* tools = menuList[MENU_TOOLS];
	tools->AddTool(new SampleTool(this));
	tools->AddTool(new SignTool());
	tools->AddTool(new PropertyTool());
	tools->AddTool(new WindTool(0, "WIND", "Create air movement", 64, 64, 64, "DEFAULT_UI_WIND"));
	for (size_t i = 0; i < sim->tools.size(); i++)
	{
		SimTool const* t = sim->tools[i];
		uint32_t const c = uint32_t(t->Colour);
		tools->AddTool(new Tool(int(i), t->Name, t->Description, RedOf(c), GreenOf(c), BlueOf(c), t->Identifier));
	}
	// Black is only a placeholder; BuildMenus calls SetDecorationToolColours once these tools are
	// in their menu.
	for (DecorationEntry const& d : DECORATION_TOOLS)
		menuList[MENU_DECORATION]->AddTool(new DecorationTool(d.mode, d.name, d.description, 0, 0, 0, d.identifier));
}

void GameModel::RestoreToolset(const std::string (&remembered)[3])
{
	for (int slot = 0; slot < 3; slot++)
	{
		// The default goes in first, so a slot keeps it when nothing was remembered, as on the
		// first build, or when no menu has the remembered tool any more.
		regularToolset[slot] = GetToolFromIdentifier(REGULAR_DEFAULTS[slot]);
		if (remembered[slot].empty())
			continue;
		if (Tool* t = GetToolFromIdentifier(remembered[slot]))
			regularToolset[slot] = t;
	}
}

void GameModel::BuildMenus()
{
	// The icon and the identifiers are copied out now because the menus and tools they come from
	// are deleted just below. Decoration slots are not remembered and return to their defaults.
	bool const hadMenu = activeMenu != nullptr;
	char const menuIcon = hadMenu ? activeMenu->GetIcon() : 0;
	std::string remembered[3];
	for (int slot = 0; slot < 3; slot++)
		if (regularToolset[slot])
			remembered[slot] = regularToolset[slot]->GetIdentifier();

	for (Menu* m : menuList)
		delete m;
	menuList.clear();
	toolList.clear();
	for (Tool* t : extraElementTools)
		delete t;
	extraElementTools.clear();
	elementTools.clear();
	activeMenu = nullptr;
	lastTool = nullptr;
	for (int slot = 0; slot < 3; slot++)
		regularToolset[slot] = decoToolset[slot] = nullptr;

	for (int i = 0; i < MENU_COUNT; i++)
	{
		MenuSection const& s = sim->menuSections[i];
		menuList.push_back(new Menu(s.icon ? s.icon[0] : 0, s.name ? s.name : ""));
	}
	BuildElementTools();
	BuildFixedMenus();
	// The new decoration tools take the current colour.
	SetDecorationToolColours();

	for (int slot = 0; slot < 3; slot++)
		decoToolset[slot] = GetToolFromIdentifier(DECORATION_DEFAULTS[slot]);
	// Brushes do not depend on the simulation, so they are made once and survive later rebuilds,
	// which keeps currentBrush valid.
	if (brushList.empty())
	{
		brushList.push_back(new EllipseBrush(ui::Point(4, 4)));
		brushList.push_back(new Brush(ui::Point(4, 4)));
		brushList.push_back(new TriangleBrush(ui::Point(4, 4)));
	}
	RestoreToolset(remembered);
	// activeTools still points to the same set as before the rebuild, now refilled with new tools.
	lastTool = activeTools[0];

	// Powders is the choice on the first build, and later when no menu has the old icon. If
	// several menus share that icon, the last one wins.
	activeMenu = menuList[MENU_POWDERS];
	if (hadMenu)
		for (Menu* m : menuList)
			if (m->GetIcon() == menuIcon)
				activeMenu = m;
	toolList = activeMenu->GetToolList();

	// Observers are told only now, when menus, toolsets and active menu agree again, because they
	// may read any of them from the callback.
	Notify(&GameModelObserver::NotifyMenuListChanged);
	Notify(&GameModelObserver::NotifyToolListChanged);
	Notify(&GameModelObserver::NotifyActiveToolsChanged);
	Notify(&GameModelObserver::NotifyLastToolChanged);
}

void GameModel::SetActiveMenu(Menu* menu)
{
	// The search compares pointers only, so null or a menu that is not in the list is turned away
	// without being dereferenced.
	if (std::find(menuList.begin(), menuList.end(), menu) == menuList.end())
		return;
	activeMenu = menu;
	toolList = menu->GetToolList();
	Notify(&GameModelObserver::NotifyToolListChanged);
	Tool** const set = menu == menuList[MENU_DECORATION] ? decoToolset : regularToolset;
	if (set != activeTools)
	{
		activeTools = set;
		Notify(&GameModelObserver::NotifyActiveToolsChanged);
	}
}

Tool* GameModel::GetActiveTool(int slot) const
{
	return slot >= 0 && slot < 3 ? activeTools[slot] : nullptr;
}

void GameModel::SetActiveTool(int slot, Tool* tool)
{
	if (slot < 0 || slot >= 3)
		return;
	// Writes into whichever set is active, so a tool picked in the decoration menu leaves the
	// regular slots as they were.
	activeTools[slot] = tool;
	Notify(&GameModelObserver::NotifyActiveToolsChanged);
}

void GameModel::SetLastTool(Tool* tool)
{
	if (tool == lastTool)
		return;
	lastTool = tool;
	Notify(&GameModelObserver::NotifyLastToolChanged);
}

Tool* GameModel::GetToolFromIdentifier(const std::string& identifier) const
{
	for (Menu* m : menuList)
		for (Tool* t : m->GetToolList())
			if (t->GetIdentifier() == identifier)
				return t;
	return nullptr;
}

Tool* GameModel::GetElementTool(int elementID) const
{
	// The range test has to come first, as it guards the index into the element table.
	if (elementID < 0 || elementID >= PT_NUM || !sim->elements[elementID].Enabled)
		return nullptr;
	for (Tool* t : elementTools)
		if (t->GetToolID() == elementID)
			return t;
	return nullptr;
}

Brush* GameModel::GetBrush() const
{
	return brushList.empty() ? nullptr : brushList[size_t(currentBrush)];
}

void GameModel::SetBrushIndex(int index)
{
	if (brushList.empty())
		return;
	// The unsigned conversion keeps the remainder from being negative, so the index always fits
	// the list. With three brushes, 4 gives 1, and -1 becomes 4294967295, which gives 0.
	currentBrush = int(unsigned(index) % unsigned(brushList.size()));
	Notify(&GameModelObserver::NotifyBrushChanged);
}

void GameModel::BuildQuickOptionMenu(ConsoleOpener* controller)
{
	// The old options are freed before the observers hear of the new list, so a view must drop its
	// old pointers without using them and fetch the list again.
	for (QuickOption* q : quickOptions)
		delete q;
	quickOptions = {new SandEffectOption(this), new DrawGravOption(this), new DecorationsOption(this),
		new NGravityOption(this), new AHeatOption(this), new ConsoleShowOption(this, controller)};
	Notify(&GameModelObserver::NotifyQuickOptionsChanged);
	UpdateQuickOptions();
}

void GameModel::UpdateQuickOptions()
{
	for (QuickOption* q : quickOptions)
		q->Update();
}
