// Frames per second of the game's heaviest kind of frame (two full-screen tiled layers, one at
// half opacity; 1,000 turned and tinted 64 x 64 sprites from 10 pictures; 40 lines of text),
// drawn through the kit and with plain SDL_Renderer calls (straight into the window, and keeping
// the frame in a canvas copied to the window as the kit does), alternating in one run. The first
// sprite moves every frame, so no frame repeats the one before. Run it on a display
// (tools/virtual-display.sh gives one).
// usage: bench_sdl_draw [--only kit|plain --sprites N --frames N --size N]: with --only, just that
// many frames of sprites alone one way, drawn N pixels wide, for an instruction count under
// callgrind (small sprites leave out the cost of their pixels, which is the same either way).
#include "kit/Kit.h"
#include "kit/common/FontFace.h"
#include "kit/common/ImageDecoder.h"
#include "kit/sdl/SdlTestAccess.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// At 800 x 600 a layer takes 4 columns and 3 rows of these tiles, 12 draws, the last column and
// row running past the edges.
constexpr int tile = 256;
constexpr int spriteCount = 1000;
constexpr int pictureCount = 10;
constexpr int spriteSize = 64;
constexpr int lineCount = 40;
constexpr int framesPerRound = 60;
constexpr int rounds = 6;
const char* fontFile = "/usr/share/fonts/truetype/play/Play-Regular.ttf";

struct Sprite {
    int picture, x, y;
    float angle, r, g, b;
};

// What one frame holds: everything, or (for counting instructions) the sprites alone.
struct Content {
    int sprites = spriteCount;
    bool backgroundAndText = true;
    float size = spriteSize; // drawn width and height
};

// The first sprite's place in this frame: one pixel further right each frame, eight steps over.
int spriteX(const Sprite& s, std::size_t index, int frame) {
    // In frame 7 the sprite stands 7 pixels to the right and in frame 8 it is back at s.x, so it
    // never wanders off. Both scenes call this, so they draw it in the same place for the same
    // frame number.
    constexpr int steps = 8;
    return index == 0 ? s.x + frame % steps : s.x;
}

std::filesystem::path workDir() {
    // The process id keeps two runs at once apart and makes every call within one run name the
    // same directory, which is how main finds it again to delete it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench-sdl-draw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A 32-bit top-down TGA: soft glowing discs for the sprites, a textured square for the tiles.
std::string writePicture(const std::string& name, int size, int seed, bool disc) {
    std::vector<uint8_t> bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Width, then height, each as two bytes with the low one first: 256 is stored as 0 and 1.
    for (int v : {size, size}) {
        bytes.push_back(static_cast<uint8_t>(v & 0xff));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    bytes.push_back(32);
    bytes.push_back(0x28);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x - size / 2.0f) / (size / 2.0f), dy = (y - size / 2.0f) / (size / 2.0f);
            // Falls from 1 at the centre to 0 at the inscribed circle; the corners would go
            // negative, down to about -0.41, and are held at 0. In a 64-pixel disc the pixel at x
            // 48, y 32 has dx 0.5 and dy 0 and gets alpha 127.
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            bytes.push_back(static_cast<uint8_t>((x * 3 + seed * 40) & 0xff));
            bytes.push_back(static_cast<uint8_t>((y * 5 + seed * 70) & 0xff));
            bytes.push_back(static_cast<uint8_t>(((x ^ y) + seed * 20) & 0xff));
            bytes.push_back(disc ? static_cast<uint8_t>(fall * 255) : 255);
        }
    const std::string path = (workDir() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<Sprite> makeSprites() {
    // The seed is fixed and the standard lays down this generator's output, so separate runs draw
    // the same sprites and can be compared.
    std::mt19937 random(42);
    std::vector<Sprite> sprites;
    // The braces evaluate the draws from left to right, which parentheses would not promise. Each
    // remainder is cast to int before 10 is taken off, since unsigned arithmetic would wrap below
    // zero. Places run from -10 to 749 across and -10 to 549 down, so sprites can hang over an
    // edge.
    for (int i = 0; i < spriteCount; ++i)
        sprites.push_back(Sprite{static_cast<int>(random() % pictureCount),
                                 static_cast<int>(random() % 760) - 10, static_cast<int>(random() % 560) - 10,
                                 static_cast<float>(random() % 360), 0.5f + (random() % 50) / 100.0f,
                                 0.5f + (random() % 50) / 100.0f, 1.0f});
    return sprites;
}

std::vector<std::string> makeLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < lineCount; ++i)
        lines.push_back("Wave " + std::to_string(i) + " - Score 001234500 - Lives 3");
    return lines;
}

