// Whole-file reads for the decoders: the size is checked before anything is allocated.
#include "kit/common/FileBytes.h"

#include <cstdio>

bool readFileBytes(const char* path, std::size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    if (path == nullptr || *path == '\0') return false;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && static_cast<unsigned long>(length) <= maxBytes &&
         std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(length));
        ok = std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}
