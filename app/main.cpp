// The game's entry point on the SDL kit.
#include "app/Application.h"
#include "scene/SceneNode.h"

int main(int, char**) {
    return runProgram([] { return new SceneNode(); });
}
