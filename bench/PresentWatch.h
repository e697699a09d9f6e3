// For the benchmarks on the real kit: notes the moment each frame goes out. The kit presents
// through SDL's renderer; a program that includes this header stands in front of that one call
// and hands it on. Include it in exactly one file of a program.
#pragma once

#include <SDL.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>

namespace PresentWatch {

inline int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline int64_t firstPresentNs = 0;
inline int64_t presentStartNs = 0; // when the last present was called: the frame's draws were in
inline int64_t lastPresentNs = 0;  // when it returned: the frame's pixels were out
inline uint64_t presents = 0;

} // namespace PresentWatch

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    PresentWatch::presentStartNs = PresentWatch::nowNs();
    present(renderer);
    PresentWatch::lastPresentNs = PresentWatch::nowNs();
    if (PresentWatch::firstPresentNs == 0) PresentWatch::firstPresentNs = PresentWatch::lastPresentNs;
    ++PresentWatch::presents;
}
