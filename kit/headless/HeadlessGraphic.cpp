// Headless pictures: decoded by the real loaders so their sizes are true, and every draw is
// written to the frame's record instead of a screen.
#include "kit/Kit.h"
#include "kit/common/ImageDecoder.h"
#include "kit/headless/HeadlessKit.h"
#include "kit/headless/HeadlessState.h"

#include <initializer_list>

// Each draw method packs its arguments into a float list and hands it to record, which adds the
// path, tint and blend mode held in Impl and appends the call to the pending list shared through
// HeadlessState. These values are copied when the draw is made, so a later setTint, setBlendMode
// or loadImage leaves calls already recorded as they were. loadImage keeps only the path and the
// size of what it decodes.
struct KitGraphic::Impl {
    std::string path;
    int width = 0, height = 0;
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int blendMode = KitGraphic::BlendAlpha;
};

namespace {

// The list may hold at most 13 values, the length of DrawCall::args, in the order documented there
// for the op; RegionEx fills all 13, while Region uses 8 and leaves the rest zero.
void record(const KitGraphic& graphic, HeadlessKit::Op op, std::initializer_list<float> args) {
    HeadlessKit::DrawCall call{};
    call.op = op;
    // Identifies the graphic without owning it: the pointer is valid only while the graphic lives,
    // but the copied path stays readable after that.
    call.graphic = &graphic;
    call.picture = graphic.impl->path;
    int i = 0;
    for (float a : args)
        call.args[i++] = a;
    for (int c = 0; c < 4; ++c)
        call.tint[c] = graphic.impl->tint[c];
    call.blendMode = graphic.impl->blendMode;
    HeadlessState::state().pending.push_back(std::move(call));
}

float flag(bool on) {
    return on ? 1.0f : 0.0f;
}

} // namespace

KitGraphic::KitGraphic() : impl(new Impl) {}

KitGraphic::~KitGraphic() {
    delete impl;
}

// The key colour only changes pixels, which the headless backend does not keep.
void KitGraphic::setKeyColour(bool, uint8_t, uint8_t, uint8_t) {}

bool KitGraphic::loadImage(const char* path, bool, bool) {
    DecodedImage image;
    const bool ok = loadImageFile(path, image);
    // Stored even when loading fails, so later draws still name the picture; a std::string cannot
    // be built from null.
    impl->path = path == nullptr ? "" : path;
    impl->width = image.width;
    impl->height = image.height;
    return ok;
}

float KitGraphic::width() const {
    return static_cast<float>(impl->width);
}

float KitGraphic::height() const {
    return static_cast<float>(impl->height);
}

void KitGraphic::setSmoothing(bool) {}

void KitGraphic::setBlendMode(int mode) {
    impl->blendMode = mode;
}

void KitGraphic::setTint(float r, float g, float b, float a) {
    impl->tint[0] = r;
    impl->tint[1] = g;
    impl->tint[2] = b;
    impl->tint[3] = a;
}

void KitGraphic::drawRegion(float sx1, float sy1, float sx2, float sy2, int dx, int dy, bool mirrorX,
                            bool mirrorY) {
    record(
        *this, HeadlessKit::Op::Region,
        {sx1, sy1, sx2, sy2, static_cast<float>(dx), static_cast<float>(dy), flag(mirrorX), flag(mirrorY)});
}

void KitGraphic::drawRegionEx(float sx1, float sy1, float sx2, float sy2, int dx, int dy, float angle,
                              float zoom, float alpha, bool mirrorX, bool mirrorY, float pivotX,
                              float pivotY) {
    // Written as a negated comparison so that a NaN alpha is dropped too; a negative zoom is still
    // recorded.
    if (zoom == 0.0f || !(alpha > 0.0f)) return; // the kit draws nothing for these
    record(*this, HeadlessKit::Op::RegionEx,
           {sx1, sy1, sx2, sy2, static_cast<float>(dx), static_cast<float>(dy), angle, zoom, alpha,
            flag(mirrorX), flag(mirrorY), pivotX, pivotY});
}

void KitGraphic::fillBox(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    // The box's colour goes into args 4 to 7, apart from the graphic's tint, which record stores
    // as well.
    record(*this, HeadlessKit::Op::FillBox, {x1, y1, x2, y2, r, g, b, a});
}

void KitGraphic::strokeLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    record(*this, HeadlessKit::Op::StrokeLine, {x1, y1, x2, y2, r, g, b, a});
}

KitGraphic* Kit::newGraphic() {
    return new KitGraphic();
}
