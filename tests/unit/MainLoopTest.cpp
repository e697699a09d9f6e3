// The main loop on the headless kit: ticks from elapsed time, one draw per pass, the pointer on
// top, inactive roots, closing and quitting, the blocking fades, full screen and the generator.
#include "app/Application.h"
#include "base/Globals.h"
#include "base/Random.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "render/TextureCache.h"
#include "scene/SceneNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class Recorder : public SceneNode {
  public:
    Recorder(std::string label, Journal& journal) : label(std::move(label)), journal(journal) {}
    ~Recorder() override {
        if (onDelete) onDelete();
    }
    bool update() override {
        journal.push_back("update " + label);
        if (onUpdate) onUpdate();
        return true;
    }
    void draw() override { journal.push_back("draw " + label); }
    std::string label;
    Journal& journal;
    std::function<void()> onUpdate;
    std::function<void()> onDelete;
};

class MainLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        quitRequested = false;
        currentPointer = nullptr;
        window.open(800, 600, -1, false, "Vortane");
        HeadlessKit::setMilliseconds(start);
        app = std::make_unique<Application>();
        app->start(window, true, [this] {
            root = new Recorder("root", journal);
            child = new Recorder("child", journal);
            root->addChild(child);
            return root;
        });
        ASSERT_EQ(app->lastTick, start);
    }
    void TearDown() override {
        app.reset();
        delete child;
        currentPointer = nullptr;
        quitRequested = false;
    }
    // One pass with the clock set to elapsed milliseconds after the start.
    void passAt(uint32_t elapsed) {
        HeadlessKit::setMilliseconds(start + elapsed);
        app->runPass();
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    static constexpr uint32_t start = 0xfffffe00u; // the 32-bit clock wraps during the test
    KitWindow window;
    std::unique_ptr<Application> app;
    Recorder* root = nullptr;
    Recorder* child = nullptr;
    Journal journal;
};

TEST_F(MainLoopTest, ElapsedTimeDecidesTheTicksAndTheRemainderCarries) {
    struct Case {
        uint32_t elapsed;  // since the start
        int ticks;         // run in that pass
        uint32_t lastTick; // since the start, afterwards
    };
    // 16 ms is no tick; 17 is one that moves on by 16; 1000 more are exactly 60 ticks.
    const Case cases[] = {{16, 0, 0}, {17, 1, 16}, {50, 2, 49}, {1050, 60, 1049}, {1066, 1, 1065}};
    uint64_t frames = HeadlessKit::framesPresented();
    for (const Case& c : cases) {
        journal.clear();
        passAt(c.elapsed);
        EXPECT_EQ(count("update root"), c.ticks) << "at " << c.elapsed << " ms";
        EXPECT_EQ(count("update child"), c.ticks);
        EXPECT_EQ(app->lastTick - start, c.lastTick);
        EXPECT_EQ(count("draw root"), 1); // drawn once whatever the number of ticks
        EXPECT_EQ(HeadlessKit::framesPresented(), ++frames);
    }
}

TEST_F(MainLoopTest, AllTicksRunBeforeTheDrawAndThePointerComesLast) {
    Recorder pointer("pointer", journal);
    currentPointer = &pointer;
    passAt(34);
    EXPECT_EQ(journal, (Journal{"update root", "update child", "update root", "update child", "draw root",
                                "draw child", "update pointer", "draw pointer"}));
}

TEST_F(MainLoopTest, AnInactiveRootStillUpdatesAndDrawsItsChildren) {
    root->active = false;
    passAt(17);
    EXPECT_EQ(journal, (Journal{"update child", "draw child"}));
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopAtTheTopOfTheNextPass) {
    bool rootDeleted = false;
    root->onDelete = [&] { rootDeleted = true; };
    child->onUpdate = [&] { HeadlessKit::requestClose(); };
    passAt(17);
    EXPECT_FALSE(app->shouldContinue());
    app->finish();
    EXPECT_TRUE(rootDeleted);
    EXPECT_EQ(app->root, nullptr);
}

TEST_F(MainLoopTest, NothingOfTheFinishedLoopStaysReachable) {
    currentPointer = child; // a pointer that lives in the tree, as the menu's does
    EXPECT_EQ(gameWindow, &window);
    app->finish();
    EXPECT_EQ(currentPointer, nullptr);
    EXPECT_EQ(gameWindow, nullptr);
    const uint64_t frames = HeadlessKit::framesPresented();
    fadeScreenOut(); // without a window the fades do nothing rather than reach a deleted one
    EXPECT_EQ(HeadlessKit::framesPresented(), frames);
}

TEST_F(MainLoopTest, QuitRequestStopsTheLoopBeforeItsNextPass) {
    child->onUpdate = [] { quitRequested = true; };
    EXPECT_TRUE(app->shouldContinue());
    passAt(17);
    EXPECT_FALSE(app->shouldContinue());
}

TEST_F(MainLoopTest, BlockingFadesPresentTheSameFrameAndTheLoopCatchesUpAfterwards) {
    passAt(17);
    journal.clear();
    const uint64_t before = HeadlessKit::framesPresented();
    fadeScreenOut();
    EXPECT_EQ(HeadlessKit::framesPresented() - before, 52u);
    EXPECT_LT(HeadlessKit::fadeLevel(), 0.0f); // a fully black cover
    EXPECT_GT(HeadlessKit::fadeLevel(), -0.03f);
    fadeScreenIn();
    EXPECT_EQ(HeadlessKit::framesPresented() - before, 104u);
    EXPECT_GE(HeadlessKit::fadeLevel(), 1.0f);
    EXPECT_LT(HeadlessKit::fadeLevel(), 1.03f);
    EXPECT_TRUE(journal.empty()); // no ticks, no drawing
    // The clock ran on by 104 frames; the next pass runs the missed ticks back to back.
    const uint64_t ticksBefore = app->ticksRun;
    app->runPass();
    EXPECT_GE(app->ticksRun - ticksBefore, 100u);
}

TEST(FullScreen, OnlyAChangeReachesTheWindow) {
    KitWindow window;
    window.open(800, 600, -1, true, "Vortane"); // a window, while the setting says full screen
    KitWindow* saved = gameWindow;
    gameWindow = &window;
    fullScreen = true;
    setFullScreen(true);
    EXPECT_FALSE(HeadlessKit::fullScreen()); // untouched: the setting already said so
    setFullScreen(false);
    EXPECT_FALSE(fullScreen);
    setFullScreen(true);
    EXPECT_TRUE(fullScreen);
    EXPECT_TRUE(HeadlessKit::fullScreen());
    gameWindow = saved;
}

TEST(ApplicationLifetime, TheCacheLivesFromConstructionToDestruction) {
    {
        Application app;
        EXPECT_NE(textureCache, nullptr);
    }
    EXPECT_EQ(textureCache, nullptr);
}

TEST(RandomGenerator, IsDeterministicPerSeedAndStaysInRange) {
    seedRandom(1);
    EXPECT_EQ(randomNext(), 16838); // the same sequence on every platform
    EXPECT_EQ(randomNext(), 5758);
    EXPECT_EQ(randomNext(), 10113);
    std::vector<int> first, second;
    seedRandom(12345);
    for (int i = 0; i < 1000; ++i)
        first.push_back(randomNext());
    seedRandom(12345);
    for (int i = 0; i < 1000; ++i)
        second.push_back(randomNext());
    EXPECT_EQ(first, second);
    seedRandom(12346);
    EXPECT_NE(randomNext(), first[0]);
    seedRandom(7);
    int low = 32767, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = randomNext();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
}

} // namespace