// The data both scenes draw from. The sprites and lines fill themselves; main has to add pictures
// and tilePath before a KitScene or PlainScene is built, as their constructors load those files.
// Both keep a reference, so this must outlive them.
struct Scene {
    std::vector<std::string> pictures;
    std::string tilePath;
    std::vector<Sprite> sprites = makeSprites();
    std::vector<std::string> lines = makeLines();
};

// --- through the kit ---

class KitScene {
  public:
    explicit KitScene(const Scene& s) : scene(s), text(fontFile) {
        background.loadImage(scene.tilePath.c_str(), true, true);
        for (int i = 0; i < pictureCount; ++i) {
            pictures.emplace_back(std::make_unique<KitGraphic>());
            pictures.back()->loadImage(scene.pictures[static_cast<std::size_t>(i)].c_str(), true, true);
        }
    }

    void draw(KitWindow& window, int frame, Content content = {}) {
        for (int layer = 0; layer < 2 && content.backgroundAndText; ++layer)
            for (int y = 0; y < 600; y += tile)
                for (int x = 0; x < 800; x += tile)
                    background.drawRegionEx(0, 0, tile, tile, x, y, 0, 1, layer == 0 ? 1.0f : 0.5f, false,
                                            false, 0, 0);
        for (std::size_t i = 0; i < static_cast<std::size_t>(content.sprites); ++i) {
            const Sprite& s = scene.sprites[i];
            KitGraphic& g = *pictures[static_cast<std::size_t>(s.picture)];
            // The tint is set on the picture, and a thousand sprites share ten pictures, so it is
            // set again before each draw.
            g.setTint(s.r, s.g, s.b, 1);
            g.drawRegionEx(0, 0, spriteSize, spriteSize, spriteX(s, i, frame), s.y, s.angle,
                           content.size / spriteSize, 1, false, false, 0, 0);
        }
        for (int i = 0; i < lineCount && content.backgroundAndText; ++i)
            text.drawLeft(scene.lines[static_cast<std::size_t>(i)].c_str(), 10, i * 15, 0);
        window.presentFrame(false, true);
    }

  private:
    const Scene& scene;
    KitGraphic background;
    std::vector<std::unique_ptr<KitGraphic>> pictures;
    KitText text;
};

// --- the same with plain SDL_Renderer calls ---

