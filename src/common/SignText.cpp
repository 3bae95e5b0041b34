#include "common/SignText.h"

#include <cstring>

void clean_sign_text(char* text, int width)
{
	if (!text)
		return;
	size_t length = strlen(text);
	// A negative width would put the cut before the text.
	size_t keep = width > 0 ? size_t(width / 10) : 0;
	if (length > keep)
	{
		text[keep] = 0;
		length = keep;
	}
	for (size_t i = 0; i < length; i++)
	{
		unsigned char c = (unsigned char)text[i];
		if (c < 32 || c > 126)
			text[i] = ' ';
	}
}
