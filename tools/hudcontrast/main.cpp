// vortane-hud-contrast: how well the HUD panel's labels and numbers read over the game's own art.
// The autopilot plays on the SDL kit; at each shot the background and the fog's tint are set, and
// the frame is drawn three times (labels white, labels black, labels in their own colour), so the
// difference of the first two tells exactly which pixels the glyphs cover. It prints the contrast of
// the glyphs' median luminance against the panel's median, per shot and worst per background.
// Usage: vortane-hud-contrast [--shots N] [--keep DIR] [--seed N]; exits 1 when the worst is under 4.5:1.
#include "app/Application.h"
#include "audio/SoundManager.h"
#include "base/Random.h"
#include "frontend/RootScreen.h"
#include "game/Background.h"
#include "game/Fog.h"
#include "game/Game.h"
#include "game/Hud.h"
#include "kit/Kit.h"
#include "kit/common/ImageDecoder.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/demo/AutopilotInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double REQUIRED_CONTRAST = 4.5;
constexpr int BACKGROUNDS = 4;
constexpr int TICKS_BETWEEN_SHOTS = 90;
constexpr int GIVE_UP_TICKS = 60 * 300;
// The inside of the panel's outline.
constexpr int panelLeft = 18, panelTop = 498, panelRight = 202, panelBottom = 555;
// A pixel at least half covered by a glyph counts as the glyph's; one not touched at all as the panel's.
constexpr double glyphCoverage = 0.5;
constexpr int untouched = 2;

struct Options {
    int shots = 20;
    std::string keep;
    uint32_t seed = 3;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        const long number = std::strtol(argv[i + 1], &end, 10);
        const bool isNumber = end != argv[i + 1] && *end == '\0' && number >= 0;
        if (option == "--keep")
            options.keep = argv[i + 1];
        else if (option == "--shots" && isNumber && number > 0 && number <= 1000)
            options.shots = static_cast<int>(number);
        else if (option == "--seed" && isNumber)
            options.seed = static_cast<uint32_t>(number);
        else
            return false;
    }
    return argc % 2 == 1;
}

double linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const DecodedImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One fog tint per shot, from the faintest grey to the densest, stepping through the shades a wave
// may give it (opacity 0.5..0.99, each colour 0.8..0.99).
void tintFog(Fog& fog, int shot, int shots) {
    const float step = shots > 1 ? static_cast<float>(shot) / static_cast<float>(shots - 1) : 1.0f;
    const float opacity = 0.5f + 0.49f * step;
    auto shade = [shot](int bit) { return (shot >> bit & 1) != 0 ? 0.99f : 0.8f; };
    fog.picture.setColor(shade(0), shade(1), shade(2), opacity);
}

struct Measure {
    double glyphs = 0.0, panel = 0.0, contrast = 0.0;
    bool textShown = false;
};

class Camera {
  public:
    Camera(KitWindow& window, SceneNode& root, const fs::path& folder)
        : window(window), root(root), file((folder / "frame.png").string()) {}

    bool shoot(DecodedImage& image) {
        window.resetTransform();
        if (root.active) root.draw();
        root.drawChildren(false);
        window.presentFrame(false, true);
        return Kit::saveFrame(file.c_str()) && loadImageFile(file.c_str(), image);
    }

  private:
    KitWindow& window;
    SceneNode& root;
    std::string file;
};

