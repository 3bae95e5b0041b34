#pragma once

#include "ui/Colour.h"

namespace ui
{
// Colours the screens share (constants, so they exist before the program's entry).
namespace StyleColours
{
inline constexpr Colour InfoTitle = Colour(140, 140, 255, 255);
inline constexpr Colour WarningTitle = Colour(255, 216, 32, 255);
inline constexpr Colour ErrorTitle = Colour(255, 64, 32, 255);
inline constexpr Colour ConfirmText = Colour(255, 255, 50, 255);
inline constexpr Colour White = Colour(255, 255, 255, 255);
inline constexpr Colour Grey100 = Colour(100, 100, 100, 255);
inline constexpr Colour Grey50 = Colour(50, 50, 50, 255);
inline constexpr Colour Black = Colour(0, 0, 0, 255);
}
}
