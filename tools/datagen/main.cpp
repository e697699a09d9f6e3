// vortane-datagen: makes the game's whole data set (art, sounds, music, font copy, phrases) in one
// run. Usage: vortane-datagen STAGE_DIR FONT_FILE FONT_LICENCE. Every job has fixed seeds, so
// two runs write the same bytes whatever the number of threads.
#include "Outputs.h"
#include "Phrases.h"
#include "art/Art.h"
#include "art/PictureFile.h"
#include "art/Preview.h"
#include "base/DataSet.h"
#include "kit/common/SoundEncoder.h"
#include "sound/Audio.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Quality handed to the encoder for mono effects; music has its own constant so that either can
// change alone.
constexpr float EFFECT_QUALITY = 0.4f;
constexpr float MUSIC_QUALITY = 0.4f;
constexpr OggLayout OGG_LAYOUT = {.encoderTag = "vortane-datagen"};

constexpr int BONUS_TYPES = 5;    // files bonus2 to bonus6
constexpr int SPACE_VARIANTS = 4; // files backgrd1 to backgrd4

using Drawing = std::function<Picture()>;

// The drawing behind each picture file of the data set.
std::map<std::string, Drawing> drawings() {
    // Keyed by the exact file name in the data set. The functions are only stored here; a picture
    // is drawn when its job calls the entry.
    std::map<std::string, Drawing> all = {
        {"player.tga", playerSheet},       {"program1.tga", shieldPicture},
        {"bullet.tga", normalShotPicture}, {"bulletv2.tga", powerShotPicture},
        {"vortane.tga", bombPicture},      {"care.tga", explosionSheet},
        {"fog512.tga", fogTile},           {"target.tga", crosshairPicture},
        {"mouse.tga", arrowPicture},       {"menuback.tga", menuBackground},
        {"title.png", titlePicture},       {"btn_large.tga", buttonStrips},
        {"bluemarker.tga", sliderKnob},    {"babybody.tga", babyBodyPicture},
        {"babyhead.tga", babyHeadPicture},
    };
    // The number is captured by value because the loop variable is gone by the time a job draws.
    for (int kind = 0; kind < DataSet::ENEMY_KIND_COUNT; ++kind)
        all["enemy" + std::to_string(kind) + ".tga"] = [kind] { return enemySheet(kind); };
    // File numbers start at 2 but the drawing takes a type from 0: type 0 makes bonus2.tga, type 4
    // makes bonus6.tga.
    for (int type = 0; type < BONUS_TYPES; ++type)
        all["bonus" + std::to_string(type + 2) + ".tga"] = [type] { return bonusSheet(type); };
    for (int variant = 0; variant < SPACE_VARIANTS; ++variant)
        all["backgrd" + std::to_string(variant + 1) + ".tga"] = [variant] { return spaceTile(variant); };
    return all;
}

bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An empty vector counts as a failure, although the file has been created by then.
    return !bytes.empty() && static_cast<bool>(out);
}

// Makes one sound from its name, encodes it and writes it. The kind selects the generator, the
// channel count and the quality together.
bool writeSound(const fs::path& path, const DataSet::File& file) {
    const bool music = file.kind == DataSet::Kind::music;
    const std::vector<float> samples = music ? musicTrack(file.name).samples : soundEffect(file.name);
    // Empty samples are how both generators report a name they don't know.
    if (samples.empty()) {
        std::fprintf(stderr, "vortane-datagen: nothing makes %s\n", file.name);
        return false;
    }
    // The channel count must match the sample layout: music is interleaved left and right, effects
    // are mono.
    return writeBytes(path, encodeOgg(samples, music ? 2 : 1, SAMPLE_RATE,
                                      music ? MUSIC_QUALITY : EFFECT_QUALITY, OGG_LAYOUT));
}

bool writePicture(const fs::path& path, const Picture& picture) {
    return path.extension() == ".png" ? writePng(path.string(), picture) : writeTga(path.string(), picture);
}

