// The virtual pad: SDL maps a virtual joystick of the controller type button for button and
// axis for axis onto its game controller layout.
#include "kit/sdl/SdlVirtualPad.h"

#include "kit/Kit.h"
#include "kit/sdl/SdlPad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Feeds made-up controller input into SDL through a virtual joystick. attach() opens the joystick
// and files it by instance id in one map; the other calls look it up there and do nothing for an
// id that is not listed. Each successful attach() holds the controller subsystem until the
// matching detach(). This table is indexed by Axis, so its order must stay that of the enum.
constexpr SDL_GameControllerAxis sdlAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// The joysticks opened to set their state, by instance id.
std::map<int, SDL_Joystick*>& opened() {
    static std::map<int, SDL_Joystick*> joysticks;
    return joysticks;
}

SDL_Joystick* joystick(int pad) {
    const auto found = opened().find(pad);
    return found != opened().end() ? found->second : nullptr;
}

} // namespace

int SdlVirtualPad::attach() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* stick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    if (stick == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return -1;
    }
    // The instance id stays with the joystick, while device indexes shift as pads come and go.
    const int id = SDL_JoystickInstanceID(stick);
    opened()[id] = stick;
    // A released trigger is -32768, so an axis left at 0 would read as half pulled.
    setAxis(id, LeftTrigger, 0.0f);
    setAxis(id, RightTrigger, 0.0f);
    return id;
}

void SdlVirtualPad::detach(int pad) {
    SDL_Joystick* stick = joystick(pad);
    if (stick == nullptr) return;
    SDL_JoystickClose(stick);
    opened().erase(pad);
    // Detaching takes a device index, which has to be found again from the id.
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
        if (SDL_JoystickGetDeviceInstanceID(device) == pad) SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlVirtualPad::setButton(int pad, int button, bool down) {
    SDL_Joystick* stick = joystick(pad);
    // The range check comes before buttonOf(), which therefore gets only kit buttons.
    if (stick == nullptr || button < 0 || button >= Kit::PAD_BUTTON_COUNT) return;
    SDL_JoystickSetVirtualButton(stick, SdlPad::buttonOf(button), down ? SDL_PRESSED : SDL_RELEASED);
}

// The controller layer reads a trigger's whole joystick range, -32768 to 32767, as 0 to 1.
void SdlVirtualPad::setAxis(int pad, Axis axis, float value) {
    SDL_Joystick* stick = joystick(pad);
    if (stick == nullptr) return;
    const bool trigger = axis == LeftTrigger || axis == RightTrigger;
    // A trigger's 0 gives -32768 and its 1 gives 32767; a stick's -1 gives -32767. Clamping first
    // keeps the result within Sint16.
    const float scaled = trigger ? std::clamp(value, 0.0f, 1.0f) * 65535.0f - 32768.0f
                                 : std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    SDL_JoystickSetVirtualAxis(stick, sdlAxes[axis], static_cast<Sint16>(std::lround(scaled)));
}
