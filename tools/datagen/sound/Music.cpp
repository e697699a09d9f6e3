// The three tracks: a sequencer plays each song's sections (drum, bass, arpeggio, pad and lead
// patterns over a chord progression) and folds the tail back onto the start, so the loop is seamless.
#include "Audio.h"
#include "Instruments.h"
#include "Mastering.h"
#include "Noise.h"
#include "Synth.h"
#include "base/DataSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int STEPS_PER_BAR = 16;
constexpr int TAIL_BARS = 2;
// Every track as loud as the others as a whole.
constexpr double TRACK_LUFS = -14;
// How much quieter a section at the filters' darkest plays than one wide open: the quiet
// passages give the loud ones their weight.
constexpr double SECTION_SWING_DB = 8;

// What plays in a section; each letter switches one part on.
struct Section {
    int bars;
    const char* parts; // k kick, s snare, h hats, b bass, a arpeggio, p pad, l lead, L high lead, r roll
    double brightness; // how far the filters open
};

struct Song {
    double bpm;
    int root;         // MIDI note of the key's tonic in the bass octave
    const int* scale; // seven semitone offsets
    int chords[4];    // scale degrees of the four-bar progression
    const char* kick; // 16 steps, 'x' a hit
    const char* snare;
    const char* hats; // 'x' closed, 'o' open
    const char* bass; // 'R' root, 'O' octave, 'F' fifth, '.' rest
    const char* arp;  // chord tone index 0-3 per step, '.' rest
    const Section* sections;
    size_t sectionCount;
    uint32_t seed;
};

const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
const int DORIAN[7] = {0, 2, 3, 5, 7, 9, 10};

// Each song winds down at its end to about the level of its start, so the loop joins smoothly.
const Section FIRED_UP[] = {{4, "pha", 0.2}, {4, "khpa", 0.4},  {8, "kshba", 0.6},   {8, "kshbal", 0.8},
                            {4, "pal", 0.5}, {4, "khbar", 0.7}, {8, "kshbaLp", 1.0}, {4, "khpa", 0.5}};
const Section RACE_CAR[] = {{4, "kh", 0.3},    {4, "khb", 0.5},     {8, "kshba", 0.7},
                            {8, "kshbl", 0.8}, {8, "kshbal", 0.9},  {4, "pa", 0.4},
                            {4, "kbar", 0.7},  {8, "kshbaLp", 1.0}, {8, "kshbap", 0.8}};
const Section FULL_THROTTLE[] = {{4, "pa", 0.3},  {4, "kpa", 0.5},    {8, "kshbp", 0.7},   {8, "kshbal", 0.9},
                                 {4, "hpl", 0.5}, {4, "kshbar", 0.8}, {8, "kshbaLp", 1.0}, {8, "kshba", 0.7}};

// clang-format off
const Song SONGS[3] = {
    {.bpm = 124, .root = 45, .scale = MINOR, .chords = {0, 5, 2, 6}, .kick = "x...x...x...x...",
     .snare = "....x.......x...", .hats = "x.x.x.x.x.x.x.xo", .bass = "R.R.O.R.R.RO.R.F", .arp = "0121312101213121",
     .sections = FIRED_UP, .sectionCount = std::size(FIRED_UP), .seed = 101},
    {.bpm = 150, .root = 40, .scale = MINOR, .chords = {0, 3, 6, 2}, .kick = "x.....x.x.......",
     .snare = "....x.......x..x", .hats = "xxoxxxoxxxoxxxox", .bass = "RRO.RRO.RRF.RRO.", .arp = "0.1.2.3.2.1.0.2.",
     .sections = RACE_CAR, .sectionCount = std::size(RACE_CAR), .seed = 202},
    {.bpm = 138, .root = 38, .scale = DORIAN, .chords = {0, 6, 5, 6}, .kick = "x...x...x...x.x.",
     .snare = "....x..x....x...", .hats = "x.xox.xox.xox.xo", .bass = "R..RO..RR..RF.O.", .arp = "0123210123210123",
     .sections = FULL_THROTTLE, .sectionCount = std::size(FULL_THROTTLE), .seed = 303},
};
// clang-format on

