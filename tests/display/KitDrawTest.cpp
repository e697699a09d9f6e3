// The SDL kit on a real (virtual) display: known pictures drawn turned, zoomed, tinted, added,
// keyed and mirrored land on the canvas where the draw's arguments put them, the fade cover
// shows only in the presented picture, and the window letterboxes and maps the pointer.
#include "kit/Kit.h"
#include "kit/sdl/SdlTestAccess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Colour {
    int r, g, b, a;
};

constexpr Colour red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
constexpr Colour magenta{255, 0, 255, 255}, background{0, 0, 0, 255};

// A 32-bit top-down TGA of the given size, coloured by pixel position.
std::string writeTga(const std::string& name, int width, int height,
                     const std::function<Colour(int, int)>& at) {
    std::vector<uint8_t> bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int v : {width, height}) {
        bytes.push_back(static_cast<uint8_t>(v & 0xff));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    bytes.push_back(32);
    bytes.push_back(0x28);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour c = at(x, y);
            for (int v : {c.b, c.g, c.r, c.a})
                bytes.push_back(static_cast<uint8_t>(v));
        }
    const auto dir = std::filesystem::temp_directory_path() / ("kit-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Colour pixel(const SdlTestAccess::Picture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(const SdlTestAccess::Picture& picture, int x, int y, Colour want,
                                int slack = 2) {
    const Colour got = pixel(picture, x, y);
    if (std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack &&
        std::abs(got.b - want.b) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << "," << got.b << " not "
           << want.r << "," << want.g << "," << want.b;
}

// Where a point (x, y) of the unturned rectangle lands after a counter-clockwise turn by angle
// degrees and a zoom about the pivot (screen y points down).
std::pair<float, float> landing(float x, float y, float px, float py, float angle, float zoom) {
    const float a = angle * 3.14159265f / 180.0f;
    const float ox = (x - px) * zoom, oy = (y - py) * zoom;
    return {px + ox * std::cos(a) + oy * std::sin(a), py - ox * std::sin(a) + oy * std::cos(a)};
}

class KitDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = Kit::newWindow(1);
        ASSERT_NE(window, nullptr) << "the display tests need an X display";
        ASSERT_TRUE(window->open(800, 600, -1, true, "Vortane display test"));
        clearCanvas();
    }
    void TearDown() override { delete window; }

    void clearCanvas() {
        KitGraphic painter;
        painter.fillBox(0, 0, 800, 600, 0, 0, 0, 1);
    }

    KitWindow* window = nullptr;
};

const std::function<Colour(int, int)> redThenBlue = [](int x, int) { return x < 20 ? red : blue; };

TEST_F(KitDrawTest, TurnedAboutItsPivot) {
    KitGraphic picture;
    ASSERT_TRUE(picture.loadImage(writeTga("halves.tga", 40, 20, redThenBlue).c_str(), true, true));
    // 40 x 20 at (100, 100), pivot (10, 0): turned 90 degrees about (130, 110).
    picture.drawRegionEx(0, 0, 40, 20, 100, 100, 90.0f, 1.0f, 1.0f, false, false, 10.0f, 0.0f);
    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    for (const auto& [sx, sy, want] :
         {std::tuple{5.0f, 10.0f, red}, {15.0f, 3.0f, red}, {25.0f, 10.0f, blue}, {37.0f, 17.0f, blue}}) {
        const auto [x, y] = landing(100 + sx, 100 + sy, 130, 110, 90, 1);
        EXPECT_TRUE(near(canvas, static_cast<int>(x), static_cast<int>(y), want))
            << "source " << sx << "," << sy;
    }
    EXPECT_TRUE(near(canvas, 105, 110, background)); // where the unturned red half would have been
}

TEST_F(KitDrawTest, ZoomedAboutTheCentreAndMirrored) {
    KitGraphic picture;
    ASSERT_TRUE(picture.loadImage(writeTga("zoom.tga", 40, 20, redThenBlue).c_str(), true, true));
    picture.drawRegionEx(0, 0, 40, 20, 300, 100, 0.0f, 2.0f, 1.0f, false, false, 0,
                         0);                                 // 80 x 40 about (320, 110)
    picture.drawRegion(0, 0, 40, 20, 300, 300, true, false); // mirrored: blue then red
    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    EXPECT_TRUE(near(canvas, 281, 91, red));
    EXPECT_TRUE(near(canvas, 358, 128, blue));
    EXPECT_TRUE(near(canvas, 279, 110, background));
    EXPECT_TRUE(near(canvas, 320, 89, background));
    EXPECT_TRUE(near(canvas, 361, 110, background));
    EXPECT_TRUE(near(canvas, 302, 310, blue));
    EXPECT_TRUE(near(canvas, 337, 310, red));
}