// Runs the jobs on a few threads; each job writes only its own file and slot.
void runAll(std::vector<std::function<bool()>>& jobs, std::atomic<bool>& ok) {
    // Shared by all workers: the atomic increment hands out each index once, so no job runs twice.
    // With 3 jobs and 2 threads, the indices 3 and 4 are drawn too, and each ends one worker.
    std::atomic<size_t> nextJob{0};
    auto worker = [&] {
        // A failed job only clears the flag and the rest still run. Nothing here sets it back to
        // true, so the order of failures doesn't matter.
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++)
            if (!jobs[i]()) ok = false;
    };
    // hardware_concurrency may return 0 when the count is unknown; two threads is the least used.
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(worker);
    // Joining before the return keeps the counter and the job list alive while workers use them,
    // and lets the caller read the results without locks.
    for (std::thread& thread : threads)
        thread.join();
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // The error_code overload reports a failed copy through `error` instead of throwing, so the
    // remaining outputs are still attempted.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        std::fprintf(stderr, "vortane-datagen: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    // Checked before the argument count, which would reject this two-argument form.
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        listOutputs();
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: vortane-datagen STAGE_DIR FONT_FILE FONT_LICENCE | --list\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path stage = argv[1];
    // Runs before any job, since opening an output file doesn't create its folder. Making the
    // fonts folder also makes the picture folder above it.
    fs::create_directories(stage / DataSet::PICTURE_FOLDER / "fonts");
    fs::create_directories(stage / DataSet::SOUND_FOLDER);

    std::vector<const DataSet::File*> pictures;
    for (const DataSet::File& file : DataSet::FILES)
        if (file.kind == DataSet::Kind::picture) pictures.push_back(&file);
    // Must outlive runAll: the picture jobs hold references to the functions in this map.
    const std::map<std::string, Drawing> drawn = drawings();
    // One slot per entry of `pictures`, at the same index. Sized once and never resized, because
    // jobs keep references to the slots.
    std::vector<Picture> pixels(pictures.size());
    std::vector<std::function<bool()>> jobs;
    std::atomic<bool> ok{true};
    auto soundJobs = [&](DataSet::Kind kind) {
        // `file` refers to the table's own entry, so the reference the job captures stays good
        // after the loop.
        for (const DataSet::File& file : DataSet::FILES)
            if (file.kind == kind)
                jobs.push_back([path = stage / DataSet::folderOf(file) / file.name, &file] {
                    return writeSound(path, file);
                });
    };
    // The music takes longest, so it starts first.
    soundJobs(DataSet::Kind::music);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto drawing = drawn.find(pictures[i]->name);
        if (drawing == drawn.end()) {
            std::fprintf(stderr, "vortane-datagen: nothing draws %s\n", pictures[i]->name);
            // The run goes on, so every undrawn name is reported at once; this picture's slot
            // keeps its default value.
            ok = false;
            continue;
        }
        jobs.push_back([path = stage / DataSet::PICTURE_FOLDER / pictures[i]->name, &draw = drawing->second,
                        &picture = pixels[i]] {
            picture = draw();
            return writePicture(path, picture);
        });
    }
    soundJobs(DataSet::Kind::effect);
    runAll(jobs, ok);

    // The preview reads the pixels the jobs left in their slots, so it can only be built after
    // runAll.
    std::vector<PreviewEntry> entries;
    for (size_t i = 0; i < pictures.size(); ++i)
        entries.push_back(
            {&pixels[i], pictures[i]->frames.width, pictures[i]->frames.height, pictures[i]->frames.count});
    // The call stands left of `&&` so that it runs even after an earlier failure; the other way
    // round, a false `ok` would skip it.
    ok = writePng((stage / PREVIEW_FILE).string(), contactSheet(entries)) && ok;
    ok = writePhrases((stage / PHRASES_FILE).string()) && ok;
    ok = copyFile(argv[2], stage / FONT_FILE) && ok;
    ok = copyFile(argv[3], stage / FONT_LICENCE_FILE) && ok;

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("vortane-datagen: data set written to %s in %.1f s\n", stage.c_str(), seconds);
    // 1 means some output failed; 2 is kept for wrong usage.
    return ok ? 0 : 1;
}
