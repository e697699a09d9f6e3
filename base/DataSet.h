// The game's data set in one table: every picture and sound the generator writes and the game reads,
// with the frame layout of each animation sheet. The build declares the generator's outputs from it.
#pragma once

namespace DataSet {

enum class Kind { picture, effect, music };

// An animation sheet: count frames of width x height, perRow to a row from the top-left corner.
struct Frames {
    int width = 0; // 0: a single picture, not cut into frames
    int height = 0;
    int count = 0;
    int perRow = 0;

    constexpr int left(int frame) const { return (frame % perRow) * width; }
    constexpr int top(int frame) const { return (frame / perRow) * height; }
    constexpr int sheetWidth() const { return width * perRow; }
    constexpr int sheetHeight() const { return height * ((count + perRow - 1) / perRow); }
};

struct File {
    const char* name = ""; // under data/gfx for pictures, data/sfx for sounds
    Kind kind = Kind::picture;
    Frames frames{};
};

constexpr const char* PICTURE_FOLDER = "data/gfx/";
constexpr const char* SOUND_FOLDER = "data/sfx/";

constexpr int ENEMY_KIND_COUNT = 9;
constexpr Frames ENEMY_FRAMES{64, 64, 12, 4};
constexpr Frames BONUS_FRAMES{64, 64, 19, 5};
constexpr Frames EXPLOSION_FRAMES{80, 80, 30, 5};

constexpr const char* MENU_MUSIC = "fired-up-complete.ogg";
constexpr const char* EVEN_WAVE_MUSIC = "race-car-complete.ogg";
constexpr const char* ODD_WAVE_MUSIC = "fullthrottle-complete.ogg";

// Pictures in the order the preview shows them, then the effects and the music.
constexpr File FILES[] = {
    {"player.tga"},
    {"program1.tga"},
    {"bullet.tga"},
    {"bulletv2.tga"},
    {"vortane.tga"},
    {"care.tga", Kind::picture, EXPLOSION_FRAMES},
    {"fog512.tga"},
    {"target.tga"},
    {"mouse.tga"},
    {"menuback.tga"},
    {"title.png"},
    {"btn_large.tga"},
    {"bluemarker.tga"},
    {"babybody.tga"},
    {"babyhead.tga"},
    {"enemy0.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy1.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy2.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy3.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy4.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy5.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy6.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy7.tga", Kind::picture, ENEMY_FRAMES},
    {"enemy8.tga", Kind::picture, ENEMY_FRAMES},
    {"bonus2.tga", Kind::picture, BONUS_FRAMES},
    {"bonus3.tga", Kind::picture, BONUS_FRAMES},
    {"bonus4.tga", Kind::picture, BONUS_FRAMES},
    {"bonus5.tga", Kind::picture, BONUS_FRAMES},
    {"bonus6.tga", Kind::picture, BONUS_FRAMES},
    {"backgrd1.tga"},
    {"backgrd2.tga"},
    {"backgrd3.tga"},
    {"backgrd4.tga"},
    {"shoot1.ogg", Kind::effect},
    {"shoot3.ogg", Kind::effect},
    {"bomb.ogg", Kind::effect},
    {"blip.ogg", Kind::effect},
    {"levelcleared.ogg", Kind::effect},
    {"hitbug.ogg", Kind::effect},
    {"explodebug.ogg", Kind::effect},
    {"bonus.ogg", Kind::effect},
    {"tutorial.ogg", Kind::effect},
    {"optionselected.ogg", Kind::effect},
    {MENU_MUSIC, Kind::music},
    {EVEN_WAVE_MUSIC, Kind::music},
    {ODD_WAVE_MUSIC, Kind::music},
};

constexpr const char* folderOf(const File& file) {
    return file.kind == Kind::picture ? PICTURE_FOLDER : SOUND_FOLDER;
}

constexpr int sheetsCutLike(const Frames& frames) {
    int count = 0;
    for (const File& file : FILES)
        count += file.frames.width == frames.width && file.frames.count == frames.count;
    return count;
}
static_assert(sheetsCutLike(ENEMY_FRAMES) == ENEMY_KIND_COUNT, "one sheet for each enemy kind");

} // namespace DataSet
