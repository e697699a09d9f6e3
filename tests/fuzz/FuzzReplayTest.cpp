// Replays every kept fuzz input (the crashes found and fixed, under regressions/) and the
// hand-made seeds through the same entries the fuzzers drive, so a fault once found stays found.
#include "tests/fuzz/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path fuzzDir = fs::path(VORTANE_SOURCE_DIR) / "tests" / "fuzz";

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of inputs replayed for the target from one kind of kept input.
int replay(const FuzzEntry& entry, const char* kind) {
    const fs::path dir = fuzzDir / kind / entry.name;
    if (!fs::is_directory(dir)) return 0;
    int count = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
        if (!file.is_regular_file()) continue;
        const std::vector<uint8_t> bytes = readBytes(file.path());
        EXPECT_TRUE(entry.run(bytes.data(), bytes.size())) << file.path();
        ++count;
    }
    return count;
}

class FuzzReplay : public testing::TestWithParam<FuzzEntry> {};

TEST_P(FuzzReplay, KeptInputsPass) {
    const int seeds = replay(GetParam(), "seeds");
    replay(GetParam(), "regressions");
    EXPECT_GT(seeds, 0) << "no hand-made seeds for " << GetParam().name;
}

std::vector<FuzzEntry> allEntries() {
    std::size_t count = 0;
    const FuzzEntry* entries = fuzzEntries(count);
    return {entries, entries + count};
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(allEntries()),
                         [](const testing::TestParamInfo<FuzzEntry>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
