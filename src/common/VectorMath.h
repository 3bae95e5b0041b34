#pragma once

// The same transform helpers under the name some callers include.
#include "common/Matrix2D.h"
