// Hot-plug and the pad's state. The first controller connected plays until it is removed; then
// the next one still connected takes over.
#include "kit/sdl/SdlPad.h"

#include "kit/Kit.h"

namespace {

// Holds one open controller handle for the whole file: handle() swaps it as devices come and go,
// and Kit::pad() reads sticks, triggers and buttons from it afresh at each call. start() has to
// bring up SDL's controller layer before a device can be opened, and stop() closes the handle
// before that layer shuts down.
constexpr float axisScale = 32767.0f;

SDL_GameController* playing = nullptr;

// Indexed by the Kit::PadButton value, so the order here must follow that enum.
constexpr SDL_GameControllerButton sdlButtons[Kit::PAD_BUTTON_COUNT] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// SDL's axes run from -32768 to 32767, so full left gives about -1.00003 and is cut to -1; full
// right gives exactly 1.
float axis(SDL_GameControllerAxis which) {
    const float value = static_cast<float>(SDL_GameControllerGetAxis(playing, which)) / axisScale;
    return value < -1.0f ? -1.0f : value;
}

void openFirstConnected() {
    for (int device = 0; device < SDL_NumJoysticks() && playing == nullptr; ++device)
        if (SDL_IsGameController(device)) playing = SDL_GameControllerOpen(device);
}

void closePlaying() {
    if (playing != nullptr) SDL_GameControllerClose(playing);
    playing = nullptr;
}

// SDL gives no device the instance id -1, so with nothing open a removal event matches nothing.
SDL_JoystickID playingId() {
    return playing != nullptr ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(playing)) : -1;
}

} // namespace

SDL_GameControllerButton SdlPad::buttonOf(int button) {
    return sdlButtons[button];
}

void SdlPad::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    openFirstConnected();
}

void SdlPad::stop() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    closePlaying();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPad::handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && playing == nullptr) {
        // Here which is a device index, as opening needs; in a removal event it is an instance id,
        // hence the comparison with playingId().
        playing = SDL_GameControllerOpen(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == playingId()) {
        // Closing also nulls the pointer, without which the search in openFirstConnected() would
        // end at once.
        closePlaying();
        openFirstConnected();
    }
}

Kit::PadState Kit::pad() {
    Kit::PadState state;
    if (Kit::inputSource() != nullptr || playing == nullptr || !SDL_GameControllerGetAttached(playing))
        return state;
    state.connected = true;
    state.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    state.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
    state.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    state.rightY = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    state.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    for (int button = 0; button < Kit::PAD_BUTTON_COUNT; ++button)
        state.buttons[button] = SDL_GameControllerGetButton(playing, SdlPad::buttonOf(button)) != 0;
    return state;
}
