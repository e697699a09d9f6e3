// The name field's keys, stroke by stroke.
#include "tools/autopilot/Typist.h"

namespace {

// Turns a text into a queue of one-tick key states and plays it back one entry per call. Starting
// a text drops whatever was still queued.
int keyOf(char c) {
    if (c >= 'a' && c <= 'z') return Kit::KeyA + (c - 'a');
    if (c >= 'A' && c <= 'Z') return Kit::KeyA + (c - 'A');
    if (c >= '0' && c <= '9') return Kit::Key0 + (c - '0');
    if (c == ' ') return Kit::KeySpace;
    return Kit::KeyNone;
}

} // namespace

void Typist::start(const std::string& text) {
    steps.clear();
    next = 0;
    for (const char c : text) {
        const int key = keyOf(c);
        if (key == Kit::KeyNone) continue;
        const bool capital = c >= 'A' && c <= 'Z';
        steps.push_back({key, capital});
        steps.push_back({Kit::KeyNone, capital}); // the release types the character
        // Shift comes up a tick after the letter does. "Ab" becomes A with Shift, Shift alone,
        // nothing, B, nothing, then Enter and its release: seven ticks.
        if (capital) steps.push_back({Kit::KeyNone, false});
    }
    steps.push_back({Kit::KeyReturn, false});
    steps.push_back({Kit::KeyNone, false});
}

void Typist::step(Controls& controls) {
    controls.releaseKeys();
    if (!busy()) return;
    const Step& now = steps[next++];
    if (now.key != Kit::KeyNone) controls.keys[now.key] = true;
    controls.keys[Kit::KeyLeftShift] = now.shift;
}
