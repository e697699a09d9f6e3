// The wave writer and the Ogg Vorbis encoder behind kit/common/SoundEncoder.h.
#include "kit/common/SoundEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace {

// Writes v as count little-endian bytes at at.
void putLittle(uint8_t* at, uint32_t v, int count) {
    // Shifting fixes the byte order whatever the host's own: 44100 is 0xAC44, so a count of 2
    // stores 44 then AC. Bits above count bytes are dropped.
    for (int i = 0; i < count; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The page only points into the ogg stream's own storage, which the next call on that stream may
// reuse, so header and body are copied out at once.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

constexpr int streamSerial = 0x566f7274;
constexpr std::size_t pieceFrames = 1024;

// The libvorbis and libogg state of one encoding. Call start once, then for each piece fill the
// analysis buffer, report it written and drain. Reporting zero frames, draining and flushing ends
// the stream. The dsp state keeps a pointer to info and the block one to dsp, so the struct must
// stay where it was built.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised. When start is refused the destructor clears
    // only info and comment.
    bool ready = false;

    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder() {
        // Torn down in reverse order of setup, since block refers to dsp and dsp to info.
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    bool start(int channels, int rate, float quality, const char* encoderTag, std::vector<uint8_t>& out) {
        // Refusal comes before anything else is set up, so ready is still false here.
        if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) return false;
        if (encoderTag[0] != '\0') vorbis_comment_add_tag(&comment, "ENCODER", encoderTag);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, streamSerial);
        ready = true;
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // Ogg Vorbis wants the identification header alone on the first page and the audio to
        // begin on a fresh one. Flushing here, before any audio packet goes in, gives both.
        flush(out);
        return true;
    }

    // Pages go out as they fill.
    void drain(std::vector<uint8_t>& out) {
        ogg_packet packet;
        ogg_page page;
        // A block comes out only when enough samples have gathered. The rest wait in dsp for a
        // later call, so draining after a piece may yield nothing.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here: it comes from the bitrate calls below, which have to
            // see each block first.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage(out, page);
            }
        }
    }

    void flush(std::vector<uint8_t>& out) {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
            appendPage(out, page);
    }
};

} // namespace

std::vector<uint8_t> encodeWave(const DecodedSound& sound) {
    constexpr std::size_t headerSize = 44;
    const uint32_t channels = static_cast<uint32_t>(sound.channels);
    const uint32_t rate = static_cast<uint32_t>(sound.rate);
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out(headerSize + dataBytes);
    uint8_t* p = out.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    putLittle(p + 4, 36 + dataBytes, 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    putLittle(p + 16, 16, 4);
    putLittle(p + 20, 1, 2); // plain PCM
    putLittle(p + 22, channels, 2);
    putLittle(p + 24, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putLittle(p + 28, rate * channels * 2, 4);
    putLittle(p + 32, channels * 2, 2);
    putLittle(p + 34, 16, 2);
    std::memcpy(p + 36, "data", 4);
    putLittle(p + 40, dataBytes, 4);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        putLittle(p + headerSize + 2 * i, static_cast<uint16_t>(sound.samples[i]), 2);
    return out;
}

std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int channels, int rate, float quality,
                               const OggLayout& layout) {
    std::vector<uint8_t> out;
    VorbisEncoder encoder;
    // The channel count is tested first because it divides the sample count below.
    if (channels < 1 || !encoder.start(channels, rate, quality, layout.encoderTag, out)) return {};
    const std::size_t width = static_cast<std::size_t>(channels);
    // Samples short of a whole frame are left out: 7 stereo samples make 3 frames.
    const std::size_t frames = samples.size() / width;
    for (std::size_t done = 0; done < frames; done += pieceFrames) {
        const std::size_t count = std::min(pieceFrames, frames - done);
        // libvorbis owns this buffer and keeps one array per channel, so the interleaved samples
        // are spread out.
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t c = 0; c < width; ++c)
                buffer[c][i] = samples[(done + i) * width + c];
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.drain(out);
        if (layout.pagePerPiece) encoder.flush(out);
    }
    // Zero frames tells libvorbis the input is over, which releases the last blocks and marks the
    // end of the stream. The loop cannot send it early, as count is at least 1 there.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.drain(out);
    encoder.flush(out);
    return out;
}

std::vector<uint8_t> encodeOgg(const DecodedSound& sound, float quality) {
    std::vector<float> samples(sound.samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(sound.samples.begin(), sound.samples.end(), samples.begin(),
                   [](int16_t sample) { return sample / 32768.0f; });
    return encodeOgg(samples, sound.channels, sound.rate, quality, {.pagePerPiece = true});
}
