// The wave and Ogg Vorbis decoders on files made here: good ones decode to what was written,
// damaged or hostile ones are refused or bounded without reading or allocating past the bytes.
#include "kit/common/SoundDecoder.h"
#include "kit/common/SoundEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

// Makes its test sounds as sine waves, encodes them with the project's own encoders and decodes
// the result, whole or after changing its bytes. Wave data must come back sample for sample; Ogg
// Vorbis loses detail, so there the length must match and the error stay small. The damage tests
// patch header fields, cut files short or change random bytes, and check what is refused and how
// many samples may come out. The random generators have fixed seeds, so a failing round comes back
// on the next run.
DecodedSound sine(int rate, int channels, double seconds, double hz, double amplitude) {
    DecodedSound sound;
    sound.rate = rate;
    sound.channels = channels;
    const int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(
                static_cast<int16_t>(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate + c)));
    // Samples are interleaved. Each channel starts one radian after the one before, so swapped or
    // merged channels would show in a comparison.
    return sound;
}

// Overwrites four bytes in place, lowest first as wave files store them, whatever the host's own
// byte order. The bytes must already be there; the vector does not grow.
void put32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t v) {
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Offsets in the 44-byte header encodeWave writes.
constexpr std::size_t riffSizeAt = 4, fmtSizeAt = 16, channelsAt = 22, rateAt = 24, blockAlignAt = 32,
                      bitsAt = 34, dataSizeAt = 40, headerSize = 44;

bool decodes(const std::vector<uint8_t>& bytes, DecodedSound& out) {
    return decodeWave(bytes.data(), bytes.size(), out);
}

} // namespace

TEST(WaveDecoder, SixteenBitMonoAndStereoAtCommonRatesComeBackExactly) {
    for (int rate : {8000, 11025, 22050, 44100, 48000})
        for (int channels : {1, 2}) {
            // The frame count is cut to a whole number: 11025 * 0.05 = 551.25 gives 551 frames.
            const DecodedSound written = sine(rate, channels, 0.05, 440, 0.5);
            DecodedSound read;
            ASSERT_TRUE(decodes(encodeWave(written), read)) << rate << " " << channels;
            EXPECT_EQ(read.rate, rate);
            EXPECT_EQ(read.channels, channels);
            EXPECT_EQ(read.samples, written.samples);
        }
}

