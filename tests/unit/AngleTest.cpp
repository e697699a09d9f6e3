// angleOf: exact on the axes, and the 3.14-based arithmetic in every quadrant.
#include "game/Angle.h"

#include <gtest/gtest.h>

namespace {

struct AngleCase {
    float dx, dy, degrees;
};

TEST(AngleOf, AxesAreExact) {
    const AngleCase cases[] = {{0, 5, 90}, {0, -5, 270}, {7, 0, 0}, {-7, 0, 180}, {0, 0.001f, 90}};
    for (const auto& c : cases)
        EXPECT_EQ(angleOf(c.dx, c.dy), c.degrees) << c.dx << ", " << c.dy;
}

// Pi taken as 3.14 puts the diagonals a little off 45, 135, 225 and 315.
TEST(AngleOf, QuadrantsUsePiAsThreePointOneFour) {
    const AngleCase cases[] = {{1, 1, 45.0228f},      {-1, 1, 134.9772f}, {-1, -1, 225.0228f},
                               {1, -1, 314.9772f},    {3, 1, 18.4443f},   {-1, -3, 251.6013f},
                               {400, -300, 323.1114f}};
    for (const auto& c : cases)
        EXPECT_NEAR(angleOf(c.dx, c.dy), c.degrees, 1e-3f) << c.dx << ", " << c.dy;
}

} // namespace
