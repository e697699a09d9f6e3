// vortane-audioreport: prints the figures of every sound in a folder (the game's data/sfx): length,
// peak, loudness, loudness range, DC, the energy below 20 Hz and above 4 kHz, the level at both
// ends, and how alike the effects' spectra are, pair by pair. Usage: vortane-audioreport SFX_DIR
#include "SoundMeasures.h"

#include "kit/common/SoundDecoder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SoundMeasures;

namespace {

// Longer than this a sound is a music track: its integrated loudness and range are what count.
constexpr double TRACK_SECONDS = 10.0;
// Half a millisecond, 22 frames at 44100 Hz: short enough to tell a click from a quick fade.
constexpr double EDGE_SECONDS = 0.0005;
// Frames, not samples: the buffer in readOgg holds this many for each channel.
constexpr std::size_t READ_FRAMES = 4096;

// Owns the samples that signal() points into, so a Signal must not outlive its Sound or a change
// to the samples. signal() divides by channels, which must be set first.
struct Sound {
    std::string name;
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    Signal signal() const {
        return {samples.data(), samples.size() / static_cast<std::size_t>(channels), channels, rate};
    }
    bool track() const { return static_cast<double>(signal().frames) > TRACK_SECONDS * rate; }
};

// The whole stream (the effect decoder stops at a minute, and a track runs longer).
bool readOgg(const fs::path& path, Sound& sound) {
    std::vector<uint8_t> bytes;
    OggStream stream;
    if (!readSoundFile(path.c_str(), bytes) || !stream.open(bytes.data(), bytes.size())) return false;
    sound.rate = stream.rate();
    sound.channels = stream.channels();
    std::vector<int16_t> chunk(READ_FRAMES * static_cast<std::size_t>(sound.channels));
    // read() counts frames, so the inner loop multiplies by the channels; 0 ends the stream.
    // Dividing by 32768 maps -32768 to -1 and 32767 to just under 1.
    while (const std::size_t got = stream.read(chunk.data(), READ_FRAMES, false))
        for (std::size_t i = 0; i < got * static_cast<std::size_t>(sound.channels); ++i)
            sound.samples.push_back(static_cast<float>(chunk[i]) / 32768.0f);
    // A stream that yields no samples counts as a failure, so the sounds that reach the report are
    // not empty.
    return !sound.samples.empty();
}

// The column widths must match the two heading rows that main() prints.
void printFigures(const Sound& sound) {
    const Signal signal = sound.signal();
    const Loudness level = loudness(signal);
    const Spectrum energy = spectrum(signal);
    const Edges ends = edges(signal, EDGE_SECONDS);
    const double seconds = static_cast<double>(signal.frames) / sound.rate;
    std::printf("%-26s %6.2f %7.1f %7.1f %7.1f ", sound.name.c_str(), seconds, peakDbfs(signal),
                level.momentaryMax, level.shortTermMax);
    // Dashes of the same widths fill the gated columns for an effect, which keeps the later
    // columns in line.
    if (sound.track())
        std::printf("%7.1f %5.1f ", level.integrated, level.range);
    else
        std::printf("%7s %5s ", "-", "-");
    // The shares become percentages. 1e9 Hz lies above any bin, so the last share takes in
    // everything from 4 kHz up.
    std::printf("%7.1f %6.2f %6.2f %6.1f %6.1f\n", dcDbfs(signal), 100 * energy.share(0, 20),
                100 * energy.share(4000, 1e9), ends.start, ends.end);
}

// Works out each effect's bands once, then prints the full square table, with headings cut to five
// letters.
void printCorrelations(const std::vector<Sound>& effects) {
    std::vector<Bands> bands;
    for (const Sound& effect : effects)
        bands.push_back(thirdOctaveBands(spectrum(effect.signal())));
    std::printf("\nspectral correlation of the effects (third-octave band energies in dB)\n%-20s", "");
    for (std::size_t j = 0; j < effects.size(); ++j)
        std::printf(" %5.5s", effects[j].name.c_str());
    std::printf("\n");
    double most = -1;
    std::size_t mostA = 0, mostB = 0;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        std::printf("%-20s", effects[i].name.c_str());
        for (std::size_t j = 0; j < effects.size(); ++j) {
            const double r = correlation(bands[i], bands[j]);
            std::printf(" %5.2f", r);
            // Looks above the diagonal only: an effect matches itself, and each pair turns up
            // twice in the table. With three effects the pairs are 0-1, 0-2 and 1-2; on a tie the
            // first stays.
            if (j > i && r > most) {
                most = r;
                mostA = i;
                mostB = j;
            }
        }
        std::printf("\n");
    }
    // With fewer than two effects there is no pair to name.
    if (effects.size() > 1)
        std::printf("most alike: %s and %s, %.2f\n", effects[mostA].name.c_str(), effects[mostB].name.c_str(),
                    most);
}

} // namespace

// Returns 2 for wrong usage, 1 when there is nothing to read or a file does not decode, and 0
// after a full report.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vortane-audioreport SFX_DIR\n");
        return 2;
    }
    std::vector<fs::path> paths;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop and the message
    // below instead of an exception. The extension must match in case, so "A.OGG" is passed over.
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], error))
        if (entry.path().extension() == ".ogg") paths.push_back(entry.path());
    if (error || paths.empty()) {
        std::fprintf(stderr, "vortane-audioreport: no Ogg files in %s\n", argv[1]);
        return 1;
    }
    // Directory order is unspecified; sorting makes reports of the same folder comparable line by
    // line.
    std::sort(paths.begin(), paths.end());
    std::vector<Sound> effects, tracks;
    for (const fs::path& path : paths) {
        Sound sound;
        sound.name = path.filename().string();
        // The headings come after this loop, so one bad file ends the run before any figures are
        // printed.
        if (!readOgg(path, sound)) {
            std::fprintf(stderr, "vortane-audioreport: cannot decode %s\n", path.c_str());
            return 1;
        }
        (sound.track() ? tracks : effects).push_back(std::move(sound));
    }
    std::printf("%-26s %6s %7s %7s %7s %7s %5s %7s %6s %6s %6s %6s\n", "file", "s", "peak", "M max", "S max",
                "I", "LRA", "DC", "<20Hz", ">4kHz", "start", "end");
    std::printf("%-26s %6s %7s %7s %7s %7s %5s %7s %6s %6s %6s %6s\n", "", "", "dBFS", "LUFS", "LUFS", "LUFS",
                "LU", "dBFS", "%", "%", "dB", "dB");
    // Effects first, then tracks, each group still in path order.
    for (const std::vector<Sound>* group : {&effects, &tracks})
        for (const Sound& sound : *group)
            printFigures(sound);
    // Tracks are left out of the comparison.
    printCorrelations(effects);
    return 0;
}
