#pragma once

// The desktop's text clipboard. With a display and xclip or xsel on the PATH it
// is the desktop's own; otherwise a clipboard inside this process. Main thread.

// A new copy of the clipboard's plain text (release with free()); an empty
// string when the clipboard cannot be read, holds no text or its helper does
// not deliver all of it within the exchange's deadline (2 s).
char* clipboard_pull_text();

// Replaces the clipboard's content with a copy of text; nothing changes when the
// clipboard cannot be written. False then, or when the desktop's helper did not
// take the whole text within the exchange's deadline (2 s).
bool clipboard_push_text(const char* text);
