// The atlas pages: shelves packed top to bottom, each picture with a one-texel border copied
// from its own edge, so that smoothing at its edge samples itself as a texture of its own would.
#include "kit/sdl/SdlAtlas.h"

#include "kit/sdl/SdlBatch.h"
#include "kit/sdl/SdlState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pages start small and each new one of a kind is twice the last, so that the few pictures of a
// kind (the smoothed ones) take little memory; a large picture (a backdrop, a panel) is drawn a
// few times a frame at most and keeps a texture of its own rather than fill a page.
constexpr int smallestPageSize = 512;
constexpr int largestPageSize = 2048;
constexpr int largestPackedArea = 128 * 1024;
constexpr int border = 1;

struct Area {
    int x, y, width, height; // the bordered area
};

struct Shelf {
    int y, height, used;
};

struct Page {
    SDL_Texture* texture = nullptr;
    bool smooth = false;
    int size = 0;
    int top = 0; // the first row below every shelf
    int live = 0;
    std::vector<Shelf> shelves;
    std::vector<Area> released;
};

struct Pages {
    std::vector<Page> pages;
    uint64_t generation = 0;
};

// The pages of the current renderer; those of an earlier one went with it.
std::vector<Page>& pages() {
    static Pages instance;
    if (instance.generation != SdlState::video().generation) {
        instance.pages.clear();
        instance.generation = SdlState::video().generation;
    }
    return instance.pages;
}

int pageSizeLimit(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return largestPageSize;
    int size = largestPageSize;
    if (info.max_texture_width > 0) size = std::min(size, info.max_texture_width);
    if (info.max_texture_height > 0) size = std::min(size, info.max_texture_height);
    return size;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, int width, int height, bool smooth) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture != nullptr)
        SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

// A free bordered area of the page: a released one of the same size, else room on a shelf that
// wastes little height, else a new shelf.
bool findArea(Page& page, int width, int height, Area& out) {
    const auto same = std::find_if(page.released.begin(), page.released.end(),
                                   [&](const Area& a) { return a.width == width && a.height == height; });
    if (same != page.released.end()) {
        out = *same;
        page.released.erase(same);
        return true;
    }
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= height && shelf.used + width <= page.size &&
            (best == nullptr || shelf.height < best->height))
            best = &shelf;
    const bool roomBelow = page.top + height <= page.size && width <= page.size;
    if (best == nullptr || (best->height > height + height / 2 && roomBelow)) {
        if (!roomBelow) return false;
        page.shelves.push_back(Shelf{page.top, height, 0});
        page.top += height;
        best = &page.shelves.back();
    }
    out = Area{best->used, best->y, width, height};
    best->used += width;
    return true;
}

// The pixels with their border: the edge rows and columns repeated once outwards.
std::vector<uint8_t> bordered(const uint8_t* rgba, int width, int height) {
    const int w = width + 2 * border, h = height + 2 * border;
    std::vector<uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - border, 0, height - 1);
        const uint8_t* row = rgba + static_cast<std::size_t>(sy) * width * 4;
        uint8_t* to = out.data() + static_cast<std::size_t>(y) * w * 4;
        std::memcpy(to, row, 4);
        std::memcpy(to + border * 4, row, static_cast<std::size_t>(width) * 4);
        std::memcpy(to + (w - border) * 4, row + (width - 1) * 4, 4);
    }
    return out;
}

SdlAtlas::Slot ownTexture(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height, bool smooth) {
    SdlAtlas::Slot slot;
    slot.texture = makeTexture(renderer, width, height, smooth);
    if (slot.texture == nullptr) return SdlAtlas::Slot{};
    SDL_UpdateTexture(slot.texture, nullptr, rgba, width * 4);
    slot.width = width;
    slot.height = height;
    slot.textureWidth = static_cast<float>(width);
    slot.textureHeight = static_cast<float>(height);
    slot.own = true;
    return slot;
}

// A page of the kind with room for the bordered area, a new one if none has.
Page* pageWithRoom(SDL_Renderer* renderer, bool smooth, int width, int height, Area& area) {
    std::vector<Page>& all = pages();
    int size = smallestPageSize;
    for (Page& page : all) {
        if (page.smooth != smooth) continue;
        if (findArea(page, width, height, area)) return &page;
        size = std::max(size, page.size * 2);
    }
    while (size < width || size < height)
        size *= 2;
    Page page;
    page.size = std::min(size, pageSizeLimit(renderer));
    page.smooth = smooth;
    page.texture = makeTexture(renderer, page.size, page.size, smooth);
    if (page.texture == nullptr || !findArea(page, width, height, area)) {
        if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
        return nullptr;
    }
    all.push_back(std::move(page));
    return &all.back();
}

} // namespace

SdlAtlas::Slot SdlAtlas::place(const uint8_t* rgba, int width, int height, bool smooth) {
    SdlState::Video& v = SdlState::video();
    if (v.renderer == nullptr || width <= 0 || height <= 0) return Slot{};
    // Draws still queued may show what was in the area before.
    SdlBatch::flush();
    ++v.textureChanges;
    const int w = width + 2 * border, h = height + 2 * border;
    Slot slot;
    Area area{};
    Page* page = w * h <= largestPackedArea ? pageWithRoom(v.renderer, smooth, w, h, area) : nullptr;
    if (page == nullptr) {
        slot = ownTexture(v.renderer, rgba, width, height, smooth);
    } else {
        const std::vector<uint8_t> pixels = bordered(rgba, width, height);
        const SDL_Rect rect{area.x, area.y, w, h};
        SDL_UpdateTexture(page->texture, &rect, pixels.data(), w * 4);
        ++page->live;
        slot.texture = page->texture;
        slot.x = area.x + border;
        slot.y = area.y + border;
        slot.width = width;
        slot.height = height;
        slot.textureWidth = slot.textureHeight = static_cast<float>(page->size);
    }
    if (slot.texture != nullptr) slot.generation = v.generation;
    return slot;
}

void SdlAtlas::release(Slot& slot) {
    if (current(slot)) {
        SdlBatch::flush(); // queued draws may still use it
        if (slot.own) {
            SDL_DestroyTexture(slot.texture);
        } else {
            std::vector<Page>& all = pages();
            const auto page = std::find_if(all.begin(), all.end(),
                                           [&](const Page& p) { return p.texture == slot.texture; });
            if (page != all.end()) {
                page->released.push_back(Area{slot.x - border, slot.y - border, slot.width + 2 * border,
                                              slot.height + 2 * border});
                if (--page->live == 0) {
                    SDL_DestroyTexture(page->texture);
                    all.erase(page);
                }
            }
        }
    }
    slot = Slot{};
}

bool SdlAtlas::current(const Slot& slot) {
    return slot.texture != nullptr && slot.generation == SdlState::video().generation;
}