SDL_Texture* upload(SDL_Renderer* renderer, const std::string& path) {
    DecodedImage image;
    loadImageFile(path.c_str(), image);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Owns its SDL textures through raw handles and borrows the renderer and the glyph atlas. It has
// to be destroyed while the renderer still exists, and a copy would destroy the same textures
// twice.
class PlainScene {
  public:
    PlainScene(const Scene& s, SDL_Renderer* r) : scene(s), renderer(r) {
        background = upload(renderer, scene.tilePath);
        for (const std::string& p : scene.pictures)
            pictures.push_back(upload(renderer, p));
        atlas = &FontFace::shared(fontFile)->atlas(14);
        // Coverage is one byte a pixel. It becomes the alpha of an otherwise white RGBA picture,
        // so blending a glyph draws white text with smooth edges.
        std::vector<uint8_t> rgba(atlas->coverage.size() * 4, 255);
        for (std::size_t i = 0; i < atlas->coverage.size(); ++i)
            rgba[i * 4 + 3] = atlas->coverage[i];
        glyphs = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas->width,
                                   atlas->height);
        SDL_UpdateTexture(glyphs, nullptr, rgba.data(), atlas->width * 4);
        SDL_SetTextureBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 800, 600);
        // Without blending, the copy to the window replaces every pixel, so draw needs to clear
        // the window only when it draws there directly.
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    }
    ~PlainScene() {
        SDL_DestroyTexture(background);
        SDL_DestroyTexture(glyphs);
        SDL_DestroyTexture(canvas);
        for (SDL_Texture* t : pictures)
            SDL_DestroyTexture(t);
    }

    // Straight into the window, or (keeping the frame as the game needs) into a target texture
    // that is then copied to the window.
    void draw(bool keepFrame, int frame, Content content = {}) {
        SDL_SetRenderTarget(renderer, keepFrame ? canvas : nullptr);
        // The canvas is not cleared: in the full scene the opaque first layer of tiles covers it.
        // drawOnly leaves out the tiles and draws straight into the window, where this clear
        // removes the sprites of earlier frames.
        if (!keepFrame) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        for (int layer = 0; layer < 2 && content.backgroundAndText; ++layer) {
            // The alpha stays on the texture, so the first layer must undo the 128 left by the
            // previous frame's second layer. 128 of 255 stands for the kit scene's 0.5.
            SDL_SetTextureAlphaMod(background, layer == 0 ? 255 : 128);
            for (int y = 0; y < 600; y += tile)
                for (int x = 0; x < 800; x += tile) {
                    const SDL_Rect dst{x, y, tile, tile};
                    SDL_RenderCopy(renderer, background, nullptr, &dst);
                }
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(content.sprites); ++i) {
            const Sprite& s = scene.sprites[i];
            SDL_Texture* t = pictures[static_cast<std::size_t>(s.picture)];
            SDL_SetTextureColorMod(t, static_cast<Uint8>(s.r * 255), static_cast<Uint8>(s.g * 255),
                                   static_cast<Uint8>(s.b * 255));
            // Zoomed about the centre, as the kit zooms.
            const float inset = (spriteSize - content.size) / 2;
            // With a size of 16 the inset is 24, so the sprite starts at x + 24 and its centre
            // stays at x + 32.
            const SDL_FRect dst{static_cast<float>(spriteX(s, i, frame)) + inset,
                                static_cast<float>(s.y) + inset, content.size, content.size};
            // SDL turns clockwise for a positive angle, so the minus makes the turn anticlockwise.
            // The null centre means the middle of dst.
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, -s.angle, nullptr, SDL_FLIP_NONE);
        }
        for (int i = 0; i < lineCount && content.backgroundAndText; ++i) {
            int pen = 10;
            for (const char* p = scene.lines[static_cast<std::size_t>(i)].c_str(); *p != '\0'; ++p) {
                const GlyphBox& g = atlas->glyphs[static_cast<uint8_t>(*p)];
                const SDL_Rect src{g.atlasX, g.atlasY, g.width, g.height};
                const SDL_Rect dst{pen + g.left, i * 15 + g.top, g.width, g.height};
                // A glyph with no width has nothing to copy, but the pen still moves on by its
                // advance.
                if (g.width > 0) SDL_RenderCopy(renderer, glyphs, &src, &dst);
                pen += g.advance;
            }
        }
        if (keepFrame) {
            // The target has to go back to the window before the copy, since a texture cannot be
            // drawn onto itself and the canvas is still the target here.
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
    }

  private:
    const Scene& scene;
    SDL_Renderer* renderer;
    SDL_Texture* background = nullptr;
    SDL_Texture* glyphs = nullptr;
    SDL_Texture* canvas = nullptr;
    std::vector<SDL_Texture*> pictures;
    const GlyphAtlas* atlas = nullptr;
};

// Calls draw with frame numbers 0 to 59 and divides by the time on the steady clock, which no
// clock adjustment can move: 60 frames in half a second give 120. Each draw ends by presenting, so
// that cost is included.
template <typename Draw> double framesPerSecond(Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < framesPerRound; ++i)
        draw(i);
    return framesPerRound / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays. With the 6 rounds of a run it takes v[3], the
// upper of the two middle values and not their mean. The list must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Options {
    std::string only; // "kit" or "plain": the instruction-count run
    Content content{spriteCount, false};
    int frames = framesPerRound;
};

