// The game's entry point on the SDL kit.
#include "app/Application.h"
#include "frontend/RootScreen.h"

int main(int, char**) {
    return runProgram(makeRootScreen);
}