// The frame in the labels' own colour is drawn last, so it is the one left in the camera's file.
Measure measure(Camera& camera, Hud& hud) {
    DecodedImage white, black, shown;
    hud.labelFont->setColour(1.0f, 1.0f, 1.0f, 1.0f);
    bool shot = camera.shoot(white);
    hud.labelFont->setColour(0.0f, 0.0f, 0.0f, 1.0f);
    shot = camera.shoot(black) && shot;
    hud.labelFont->setColour(HUD_LABEL_COLOUR.r, HUD_LABEL_COLOUR.g, HUD_LABEL_COLOUR.b, HUD_LABEL_COLOUR.a);
    shot = camera.shoot(shown) && shot;
    Measure result;
    if (!shot) return result;
    std::vector<double> glyphs, panel;
    double strongest = 0.0;
    for (int y = panelTop; y <= panelBottom; ++y)
        for (int x = panelLeft; x <= panelRight; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * white.width + x) * 4;
            const int difference = white.rgba[at + 1] - black.rgba[at + 1];
            const double coverage = difference / 255.0;
            strongest = std::max(strongest, coverage);
            if (coverage >= glyphCoverage)
                glyphs.push_back(luminance(shown, x, y));
            else if (difference <= untouched)
                panel.push_back(luminance(shown, x, y));
        }
    // Under a fade the glyphs never cover a pixel fully: no measure of the labels as played.
    result.textShown = strongest > 0.9 && !glyphs.empty() && !panel.empty();
    result.glyphs = median(glyphs);
    result.panel = median(panel);
    result.contrast =
        (std::max(result.glyphs, result.panel) + 0.05) / (std::min(result.glyphs, result.panel) + 0.05);
    return result;
}

int run(KitWindow& window, const Options& options, const fs::path& folder) {
    Application application;
    seedRandom(options.seed);
    window.resetTransform();
    Autopilot autopilot;
    AutopilotInput input(autopilot);
    Kit::setInputSource(&input);
    application.start(window, true, makeRootScreen);
    Camera camera(window, *application.root, folder);
    double worst[BACKGROUNDS] = {1e9, 1e9, 1e9, 1e9};
    int shot = 0;
    uint64_t nextShot = TICKS_BETWEEN_SHOTS;
    while (application.shouldContinue() && shot < options.shots && application.ticksRun < GIVE_UP_TICKS) {
        autopilot.decide(*application.root);
        application.runPass();
        auto* game = dynamic_cast<Game*>(application.root->find("game"));
        if (game == nullptr || !game->active || application.ticksRun < nextShot) continue;
        const int background = shot % BACKGROUNDS;
        game->background->chosen = background;
        tintFog(*game->fog, shot, options.shots);
        std::string keepAs;
        if (!options.keep.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "hud-%02d.png", shot + 1);
            keepAs = (fs::path(options.keep) / name).string();
        }
        const Measure m = measure(camera, *game->hud);
        if (!m.textShown) continue;
        if (!keepAs.empty())
            fs::copy_file(folder / "frame.png", keepAs, fs::copy_options::overwrite_existing);
        std::printf("shot %2d  background %d  glyphs %.3f  panel %.3f  contrast %5.2f:1\n", shot + 1,
                    background + 1, m.glyphs, m.panel, m.contrast);
        worst[background] = std::min(worst[background], m.contrast);
        ++shot;
        nextShot = application.ticksRun + TICKS_BETWEEN_SHOTS;
    }
    application.finish();
    Kit::setInputSource(nullptr);
    if (shot < options.shots) {
        std::fprintf(stderr, "vortane-hud-contrast: only %d of %d shots taken\n", shot, options.shots);
        return 1;
    }
    double overall = 1e9;
    for (int b = 0; b < BACKGROUNDS && b < options.shots; ++b) {
        std::printf("background %d  worst contrast %5.2f:1\n", b + 1, worst[b]);
        overall = std::min(overall, worst[b]);
    }
    std::printf("worst contrast %.2f:1 over %d shots (at least %.1f:1 wanted)\n", overall, shot,
                REQUIRED_CONTRAST);
    return overall >= REQUIRED_CONTRAST ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: vortane-hud-contrast [--shots N] [--keep DIR] [--seed N]\n");
        return 2;
    }
    std::error_code error;
    const fs::path folder =
        fs::temp_directory_path() / ("vortane-hud-contrast-" + std::to_string(Kit::milliseconds()));
    fs::create_directories(folder, error);
    if (!options.keep.empty()) fs::create_directories(options.keep, error);
    KitWindow* window = Kit::newWindow(1);
    if (window == nullptr) return 1;
    Kit::initPaths();
    if (!window->open(800, 600, -1, false, "Vortane HUD contrast")) {
        delete window;
        return 1;
    }
    const int status = run(*window, options, folder);
    SoundManager::releaseAll();
    delete window;
    fs::remove_all(folder, error);
    return status;
}
