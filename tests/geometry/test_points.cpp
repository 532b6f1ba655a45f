#include <gtest/gtest.h>
#include "geometry/point3d.h"
TEST(Dummy, Builds) { EXPECT_TRUE(true); }
