/*
 * Checks how the model builds its menus and tool lists from the simulation's tables, and how the
 * chosen menu, tools and brush fare through later changes. Some tests alter the simulation's
 * elements or menu sections directly and read the effect on the menus after BuildMenus. Tools are
 * compared mostly by identifier, because that text can be held across a rebuild. Two tests
 * register a RecordingView and compare the notices it heard, in order, with the expected list.
 */
#include "GameFixture.h"

#include "game/brush/Brush.h"
#include "game/tool/DecorationTool.h"
#include "game/tool/ElementTools.h"
#include "simulation/Simulation.h"

namespace
{
std::vector<std::string> Identifiers(const std::vector<Tool*>& tools)
{
	std::vector<std::string> out;
	for (Tool* t : tools)
		out.push_back(t->GetIdentifier());
	return out;
}

bool Contains(const std::vector<Tool*>& tools, const std::string& identifier)
{
	for (Tool* t : tools)
		if (t->GetIdentifier() == identifier)
			return true;
	return false;
}
}

TEST_F(GameTest, FreshModelHasPowdersAndTheDefaultTools)
{
	ASSERT_EQ(model->GetMenuList().size(), 15u);
	EXPECT_EQ(model->GetActiveMenu()->GetDescription(), "Powders");
	EXPECT_EQ(model->GetToolList().size(), model->GetActiveMenu()->GetToolList().size());
	EXPECT_EQ(Active(0), "DEFAULT_PT_DUST");
	EXPECT_EQ(Active(1), "DEFAULT_PT_NONE");
	EXPECT_EQ(Active(2), "DEFAULT_UI_SAMPLE");
	EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(0));
	EXPECT_EQ(model->GetActiveTool(3), nullptr);
	EXPECT_EQ(model->GetBrushList().size(), 3u);
	EXPECT_EQ(model->GetBrushIndex(), 0);

	// The decoration menu brings its own set of slot tools, so the same three slots now read
	// differently; the sampler holds slot 2 in both sets.
	model->SetActiveMenu(MenuAt(MENU_DECORATION));
	EXPECT_EQ(Active(0), "DEFAULT_DECOR_SET");
	EXPECT_EQ(Active(1), "DEFAULT_DECOR_CLR");
	EXPECT_EQ(Active(2), "DEFAULT_UI_SAMPLE");
}

TEST_F(GameTest, MenusFollowTheTables)
{
	struct Case
	{
		int menu;
		const char* description;
		unsigned char icon;
	};
	const Case cases[] = {
		{0, "Walls", 0xC1},
		{8, "Powders", 0xD0},
		{12, "Game Of Life", 0xD2},
		{13, "Tools", 0xD7},
		{14, "Decoration tools", 0xE4},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(MenuAt(c.menu)->GetDescription(), c.description);
		// The cast matters where char is signed: 0xC1 would otherwise be read back as a negative
		// number and never equal the unsigned value in the table.
		EXPECT_EQ((unsigned char)MenuAt(c.menu)->GetIcon(), c.icon) << c.description;
	}
	std::vector<Tool*> const walls = MenuAt(MENU_WALLS)->GetToolList();
	ASSERT_EQ(walls.size(), 16u);
	EXPECT_EQ(walls[5]->GetIdentifier(), "DEFAULT_WL_5");
	EXPECT_EQ(walls[5]->GetName(), "");
	EXPECT_EQ(walls[5]->GetResolution(), 4);

	std::vector<Tool*> const life = MenuAt(MENU_LIFE)->GetToolList();
	ASSERT_EQ(life.size(), 24u);
	EXPECT_EQ(life[0]->GetIdentifier(), "DEFAULT_PT_LIFE_GOL");
	EXPECT_EQ(life[23]->GetIdentifier(), "DEFAULT_PT_LIFE_BRAN");

	std::vector<std::string> const tools = Identifiers(MenuAt(MENU_TOOLS)->GetToolList());
	EXPECT_EQ(tools, (std::vector<std::string>{"DEFAULT_UI_SAMPLE", "DEFAULT_UI_SIGN", "DEFAULT_UI_PROPERTY",
						 "DEFAULT_UI_WIND", "DEFAULT_TOOL_HEAT", "DEFAULT_TOOL_COOL", "DEFAULT_TOOL_VAC",
						 "DEFAULT_TOOL_AIR", "DEFAULT_TOOL_GRAV", "DEFAULT_TOOL_NGRV"}));
	Tool* heat = MenuAt(MENU_TOOLS)->GetToolList()[4];
	EXPECT_EQ(heat->GetToolID(), 0);
	EXPECT_EQ(heat->colRed, 255);
	EXPECT_EQ(heat->colGreen, 221);
	EXPECT_EQ(heat->colBlue, 0);

	EXPECT_EQ(Identifiers(MenuAt(MENU_DECORATION)->GetToolList()),
		(std::vector<std::string>{"DEFAULT_DECOR_ADD", "DEFAULT_DECOR_SUB", "DEFAULT_DECOR_MUL", "DEFAULT_DECOR_DIV",
			"DEFAULT_DECOR_SMDG", "DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR"}));
}