bool has(const Section& s, char part) {
    return std::string(s.parts).find(part) != std::string::npos;
}

// MIDI note of scale step `step` counted from the song's root (steps may exceed one octave).
double scaleNote(const Song& song, int step) {
    const int octave = static_cast<int>(std::floor(step / 7.0));
    return song.root + 12 * octave + song.scale[step - octave * 7];
}

// A two-bar melody: on strong steps chord tones, between them a walk along the scale.
struct Motif {
    int steps[32]; // scale step offset from the chord root, or -99 for a rest
    int lengths[32];
};

// Two rhythms, 32 sixteenths each: a syncopated call and a busier answer.
const char* const MOTIF_RHYTHMS[2] = {"x..x..x.x.x.x...x..x..x.xx.x....", "x.x.x..xx...x.x.x.x.x..x..x.x..."};

Motif makeMotif(Rng& rng, const char* rhythm) {
    Motif motif{};
    int walk = 0;
    for (int i = 0; i < 32; ++i) {
        motif.steps[i] = -99;
        if (rhythm[i] != 'x') continue;
        if (i % 4 == 0)
            walk = 2 * rng.below(3); // root, third or fifth
        else
            walk = std::clamp(walk + (rng.below(2) ? 1 : -1) * (1 + rng.below(2)), -2, 7);
        motif.steps[i] = walk;
        int length = 1;
        while (i + length < 32 && rhythm[i + length] != 'x')
            ++length;
        motif.lengths[i] = length;
    }
    return motif;
}

class Sequencer {
  public:
    Sequencer(const Song& song, size_t frames) : song(song), mix(frames), rng(song.seed) {
        stepFrames = 60.0 / song.bpm / 4 * SAMPLE_RATE;
        motifs[0] = makeMotif(rng, MOTIF_RHYTHMS[0]);
        motifs[1] = makeMotif(rng, MOTIF_RHYTHMS[1]);
    }
    size_t frameOf(long step) const { return static_cast<size_t>(std::llround(step * stepFrames)); }
    double stepSeconds() const { return stepFrames / SAMPLE_RATE; }

