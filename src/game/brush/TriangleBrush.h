#pragma once

#include "game/brush/Brush.h"

// A triangle with its apex at the top-centre pixel and the whole bottom row as its base.
class TriangleBrush : public Brush
{
public:
	explicit TriangleBrush(ui::Point radius);
	void GenerateBitmap() override;
};
