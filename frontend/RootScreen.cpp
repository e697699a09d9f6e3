// The root of the scene tree is the main menu: the program, the runner and the benchmarks all
// start at it.
#include "frontend/RootScreen.h"

#include "frontend/MainMenu.h"

SceneNode* makeRootScreen() {
    return new MainMenu();
}
