// Cutting a strip out of the one button picture every screen shares through the cache.
#include "frontend/ButtonStrip.h"

#include "kit/Kit.h"
#include "render/TextureCache.h"

namespace {
constexpr int stripHeight = 30;
}

void copyButtonStrip(Sprite& into, int top) {
    const Sprite* picture = textureCache->get("data\\gfx\\btn_large.tga");
    picture->copyTo(into);
    const int width = picture->graphic == nullptr ? 0 : static_cast<int>(picture->graphic->width());
    into.setSourceRect(0, top, width, stripHeight);
}