TEST_F(KitDrawTest, TintAdditiveKeyAndAlpha) {
    KitGraphic solid;
    ASSERT_TRUE(
        solid.loadImage(writeTga("white.tga", 10, 10, [](int, int) { return white; }).c_str(), true, true));
    solid.setTint(1, 0, 0, 1);
    solid.drawRegion(0, 0, 10, 10, 10, 10, false, false);
    solid.drawRegion(0, 0, 10, 10, 30, 10, false, false); // the tint stays for later draws
    solid.setTint(0, 0.5f, 0, 1);
    solid.setBlendMode(KitGraphic::BlendAdditive);
    solid.drawRegion(0, 0, 10, 10, 30, 10, false, false); // added onto the red
    solid.setBlendMode(KitGraphic::BlendAlpha);
    solid.setTint(1, 1, 1, 1);
    solid.drawRegionEx(0, 0, 10, 10, 50, 10, 0, 1, 0.5f, false, false, 0, 0);    // half over black
    solid.drawRegionEx(0, 0, 10, 10, 70, 10, 0, 0.0f, 1.0f, false, false, 0, 0); // zoom 0: nothing
    solid.drawRegionEx(0, 0, 10, 10, 70, 10, 0, 1.0f, 0.0f, false, false, 0, 0); // alpha 0: nothing

    KitGraphic keyed;
    keyed.setKeyColour(true, 255, 0, 255);
    ASSERT_TRUE(keyed.loadImage(
        writeTga("keyed.tga", 10, 10, [](int x, int) { return x < 5 ? magenta : green; }).c_str(), true,
        true));
    keyed.drawRegion(0, 0, 10, 10, 90, 10, false, false);

    KitGraphic empty; // no picture: the rectangle is filled with the tint
    empty.setTint(0, 0, 1, 1);
    empty.drawRegion(0, 0, 10, 10, 110, 10, false, false);

    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    EXPECT_TRUE(near(canvas, 15, 15, red));
    EXPECT_TRUE(near(canvas, 35, 15, {255, 128, 0, 255}));
    EXPECT_TRUE(near(canvas, 55, 15, {128, 128, 128, 255}));
    EXPECT_TRUE(near(canvas, 75, 15, background));
    EXPECT_TRUE(near(canvas, 92, 15, background)); // the key colour is fully transparent
    EXPECT_TRUE(near(canvas, 97, 15, green));
    EXPECT_TRUE(near(canvas, 115, 15, blue));
}

TEST_F(KitDrawTest, FadeCoverOnlyInThePresentedPicture) {
    KitGraphic painter;
    painter.fillBox(0, 0, 800, 600, 0.8f, 0.8f, 0.8f, 1);
    window->setFadeLevel(0.5f);
    const SdlTestAccess::Picture shown = SdlTestAccess::readWindow();
    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    EXPECT_TRUE(near(shown, 400, 300, {102, 102, 102, 255}, 3));
    EXPECT_TRUE(near(canvas, 400, 300, {204, 204, 204, 255}));
    window->setFadeLevel(1.0f);
    EXPECT_TRUE(near(SdlTestAccess::readWindow(), 400, 300, {204, 204, 204, 255}));
}

