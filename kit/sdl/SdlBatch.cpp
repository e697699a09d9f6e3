// The quad batch: storage is made once, so a frame's draws allocate nothing.
#include "kit/sdl/SdlBatch.h"

#include "kit/sdl/SdlState.h"

#include <array>

namespace {

constexpr int maxQuads = 4096;

struct Batch {
    std::array<SDL_Vertex, maxQuads * 4> vertices;
    std::array<int, maxQuads * 6> indices;
    int quads = 0;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;

    Batch() {
        constexpr int order[6] = {0, 1, 2, 2, 1, 3};
        for (int q = 0; q < maxQuads; ++q)
            for (int i = 0; i < 6; ++i)
                indices[static_cast<std::size_t>(q * 6 + i)] = q * 4 + order[i];
    }
};

Batch& batch() {
    static Batch instance;
    return instance;
}

} // namespace

void SdlBatch::flush() {
    Batch& b = batch();
    if (b.quads == 0) return;
    SDL_Renderer* renderer = SdlState::video().renderer;
    if (renderer != nullptr) {
        if (b.texture != nullptr)
            SDL_SetTextureBlendMode(b.texture, b.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer, b.blend);
        SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), b.quads * 4, b.indices.data(),
                           b.quads * 6);
    }
    b.quads = 0;
}

void SdlBatch::add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]) {
    Batch& b = batch();
    if (b.quads == maxQuads || (b.quads > 0 && (texture != b.texture || blend != b.blend))) flush();
    b.texture = texture;
    b.blend = blend;
    for (int i = 0; i < 4; ++i)
        b.vertices[static_cast<std::size_t>(b.quads * 4 + i)] = corners[i];
    ++b.quads;
}