TEST_F(GameTest, SpecialElementsGetTheirOwnToolClasses)
{
	EXPECT_NE(dynamic_cast<Element_LIGH_Tool*>(model->GetElementTool(PT_LIGH)), nullptr);
	EXPECT_NE(dynamic_cast<Element_TESC_Tool*>(model->GetElementTool(PT_TESC)), nullptr);
	for (int id : {PT_STKM, PT_STKM2, PT_FIGH})
		EXPECT_NE(dynamic_cast<PlopTool*>(model->GetElementTool(id)), nullptr) << id;
	EXPECT_EQ(model->GetElementTool(PT_DUST)->GetIdentifier(), "DEFAULT_PT_DUST");
	// Out of range, or a free id, names no tool.
	for (int id : {-1, 256, 1000, 250})
		EXPECT_EQ(model->GetElementTool(id), nullptr) << id;
	// Hidden elements are unlisted but still element tools.
	Simulation* sim = model->GetSimulation();
	// A tool is unlisted when its element is hidden or its section lies past MENU_LAST_ELEMENTS;
	// the lookup by id must still give the very same object.
	for (Tool* t : model->GetUnlistedTools())
	{
		Element const& e = sim->elements[t->GetToolID()];
		EXPECT_TRUE(!e.MenuVisible || e.MenuSection > MENU_LAST_ELEMENTS) << t->GetIdentifier();
		EXPECT_EQ(model->GetElementTool(t->GetToolID()), t);
	}
	EXPECT_EQ(model->GetToolFromIdentifier("DEFAULT_PT_NOPE"), nullptr);
}

TEST_F(GameTest, RebuildKeepsTheChosenMenuAndTools)
{
	Menu* electronics = MenuAt(1);
	model->SetActiveMenu(electronics);
	Tool* chosen = electronics->GetToolList()[0];
	// The text is copied before the rebuild so that the later checks need just the identifier and
	// a freshly read slot, not the old pointer.
	std::string const identifier = chosen->GetIdentifier();
	model->SetActiveTool(0, chosen);
	// A script changes an element's colour and asks for a rebuild.
	Simulation* sim = model->GetSimulation();
	sim->elements[chosen->GetToolID()].Colour = 0x123456;
	model->BuildMenus();
	EXPECT_EQ(model->GetActiveMenu()->GetDescription(), "Electronics");
	EXPECT_EQ(Active(0), identifier);
	// The middle byte of 0x123456 is 0x34, so the tool now in the slot carries the changed colour.
	EXPECT_EQ(model->GetActiveTool(0)->colGreen, 0x34);
	EXPECT_EQ(model->GetLastTool(), model->GetActiveTool(0));
	EXPECT_EQ(Active(1), "DEFAULT_PT_NONE");
	// Repeated builds must not add the brushes again: the count stays at 3.
	for (int k = 0; k < 3; k++)
		model->BuildMenus();
	EXPECT_EQ(model->GetBrushList().size(), 3u);
}

