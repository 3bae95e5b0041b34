#include <gtest/gtest.h>

#include "common/FloatMode.h"

int main(int argc, char** argv)
{
	// Same floating-point mode as the program, so results match what players see.
	fenmoss::SetFlushToZero();
	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
