#pragma once

// HSV <-> RGB for the colour picker and colour-cycling elements.
// Hue in degrees 0..359; saturation, value and the channels 0..255.

// A hue outside 0..359 is the caller's fault; 360 and above give a grey rather
// than undefined channels.
void hsv_to_rgb(int h, int s, int v, int* r, int* g, int* b);

// The inverse; h stays within 0..359 (pure red is 0, not 360).
void rgb_to_hsv(int r, int g, int b, int* h, int* s, int* v);
