// Where a line of text starts for each of the kit's three alignments, the same for both backends.
#pragma once

#include "kit/common/FontFace.h"

namespace TextLayout {

inline int rightAligned(const GlyphAtlas* atlas, const char* text, int rightX, int spacing) {
    return atlas == nullptr ? rightX : rightX - atlas->textWidth(text, spacing);
}

inline int centred(const GlyphAtlas* atlas, const char* text, int leftX, int rightX, int spacing) {
    const int width = atlas == nullptr ? 0 : atlas->textWidth(text, spacing);
    return leftX + (rightX - leftX - width) / 2;
}

} // namespace TextLayout
