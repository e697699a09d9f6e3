// vortane-datagen: makes the game's whole data set (art, sounds, music, font copy, phrases) in one
// run. Usage: vortane-datagen STAGE_DIR FONT_FILE FONT_LICENCE. Every job has fixed seeds, so
// two runs write the same bytes whatever the number of threads.
#include "Art.h"
#include "Audio.h"
#include "OggFile.h"
#include "Phrases.h"
#include "PictureFile.h"
#include "Preview.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr float EFFECT_QUALITY = 0.4f;
constexpr float MUSIC_QUALITY = 0.3f;

struct PictureJob {
    std::string file; // under data/gfx
    std::function<Picture()> draw;
    int frameWidth = 0; // 0: a single picture
    int frameHeight = 0;
    int frameCount = 0;
};

std::vector<PictureJob> pictureJobs() {
    std::vector<PictureJob> jobs = {
        {"player.tga", playerSheet},       {"program1.tga", shieldPicture},
        {"bullet.tga", normalShotPicture}, {"bulletv2.tga", powerShotPicture},
        {"vortane.tga", bombPicture},      {"care.tga", explosionSheet, 80, 80, 30},
        {"fog512.tga", fogTile},           {"target.tga", crosshairPicture},
        {"mouse.tga", arrowPicture},       {"menuback.tga", menuBackground},
        {"title.png", titlePicture},       {"btn_large.tga", buttonStrips},
        {"bluemarker.tga", sliderKnob},    {"babybody.tga", babyBodyPicture},
        {"babyhead.tga", babyHeadPicture},
    };
    for (int kind = 0; kind < 9; ++kind)
        jobs.push_back(
            {"enemy" + std::to_string(kind) + ".tga", [kind] { return enemySheet(kind); }, 64, 64, 12});
    for (int type = 0; type < 5; ++type)
        jobs.push_back(
            {"bonus" + std::to_string(type + 2) + ".tga", [type] { return bonusSheet(type); }, 64, 64, 19});
    for (int variant = 0; variant < 4; ++variant)
        jobs.push_back(
            {"backgrd" + std::to_string(variant + 1) + ".tga", [variant] { return spaceTile(variant); }});
    return jobs;
}

const char* const EFFECTS[] = {"shoot1.ogg",       "shoot3.ogg",        "bomb.ogg",       "blip.ogg",
                               "levelcleared.ogg", "hitbug.ogg",        "explodebug.ogg", "bonus.ogg",
                               "tutorial.ogg",     "optionselected.ogg"};
const char* const TRACKS[] = {"fired-up-complete.ogg", "race-car-complete.ogg", "fullthrottle-complete.ogg"};

// Runs the jobs on a few threads; each job writes only its own file and slot.
void runAll(std::vector<std::function<bool()>>& jobs, std::atomic<bool>& ok) {
    std::atomic<size_t> nextJob{0};
    auto worker = [&] {
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++)
            if (!jobs[i]()) ok = false;
    };
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(worker);
    for (std::thread& thread : threads)
        thread.join();
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        std::fprintf(stderr, "vortane-datagen: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vortane-datagen STAGE_DIR FONT_FILE FONT_LICENCE\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path stage = argv[1];
    const fs::path gfx = stage / "data" / "gfx";
    const fs::path sfx = stage / "data" / "sfx";
    fs::create_directories(gfx / "fonts");
    fs::create_directories(sfx);

    const std::vector<PictureJob> pictures = pictureJobs();
    std::vector<Picture> drawn(pictures.size());
    std::vector<std::function<bool()>> jobs;
    // The music tracks take longest, so they start first.
    for (const char* track : TRACKS)
        jobs.push_back([track, &sfx] {
            return writeOgg((sfx / track).string(), musicTrack(track).samples, 2, SAMPLE_RATE, MUSIC_QUALITY);
        });
    for (size_t i = 0; i < pictures.size(); ++i)
        jobs.push_back([&job = pictures[i], &picture = drawn[i], &gfx] {
            picture = job.draw();
            const std::string path = (gfx / job.file).string();
            return job.file.ends_with(".png") ? writePng(path, picture) : writeTga(path, picture);
        });
    for (const char* effect : EFFECTS)
        jobs.push_back([effect, &sfx] {
            return writeOgg((sfx / effect).string(), soundEffect(effect), 1, SAMPLE_RATE, EFFECT_QUALITY);
        });

    std::atomic<bool> ok{true};
    runAll(jobs, ok);

    std::vector<PreviewEntry> entries;
    for (size_t i = 0; i < pictures.size(); ++i)
        entries.push_back(
            {&drawn[i], pictures[i].frameWidth, pictures[i].frameHeight, pictures[i].frameCount});
    ok = writePng((stage / "data-preview.png").string(), contactSheet(entries)) && ok;
    ok = writePhrases((stage / "violentphrases.txt").string()) && ok;
    ok = copyFile(argv[2], gfx / "fonts" / "Adventure Subtitles.ttf") && ok;
    ok = copyFile(argv[3], gfx / "fonts" / "OFL.txt") && ok;

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("vortane-datagen: data set written to %s in %.1f s\n", stage.c_str(), seconds);
    return ok ? 0 : 1;
}
