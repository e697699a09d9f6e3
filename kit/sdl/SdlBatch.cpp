// The draw queue: its storage grows to the largest frame and is reused, so a frame's draws
// allocate nothing once the game has run a while.
#include "kit/sdl/SdlBatch.h"

#include "kit/sdl/SdlState.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Queues textured quads, plain quads and lines as vertices plus runs that say how to draw them,
// and passes them to SDL in order when flush is called. One static queue holds the pass being
// built and the last one shown. Adding a draw extends or opens a run, flush sends the runs not yet
// handed on, and frameShown or dropFrame ends the pass. Comparing the two frames tells whether a
// pass repeats the shown picture, which only works while nothing of it has been flushed.
constexpr int maxQuadsPerCall = 4096;
constexpr int lineVertices = 2;

struct Run {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    bool line;
    // An index into the frame's vertices rather than a pointer, since the vector may move its
    // storage as it grows.
    int first, count; // vertices
    bool operator==(const Run&) const = default;
};

struct Frame {
    std::vector<SDL_Vertex> vertices;
    std::vector<Run> runs;

    void clear() {
        vertices.clear();
        runs.clear();
    }
    // Byte for byte: an empty frame's storage may be no memory at all.
    bool operator==(const Frame& other) const {
        // The runs go first as the cheaper test; they also catch equal vertices drawn with another
        // texture or blend mode.
        return runs == other.runs && vertices.size() == other.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(),
                                                vertices.size() * sizeof(SDL_Vertex)) == 0);
    }
};

struct Queue {
    Frame pass, shown;
    std::size_t handedOn = 0; // runs of this pass already given to SDL
    bool touched = false;     // some of this pass reached the renderer before its end
    std::array<int, maxQuadsPerCall * 6> indices;

    Queue() {
        // Two triangles per quad sharing the edge between corners 1 and 2; quad 1, for instance,
        // gets 4, 5, 6, 6, 5, 7. The table never changes, so every call can use it from its start.
        constexpr int order[6] = {0, 1, 2, 2, 1, 3};
        for (int q = 0; q < maxQuadsPerCall; ++q)
            for (int i = 0; i < 6; ++i)
                indices[static_cast<std::size_t>(q * 6 + i)] = q * 4 + order[i];
    }
};

Queue& queue() {
    static Queue instance;
    return instance;
}

void drawLine(SDL_Renderer* renderer, const Run& run, const SDL_Vertex* ends) {
    SDL_SetRenderDrawBlendMode(renderer, run.blend);
    // A line has one colour, taken from its first end.
    SDL_SetRenderDrawColor(renderer, ends[0].color.r, ends[0].color.g, ends[0].color.b, ends[0].color.a);
    SDL_RenderDrawLineF(renderer, ends[0].position.x, ends[0].position.y, ends[1].position.x,
                        ends[1].position.y);
}

void drawQuads(SDL_Renderer* renderer, const Run& run, const SDL_Vertex* vertices, const int* indices) {
    if (run.texture != nullptr)
        SDL_SetTextureBlendMode(run.texture, run.blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, run.blend);
    // The vertex pointer moves on with each slice, so the indices start from 0 again. A run of
    // 5000 quads goes out as 4096 and then 904.
    for (int done = 0; done < run.count; done += maxQuadsPerCall * 4) {
        const int quads = std::min(maxQuadsPerCall, (run.count - done) / 4);
        SDL_RenderGeometry(renderer, run.texture, vertices + done, quads * 4, indices, quads * 6);
    }
}

// Appends vertices to the last run when it matches and is still waiting, else to a new run.
void queueVertices(SDL_Texture* texture, SDL_BlendMode blend, bool line, const SDL_Vertex* vertices,
                   int count) {
    Queue& q = queue();
    std::vector<Run>& runs = q.pass.runs;
    // A run already handed to SDL must not grow, or flush would skip the added vertices. Lines
    // never join, because drawLine reads just two vertices per run.
    const bool joins = !line && runs.size() > q.handedOn && !runs.back().line &&
                       runs.back().texture == texture && runs.back().blend == blend;
    if (joins)
        runs.back().count += count;
    else
        runs.push_back(Run{texture, blend, line, static_cast<int>(q.pass.vertices.size()), count});
    q.pass.vertices.insert(q.pass.vertices.end(), vertices, vertices + count);
}

} // namespace

void SdlBatch::add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]) {
    queueVertices(texture, blend, false, corners, 4);
}

void SdlBatch::addLine(SDL_BlendMode blend, SDL_Color colour, float x1, float y1, float x2, float y2) {
    const SDL_Vertex ends[lineVertices] = {{{x1, y1}, colour, {0, 0}}, {{x2, y2}, colour, {0, 0}}};
    queueVertices(nullptr, blend, true, ends, lineVertices);
}

void SdlBatch::flush() {
    Queue& q = queue();
    if (q.handedOn == q.pass.runs.size()) return;
    SDL_Renderer* renderer = SdlState::video().renderer;
    if (renderer != nullptr) {
        for (std::size_t i = q.handedOn; i < q.pass.runs.size(); ++i) {
            const Run& run = q.pass.runs[i];
            const SDL_Vertex* vertices = q.pass.vertices.data() + run.first;
            if (run.line)
                drawLine(renderer, run, vertices);
            else
                drawQuads(renderer, run, vertices, q.indices.data());
        }
    }
    // Counted as handed on even without a renderer, so these draws are not sent later.
    q.handedOn = q.pass.runs.size();
    q.touched = true;
}

bool SdlBatch::repeatsShownFrame() {
    const Queue& q = queue();
    return !q.touched && q.pass == q.shown;
}

void SdlBatch::frameShown() {
    Queue& q = queue();
    // The swap keeps both frames' storage in use: dropFrame then empties the older shown frame,
    // which becomes the next pass.
    std::swap(q.pass, q.shown);
    dropFrame();
}

void SdlBatch::dropFrame() {
    Queue& q = queue();
    q.pass.clear();
    q.handedOn = 0;
    q.touched = false;
}