bool parseOptions(int argc, char** argv, Options& options) {
    // Options come in pairs, and the bound keeps argv[i + 1] inside the array. atoi gives 0 for a
    // word that is no number, which the limits below turn into 0 sprites, 1 frame or 1 pixel.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--only")
            options.only = argv[i + 1];
        else if (name == "--sprites")
            options.content.sprites = std::clamp(std::atoi(argv[i + 1]), 0, spriteCount);
        else if (name == "--frames")
            options.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--size")
            options.content.size = static_cast<float>(std::clamp(std::atoi(argv[i + 1]), 1, spriteSize));
        else
            return false;
    }
    // With the program's name counted, whole pairs make argc odd, so "--only" without a value
    // (argc 2) fails here. The other options are accepted without --only too, but compare does not
    // look at them.
    return argc % 2 == 1 && (options.only.empty() || options.only == "kit" || options.only == "plain");
}

// The heavy scene alternating between the kit and both plain ways.
void compare(KitWindow& window, const Scene& scene) {
    std::vector<double> kitRuns, plainRuns, keptRuns;
    {
        KitScene kit(scene);
        PlainScene plain(scene, SdlTestAccess::renderer());
        kit.draw(window, 0); // warm up all three
        plain.draw(false, 0);
        plain.draw(true, 0);
        // The three take turns within each round, so a machine that slows down over the run
        // affects all of them much alike rather than the one measured last.
        for (int round = 0; round < rounds; ++round) {
            kitRuns.push_back(framesPerSecond([&](int frame) { kit.draw(window, frame); }));
            plainRuns.push_back(framesPerSecond([&](int frame) { plain.draw(false, frame); }));
            keptRuns.push_back(framesPerSecond([&](int frame) { plain.draw(true, frame); }));
        }
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(SdlTestAccess::renderer(), &info);
    const double kitFps = median(kitRuns), plainFps = median(plainRuns), keptFps = median(keptRuns);
    std::printf("vsync reported: %s\n", (info.flags & SDL_RENDERER_PRESENTVSYNC) ? "yes" : "no");
    std::printf("renderer %s, %d rounds of %d frames each, alternating\n", info.name, rounds, framesPerRound);
    std::printf("kit   %.1f frames/s (%.2f ms a frame)\n", kitFps, 1000.0 / kitFps);
    std::printf("plain %.1f frames/s (%.2f ms a frame)\n", plainFps, 1000.0 / plainFps);
    std::printf("plain, frame kept %.1f frames/s (%.2f ms a frame)\n", keptFps, 1000.0 / keptFps);
    std::printf("ratio kit/plain %.2f\n", kitFps / plainFps);
    std::printf("ratio kit/plain with the frame kept %.2f\n", kitFps / keptFps);
}

// Only frames of sprites, one way, for callgrind to count.
void drawOnly(KitWindow& window, const Scene& scene, const Options& options) {
    if (options.only == "kit") {
        KitScene kit(scene);
        for (int frame = 0; frame < options.frames; ++frame)
            kit.draw(window, frame, options.content);
    } else {
        PlainScene plain(scene, SdlTestAccess::renderer());
        for (int frame = 0; frame < options.frames; ++frame)
            plain.draw(false, frame, options.content);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_sdl_draw [--only kit|plain --sprites N --frames N --size N]\n");
        return 2;
    }
    KitWindow* window = Kit::newWindow(1);
    if (window == nullptr || !window->open(800, 600, -1, true, "Vortane draw benchmark")) return 1;
    SdlTestAccess::setPacing(false);
    Scene scene;
    for (int i = 0; i < pictureCount; ++i)
        scene.pictures.push_back(writePicture("sprite" + std::to_string(i) + ".tga", spriteSize, i, true));
    scene.tilePath = writePicture("tile.tga", tile, 3, false);
    if (options.only.empty())
        compare(*window, scene);
    else
        drawOnly(*window, scene, options);
    // The scenes were destroyed inside the call above, so nothing reads the files any more, and
    // the plain scene's textures were freed before the window goes.
    std::filesystem::remove_all(workDir());
    delete window;
    return 0;
}
