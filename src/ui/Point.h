#pragma once

// Point lives in common/ so that records below the widgets (thumbnails) can use it.
#include "common/Point.h"