TEST(WaveDecoder, EightBitSamplesAreUnsignedAroundTheMiddle) {
    // Zero seconds give a header with no samples, which is then turned into an 8-bit one by hand.
    std::vector<uint8_t> bytes = encodeWave(sine(22050, 1, 0, 0, 0));
    put16(bytes, blockAlignAt, 1);
    put16(bytes, bitsAt, 8);
    const uint8_t samples[] = {0, 128, 255};
    bytes.insert(bytes.end(), samples, samples + 3);
    put32(bytes, dataSizeAt, 3);
    DecodedSound read;
    ASSERT_TRUE(decodes(bytes, read));
    // Each byte becomes (value - 128) * 256, so 255 gives 127 * 256 = 32512 and not the full
    // 32767.
    EXPECT_EQ(read.samples, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(WaveDecoder, FindsChunksInAnyOrderAndSkipsOddSizedOnesWithTheirPad) {
    const DecodedSound written = sine(22050, 1, 0.01, 440, 0.5);
    const std::vector<uint8_t> plain = encodeWave(written);
    // RIFF header, an odd 3-byte "junk" chunk plus its pad, the data chunk, then fmt.
    std::vector<uint8_t> bytes(plain.begin(), plain.begin() + 12);
    // Eight bytes of chunk header, three of content and one of padding that the size of 3 leaves
    // out. A reader that missed the pad would look for the next chunk one byte too early.
    const uint8_t junk[] = {'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0};
    bytes.insert(bytes.end(), junk, junk + sizeof junk);
    // Bytes 36 onwards are the data chunk and 12 to 36 the format, so the samples are met before
    // anything says how to read them.
    bytes.insert(bytes.end(), plain.begin() + 36, plain.end());
    bytes.insert(bytes.end(), plain.begin() + 12, plain.begin() + 36);
    DecodedSound read;
    ASSERT_TRUE(decodes(bytes, read));
    EXPECT_EQ(read.samples, written.samples);
}

TEST(WaveDecoder, DamagedHeadersAreRefusedOrBoundedByTheBytesPresent) {
    const std::vector<uint8_t> good = encodeWave(sine(22050, 2, 0.1, 440, 0.5));
    // Two channels of 16 bits make 4 bytes a frame.
    const std::size_t goodFrames = (good.size() - headerSize) / 4;
    struct Case {
        const char* what;
        std::size_t at;
        uint32_t value;
        int width; // 2 or 4 bytes
        bool decodes;
    };
    // The sizes that reach past the end are treated differently: a format chunk must be complete,
    // while the data chunk is cut to the bytes present. The RIFF size does not decide anything.
    const Case cases[] = {
        {"zero channels", channelsAt, 0, 2, false},
        {"six channels", channelsAt, 6, 2, false},
        {"zero rate", rateAt, 0, 4, false},
        {"zero block align", blockAlignAt, 0, 2, false},
        {"block smaller than a frame", blockAlignAt, 2, 2, false},
        {"24-bit samples", bitsAt, 24, 2, false},
        {"fmt shorter than its fields", fmtSizeAt, 12, 4, false},
        {"fmt runs past the end", fmtSizeAt, 0xFFFFFFF0u, 4, false},
        {"data declared as 4 GB", dataSizeAt, 0xFFFFFFFFu, 4, true},
        {"RIFF size wrong", riffSizeAt, 0xFFFFFFFFu, 4, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so only one field is wrong at a time.
        std::vector<uint8_t> bytes = good;
        if (c.width == 2)
            put16(bytes, c.at, static_cast<uint16_t>(c.value));
        else
            put32(bytes, c.at, c.value);
        DecodedSound read;
        EXPECT_EQ(decodes(bytes, read), c.decodes) << c.what;
        // Holds for refused files too: whatever the header claims, no more samples may come out
        // than the good file has.
        EXPECT_LE(read.samples.size(), goodFrames * 2) << c.what;
    }
}

TEST(WaveDecoder, TruncatedFilesGiveWhatIsThereOrNothing) {
    const std::vector<uint8_t> good = encodeWave(sine(22050, 2, 0.1, 440, 0.5));
    for (std::size_t size = 0; size < good.size(); size += 7) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        DecodedSound read;
        const bool ok = decodes(cut, read);
        // It takes the header and one whole frame, 48 bytes. At 49 there is one frame, 2 samples,
        // and the odd byte is dropped; at 42 nothing is decoded.
        EXPECT_EQ(ok, size >= headerSize + 4) << size;
        EXPECT_EQ(read.samples.size(), ok ? (size - headerSize) / 4 * 2 : 0) << size;
    }
}

TEST(WaveDecoder, ManyTinyChunksWithoutFormatAreRefused) {
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Chunks of size zero: the reader has to move on by their 8-byte headers alone, or it would
    // never reach the end.
    for (int i = 0; i < 100000; ++i)
        bytes.insert(bytes.end(), {'t', 'i', 'n', 'y', 0, 0, 0, 0});
    DecodedSound read;
    EXPECT_FALSE(decodes(bytes, read));
}

TEST(OggDecoder, DecodesWhatTheEncoderWrote) {
    for (int channels : {1, 2}) {
        const DecodedSound written = sine(44100, channels, 0.5, 440, 0.5);
        const std::vector<uint8_t> bytes = encodeOgg(written, 0.4f);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(isOggVorbis(bytes.data(), bytes.size()));
        DecodedSound read;
        ASSERT_TRUE(decodeOgg(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.rate, 44100);
        EXPECT_EQ(read.channels, channels);
        // The length must match exactly, and the loop below indexes both lists by it.
        ASSERT_EQ(read.samples.size(), written.samples.size());
        double error = 0;
        for (std::size_t i = 0; i < read.samples.size(); ++i)
            error = std::max(error, std::abs(double(read.samples[i]) - written.samples[i]));
        EXPECT_LT(error, 0.05 * 32767); // lossy, but the same tone
    }
}

TEST(OggDecoder, TruncatedFilesDecodeTheirWholePagesOrNothing) {
    const std::vector<uint8_t> bytes = encodeOgg(sine(44100, 1, 1.0, 440, 0.5), 0.4f);
    for (std::size_t size :
         {std::size_t{0}, std::size_t{30}, std::size_t{200}, bytes.size() / 2, bytes.size() - 1}) {
        DecodedSound read;
        const bool ok = decodeOgg(bytes.data(), size, read);
        // One second at 44100 in mono, so a cut file can never give more than this.
        EXPECT_LE(read.samples.size(), 44100u) << size;
        if (size < 200) {
            EXPECT_FALSE(ok) << size;
        }
        // Success and samples go together: a file cut before its first whole audio page must not
        // count as decoded silence.
        EXPECT_EQ(ok, !read.samples.empty()) << size;
    }
}

TEST(SoundDecoders, RandomBytesAndWrongFormatsAreRefused) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bytes(random() % 4096);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        // Half the rounds start with the Ogg page mark, so they are not turned away for their
        // first four bytes alone. The size is checked because a round may have fewer than four
        // bytes.
        if (round % 2 == 0 && bytes.size() >= 4) std::memcpy(bytes.data(), "OggS", 4);
        DecodedSound read;
        EXPECT_FALSE(decodeWave(bytes.data(), bytes.size(), read));
        EXPECT_FALSE(decodeOgg(bytes.data(), bytes.size(), read));
    }
    const std::vector<uint8_t> wave = encodeWave(sine(22050, 1, 0.1, 440, 0.5));
    DecodedSound read;
    EXPECT_FALSE(decodeOgg(wave.data(), wave.size(), read));
    EXPECT_FALSE(isOggVorbis(wave.data(), wave.size()));
}

TEST(OggStream, LoopingRunsOnFromTheStartWithoutAGap) {
    const DecodedSound written = sine(22050, 2, 0.25, 441, 0.5);
    const std::vector<uint8_t> bytes = encodeOgg(written, 0.4f);
    const std::size_t frames = written.samples.size() / 2;
    DecodedSound whole;
    // The stream is compared with a full decode, not with the sine, since both carry the same
    // coding loss.
    ASSERT_TRUE(decodeOgg(bytes.data(), bytes.size(), whole));
    OggStream stream;
    ASSERT_TRUE(stream.open(bytes.data(), bytes.size()));
    // Two and a half rounds in odd-sized pieces are the decoded track over and over.
    std::vector<int16_t> played(frames * 5);
    std::size_t at = 0;
    // Counted in frames, two samples each. 333 does not divide the track's 5512 frames, so some
    // read runs across the join and has to fill up from the start.
    while (at < frames * 5 / 2)
        at += stream.read(played.data() + at * 2, std::min<std::size_t>(333, frames * 5 / 2 - at), true);
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], whole.samples[i % whole.samples.size()]) << i;
    ASSERT_TRUE(stream.rewind());
    std::vector<int16_t> once(frames * 4);
    // Asks for two rounds without looping and must get just one.
    EXPECT_EQ(stream.read(once.data(), frames * 2, false), frames);
}

