// The name field: keys type on release, Shift picks the second character, Backspace and Enter,
// and the blinking cursor with the three alignments.
#include "gui/GuiEdit.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"

#include "DrawCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

class GuiEditTest : public ::testing::Test {
  protected:
    // The held keys belong to the kit, not to the field, so they are cleared on both sides of a
    // test to keep one test's keys out of the next.
    void SetUp() override { HeadlessKit::releaseAll(); }
    void TearDown() override { HeadlessKit::releaseAll(); }

    // One tick with exactly these keys held.
    void tickHolding(std::initializer_list<int> keys) {
        // The list replaces what was held before, so a key left out of it is seen by the field as
        // released in this tick.
        HeadlessKit::releaseAll();
        for (int key : keys)
            HeadlessKit::setKey(key, true);
        field.update();
    }
    // Takes two ticks, because a key types only once it is let go. Shift goes down in the second
    // tick, the one in which the character is chosen, and stays held until the next call changes
    // the keys.
    void press(int key, bool shift = false) {
        tickHolding({key});
        if (shift)
            tickHolding({Kit::KeyLeftShift});
        else
            tickHolding({});
    }

    GuiEdit field;
};

} // namespace

TEST_F(GuiEditTest, IsNamedForTheHighScoreScreen) {
    EXPECT_EQ(field.name, "guiedit");
}

TEST_F(GuiEditTest, EveryKeyOfTheTableTypesItsCharacters) {
    const std::string plain = "abcdefghijklmnopqrstuvwxyz0123456789 ";
    const std::string shifted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ)!@#$%^&*( ";
    // Relies on the letter and digit codes forming one unbroken run, A to Z and then 0 to 9, in
    // the order of the expected strings. Space lies outside that run and is pressed separately.
    for (int key = Kit::KeyA; key <= Kit::Key9; ++key)
        press(key);
    press(Kit::KeySpace);
    EXPECT_EQ(field.text, plain);
    field.text.clear();
    for (int key = Kit::KeyA; key <= Kit::Key9; ++key)
        press(key, true);
    press(Kit::KeySpace, true);
    EXPECT_EQ(field.text, shifted);
}

TEST_F(GuiEditTest, ShiftCountsAtTheMomentOfRelease) {
    // Shift and the key go up in the same tick, so Shift no longer counts and the plain 2 is
    // typed.
    tickHolding({Kit::KeyLeftShift, Kit::Key0 + 2});
    tickHolding({});
    EXPECT_EQ(field.text, "2");
    tickHolding({Kit::Key0 + 2});
    // Here Shift arrives only as the key goes up, which is enough to pick the second character.
    tickHolding({Kit::KeyLeftShift});
    EXPECT_EQ(field.text, "2@");
}

TEST_F(GuiEditTest, AHeldKeyTypesOnceOnItsRelease) {
    for (int tick = 0; tick < 60; ++tick) {
        tickHolding({Kit::KeyA});
        ASSERT_EQ(field.text, "");
    }
    tickHolding({});
    EXPECT_EQ(field.text, "a");
    // A further tick without keys must not type the same release again.
    tickHolding({});
    EXPECT_EQ(field.text, "a");
}

TEST_F(GuiEditTest, OfTwoHeldKeysTheHigherTypesWhenItIsReleased) {
    tickHolding({Kit::KeyA, Kit::KeyA + 1});
    // Letting A go types nothing, and A is not made up for later: the final text is b alone.
    tickHolding({Kit::KeyA + 1}); // A released first: B is the one waiting
    EXPECT_EQ(field.text, "");
    tickHolding({});
    EXPECT_EQ(field.text, "b");
}

TEST_F(GuiEditTest, BackspaceAndEnter) {
    // On an empty field Backspace has nothing to remove and must leave the text empty.
    press(Kit::KeyBackspace);
    EXPECT_EQ(field.text, "");
    field.text = "ab";
    press(Kit::KeyBackspace);
    EXPECT_EQ(field.text, "a");
    // Enter only raises the flag; it adds no character and keeps the text.
    press(Kit::KeyReturn);
    EXPECT_TRUE(field.enterPressed);
    EXPECT_EQ(field.text, "a");
}

