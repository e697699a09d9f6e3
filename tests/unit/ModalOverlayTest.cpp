// The modal overlay's freeze: which siblings it stops and draws, the minimum time before a
// click closes it, and what comes back when it closes.
#include "gui/ModalOverlay.h"
#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

// A sibling that tells when it updates and draws.
class Probe : public SceneNode {
  public:
    explicit Probe(const std::string& label) { name = label; }
    bool update() override {
        events.push_back(name + " update");
        return true;
    }
    void draw() override { events.push_back(name + " draw"); }
};

class Panel : public ModalOverlay {
  public:
    void drawContent() override { events.push_back("panel draw"); }
    void updateContent() override { ++contentUpdates; }
    void onClose() override { ++closes; }
    int contentUpdates = 0;
    int closes = 0;
};

bool contains(const std::string& event) {
    for (const std::string& e : events)
        if (e == event) return true;
    return false;
}

// The main menu's level of the tree: a game with a child, a switched-off screen, a pointer.
class ModalOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessKit::releaseAll();
        events.clear();
        root.addChild(&game);
        game.addChild(&ship);
        ship.addChild(&shot);
        shot.setActive(false);
        root.addChild(&options);
        options.setActive(false);
        root.addChild(&pointer);
        panel = new Panel;
        root.addChild(panel);
        panel->open();
    }
    void TearDown() override {
        HeadlessKit::releaseAll();
        if (stillThere()) root.removeChild(panel, true);
    }

    bool stillThere() const {
        for (SceneNode* child : root.children)
            if (child == panel) return true;
        return false;
    }

    SceneNode root;
    Probe game{"game"}, ship{"ship"}, shot{"shot"}, options{"options"}, pointer{"pointer"};
    Panel* panel = nullptr;
};

} // namespace

TEST_F(ModalOverlayTest, OpeningFreezesTheActiveSiblingsOnly) {
    EXPECT_EQ(panel->hiddenNodes, (std::vector<SceneNode*>{&game, &pointer, panel}));
    EXPECT_FALSE(game.active);
    EXPECT_FALSE(ship.active);
    EXPECT_FALSE(pointer.active);
    EXPECT_TRUE(panel->active);
    root.updateChildren();
    EXPECT_EQ(events, std::vector<std::string>{}); // nothing but the panel ran
    EXPECT_EQ(panel->contentUpdates, 1);
}

TEST_F(ModalOverlayTest, FrozenSiblingsAreDrawnBehindThePanel) {
    root.drawChildren(false);
    // The frozen subtrees are drawn whole, switched-off shot included; the screen that was off
    // before stays unseen.
    EXPECT_EQ(events, (std::vector<std::string>{"game draw", "ship draw", "shot draw", "pointer draw",
                                                "panel draw"}));
}

TEST_F(ModalOverlayTest, AHeldClickClosesItOnThe121stUpdate) {
    panel->minTicks = 120;
    HeadlessKit::setButtons(true, false);
    for (int tick = 1; tick <= 120; ++tick) {
        root.updateChildren();
        ASSERT_TRUE(stillThere()) << tick;
    }
    EXPECT_EQ(events, std::vector<std::string>{});
    root.updateChildren(); // the 121st: closed, and deleted by its parent
    EXPECT_FALSE(stillThere());
    events.clear();
    root.updateChildren();
    EXPECT_TRUE(contains("game update"));
    EXPECT_TRUE(contains("shot update")); // descendants that were off come back too
    EXPECT_FALSE(contains("options update"));
}

TEST_F(ModalOverlayTest, ClosingRestoresTheFrozenAndCallsOnCloseOnce) {
    panel->close();
    panel->close();
    EXPECT_EQ(panel->closes, 1);
    EXPECT_TRUE(game.active);
    EXPECT_TRUE(ship.active);
    EXPECT_TRUE(shot.active);
    EXPECT_TRUE(pointer.active);
    EXPECT_FALSE(options.active);
    EXPECT_FALSE(panel->update());
}

TEST_F(ModalOverlayTest, WithoutCloseOnClickClicksNeverCloseIt) {
    panel->closeOnClick = false;
    HeadlessKit::setButtons(true, false);
    for (int tick = 0; tick < 500; ++tick)
        root.updateChildren();
    EXPECT_TRUE(stillThere());
    EXPECT_EQ(panel->closes, 0);
}

TEST_F(ModalOverlayTest, SiblingsAddedLaterRunNormallyAndAreNotDrawnTwice) {
    Probe text("text");
    root.addChild(&text);
    root.updateChildren();
    EXPECT_EQ(events, std::vector<std::string>{"text update"});
    events.clear();
    root.drawChildren(false);
    EXPECT_EQ(events, (std::vector<std::string>{"game draw", "ship draw", "shot draw", "pointer draw",
                                                "panel draw", "text draw"}));
    panel->close();
    EXPECT_TRUE(text.active);
    root.removeChild(&text, false);
}