TEST(SoundDecoders, DamagedCopiesOfGoodFilesStayWithinTheirBytes) {
    const std::vector<uint8_t> wave = encodeWave(sine(22050, 2, 0.05, 440, 0.5));
    const std::vector<uint8_t> ogg = encodeOgg(sine(22050, 2, 0.3, 440, 0.5), 0.2f);
    std::mt19937 random(11);
    std::vector<int16_t> piece(2 * 512);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> badWave = wave, badOgg = ogg;
        // One to eight changes a round. The mask is never zero, so each change really alters its
        // byte.
        for (int flips = 0; flips < 1 + round % 8; ++flips) {
            badWave[random() % badWave.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            badOgg[random() % badOgg.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        }
        DecodedSound read;
        // The result is not checked, because a change may hit a sample as well as a header. A
        // sample takes at least one byte, so the file's size bounds the count.
        decodeWave(badWave.data(), badWave.size(), read);
        EXPECT_LE(read.samples.size(), badWave.size());
        decodeOgg(badOgg.data(), badOgg.size(), read);
        EXPECT_LE(read.samples.size(), 4u * 22050 * 2); // no more than its packets hold
        OggStream stream;
        if (!stream.open(badOgg.data(), badOgg.size())) continue;
        // Looping keeps the stream going past its damaged end, 40 times over. Dividing by the
        // channel count the stream reports keeps a piece to 512 samples, within the buffer's 1024.
        for (int pieces = 0; pieces < 40; ++pieces)
            stream.read(piece.data(), 512 / stream.channels(), true);
    }
}
