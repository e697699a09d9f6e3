// Decoders for the game's sound files, working on bytes already in memory so that a fuzzer can
// drive them: RIFF wave (8- and 16-bit PCM) and Ogg Vorbis, whole or streamed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace SoundLimits {
// An effect is short; one that decodes to more than a minute of 48 kHz stereo is cut there,
// so a small hostile file (Vorbis packs silence very tightly) cannot make the game hold
// gigabytes.
constexpr std::size_t mostEffectSamples = 60 * 48000 * 2;
} // namespace SoundLimits

struct DecodedSound {
    int rate = 0;
    int channels = 0;             // 1 or 2
    std::vector<int16_t> samples; // interleaved frames
};

// False for anything that is not a playable file; never allocates more than the file can fill.
bool decodeWave(const uint8_t* bytes, std::size_t size, DecodedSound& out);
bool decodeOgg(const uint8_t* bytes, std::size_t size, DecodedSound& out);

// Reads a whole sound file (refusing one too large to be a sound of this game).
bool readSoundFile(const char* path, std::vector<uint8_t>& bytes);
// Reads and decodes an effect: a path containing ".ogg" is Ogg Vorbis, any other a wave file.
bool loadSoundFile(const char* path, DecodedSound& out);
// The words a music file that is not Ogg Vorbis gives, and its title where it shows in a box.
inline constexpr const char* notOggMessage = "error could not detect ogg file";
inline constexpr const char* notOggTitle = "error";

// True when the bytes start an Ogg Vorbis stream (the headers decode).
bool isOggVorbis(const uint8_t* bytes, std::size_t size);

// Decodes an Ogg Vorbis file held in memory piece by piece. The bytes must outlive the stream.
class OggStream {
  public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    bool open(const uint8_t* bytes, std::size_t size);
    int rate() const;
    int channels() const; // 1 or 2
    // Fills up to maxFrames interleaved frames; with loop the track runs on from its start
    // after its end without a gap. Returns the frames written, 0 at the end (without loop) or
    // when the stream is broken.
    std::size_t read(int16_t* out, std::size_t maxFrames, bool loop);
    // Back to the first sample.
    bool rewind();

  private:
    struct State;
    std::unique_ptr<State> state;
};
