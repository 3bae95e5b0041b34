#pragma once

#include "ui/Actions.h"

#include <functional>
#include <utility>

// A button action that runs a function: the browsers' windows wire their buttons with it.
class FunctionAction : public ui::ButtonAction
{
	std::function<void()> function;

public:
	explicit FunctionAction(std::function<void()> function) : function(std::move(function)) {}
	void ActionCallback(ui::Button*) override { function(); }
};

// Text (and icon) at the left, vertically centred: the look of most browser widgets.
template<typename W>
W* AlignLeft(W* widget, int icon = 0)
{
	widget->Appearance.HorizontalAlign = 0;
	widget->Appearance.VerticalAlign = 1;
	widget->Appearance.icon = icon;
	return widget;
}
