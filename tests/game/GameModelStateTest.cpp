/*
 * Exercises the parts of a GameModel that need no save: the log, the observers, the decoration
 * colour and its presets, notifications, tips and zoom. A RecordingView is attached and its first
 * round cleared, except where that round is the subject, and what it hears afterwards is compared
 * with the expected names in order, so an extra or missing notification fails the test. The
 * observers are locals and the model lives until TearDown, so they are removed before the test
 * ends.
 */
#include "GameFixture.h"

#include "game/Notification.h"
#include "game/tool/DecorationTool.h"

TEST_F(GameTest, LogKeepsTheNewestHundredLines)
{
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	for (int i = 1; i <= 101; i++)
		model->Log("line " + std::to_string(i));
	std::deque<std::string> const log = model->GetLog();
	ASSERT_EQ(log.size(), 100u);
	EXPECT_EQ(log.front(), "line 101");
	EXPECT_EQ(log.back(), "line 2");
	EXPECT_EQ(view.Count("Log"), 101);
	// The total equals the Log count, so dropping the oldest line sends no notification of its
	// own.
	EXPECT_EQ(view.heard.size(), 101u);
	EXPECT_EQ(view.logLines.back(), "line 101");
	model->RemoveObserver(&view);
}

TEST_F(GameTest, ALateViewGetsTheFullInitialNotificationsInOrder)
{
	model->SetPaused(true);
	model->Log("before");
	RecordingView view;
	model->AddObserver(&view);
	// The line logged earlier is not replayed: the first round has no Log entry, so a late view
	// has to ask the model for older lines.
	EXPECT_EQ(view.heard,
		(std::vector<std::string>{"Clipboard", "Renderer", "Paused", "Save", "Brush", "MenuList", "ToolList", "User",
			"Zoom", "ColourSelectorVisibility", "ColourSelectorColour", "ColourPresets", "ColourActivePreset",
			"QuickOptions", "LastTool"}));
	model->RemoveObserver(&view);
}

TEST_F(GameTest, ObserversAreCalledInOrderAndARemovedOneNeverAgain)
{
	struct Ordered : GameModelObserver
	{
		// The observers share one vector, so calls to different observers end up in a single
		// sequence.
		std::vector<int>* order;
		int id;
		GameModel* model = nullptr;
		GameModelObserver* removeOnTip = nullptr;
		Ordered(std::vector<int>* order, int id) : order(order), id(id) {}
		void NotifyInfoTipChanged(GameModel* m) override
		{
			order->push_back(id);
			if (removeOnTip)
				m->RemoveObserver(removeOnTip);
		}
	};
	std::vector<int> order;
	Ordered a(&order, 1), b(&order, 2), c(&order, 3);
	model->AddObserver(&a);
	model->AddObserver(&b);
	model->AddObserver(&c);
	model->SetInfoTip("x");
	EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
	// Removed from inside a notification: the rest of that round skips it too.
	order.clear();
	a.removeOnTip = &c;
	// The first observer removes the third before its turn comes, while the second, still on the
	// list, is called as usual.
	model->SetInfoTip("x");
	EXPECT_EQ(order, (std::vector<int>{1, 2}));
	model->RemoveObserver(&b);
	order.clear();
	// The first observer still has removeOnTip set, so it removes the third again; removing one
	// that is no longer on the list does no harm.
	model->SetInfoTip("x");
	EXPECT_EQ(order, (std::vector<int>{1}));
	model->RemoveObserver(&a);
}

