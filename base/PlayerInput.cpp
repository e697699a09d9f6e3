// The merge of keyboard, mouse and pad. Without a pad every answer is the kit's own reading,
// so keyboard-and-mouse play is exactly what it would be without this layer.
#include "base/PlayerInput.h"

#include "render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace {

// Decides on each tick whether mouse or pad is in control, and answers the game's questions about
// pointer, aim and actions from that choice. tick stores the pad reading and updates the pad's own
// pointer and aim in one shared State; the query functions read that State, while keys and mouse
// are asked from the kit at the moment of the call. Actions are not tied to the device in use:
// held accepts keys and pad together.
constexpr float centreX = SCREEN_WIDTH / 2;
constexpr float centreY = SCREEN_HEIGHT / 2;

struct State {
    PlayerInput::Bindings bindings = PlayerInput::defaultBindings();
    Kit::PadState pad;
    bool padInUse = false;
    bool padDropped = false;
    bool mouseSeen = false;
    int lastMouseX = 0, lastMouseY = 0;
    float pointerX = 0.0f, pointerY = 0.0f;
    float aimX = 0.0f, aimY = -1.0f; // a unit vector, y down
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& state() {
    static State instance;
    return instance;
}

bool controlHeld(int control) {
    if (control == PlayerInput::MOUSE_LEFT) return Kit::leftButtonDown();
    if (control == PlayerInput::MOUSE_RIGHT) return Kit::rightButtonDown();
    return Kit::keyDown(control);
}

bool anyHeld(const std::vector<int>& controls) {
    return std::any_of(controls.begin(), controls.end(), controlHeld);
}

// Button numbers outside the pad's range are ignored, so a binding cannot index past the array.
bool anyPadButton(const std::vector<int>& buttons) {
    const Kit::PadState& pad = state().pad;
    return std::any_of(buttons.begin(), buttons.end(),
                       [&pad](int b) { return b >= 0 && b < Kit::PAD_BUTTON_COUNT && pad.buttons[b]; });
}

// A stick axis past the dead zone, rescaled so that movement starts from 0 at its edge.
float beyondDeadZone(float value) {
    // With a dead zone of 0.25, a value of 0.625 gives 0.375 / 0.75 = 0.5 and a full -1 stays -1.
    // Without the rescaling, movement would jump straight to a quarter of full speed at the edge.
    if (std::fabs(value) < PlayerInput::DEAD_ZONE) return 0.0f;
    return (value - std::copysign(PlayerInput::DEAD_ZONE, value)) / (1.0f - PlayerInput::DEAD_ZONE);
}

bool padActive(const Kit::PadState& pad) {
    if (!pad.connected) return false;
    const float axes[] = {pad.leftX, pad.leftY, pad.rightX, pad.rightY, pad.leftTrigger, pad.rightTrigger};
    const bool moved = std::any_of(std::begin(axes), std::end(axes),
                                   [](float v) { return std::fabs(v) >= PlayerInput::DEAD_ZONE; });
    return moved || std::any_of(std::begin(pad.buttons), std::end(pad.buttons), [](bool b) { return b; });
}

// The pad takes over where the mouse was: its pointer there, the aim towards it.
void takeOverFromMouse(State& s) {
    s.pointerX = static_cast<float>(Kit::mouseX());
    s.pointerY = static_cast<float>(Kit::mouseY());
    const float dx = s.pointerX - centreX, dy = s.pointerY - centreY;
    const float length = std::hypot(dx, dy);
    // A mouse exactly on the centre has no direction, so the earlier aim stays and nothing is
    // divided by zero.
    if (length > 0.0f) {
        s.aimX = dx / length;
        s.aimY = dy / length;
    }
}

float dpad(bool negative, bool positive) {
    // Opposite directions held together cancel to 0.
    return static_cast<float>(int{positive} - int{negative});
}

void aim(State& s) {
    const Kit::PadState& pad = s.pad;
    const float length = std::hypot(pad.rightX, pad.rightY);
    // The length of the push is tested, not each axis, so 0.2 on both axes (about 0.28) is enough
    // to aim. A released stick leaves the last aim in place.
    if (length >= PlayerInput::DEAD_ZONE) {
        s.aimX = pad.rightX / length;
        s.aimY = pad.rightY / length;
    }
}

void movePointer(State& s) {
    const Kit::PadState& pad = s.pad;
    // Stick and D-pad add up but are clamped to one full push, so using both gives 8 pixels a
    // tick, not 16.
    const float moveX = std::clamp(beyondDeadZone(pad.leftX) +
                                       dpad(pad.buttons[Kit::PadDpadLeft], pad.buttons[Kit::PadDpadRight]),
                                   -1.0f, 1.0f);
    const float moveY = std::clamp(beyondDeadZone(pad.leftY) +
                                       dpad(pad.buttons[Kit::PadDpadUp], pad.buttons[Kit::PadDpadDown]),
                                   -1.0f, 1.0f);
    s.pointerX = std::clamp(s.pointerX + moveX * PlayerInput::POINTER_SPEED, 0.0f, SCREEN_WIDTH - 1.0f);
    s.pointerY = std::clamp(s.pointerY + moveY * PlayerInput::POINTER_SPEED, 0.0f, SCREEN_HEIGHT - 1.0f);
}

} // namespace

