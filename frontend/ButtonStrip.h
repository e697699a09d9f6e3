// The strips of "data\gfx\btn_large.tga": the menu's idle and hover buttons, and the idle strip
// again as the options' slider track.
#pragma once

class Sprite;

constexpr int BUTTON_IDLE_STRIP_TOP = 0;
constexpr int BUTTON_HOVER_STRIP_TOP = 32;

// A shared copy of the cached picture, cut to the 30-pixel strip starting at row top and as wide
// as the whole picture.
void copyButtonStrip(Sprite& into, int top);