// At the canvas's own size the window shows it pixel for pixel: one-pixel detail survives.
TEST_F(KitDrawTest, TheWindowAtTheCanvasSizeShowsItPixelForPixel) {
    KitGraphic checks;
    ASSERT_TRUE(checks.loadImage(
        writeTga("checks.tga", 64, 64, [](int x, int y) { return (x + y) % 2 == 0 ? white : red; }).c_str(),
        true, true));
    for (int y = 0; y < 600; y += 64)
        for (int x = 0; x < 800; x += 64)
            checks.drawRegion(0, 0, 64, 64, x, y, false, false);
    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    const SdlTestAccess::Picture shown = SdlTestAccess::readWindow();
    ASSERT_EQ(shown.width, 800);
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const Colour a = pixel(canvas, x, y), b = pixel(shown, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(KitDrawTest, CanvasSurvivesPresenting) {
    KitGraphic painter;
    painter.fillBox(10, 10, 20, 20, 0, 1, 0, 1);
    window->presentFrame(false, true);
    window->presentFrame(false, true);
    EXPECT_TRUE(near(SdlTestAccess::readCanvas(), 15, 15, green));
}

TEST_F(KitDrawTest, TextDrawsInItsColourWithinItsMeasure) {
    KitText text("/usr/share/fonts/truetype/play/Play-Regular.ttf");
    text.setPixelHeight(40);
    text.setColour(0, 1, 0, 1);
    text.drawLeft("HH", 100, 100, 0);
    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    int lit = 0, outside = 0;
    for (int y = 90; y < 100 + text.lineHeight() + 10; ++y)
        for (int x = 90; x < 200; ++x) {
            const Colour c = pixel(canvas, x, y);
            if (c.g > 128 && c.r < 30) (x >= 100 && y >= 100 ? ++lit : ++outside);
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}

// Pictures share large textures: each keeps its own smoothing, a smoothed one samples its own edge
// and never its neighbour's pixels, and a change of smoothing after the first draw still takes.
TEST_F(KitDrawTest, SmoothingStaysWithEachPictureInTheSharedTextures) {
    const std::function<Colour(int, int)> halves = [](int x, int) { return x == 0 ? red : blue; };
    KitGraphic smooth, sharp, neighbour;
    smooth.setSmoothing(true);
    ASSERT_TRUE(smooth.loadImage(writeTga("smooth.tga", 2, 1, halves).c_str(), true, true));
    neighbour.setSmoothing(true);
    ASSERT_TRUE(
        neighbour.loadImage(writeTga("green.tga", 2, 1, [](int, int) { return green; }).c_str(), true, true));
    ASSERT_TRUE(sharp.loadImage(writeTga("sharp.tga", 2, 1, halves).c_str(), true, true));
    // Each 2 x 1 picture zoomed 40 times about its centre: 80 x 40 with its left edge at x - 39.
    smooth.drawRegionEx(0, 0, 2, 1, 100, 100, 0, 40, 1, false, false, 0, 0);
    sharp.drawRegionEx(0, 0, 2, 1, 300, 100, 0, 40, 1, false, false, 0, 0);
    const SdlTestAccess::Picture canvas = SdlTestAccess::readCanvas();
    const Colour middle = pixel(canvas, 101, 100);
    EXPECT_TRUE(middle.r > 60 && middle.b > 60) << "smoothed middle " << middle.r << "," << middle.b;
    EXPECT_TRUE(near(canvas, 62, 100, red));   // its left edge: its own red, no border of another
    EXPECT_TRUE(near(canvas, 140, 100, blue)); // its right edge: the green picture beside it stays out
    EXPECT_TRUE(near(canvas, 299, 100, red));
    EXPECT_TRUE(near(canvas, 302, 100, blue));

    sharp.setSmoothing(true);
    sharp.drawRegionEx(0, 0, 2, 1, 500, 100, 0, 40, 1, false, false, 0, 0);
    const Colour later = pixel(SdlTestAccess::readCanvas(), 501, 100);
    EXPECT_TRUE(later.r > 60 && later.b > 60) << "smoothed later " << later.r << "," << later.b;
}

// A pass that queues exactly the draws of the frame shown, at the same fade level, is not drawn
// again: a half-covering box drawn twice would darken the canvas further.
TEST_F(KitDrawTest, APassRepeatingTheShownFrameIsNotDrawnAgain) {
    struct Case {
        const char* what;
        std::function<void(KitWindow&, KitGraphic&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [](KitWindow&, KitGraphic&) {}, false},
        {"the fade level", [](KitWindow& w, KitGraphic&) { w.setFadeLevel(0.5f); }, true},
        {"the box's colour", [](KitWindow&, KitGraphic& g) { g.setBlendMode(0); }, true},
        {"the window switched", [](KitWindow& w, KitGraphic&) { w.setFullScreen(false); }, true},
    };
    for (const Case& c : cases) {
        clearCanvas();
        window->setFadeLevel(1.0f);
        window->presentFrame(false, true);
        KitGraphic box;
        box.fillBox(10, 10, 20, 20, 1, 1, 1, 0.5f);
        window->presentFrame(false, true);
        c.change(*window, box);
        box.fillBox(10, 10, 20, 20, 1, 1, 1, 0.5f);
        window->presentFrame(false, true);
        const Colour got = pixel(SdlTestAccess::readCanvas(), 15, 15);
        EXPECT_EQ(got.r > 160, c.drawn) << "changed: " << c.what << ", canvas " << got.r;
    }
}

TEST_F(KitDrawTest, PresentingIsPacedWithoutVsync) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        window->presentFrame(false, true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 30.0 / 75); // at most about the display's rate, never as fast as it can
}

// A terminal closed under the game (SIGHUP) ends it as cleanly as SIGTERM and SIGINT do: the
// window reports closing, and the main loop ends the program its usual way.
TEST_F(KitDrawTest, HangUpTerminateAndInterruptCloseTheWindow) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        ASSERT_TRUE(window->open(800, 600, -1, true, "Vortane display test"));
        ASSERT_FALSE(window->isClosing()) << strsignal(signal);
        ASSERT_EQ(::raise(signal), 0);
        window->presentFrame(false, true);
        EXPECT_TRUE(window->isClosing()) << strsignal(signal);
    }
}

