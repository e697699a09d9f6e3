// The picture cache: a failed load is cached like a good one and never retried.
#include "render/TextureCache.h"

TextureCache* textureCache = nullptr;

Sprite* TextureCache::get(const std::string& fileName) {
    auto entry = sprites.find(fileName);
    if (entry != sprites.end()) return entry->second.get();
    auto sprite = std::make_unique<Sprite>();
    sprite->load(fileName);
    return sprites.emplace(fileName, std::move(sprite)).first->second.get();
}