TEST_F(GameTest, DisablingAnElementRemovesItsToolEverywhere)
{
	model->SetActiveTool(1, model->GetElementTool(PT_WATR));
	Simulation* sim = model->GetSimulation();
	sim->elements[PT_WATR].Enabled = 0;
	EXPECT_EQ(model->GetElementTool(PT_WATR), nullptr); // ignored even before the rebuild
	model->BuildMenus();
	EXPECT_EQ(model->GetToolFromIdentifier("DEFAULT_PT_WATR"), nullptr);
	for (Menu* m : model->GetMenuList())
		EXPECT_FALSE(Contains(m->GetToolList(), "DEFAULT_PT_WATR"));
	EXPECT_FALSE(Contains(model->GetUnlistedTools(), "DEFAULT_PT_WATR"));
	EXPECT_EQ(Active(1), "DEFAULT_PT_NONE"); // back to the default
}

TEST_F(GameTest, TheLaterOfTwoMenusWithOneIconIsReselected)
{
	Simulation* sim = model->GetSimulation();
	// The first build gives menu 3 the icon of menu 9; the second has to find the active menu
	// again and lands on 9, which shows that the match is made by icon and that the last match
	// wins.
	sim->menuSections[3].icon = sim->menuSections[9].icon;
	model->BuildMenus();
	model->SetActiveMenu(MenuAt(3));
	model->BuildMenus();
	EXPECT_EQ(model->GetActiveMenu(), MenuAt(9));
}

TEST_F(GameTest, MenuSwitchingSwapsToolSetsAndNotifies)
{
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	model->SetActiveMenu(MenuAt(MENU_DECORATION));
	EXPECT_EQ(view.heard, (std::vector<std::string>{"ToolList", "ActiveTools"}));
	// Slot 1 of the decoration set is changed here; the tools menu must not see it, and returning
	// to decoration must bring DEFAULT_DECOR_ADD back.
	model->SetActiveTool(1, MenuAt(MENU_DECORATION)->GetToolList()[0]);
	view.heard.clear();
	model->SetActiveMenu(MenuAt(MENU_TOOLS));
	EXPECT_EQ(view.heard, (std::vector<std::string>{"ToolList", "ActiveTools"}));
	EXPECT_EQ(Active(1), "DEFAULT_PT_NONE");
	view.heard.clear();
	model->SetActiveMenu(MenuAt(2)); // same set: no tool change
	EXPECT_EQ(view.heard, (std::vector<std::string>{"ToolList"}));
	model->SetActiveMenu(MenuAt(MENU_DECORATION));
	EXPECT_EQ(Active(1), "DEFAULT_DECOR_ADD");
	// A menu that is not the model's is ignored.
	Menu stranger('x', "Stranger");
	view.heard.clear();
	model->SetActiveMenu(&stranger);
	EXPECT_TRUE(view.heard.empty());
	// The view is a local while the model belongs to the fixture, so it is unregistered before it
	// goes out of scope.
	model->RemoveObserver(&view);
}

TEST_F(GameTest, BrushIndexWrapsAndLastToolNotifiesOnChange)
{
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	model->SetBrushIndex(3);
	EXPECT_EQ(model->GetBrushIndex(), 0);
	model->SetBrushIndex(-1); // as an unsigned number: 0xFFFFFFFF % 3
	EXPECT_EQ(model->GetBrushIndex(), 0);
	model->SetBrushIndex(2);
	EXPECT_EQ(model->GetBrush(), model->GetBrushList()[2]);
	model->SetLastTool(model->GetLastTool());
	model->SetLastTool(model->GetActiveTool(1));
	// Three calls of SetBrushIndex give three notices although the first two leave the index at 0,
	// while setting the last tool to itself gives none.
	EXPECT_EQ(view.heard, (std::vector<std::string>{"Brush", "Brush", "Brush", "LastTool"}));
	model->RemoveObserver(&view);
}
