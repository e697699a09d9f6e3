// The angle helper shared by the ship's aim and the shy enemy's approach.
#include "game/Angle.h"

#include <cmath>

namespace {
constexpr float pi = 3.14f;
constexpr float degreesPerRadian = 57.32484f; // 180 / 3.14
} // namespace

float angleOf(float dx, float dy) {
    if (dx == 0.0f) return dy > 0.0f ? 90.0f : 270.0f;
    if (dy == 0.0f) return dx < 0.0f ? 180.0f : 0.0f;
    const float t = std::atan(std::fabs(dy) / std::fabs(dx));
    if (dx > 0.0f && dy > 0.0f) return t * degreesPerRadian;
    if (dx < 0.0f && dy > 0.0f) return (pi - t) * degreesPerRadian;
    if (dx < 0.0f) return (t + pi) * degreesPerRadian;
    return (2.0f * pi - t) * degreesPerRadian;
}
