// The one TrueType font every screen makes its text objects from.
#pragma once

constexpr const char* GAME_FONT_FILE = "data\\gfx\\fonts\\Adventure Subtitles.ttf";
