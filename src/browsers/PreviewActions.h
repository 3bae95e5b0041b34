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
