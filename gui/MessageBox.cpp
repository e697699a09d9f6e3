// The tutorial's message box and its line splitting.
#include "gui/MessageBox.h"

#include "gui/DrawRect.h"
#include "gui/GameFont.h"
#include "kit/Kit.h"

namespace {

constexpr char lineFeed = '\n';
constexpr int boxLeft = 200, boxTop = 150, boxRight = 600, boxBottom = 450;
constexpr int boxWidth = boxRight - boxLeft, boxHeight = boxBottom - boxTop;
constexpr int textLeft = 210;
constexpr int lineGap = 5;
constexpr int pictureTop = 370;

std::vector<std::size_t> separatorPositions(const std::string& text) {
    std::vector<std::size_t> positions;
    // The search resumes one character past each separator, so the second of two adjacent
    // line feeds opens the next piece instead of separating.
    for (std::size_t p = text.find(lineFeed); p != std::string::npos; p = text.find(lineFeed, p + 2))
        positions.push_back(p);
    return positions;
}

void addPiece(std::vector<std::string>& lines, const std::string& text, std::size_t from, std::size_t to) {
    if (from < to && from < text.size()) lines.push_back(text.substr(from, to - from));
}

} // namespace

std::vector<std::string> splitMessageLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A text without a line feed is one line; a leading line feed gives an empty first piece,
    // which is dropped like every empty piece.
    for (const std::size_t separator : separatorPositions(text)) {
        addPiece(lines, text, start, separator);
        start = separator + 1;
    }
    addPiece(lines, text, start, text.size());
    return lines;
}

MessageBox::MessageBox(const std::string& message, std::unique_ptr<AnimatedPicture> shown)
    : text(message), font(std::make_unique<KitText>(Kit::dataPath(GAME_FONT_FILE))), panel(Kit::newGraphic()),
      picture(std::move(shown)) {}

MessageBox::~MessageBox() = default;

void MessageBox::updateContent() {
    if (picture) picture->animate();
}

void MessageBox::onClose() {
    picture.reset();
}

void MessageBox::drawContent() {
    drawRectOutline(*panel, boxLeft, boxTop, boxRight, boxBottom, 1.0f, 0.0f, 0.0f);
    panel->fillBox(boxLeft, boxTop, boxRight, boxBottom, 1.0f, 0.0f, 0.0f, 0.5f);
    const std::vector<std::string> lines = splitMessageLines(text);
    const int step = font->lineHeight() + lineGap;
    // The block of lines is centred in the box; each line lands on the truncated position.
    float lineTop = static_cast<float>(boxHeight - static_cast<int>(lines.size()) * step) * 0.5f + boxTop;
    for (const std::string& line : lines) {
        font->drawLeft(line.c_str(), textLeft, static_cast<int>(lineTop), 0);
        lineTop += static_cast<float>(step);
    }
    if (picture) picture->drawFrameAt(boxLeft - (picture->frameWidth() - boxWidth) / 2, pictureTop);
}
