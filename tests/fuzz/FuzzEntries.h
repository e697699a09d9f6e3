// The readers of outside bytes as the fuzzers and the regression replay drive them: one entry per
// target, each feeding the bytes through the game's own entry point and checking what it
// promises about the result. An entry returns false when a promise is broken.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzEntry {
    const char* name;
    bool (*run)(const uint8_t* data, std::size_t size);
};

// Every target, by the name its fuzzer, corpus and regression directory carry.
const FuzzEntry* fuzzEntries(std::size_t& count);
const FuzzEntry* findFuzzEntry(const char* name);
