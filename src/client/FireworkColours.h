#pragma once

#include <cstdint>

// The colours old saves gave firework embers: 200 RGB entries sweeping the hues from
// magenta through blue, cyan, green and yellow to red, slowly near each of those
// anchors. Old saves stored an index into it.
constexpr int FIREWORK_COLOUR_COUNT = 200;
extern const uint8_t fireworkColours[FIREWORK_COLOUR_COUNT * 3];

// The colour of entry min(max(index, 0), 199) as 0xRRGGBB.
int32_t FireworkColour(int index);