TEST_F(GameTest, DecorationColourRecoloursEveryDecorationTool)
{
	// The default colour is in the tools from the start.
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(200, 100, 50, 255));
	model->SetColourSelectorColour(ui::Colour(1, 2, 3, 4));
	std::vector<Tool*> const tools = MenuAt(MENU_DECORATION)->GetToolList();
	ASSERT_EQ(tools.size(), 7u);
	for (Tool* t : tools)
	{
		auto* deco = dynamic_cast<DecorationTool*>(t);
		ASSERT_NE(deco, nullptr);
		EXPECT_EQ(deco->Red, 1);
		EXPECT_EQ(deco->Green, 2);
		EXPECT_EQ(deco->Blue, 3);
		EXPECT_EQ(deco->Alpha, 4);
	}
	// A rebuild's new tools take the colour too.
	model->BuildMenus();
	// The tool is looked up again because the pointers in tools date from before the rebuild.
	auto* set = dynamic_cast<DecorationTool*>(model->GetToolFromIdentifier("DEFAULT_DECOR_SET"));
	EXPECT_EQ(set->Alpha, 4);
}

TEST_F(GameTest, PresetColourGoesToTheActivePresetOnly)
{
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	std::vector<ui::Colour> const start = model->GetColourPresets();
	ASSERT_EQ(start.size(), 7u);
	EXPECT_EQ(start[3], ui::Colour(255, 255, 0, 255));
	model->SetPresetColour(ui::Colour(9, 9, 9)); // none active
	EXPECT_TRUE(view.heard.empty());
	model->SetActiveColourPreset(3);
	model->SetPresetColour(ui::Colour(9, 9, 9));
	EXPECT_EQ(model->GetColourPresets()[3], ui::Colour(9, 9, 9));
	// There are 7 presets, so 40 is past the end; the number is kept as it is, and SetPresetColour
	// has to check it before use.
	model->SetActiveColourPreset(40); // stored, and then nothing to colour
	model->SetPresetColour(ui::Colour(1, 1, 1));
	EXPECT_EQ(model->GetActiveColourPreset(), 40);
	// Of the five calls, the first and the last are silent, since neither has a preset to colour.
	EXPECT_EQ(view.heard, (std::vector<std::string>{"ColourActivePreset", "ColourPresets", "ColourActivePreset"}));
	model->RemoveObserver(&view);
}

TEST_F(GameTest, NotificationsTipsZoomAndVisibility)
{
	RecordingView view;
	model->AddObserver(&view);
	view.heard.clear();
	// Counts its own destruction, which shows whether the model has deleted it.
	struct Counted : Notification
	{
		int* deleted;
		Counted(int* deleted) : Notification("new version"), deleted(deleted) {}
		~Counted() override { ++*deleted; }
	};
	int deleted = 0;
	auto* n = new Counted(&deleted);
	model->AddNotification(n);
	EXPECT_EQ(model->GetNotifications().size(), 1u);
	// This one is on the stack, so the model must not delete it. Its own destructor adds to
	// deleted at the end of the test, after the checks.
	Counted stranger(&deleted);
	model->RemoveNotification(&stranger); // not in the list: nothing deleted, still notified
	EXPECT_EQ(deleted, 0);
	// The model owns what AddNotification was given and deletes it here, so n must not be used
	// afterwards.
	model->RemoveNotification(n);
	EXPECT_EQ(deleted, 1);
	EXPECT_TRUE(model->GetNotifications().empty());

	model->SetToolTip("a");
	model->SetToolTip("a");
	model->SetZoomEnabled(true);
	model->SetZoomEnabled(true);
	model->SetZoomPosition(ui::Point(5, 6));
	EXPECT_EQ(model->GetZoomPosition(), ui::Point(5, 6));
	model->SetColourSelectorVisibility(false); // unchanged: silent
	model->SetColourSelectorVisibility(true);
	// One add and two removals give three Notifications. Tips and zoom notify even when the value
	// is repeated, so two enables and one move give three Zoom entries.
	EXPECT_EQ(view.heard, (std::vector<std::string>{"Notifications", "Notifications", "Notifications", "ToolTip",
							  "ToolTip", "Zoom", "Zoom", "Zoom", "ColourSelectorVisibility"}));
	EXPECT_EQ(model->GetZoomSize(), 32);
	EXPECT_EQ(model->GetZoomFactor(), 8);
	model->RemoveObserver(&view);
}
