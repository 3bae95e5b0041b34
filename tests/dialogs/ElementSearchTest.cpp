/*
 * Checks the tool search dialog: which tools a query lists, how their buttons are laid out and
 * which slot a chosen tool goes to. Tests open it over the model's tools, type through the engine,
 * and read the result buttons or the model's active tools. A choice, Return or Escape closes the
 * dialog, so anything needed from it is read before that.
 */
#include "GameDialogFixture.h"

#include "dialogs/ElementSearchActivity.h"
#include "game/Menu.h"
#include "game/ToolButton.h"
#include "game/tool/Tool.h"

#include <cctype>

namespace
{
struct ElementSearchTest : GameDialogTest
{
	// Every tool of every menu, then the unlisted ones: what the game screen searches.
	std::vector<Tool*> AllTools()
	{
		std::vector<Tool*> tools;
		for (Menu* m : model->GetMenuList())
			for (Tool* t : m->GetToolList())
				tools.push_back(t);
		for (Tool* t : model->GetUnlistedTools())
			tools.push_back(t);
		return tools;
	}
	ElementSearchActivity* Open() { return new ElementSearchActivity(model.get(), AllTools()); }
	// Returns the first tool with this identifier, or null if there is none.
	Tool* ByIdentifier(const std::string& id)
	{
		for (Tool* t : AllTools())
			if (t->GetIdentifier() == id)
				return t;
		return nullptr;
	}
	static std::string Lower(std::string s)
	{
		// tolower is defined only for unsigned char values and EOF, so a negative char has to be
		// converted first.
		for (char& c : s)
			c = char(std::tolower(static_cast<unsigned char>(c)));
		return s;
	}
};

TEST_F(ElementSearchTest, TheEmptyQueryListsTheFirstEightyFourToolsInOrder)
{
	const std::vector<Tool*> tools = AllTools();
	// With 84 tools or fewer, the limit on the results would not be tested.
	ASSERT_GT(tools.size(), 84u);
	auto* w = Open();
	const auto& buttons = w->GetResultButtons();
	ASSERT_EQ(buttons.size(), 84u);
	EXPECT_EQ(w->GetFirstResult(), tools[0]);
	// Seven columns 31 apart and twelve rows 19 apart. Button 83 is in column 6 of row 11: x = 10
	// + 6 x 31 = 196, y = 50 + 11 x 19 = 259.
	EXPECT_EQ(buttons[0]->Position, ui::Point(10, 50));
	EXPECT_EQ(buttons[6]->Position, ui::Point(196, 50));
	EXPECT_EQ(buttons[7]->Position, ui::Point(10, 69));
	EXPECT_EQ(buttons[83]->Position, ui::Point(196, 259));
	EXPECT_EQ(buttons[0]->Size, ui::Point(30, 18));
	EXPECT_EQ(DrawnOutside(w), 0);
	Key(27);
	EXPECT_EQ(engine.GetWindow(), nullptr);
}

TEST_F(ElementSearchTest, NamesMatchInAnyCaseButDescriptionsDoNot)
{
	auto* w = Open();
	Type("DUST");
	ASSERT_FALSE(w->GetResultButtons().empty());
	EXPECT_EQ(w->GetFirstResult()->GetIdentifier(), "DEFAULT_PT_DUST");
	size_t expected = 0;
	// Each match adds 1. The count is worked out from the names alone, independently of the
	// dialog.
	for (Tool* t : AllTools())
		expected += Lower(t->GetName()).find("dust") != std::string::npos;
	EXPECT_EQ(w->GetResultButtons().size(), expected);

	// A word only in DUST's description ("Very light dust. Flammable.") finds nothing by it.
	Tool* dust = ByIdentifier("DEFAULT_PT_DUST");
	ASSERT_NE(dust, nullptr);
	// One backspace for each letter of DUST, so the next query starts from an empty box.
	for (int i = 0; i < 4; i++)
		Key(8);
	Type("flammable");
	for (ToolButton* b : w->GetResultButtons())
		EXPECT_NE(b->GetText(), "DUST");
	EXPECT_NE(w->GetFirstResult(), dust);
	Key(27);
}

TEST_F(ElementSearchTest, NoMatchOkDoesNothingAndReturnCloses)
{
	// Kept to show that Return without a match leaves the primary slot as it was.
	Tool* before = model->GetActiveTool(0);
	auto* w = Open();
	Type("zzzz");
	EXPECT_TRUE(w->GetResultButtons().empty());
	EXPECT_EQ(w->GetFirstResult(), nullptr);
	ClickOn(Find<ui::Button>(w, "OK"));
	EXPECT_EQ(engine.GetWindow(), w);
	Key(13);
	EXPECT_EQ(engine.GetWindow(), nullptr);
	EXPECT_EQ(model->GetActiveTool(0), before);
}

TEST_F(ElementSearchTest, TheClickingButtonChoosesTheSlot)
{
	struct Case
	{
		unsigned button;
		int slot;
	};
	// Buttons and slots are not in the same order: button 3 sets slot 1 and button 2 sets slot 2.
	const Case cases[] = {{1, 0}, {3, 1}, {2, 2}};
	for (const auto& c : cases)
	{
		auto* w = Open();
		Type("watr");
		ASSERT_FALSE(w->GetResultButtons().empty());
		// Taken before the click, which closes the dialog and its buttons with it.
		Tool* watr = w->GetFirstResult();
		ClickOn(w->GetResultButtons()[0], c.button);
		EXPECT_EQ(model->GetActiveTool(c.slot), watr) << c.button;
		EXPECT_EQ(engine.GetWindow(), nullptr) << c.button;
	}
	// Return takes the first match for the primary slot.
	Open();
	Type("sand");
	Key(13);
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_PT_SAND");
}

TEST_F(ElementSearchTest, ButtonsOfTheActiveToolsShowTheirSlotColour)
{
	model->SetActiveTool(0, ByIdentifier("DEFAULT_PT_DUST"));
	model->SetActiveTool(1, ByIdentifier("DEFAULT_PT_WATR"));
	model->SetActiveTool(2, ByIdentifier("DEFAULT_PT_SAND"));
	// Listed in another order than the slots, so a button's state cannot come from its position.
	// STNE is in no slot and must show -1.
	auto* w = new ElementSearchActivity(model.get(), {ByIdentifier("DEFAULT_PT_STNE"), ByIdentifier("DEFAULT_PT_SAND"),
		ByIdentifier("DEFAULT_PT_WATR"), ByIdentifier("DEFAULT_PT_DUST")});
	int seen = 0;
	for (ToolButton* b : w->GetResultButtons())
	{
		const std::string name = b->GetText();
		const int expected = name == "DUST" ? 0 : name == "WATR" ? 1 : name == "SAND" ? 2 : -1;
		EXPECT_EQ(b->GetSelectionState(), expected) << name;
		// Counts the active tools met, as the loop alone would also pass with their buttons
		// missing.
		seen += expected >= 0;
	}
	EXPECT_EQ(seen, 3);
	Key(27);
}
}
