/*
 * Drives the dialogs of the game screen by keys and clicks sent through the engine, as a player
 * would. A test opens a window through the controller, a shortcut or a tool, checks its type on
 * top of the engine, operates it, and then looks at the model or the simulation for the effect.
 * Frames are run in between so that windows can process input and close; options windows
 * additionally need a controller Update() after closing.
 */
#include "GameScreenFixture.h"

#include "dialogs/ColourPickerActivity.h"
#include "dialogs/ElementSearchActivity.h"
#include "dialogs/OptionsView.h"
#include "dialogs/PropertyWindow.h"
#include "dialogs/RenderView.h"
#include "dialogs/SignWindow.h"
#include "game/tool/Tool.h"
#include "graphics/Renderer.h"
#include "simulation/ElementIds.h"
#include "ui/DropDown.h"
#include "ui/Textbox.h"

namespace
{
struct DialogsTest : ScreenTest
{
	void Key(int key, uint16_t character = 0) { engine.HandleKeyPress(key, character, false, false, false); }
	void Type(const std::string& text)
	{
		// Sends the character both as key code and as text, and runs a frame before the next one
		// so the window is ticked between keystrokes.
		for (char c : text)
		{
			Key(c, uint16_t(c));
			Frame();
		}
	}
	void ClickAt(int x, int y)
	{
		engine.HandleMouseMove(x, y);
		engine.HandleMouseDown(x, y, 1);
		engine.HandleMouseUp(x, y, 1);
	}
};

TEST_F(DialogsTest, OptionsAndRenderOptionsOpenCloseAndAreDeletedByTheNextUpdate)
{
	// The second round shows that both windows can be opened again after the controller has
	// dropped the first ones.
	for (int round = 0; round < 2; round++)
	{
		c->OpenOptions();
		ASSERT_NE(dynamic_cast<OptionsView*>(engine.GetWindow()), nullptr);
		Frame();
		Key(27);
		EXPECT_EQ(engine.GetWindow(), view);
		c->Update();

		c->OpenRenderOptions();
		ASSERT_NE(dynamic_cast<RenderView*>(engine.GetWindow()), nullptr);
		Key('8', '8'); // the "Nothing" preset
		EXPECT_EQ(model->GetRenderer()->GetRenderModes(), model->GetRenderer()->presets[8].RenderModes);
		ClickAt(100, 100);
		EXPECT_EQ(engine.GetWindow(), view);
		c->Update();
	}
	// Left open: the controller deletes it at its end.
	c->OpenOptions();
	// No Update() follows, so the deletion is still outstanding when the fixture ends.
	engine.CloseWindow();
}

TEST_F(DialogsTest, TheElementSearchKeyChoosesTheFirstMatch)
{
	Key('e', 'e');
	ASSERT_NE(dynamic_cast<ElementSearchActivity*>(engine.GetWindow()), nullptr);
	Frame();
	Type("sand");
	Key(13);
	Frame();
	EXPECT_EQ(engine.GetWindow(), view);
	EXPECT_EQ(model->GetActiveTool(0)->GetIdentifier(), "DEFAULT_PT_SAND");
}

TEST_F(DialogsTest, TheColourPickerSetsTheDecorationColour)
{
	model->SetColourSelectorColour(ui::Colour(10, 20, 30, 255));
	c->OpenColourPicker();
	auto* picker = dynamic_cast<ColourPickerActivity*>(engine.GetWindow());
	ASSERT_NE(picker, nullptr);
	EXPECT_EQ(picker->GetBox(2)->GetText(), "30");
	picker->FocusComponent(picker->GetBox(0));
	// Two backspaces remove the "10" that the red box was filled with; without them the typed
	// digits would join the old ones.
	Key(8);
	Key(8);
	Type("200");
	Key(13);
	Frame();
	EXPECT_EQ(engine.GetWindow(), view);
	// Green and blue were not touched and must come back as they were given.
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(200, 20, 30, 255));
}

TEST_F(DialogsTest, SignAndPropertyToolsOpenTheirEditors)
{
	model->GetToolFromIdentifier("DEFAULT_UI_SIGN")->Click(sim, model->GetBrush(), ui::Point(100, 100));
	ASSERT_NE(dynamic_cast<SignWindow*>(engine.GetWindow()), nullptr);
	Type("hello");
	Key(13);
	Frame();
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, "hello");

	// The dust lies exactly where the tool is clicked next, since the property is applied to the
	// particle at that point.
	sim->CreatePart(-1, 50, 50, PT_DUST);
	model->GetToolFromIdentifier("DEFAULT_UI_PROPERTY")->Click(sim, model->GetBrush(), ui::Point(50, 50));
	auto* editor = dynamic_cast<PropertyWindow*>(engine.GetWindow());
	ASSERT_NE(editor, nullptr);
	editor->GetPropertyList()->SetOption("tmp");
	Type("77");
	Key(13);
	Frame();
	EXPECT_EQ(engine.GetWindow(), view);
	// partMap holds a packed entry; ID() extracts the index into parts.
	EXPECT_EQ(sim->parts[ID(sim->partMap[50][50])].tmp, 77);
}
}