TEST(KitHangUp, AGameStartedUnderNohupKeepsIgnoringIt) {
    ::signal(SIGHUP, SIG_IGN);
    KitWindow* window = Kit::newWindow(1);
    ASSERT_NE(window, nullptr) << "the display tests need an X display";
    EXPECT_EQ(::signal(SIGHUP, SIG_DFL), SIG_IGN);
    delete window;
}

// --- the window's size: letterbox and pointer ---

struct WindowCase {
    int width, height;
    int boxX, boxY, boxW, boxH; // where the canvas lands
};

// A display of its own, large enough for every size and without a window manager, so the
// window takes exactly the size asked for.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        const char* old = std::getenv("DISPLAY");
        previous = old == nullptr ? "" : old;
        // Several test processes start their servers at once and race for display numbers, so
        // a server that lost the race is started again.
        for (int attempt = 0; attempt < 5 && !start(); ++attempt)
            stop();
    }
    ~PrivateDisplay() {
        stop();
        ::setenv("DISPLAY", previous.c_str(), 1);
    }

  private:
    // Xvfb picks a free display number itself and tells it through the pipe once it listens.
    bool start() {
        int ends[2];
        if (::pipe(ends) != 0) return false;
        server = ::fork();
        if (server == 0) {
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2048x1536x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        std::string number;
        char c = 0;
        for (;;) {
            const ssize_t got = ::read(ends[0], &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || c == '\n') break;
            number += c;
        }
        ::close(ends[0]);
        if (server < 0 || number.empty()) return false;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    void stop() {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        server = -1;
    }

    std::string previous;
    pid_t server = -1;
};

class KitWindowSizeTest : public KitDrawTest, public ::testing::WithParamInterface<WindowCase> {
  protected:
    PrivateDisplay display; // made before the fixture opens its window
};

TEST_P(KitWindowSizeTest, LetterboxAndPointer) {
    const WindowCase c = GetParam();
    ASSERT_TRUE(SdlTestAccess::resizeWindow(c.width, c.height))
        << "window manager refused " << c.width << "x" << c.height;
    KitGraphic painter;
    painter.fillBox(0, 0, 800, 600, 1, 1, 1, 1);
    painter.fillBox(0, 0, 8, 6, 1, 0, 0, 1);
    const SdlTestAccess::Picture shown = SdlTestAccess::readWindow();
    ASSERT_EQ(shown.width, c.width);
    EXPECT_TRUE(near(shown, c.boxX + 2, c.boxY + 2, red));
    EXPECT_TRUE(near(shown, c.boxX + c.boxW - 2, c.boxY + c.boxH - 2, white));
    if (c.boxX > 0) {
        EXPECT_TRUE(near(shown, c.boxX - 2, c.height / 2, background));
    }
    if (c.boxY > 0) {
        EXPECT_TRUE(near(shown, c.width / 2, c.boxY - 2, background));
    }

    SdlTestAccess::movePointer(c.boxX + c.boxW / 2, c.boxY + c.boxH / 4);
    EXPECT_EQ(Kit::mouseX(), 400);
    EXPECT_EQ(Kit::mouseY(), 150);
    SdlTestAccess::movePointer(0, 0); // in a black bar, or the corner itself
    EXPECT_EQ(Kit::mouseX(), 0);
    EXPECT_EQ(Kit::mouseY(), 0);
    SdlTestAccess::movePointer(c.width - 1, c.height - 1);
    EXPECT_EQ(Kit::mouseX(), 799);
    EXPECT_EQ(Kit::mouseY(), 599);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitWindowSizeTest,
                         ::testing::Values(WindowCase{800, 600, 0, 0, 800, 600},
                                           WindowCase{1024, 768, 0, 0, 1024, 768},
                                           WindowCase{1920, 1080, 240, 0, 1440, 1080},
                                           WindowCase{600, 1000, 0, 275, 600, 450}));

} // namespace
