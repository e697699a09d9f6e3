// One row of the tutorial: the box's message and the enemies of that wave.
#pragma once

#include <string>

struct TutorialLevel {
    std::string text;
    int enemyKind; // shown beside the text in the box; -1 for none
    int normalCount;
    int eaterCount;
};
