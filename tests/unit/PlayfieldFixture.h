// The little world the playfield tests run in: a bare node named "game" holding the ship and a
// viewport, a fresh picture cache, and pictures of known sizes in a scratch data folder.
#pragma once

#include "base/Random.h"
#include "game/Enemy.h"
#include "game/PlayerShip.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "render/TextureCache.h"
#include "render/Viewport.h"
#include "scene/SceneNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace playfield {

// The scratch data folder of this test process, made once and removed when the process ends.
inline const std::filesystem::path& dataFolder() {
    struct Scratch {
        std::filesystem::path path;
        Scratch()
            : path(std::filesystem::temp_directory_path() /
                   ("vortane-playfield-" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path / "data" / "gfx");
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

// An uncompressed 32-bit TGA of the given size, opaque white, under data/gfx.
inline void writePicture(const std::string& file, int width, int height) {
    const auto path = dataFolder() / "data" / "gfx" / file;
    if (std::filesystem::exists(path)) return;
    std::ofstream out(path, std::ios::binary);
    const uint8_t header[18] = {0,
                                0,
                                2,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                static_cast<uint8_t>(width & 0xff),
                                static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height & 0xff),
                                static_cast<uint8_t>(height >> 8),
                                32,
                                0x28};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    const std::vector<char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                   static_cast<char>(0xff));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// The pictures whose sizes the ship and the bullets' boxes depend on.
inline void writeShipAndBulletPictures() {
    writePicture("player.tga", 94, 54);
    writePicture("bullet.tga", 8, 8);
    writePicture("bulletv2.tga", 8, 8);
    writePicture("vortane.tga", 16, 16);
}

// Effect names started since the last call, oldest first.
inline std::vector<std::string> sounds() {
    return HeadlessKit::takeSoundLog();
}

inline int countOf(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    for (const auto& entry : names)
        n += entry == name ? 1 : 0;
    return n;
}

class Playfield : public ::testing::Test {
  protected:
    void SetUp() override {
        writeShipAndBulletPictures();
        HeadlessKit::setDataDirectory(dataFolder().string());
        HeadlessKit::releaseAll();
        HeadlessKit::setMouse(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2); // on the ship: no turning
        textureCache = new TextureCache();
        seedRandom(1);
        game.name = "game";
        ship = std::make_unique<PlayerShip>();
        viewport = std::make_unique<Viewport>();
        game.addChild(ship.get());
        game.addChild(viewport.get());
        sounds();
    }

    void TearDown() override {
        for (SceneNode* child : game.children)
            if (child != ship.get() && child != viewport.get()) delete child;
        game.children.clear();
        viewport.reset();
        ship.reset();
        delete textureCache;
        textureCache = nullptr;
        HeadlessKit::releaseAll();
    }

    // One tick of the main loop with the game as the root.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            game.runUpdate();
            game.updateChildren();
        }
    }

    Enemy* addEnemy(int kind, float x, float y) {
        auto* enemy = new Enemy(kind, x, y);
        game.addChild(enemy);
        return enemy;
    }

    std::vector<SceneNode*> childrenNamed(const SceneNode& node, const std::string& name) const {
        std::vector<SceneNode*> found;
        node.findChildren(name, found);
        return found;
    }

    bool contains(const SceneNode* node) const {
        for (const SceneNode* child : game.children)
            if (child == node) return true;
        return false;
    }

    SceneNode game;
    std::unique_ptr<PlayerShip> ship;
    std::unique_ptr<Viewport> viewport;
};

} // namespace playfield
