// The flying head: the body and head rise together for 301 ticks, then the head spins.
#include "PlayfieldFixture.h"

#include "game/FlyingHead.h"

namespace {

using playfield::Playfield;

class Head : public Playfield {
  protected:
    void SetUp() override {
        playfield::writePicture("babybody.tga", 300, 400);
        playfield::writePicture("babyhead.tga", 200, 200);
        Playfield::SetUp();
    }
    // Tops of the two pictures as drawn, body first.
    std::pair<float, float> drawnTops(FlyingHead& head) {
        // Earlier ticks may have queued draws already, so the pair is found by its offset from the
        // old size.
        const std::size_t before = HeadlessKit::pendingDraws().size();
        head.drawChildren(false);
        const auto& draws = HeadlessKit::pendingDraws();
        EXPECT_EQ(draws.size(), before + 2);
        EXPECT_EQ(draws[before].args[4], 250.0f); // 400 - 300 / 2
        // A 200 pixel picture centred on 400 would start at 300; the head is drawn 10 further
        // left.
        EXPECT_EQ(draws[before + 1].args[4], 290.0f);
        return {draws[before].args[5], draws[before + 1].args[5]};
    }
};

TEST_F(Head, RisesFromBelowTheScreenAndRestsAtOneThirtyEight) {
    auto* head = new FlyingHead();
    game.addChild(head);
    EXPECT_EQ(head->name, "flying head");
    EXPECT_EQ(drawnTops(*head), std::make_pair(600.0f, 600.0f));
    tick(150);
    const auto halfway = drawnTops(*head);
    // The climb of 600 - 138 = 462 pixels over 301 ticks is about 1.535 a tick, so 150 ticks bring
    // the tops to about 369.8.
    EXPECT_NEAR(halfway.first, 370.0f, 1.0f);
    EXPECT_EQ(halfway.first, halfway.second);
    tick(151);
    EXPECT_EQ(drawnTops(*head), std::make_pair(138.0f, 138.0f));
    // The head is already spinning during these ticks, and its drawn top must not shift with the
    // angle.
    tick(100);
    EXPECT_EQ(drawnTops(*head), std::make_pair(138.0f, 138.0f));
}

TEST_F(Head, HeadSpinsTwoDegreesATickOnceTheBodyHasArrived) {
    auto* head = new FlyingHead();
    game.addChild(head);
    tick(301);
    EXPECT_EQ(head->spin, 0.0f);
    // Tick 302 gives the first 2 degrees; 89 more make 90 steps, 180 degrees in all.
    tick();
    EXPECT_EQ(head->spin, 2.0f);
    tick(89);
    EXPECT_EQ(head->spin, 180.0f);
    EXPECT_EQ(head->headPicture.angle, 180.0f);
    EXPECT_EQ(head->bodyPicture.angle, 0.0f);
}

} // namespace