    void playBar(const Section& section, long bar, int barInSection) {
        level = std::pow(10.0, SECTION_SWING_DB * (section.brightness - 1) / 20);
        const int degree = song.chords[bar % 4];
        const long first = bar * STEPS_PER_BAR;
        const bool lastBar = barInSection == section.bars - 1;
        if (barInSection == 0 && has(section, 'k'))
            playCrash(mix, frameOf(first), 0.8 * level, static_cast<uint32_t>(bar) + 900);
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            const size_t at = frameOf(first + s);
            const uint32_t seed = static_cast<uint32_t>(first + s) * 7 + song.seed;
            if (has(section, 'k') && song.kick[s] == 'x') playKick(mix, at, 0.8 * level);
            // A build-up rolls through the second half of its last bar; other sections fill the last beat.
            const bool buildUp = has(section, 'r');
            const bool roll = lastBar && (buildUp ? s >= 8 : has(section, 's') && s >= 12);
            if (roll)
                playSnare(mix, at, (0.4 + 0.04 * s) * level, seed);
            else if (has(section, 's') && song.snare[s] == 'x')
                playSnare(mix, at, 0.85 * level, seed);
            if (has(section, 'h') && song.hats[s] != '.')
                playHat(mix, at, (s % 4 == 2 ? 0.9 : 0.6) * level, song.hats[s] == 'o', seed);
            if (has(section, 'b')) playBassStep(section, degree, first, s);
            if (has(section, 'a') && song.arp[s] != '.') playArpStep(section, degree, at, s);
        }
        if (has(section, 'p'))
            for (int k = 0; k < 4; ++k)
                playPad(mix,
                        {frameOf(first), stepSeconds() * STEPS_PER_BAR, scaleNote(song, degree + 2 * k) + 12,
                         0.9 * level, -0.6 + 0.4 * k, section.brightness});
        if (has(section, 'l') || has(section, 'L')) playLeadBar(section, degree, first, bar);
    }

    MusicTrack finish(size_t loopFrames) {
        applyEcho(mix, frameOf(3), 0.35);
        MusicTrack track;
        track.samples.resize(loopFrames * 2);
        for (size_t i = 0; i < loopFrames; ++i) {
            // Whatever rings past the loop's end sounds again over its start.
            float l = mix.left[i], r = mix.right[i];
            for (size_t wrapped = i + loopFrames; wrapped < mix.frames(); wrapped += loopFrames) {
                l += mix.left[wrapped];
                r += mix.right[wrapped];
            }
            track.samples[2 * i] = l;
            track.samples[2 * i + 1] = r;
        }
        masterTrack(track.samples, TRACK_LUFS);
        return track;
    }

  private:
    void playBassStep(const Section& section, int degree, long first, int s) {
        const char c = song.bass[s];
        if (c == '.' || c == '-') return;
        int length = 1;
        while (s + length < STEPS_PER_BAR && song.bass[s + length] == '-')
            ++length;
        const double pitch = scaleNote(song, degree) + (c == 'O' ? 12 : 0) + (c == 'F' ? 7 : 0);
        playBass(mix, {frameOf(first + s), stepSeconds() * length * 0.85, pitch,
                       (s % 4 == 0 ? 1.0 : 0.8) * level, 0, section.brightness});
    }

    void playArpStep(const Section& section, int degree, size_t at, int s) {
        const int tone = song.arp[s] - '0';
        const double pitch = scaleNote(song, degree + 2 * tone) + 24;
        playArp(mix, {at, stepSeconds() * 0.8, pitch, (s % 2 ? 0.7 : 1.0) * level, s % 2 ? 0.45 : -0.45,
                      section.brightness});
    }

    void playLeadBar(const Section& section, int degree, long first, long bar) {
        const bool high = has(section, 'L');
        const Motif& motif = motifs[(bar / 2 + (high ? 1 : 0)) % 2];
        const int half = static_cast<int>(bar % 2) * STEPS_PER_BAR;
        for (int s = 0; s < STEPS_PER_BAR; ++s) {
            const int i = half + s;
            if (motif.steps[i] == -99) continue;
            const double pitch = scaleNote(song, degree + motif.steps[i]) + (high ? 36 : 24);
            playLead(mix, {frameOf(first + s), stepSeconds() * motif.lengths[i] * 0.9, pitch, level,
                           high ? 0.2 : -0.15, section.brightness});
        }
    }

    const Song& song;
    Mix mix;
    Rng rng;
    double stepFrames = 0;
    double level = 1; // the playing section's
    Motif motifs[2];
};

MusicTrack renderSong(const Song& song) {
    int bars = 0;
    for (size_t i = 0; i < song.sectionCount; ++i)
        bars += song.sections[i].bars;
    const double stepFrames = 60.0 / song.bpm / 4 * SAMPLE_RATE;
    const size_t loopFrames = static_cast<size_t>(std::llround(bars * STEPS_PER_BAR * stepFrames));
    const size_t tailFrames = static_cast<size_t>(TAIL_BARS * STEPS_PER_BAR * stepFrames);
    Sequencer sequencer(song, loopFrames + tailFrames);
    long bar = 0;
    for (size_t i = 0; i < song.sectionCount; ++i)
        for (int b = 0; b < song.sections[i].bars; ++b)
            sequencer.playBar(song.sections[i], bar++, b);
    return sequencer.finish(loopFrames);
}

} // namespace

MusicTrack musicTrack(const std::string& name) {
    const char* const NAMES[3] = {DataSet::MENU_MUSIC, DataSet::EVEN_WAVE_MUSIC, DataSet::ODD_WAVE_MUSIC};
    for (int i = 0; i < 3; ++i)
        if (name == NAMES[i]) return renderSong(SONGS[i]);
    return {};
}
