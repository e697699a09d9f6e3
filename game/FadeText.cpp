// The floating text's timing and its fade.
#include "game/FadeText.h"

#include "render/Viewport.h"

namespace {
constexpr int bonusLabelMode = 1;
constexpr int creditsMode = -1;
// Starting at 150 skips most of the fade-in: a bonus label begins at opacity 0.75 and lasts 350
// updates instead of 500.
constexpr int bonusLabelStart = 150;
constexpr int plainEnd = 500;
constexpr int creditsEnd = 900;
constexpr int fadeInEnd = 200;
constexpr int fadeOutStart = 300;
constexpr float fadeInRate = 0.005f;

int startOf(int mode) {
    return mode == bonusLabelMode ? bonusLabelStart : 0;
}
int endOf(int mode) {
    return mode == creditsMode ? creditsEnd : plainEnd;
}
} // namespace

FadeText::FadeText(const std::string& line, int mode)
    : counter(startOf(mode)), text(line), font(Kit::dataPath("data\\gfx\\fonts\\Adventure Subtitles.ttf")),
      endTick(endOf(mode)), y((SCREEN_HEIGHT - font.lineHeight()) / 4) {
    name = "fadetext";
}

bool FadeText::update() {
    ++counter;
    return counter < endTick;
}

void FadeText::draw() {
    float opacity = 1.0f;
    // Both slopes meet full opacity at their edges: 200 * 0.005 is 1, and at tick 300 the fraction
    // is 1 for either end. A line ending at 500 is at -100 / -200 = 0.5 on tick 400, a credits
    // line only on tick 600.
    if (counter <= fadeInEnd)
        opacity = static_cast<float>(counter) * fadeInRate;
    else if (counter >= fadeOutStart)
        opacity = static_cast<float>(counter - endTick) / static_cast<float>(fadeOutStart - endTick);
    font.setColour(1.0f, 1.0f, 1.0f, opacity);
    font.drawCentred(text.c_str(), 0, SCREEN_WIDTH, y, 0);
}
