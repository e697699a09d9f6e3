// Every file the generator writes, as paths under the stage directory: the data set's table and the
// few files beside it. The build reads this list, through a small program of its own, as the outputs.
#pragma once

#include "base/DataSet.h"

#include <cstdio>
#include <initializer_list>

constexpr const char* PREVIEW_FILE = "data-preview.png";
constexpr const char* PHRASES_FILE = "violentphrases.txt";
constexpr const char* FONT_FILE = "data/gfx/fonts/Adventure Subtitles.ttf";
constexpr const char* FONT_LICENCE_FILE = "data/gfx/fonts/OFL.txt";

// One path a line.
inline void listOutputs() {
    for (const DataSet::File& file : DataSet::FILES)
        std::printf("%s%s\n", DataSet::folderOf(file), file.name);
    for (const char* other : {PREVIEW_FILE, PHRASES_FILE, FONT_FILE, FONT_LICENCE_FILE})
        std::printf("%s\n", other);
}
