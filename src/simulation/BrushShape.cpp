#include "simulation/BrushShape.h"

// Out of line, so the type's identity lives in the simulation library, which checks it.
BrushShape::~BrushShape() = default;
