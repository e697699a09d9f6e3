// Encodes float samples as Ogg Vorbis, the format every sound of the game is read in.
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

// Encodes interleaved samples into an Ogg Vorbis file within one call. Three header packets go
// first; then chunks of samples pass through the encoder's analysis, block and bitrate stages into
// the Ogg stream, from which writePages moves pages to disk. A failed write ends the loop, but the
// cleanup below it still runs.
constexpr int STREAM_SERIAL = 0x566f7274;
constexpr int CHUNK_FRAMES = 1024;

bool writePages(ogg_stream_state& stream, FILE* file, bool flush) {
    ogg_page page;
    // Flushing forces out a page that is only partly filled; pageout gives one only when enough
    // data has gathered.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) !=
                static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

} // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // The encoder and stream objects are set up only if this succeeds, so they are cleared inside
    // the same branch.
    bool ok = vorbis_encode_init_vbr(&info, channels, rate, quality) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "vortane-datagen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, STREAM_SERIAL);
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Flushing here ends the header pages, because Vorbis audio must begin on a fresh page.
        ok = writePages(stream, file, true);

        const size_t frames = samples.size() / static_cast<size_t>(channels);
        size_t done = 0;
        bool ended = false;
        while (ok && !ended) {
            // With 2500 frames the counts are 1024, 1024, 452 and then 0.
            const size_t count = std::min<size_t>(CHUNK_FRAMES, frames - done);
            if (count == 0) {
                // A count of zero tells the encoder that input is over. It then marks its last
                // packet with e_o_s, which is what ends the loop.
                vorbis_analysis_wrote(&dsp, 0);
            } else {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
                // The encoder wants one array per channel: in stereo, frame 5 of channel 1 is
                // sample 11.
                for (size_t i = 0; i < count; ++i)
                    for (int c = 0; c < channels; ++c)
                        buffer[c][i] =
                            samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                vorbis_analysis_wrote(&dsp, static_cast<int>(count));
                done += count;
            }
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    ok = ok && writePages(stream, file, false);
                    ended = ended || packet.e_o_s;
                }
            }
        }
        ok = ok && writePages(stream, file, true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    // The encoder state refers to info, so info is cleared after it.
    vorbis_info_clear(&info);
    // The close comes first in the test so that it also happens after a failure, and its own error
    // counts too.
    return std::fclose(file) == 0 && ok;
}
