#pragma once

#include "game/brush/Brush.h"

// The default brush: the ellipse inscribed in the box, touching the middle of each side.
class EllipseBrush : public Brush
{
public:
	explicit EllipseBrush(ui::Point radius);
	void GenerateBitmap() override;
};
