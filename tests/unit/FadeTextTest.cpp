// Floating texts: each mode's start, end and fade, drawn centred at the quarter line.
#include "PlayfieldFixture.h"

#include "game/FadeText.h"

namespace {

// The opacity and top the text was last drawn with.
struct Drawn {
    float opacity;
    float y;
    std::string text;
};
// Draws the text and reads back the newest queued call, so nothing else may draw in between. The
// values are returned as copies, which stay usable after later draws.
Drawn drawNow(FadeText& text) {
    text.draw();
    const auto& call = HeadlessKit::pendingDraws().back();
    return Drawn{call.tint[3], call.args[1], call.text};
}

TEST(FadeText, OpacityRisesHoldsAndFallsByMode) {
    struct Case {
        int mode;
        int counter;
        float opacity;
    };
    // Mode 0 rises over 200 ticks, holds until 300 and falls over the next 200: at 400 that is
    // (500 - 400) / 200 = 0.5. Mode -1 falls over 600 ticks instead, so at 600 it gives (900 -
    // 600) / 600 = 0.5. Mode 7 has no timing of its own and must match mode 0.
    const Case cases[] = {{0, 0, 0.0f},   {0, 100, 0.5f},  {0, 200, 1.0f},   {0, 250, 1.0f},
                          {0, 300, 1.0f}, {0, 400, 0.5f},  {0, 499, 0.005f}, {1, 150, 0.75f},
                          {1, 400, 0.5f}, {-1, 300, 1.0f}, {-1, 600, 0.5f},  {-1, 899, 1.0f / 600},
                          {7, 400, 0.5f}};
    for (const auto& c : cases) {
        FadeText text("hello", c.mode);
        text.counter = c.counter;
        EXPECT_NEAR(drawNow(text).opacity, c.opacity, 1e-5f) << "mode " << c.mode << " at " << c.counter;
    }
}

TEST(FadeText, LivesUntilItsEndTick) {
    struct Case {
        int mode;
        int start;
        int updates;
    };
    const Case cases[] = {{0, 0, 500}, {1, 150, 350}, {-1, 0, 900}, {3, 0, 500}};
    for (const auto& c : cases) {
        FadeText text("line", c.mode);
        EXPECT_EQ(text.counter, c.start);
        // The update that returns false counts too, hence the start at 1. Mode 1 begins at 150 and
        // so needs 500 - 150 = 350 updates.
        int updates = 1;
        while (text.update())
            ++updates;
        EXPECT_EQ(updates, c.updates) << "mode " << c.mode;
    }
}

TEST(FadeText, DrawsWhiteCentredAtAQuarterDown) {
    FadeText text("G A M E         O V E R", 0);
    EXPECT_EQ(text.name, "fadetext");
    text.counter = 250;
    const Drawn drawn = drawNow(text);
    const auto& call = HeadlessKit::pendingDraws().back();
    EXPECT_EQ(drawn.text, "G A M E         O V E R");
    EXPECT_EQ(call.tint[0], 1.0f);
    EXPECT_EQ(call.tint[1], 1.0f);
    EXPECT_EQ(call.tint[2], 1.0f);
    EXPECT_EQ(drawn.y, static_cast<float>(text.y));
    // Only the space left over by the line is quartered: a 20 pixel line would start at (600 - 20)
    // / 4 = 145.
    EXPECT_EQ(text.y, (600 - text.font.lineHeight()) / 4);
    text.y = 400; // the holy baby's warning sits lower
    EXPECT_EQ(drawNow(text).y, 400.0f);
}

} // namespace
