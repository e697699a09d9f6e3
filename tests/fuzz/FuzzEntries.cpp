// What each fuzz target feeds and checks. Besides "no crash, no sanitizer report", each checks
// the shape of what it got: a picture holds exactly its pixels, a sound whole frames within
// its bounds, a phrase fits its line, a parsed command is one the runner can play.
#include "tests/fuzz/FuzzEntries.h"

#include "base/HighScoreFile.h"
#include "base/Settings.h"
#include "game/PhraseFile.h"
#include "kit/common/FontFace.h"
#include "kit/common/ImageDecoder.h"
#include "kit/common/SoundDecoder.h"
#include "tools/sim/Script.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool image(const uint8_t* data, std::size_t size) {
    DecodedImage picture;
    if (!decodeImage(data, size, picture)) return picture.width == 0 && picture.rgba.empty();
    if (picture.width <= 0 || picture.height <= 0 || picture.width > ImageLimits::maxSide ||
        picture.height > ImageLimits::maxSide)
        return false;
    applyKeyColour(picture, 255, 0, 255);
    return picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4;
}

bool soundShape(const DecodedSound& sound) {
    if (sound.samples.empty()) return sound.channels == 0;
    return (sound.channels == 1 || sound.channels == 2) && sound.rate >= 1000 && sound.rate <= 384000 &&
           sound.samples.size() % static_cast<std::size_t>(sound.channels) == 0;
}

bool wave(const uint8_t* data, std::size_t size) {
    DecodedSound sound;
    const bool ok = decodeWave(data, size, sound);
    // Every sample comes from at least one byte of the file.
    return soundShape(sound) && ok == !sound.samples.empty() && sound.samples.size() <= size;
}

// The effect decoder, then the music stream as the player loops it.
bool ogg(const uint8_t* data, std::size_t size) {
    DecodedSound sound;
    const bool ok = decodeOgg(data, size, sound);
    if (!soundShape(sound) || ok == sound.samples.empty()) return false;
    if (sound.samples.size() > SoundLimits::mostEffectSamples) return false;
    isOggVorbis(data, size);
    OggStream stream;
    if (!stream.open(data, size)) return true;
    constexpr std::size_t pieceFrames = 1024;
    std::vector<int16_t> piece(pieceFrames * 2);
    for (int i = 0; i < 8; ++i)
        if (stream.read(piece.data(), pieceFrames, true) > pieceFrames) return false;
    return stream.channels() == 1 || stream.channels() == 2;
}

bool font(const uint8_t* data, std::size_t size) {
    std::unique_ptr<FontFace> face = FontFace::fromBytes(data, size);
    if (!face) return true;
    // The height comes from the input's length so that the corpus reaches many of them.
    const GlyphAtlas& atlas = face->atlas(static_cast<int>(4 + size % 60));
    if (atlas.coverage.size() != static_cast<std::size_t>(atlas.width) * atlas.height) return false;
    for (int c = 32; c < 256; ++c) {
        const GlyphBox& g = atlas.glyphs[c];
        if (g.width < 0 || g.height < 0 || g.atlasX + g.width > atlas.width ||
            g.atlasY + g.height > atlas.height)
            return false;
    }
    atlas.textWidth("Vortane", 1);
    return true;
}

// Whatever the file held, saving the record it gave and reading that back keeps the score.
bool highScore(const uint8_t* data, std::size_t size) {
    const HighScoreRecord record = decodeHighScore(data, size);
    const std::string stored = encodeHighScore(record.name, record.score);
    if (stored.size() >= HIGHSCORE_RECORD_BUFFER) return false;
    const HighScoreRecord again =
        decodeHighScore(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
    return again.score == record.score && record.name.compare(0, again.name.size(), again.name) == 0;
}

bool phrases(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> copy(data, data + size);
    std::FILE* file = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "rb");
    if (file == nullptr) return size == 0;
    const std::vector<std::string> lines = readPhrases(file);
    std::fclose(file);
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line.size() > PHRASE_LINE_LENGTH) return false;
        bytes += line.size();
    }
    return lines.size() <= MAX_PHRASES && bytes <= size;
}

// Each line of the input as a script line; a command that parses is one the runner can play.
bool script(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        Command command;
        std::string error;
        if (parseCommand(text.substr(start, end - start), command, error)) {
            if (!error.empty() || command.count < 0) return false;
            for (const char c : command.text) {
                int key = 0;
                bool shifted = false;
                if (command.kind != CommandKind::Type || !keyForCharacter(c, key, shifted)) return false;
            }
        } else if (error.empty()) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Whatever the file held, the settings read are in range, and written out they read back the same
// without a single problem.
bool settings(const uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const Settings read = parseSettings(std::string(reinterpret_cast<const char*>(data), size), problems);
    if (!(read.musicVolume >= 0.0f && read.musicVolume <= 1.0f && read.effectsVolume >= 0.0f &&
          read.effectsVolume <= 1.0f))
        return false;
    std::vector<std::string> again;
    const Settings back = parseSettings(formatSettings(read), again);
    if (!again.empty() || back.musicVolume != read.musicVolume || back.effectsVolume != read.effectsVolume ||
        back.fullScreen != read.fullScreen)
        return false;
    for (int a = 0; a < PlayerInput::ACTION_COUNT; ++a)
        if (back.bindings.keys[a] != read.bindings.keys[a] || read.bindings.keys[a].empty()) return false;
    for (int a = 0; a < PlayerInput::PAD_ACTION_COUNT; ++a)
        if (back.bindings.pad[a] != read.bindings.pad[a] || read.bindings.pad[a].empty()) return false;
    return true;
}

const FuzzEntry entries[] = {
    {"image", image},         {"wave", wave},       {"ogg", ogg},       {"font", font},
    {"highscore", highScore}, {"phrases", phrases}, {"script", script}, {"settings", settings},
};

} // namespace

const FuzzEntry* fuzzEntries(std::size_t& count) {
    count = sizeof entries / sizeof entries[0];
    return entries;
}

const FuzzEntry* findFuzzEntry(const char* name) {
    for (const FuzzEntry& entry : entries)
        if (std::strcmp(entry.name, name) == 0) return &entry;
    return nullptr;
}
