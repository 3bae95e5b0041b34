#pragma once

#include <deque>
#include <string>

#include "scripting/AnyType.h"
#include "scripting/CommandInterface.h"

// The console command language: words separated by single blanks, numbers, points
// ("12,34"), texts and the command words set, create, delete, kill, load, reset, bubble and
// quit in prefix notation. A line's result text is its first value, or the failure's message.
class FNMScriptInterface : public CommandInterface
{
public:
	using WordQueue = std::deque<std::string>;

	FNMScriptInterface(GameController* controller, GameModel* model);

	// Always 0; the result text (or the failure) is left in the last error.
	int Command(std::string command) override;
	// Each word behind a colour escape: numbers and points orange, texts grey, commands teal.
	std::string FormatCommand(std::string command) override;

	static ValueType ClassifyWord(const std::string& word);
	// The value that starts at the queue's front; an empty queue gives a null value.
	AnyType EvaluateNext(WordQueue& words);

private:
	AnyType RunSetCommand(WordQueue& words);
	AnyType RunCreateCommand(WordQueue& words);
	AnyType RunDeleteCommand(WordQueue& words);
	AnyType RunLoadCommand(WordQueue& words);
	AnyType RunResetCommand(WordQueue& words);
	AnyType RunBubbleCommand(WordQueue& words);
	AnyType RunQuitCommand(WordQueue& words);
};
