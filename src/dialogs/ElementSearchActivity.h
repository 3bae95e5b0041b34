#pragma once

#include "dialogs/Activity.h"

#include <string>
#include <vector>

namespace ui
{
class Textbox;
}
class GameModel;
class Tool;
class ToolButton;

// "Element Search": lists the tools whose name contains the typed text (in any case) as a
// grid of tool buttons; a click puts that tool into the slot of the mouse button, Return or
// "OK" the first match into the primary slot.
class ElementSearchActivity : public WindowActivity
{
	GameModel* gameModel;              // not owned
	std::vector<Tool*> tools;          // searched in this order; not owned
	ui::Textbox* searchField;          // component of the window
	std::vector<ToolButton*> toolButtons; // the shown results, components of the window
	Tool* firstResult = nullptr;       // the first match of the last query

public:
	static constexpr int MAX_RESULTS = 84; // 7 columns by 12 rows

	ElementSearchActivity(GameModel* gameModel, std::vector<Tool*> tools);

	void SearchTools(const std::string& query);
	// The tool into the model's slot (0..2), then Exit.
	void SetActiveTool(int selectionState, Tool* tool);
	Tool* GetFirstResult() const { return firstResult; }
	const std::vector<ToolButton*>& GetResultButtons() const { return toolButtons; }
	ui::Textbox* GetSearchField() const { return searchField; }

	void OnDraw() override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;
};
