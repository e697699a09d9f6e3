// Ogg Vorbis through libvorbisfile, read from memory: whole effects, and the piecewise stream
// the music is decoded from while it plays.
#include "kit/common/SoundDecoder.h"

#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstring>

namespace {

constexpr int lowestRate = 1000;
constexpr int highestRate = 384000;
constexpr int bytesPerSample = 2;
// Asking ov_read for the machine's own byte order lets its bytes be used directly as int16_t.
constexpr int bigEndianWords = std::endian::native == std::endian::big ? 1 : 0;

struct MemoryFile {
    const uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

// Follows fread: copies what is left when less than wanted, and returns whole items, not bytes.
// The subtraction cannot wrap, because seekMemory keeps the position within the size.
std::size_t readMemory(void* target, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = file->size - file->at;
    const std::size_t taken = wanted < left ? wanted : left;
    if (taken > 0) std::memcpy(target, file->bytes + file->at, taken);
    file->at += taken;
    return size == 0 ? 0 : taken / size;
}

// SEEK_SET leaves the base at 0. A target exactly at the size is allowed, as the library seeks to
// the end to learn the length; one outside the bytes returns -1 and leaves the position alone.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file->at);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(file->size)) return -1;
    file->at = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

// With no close callback the library never frees the bytes. They are not copied either, so they
// must outlive the stream reading them.
const ov_callbacks memoryCallbacks = {readMemory, seekMemory, nullptr, tellMemory};

bool usableInfo(const vorbis_info* info) {
    return info != nullptr && (info->channels == 1 || info->channels == 2) && info->rate >= lowestRate &&
           info->rate <= highestRate;
}

} // namespace

// The library keeps a pointer to file, so both live in one heap object whose address stays put
// while the stream is open. The opened flag limits ov_clear to a successful open; after a failed
// one the library has already cleaned up.
struct OggStream::State {
    MemoryFile file;
    OggVorbis_File vorbis{};
    bool opened = false;
    int rate = 0;
    int channels = 0;

    ~State() {
        if (opened) ov_clear(&vorbis);
    }

    // One call of the decoder: frames written, 0 at the end, -1 when the stream is broken.
    long decode(int16_t* out, std::size_t maxFrames) {
        const std::size_t frameBytes = static_cast<std::size_t>(channels * bytesPerSample);
        const std::size_t maxBytes = maxFrames * frameBytes;
        // ov_read takes an int, hence the cap. 65536 is a multiple of both frame sizes, 2 bytes
        // for mono and 4 for stereo, so a capped request still holds whole frames: 16384 in
        // stereo.
        const int request = static_cast<int>(maxBytes < 65536 ? maxBytes : 65536);
        for (;;) {
            int link = 0;
            const long got = ov_read(&vorbis, reinterpret_cast<char*>(out), request, bigEndianWords,
                                     bytesPerSample, 1, &link);
            if (got == OV_HOLE) continue; // a gap in the data: carry on with what follows
            if (got < 0) return -1;
            // A chained file whose next part has another layout cannot join this one.
            const vorbis_info* info = ov_info(&vorbis, link);
            if (got > 0 && (info == nullptr || info->channels != channels || info->rate != rate)) return -1;
            return got / static_cast<long>(frameBytes);
        }
    }
};

OggStream::OggStream() = default;
OggStream::~OggStream() = default;

bool OggStream::open(const uint8_t* bytes, std::size_t size) {
    // Opening again drops any earlier stream first, even if the new bytes turn out to be unusable.
    state = std::make_unique<State>();
    state->file = MemoryFile{bytes, size, 0};
    if (bytes == nullptr ||
        ov_open_callbacks(&state->file, &state->vorbis, nullptr, 0, memoryCallbacks) != 0) {
        state.reset();
        return false;
    }
    state->opened = true;
    // -1 asks for the part at the current position, here the first. Its rate and channels become
    // the layout that decode holds later parts to.
    const vorbis_info* info = ov_info(&state->vorbis, -1);
    if (!usableInfo(info)) {
        state.reset();
        return false;
    }
    state->rate = static_cast<int>(info->rate);
    state->channels = info->channels;
    return true;
}

int OggStream::rate() const {
    return state ? state->rate : 0;
}
int OggStream::channels() const {
    return state ? state->channels : 0;
}

bool OggStream::rewind() {
    return state && ov_pcm_seek(&state->vorbis, 0) == 0;
}

// One decode may give less than asked, so this goes on until the buffer is full. Looping a
// 1000-frame track into 2500 frames takes 1000, 1000 and 500, with a rewind between. The count is
// in frames, so out needs room for maxFrames times the channels.
std::size_t OggStream::read(int16_t* out, std::size_t maxFrames, bool loop) {
    if (!state) return 0;
    std::size_t written = 0;
    bool rewoundEmpty = false;
    while (written < maxFrames) {
        const long got =
            state->decode(out + written * static_cast<std::size_t>(state->channels), maxFrames - written);
        // Frames written before the break still count, so a short result may mean a broken stream
        // as well as the end.
        if (got < 0) break;
        if (got == 0) {
            // At the end a looping track runs on from its first sample; a track that gives
            // nothing even right after rewinding has nothing to loop.
            if (!loop || rewoundEmpty || !rewind()) break;
            rewoundEmpty = true;
            continue;
        }
        rewoundEmpty = false;
        written += static_cast<std::size_t>(got);
    }
    return written;
}

bool isOggVorbis(const uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr) return false;
    MemoryFile file{bytes, size, 0};
    OggVorbis_File vorbis{};
    // Only the start of the data is examined, and channels and rate are not checked, so
    // OggStream::open may still refuse what passes here.
    if (ov_test_callbacks(&file, &vorbis, nullptr, 0, memoryCallbacks) != 0) return false;
    ov_clear(&vorbis);
    return true;
}

bool decodeOgg(const uint8_t* bytes, std::size_t size, DecodedSound& out) {
    out = DecodedSound();
    OggStream stream;
    if (!stream.open(bytes, size)) return false;
    out.rate = stream.rate();
    out.channels = stream.channels();
    const std::size_t channels = static_cast<std::size_t>(out.channels);
    // The limit counts samples over all channels, so stereo gets half as many frames as mono. A
    // longer sound is cut there, not refused. The division relies on open having accepted only one
    // or two channels.
    const std::size_t limit = SoundLimits::mostEffectSamples / channels;
    constexpr std::size_t pieceFrames = 4096;
    std::size_t frames = 0;
    while (frames < limit) {
        const std::size_t wanted = limit - frames < pieceFrames ? limit - frames : pieceFrames;
        // Grown before each read, since resizing may move the samples; the target pointer must be
        // taken afterwards. With a limit of 10000 frames the pieces are 4096, 4096 and 1808.
        out.samples.resize((frames + wanted) * channels);
        const std::size_t got = stream.read(out.samples.data() + frames * channels, wanted, false);
        frames += got;
        if (got < wanted) break;
    }
    out.samples.resize(frames * channels);
    out.samples.shrink_to_fit();
    // A stream that opens but yields no frames leaves no rate or channels behind, just as a
    // refused one does.
    if (frames == 0) out = DecodedSound();
    return frames > 0;
}
