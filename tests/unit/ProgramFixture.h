// The whole program on the headless kit, root and all, one tick per pass: tests click, hold
// keys and look at the tree and the draw record as a player's frames would show them.
#pragma once

#include "app/Application.h"
#include "base/Globals.h"
#include "base/Random.h"
#include "frontend/MainMenu.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ProgramTest : public testing::Test {
  protected:
    void SetUp() override {
        makeDataDirectory();
        HeadlessKit::setDataDirectory(dataDirectory.string());
        HeadlessKit::releaseAll();
        HeadlessKit::setMilliseconds(0);
        quitRequested = false;
        window = Kit::newWindow(1);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->open(800, 600, -1, false, "Vortane"));
        app = std::make_unique<Application>();
        seedRandom(1);
        app->start(*window, true, [] { return new MainMenu(); });
        menu = mainMenu;
        ASSERT_NE(menu, nullptr);
    }

    void TearDown() override {
        app.reset();
        delete window;
        HeadlessKit::releaseAll();
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory, ignored);
    }

    // The generated data seen through a directory of the test's own, so the high-score record
    // a game writes lands there and every test starts without one.
    void makeDataDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vortane-program-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDirectory = pattern;
        const std::filesystem::path stage = VORTANE_STAGE_DIR;
        for (const char* entry : {"data", "violentphrases.txt"}) {
            std::filesystem::create_symlink(stage / entry, dataDirectory / entry);
        }
    }

    // Exactly n ticks, each with its frame: the clock is set so every pass runs one tick, and
    // the blocking fades inside a tick cause no catch-up.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            HeadlessKit::setMilliseconds(app->lastTick + 17);
            app->runPass();
        }
    }

    // Button down for one tick, up for one: the click lands on the second tick.
    void click(int x, int y) {
        HeadlessKit::setMouse(x, y);
        HeadlessKit::setButtons(true, false);
        ticks(1);
        HeadlessKit::setButtons(false, false);
        ticks(1);
    }

    void holdKey(int key, int tickCount) {
        HeadlessKit::setKey(key, true);
        ticks(tickCount);
        HeadlessKit::setKey(key, false);
    }

    // New Game from the menu: the release tick is the game's first tick.
    void startGame() { click(400, 315); }

    template <typename Node> int countChildren(const SceneNode& parent) const {
        return static_cast<int>(
            std::count_if(parent.children.begin(), parent.children.end(),
                          [](SceneNode* child) { return dynamic_cast<Node*>(child) != nullptr; }));
    }

    int countNamed(const SceneNode& parent, const std::string& name) const {
        std::vector<SceneNode*> found;
        parent.findChildren(name, found);
        return static_cast<int>(found.size());
    }

    static bool logMentions(const std::vector<std::string>& log, const std::string& word) {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& entry) { return entry.find(word) != std::string::npos; });
    }

    static bool frameDrew(const std::string& picture) {
        const auto& frame = HeadlessKit::lastFrame();
        return std::any_of(frame.begin(), frame.end(), [&](const HeadlessKit::DrawCall& call) {
            return call.picture.find(picture) != std::string::npos;
        });
    }

    std::filesystem::path dataDirectory;
    KitWindow* window = nullptr;
    std::unique_ptr<Application> app;
    MainMenu* menu = nullptr;
};