PlayerInput::Bindings PlayerInput::defaultBindings() {
    // Relies on the kit numbering its letter keys consecutively from KeyA: 'W' is KeyA + 22.
    const auto letter = [](char c) { return Kit::KeyA + (c - 'A'); };
    Bindings b;
    b.keys[Up] = {letter('W'), Kit::KeyUp};
    b.keys[Down] = {letter('S'), Kit::KeyDown};
    b.keys[Left] = {letter('A'), Kit::KeyLeft};
    b.keys[Right] = {letter('D'), Kit::KeyRight};
    b.keys[Fire] = {MOUSE_LEFT};
    b.keys[Bomb] = {MOUSE_RIGHT};
    b.keys[Options] = {Kit::KeyEscape};
    b.pad[PadFire] = {Kit::PadRightShoulder};
    b.pad[PadBomb] = {Kit::PadLeftShoulder};
    b.pad[PadOptions] = {Kit::PadStart, Kit::PadBack};
    b.pad[PadPress] = {Kit::PadA};
    return b;
}

void PlayerInput::setBindings(const Bindings& bindings) {
    state().bindings = bindings;
}

const PlayerInput::Bindings& PlayerInput::bindings() {
    return state().bindings;
}

void PlayerInput::tick(bool crosshairShown) {
    State& s = state();
    const bool wasConnected = s.pad.connected;
    s.pad = Kit::pad();
    const int mx = Kit::mouseX(), my = Kit::mouseY();
    // The first reading after a reset has nothing to be compared with and must not pass for
    // movement.
    const bool mouseMoved = s.mouseSeen && (mx != s.lastMouseX || my != s.lastMouseY);
    const bool mouseUsed = mouseMoved || Kit::leftButtonDown() || Kit::rightButtonDown();
    s.mouseSeen = true;
    s.lastMouseX = mx;
    s.lastMouseY = my;
    // Worked out before the branch below clears padInUse, which still holds the previous tick's
    // choice here. On the next tick wasConnected is false, so the flag lasts one tick.
    s.padDropped = wasConnected && !s.pad.connected && s.padInUse;
    // The mouse wins when both devices are used in the same tick.
    if (mouseUsed || !s.pad.connected) {
        s.padInUse = false;
    } else if (padActive(s.pad) && !s.padInUse) {
        s.padInUse = true;
        takeOverFromMouse(s);
    }
    if (!s.padInUse) return;
    aim(s);
    if (!crosshairShown) movePointer(s);
}

void PlayerInput::reset() {
    // A copy, not a reference, because the next line overwrites the whole state; the player's
    // bindings have to survive the start of a run.
    const Bindings kept = state().bindings;
    state() = State{};
    state().bindings = kept;
}

bool PlayerInput::padInUse() {
    return state().padInUse;
}

bool PlayerInput::padDropped() {
    return state().padDropped;
}

const Kit::PadState& PlayerInput::pad() {
    return state().pad;
}

int PlayerInput::pointerX() {
    return state().padInUse ? static_cast<int>(state().pointerX) : Kit::mouseX();
}

int PlayerInput::pointerY() {
    return state().padInUse ? static_cast<int>(state().pointerY) : Kit::mouseY();
}

// Either device's button counts, whichever one drives the pointer.
bool PlayerInput::pointerDown() {
    return Kit::leftButtonDown() || anyPadButton(state().bindings.pad[PadPress]);
}

int PlayerInput::aimX() {
    if (!state().padInUse) return Kit::mouseX();
    // The aim is a unit vector, so the crosshair stays AIM_DISTANCE from the centre however far
    // the stick is pushed: an aim of (0.6, -0.8) puts it 90 pixels right and 120 up.
    return static_cast<int>(std::lround(centreX + state().aimX * AIM_DISTANCE));
}

int PlayerInput::aimY() {
    if (!state().padInUse) return Kit::mouseY();
    return static_cast<int>(std::lround(centreY + state().aimY * AIM_DISTANCE));
}

bool PlayerInput::keysHeld(Action action) {
    // The range check keeps ACTION_COUNT and other stray values from indexing past the bindings.
    return action >= 0 && action < ACTION_COUNT && anyHeld(state().bindings.keys[action]);
}

bool PlayerInput::padHeld(Action action) {
    const Kit::PadState& pad = state().pad;
    if (!pad.connected) return false;
    const Bindings& b = state().bindings;
    switch (action) {
    case Up:
        // The stick's y axis points down, so pushing up reads negative.
        return pad.leftY <= -DEAD_ZONE || pad.buttons[Kit::PadDpadUp];
    case Down:
        return pad.leftY >= DEAD_ZONE || pad.buttons[Kit::PadDpadDown];
    case Left:
        return pad.leftX <= -DEAD_ZONE || pad.buttons[Kit::PadDpadLeft];
    case Right:
        return pad.leftX >= DEAD_ZONE || pad.buttons[Kit::PadDpadRight];
    case Fire:
        return pad.rightTrigger >= DEAD_ZONE || anyPadButton(b.pad[PadFire]);
    case Bomb:
        return pad.leftTrigger >= DEAD_ZONE || anyPadButton(b.pad[PadBomb]);
    case Options:
        return anyPadButton(b.pad[PadOptions]);
    default:
        return false;
    }
}

bool PlayerInput::held(Action action) {
    return keysHeld(action) || padHeld(action);
}
