// The one drawable picture type: a kit picture (owned or shared) plus the rectangle, zoom,
// rotation, mirroring, opacity and tint to draw it with.
#pragma once

#include <string>
#include <string_view>

class KitGraphic;

struct Bounds {
    float left, top, width, height;
};

class Sprite {
  public:
    Sprite() = default;
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    bool load(const std::string& file);
    void draw(int x, int y) const;
    void copyTo(Sprite& destination) const;
    void setSourceRect(int x, int y, int width, int height);
    void setColor(float r, float g, float b, float a);
    Bounds scaledBounds(float x, float y) const;
    void release();

    KitGraphic* graphic = nullptr;
    // Kept once for the whole program: a copy (every enemy holds a dozen of each sheet) costs
    // no allocation.
    std::string_view fileName;
    int srcX = 0;
    int srcY = 0;
    int srcHeight = 0;
    int srcWidth = 0;
    bool flipX = false;
    bool flipY = false;
    bool shared = false;
    float scale = 1.0f;
    float angle = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float alpha = 1.0f;
    bool tinted = false;
    float tintR = 1.0f;
    float tintG = 1.0f;
    float tintB = 1.0f;
    float tintA = 1.0f;
};