TEST_F(GuiEditTest, KeysOutsideTheTableDoNothing) {
    const int outside[] = {Kit::KeyLeft, Kit::KeyUp, Kit::KeyDown, Kit::KeyRight,  6,  8,
                           15,           21,         23,           Kit::KeyEscape, 61, 99};
    for (int key : outside)
        press(key);
    EXPECT_EQ(field.text, "");
    EXPECT_FALSE(field.enterPressed);
    // None of these keys may be left waiting, or a later tick could act on it.
    EXPECT_EQ(field.pendingKey, Kit::KeyNone);
}

TEST_F(GuiEditTest, CursorShowsFor29OfEvery60Ticks) {
    KitText font("no such font");
    field.font = &font;
    field.text = "zed";
    int withCursor = 0;
    // Sixty ticks cover one whole blink cycle, so the total does not depend on where the counter
    // starts. The cursor shows while the counter is above 30, which leaves 29 values, 31 to 59.
    for (int tick = 0; tick < 60; ++tick) {
        field.update();
        DrawCapture capture;
        field.draw();
        const auto texts = capture.of(HeadlessKit::Op::Text);
        ASSERT_EQ(texts.size(), 1u);
        if (texts[0].text == "zed|") ++withCursor;
        EXPECT_EQ(texts[0].text == "zed|", field.blinkCounter > 30) << field.blinkCounter;
    }
    EXPECT_EQ(withCursor, 29);
}

TEST_F(GuiEditTest, AlignmentsAnchorAtX) {
    // Without a loadable font the kit measures every text as zero wide, so each recorded start
    // is the anchor the field passed.
    KitText font("no such font");
    field.font = &font;
    field.x = 400;
    field.y = 330;
    field.text = "name";
    const struct {
        int align;
        int expectedX;
    } cases[] = {{GuiEdit::AlignLeft, 400}, {GuiEdit::AlignCentre, 400}, {GuiEdit::AlignRight, 400}};
    for (const auto& c : cases) {
        field.align = c.align;
        DrawCapture capture;
        field.draw();
        const auto texts = capture.of(HeadlessKit::Op::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].args[0], c.expectedX);
        EXPECT_EQ(texts[0].args[1], 330);
        EXPECT_EQ(texts[0].args[2], 0);
    }
    // A value outside the three alignments draws nothing at all, rather than falling back to one
    // of them.
    field.align = 3;
    DrawCapture capture;
    field.draw();
    EXPECT_TRUE(capture.calls().empty());
}

TEST_F(GuiEditTest, AlignmentsWithARealFontPlaceTheText) {
    // The Debian font the game's own font file is copied from.
    const char* fontFile = "/usr/share/fonts/truetype/play/Play-Regular.ttf";
    if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "fonts-play is not installed";
    KitText font(fontFile);
    KitText reference(fontFile);
    field.font = &font;
    field.x = 400;
    field.y = 330;
    field.text = "name";
    DrawCapture expected;
    // The order left, centre, right must match the alignment values 0, 1 and 2, which index these
    // calls below. The centred call spans 399 to 401, so its middle is the anchor 400.
    reference.drawLeft("name", 400, 330, 0);
    reference.drawCentred("name", 399, 401, 330, 0);
    reference.drawRight("name", 400, 330, 0);
    const auto want = expected.calls();
    // With a text 40 pixels wide the starts would be 400 for left, 380 for centre and 360 for
    // right. Were the width zero, all three would coincide and the comparison below could not tell
    // the alignments apart.
    ASSERT_LT(want[2].args[0], want[1].args[0]); // a measured text: the three starts differ
    ASSERT_LT(want[1].args[0], want[0].args[0]);
    for (int align = 0; align < 3; ++align) {
        field.align = align;
        DrawCapture capture;
        field.draw();
        ASSERT_EQ(capture.calls().size(), 1u);
        EXPECT_EQ(capture.calls()[0].args[0], want[static_cast<std::size_t>(align)].args[0]) << align;
    }
}
