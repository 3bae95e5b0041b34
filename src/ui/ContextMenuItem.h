#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace ui
{
// One entry of a component's context menu.
struct ContextMenuItem
{
	int32_t ID;       // handed to the owner's OnContextMenuAction when chosen
	std::string Text; // caption
	bool Enabled;     // whether the entry's button accepts clicks

	ContextMenuItem(std::string text, int32_t id, bool enabled) : ID(id), Text(std::move(text)), Enabled(enabled) {}
};
}
