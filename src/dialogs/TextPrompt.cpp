/*
 * Asks for a text and reports the answer through a callback the prompt owns. The constructor
 * stacks title, message, text box and buttons, growing the window as it goes, and shows it. Either
 * button runs CloseAction, which closes the window, calls the callback and then lets the prompt
 * go. Blocking wraps this in a nested frame loop that its own callback ends.
 */
#include "dialogs/TextPrompt.h"

#include "dialogs/DialogParts.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/StyleColours.h"
#include "ui/Textbox.h"

namespace
{
class CloseAction : public ui::ButtonAction
{
	TextPrompt* prompt;
	int result; // 1 okay, 0 cancel

public:
	CloseAction(TextPrompt* prompt, int result) : prompt(prompt), result(result) {}
	void ActionCallback(ui::Button*) override
	{
		// The prompt is closed before the callback runs, so a window opened there is not the one
		// closed here. SelfDestruct waits until the end because the text box and the callback
		// belong to the prompt.
		ui::Engine::Ref().CloseWindow();
		if (prompt->GetCallback())
			prompt->GetCallback()->TextCallback(result, prompt->GetTextbox()->GetText());
		prompt->SelfDestruct();
	}
};

// Writes the answer into the blocking call's frame and ends its frame loop.
class BlockingTextCallback : public TextDialogueCallback
{
	// Points into the frame of Blocking, which stays alive until the frame loop returns.
	std::string* answer;

public:
	explicit BlockingTextCallback(std::string* answer) : answer(answer) {}
	void TextCallback(int result, std::string text) override
	{
		*answer = result == 1 ? std::move(text) : std::string();
		ui::Engine::Ref().Break();
	}
};
}

TextPrompt::TextPrompt(std::string title, std::string message, std::string text, std::string placeholder, bool multiline,
                       TextDialogueCallback* callback)
	: ui::Window(ui::Point(-1, -1), ui::Point(multiline ? 300 : 200, 65)), callback(callback)
{
	AddComponent(dialog_parts::Title(ui::Point(4, 5), ui::Point(Size.X - 8, 18), title, ui::StyleColours::WarningTitle));
	ui::Label* messageLabel = dialog_parts::WrappedMessage(ui::Point(4, 25), Size.X - 8, message);
	AddComponent(messageLabel);
	const int messageHeight = messageLabel->Size.Y;
	// For a message 14 pixels high the window becomes 83 high: the box spans 46 to 62 and the
	// buttons start at 67.
	Size.Y += messageHeight + 4;

	textField = new ui::Textbox(ui::Point(4, 25 + messageHeight + 7), ui::Point(Size.X - 8, 16), text, placeholder);
	textField->Appearance.HorizontalAlign = 0;
	if (multiline)
	{
		textField->SetMultiline(true);
		textField->Size.Y = 60;
		// The box grows from 16 to 60, which is 44; one more pixel widens the gap above the
		// buttons.
		Size.Y += 45;
		textField->Appearance.VerticalAlign = 0;
	}
	else
		textField->Appearance.VerticalAlign = 1;
	AddComponent(textField);
	FocusComponent(textField);

	// One pixel wider than half, so that it overlaps the left edge of "Okay".
	ui::Button* cancel = dialog_parts::Button(ui::Point(0, Size.Y - 16), ui::Point(Size.X / 2 + 1, 16), "Cancel", new CloseAction(this, 0));
	AddComponent(cancel);
	SetCancelButton(cancel);
	ui::Button* okay = dialog_parts::Button(ui::Point(Size.X / 2, Size.Y - 16), ui::Point(Size.X / 2, 16), "Okay", new CloseAction(this, 1), 2);
	okay->Appearance.TextInactive = ui::StyleColours::WarningTitle;
	AddComponent(okay);
	SetOkayButton(okay);
	ui::Engine::Ref().ShowWindow(this);
}

TextPrompt::~TextPrompt()
{
	delete callback;
}

void TextPrompt::OnDraw()
{
	dialog_parts::DrawFrame(*this);
}

std::string TextPrompt::Blocking(std::string title, std::string message, std::string text, std::string placeholder,
                                 bool multiline)
{
	std::string answer;
	new TextPrompt(std::move(title), std::move(message), std::move(text), std::move(placeholder), multiline,
	               new BlockingTextCallback(&answer));
	ui::Engine::Ref().RunFrameLoop();
	return answer;
}
