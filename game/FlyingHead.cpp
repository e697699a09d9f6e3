// The holy baby's rise and its spinning head.
#include "game/FlyingHead.h"

namespace {
constexpr int screenCentre = 400;
constexpr int headOffset = 40; // the head sits this far right of the body's left edge
constexpr int riseFrom = 600;  // just below the screen
constexpr int riseTo = 140;
constexpr int riseSteps = 300;
constexpr float spinPerTick = 2.0f;
} // namespace

FlyingHead::FlyingHead() {
    name = "flying head";
    bodyPicture.load("data\\gfx\\babybody.tga");
    headPicture.load("data\\gfx\\babyhead.tga");
    const int a = screenCentre - bodyPicture.srcWidth / 2;
    bodyPart.setup(&bodyPicture, a, riseFrom, a, riseTo, riseSteps);
    headPart.setup(&headPicture, a + headOffset, riseFrom, a + headOffset, riseTo, riseSteps);
    addChild(&bodyPart);
    addChild(&headPart);
}

bool FlyingHead::update() {
    if (bodyPart.progress >= 1.0f) {
        spin += spinPerTick;
        headPicture.angle = spin;
    }
    return true;
}
