#pragma once

// Makes a sign text read from a save safe to draw, in place: a text longer than
// width / 10 characters is cut there (the save readers pass 144, keeping 14),
// then every byte outside 32..126 becomes a blank.
void clean_sign_text(char* text, int width);
