// The root of the scene tree that the program and the headless runner both start with.
#pragma once

class SceneNode;

SceneNode* makeRootScreen();
