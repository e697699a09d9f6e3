// The player's controls as the game reads them: the keys and mouse, and beside them the pad,
// with the bindings the settings file may change. Whichever of mouse and pad was used last
// drives the pointer and the aim.
#pragma once

#include "kit/Kit.h"

#include <vector>

namespace PlayerInput {

// What the keys do; each is held while any key bound to it is.
enum Action { Up, Down, Left, Right, Fire, Bomb, Options, ACTION_COUNT };
// What the pad's buttons do besides pushing and aiming; Press is the pointer's click.
enum PadAction { PadFire, PadBomb, PadOptions, PadPress, PAD_ACTION_COUNT };

// The mouse's buttons among the controls a key action may be bound to, beside the kit's keys.
constexpr int MOUSE_LEFT = 1000;
constexpr int MOUSE_RIGHT = 1001;

// Pointer pixels per tick with a stick pushed all the way or the D-pad held.
constexpr float POINTER_SPEED = 8.0f;
// How far from the ship's centre (the screen's) the stick puts the crosshair.
constexpr float AIM_DISTANCE = 150.0f;
// A stick nearer its rest than this gives nothing, a trigger below it is let go.
constexpr float DEAD_ZONE = 0.25f;

struct Bindings {
    std::vector<int> keys[ACTION_COUNT];    // kit keys, MOUSE_LEFT, MOUSE_RIGHT
    std::vector<int> pad[PAD_ACTION_COUNT]; // Kit::PadButton
};

// W A S D and the cursor keys, the mouse's buttons, Escape; the shoulders, Start and Back, A.
Bindings defaultBindings();
void setBindings(const Bindings& bindings);
const Bindings& bindings();

// Once before every tick of the tree: reads the pad and decides which device is in use. The
// pad's pointer stands still while the crosshair is shown (the left stick flies the ship then).
void tick(bool crosshairShown);
// Back to the start of a run: the mouse in use, the pointer at the top-left, aiming up.
void reset();

bool padInUse();
// True for the tick after the pad in use was pulled out.
bool padDropped();
// The pad as it was read at the last tick (disconnected before the first).
const Kit::PadState& pad();

// The menus' pointer and its button: the mouse's, or the pad's pointer and Press.
int pointerX();
int pointerY();
bool pointerDown();
// Where the crosshair goes: the mouse, or the stick's point around the screen's centre.
int aimX();
int aimY();

// Keys (and mouse buttons) bound to the action, and the pad's share of it: the left stick and
// D-pad for the pushes, the triggers and their buttons for fire and bomb, its options buttons.
bool keysHeld(Action action);
bool padHeld(Action action);
bool held(Action action);

} // namespace PlayerInput
