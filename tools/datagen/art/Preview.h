// The contact sheet for people: every picture and every sheet frame on a checkerboard.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

struct PreviewEntry {
    const Picture* picture;
    int frameWidth; // 0: the picture is shown whole
    int frameHeight;
    int frameCount;
};

Picture contactSheet(const std::vector<PreviewEntry>& entries);
