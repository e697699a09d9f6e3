// The headless kit's input, clock and paths, all in the caller's hands.
#include "kit/Kit.h"
#include "kit/common/KitPaths.h"
#include "kit/common/KitPlatform.h"
#include "kit/headless/HeadlessKit.h"
#include "kit/headless/HeadlessState.h"

#include <algorithm>

namespace {
// The nominal rate at which counted frames become milliseconds.
constexpr uint64_t framesPerSecond = 60;

bool validKey(int index) {
    return index >= 0 && index < HeadlessState::keyCount;
}
} // namespace

// Built on first use, so it is ready however early a caller asks. The setters and the Kit
// functions below all share this one instance.
HeadlessState::State& HeadlessState::state() {
    static State instance;
    return instance;
}

void HeadlessKit::setKey(int index, bool down) {
    if (validKey(index)) HeadlessState::state().keys[index] = down;
}

void HeadlessKit::setMouse(int x, int y) {
    HeadlessState::state().mouseX = x;
    HeadlessState::state().mouseY = y;
}

void HeadlessKit::setButtons(bool left, bool right) {
    HeadlessState::state().leftButton = left;
    HeadlessState::state().rightButton = right;
}

// Keys and mouse buttons only: the pointer position and the pad keep their values.
void HeadlessKit::releaseAll() {
    HeadlessState::State& s = HeadlessState::state();
    for (bool& key : s.keys)
        key = false;
    s.leftButton = s.rightButton = false;
}

// Resets the axes and buttons on connecting as well as on disconnecting, so set them after this
// call.
void HeadlessKit::setPadConnected(bool connected) {
    HeadlessState::state().pad = Kit::PadState{};
    HeadlessState::state().pad.connected = connected;
}

void HeadlessKit::setPadAxis(PadAxis axis, float value) {
    Kit::PadState& pad = HeadlessState::state().pad;
    // Indexed by the value of PadAxis, so the order here must match its enumerators.
    float* const axes[] = {&pad.leftX,  &pad.leftY,       &pad.rightX,
                           &pad.rightY, &pad.leftTrigger, &pad.rightTrigger};
    // Triggers run from 0 to 1 and sticks from -1 to 1: -0.5 becomes 0 on a trigger but stays on a
    // stick.
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    *axes[static_cast<int>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void HeadlessKit::setPadButton(int button, bool down) {
    if (button >= 0 && button < Kit::PAD_BUTTON_COUNT) HeadlessState::state().pad.buttons[button] = down;
}

// Dropping the frame count makes the clock read exactly ms until another frame is counted.
void HeadlessKit::setMilliseconds(uint32_t ms) {
    HeadlessState::state().clockBase = ms;
    HeadlessState::state().framesSinceClockSet = 0;
}

// The flag keeps a later Kit::initPaths from replacing this directory with the executable's.
void HeadlessKit::setDataDirectory(const std::string& dir) {
    HeadlessState::state().dataDirectorySet = true;
    KitPaths::setBaseDirectory(dir);
}

// A reference to the live list, not a snapshot: copy it to compare it with a later state.
const std::vector<HeadlessKit::DrawCall>& HeadlessKit::pendingDraws() {
    return HeadlessState::state().pending;
}
const std::vector<HeadlessKit::DrawCall>& HeadlessKit::lastFrame() {
    return HeadlessState::state().lastFrame;
}
uint64_t HeadlessKit::framesPresented() {
    return HeadlessState::state().framesPresented;
}
float HeadlessKit::fadeLevel() {
    return HeadlessState::state().fadeLevel;
}
bool HeadlessKit::fullScreen() {
    return HeadlessState::state().fullScreen;
}
bool HeadlessKit::cursorHidden() {
    return HeadlessState::state().cursorHidden;
}
void HeadlessKit::requestClose() {
    HeadlessState::state().closing = true;
}

bool Kit::keyDown(int index) {
    return validKey(index) && HeadlessState::state().keys[index];
}
int Kit::mouseX() {
    return HeadlessState::state().mouseX;
}
int Kit::mouseY() {
    return HeadlessState::state().mouseY;
}
bool Kit::leftButtonDown() {
    return HeadlessState::state().leftButton;
}
bool Kit::rightButtonDown() {
    return HeadlessState::state().rightButton;
}
Kit::PadState Kit::pad() {
    const Kit::PadState& pad = HeadlessState::state().pad;
    // A disconnected pad reads as a default state, even if setPadAxis or setPadButton has stored
    // values in it.
    return pad.connected ? pad : Kit::PadState{};
}
void Kit::hideMouseCursor() {
    HeadlessState::state().cursorHidden = true;
}

uint32_t Kit::milliseconds() {
    const HeadlessState::State& s = HeadlessState::state();
    // Worked out from the whole frame count, multiplying before dividing, so rounding never adds
    // up: 1, 2 and 3 frames give 16, 33 and 50 ms, and 60 give 1000.
    return s.clockBase + static_cast<uint32_t>(s.framesSinceClockSet * 1000 / framesPerSecond);
}

void Kit::initPaths() {
    if (HeadlessState::state().dataDirectorySet) return;
    const std::string directory = KitPlatform::executableDirectory();
    // When the executable's directory is unknown, the base directory stays as it was.
    if (!directory.empty()) KitPaths::setBaseDirectory(directory);
}
