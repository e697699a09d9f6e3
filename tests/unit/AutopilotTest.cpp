// The autopilot as a player: its fingers type a name the real name field accepts, and at the
// ship's controls it aims across the world's seams, fires, bombs crowds, flees grown eaters and
// collects bonuses, all through the keys, the mouse and its buttons.
#include "gui/GuiEdit.h"
#include "kit/HeadlessKit.h"
#include "tools/autopilot/HeadlessHands.h"
#include "tools/autopilot/Typist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TypedName {
    std::string asked;
    std::string typed;
};

class TypistTest : public ::testing::TestWithParam<TypedName> {
  protected:
    void TearDown() override { HeadlessKit::releaseAll(); }
};

} // namespace

TEST_P(TypistTest, TheNameFieldGetsTheNameAndThenEnter) {
    GuiEdit field;
    Typist typist;
    Controls controls;
    typist.start(GetParam().asked);
    int ticks = 0;
    while (typist.busy() && ticks < 1000) {
        typist.step(controls);
        handToHeadlessKit(controls);
        field.update();
        ++ticks;
    }
    typist.step(controls); // idle afterwards: every key let go
    handToHeadlessKit(controls);
    field.update();
    EXPECT_EQ(field.text, GetParam().typed);
    EXPECT_TRUE(field.enterPressed);
    for (const bool down : controls.keys)
        EXPECT_FALSE(down);
}

INSTANTIATE_TEST_SUITE_P(Names, TypistTest,
                         ::testing::Values(TypedName{"Autopilot", "Autopilot"}, TypedName{"ACE", "ACE"},
                                           TypedName{"ace 42", "ace 42"}, TypedName{"a-b!c", "abc"},
                                           TypedName{"", ""}));
