// Headless text: the real font loader measures the lines, and each draw is recorded with the
// left edge it starts at.
#include "kit/Kit.h"
#include "kit/common/FontFace.h"
#include "kit/common/TextLayout.h"
#include "kit/headless/HeadlessKit.h"
#include "kit/headless/HeadlessState.h"

namespace {
// Each draw is reduced to a left edge before it is recorded: drawRight and drawCentred have
// TextLayout work it out from the current atlas, then all three go through Impl::record. The atlas
// follows the pixel height, so setPixelHeight must come before the draws it is meant to affect.
constexpr int defaultPixelHeight = 14;
}

struct KitText::Impl {
    std::string path;
    // Comes from FontFace::shared and is not deleted with the KitText; while it is null, atlas
    // stays null too.
    FontFace* face = nullptr;
    const GlyphAtlas* atlas = nullptr;
    int pixelHeight = defaultPixelHeight;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    void record(const char* text, int x, int y, int spacing) const {
        // Zeroed, so graphic stays null, which marks a text call, and the args after spacing are
        // 0.
        HeadlessKit::DrawCall call{};
        call.op = HeadlessKit::Op::Text;
        call.picture = path;
        call.args[0] = static_cast<float>(x);
        call.args[1] = static_cast<float>(y);
        call.args[2] = static_cast<float>(spacing);
        for (int c = 0; c < 4; ++c)
            call.tint[c] = colour[c];
        call.blendMode = KitGraphic::BlendAlpha;
        call.text = text == nullptr ? "" : text;
        call.pixelHeight = pixelHeight;
        HeadlessState::state().pending.push_back(std::move(call));
    }
};

KitText::KitText(const char* fontPath) : impl(new Impl) {
    impl->path = fontPath == nullptr ? "" : fontPath;
    impl->face = FontFace::shared(impl->path);
    // Must follow the face lookup, because an atlas is picked only once face is set.
    setPixelHeight(defaultPixelHeight);
}

KitText::~KitText() {
    delete impl;
}

void KitText::setPixelHeight(int height) {
    impl->pixelHeight = height;
    if (impl->face != nullptr) impl->atlas = &impl->face->atlas(height);
}

void KitText::setColour(float r, float g, float b, float a) {
    impl->colour[0] = r;
    impl->colour[1] = g;
    impl->colour[2] = b;
    impl->colour[3] = a;
}

int KitText::lineHeight() const {
    // With no atlas the pixel height stands in, so a fresh object without a face reports 14.
    return impl->atlas == nullptr ? impl->pixelHeight : impl->atlas->lineHeight;
}

void KitText::drawLeft(const char* text, int x, int y, int spacing) {
    impl->record(text, x, y, spacing);
}

void KitText::drawRight(const char* text, int rightX, int y, int spacing) {
    impl->record(text, TextLayout::rightAligned(impl->atlas, text, rightX, spacing), y, spacing);
}

void KitText::drawCentred(const char* text, int leftX, int rightX, int y, int spacing) {
    impl->record(text, TextLayout::centred(impl->atlas, text, leftX, rightX, spacing), y, spacing);
}
