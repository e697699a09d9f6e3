// A scratch data directory for tests: writes small TGA pictures there and points the headless
// kit's paths at it, restoring nothing (each test makes its own).
#pragma once

#include "kit/headless/HeadlessKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchData {
  public:
    ScratchData() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir =
            std::filesystem::temp_directory_path() / ("vortane-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        HeadlessKit::setDataDirectory(dir.string());
    }
    ~ScratchData() { std::filesystem::remove_all(dir); }

    // An uncompressed 32-bit TGA of the given size, filled with one colour.
    void picture(const std::string& name, int width, int height, uint32_t bgra = 0xff808080u) const {
        const auto path = dir / name;
        std::filesystem::create_directories(path.parent_path());
        std::vector<uint8_t> bytes(18, 0);
        bytes[2] = 2;
        bytes[12] = static_cast<uint8_t>(width & 0xff);
        bytes[13] = static_cast<uint8_t>(width >> 8);
        bytes[14] = static_cast<uint8_t>(height & 0xff);
        bytes[15] = static_cast<uint8_t>(height >> 8);
        bytes[16] = 32;
        bytes[17] = 0x28; // top-left origin, 8 alpha bits
        for (int i = 0; i < width * height; ++i)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(bgra >> shift));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void text(const std::string& name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    void remove(const std::string& name) const { std::filesystem::remove(dir / name); }

    std::filesystem::path dir;
};

// The picture-drawing calls of the frame not yet presented.
inline std::vector<HeadlessKit::DrawCall> pictureDraws() {
    std::vector<HeadlessKit::DrawCall> draws;
    for (const auto& call : HeadlessKit::pendingDraws())
        if (call.op == HeadlessKit::Op::RegionEx || call.op == HeadlessKit::Op::Region) draws.push_back(call);
    return draws;
}
