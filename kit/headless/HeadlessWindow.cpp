// The headless window: opening always works, and presenting a frame files its draw record and
// moves the clock on by one 60 Hz frame.
#include "kit/Kit.h"
#include "kit/headless/HeadlessState.h"

#include <utility>

struct KitWindow::Impl {};

KitWindow::KitWindow() : impl(new Impl) {}

KitWindow::~KitWindow() {
    delete impl;
}

// A window just opened is not closing, even after an earlier one in the same process was closed.
bool KitWindow::open(int, int, int, bool windowed, const char*) {
    HeadlessState::state().fullScreen = !windowed;
    HeadlessState::state().closing = false;
    return true;
}

void KitWindow::resetTransform() {}

void KitWindow::presentFrame(bool, bool) {
    HeadlessState::State& s = HeadlessState::state();
    std::swap(s.lastFrame, s.pending);
    s.pending.clear();
    ++s.framesPresented;
    ++s.framesSinceClockSet;
}

bool KitWindow::isClosing() const {
    return HeadlessState::state().closing;
}

void KitWindow::setFadeLevel(float level) {
    HeadlessState::state().fadeLevel = level;
}

void KitWindow::setFullScreen(bool on) {
    HeadlessState::state().fullScreen = on;
}

KitWindow* Kit::newWindow(int) {
    return new KitWindow();
}
