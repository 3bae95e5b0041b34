/*
 * Checks ui::ContextMenu from opening to choosing, closing and rebuilding. Owner stands in for a
 * component with a menu and opens it on a right click; the menu then becomes the engine's top
 * window, and a chosen entry comes back to the owner as a log line. Tests compare
 * engine.GetWindow() with the menu and the window below to see whether it is open.
 */
#include "UiFixture.h"

#include "ui/Button.h"
#include "ui/ContextMenu.h"

namespace
{
// A component that owns a menu and opens it on a right click at the pointer.
struct Owner : LogComponent
{
	Owner(std::vector<std::string>* log) : LogComponent(log, "O", ui::Point(10, 10), ui::Point(100, 100))
	{
		menu = new ui::ContextMenu(this);
	}
	void OnMouseClick(int x, int y, unsigned button) override
	{
		LogComponent::OnMouseClick(x, y, button);
		// Turns the click into screen coordinates, as the menu is a window of its own: (50, 60)
		// arrives here as (40, 50), and the owner's corner (10, 10) is added back.
		if (button == 3)
			menu->Show(GetScreenPos() + ui::Point(x, y));
	}
};

struct UiMenu : UiTest
{
	LogWindow* w = nullptr;
	Owner* owner = nullptr;
	ui::ContextMenu* menu = nullptr;

	void SetUp() override
	{
		UiTest::SetUp();
		w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
		engine.ShowWindow(w);
		owner = new Owner(&w->log);
		w->AddComponent(owner);
		menu = owner->GetContextMenu();
		// The number is the entry's id, used by SetItem and RemoveItem and reported to the owner;
		// it is not the position in the list.
		menu->AddItem(ui::ContextMenuItem("Cut", 1, true));
		menu->AddItem(ui::ContextMenuItem("Copy", 2, false));
		menu->AddItem(ui::ContextMenuItem("Paste", 3, true));
	}

	void Open(int x = 50, int y = 60)
	{
		engine.HandleMouseDown(x, y, 3);
		engine.HandleMouseUp(x, y, 3);
		engine.Tick(); // a chosen entry halts the menu until its next tick
	}
	void Click(int x, int y)
	{
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
	}
	// The cast relies on the menu holding nothing but buttons, in entry order, and is valid only
	// after a Show has built them.
	ui::Button* Entry(unsigned i) const { return static_cast<ui::Button*>(menu->GetComponent(i)); }
};

TEST_F(UiMenu, OpensAtThePointerWithOneButtonPerEntry)
{
	Open(50, 60);
	ASSERT_EQ(engine.GetWindow(), menu);
	EXPECT_EQ(menu->Position, ui::Point(50, 60));
	EXPECT_EQ(menu->Size, ui::Point(100, 48));
	ASSERT_EQ(menu->GetComponentCount(), 3u);
	// Buttons are 16 high but 15 apart, so neighbours share a border row. The last one ends at row
	// 46, which leaves rows 0 and 47 of the 48 for the outline.
	const int ys[] = {1, 16, 31};
	for (unsigned i = 0; i < 3; ++i)
	{
		EXPECT_EQ(Entry(i)->Position, ui::Point(1, ys[i]));
		EXPECT_EQ(Entry(i)->Size, ui::Point(98, 16));
	}
	EXPECT_EQ(Entry(0)->GetText(), "Cut");
	EXPECT_FALSE(Entry(1)->Enabled);
}

TEST_F(UiMenu, ChoosingAnEntryClosesTheMenuAndTellsTheOwner)
{
	Open(50, 60);
	// Row 35 of the menu falls into the third button, rows 31 to 46.
	Click(50 + 20, 60 + 35); // third entry
	EXPECT_EQ(engine.GetWindow(), w);
	EXPECT_TRUE(w->Has("O:menu 3,0"));
}

TEST_F(UiMenu, DisabledEntryDoesNothing)
{
	Open(50, 60);
	Click(50 + 20, 60 + 20);
	EXPECT_EQ(engine.GetWindow(), menu);
	EXPECT_TRUE(w->Only("O:menu").empty());
}

// Relative to the menu's corner, column 0 closes it and column 99 does not, although both belong
// to the outline; column 100 and row 48 are already outside.
TEST_F(UiMenu, PressOnTheBorderOrOutsideCloses)
{
	struct Case
	{
		int x, y;
		bool closes;
	};
	const Case cases[] = {{51, 61, false}, {50, 70, true}, {149, 70, false}, {150, 70, true}, {60, 108, true}, {300, 300, true}};
	for (const auto& c : cases)
	{
		Open(50, 60);
		ASSERT_EQ(engine.GetWindow(), menu);
		// Drops the events of the right click that opened the menu, so the checks below see only
		// the closing press.
		w->log.clear();
		engine.HandleMouseDown(c.x, c.y, 1);
		EXPECT_EQ(engine.GetWindow() != menu, c.closes) << c.x << "," << c.y;
		// The closing press does not reach the window below.
		EXPECT_TRUE(w->Only("W:down").empty());
		EXPECT_TRUE(w->Only("O:click").empty());
		engine.HandleMouseUp(c.x, c.y, 1);
		// A press inside leaves the menu open, and the next Open needs the owner's window on top
		// to receive its right click.
		if (engine.GetWindow() == menu)
			engine.CloseWindow();
	}
}

TEST_F(UiMenu, ShowingAgainRebuildsAndTakesRenamedEntries)
{
	Open(50, 60);
	menu->SetItem(1, "Trim");
	EXPECT_EQ(Entry(0)->GetText(), "Cut"); // nothing changes until the next show
	engine.CloseWindow();
	// Id 2 is "Copy", so "Trim" and "Paste" remain and the height falls to 2 * 16 = 32.
	menu->RemoveItem(2);
	menu->RemoveItem(99); // no such entry
	Open(50, 60);
	ASSERT_EQ(menu->GetComponentCount(), 2u);
	EXPECT_EQ(Entry(0)->GetText(), "Trim");
	EXPECT_EQ(menu->Size, ui::Point(100, 32));
}

TEST_F(UiTest, EmptyMenuHasNoButtonsAndAnyPressCloses)
{
	auto* w = Make<LogWindow>(ui::Point(0, 0), ui::Point(629, 424));
	engine.ShowWindow(w);
	auto* owner = new Owner(&w->log);
	w->AddComponent(owner);
	owner->GetContextMenu()->Show(ui::Point(20, 20));
	EXPECT_EQ(owner->GetContextMenu()->Size, ui::Point(100, 0));
	EXPECT_EQ(owner->GetContextMenu()->GetComponentCount(), 0u);
	// The press is within the menu's width and on its top row, but a menu of height 0 contains no
	// point, so it counts as outside.
	engine.HandleMouseDown(30, 20, 1);
	EXPECT_EQ(engine.GetWindow(), w);
}

TEST_F(UiMenu, MenuDrawsGreyWithTheOwnersBackgroundAsOutline)
{
	Open(50, 60);
	engine.Draw();
	EXPECT_EQ(Pixel(50, 60), 0u);        // outline in the owner's inactive background (black)
	EXPECT_EQ(Pixel(50, 60 + 47), 0u);
	// Changed while the menu is open: the outline colour is read at each draw, so no new Show is
	// needed.
	menu->Appearance.BackgroundInactive = ui::Colour(0, 0, 255);
	engine.Draw();
	EXPECT_EQ(Pixel(50, 60), 0x0000FFu);
	// Entry buttons cover all of the grey fill but for the outline.
	EXPECT_EQ(Pixel(51, 61), 0xC8C8C8u); // the first entry's border (inactive 200, 200, 200)
}
}
