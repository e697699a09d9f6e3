// Quad corners for the batch. Screen y points down, so a counter-clockwise turn by a maps the
// offset (x, y) to (x cos a + y sin a, -x sin a + y cos a).
#include "kit/sdl/SdlQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

Uint8 toByte(float value) {
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

SDL_Color colourOf(float r, float g, float b, float a) {
    return SDL_Color{toByte(r), toByte(g), toByte(b), toByte(a)};
}

void makeQuad(const QuadPlacement& place, const QuadSource& source, SDL_Color colour, SDL_Vertex (&out)[4]) {
    const float px = place.dx + place.width / 2 + place.pivotX;
    const float py = place.dy + place.height / 2 + place.pivotY;
    float c = place.zoom, s = 0.0f;
    if (place.angle != 0.0f) {
        c = std::cos(place.angle * degreesToRadians) * place.zoom;
        s = std::sin(place.angle * degreesToRadians) * place.zoom;
    }
    const float left = place.dx - px, top = place.dy - py;
    const float right = left + place.width, bottom = top + place.height;
    const float us[2] = {source.mirrorX ? source.u2 : source.u1, source.mirrorX ? source.u1 : source.u2};
    const float vs[2] = {source.mirrorY ? source.v2 : source.v1, source.mirrorY ? source.v1 : source.v2};
    const float xs[2] = {left, right}, ys[2] = {top, bottom};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = xs[corner & 1], y = ys[corner >> 1];
        out[corner].position = SDL_FPoint{px + x * c + y * s, py - x * s + y * c};
        out[corner].color = colour;
        out[corner].tex_coord = SDL_FPoint{us[corner & 1], vs[corner >> 1]};
    }
}
