// Program-wide settings and services every screen uses: the window, full screen, the quit
// request, the mouse-pointer overlay and the two blocking screen fades.
#pragma once

class KitWindow;
class SceneNode;

extern KitWindow* gameWindow;
extern bool fullScreen;
extern bool quitRequested;
// Updated and drawn once per frame on top of the scene; not part of the tree.
extern SceneNode* currentPointer;

void setFullScreen(bool on);
// Blocking fades of the frame already on screen: they present frames but run no ticks.
void fadeScreenIn();
void fadeScreenOut();
